// SPDX-License-Identifier: Apache-2.0
// Reads arbitrary bytes as a P-CAD ASCII schematic; when they read, writes them back
// unedited (must be byte-exact), then edits one value and adds an attribute (a
// compValue when the component has none, else an attr), renders the design as a save
// would and reads it again: the edits must be there and every other attribute as it was.

#include <cstdint>
#include <cstdlib>

#include "sch/pcad/PcadDesign.h"

using korvet::pcad::AttrKind;
using korvet::pcad::PcadDesign;

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

// A whole file (with or without a byte-order mark) is read as it is. Other inputs with
// an odd first byte become the inside of a netlist, so that most runs reach components
// rather than stop at the header; bit 1 of that byte picks CR-only line ends and bit 2
// a byte-order mark, as some editors write them.
QByteArray framed(const std::uint8_t* data, std::size_t size) {
  QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  if (bytes.startsWith("ACCEL_ASCII") || bytes.startsWith("\xEF\xBB\xBF")) return bytes;
  if (size == 0 || (data[0] & 1) == 0) return bytes;
  QByteArray text =
      "ACCEL_ASCII \"f\"\n(netlist \"N\"\n  (compInst \"R1\" (compRef \"RES\") (attr \"Title\" \"\"))\n" +
      bytes.mid(1) + "\n)\n(schematicDesign \"S\"\n  (symbol (refDesRef \"R1\") (attr \"Title\" \"\"))\n)\n";
  if ((data[0] & 2) != 0) text.replace('\n', '\r');
  if ((data[0] & 4) != 0) text.prepend("\xEF\xBB\xBF");
  return text;
}

bool hasValue(const korvet::pcad::Component& c) {
  for (const auto& a : c.attrs) {
    if (a.kind == AttrKind::Value) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes = framed(data, size);
  std::optional<PcadDesign> d = PcadDesign::Parse(bytes, nullptr);
  if (!d) return 0;
  check(d->render() == bytes);
  const auto& comps = d->components();
  if (comps.empty()) return 0;
  const std::size_t c = static_cast<std::size_t>(bytes.size()) % comps.size();
  int target = -1;
  for (std::size_t a = 0; a < comps[c].attrs.size(); ++a) {
    if (comps[c].attrs[a].kind != AttrKind::Type) target = static_cast<int>(a);
  }
  const QString value = QStringLiteral("Ж \"q\" \\ ") + QString::number(bytes.size());
  if (target >= 0 && d->modify(static_cast<int>(c), target, value) != PcadDesign::Edit::Ok) return 0;
  // An attribute name the component does not carry yet ("Value" adds a compValue).
  QString added = hasValue(comps[c]) ? QStringLiteral("Note") : QStringLiteral("Value");
  for (const auto& a : comps[c].attrs) {
    if (a.name == added) added = QStringLiteral("Доп ") + QString::number(size);
  }
  for (const auto& a : comps[c].attrs) {
    if (a.name == added) return 0;
  }
  const QString addedValue = QStringLiteral("(") + QString::number(size % 97) + QStringLiteral(") \"x\"");
  int addedAt = -1;
  check(d->add(static_cast<int>(c), added, addedValue, nullptr, &addedAt) == PcadDesign::Edit::Ok);
  check(comps[c].attrs[static_cast<std::size_t>(addedAt)].value == addedValue);

  const QByteArray saved = d->render();
  std::optional<PcadDesign> again = PcadDesign::Parse(saved, nullptr);
  check(again.has_value());
  check(again->render() == saved);
  check(again->components().size() == comps.size());
  check(again->duplicateRefDes() == d->duplicateRefDes());
  check(again->lineBreak() == d->lineBreak());
  for (std::size_t i = 0; i < comps.size(); ++i) {
    const auto& before = comps[i].attrs;
    const auto& after = again->components()[i].attrs;
    check(before.size() == after.size() && comps[i].refDes == again->components()[i].refDes);
    // `comps` already holds the edits: read back, everything must be as it says.
    for (std::size_t a = 0; a < before.size(); ++a) {
      check(before[a].name == after[a].name && before[a].value == after[a].value);
    }
  }
  return 0;
}
