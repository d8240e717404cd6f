// SPDX-License-Identifier: Apache-2.0
// Range: contents, find, structure, copy, sort, characters and formats of a rectangle.

#include <algorithm>
#include <numeric>

#include "excel/WorksheetImpl.h"

namespace korvet::excel {

using detail::Cell;
using detail::FormatId;
using detail::FormatTable;
using detail::kNoFormat;
using detail::Row;

namespace {

constexpr long long kMaxCellsAtOnce = 1'000'000;  // a value or copy over more cells is refused

long long CellCount(const Area& a) {
  return static_cast<long long>(a.rowCount()) * a.columnCount();
}

Area Offset(const Area& base, int top, int left, int bottom, int right) {
  const Area a{base.top + top - 1, base.left + left - 1, base.top + bottom - 1, base.left + right - 1};
  if (a.top < 1 || a.left < 1 || a.bottom > kMaxRows || a.right > kMaxColumns || a.top > a.bottom ||
      a.left > a.right) {
    throw SheetError("range out of the sheet");
  }
  return a;
}

}  // namespace

// ---------------------------------------------------------------- addressing

Range Range::range(const QString& a1) const {
  const Area rel = ParseAddress(a1);
  if (rel.isWholeRows() && rel.isWholeColumns()) return *this;
  if (rel.isWholeRows()) {
    const Area a = Offset(area_, rel.top, 1, rel.bottom, 1);
    return Range(*sheet_, Area{a.top, area_.left, a.bottom, area_.right});
  }
  if (rel.isWholeColumns()) {
    const Area a = Offset(area_, 1, rel.left, 1, rel.right);
    return Range(*sheet_, Area{area_.top, a.left, area_.bottom, a.right});
  }
  return Range(*sheet_, Offset(area_, rel.top, rel.left, rel.bottom, rel.right));
}

Range Range::cells(int row, int column) const {
  return Range(*sheet_, Offset(area_, row, column, row, column));
}

Range Range::rows(int first, int last) const {
  const Area a = Offset(area_, first, 1, last, 1);
  return Range(*sheet_, Area{a.top, area_.left, a.bottom, area_.right});
}

Range Range::columns(int first, int last) const {
  const Area a = Offset(area_, 1, first, 1, last);
  return Range(*sheet_, Area{area_.top, a.left, area_.bottom, a.right});
}

Range Range::entireRow() const {
  return Range(*sheet_, Area{area_.top, 1, area_.bottom, kMaxColumns});
}
Range Range::entireColumn() const {
  return Range(*sheet_, Area{1, area_.left, kMaxRows, area_.right});
}

// ---------------------------------------------------------------- contents

std::optional<QString> Range::text() const {
  const auto& d = sheet_->d;
  std::optional<QString> shown;
  bool sawEmpty = false;
  long long visited = 0;
  const int last = std::min(area_.bottom, d->rowCount());
  for (int r = area_.top; r <= last; ++r) {
    for (const Cell& cell : d->rowAt(r)->cells) {
      if (cell.column < area_.left) continue;
      if (cell.column > area_.right) break;
      ++visited;
      const QString t = d->text(r, cell.column);
      if (t.isEmpty()) {
        sawEmpty = true;
      } else if (!shown) {
        shown = t;
      } else if (*shown != t) {
        return std::nullopt;
      }
    }
  }
  if (visited < CellCount(area_)) sawEmpty = true;
  if (shown && sawEmpty) return std::nullopt;
  return shown ? *shown : QString();
}

QString Range::cellText() const {
  return sheet_->d->text(area_.top, area_.left);
}

CellValue Range::value() const {
  return sheet_->cellValue(area_.top, area_.left);
}

void Range::setValue(const CellValue& v) const {
  auto& d = sheet_->d;
  d->guard("setValue");
  if (std::holds_alternative<std::monostate>(v)) {
    clearContents();
    return;
  }
  if (CellCount(area_) > kMaxCellsAtOnce) throw SheetError("too many cells");
  for (int r = area_.top; r <= area_.bottom; ++r) {
    for (int c = area_.left; c <= area_.right; ++c) d->setCellValue(r, c, v);
  }
}

void Range::setValues(const std::vector<CellValue>& values) const {
  auto& d = sheet_->d;
  d->guard("setValue");
  if (area_.left + static_cast<long long>(values.size()) - 1 > kMaxColumns)
    throw SheetError("too many values");
  for (std::size_t i = 0; i < values.size(); ++i) {
    d->setCellValue(area_.top, area_.left + static_cast<int>(i), values[i]);
  }
}

void Range::setValues(const QStringList& texts) const {
  std::vector<CellValue> values;
  values.reserve(static_cast<std::size_t>(texts.size()));
  for (const QString& t : texts) values.emplace_back(t);
  setValues(values);
}

void Range::clearContents() const {
  auto& d = sheet_->d;
  d->guard("clearContents");
  const int last = std::min(area_.bottom, d->rowCount());
  for (int r = area_.top; r <= last; ++r) {
    Row& row = *d->rowAt(r);
    for (Cell& cell : row.cells) {
      if (cell.column >= area_.left && cell.column <= area_.right) {
        cell.value = std::monostate{};
        cell.runs.clear();
      }
    }
    std::erase_if(row.cells, [](const Cell& c) { return c.isBlank(); });
  }
}

void Range::clear() const {
  auto& d = sheet_->d;
  d->guard("clear");
  d->removeMergesIntersecting(area_);
  const bool plainBase = d->defaultFormat == FormatTable::kNormal &&
                         std::all_of(d->columnFormats.begin(), d->columnFormats.end(),
                                     [](FormatId f) { return f == kNoFormat || f == FormatTable::kNormal; });
  if (area_.isWholeRows() && area_.isWholeColumns()) {
    for (int r = 1; r <= d->rowCount(); ++r) {
      Row& row = *d->rowAt(r);
      row.cells.clear();
      row.merges.clear();
      row.format = kNoFormat;
    }
    d->columnFormats.clear();
    d->defaultFormat = FormatTable::kNormal;
    return;
  }
  // Cleared cells under a formatted column or sheet show Normal: rows not yet
  // stored must be made to hold that, so they are stored too.
  if (!plainBase && !area_.isWholeRows() && !area_.isWholeColumns()) {
    if (CellCount(area_) > kMaxCellsAtOnce) throw SheetError("too many cells");
    d->ensureRow(area_.bottom);
  }
  const int last = std::min(area_.bottom, d->rowCount());
  for (int r = area_.top; r <= last; ++r) {
    Row& row = *d->rowAt(r);
    std::erase_if(row.cells,
                  [&](const Cell& c) { return c.column >= area_.left && c.column <= area_.right; });
    if (area_.isWholeRows()) {
      row.format = plainBase ? kNoFormat : FormatTable::kNormal;
    } else {
      // Cleared cells show the Normal style, whatever their row or column carries.
      for (int c = area_.left; c <= area_.right && !area_.isWholeColumns(); ++c) {
        if (d->effective(r, c) != FormatTable::kNormal) row.ensure(c).format = FormatTable::kNormal;
      }
      if (area_.isWholeColumns() && row.format != kNoFormat && row.format != FormatTable::kNormal) {
        for (int c = area_.left; c <= area_.right; ++c) row.ensure(c).format = FormatTable::kNormal;
      }
    }
  }
  if (area_.isWholeColumns()) {
    for (int c = area_.left; c <= area_.right && c <= static_cast<int>(d->columnFormats.size()); ++c) {
      d->columnFormats[static_cast<std::size_t>(c - 1)] =
          d->defaultFormat == FormatTable::kNormal ? kNoFormat : FormatTable::kNormal;
    }
  }
}

std::optional<Range> Range::find(const QString& what) const {
  const auto& d = sheet_->d;
  const Row* row = d->rowAt(area_.top);
  if (!row) return std::nullopt;
  // Like the spreadsheet, the search starts after the first cell and comes back to it last.
  std::optional<int> first;
  for (const Cell& cell : row->cells) {
    if (cell.column < area_.left || cell.column > area_.right) continue;
    if (QString::compare(d->text(area_.top, cell.column), what, Qt::CaseInsensitive) != 0) continue;
    if (cell.column == area_.left) {
      first = cell.column;
      continue;
    }
    return Range(*sheet_, Area{area_.top, cell.column, area_.top, cell.column});
  }
  if (first) return Range(*sheet_, Area{area_.top, *first, area_.top, *first});
  return std::nullopt;
}

// ---------------------------------------------------------------- structure

void Range::insert() const {
  auto& d = sheet_->d;
  d->guard("insert");
  if (area_.isWholeRows()) {
    d->insertRows(area_.top, area_.rowCount());
  } else if (area_.isWholeColumns()) {
    d->insertColumns(area_.left, area_.columnCount());
  } else {
    throw SheetError("insert needs whole rows or columns");
  }
}

void Range::remove() const {
  auto& d = sheet_->d;
  d->guard("remove");
  if (area_.isWholeRows()) {
    d->deleteRows(area_.top, area_.rowCount());
  } else if (area_.isWholeColumns()) {
    d->deleteColumns(area_.left, area_.columnCount());
  } else {
    throw SheetError("delete needs whole rows or columns");
  }
}

void Range::merge() const {
  auto& d = sheet_->d;
  d->guard("merge");
  if (area_.isWholeRows() || area_.isWholeColumns()) throw SheetError("merge of whole rows or columns");
  if (area_.rowCount() == 1 && area_.columnCount() == 1) return;
  d->addMerge(area_);
}

void Range::unmerge() const {
  sheet_->d->guard("unmerge");
  sheet_->d->removeMergesIntersecting(area_);
}

bool Range::mergeCells() const {
  return sheet_->d->mergeAt(area_.top, area_.left).has_value();
}

Range Range::mergeArea() const {
  const auto m = sheet_->d->mergeAt(area_.top, area_.left);
  return Range(*sheet_, m ? *m : Area{area_.top, area_.left, area_.top, area_.left});
}

void Range::copy(const Range& destination) const {
  auto& d = sheet_->d;
  d->guard("copy");
  if (&destination.sheet() != sheet_) throw SheetError("copy to another sheet");
  if (area_.isWholeRows() || area_.isWholeColumns() || CellCount(area_) > kMaxCellsAtOnce) {
    throw SheetError("copy of whole rows or columns");
  }
  const Area to =
      Offset(Area{destination.row(), destination.column(), destination.row(), destination.column()}, 1, 1,
             area_.rowCount(), area_.columnCount());
  struct Snapshot {
    CellValue value;
    FormatId format;
    std::vector<CharRun> runs;
  };
  std::vector<Snapshot> cells;
  cells.reserve(static_cast<std::size_t>(CellCount(area_)));
  for (int r = area_.top; r <= area_.bottom; ++r) {
    const Row* row = d->rowAt(r);
    for (int c = area_.left; c <= area_.right; ++c) {
      const Cell* cell = row ? row->find(c) : nullptr;
      cells.push_back(Snapshot{cell ? cell->value : CellValue{}, d->effective(r, c),
                               cell ? cell->runs : std::vector<CharRun>{}});
    }
  }
  std::vector<Area> merges;
  for (const Area& m : d->mergesIntersecting(area_)) {
    if (m.top >= area_.top && m.bottom <= area_.bottom && m.left >= area_.left && m.right <= area_.right) {
      merges.push_back(Area{m.top - area_.top + to.top, m.left - area_.left + to.left,
                            m.bottom - area_.top + to.top, m.right - area_.left + to.left});
    }
  }
  d->removeMergesIntersecting(to);
  d->ensureRow(to.bottom);
  std::size_t i = 0;
  for (int r = to.top; r <= to.bottom; ++r) {
    Row& row = *d->rowAt(r);
    for (int c = to.left; c <= to.right; ++c, ++i) {
      Cell& cell = row.ensure(c);
      cell.value = std::move(cells[i].value);
      cell.format = cells[i].format;
      cell.runs = std::move(cells[i].runs);
    }
  }
  for (const Area& m : merges) d->addMerge(m);
}

namespace {

// Sort order of the spreadsheet: numbers, then texts (case ignored), then empty cells.
int CompareKeys(const CellValue& a, const CellValue& b) {
  const auto rank = [](const CellValue& v) {
    if (std::holds_alternative<double>(v)) return 0;
    if (const auto* s = std::get_if<QString>(&v); s && !s->isEmpty()) return 1;
    return 2;
  };
  const int ra = rank(a);
  const int rb = rank(b);
  if (ra != rb) return ra < rb ? -1 : 1;
  if (ra == 0) {
    const double x = std::get<double>(a);
    const double y = std::get<double>(b);
    return x < y ? -1 : (y < x ? 1 : 0);
  }
  if (ra == 1) return QString::compare(std::get<QString>(a), std::get<QString>(b), Qt::CaseInsensitive);
  return 0;
}

}  // namespace

void Range::sort(std::initializer_list<int> keyColumns) const {
  sort(std::vector<int>(keyColumns));
}

void Range::sort(const std::vector<int>& keyColumns) const {
  auto& d = sheet_->d;
  d->guard("sort");
  if (keyColumns.empty() || keyColumns.size() > 3) throw SheetError("sort takes one to three keys");
  for (const int k : keyColumns) {
    if (k < area_.left || k > area_.right) throw SheetError("sort key outside the range");
  }
  if (!d->mergesIntersecting(area_).empty()) throw SheetError("sort across merged cells");
  const int last = std::min(area_.bottom, d->rowCount());
  if (last <= area_.top) return;
  const auto n = static_cast<std::size_t>(last - area_.top + 1);
  std::vector<std::vector<Cell>> taken(n);
  std::vector<std::vector<CellValue>> keys(n);
  for (std::size_t i = 0; i < n; ++i) {
    Row& row = *d->rowAt(area_.top + static_cast<int>(i));
    std::vector<Cell> kept;
    for (Cell& c : row.cells) {
      (c.column < area_.left || c.column > area_.right ? kept : taken[i]).push_back(std::move(c));
    }
    row.cells = std::move(kept);
    for (const int k : keyColumns) {
      const auto it =
          std::find_if(taken[i].begin(), taken[i].end(), [&](const Cell& c) { return c.column == k; });
      keys[i].push_back(it != taken[i].end() ? it->value : CellValue{});
    }
  }
  std::vector<std::size_t> order(n);
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    for (std::size_t k = 0; k < keyColumns.size(); ++k) {
      const int c = CompareKeys(keys[a][k], keys[b][k]);
      if (c != 0) return c < 0;
    }
    return false;
  });
  for (std::size_t i = 0; i < n; ++i) {
    // Both lists are in column order: merge them.
    Row& row = *d->rowAt(area_.top + static_cast<int>(i));
    std::vector<Cell>& in = taken[order[i]];
    std::vector<Cell> merged;
    merged.reserve(row.cells.size() + in.size());
    std::size_t a = 0;
    std::size_t b = 0;
    while (a < row.cells.size() || b < in.size()) {
      const bool fromRow = b == in.size() || (a < row.cells.size() && row.cells[a].column < in[b].column);
      merged.push_back(std::move(fromRow ? row.cells[a++] : in[b++]));
    }
    row.cells = std::move(merged);
  }
}

// ---------------------------------------------------------------- characters

void Range::setCharactersScript(int start, int length, Script script) const {
  auto& d = sheet_->d;
  d->guard("characters");
  if (start < 1 || length < 0) throw SheetError("characters out of the text");
  const int last = std::min(area_.bottom, d->rowCount());
  for (int r = area_.top; r <= last; ++r) {
    for (Cell& cell : d->rowAt(r)->cells) {
      if (cell.column < area_.left || cell.column > area_.right) continue;
      const auto* text = std::get_if<QString>(&cell.value);
      if (!text || text->isEmpty()) continue;
      const auto size = static_cast<std::size_t>(text->size());
      std::vector<Script> perChar(size, Script::None);
      for (const CharRun& run : cell.runs) {
        for (int i = run.start - 1; i < run.start - 1 + run.length && i < static_cast<int>(size); ++i) {
          perChar[static_cast<std::size_t>(i)] = run.script;
        }
      }
      for (int i = start - 1; i < start - 1 + length && i < static_cast<int>(size); ++i) {
        perChar[static_cast<std::size_t>(i)] = script;
      }
      cell.runs.clear();
      for (std::size_t i = 0; i < size;) {
        std::size_t j = i;
        while (j < size && perChar[j] == perChar[i]) ++j;
        if (perChar[i] != Script::None) {
          cell.runs.push_back(CharRun{static_cast<int>(i) + 1, static_cast<int>(j - i), perChar[i]});
        }
        i = j;
      }
    }
  }
}

std::vector<CharRun> Range::charRuns() const {
  const Row* row = sheet_->d->rowAt(area_.top);
  const Cell* cell = row ? row->find(area_.left) : nullptr;
  return cell ? cell->runs : std::vector<CharRun>{};
}

// ---------------------------------------------------------------- formats

Format Range::format() const {
  return sheet_->effectiveFormat(area_.top, area_.left);
}

void Range::modifyFormat(const std::function<void(Format&)>& change) const {
  sheet_->d->guard("format");
  sheet_->d->applyFormat(area_, change);
}

void Range::setFontName(const QString& name) const {
  modifyFormat([&](Format& f) { f.font.name = name; });
}
void Range::setFontSize(double points) const {
  if (!(points >= 1 && points <= 409)) throw SheetError("font size out of range");
  modifyFormat([&](Format& f) { f.font.size = points; });
}
void Range::setBold(bool on) const {
  modifyFormat([&](Format& f) { f.font.bold = on; });
}
void Range::setItalic(bool on) const {
  modifyFormat([&](Format& f) { f.font.italic = on; });
}
void Range::setUnderline(bool on) const {
  modifyFormat([&](Format& f) { f.font.underline = on; });
}
void Range::setFontColor(std::optional<Rgb> color) const {
  modifyFormat([&](Format& f) { f.font.color = color; });
}
void Range::setFontColorIndex(int colorIndex) const {
  setFontColor(PaletteColor(colorIndex));
}
void Range::setFill(std::optional<Rgb> color) const {
  modifyFormat([&](Format& f) { f.fill = color; });
}
void Range::setHorizontalAlignment(HAlign a) const {
  modifyFormat([&](Format& f) { f.hAlign = a; });
}
void Range::setVerticalAlignment(VAlign a) const {
  modifyFormat([&](Format& f) { f.vAlign = a; });
}
void Range::setOrientation(int degrees) const {
  if (degrees < -90 || degrees > 90) throw SheetError("orientation out of range");
  modifyFormat([&](Format& f) { f.orientation = degrees; });
}
void Range::setWrapText(bool on) const {
  modifyFormat([&](Format& f) { f.wrap = on; });
}
void Range::setShrinkToFit(bool on) const {
  modifyFormat([&](Format& f) { f.shrink = on; });
}
void Range::setNumberFormat(const QString& format) const {
  if (format.isEmpty()) throw SheetError("empty number format");
  modifyFormat([&](Format& f) { f.numberFormat = format; });
}

void Range::setBorders(LineStyle style, LineWeight weight) const {
  for (const BorderKind k :
       {BorderKind::EdgeLeft, BorderKind::EdgeTop, BorderKind::EdgeRight, BorderKind::EdgeBottom,
        BorderKind::InsideVertical, BorderKind::InsideHorizontal}) {
    setBorder(k, style, weight);
  }
}

void Range::setBorder(BorderKind kind, LineStyle style, LineWeight weight) const {
  auto& d = sheet_->d;
  d->guard("borders");
  const Border line{style, style == LineStyle::None ? LineWeight::Thin : weight};
  const Border none{};
  const bool removing = style == LineStyle::None;
  const Area a = area_;
  const auto set = [&](const Area& cells, Border Format::*side, const Border& b) {
    d->applyFormat(cells, [&](Format& f) { f.*side = b; });
  };
  switch (kind) {
    case BorderKind::EdgeTop:
      set({a.top, a.left, a.top, a.right}, &Format::top, line);
      if (removing && a.top > 1) set({a.top - 1, a.left, a.top - 1, a.right}, &Format::bottom, none);
      break;
    case BorderKind::EdgeBottom:
      if (a.bottom == kMaxRows) break;  // nothing below the sheet's last row to draw against
      set({a.bottom, a.left, a.bottom, a.right}, &Format::bottom, line);
      if (removing) set({a.bottom + 1, a.left, a.bottom + 1, a.right}, &Format::top, none);
      break;
    case BorderKind::EdgeLeft:
      set({a.top, a.left, a.bottom, a.left}, &Format::left, line);
      if (removing && a.left > 1) set({a.top, a.left - 1, a.bottom, a.left - 1}, &Format::right, none);
      break;
    case BorderKind::EdgeRight:
      if (a.right == kMaxColumns) break;
      set({a.top, a.right, a.bottom, a.right}, &Format::right, line);
      if (removing) set({a.top, a.right + 1, a.bottom, a.right + 1}, &Format::left, none);
      break;
    case BorderKind::InsideHorizontal:
      if (a.rowCount() < 2) break;
      if (a.isWholeColumns()) {
        d->applyFormat(a, [&](Format& f) { f.top = f.bottom = line; });
      } else {
        set({a.top, a.left, a.bottom - 1, a.right}, &Format::bottom, line);
        set({a.top + 1, a.left, a.bottom, a.right}, &Format::top, line);
      }
      break;
    case BorderKind::InsideVertical:
      if (a.columnCount() < 2) break;
      if (a.isWholeRows()) {
        d->applyFormat(a, [&](Format& f) { f.left = f.right = line; });
      } else {
        set({a.top, a.left, a.bottom, a.right - 1}, &Format::right, line);
        set({a.top, a.left + 1, a.bottom, a.right}, &Format::left, line);
      }
      break;
  }
}

void Range::setRowHeight(double points) const {
  auto& d = sheet_->d;
  d->guard("setRowHeight");
  if (!(points >= 0 && points <= 409)) throw SheetError("row height out of range");
  if (area_.top == 1 && area_.bottom == kMaxRows) {
    d->defaultRowHeight = points;
    for (int r = 1; r <= d->rowCount(); ++r) d->rowAt(r)->height = -1;
    return;
  }
  d->ensureRow(area_.bottom);
  for (int r = area_.top; r <= area_.bottom; ++r) d->rowAt(r)->height = points;
}

double Range::rowHeight() const {
  const Row* row = sheet_->d->rowAt(area_.top);
  return row && row->height >= 0 ? row->height : sheet_->d->defaultRowHeight;
}

void Range::setColumnWidth(double characters) const {
  auto& d = sheet_->d;
  d->guard("setColumnWidth");
  if (!(characters >= 0 && characters <= 255)) throw SheetError("column width out of range");
  if (area_.left == 1 && area_.right == kMaxColumns) {
    d->defaultColumnWidth = characters;
    d->columnWidths.clear();
    return;
  }
  if (static_cast<int>(d->columnWidths.size()) < area_.right) {
    d->columnWidths.resize(static_cast<std::size_t>(area_.right), -1);
  }
  for (int c = area_.left; c <= area_.right; ++c)
    d->columnWidths[static_cast<std::size_t>(c - 1)] = characters;
}

double Range::columnWidth() const {
  const auto w = sheet_->columnWidthOf(area_.left);
  return w ? *w : sheet_->d->defaultColumnWidth;
}

}  // namespace korvet::excel
