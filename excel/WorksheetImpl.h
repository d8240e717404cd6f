// SPDX-License-Identifier: Apache-2.0
#pragma once
// Private state of Worksheet, shared by its implementation files only.

#include <QHash>
#include <unordered_map>

#include "excel/Worksheet.h"
#include "excel/WorksheetRowStore.h"

namespace korvet::excel {

size_t qHash(const Format& f, size_t seed = 0) noexcept;

namespace detail {

using FormatId = std::int32_t;
inline constexpr FormatId kNoFormat = -1;

struct Cell {
  int column = 0;
  FormatId format = kNoFormat;  // kNoFormat: shows its row's, column's or the sheet's format
  CellValue value;
  std::vector<CharRun> runs;
  bool isBlank() const {
    return format == kNoFormat && std::holds_alternative<std::monostate>(value) && runs.empty();
  }
};

// A merged area kept in its top row, so that it moves with the rows.
struct MergeSpan {
  int left = 0;
  int right = 0;
  int rowSpan = 1;
};

struct Row {
  std::vector<Cell> cells;  // ascending by column
  std::vector<MergeSpan> merges;
  FormatId format = kNoFormat;
  double height = -1;  // < 0: the sheet's default height

  bool isBlank() const { return cells.empty() && merges.empty() && format == kNoFormat && height < 0; }
  Cell* find(int column);
  const Cell* find(int column) const;
  Cell& ensure(int column);
  void erase(int column);
};

// Equal formats share one record.
class FormatTable {
 public:
  FormatTable();
  FormatId intern(const Format& f);
  const Format& at(FormatId id) const { return formats_[static_cast<std::size_t>(id)]; }
  static constexpr FormatId kNormal = 0;  // Format{}: the workbook's Normal style

 private:
  std::vector<Format> formats_;
  QHash<Format, FormatId> ids_;
};

}  // namespace detail

struct Worksheet::Impl {
  using FormatId = detail::FormatId;
  using Row = detail::Row;
  using Cell = detail::Cell;

  detail::FormatTable formats;
  FormatId defaultFormat = detail::FormatTable::kNormal;
  double defaultRowHeight = 15;
  double defaultColumnWidth = 8.43;
  detail::GapBuffer<Row> rows;          // rows 1..size(); beyond: blank
  std::vector<FormatId> columnFormats;  // index column - 1
  std::vector<double> columnWidths;     // index column - 1; < 0: default
  int maxMergeRows = 1;                 // tallest merged area ever made: bounds merge look-ups
  QString name = QStringLiteral("Лист1");
  bool displayZeros = true;
  int zoom = 100;
  std::optional<std::pair<int, int>> freeze;
  bool pageBreakPreview = false;
  PageSetup page;
  std::vector<int> breaks;  // rows the breaks stand above, ascending
  QString failing;

  void guard(const char* operation) const;
  int rowCount() const { return static_cast<int>(rows.size()); }
  Row* rowAt(int r) { return r >= 1 && r <= rowCount() ? &rows[static_cast<std::size_t>(r - 1)] : nullptr; }
  const Row* rowAt(int r) const {
    return r >= 1 && r <= rowCount() ? &rows[static_cast<std::size_t>(r - 1)] : nullptr;
  }
  Row& ensureRow(int r);
  FormatId columnFormat(int c) const;
  FormatId effective(int r, int c) const;
  QString text(int r, int c) const;

  // Format changes, memoised per source format so a large range interns few records.
  void applyFormat(const Area& a, const std::function<void(Format&)>& change);

  // Merges.
  std::optional<Area> mergeAt(int r, int c) const;
  std::vector<Area> mergesIntersecting(const Area& a) const;
  void removeMergesIntersecting(const Area& a);
  void addMerge(const Area& a);

  void setCellValue(int r, int c, const CellValue& v);

  void insertRows(int top, int count);
  void deleteRows(int top, int count);
  void insertColumns(int left, int count);
  void deleteColumns(int left, int count);
};

QString DisplayText(const CellValue& v, const QString& numberFormat);

}  // namespace korvet::excel
