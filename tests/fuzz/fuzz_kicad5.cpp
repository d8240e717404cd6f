// SPDX-License-Identifier: Apache-2.0
// Reads arbitrary bytes as a KiCad 5 schematic file and makes the round trip of
// SheetRoundTrip.h: rendered unedited byte-exact, edits read back as written.

#include <cstdint>

#include "sch/kicad5/LegacySheet.h"
#include "tests/fuzz/SheetRoundTrip.h"

using korvet::kicad5::LegacySheet;

namespace korvet::kicad5 {
bool SameField(const Field& a, const Field& b) {
  return a.name == b.name && a.value == b.value && a.number == b.number;
}
}  // namespace korvet::kicad5

namespace {

korvet::SchematicTitleBlock TitleOf(const LegacySheet& s) {
  korvet::SchematicTitleBlock out;
  out.title = s.titleBlock().title;
  const auto& comments = s.titleBlock().comments;
  for (std::size_t i = 0; i < comments.size() && i < out.comments.size(); ++i) out.comments[i] = comments[i];
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  // Inputs with an odd first byte become the inside of a component, so that most runs
  // reach fields rather than stop at the header.
  if (size > 0 && (data[0] & 1) != 0) {
    const QByteArray eol = (data[0] & 2) != 0 ? "\r\n" : "\n";
    bytes = "EESchema Schematic File Version 4" + eol + "$Comp" + eol + "L Device:R R1" + eol +
            "U 1 1 5C000001" + eol + "F 0 \"R1\" H 0 0 50  0000 L CNN" + eol + bytes.mid(1) + eol +
            "$EndComp" + eol + "$EndSCHEMATC" + eol;
  }
  korvet::fuzz::RoundTrip<LegacySheet>(
      bytes, [](const LegacySheet& s) -> const auto& { return s.components(); }, TitleOf,
      [](LegacySheet& s, const korvet::SchematicTitleBlock& b) {
        const bool title = s.setTitleEntry("Title", b.title);
        const bool comment = s.setTitleEntry("Comment2", b.comments[1]);
        return title || comment;
      },
      QStringLiteral("Ж \"q\" \\ \\\" ") + QString::number(bytes.size()));
  return 0;
}
