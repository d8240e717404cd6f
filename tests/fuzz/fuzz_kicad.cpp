// SPDX-License-Identifier: Apache-2.0
// Reads arbitrary bytes as a KiCad schematic file; when they read, renders them back
// unedited (must be byte-exact), edits one field and adds another, renders, reads again:
// the edit and the new field must be there and every other field as it was.

#include <cstdint>
#include <cstdlib>

#include "sch/kicad/KicadSheet.h"

using korvet::kicad::KicadSheet;

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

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
  std::optional<KicadSheet> sheet = KicadSheet::Parse(bytes, nullptr);
  if (!sheet) return 0;
  check(sheet->render() == bytes);
  const auto symbols = sheet->symbols();
  if (symbols.empty()) return 0;
  const int s = static_cast<int>(bytes.size() % symbols.size());
  const auto& fields = symbols[static_cast<std::size_t>(s)].fields;
  const QString value = QStringLiteral("Ж \"q\" \\ \n") + QString::number(bytes.size());
  const int edited = fields.empty() ? -1 : static_cast<int>(bytes.size() % fields.size());
  if (edited >= 0) sheet->setField(s, edited, value);
  const int added = sheet->addField(s, QStringLiteral("Новое \"поле\""), QStringLiteral("a\\b"));
  std::optional<KicadSheet> again = KicadSheet::Parse(sheet->render(), nullptr);
  check(again.has_value());
  check(again->symbols().size() == symbols.size());
  for (std::size_t i = 0; i < symbols.size(); ++i) {
    const auto& before = sheet->symbols()[i].fields;
    const auto& after = again->symbols()[i].fields;
    check(before.size() == after.size());
    for (std::size_t f = 0; f < before.size(); ++f) {
      check(before[f].name == after[f].name && before[f].value == after[f].value);
    }
  }
  const auto& mine = again->symbols()[static_cast<std::size_t>(s)].fields;
  if (edited >= 0) check(mine[static_cast<std::size_t>(edited)].value == value);
  check(mine[static_cast<std::size_t>(added)].value == QStringLiteral("a\\b"));
  return 0;
}
