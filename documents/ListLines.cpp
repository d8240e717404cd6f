// SPDX-License-Identifier: Apache-2.0
// Joining, ranges, plural headings and split notes on the lines of a list.

#include "documents/ListLines.h"

#include <algorithm>

#include "documents/ComponentWalk.h"
#include "naming/DesignPlurals.h"
#include "naming/Func.h"
#include "naming/PluralForm.h"
#include "naming/Text.h"

namespace korvet::documents {

namespace {

// A design that spells out its kinds as «Резистор {Резисторы}» heads only a group of
// several entries; the one entry of a group of one carries its kind, and the document
// a heading line would name, in its own line («Резистор МЛТ-0,125-10кОм±5% ОЖО.467.180
// ТУ»), as the office templates of those designs write it. The heading lines above
// `first` that went into the line are marked in `merged`.
void KindIntoLine(ListLines& lines, std::size_t first, std::vector<bool>& merged) {
  std::size_t top = first;
  while (top > 0 && !lines[top - 1].isEmpty()) --top;
  if (top == first) return;
  if (DesignPlural(Trim(lines[top].name)).isEmpty()) return;
  QString line = Trim(lines[top].name) + u' ' + Trim(lines[first].name);
  for (std::size_t u = top + 1; u < first; ++u) line += u' ' + Trim(lines[u].name);
  lines[first].name = CollapseBlanks(Trim(line));
  for (std::size_t u = top; u < first; ++u) merged[u] = true;
}

}  // namespace

ListLines JoinEqualNames(ListLines lines) {
  ListLines out;
  out.reserve(lines.size());
  const std::size_t n = lines.size();
  std::size_t i = 0;
  while (i < n) {
    const QString& name = lines[i].name;
    std::size_t j = i;
    while (!name.isEmpty() && j + 1 < n && lines[j + 1].name == name) ++j;
    if (j == i) {
      out.push_back(std::move(lines[i++]));
      continue;
    }
    // The first line keeps its entry; the others hold two designators each.
    const std::size_t first = out.size();
    for (std::size_t k = i; k <= j; k += 2) {
      const QString refDes =
          k + 1 <= j ? lines[k].refDes + QStringLiteral(", ") + lines[k + 1].refDes + QStringLiteral(", ")
                     : lines[k].refDes;
      ListLine line;
      if (k == i) line = std::move(lines[i]);
      line.refDes = refDes;
      out.push_back(std::move(line));
    }
    out[first].quantity = static_cast<int>(j - i + 1);
    if (const QString last = Trim(out.back().refDes); last.endsWith(u','))
      out.back().refDes = last.chopped(1);
    i = j + 1;
  }
  return out;
}

QStringList RefDesRangeItems(const QStringList& refDes, std::vector<bool>* isRange) {
  std::vector<int> numbers;
  numbers.reserve(static_cast<std::size_t>(refDes.size()));
  for (const QString& d : refDes) numbers.push_back(RefDesNumber(d));
  QStringList items;
  std::vector<bool> ranges;
  const qsizetype n = refDes.size();
  qsizetype i = 0;
  while (i < n) {
    qsizetype j = i;
    while (j + 1 < n && numbers[static_cast<std::size_t>(j + 1)] - numbers[static_cast<std::size_t>(j)] <= 1)
      ++j;
    if (j - i + 1 >= 3) {
      items << refDes[i] + QStringLiteral("...") + refDes[j];
      ranges.push_back(true);
    } else {
      for (qsizetype k = i; k <= j; ++k) {
        items << refDes[k];
        ranges.push_back(false);
      }
    }
    i = j + 1;
  }
  for (qsizetype k = 0; k + 1 < items.size(); ++k) items[k] += u',';
  if (isRange) *isRange = std::move(ranges);
  return items;
}

ListLines WriteRefDesRanges(ListLines lines) {
  ListLines out;
  out.reserve(lines.size());
  const std::size_t n = lines.size();
  const auto continues = [&](std::size_t k) {
    return k < n && lines[k].name.isEmpty() && !IsBlank(lines[k].refDes);
  };
  std::size_t i = 0;
  while (i < n) {
    ListLine& head = lines[i];
    // Only entries with continuation lines are rewritten.
    if (!continues(i + 1) || IsBlank(head.name) || IsBlank(head.refDes)) {
      out.push_back(std::move(head));
      ++i;
      continue;
    }
    QString all = Trim(head.refDes);
    std::size_t j = i + 1;
    while (continues(j)) all += Trim(lines[j++].refDes);
    QStringList list = Replace(all, QStringLiteral(" "), QString()).split(u',');
    list.removeAll(QString());
    std::vector<bool> range;
    const QStringList items = RefDesRangeItems(list, &range);

    ListLines entry(lines.begin() + static_cast<std::ptrdiff_t>(i),
                    lines.begin() + static_cast<std::ptrdiff_t>(j));
    std::size_t line = 0;
    bool open = false;  // the line holds one single designator and takes one more
    const auto write = [&](const QString& text) {
      if (line >= entry.size()) entry.emplace_back();
      entry[line].refDes = text;
    };
    for (qsizetype k = 0; k < items.size(); ++k) {
      if (range[static_cast<std::size_t>(k)]) {
        if (open) ++line;
        write(items[k]);
        ++line;
        open = false;
      } else if (open) {
        write(Trim(entry[line].refDes) + items[k]);
        ++line;
        open = false;
      } else {
        write(items[k]);
        open = true;
      }
    }
    if (open) ++line;
    entry.resize(std::max<std::size_t>(line, 1));  // surplus continuation lines go
    for (ListLine& l : entry) out.push_back(std::move(l));
    i = j;
  }
  return out;
}

void PluralHeadings(ListLines& lines) {
  const std::size_t n = lines.size();
  const auto hasQuantity = [&](std::size_t k) { return lines[k].quantity != 0; };
  const auto filled = [&](std::size_t k) { return k < n && !lines[k].isEmpty(); };
  std::vector<bool> merged(n, false);  // heading lines that went into their entry's line
  std::size_t r = 0;
  while (r < n) {
    if (!hasQuantity(r)) {
      ++r;
      continue;
    }
    // Line r is the first entry of its group; continuation lines carry no quantity.
    std::size_t s = r + 1;
    while (filled(s) && !hasQuantity(s)) ++s;
    if (filled(s)) {
      // A second entry: the heading lines above the first go into the plural.
      for (std::size_t u = r; u-- > 0 && !lines[u].isEmpty();)
        lines[u].name = PluralForm(Trim(lines[u].name));
      while (filled(s)) ++s;
    } else {
      KindIntoLine(lines, r, merged);
    }
    r = s + 1;
  }
  if (std::find(merged.begin(), merged.end(), true) == merged.end()) return;
  ListLines kept;
  kept.reserve(n);
  for (std::size_t k = 0; k < n; ++k) {
    if (!merged[k]) kept.push_back(std::move(lines[k]));
  }
  lines = std::move(kept);
}

ListLines SplitNotes(ListLines lines) {
  ListLines out;
  out.reserve(lines.size());
  const std::size_t n = lines.size();
  // A note line may share a continuation line that holds only designators;
  // anything else (a new entry, a heading, the gap after the group) gets a line of its own.
  const auto takesNote = [&](std::size_t k) {
    if (k >= n || lines[k].isEmpty() || lines[k].quantity != 0) return false;
    return !(!lines[k].name.isEmpty() && lines[k].refDes.isEmpty());
  };
  std::size_t i = 0;
  while (i < n) {
    ListLine line = std::move(lines[i++]);
    const QString note = line.note.isEmpty() ? QString() : Trim(line.note);
    if (note.isEmpty()) {
      out.push_back(std::move(line));
      continue;
    }
    const QStringList parts = note.split(u'_');
    line.note = parts.first();
    out.push_back(std::move(line));
    for (qsizetype p = 1; p < parts.size(); ++p) {
      ListLine next;
      if (takesNote(i)) next = std::move(lines[i++]);
      next.note = parts[p];
      out.push_back(std::move(next));
    }
  }
  return out;
}

}  // namespace korvet::documents
