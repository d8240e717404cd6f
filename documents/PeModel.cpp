// SPDX-License-Identifier: Apache-2.0
// The parts list body built from the components.

#include "documents/PeModel.h"

#include <algorithm>

#include "naming/Func.h"
#include "naming/Text.h"

namespace korvet::documents {

namespace {

// A component line with what grouping and headings need.
struct PeLine {
  ListLine line;
  QString letters;
  QString title;
  QString type;
  QString value;
  QString docum;
  bool isEmpty() const { return line.isEmpty() && letters.isEmpty(); }
};

struct Heading {
  QString title;
  QString type;
  QString docum;
  bool operator==(const Heading&) const = default;
};

// Texts in list order: without regard to case, empty ones last.
int CompareSortTexts(const QString& x, const QString& y) {
  if (x.isEmpty() || y.isEmpty()) return x.isEmpty() == y.isEmpty() ? 0 : (x.isEmpty() ? 1 : -1);
  return x.compare(y, Qt::CaseInsensitive);
}

// A blank line between two neighbours wherever `differ` says so.
template <class Differ>
std::vector<PeLine> BreakWhere(std::vector<PeLine> lines, Differ differ) {
  std::vector<PeLine> out;
  out.reserve(lines.size() + lines.size() / 8);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const bool brk = i + 1 < lines.size() && differ(lines[i], lines[i + 1]);
    out.push_back(std::move(lines[i]));
    if (brk) out.emplace_back();
  }
  return out;
}

// A group of several kinds (types or documents) under one heading each would
// stack headings above lines whose designator order interleaves them, and no
// reader could tell which heading a line falls under. Such a group gets the
// plain common name as its heading, and every line its own document; where the
// names differ too, each line carries its name as well and there is no heading.
std::vector<Heading> MixedGroupLines(std::vector<PeLine>& group, const std::vector<Heading>& rows) {
  QStringList titles;
  for (const Heading& h : rows) {
    if (!h.title.isEmpty() && !titles.contains(h.title)) titles << h.title;
  }
  const bool oneTitle = titles.size() <= 1;
  for (std::size_t i = 0; i < group.size(); ++i) {
    const QString docum = Replace(rows[i].docum, QStringLiteral("_"), QStringLiteral(" "));
    const QString title =
        oneTitle ? QString() : Replace(rows[i].title, QStringLiteral("_"), QStringLiteral(" "));
    QString& name = group[i].line.name;
    name = CollapseBlanks(Trim(title + u' ' + Trim(name) + u' ' + docum));
  }
  if (oneTitle && !titles.isEmpty()) return {Heading{titles.front(), {}, {}}};
  return {};
}

// The heading lines of one group followed by its lines.
void AppendGroup(std::vector<PeLine> group, ListLines& out) {
  std::vector<Heading> headings;
  std::vector<Heading> rows;  // what each line would be headed by
  for (PeLine& l : group) {
    Heading h{Trim(l.title), Trim(l.type), Trim(l.docum)};
    if (IsBlank(l.value)) {
      // Without a value the type says nothing common to the group, and the
      // document belongs to the component's own line.
      h.type.clear();
      l.line.name = Trim(l.line.name) + u' ' + h.docum;
      h.docum.clear();
    }
    const bool blank = h.title.isEmpty() && h.type.isEmpty() && h.docum.isEmpty();
    if (!blank && std::find(headings.begin(), headings.end(), h) == headings.end()) headings.push_back(h);
    rows.push_back(h);
  }
  if (headings.size() > 1) headings = MixedGroupLines(group, rows);
  for (const Heading& h : headings) {
    // An "_" in a heading starts a new line.
    for (const QString& part : Trim(h.title + u' ' + h.type + u' ' + h.docum).split(u'_')) {
      ListLine heading;
      heading.name = part;
      heading.heading = true;
      out.push_back(std::move(heading));
    }
  }
  for (PeLine& l : group) out.push_back(std::move(l.line));
}

}  // namespace

const ValueTexts::Text& ValueTexts::of(const QString& refDes, const QString& value) {
  const QString key = refDes.left(1) + u'\n' + value;
  if (const auto it = known_.constFind(key); it != known_.constEnd()) return *it;
  QString rewritten = value;
  Text text;
  text.shown = ValueWithTolerance(refDes, rewritten);
  text.again = ValueWithTolerance(refDes, rewritten);
  return *known_.insert(key, std::move(text));
}

bool TakeComponent(const DesignComponent& c, BodyReport& report) {
  if (!c.attribs.leftOut.isEmpty()) {
    report.excluded.push_back({c.refDes, c.attribs.leftOut});
    return false;
  }
  if (!IsDocumented(c.attribs)) {
    // Named only when the designer can find it in the list to give it a Title.
    if (c.listed) report.leftOut.push_back(c.refDes);
    return false;
  }
  return true;
}

ListLines PartsListLines(const std::vector<DesignComponent>& components, BodyReport* report) {
  BodyReport local;
  BodyReport& rep = report ? *report : local;
  std::vector<PeLine> read;
  std::vector<int> numbers;
  read.reserve(components.size());
  numbers.reserve(components.size());
  ValueTexts values;
  // Components of one kind share their name line: it is composed once per kind
  // (the designator's first letter picks the value's units).
  QHash<QString, PeLine> kinds;
  for (const DesignComponent& c : components) {
    if (!TakeComponent(c, rep)) continue;
    const ComponentAttribs& a = c.attribs;
    const QChar sep(u'\x1f');
    const QString key = c.refDes.left(1) + sep + a.Title + sep + a.Type + sep + a.SType + sep + a.Value +
                        sep + a.Addit + sep + a.Docum;
    auto kind = kinds.constFind(key);
    if (kind == kinds.constEnd()) {
      const ValueTexts::Text& value = values.of(c.refDes, a.Value);
      const QString type = TypeText(a.Type);
      PeLine k;
      k.line.name = CollapseBlanks(type + u' ' + DashSpaced(a.SType) + u' ' + value.shown + u' ' + a.Addit);
      k.line.quantity = 1;
      k.title = a.Title;
      k.type = type;
      // The value as the name line left it; only whether it is empty matters.
      k.value = value.again;
      k.docum = a.Docum;
      if (NameInTitleOnly(a)) {
        k.line.name = a.Title;
        k.title.clear();
      }
      kind = kinds.insert(key, std::move(k));
    }
    PeLine l = *kind;
    l.line.refDes = c.refDes;
    l.line.note = a.Note.isEmpty() ? QString() : Trim(a.Note);
    l.letters = RefDesLetters(c.refDes);
    read.push_back(std::move(l));
    numbers.push_back(RefDesNumber(c.refDes));
  }
  rep.documented = static_cast<int>(read.size());
  // Sorted by letters (case ignored, none last), then number: the letters are
  // ranked once, so that the sort compares whole numbers only.
  QStringList letters;
  for (const PeLine& l : read) {
    if (letters.isEmpty() || letters.back() != l.letters) letters << l.letters;
  }
  letters.removeDuplicates();
  std::stable_sort(letters.begin(), letters.end(),
                   [](const QString& x, const QString& y) { return CompareSortTexts(x, y) < 0; });
  QHash<QString, int> rank;
  for (qsizetype i = 0; i < letters.size(); ++i) {
    // Letters equal but for case sort as one.
    rank.insert(letters[i], i > 0 && CompareSortTexts(letters[i - 1], letters[i]) == 0
                                ? rank.value(letters[i - 1])
                                : static_cast<int>(i));
  }
  std::vector<std::pair<std::pair<int, int>, std::size_t>> order(read.size());
  for (std::size_t i = 0; i < read.size(); ++i) order[i] = {{rank.value(read[i].letters), numbers[i]}, i};
  std::stable_sort(order.begin(), order.end(),
                   [](const auto& x, const auto& y) { return x.first < y.first; });
  std::vector<PeLine> lines;
  lines.reserve(read.size());
  for (const auto& o : order) lines.push_back(std::move(read[o.second]));

  // Groups change with the designator letters...
  lines = BreakWhere(std::move(lines), [](const PeLine& x, const PeLine& y) {
    return !x.letters.isEmpty() && !y.letters.isEmpty() && x.letters != y.letters;
  });
  // ...and, among components without value (connectors, modules), with the title.
  lines = BreakWhere(std::move(lines), [](const PeLine& x, const PeLine& y) {
    return x.value.isEmpty() && y.value.isEmpty() && !x.title.isEmpty() && !y.title.isEmpty() &&
           x.title != y.title;
  });

  ListLines out;
  out.reserve(lines.size() + lines.size() / 4);
  std::size_t i = 0;
  while (i < lines.size()) {
    if (lines[i].isEmpty()) {
      out.emplace_back();
      ++i;
      continue;
    }
    std::vector<PeLine> group;
    while (i < lines.size() && !lines[i].isEmpty()) group.push_back(std::move(lines[i++]));
    AppendGroup(std::move(group), out);
  }
  out = WriteRefDesRanges(JoinEqualNames(std::move(out)));
  PluralHeadings(out);
  return SplitNotes(std::move(out));
}

DocumentBody BodyOfLines(const QStringList& captions, const ListLines& lines, const QString& refDesCaption,
                         const QString& noteCaption, const QStringList& leftColumns) {
  DocumentBody body;
  body.captions = captions;
  const int refDes = body.column(refDesCaption);
  const int name = body.column(kCapName);
  const int quantity = body.column(kCapQuantity);
  const int note = noteCaption.isEmpty() ? -1 : body.column(noteCaption);
  std::vector<BodyCell> plain(static_cast<std::size_t>(captions.size()));
  for (qsizetype c = 0; c < captions.size(); ++c) {
    plain[static_cast<std::size_t>(c)].align =
        leftColumns.contains(captions[c]) ? CellAlign::Left : CellAlign::Center;
  }
  body.rows.reserve(lines.size());
  for (const ListLine& l : lines) {
    BodyRow row{plain};
    const auto set = [&](int column, const QString& text) {
      if (column >= 0) row.cells[static_cast<std::size_t>(column)].text = text;
    };
    set(refDes, l.refDes);
    set(name, l.name);
    set(quantity, l.quantity != 0 ? QString::number(l.quantity) : l.quantityText);
    set(note, l.note);
    set(body.column(kCapFormat), l.format);
    set(body.column(kCapZone), l.zone);
    if (l.position != 0) set(body.column(kCapPos), QString::number(l.position));
    set(body.column(kCapDesignation), l.designation);
    if (l.heading && name >= 0) row.cells[static_cast<std::size_t>(name)].align = CellAlign::Left;
    if (l.underline && name >= 0) {
      BodyCell& cell = row.cells[static_cast<std::size_t>(name)];
      cell.align = CellAlign::Center;
      cell.underline = true;
    }
    body.rows.push_back(std::move(row));
  }
  // Blank lines at the end of a body are no rows of it.
  while (!body.rows.empty() && body.rows.back().isEmpty()) body.rows.pop_back();
  return body;
}

BuiltBody BuildPartsList(const std::vector<DesignComponent>& components) {
  BuiltBody built;
  const ListLines lines = PartsListLines(components, &built.report);
  built.body = BodyOfLines({kCapZone, kCapRefDes, kCapName, kCapQuantity, kCapNote}, lines, kCapRefDes,
                           kCapNote, {kCapName});
  return built;
}

}  // namespace korvet::documents
