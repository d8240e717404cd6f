// SPDX-License-Identifier: Apache-2.0
// The «Прочие изделия» section built from the components.

#include "documents/SpModel.h"

#include <algorithm>
#include <optional>

#include "documents/CompleteSpec.h"
#include "documents/ValueOrder.h"
#include "naming/Func.h"
#include "naming/Text.h"

namespace korvet::documents {

namespace {

// A component line with what sorting, grouping and headings need.
struct SpLine {
  ListLine line;
  QString letters;
  std::optional<int> number;
  QString title;
  QString type;
  QString stype;
  QString value;
  std::optional<double> parameter;  // the value's main parameter, for the order within a name
  QString addit;
  QString docum;
  bool isEmpty() const { return line.isEmpty() && letters.isEmpty() && !number && title.isEmpty(); }
};

// List order of texts: case ignored, empty ones last.
int CompareTexts(const QString& x, const QString& y) {
  if (x.isEmpty() || y.isEmpty()) return x.isEmpty() == y.isEmpty() ? 0 : (x.isEmpty() ? 1 : -1);
  return QString::compare(x, y, Qt::CaseInsensitive);
}

// Sorts the lines stably by `less`, moving each line once.
template <class Less>
void SortLines(std::vector<SpLine>::iterator first, std::vector<SpLine>::iterator last, Less less) {
  std::vector<std::size_t> order(static_cast<std::size_t>(last - first));
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
    return less(*(first + static_cast<std::ptrdiff_t>(x)), *(first + static_cast<std::ptrdiff_t>(y)));
  });
  std::vector<SpLine> sorted;
  sorted.reserve(order.size());
  for (const std::size_t i : order) sorted.push_back(std::move(*(first + static_cast<std::ptrdiff_t>(i))));
  std::move(sorted.begin(), sorted.end(), first);
}

template <class... Keys>
void SortBy(std::vector<SpLine>::iterator first, std::vector<SpLine>::iterator last, Keys... keys) {
  SortLines(first, last, [&](const SpLine& x, const SpLine& y) {
    int c = 0;
    ((c = c != 0 ? c : CompareTexts(x.*keys, y.*keys)), ...);
    return c < 0;
  });
}

// A blank line between two neighbours of a group whose trimmed `key` differs;
// by type only among components with value (connectors and modules differ in
// type as a matter of course).
std::vector<SpLine> BreakBy(std::vector<SpLine> lines, QString SpLine::*key, bool byType = false) {
  std::vector<SpLine> out;
  out.reserve(lines.size() + lines.size() / 8);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const bool brk = i + 1 < lines.size() && (!byType || !Trim(lines[i].value).isEmpty()) &&
                     !lines[i].isEmpty() && !lines[i + 1].isEmpty() &&
                     Trim(lines[i].*key) != Trim(lines[i + 1].*key);
    out.push_back(std::move(lines[i]));
    if (brk) out.emplace_back();
  }
  return out;
}

// Calls visit(first, last) for every run of non-empty lines.
template <class Visit>
void ForEachGroup(std::vector<SpLine>& lines, Visit visit) {
  std::size_t i = 0;
  while (i < lines.size()) {
    if (lines[i].isEmpty()) {
      ++i;
      continue;
    }
    const std::size_t first = i;
    while (i < lines.size() && !lines[i].isEmpty()) ++i;
    visit(first, i);
  }
}

}  // namespace

ListLines OtherItemsLines(const std::vector<DesignComponent>& components, BodyReport* report) {
  BodyReport local;
  BodyReport& rep = report ? *report : local;
  const QString underscore = QStringLiteral("_");
  const QString blank = QStringLiteral(" ");
  std::vector<SpLine> lines;
  lines.reserve(components.size());
  ValueTexts values;
  QHash<QString, std::optional<double>> parameters;
  for (const DesignComponent& c : components) {
    if (!TakeComponent(c, rep)) continue;
    const ComponentAttribs& a = c.attribs;
    SpLine l;
    l.line.quantity = 1;
    l.line.refDes = c.refDes;
    l.letters = RefDesLetters(c.refDes);
    l.number = RefDesNumber(c.refDes);
    // A whole name line in Title is the component's line, under no heading.
    const bool titleOnly = NameInTitleOnly(a);
    l.title = titleOnly ? QString() : Replace(a.Title, underscore, blank);
    l.type = TypeText(a.Type);
    l.stype = DashSpaced(a.SType);
    l.value = values.of(c.refDes, a.Value).shown;
    const auto known = parameters.constFind(l.value);
    l.parameter =
        known != parameters.constEnd() ? *known : *parameters.insert(l.value, MainParameter(l.value));
    l.addit = titleOnly ? a.Title : a.Addit;
    l.docum = Replace(a.Docum, underscore, blank);
    lines.push_back(std::move(l));
  }
  rep.documented = static_cast<int>(lines.size());
  SortBy(lines.begin(), lines.end(), &SpLine::letters, &SpLine::title, &SpLine::docum);
  lines = BreakBy(std::move(lines), &SpLine::letters);
  lines = BreakBy(std::move(lines), &SpLine::title);
  lines = BreakBy(std::move(lines), &SpLine::docum);
  ForEachGroup(lines, [&](std::size_t first, std::size_t last) {
    const auto begin = lines.begin();
    // Within one name the values go up by their main parameter (22 Ом, 1 кОм, 4,7 кОм).
    SortLines(begin + static_cast<std::ptrdiff_t>(first), begin + static_cast<std::ptrdiff_t>(last),
              [](const SpLine& x, const SpLine& y) {
                int c = CompareTexts(x.type, y.type);
                if (c == 0) c = CompareTexts(x.stype, y.stype);
                if (c == 0) c = CompareValues(x.value, x.parameter, y.value, y.parameter);
                return c < 0;
              });
  });
  lines = BreakBy(std::move(lines), &SpLine::type, true);

  // The name line of every component, and above each group the heading line
  // «Title Type» and the document line.
  std::vector<SpLine> named;
  named.reserve(lines.size() + lines.size() / 2);
  std::size_t i = 0;
  while (i < lines.size()) {
    if (lines[i].isEmpty()) {
      named.push_back(std::move(lines[i++]));
      continue;
    }
    const SpLine& first = lines[i];
    const QString title = Trim(first.title);
    const QString value = Trim(first.value);
    // Without a value the type belongs to the component's line, not to the heading.
    const QString type = value.isEmpty() ? QString() : Trim(first.type);
    const QString docum = Trim(first.docum);
    if (const QString heading = Trim(title + u' ' + type); !heading.isEmpty()) {
      SpLine h;
      h.line.name = heading;
      named.push_back(std::move(h));
    }
    if (!docum.isEmpty()) {
      SpLine d;
      d.line.name = docum;
      named.push_back(std::move(d));
    }
    for (; i < lines.size() && !lines[i].isEmpty(); ++i) {
      SpLine& l = lines[i];
      l.line.name = CollapseBlanks(
          Trim(Trim(l.type) + u' ' + Trim(l.stype) + u' ' + Trim(l.value) + u' ' + Trim(l.addit)));
      named.push_back(std::move(l));
    }
  }
  // Equal names in designator order.
  std::size_t r = 0;
  while (r < named.size()) {
    if (named[r].isEmpty()) {
      ++r;
      continue;
    }
    std::size_t end = r;
    while (end + 1 < named.size() && !named[end + 1].isEmpty() &&
           named[end + 1].line.name == named[r].line.name)
      ++end;
    if (end > r) {
      SortLines(named.begin() + static_cast<std::ptrdiff_t>(r),
                named.begin() + static_cast<std::ptrdiff_t>(end) + 1, [](const SpLine& x, const SpLine& y) {
                  if (x.number && y.number) return *x.number < *y.number;
                  return x.number.has_value() && !y.number.has_value();
                });
    }
    r = end + 1;
  }
  ListLines out;
  out.reserve(named.size());
  for (SpLine& l : named) out.push_back(std::move(l.line));
  out = JoinEqualNames(out);
  PluralHeadings(out);
  return WriteRefDesRanges(out);
}

int NumberPositions(ListLines& lines, int first) {
  int next = first;
  for (ListLine& l : lines) {
    if (l.quantity != 0 || (!l.quantityText.isEmpty())) l.position = next++;
  }
  return next;
}

QStringList SpecCaptions() {
  return {kCapFormat, kCapZone, kCapPos, kCapDesignation, kCapName, kCapQuantity, kCapSpNote};
}

BuiltBody BuildOtherItems(const std::vector<DesignComponent>& components) {
  return BuildSpecification(components, {});
}

}  // namespace korvet::documents
