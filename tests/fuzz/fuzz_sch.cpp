// Reads arbitrary bytes as a P-CAD ASCII schematic; when they read, writes them back
// unedited (must be byte-exact), edits one value, writes, reads again: the edit must be
// there and every other attribute as it was.

#include <cstdint>
#include <cstdlib>

#include "sch/pcad/PcadDesign.h"

using korvet::pcad::AttrKind;
using korvet::pcad::PcadDesign;

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  // Inputs with an odd first byte become the inside of a netlist, so that most runs
  // reach components rather than stop at the header.
  if (size > 0 && (data[0] & 1) != 0) {
    bytes =
        "ACCEL_ASCII \"f\"\n(netlist \"N\"\n  (compInst \"R1\" (compRef \"RES\") (attr \"Title\" \"\"))\n" +
        bytes.mid(1) +
        "\n)\n(schematicDesign \"S\"\n  (symbol (refDesRef \"R1\") (attr \"Title\" \"\"))\n)\n";
  }
  std::optional<PcadDesign> d = PcadDesign::Parse(bytes, nullptr);
  if (!d) return 0;
  check(d->render() == bytes);
  const auto& comps = d->components();
  if (comps.empty()) return 0;
  const std::size_t c = bytes.size() % comps.size();
  int target = -1;
  for (std::size_t a = 0; a < comps[c].attrs.size(); ++a) {
    if (comps[c].attrs[a].kind != AttrKind::Type) target = static_cast<int>(a);
  }
  if (target < 0) return 0;
  const QString value = QStringLiteral("Ж \"q\" \\ ") + QString::number(bytes.size());
  if (d->modify(static_cast<int>(c), target, value) != PcadDesign::Edit::Ok) return 0;
  std::optional<PcadDesign> again = PcadDesign::Parse(d->render(), nullptr);
  check(again.has_value());
  check(again->components().size() == comps.size());
  check(again->components()[c].attrs[static_cast<std::size_t>(target)].value == value);
  for (std::size_t i = 0; i < comps.size(); ++i) {
    const auto& before = comps[i].attrs;
    const auto& after = again->components()[i].attrs;
    check(before.size() == after.size() && comps[i].refDes == again->components()[i].refDes);
    // `comps` already holds the edit: read back, everything must be as it says.
    for (std::size_t a = 0; a < before.size(); ++a) {
      check(before[a].name == after[a].name && before[a].value == after[a].value);
    }
  }
  return 0;
}
