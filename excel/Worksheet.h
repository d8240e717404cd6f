// SPDX-License-Identifier: Apache-2.0
#pragma once
// The in-memory worksheet on which the document passes build the parts list
// and the specification, with the operations a spreadsheet application offers
// to automation: values and displayed texts, fonts, alignment, borders, merges,
// whole-row/column insert and delete, copy, sort, page setup and page breaks.
// It knows nothing of files (XlsxWriter turns it into an .xlsx) and nothing of
// parts lists.
//
// Addresses count from 1: row 1 is the first row, column 1 is column A.
// A1-style texts are accepted wherever a spreadsheet would take them:
// "A1", "B2:D5", "$A$1:$O$36", "3:7" (whole rows), "C:E" (whole columns).
//
// Failure: an operation the spreadsheet would refuse (a malformed address, a
// row beyond the sheet, a sort across merged cells, an invalid sheet name, a
// zoom out of range) throws SheetError. A document pass catches it and ends
// where it stands, the way a spreadsheet macro's error handler would; nothing
// already done is undone. Nothing else throws.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <variant>
#include <vector>

namespace korvet::excel {

inline constexpr int kMaxRows = 1048576;
inline constexpr int kMaxColumns = 16384;

// A colour as 0xRRGGBB.
using Rgb = std::uint32_t;

class SheetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A rectangle of cells, 1-based, inclusive.
struct Area {
  int top = 1;
  int left = 1;
  int bottom = 1;
  int right = 1;

  int rowCount() const { return bottom - top + 1; }
  int columnCount() const { return right - left + 1; }
  bool isWholeRows() const { return left == 1 && right == kMaxColumns; }
  bool isWholeColumns() const { return top == 1 && bottom == kMaxRows; }
  bool contains(int row, int column) const {
    return row >= top && row <= bottom && column >= left && column <= right;
  }
  bool intersects(const Area& o) const {
    return !(o.right < left || o.left > right || o.bottom < top || o.top > bottom);
  }
  friend bool operator==(const Area&, const Area&) = default;
};

// "A1", "B2:D5", "3:7", "C:E" (a "$" anywhere is ignored). Throws SheetError.
Area ParseAddress(const QString& a1);
// The A1 text of an area: "A1", "B2:D5", "3:7", "C:E".
QString AddressText(const Area& area);
// "A" for 1, "AA" for 27; 0 / "" when out of range.
QString ColumnLetters(int column);
int ColumnNumber(const QString& letters);

enum class HAlign : std::uint8_t { General, Left, Center, Right };
enum class VAlign : std::uint8_t { Bottom, Center, Top };
enum class LineStyle : std::uint8_t { None, Continuous };
enum class LineWeight : std::uint8_t { Hairline, Thin, Medium };
enum class BorderKind : std::uint8_t {
  EdgeLeft,
  EdgeTop,
  EdgeRight,
  EdgeBottom,
  InsideVertical,
  InsideHorizontal
};
enum class Script : std::uint8_t { None, Subscript, Superscript };

// One line of a cell's frame; the colour is always automatic.
struct Border {
  LineStyle style = LineStyle::None;
  LineWeight weight = LineWeight::Thin;
  friend bool operator==(const Border&, const Border&) = default;
};

// The default is the workbook's Normal font, the unit of column widths: Arial 10
// measures the same in Excel on Windows and, as Liberation Sans, in LibreOffice
// on Linux, so a sheet is as wide on every machine.
struct Font {
  QString name = QStringLiteral("Arial");
  double size = 10;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  std::optional<Rgb> color;  // nullopt: automatic (black)
  friend bool operator==(const Font&, const Font&) = default;
};

// Everything that formats a cell. Formats are interned by the sheet, so equal
// formats are stored once however many cells carry them.
struct Format {
  Font font;
  std::optional<Rgb> fill;  // nullopt: no fill
  HAlign hAlign = HAlign::General;
  VAlign vAlign = VAlign::Bottom;
  int orientation = 0;  // degrees: 0 or 90
  bool wrap = false;
  bool shrink = false;
  QString numberFormat = QStringLiteral("General");
  Border left;
  Border top;
  Border right;
  Border bottom;
  friend bool operator==(const Format&, const Format&) = default;
};

// The RGB colour of an index of the spreadsheet's standard 56-colour palette
// (1 black, 2 white, 3 red ...); 0 and out-of-range indexes mean automatic.
std::optional<Rgb> PaletteColor(int colorIndex);

// A cell value: nothing, a text or a number.
using CellValue = std::variant<std::monostate, QString, double>;

// A run of characters of a cell's text set as sub- or superscript.
struct CharRun {
  int start = 1;  // 1-based position in the text
  int length = 0;
  Script script = Script::None;
  friend bool operator==(const CharRun&, const CharRun&) = default;
};

enum class PaperSize : std::uint8_t { Default, A4, A3 };
enum class PageOrientation : std::uint8_t { Portrait, Landscape };

struct PageSetup {
  std::optional<Area> printArea;
  double leftMargin = 0.7 * 72;  // points
  double rightMargin = 0.7 * 72;
  double topMargin = 0.75 * 72;
  double bottomMargin = 0.75 * 72;
  bool centerHorizontally = false;
  bool centerVertically = false;
  PageOrientation orientation = PageOrientation::Portrait;
  PaperSize paperSize = PaperSize::Default;
  int zoom = 100;  // per cent, 10..400
  // Scaled to this many sheets across (height as it comes); 0: printed at `zoom`.
  int fitToPagesWide = 0;
};

class Worksheet;

// A handle on a rectangle of one sheet, as a spreadsheet's Range object is.
// Cheap to copy; valid as long as its sheet lives. Its coordinates do not
// follow later inserts and deletes (neither do a spreadsheet's for the
// addresses a macro computed). Every setter applies to each cell of the range.
class Range {
 public:
  Range(Worksheet& sheet, const Area& area) : sheet_(&sheet), area_(area) {}

  Worksheet& sheet() const { return *sheet_; }
  const Area& area() const { return area_; }
  int row() const { return area_.top; }
  int column() const { return area_.left; }
  int rowCount() const { return area_.rowCount(); }
  int columnCount() const { return area_.columnCount(); }
  QString address() const { return AddressText(area_); }

  // Sub-ranges addressed relative to this range's top-left cell ("A1" is that
  // cell, "3:3" the range's third row across the range's columns... for whole
  // rows "3:3" is the third whole row).
  Range range(const QString& a1) const;
  Range cells(int row, int column) const;
  Range rows(int first, int last) const;
  Range rows(int n) const { return rows(n, n); }
  Range columns(int first, int last) const;
  Range columns(int n) const { return columns(n, n); }
  // The whole rows / whole columns this range spans.
  Range entireRow() const;
  Range entireColumn() const;

  // --- contents ---
  // What the cells show: the common text when all show the same, nullopt when
  // they differ, "" when all are empty.
  std::optional<QString> text() const;
  // The text of the top-left cell ("" when it differs from the others is not
  // implied: this is the one cell's text).
  QString cellText() const;
  CellValue value() const;  // of the top-left cell
  void setValue(const CellValue& v) const;
  void setValue(const QString& text) const { setValue(CellValue(text)); }
  void setValue(const char* text) const { setValue(CellValue(QString::fromUtf8(text))); }
  void setValue(double number) const { setValue(CellValue(number)); }
  void setValue(int number) const { setValue(CellValue(static_cast<double>(number))); }
  // A one-row array written left to right from the top-left cell.
  void setValues(const std::vector<CellValue>& values) const;
  void setValues(const QStringList& texts) const;
  void clear() const;          // values, formats and merges
  void clearContents() const;  // values only

  // The cell of row 1 of this range (left to right) whose text equals `what`
  // (not case-sensitive, whole text); nullopt when none.
  std::optional<Range> find(const QString& what) const;

  // --- structure ---
  // Whole rows or whole columns only; other ranges throw SheetError.
  void insert() const;
  void remove() const;  // Delete
  void merge() const;
  void unmerge() const;
  bool mergeCells() const;  // whether the top-left cell is part of a merged area
  Range mergeArea() const;  // the merged area of the top-left cell (itself when not merged)
  // Values, formats, rich text and merges into the same-sized range whose
  // top-left cell is the destination's.
  void copy(const Range& destination) const;
  // Stable ascending sort of the range's rows by up to three key columns
  // (absolute sheet columns); texts compared without regard to case, numbers
  // before texts, empty cells last.
  void sort(std::initializer_list<int> keyColumns) const;
  void sort(const std::vector<int>& keyColumns) const;

  // --- characters of the text ---
  void setCharactersScript(int start, int length, Script script) const;
  void setCharactersSubscript(int start, int length, bool on = true) const {
    setCharactersScript(start, length, on ? Script::Subscript : Script::None);
  }
  std::vector<CharRun> charRuns() const;  // of the top-left cell

  // --- format ---
  Format format() const;  // the top-left cell's
  void setFontName(const QString& name) const;
  void setFontSize(double points) const;
  void setBold(bool on) const;
  void setItalic(bool on) const;
  void setUnderline(bool on) const;
  void setFontColor(std::optional<Rgb> color) const;  // nullopt: automatic
  void setFontColorIndex(int colorIndex) const;       // palette index; 0: automatic
  void setFill(std::optional<Rgb> color) const;       // nullopt: no fill (ColorIndex none)
  void setHorizontalAlignment(HAlign a) const;
  void setVerticalAlignment(VAlign a) const;
  void setOrientation(int degrees) const;  // 0 or 90; other values throw
  void setWrapText(bool on) const;
  void setShrinkToFit(bool on) const;
  void setNumberFormat(const QString& format) const;
  // All lines of the range: its four edges and the inside lines.
  void setBorders(LineStyle style, LineWeight weight = LineWeight::Thin) const;
  // One kind of line. Lines are shared by neighbouring cells: setting the top
  // edge of a range sets the bottom line of the cells above it as well, so a
  // removed line disappears from the page.
  void setBorder(BorderKind kind, LineStyle style, LineWeight weight = LineWeight::Thin) const;
  // Any change to the format of every cell (for formats these setters lack).
  void modifyFormat(const std::function<void(Format&)>& change) const;

  // Row heights in points and column widths in character units, for every
  // row / column the range spans. The getters answer the first one's.
  void setRowHeight(double points) const;
  double rowHeight() const;
  void setColumnWidth(double characters) const;
  double columnWidth() const;

 private:
  Worksheet* sheet_;
  Area area_;
};

// The sheet. Move-only.
class Worksheet {
 public:
  Worksheet();
  ~Worksheet();
  Worksheet(Worksheet&&) noexcept;
  Worksheet& operator=(Worksheet&&) noexcept;
  Worksheet(const Worksheet&) = delete;
  Worksheet& operator=(const Worksheet&) = delete;

  // --- addressing (the Excel names: Cells, Range, Rows, Columns) ---
  Range cells();  // the whole sheet
  Range cells(int row, int column);
  Range range(const QString& a1);
  Range range(int top, int left, int bottom, int right);
  Range range(const Range& from, const Range& to);  // the rectangle spanning both
  Range rows(int first, int last);
  Range rows(int n) { return rows(n, n); }
  Range rows(const QString& span);  // "3:7"
  Range columns(int first, int last);
  Range columns(int n) { return columns(n, n); }
  Range columns(const QString& span);  // "C:E"

  // --- the sheet ---
  QString name() const;
  // Refuses (SheetError) what a spreadsheet refuses: empty, over 31 characters,
  // any of : \ / ? * [ ], or a leading / trailing apostrophe.
  void setName(const QString& name);
  static bool isValidName(const QString& name);

  // Last row / column holding a value, a format of its own, a height or a merge; 0 when none.
  int usedRows() const;
  int usedColumns() const;

  // --- window ---
  bool displayZeros() const;
  void setDisplayZeros(bool on);
  int zoom() const;
  void setZoom(int percent);  // 10..400
  // Panes frozen above and to the left of the cell (row, column); (2, 1) keeps
  // row 1 in view. nullopt: not frozen.
  std::optional<std::pair<int, int>> freezePanes() const;
  void setFreezePanes(int row, int column);
  void unfreezePanes();
  bool pageBreakPreview() const;
  void setPageBreakPreview(bool on);

  // --- printing ---
  const PageSetup& pageSetup() const;
  void setPrintArea(const QString& a1);                                   // "" removes it
  void setMargins(double left, double right, double top, double bottom);  // points, >= 0
  void setCenterHorizontally(bool on);
  void setCenterVertically(bool on);
  void setPageOrientation(PageOrientation o);
  void setPaperSize(PaperSize size);
  void setPrintZoom(int percent);     // 10..400
  void setFitToPagesWide(int pages);  // 0 switches it off

  // Horizontal page breaks, each given by the row it stands above, in row order.
  std::vector<int> hPageBreaks() const;
  // The k-th break (1-based) moves above `row`; k = count + 1 adds one.
  void setHPageBreak(int k, int row);
  void addHPageBreak(int row);
  // The k-th break is dragged off the sheet (removed); no break k: nothing happens.
  void removeHPageBreak(int k);

  // --- defaults ---
  double defaultRowHeight() const;
  double defaultColumnWidth() const;
  const Format& defaultFormat() const;

  // --- read access for writers ---
  struct CellData {
    int row = 0;
    int column = 0;
    const CellValue* value = nullptr;
    const Format* format = nullptr;  // the cell's own format; nullptr when it has none
    const std::vector<CharRun>* runs = nullptr;
  };
  // Every stored cell of a row, left to right.
  void forEachCell(int row, const std::function<void(const CellData&)>& visit) const;
  const Format* rowFormat(int row) const;            // nullptr: none of its own
  std::optional<double> rowHeightOf(int row) const;  // nullopt: default height
  const Format* columnFormat(int column) const;
  std::optional<double> columnWidthOf(int column) const;
  Format effectiveFormat(int row, int column) const;
  std::vector<Area> merges() const;  // in row order
  QString cellText(int row, int column) const;
  CellValue cellValue(int row, int column) const;

  // For tests of the passes' failure handling: the named operation ("setPaperSize",
  // "insert", "merge", ...) throws SheetError from now on. "" switches it off.
  void setFailingOperation(const QString& operation);

 private:
  friend class Range;
  struct Impl;
  std::unique_ptr<Impl> d;
};

}  // namespace korvet::excel
