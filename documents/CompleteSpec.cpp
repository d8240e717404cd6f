// SPDX-License-Identifier: Apache-2.0
// The complete specification built from the components and the items.

#include "documents/CompleteSpec.h"

#include <QSettings>
#include <algorithm>

#include "documents/SpModel.h"
#include "naming/Text.h"

namespace korvet::documents {

namespace {

const QString kReserveKey = QStringLiteral("documents/specReserveLines");
constexpr int kMostReserveLines = 20;

// Assembly units, parts, complexes and kits go in the order of their designations.
bool SortedByDesignation(SpecSection section) {
  return section == SpecSection::Complexes || section == SpecSection::AssemblyUnits ||
         section == SpecSection::Parts || section == SpecSection::Kits;
}

ListLine LineOf(const SpecItem& item) {
  ListLine line;
  line.format = Trim(item.format);
  line.zone = Trim(item.zone);
  line.designation = Trim(item.designation);
  line.name = Trim(item.name);
  line.quantityText = Trim(item.quantity);
  // The specification's note column is the one its components' designators go in.
  line.refDes = Trim(item.note);
  return line;
}

ListLine Heading(SpecSection section) {
  ListLine heading;
  heading.name = SectionHeading(section);
  heading.underline = true;
  return heading;
}

}  // namespace

int SpecReserveLines() {
  bool ok = false;
  const int lines = QSettings().value(kReserveKey, kDefaultSpecReserveLines).toInt(&ok);
  return ok ? std::clamp(lines, 0, kMostReserveLines) : kDefaultSpecReserveLines;
}

void SetSpecReserveLines(int lines) {
  QSettings().setValue(kReserveKey, std::clamp(lines, 0, kMostReserveLines));
}

BuiltBody BuildSpecification(const std::vector<DesignComponent>& components,
                             const std::vector<SpecItem>& items, int reserveLines) {
  BuiltBody built;
  const ListLines parts = OtherItemsLines(components, &built.report);
  ListLines lines;
  int position = 1;
  bool first = true;
  for (int s = 0; s < kSpecSectionCount; ++s) {
    const auto section = static_cast<SpecSection>(s);
    std::vector<SpecItem> kept;
    std::copy_if(items.begin(), items.end(), std::back_inserter(kept),
                 [&](const SpecItem& i) { return i.section == section; });
    if (SortedByDesignation(section)) {
      std::stable_sort(kept.begin(), kept.end(), [](const SpecItem& x, const SpecItem& y) {
        return QString::compare(Trim(x.designation), Trim(y.designation), Qt::CaseInsensitive) < 0;
      });
    }
    const bool other = section == SpecSection::OtherItems;
    // «Прочие изделия» always stands, as the section of the design's components.
    if (kept.empty() && !other) continue;
    if (!first) lines.insert(lines.end(), static_cast<std::size_t>(std::max(0, reserveLines)), ListLine{});
    first = false;
    lines.push_back(Heading(section));
    lines.emplace_back();
    ListLines entries = other ? parts : ListLines{};
    if (other && !parts.empty() && !kept.empty()) entries.emplace_back();
    for (const SpecItem& item : kept) entries.push_back(LineOf(item));
    // The documentation carries no positions.
    if (section != SpecSection::Documentation) position = NumberPositions(entries, position);
    lines.insert(lines.end(), entries.begin(), entries.end());
  }
  built.body = BodyOfLines(SpecCaptions(), lines, kCapSpNote, {}, {kCapDesignation, kCapName});
  return built;
}

}  // namespace korvet::documents
