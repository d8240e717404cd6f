// SPDX-License-Identifier: Apache-2.0
// Reads arbitrary bytes as a KiCad 6-9 schematic file and makes the round trip of
// SheetRoundTrip.h: rendered unedited byte-exact, edits read back as written.

#include <cstdint>

#include "sch/kicad/KicadSheet.h"
#include "sch/kicad/KicadTitleBlock.h"
#include "tests/fuzz/SheetRoundTrip.h"

using korvet::kicad::KicadSheet;

namespace korvet::kicad {
bool SameField(const Field& a, const Field& b) {
  return a.name == b.name && a.value == b.value;
}
}  // namespace korvet::kicad

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  // Inputs with an odd first byte become the inside of a placed symbol, so that most
  // runs reach fields rather than stop at the header.
  if (size > 0 && (data[0] & 1) != 0) {
    const QByteArray version = (data[0] & 2) != 0 ? "20231120" : "20211123";
    bytes = "(kicad_sch (version " + version +
            ")\n  (symbol (lib_id \"Device:R\") (at 1 2 0)\n    (property \"Reference\" \"R1\" (id 0) (at 0 "
            "0 0)\n"
            "      (effects (font (size 1.27 1.27)) hide)\n    )\n" +
            bytes.mid(1) + "\n  )\n)\n";
  }
  korvet::fuzz::RoundTrip<KicadSheet>(
      bytes, [](const KicadSheet& s) -> const auto& { return s.symbols(); },
      [](const KicadSheet& s) { return korvet::kicad::TitleBlockOf(s.tree()); },
      [](KicadSheet& s, const korvet::SchematicTitleBlock& b) { return s.setTitleBlock(b); },
      QStringLiteral("Ж \"q\" \\ \n") + QString::number(bytes.size()));
  return 0;
}
