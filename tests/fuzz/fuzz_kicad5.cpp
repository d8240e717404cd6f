// SPDX-License-Identifier: Apache-2.0
// Reads arbitrary bytes as a KiCad 5 schematic file; when they read, renders them back
// unedited (must be byte-exact), edits one field and adds another, renders, reads again:
// the edit and the new field must be there and every other field as it was.

#include <cstdint>
#include <cstdlib>

#include "sch/kicad5/LegacySheet.h"

using korvet::kicad5::LegacySheet;

namespace {

void check(bool ok) {
  if (!ok) std::abort();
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
  std::optional<LegacySheet> sheet = LegacySheet::Parse(bytes, nullptr);
  if (!sheet) return 0;
  check(sheet->render() == bytes);
  const auto comps = sheet->components();
  if (comps.empty()) return 0;
  const int c = static_cast<int>(bytes.size() % comps.size());
  const auto& fields = comps[static_cast<std::size_t>(c)].fields;
  const QString value = QStringLiteral("Ж \"q\" \\ \\\" ") + QString::number(bytes.size());
  const int edited = fields.empty() ? -1 : static_cast<int>(bytes.size() % fields.size());
  if (edited >= 0) sheet->setField(c, edited, value);
  const int added = sheet->addField(c, QStringLiteral("Новое \"поле\""), QStringLiteral("a\\b\\"));
  std::optional<LegacySheet> again = LegacySheet::Parse(sheet->render(), nullptr);
  check(again.has_value());
  check(again->components().size() == comps.size());
  for (std::size_t i = 0; i < comps.size(); ++i) {
    const auto& before = sheet->components()[i].fields;
    const auto& after = again->components()[i].fields;
    check(before.size() == after.size());
    for (std::size_t f = 0; f < before.size(); ++f) {
      check(before[f].name == after[f].name && before[f].value == after[f].value &&
            before[f].number == after[f].number);
    }
  }
  const auto& mine = again->components()[static_cast<std::size_t>(c)].fields;
  if (edited >= 0) check(mine[static_cast<std::size_t>(edited)].value == value);
  check(mine[static_cast<std::size_t>(added)].value == QStringLiteral("a\\b\\"));
  check(mine[static_cast<std::size_t>(added)].name == QStringLiteral("Новое \"поле\""));
  return 0;
}
