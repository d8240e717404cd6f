// SPDX-License-Identifier: Apache-2.0
// The sheet's storage and its structural operations: rows, cells, merges,
// row/column insert and delete, window and print settings.

#include "excel/Worksheet.h"

#include <algorithm>

#include "excel/WorksheetImpl.h"

namespace korvet::excel {

using detail::Cell;
using detail::FormatId;
using detail::kNoFormat;
using detail::MergeSpan;
using detail::Row;

// ---------------------------------------------------------------- rows and cells

namespace detail {

Cell* Row::find(int column) {
  const auto it = std::lower_bound(cells.begin(), cells.end(), column,
                                   [](const Cell& c, int col) { return c.column < col; });
  return it != cells.end() && it->column == column ? &*it : nullptr;
}

const Cell* Row::find(int column) const {
  return const_cast<Row*>(this)->find(column);
}

Cell& Row::ensure(int column) {
  const auto it = std::lower_bound(cells.begin(), cells.end(), column,
                                   [](const Cell& c, int col) { return c.column < col; });
  if (it != cells.end() && it->column == column) return *it;
  Cell cell;
  cell.column = column;
  return *cells.insert(it, std::move(cell));
}

void Row::erase(int column) {
  const auto it = std::lower_bound(cells.begin(), cells.end(), column,
                                   [](const Cell& c, int col) { return c.column < col; });
  if (it != cells.end() && it->column == column) cells.erase(it);
}

}  // namespace detail

void Worksheet::Impl::guard(const char* operation) const {
  if (!failing.isEmpty() && failing == QLatin1String(operation)) {
    throw SheetError(std::string("operation failed: ") + operation);
  }
}

Row& Worksheet::Impl::ensureRow(int r) {
  if (r < 1 || r > kMaxRows) throw SheetError("row out of range: " + std::to_string(r));
  if (r > rowCount()) rows.resize(static_cast<std::size_t>(r));
  return rows[static_cast<std::size_t>(r - 1)];
}

FormatId Worksheet::Impl::columnFormat(int c) const {
  const auto i = static_cast<std::size_t>(c - 1);
  return i < columnFormats.size() ? columnFormats[i] : kNoFormat;
}

FormatId Worksheet::Impl::effective(int r, int c) const {
  if (const Row* row = rowAt(r)) {
    if (const Cell* cell = row->find(c); cell && cell->format != kNoFormat) return cell->format;
    if (row->format != kNoFormat) return row->format;
  }
  const FormatId col = columnFormat(c);
  return col != kNoFormat ? col : defaultFormat;
}

QString Worksheet::Impl::text(int r, int c) const {
  const Row* row = rowAt(r);
  const Cell* cell = row ? row->find(c) : nullptr;
  if (!cell || std::holds_alternative<std::monostate>(cell->value)) return {};
  return DisplayText(cell->value, formats.at(effective(r, c)).numberFormat);
}

void Worksheet::Impl::applyFormat(const Area& a, const std::function<void(Format&)>& change) {
  std::unordered_map<FormatId, FormatId> memo;
  const auto patched = [&](FormatId id) {
    if (const auto it = memo.find(id); it != memo.end()) return it->second;
    Format f = formats.at(id);
    change(f);
    const FormatId out = formats.intern(f);
    memo.emplace(id, out);
    return out;
  };

  if (a.isWholeRows() && a.isWholeColumns()) {  // the whole sheet
    defaultFormat = patched(defaultFormat);
    for (FormatId& f : columnFormats) {
      if (f != kNoFormat) f = patched(f);
    }
    for (int r = 1; r <= rowCount(); ++r) {
      Row& row = *rowAt(r);
      if (row.format != kNoFormat) row.format = patched(row.format);
      for (Cell& cell : row.cells) {
        if (cell.format != kNoFormat) cell.format = patched(cell.format);
      }
    }
    return;
  }

  if (a.isWholeRows()) {
    ensureRow(a.bottom);
    for (int r = a.top; r <= a.bottom; ++r) {
      Row& row = *rowAt(r);
      for (Cell& cell : row.cells) cell.format = patched(effective(r, cell.column));
      // Where a formatted column crosses the row, the cell keeps the column's look plus the change.
      for (std::size_t i = 0; i < columnFormats.size(); ++i) {
        const int c = static_cast<int>(i) + 1;
        if (columnFormats[i] != kNoFormat && !row.find(c)) {
          row.ensure(c).format = patched(row.format != kNoFormat ? row.format : columnFormats[i]);
        }
      }
      row.format = patched(row.format != kNoFormat ? row.format : defaultFormat);
    }
    return;
  }

  if (a.isWholeColumns()) {
    if (static_cast<int>(columnFormats.size()) < a.right) {
      columnFormats.resize(static_cast<std::size_t>(a.right), kNoFormat);
    }
    for (int c = a.left; c <= a.right; ++c) {
      for (int r = 1; r <= rowCount(); ++r) {
        Row& row = *rowAt(r);
        if (Cell* cell = row.find(c)) {
          cell->format = patched(effective(r, c));
        } else if (row.format != kNoFormat) {
          row.ensure(c).format = patched(row.format);
        }
      }
      FormatId& col = columnFormats[static_cast<std::size_t>(c - 1)];
      col = patched(col != kNoFormat ? col : defaultFormat);
    }
    return;
  }

  ensureRow(a.bottom);
  for (int r = a.top; r <= a.bottom; ++r) {
    for (int c = a.left; c <= a.right; ++c) {
      const FormatId before = effective(r, c);
      rowAt(r)->ensure(c).format = patched(before);
    }
  }
}

// ---------------------------------------------------------------- merges

std::optional<Area> Worksheet::Impl::mergeAt(int r, int c) const {
  for (int top = r; top >= 1 && top > r - maxMergeRows; --top) {
    const Row* row = rowAt(top);
    if (!row) continue;
    for (const MergeSpan& m : row->merges) {
      if (c >= m.left && c <= m.right && top + m.rowSpan - 1 >= r) {
        return Area{top, m.left, top + m.rowSpan - 1, m.right};
      }
    }
  }
  return std::nullopt;
}

std::vector<Area> Worksheet::Impl::mergesIntersecting(const Area& a) const {
  std::vector<Area> out;
  const int last = std::min(a.bottom, rowCount());
  for (int top = std::max(1, a.top - maxMergeRows + 1); top <= last; ++top) {
    for (const MergeSpan& m : rowAt(top)->merges) {
      const Area area{top, m.left, top + m.rowSpan - 1, m.right};
      if (area.intersects(a)) out.push_back(area);
    }
  }
  return out;
}

void Worksheet::Impl::removeMergesIntersecting(const Area& a) {
  const int last = std::min(a.bottom, rowCount());
  for (int top = std::max(1, a.top - maxMergeRows + 1); top <= last; ++top) {
    auto& merges = rowAt(top)->merges;
    std::erase_if(merges, [&](const MergeSpan& m) {
      return Area{top, m.left, top + m.rowSpan - 1, m.right}.intersects(a);
    });
  }
}

void Worksheet::Impl::addMerge(const Area& a) {
  removeMergesIntersecting(a);
  // A merged area shows its top-left cell only; the others lose their values.
  for (int r = a.top; r <= std::min(a.bottom, rowCount()); ++r) {
    Row& row = *rowAt(r);
    for (Cell& cell : row.cells) {
      if (cell.column >= a.left && cell.column <= a.right && !(r == a.top && cell.column == a.left)) {
        cell.value = std::monostate{};
        cell.runs.clear();
      }
    }
    std::erase_if(row.cells, [](const Cell& c) { return c.isBlank(); });
  }
  ensureRow(a.top).merges.push_back(MergeSpan{a.left, a.right, a.rowCount()});
  maxMergeRows = std::max(maxMergeRows, a.rowCount());
}

void Worksheet::Impl::setCellValue(int r, int c, const CellValue& v) {
  if (const auto* d = std::get_if<double>(&v); d && !std::isfinite(*d)) {
    throw SheetError("not a finite number");
  }
  if (const auto m = mergeAt(r, c); m && !(m->top == r && m->left == c)) return;  // hidden under a merge
  if (std::holds_alternative<std::monostate>(v)) {
    Row* row = rowAt(r);
    Cell* cell = row ? row->find(c) : nullptr;
    if (!cell) return;
    cell->value = v;
    cell->runs.clear();
    if (cell->isBlank()) row->erase(c);
    return;
  }
  Cell& cell = ensureRow(r).ensure(c);
  cell.value = v;
  cell.runs.clear();
}

// ---------------------------------------------------------------- insert and delete

void Worksheet::Impl::insertRows(int top, int count) {
  if (top < 1 || count < 1 || top > kMaxRows) throw SheetError("row out of range");
  // Rows pushed off the end of the sheet must be empty, or the insert is refused.
  for (int r = std::max(kMaxRows - count + 1, 1); r <= rowCount(); ++r) {
    if (!rowAt(r)->isBlank()) throw SheetError("insert would push cells off the sheet");
  }
  // A merged area the new rows fall into grows with them.
  for (int r = std::max(1, top - maxMergeRows + 1); r < top; ++r) {
    Row* row = rowAt(r);
    if (!row) continue;
    for (MergeSpan& m : row->merges) {
      if (r + m.rowSpan - 1 >= top) {
        m.rowSpan += count;
        maxMergeRows = std::max(maxMergeRows, m.rowSpan);
      }
    }
  }
  if (top - 1 <= rowCount()) {
    // The new rows take the format of the row above: its format, height and cell formats.
    Row pattern;
    if (const Row* above = rowAt(top - 1)) {
      pattern.format = above->format;
      pattern.height = above->height;
      for (const Cell& c : above->cells) {
        if (c.format != kNoFormat) {
          Cell copy;
          copy.column = c.column;
          copy.format = c.format;
          pattern.cells.push_back(std::move(copy));
        }
      }
    }
    rows.insert(static_cast<std::size_t>(top - 1), static_cast<std::size_t>(count));
    if (!pattern.isBlank()) {
      for (int r = top; r < top + count; ++r) *rowAt(r) = pattern;
    }
    if (rowCount() > kMaxRows) rows.resize(kMaxRows);
  }
  for (int& b : breaks) {
    if (b >= top) b += count;
  }
  std::erase_if(breaks, [](int b) { return b > kMaxRows; });
}

void Worksheet::Impl::deleteRows(int top, int count) {
  if (top < 1 || count < 1 || top > kMaxRows) throw SheetError("row out of range");
  const int bottom = std::min(top + count - 1, kMaxRows);
  count = bottom - top + 1;
  // Merged areas from above lose the rows deleted from them.
  for (int r = std::max(1, top - maxMergeRows + 1); r < top; ++r) {
    Row* row = rowAt(r);
    if (!row) continue;
    for (MergeSpan& m : row->merges) {
      const int end = r + m.rowSpan - 1;
      if (end >= top) m.rowSpan -= std::min(end, bottom) - top + 1;
    }
    std::erase_if(row->merges, [](const MergeSpan& m) { return m.rowSpan == 1 && m.left == m.right; });
  }
  // Merged areas starting inside the deleted rows keep their part below them.
  std::vector<MergeSpan> carried;
  for (int r = top; r <= std::min(bottom, rowCount()); ++r) {
    for (const MergeSpan& m : rowAt(r)->merges) {
      const int end = r + m.rowSpan - 1;
      if (end > bottom) carried.push_back(MergeSpan{m.left, m.right, end - bottom});
    }
  }
  if (top <= rowCount()) {
    const int last = std::min(bottom, rowCount());
    rows.erase(static_cast<std::size_t>(top - 1), static_cast<std::size_t>(last - top + 1));
  }
  for (const MergeSpan& m : carried) {
    if (m.rowSpan > 1 || m.left != m.right) ensureRow(top).merges.push_back(m);
  }
  std::erase_if(breaks, [&](int b) { return b > top && b <= bottom; });
  for (int& b : breaks) {
    if (b > bottom) b -= count;
  }
  // The break above the first deleted row and the one above the row after the
  // deleted ones now stand at the same place: one break, not two.
  breaks.erase(std::unique(breaks.begin(), breaks.end()), breaks.end());
}

namespace {

// Shifts column positions at or after `left` by `delta`; `inherit` gives each
// new column the format of the one to its left.
void InsertIntoColumns(std::vector<FormatId>& v, int left, int count, FormatId fill) {
  const auto at = static_cast<std::size_t>(left - 1);
  if (at > v.size()) return;
  v.insert(v.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::size_t>(count), fill);
}

}  // namespace

void Worksheet::Impl::insertColumns(int left, int count) {
  if (left < 1 || count < 1 || left > kMaxColumns) throw SheetError("column out of range");
  for (int r = 1; r <= rowCount(); ++r) {
    for (const Cell& c : rowAt(r)->cells) {
      if (c.column > kMaxColumns - count && !std::holds_alternative<std::monostate>(c.value)) {
        throw SheetError("insert would push cells off the sheet");
      }
    }
  }
  for (int r = 1; r <= rowCount(); ++r) {
    Row& row = *rowAt(r);
    const Cell* leftCell = left > 1 ? row.find(left - 1) : nullptr;
    const FormatId inherited = leftCell ? leftCell->format : kNoFormat;
    for (Cell& c : row.cells) {
      if (c.column >= left) c.column += count;
    }
    std::erase_if(row.cells, [](const Cell& c) { return c.column > kMaxColumns; });
    if (inherited != kNoFormat) {
      for (int c = left; c < left + count; ++c) row.ensure(c).format = inherited;
    }
    for (MergeSpan& m : row.merges) {
      if (m.left >= left) {
        m.left += count;
        m.right += count;
      } else if (m.right >= left) {
        m.right += count;
      }
    }
    std::erase_if(row.merges, [](const MergeSpan& m) { return m.left > kMaxColumns; });
    for (MergeSpan& m : row.merges) m.right = std::min(m.right, kMaxColumns);
  }
  const FormatId colInherited = left > 1 ? columnFormat(left - 1) : kNoFormat;
  InsertIntoColumns(columnFormats, left, count, colInherited);
  const auto at = static_cast<std::size_t>(left - 1);
  if (at <= columnWidths.size()) {
    const double width = left > 1 && at - 1 < columnWidths.size() ? columnWidths[at - 1] : -1;
    columnWidths.insert(columnWidths.begin() + static_cast<std::ptrdiff_t>(at),
                        static_cast<std::size_t>(count), width);
  }
  if (columnFormats.size() > kMaxColumns) columnFormats.resize(kMaxColumns);
  if (columnWidths.size() > kMaxColumns) columnWidths.resize(kMaxColumns);
}

void Worksheet::Impl::deleteColumns(int left, int count) {
  if (left < 1 || count < 1 || left > kMaxColumns) throw SheetError("column out of range");
  const int right = std::min(left + count - 1, kMaxColumns);
  count = right - left + 1;
  for (int r = 1; r <= rowCount(); ++r) {
    Row& row = *rowAt(r);
    std::erase_if(row.cells, [&](const Cell& c) { return c.column >= left && c.column <= right; });
    for (Cell& c : row.cells) {
      if (c.column > right) c.column -= count;
    }
    for (MergeSpan& m : row.merges) {
      const int keptLeft = m.left < left ? m.left : (m.left > right ? m.left - count : left);
      const int keptRight = m.right > right ? m.right - count : (m.right < left ? m.right : left - 1);
      m.left = keptLeft;
      m.right = keptRight;
    }
    std::erase_if(row.merges, [](const MergeSpan& m) {
      return m.right < m.left || (m.rowSpan == 1 && m.left == m.right);
    });
  }
  const auto eraseSpan = [&](auto& v) {
    const auto from = static_cast<std::size_t>(left - 1);
    if (from >= v.size()) return;
    const auto to = std::min(v.size(), static_cast<std::size_t>(right));
    v.erase(v.begin() + static_cast<std::ptrdiff_t>(from), v.begin() + static_cast<std::ptrdiff_t>(to));
  };
  eraseSpan(columnFormats);
  eraseSpan(columnWidths);
}

// ---------------------------------------------------------------- Worksheet

Worksheet::Worksheet() : d(std::make_unique<Impl>()) {}
Worksheet::~Worksheet() = default;
Worksheet::Worksheet(Worksheet&&) noexcept = default;
Worksheet& Worksheet::operator=(Worksheet&&) noexcept = default;

namespace {

Area Checked(int top, int left, int bottom, int right) {
  if (top < 1 || left < 1 || bottom > kMaxRows || right > kMaxColumns || top > bottom || left > right) {
    throw SheetError("range out of the sheet");
  }
  return Area{top, left, bottom, right};
}

}  // namespace

Range Worksheet::cells() {
  return Range(*this, Area{1, 1, kMaxRows, kMaxColumns});
}
Range Worksheet::cells(int row, int column) {
  return Range(*this, Checked(row, column, row, column));
}
Range Worksheet::range(const QString& a1) {
  return Range(*this, ParseAddress(a1));
}
Range Worksheet::range(int top, int left, int bottom, int right) {
  return Range(*this, Checked(std::min(top, bottom), std::min(left, right), std::max(top, bottom),
                              std::max(left, right)));
}
Range Worksheet::range(const Range& from, const Range& to) {
  const Area& a = from.area();
  const Area& b = to.area();
  return Range(*this, Area{std::min(a.top, b.top), std::min(a.left, b.left), std::max(a.bottom, b.bottom),
                           std::max(a.right, b.right)});
}
Range Worksheet::rows(int first, int last) {
  return Range(*this, Checked(first, 1, last, kMaxColumns));
}
Range Worksheet::rows(const QString& span) {
  const Area a = ParseAddress(span);
  if (!a.isWholeRows()) throw SheetError("not a row span: " + span.toStdString());
  return Range(*this, a);
}
Range Worksheet::columns(int first, int last) {
  return Range(*this, Checked(1, first, kMaxRows, last));
}
Range Worksheet::columns(const QString& span) {
  const Area a = ParseAddress(span);
  if (!a.isWholeColumns()) throw SheetError("not a column span: " + span.toStdString());
  return Range(*this, a);
}

QString Worksheet::name() const {
  return d->name;
}

bool Worksheet::isValidName(const QString& name) {
  if (name.isEmpty() || name.size() > 31) return false;
  if (name.startsWith(u'\'') || name.endsWith(u'\'')) return false;
  static const QString kForbidden = QStringLiteral(":\\/?*[]");
  return std::none_of(name.begin(), name.end(),
                      [](QChar ch) { return kForbidden.contains(ch) || ch < u' '; });
}

void Worksheet::setName(const QString& name) {
  d->guard("setName");
  if (!isValidName(name)) throw SheetError("invalid sheet name");
  d->name = name;
}

int Worksheet::usedRows() const {
  for (int r = d->rowCount(); r >= 1; --r) {
    if (!d->rowAt(r)->isBlank()) return r;
  }
  return 0;
}

int Worksheet::usedColumns() const {
  int last = 0;
  for (int r = 1; r <= d->rowCount(); ++r) {
    const Row& row = *d->rowAt(r);
    if (!row.cells.empty()) last = std::max(last, row.cells.back().column);
    for (const MergeSpan& m : row.merges) last = std::max(last, m.right);
  }
  for (std::size_t i = 0; i < d->columnFormats.size(); ++i) {
    if (d->columnFormats[i] != kNoFormat) last = std::max(last, static_cast<int>(i) + 1);
  }
  for (std::size_t i = 0; i < d->columnWidths.size(); ++i) {
    if (d->columnWidths[i] >= 0) last = std::max(last, static_cast<int>(i) + 1);
  }
  return last;
}

bool Worksheet::displayZeros() const {
  return d->displayZeros;
}
void Worksheet::setDisplayZeros(bool on) {
  d->guard("setDisplayZeros");
  d->displayZeros = on;
}
int Worksheet::zoom() const {
  return d->zoom;
}
void Worksheet::setZoom(int percent) {
  d->guard("setZoom");
  if (percent < 10 || percent > 400) throw SheetError("zoom out of range");
  d->zoom = percent;
}
std::optional<std::pair<int, int>> Worksheet::freezePanes() const {
  return d->freeze;
}
void Worksheet::setFreezePanes(int row, int column) {
  d->guard("setFreezePanes");
  Checked(row, column, row, column);
  if (row == 1 && column == 1) {
    d->freeze.reset();
  } else {
    d->freeze = std::make_pair(row, column);
  }
}
void Worksheet::unfreezePanes() {
  d->freeze.reset();
}
bool Worksheet::pageBreakPreview() const {
  return d->pageBreakPreview;
}
void Worksheet::setPageBreakPreview(bool on) {
  d->guard("setPageBreakPreview");
  d->pageBreakPreview = on;
}

const PageSetup& Worksheet::pageSetup() const {
  return d->page;
}
void Worksheet::setPrintArea(const QString& a1) {
  d->guard("setPrintArea");
  if (a1.trimmed().isEmpty()) {
    d->page.printArea.reset();
  } else {
    d->page.printArea = ParseAddress(a1);
  }
}
void Worksheet::setMargins(double left, double right, double top, double bottom) {
  d->guard("setMargins");
  for (const double m : {left, right, top, bottom}) {
    if (!(m >= 0 && m < 72 * 50)) throw SheetError("margin out of range");
  }
  d->page.leftMargin = left;
  d->page.rightMargin = right;
  d->page.topMargin = top;
  d->page.bottomMargin = bottom;
}
void Worksheet::setCenterHorizontally(bool on) {
  d->guard("setCenterHorizontally");
  d->page.centerHorizontally = on;
}
void Worksheet::setCenterVertically(bool on) {
  d->guard("setCenterVertically");
  d->page.centerVertically = on;
}
void Worksheet::setPageOrientation(PageOrientation o) {
  d->guard("setPageOrientation");
  d->page.orientation = o;
}
void Worksheet::setPaperSize(PaperSize size) {
  d->guard("setPaperSize");
  d->page.paperSize = size;
}
void Worksheet::setPrintZoom(int percent) {
  d->guard("setPrintZoom");
  if (percent < 10 || percent > 400) throw SheetError("print zoom out of range");
  d->page.zoom = percent;
}

void Worksheet::setFitToPagesWide(int pages) {
  d->guard("setFitToPagesWide");
  if (pages < 0 || pages > 32767) throw SheetError("pages across out of range");
  d->page.fitToPagesWide = pages;
}

std::vector<int> Worksheet::hPageBreaks() const {
  return d->breaks;
}

void Worksheet::setHPageBreak(int k, int row) {
  d->guard("setHPageBreak");
  if (row < 2 || row > kMaxRows) throw SheetError("page break out of the sheet");
  const int count = static_cast<int>(d->breaks.size());
  if (k < 1 || k > count + 1) throw SheetError("no such page break");
  if (k == count + 1) {
    d->breaks.push_back(row);
  } else {
    d->breaks[static_cast<std::size_t>(k - 1)] = row;
  }
  std::sort(d->breaks.begin(), d->breaks.end());
  d->breaks.erase(std::unique(d->breaks.begin(), d->breaks.end()), d->breaks.end());
}

void Worksheet::addHPageBreak(int row) {
  setHPageBreak(static_cast<int>(d->breaks.size()) + 1, row);
}

void Worksheet::removeHPageBreak(int k) {
  d->guard("removeHPageBreak");
  if (k >= 1 && k <= static_cast<int>(d->breaks.size())) {
    d->breaks.erase(d->breaks.begin() + (k - 1));
  }
}

double Worksheet::defaultRowHeight() const {
  return d->defaultRowHeight;
}
double Worksheet::defaultColumnWidth() const {
  return d->defaultColumnWidth;
}
const Format& Worksheet::defaultFormat() const {
  return d->formats.at(d->defaultFormat);
}

void Worksheet::forEachCell(int row, const std::function<void(const CellData&)>& visit) const {
  const Row* r = d->rowAt(row);
  if (!r) return;
  for (const Cell& c : r->cells) {
    visit(CellData{row, c.column, &c.value, c.format != kNoFormat ? &d->formats.at(c.format) : nullptr,
                   &c.runs});
  }
}

const Format* Worksheet::rowFormat(int row) const {
  const Row* r = d->rowAt(row);
  return r && r->format != kNoFormat ? &d->formats.at(r->format) : nullptr;
}

std::optional<double> Worksheet::rowHeightOf(int row) const {
  const Row* r = d->rowAt(row);
  if (!r || r->height < 0) return std::nullopt;
  return r->height;
}

const Format* Worksheet::columnFormat(int column) const {
  const FormatId f = d->columnFormat(column);
  return f != kNoFormat ? &d->formats.at(f) : nullptr;
}

std::optional<double> Worksheet::columnWidthOf(int column) const {
  const auto i = static_cast<std::size_t>(column - 1);
  if (i >= d->columnWidths.size() || d->columnWidths[i] < 0) return std::nullopt;
  return d->columnWidths[i];
}

Format Worksheet::effectiveFormat(int row, int column) const {
  return d->formats.at(d->effective(row, column));
}

std::vector<Area> Worksheet::merges() const {
  std::vector<Area> out;
  for (int r = 1; r <= d->rowCount(); ++r) {
    for (const MergeSpan& m : d->rowAt(r)->merges) out.push_back(Area{r, m.left, r + m.rowSpan - 1, m.right});
  }
  return out;
}

QString Worksheet::cellText(int row, int column) const {
  return d->text(row, column);
}

CellValue Worksheet::cellValue(int row, int column) const {
  const Row* r = d->rowAt(row);
  const Cell* c = r ? r->find(column) : nullptr;
  return c ? c->value : CellValue{};
}

void Worksheet::setFailingOperation(const QString& operation) {
  d->failing = operation;
}

}  // namespace korvet::excel
