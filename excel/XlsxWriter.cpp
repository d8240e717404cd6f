// SPDX-License-Identifier: Apache-2.0
// The .xlsx writer: the worksheet model through libxlsxwriter into a temporary
// package, finished here (what the library cannot write: page-break preview,
// rows of 15 pt on a sheet whose default height differs), then moved into
// place in one step.

#include "excel/XlsxWriter.h"

#include <xlsxwriter.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <memory>

#include "excel/WorksheetImpl.h"
#include "excel/XlsxZip.h"
#include "naming/SafeFile.h"

namespace korvet::excel {

namespace {

lxw_color_t Color(Rgb rgb) {
  return rgb == 0 ? static_cast<lxw_color_t>(LXW_COLOR_BLACK) : rgb;
}

std::uint8_t BorderStyle(const Border& b) {
  if (b.style == LineStyle::None) return LXW_BORDER_NONE;
  switch (b.weight) {
    case LineWeight::Hairline: return LXW_BORDER_HAIR;
    case LineWeight::Thin: return LXW_BORDER_THIN;
    case LineWeight::Medium: return LXW_BORDER_MEDIUM;
  }
  return LXW_BORDER_THIN;
}

void SetFont(lxw_format* out, const Font& font) {
  format_set_font_name(out, font.name.toUtf8().constData());
  format_set_font_size(out, font.size);
  if (font.bold) format_set_bold(out);
  if (font.italic) format_set_italic(out);
  if (font.underline) format_set_underline(out, LXW_UNDERLINE_SINGLE);
  if (font.color) format_set_font_color(out, Color(*font.color));
}

// One libxlsxwriter format per distinct model format (and per script for rich-text runs).
class FormatCache {
 public:
  explicit FormatCache(lxw_workbook* wb) : wb_(wb) {}

  lxw_format* cell(const Format& f) {
    if (f == Format{}) return nullptr;  // the workbook's Normal style
    if (const auto it = cells_.constFind(f); it != cells_.constEnd()) return it.value();
    lxw_format* out = workbook_add_format(wb_);
    SetFont(out, f.font);
    if (f.fill) {
      format_set_pattern(out, LXW_PATTERN_SOLID);
      format_set_bg_color(out, Color(*f.fill));
    }
    switch (f.hAlign) {
      case HAlign::General: break;
      case HAlign::Left: format_set_align(out, LXW_ALIGN_LEFT); break;
      case HAlign::Center: format_set_align(out, LXW_ALIGN_CENTER); break;
      case HAlign::Right: format_set_align(out, LXW_ALIGN_RIGHT); break;
    }
    switch (f.vAlign) {
      case VAlign::Bottom: break;
      case VAlign::Center: format_set_align(out, LXW_ALIGN_VERTICAL_CENTER); break;
      case VAlign::Top: format_set_align(out, LXW_ALIGN_VERTICAL_TOP); break;
    }
    if (f.orientation != 0) format_set_rotation(out, static_cast<int16_t>(f.orientation));
    if (f.wrap) format_set_text_wrap(out);
    if (f.shrink) format_set_shrink(out);
    if (f.numberFormat != u"General") format_set_num_format(out, f.numberFormat.toUtf8().constData());
    format_set_left(out, BorderStyle(f.left));
    format_set_top(out, BorderStyle(f.top));
    format_set_right(out, BorderStyle(f.right));
    format_set_bottom(out, BorderStyle(f.bottom));
    cells_.insert(f, out);
    return out;
  }

  // A blank that must overwrite what a merge wrote, even in the Normal style.
  lxw_format* blank(const Format& f) {
    lxw_format* out = cell(f);
    if (out) return out;
    // The workbook's own Normal format: style 0, whose font SetNormalFont gave.
    if (!normal_) normal_ = STAILQ_FIRST(wb_->formats);
    return normal_;
  }

  lxw_format* fragment(const Format& f, Script script) {
    auto& cache = fragments_[static_cast<std::size_t>(script)];
    if (const auto it = cache.constFind(f); it != cache.constEnd()) return it.value();
    lxw_format* out = workbook_add_format(wb_);
    SetFont(out, f.font);
    if (script == Script::Subscript) format_set_font_script(out, LXW_FONT_SUBSCRIPT);
    if (script == Script::Superscript) format_set_font_script(out, LXW_FONT_SUPERSCRIPT);
    cache.insert(f, out);
    return out;
  }

 private:
  lxw_workbook* wb_;
  lxw_format* normal_ = nullptr;
  QHash<Format, lxw_format*> cells_;
  std::array<QHash<Format, lxw_format*>, 3> fragments_;
};

QString CellName(int row, int column) {
  return ColumnLetters(column) + QString::number(row);
}

// The library's fault in the user's words; its own English text for the rest.
QString LibraryError(lxw_error e) {
  switch (e) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED: return QStringLiteral("не хватило памяти");
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
      return QStringLiteral(
                 "не удалось записать черновик книги во временную папку %1 "
                 "(нет места на диске или прав на запись)")
          .arg(QDir::toNativeSeparators(QDir::tempPath()));
    case LXW_ERROR_255_STRING_LENGTH_EXCEEDED:
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED: return QStringLiteral("слишком длинный текст");
    default: return QStringLiteral("ошибка библиотеки xlsxwriter: ") + QString::fromUtf8(lxw_strerror(e));
  }
}

// Writes a text with sub/superscript runs as a rich string.
lxw_error WriteRich(lxw_worksheet* ws, FormatCache& formats, int row, int column, const QString& text,
                    const std::vector<CharRun>& runs, const Format& format) {
  std::vector<QByteArray> pieces;
  std::vector<lxw_rich_string_tuple> tuples;
  int pos = 1;
  const auto add = [&](int start, int length, Script script) {
    if (length <= 0) return;
    pieces.push_back(text.mid(start - 1, length).toUtf8());
    tuples.push_back(lxw_rich_string_tuple{formats.fragment(format, script), nullptr});
  };
  for (const CharRun& run : runs) {
    const int start = std::max(run.start, pos);
    const int end = std::min(run.start + run.length, static_cast<int>(text.size()) + 1);
    if (start >= end) continue;
    add(pos, start - pos, Script::None);
    add(start, end - start, run.script);
    pos = end;
  }
  add(pos, static_cast<int>(text.size()) + 1 - pos, Script::None);
  std::vector<lxw_rich_string_tuple*> pointers;
  for (std::size_t i = 0; i < tuples.size(); ++i) {
    tuples[i].string = pieces[i].data();
  }
  for (auto& t : tuples) pointers.push_back(&t);
  pointers.push_back(nullptr);
  return worksheet_write_rich_string(ws, static_cast<lxw_row_t>(row - 1), static_cast<lxw_col_t>(column - 1),
                                     pointers.data(), formats.blank(format));
}

// The workbook's Normal style (its first format, made by the library with
// Calibri 11) gets the model's Normal font, in which column widths are counted.
void SetNormalFont(lxw_workbook* wb) {
  lxw_format* normal = STAILQ_FIRST(wb->formats);
  if (!normal) return;
  const QByteArray name = Font{}.name.toUtf8();
  format_set_font_name(normal, name.constData());
  format_set_font_size(normal, Font{}.size);
  format_set_font_scheme(normal, "");
}

struct WorkbookCloser {
  void operator()(lxw_workbook* wb) const {
    if (wb) workbook_close(wb);
  }
};

// Fills the library's worksheet; "" on success, else the fault.
QString Fill(const Worksheet& sheet, lxw_workbook* wb, lxw_worksheet* ws) {
  FormatCache formats(wb);
  const Format& normal = sheet.defaultFormat();
  lxw_format* sheetFormat = formats.cell(normal);

  worksheet_set_default_row(ws, sheet.defaultRowHeight(), LXW_FALSE);
  const int lastColumn = std::max(sheet.usedColumns(), 1);
  for (int c = 1; c <= lastColumn; ++c) {
    const auto width = sheet.columnWidthOf(c);
    const Format* f = sheet.columnFormat(c);
    lxw_format* fmt = f ? formats.cell(*f) : sheetFormat;
    if (width || fmt || sheet.defaultColumnWidth() != LXW_DEF_COL_WIDTH) {
      worksheet_set_column(ws, static_cast<lxw_col_t>(c - 1), static_cast<lxw_col_t>(c - 1),
                           width ? *width : sheet.defaultColumnWidth(), fmt);
    }
  }
  if (lastColumn < kMaxColumns && (sheetFormat || sheet.defaultColumnWidth() != LXW_DEF_COL_WIDTH)) {
    worksheet_set_column(ws, static_cast<lxw_col_t>(lastColumn), LXW_COL_MAX - 1, sheet.defaultColumnWidth(),
                         sheetFormat);
  }

  const int lastRow = sheet.usedRows();
  for (int r = 1; r <= lastRow; ++r) {
    const Format* f = sheet.rowFormat(r);
    const auto height = sheet.rowHeightOf(r);
    if (f || height) {
      worksheet_set_row(ws, static_cast<lxw_row_t>(r - 1), height ? *height : sheet.defaultRowHeight(),
                        f ? formats.cell(*f) : nullptr);
    }
  }

  const std::vector<Area> merges = sheet.merges();
  for (const Area& m : merges) {
    const auto e =
        worksheet_merge_range(ws, static_cast<lxw_row_t>(m.top - 1), static_cast<lxw_col_t>(m.left - 1),
                              static_cast<lxw_row_t>(m.bottom - 1), static_cast<lxw_col_t>(m.right - 1), "",
                              formats.cell(sheet.effectiveFormat(m.top, m.left)));
    if (e != LXW_NO_ERROR)
      return QStringLiteral("объединение ячеек %1: %2").arg(AddressText(m), LibraryError(e));
    // Every cell of the area keeps its own frame lines.
    for (int r = m.top; r <= m.bottom; ++r) {
      for (int c = m.left; c <= m.right; ++c) {
        worksheet_write_blank(ws, static_cast<lxw_row_t>(r - 1), static_cast<lxw_col_t>(c - 1),
                              formats.blank(sheet.effectiveFormat(r, c)));
      }
    }
  }

  QString fault;
  for (int r = 1; r <= lastRow && fault.isEmpty(); ++r) {
    sheet.forEachCell(r, [&](const Worksheet::CellData& cell) {
      if (!fault.isEmpty()) return;
      const Format format = sheet.effectiveFormat(cell.row, cell.column);
      // Never a null format: the library would give such a cell its row's or
      // column's format, where the model's cell shows Normal.
      lxw_format* fmt = formats.blank(format);
      const auto row = static_cast<lxw_row_t>(cell.row - 1);
      const auto col = static_cast<lxw_col_t>(cell.column - 1);
      lxw_error e = LXW_NO_ERROR;
      if (const auto* text = std::get_if<QString>(cell.value)) {
        if (!cell.runs->empty() && !text->isEmpty()) {
          e = WriteRich(ws, formats, cell.row, cell.column, *text, *cell.runs, format);
        } else {
          e = worksheet_write_string(ws, row, col, text->toUtf8().constData(), fmt);
        }
      } else if (const auto* number = std::get_if<double>(cell.value)) {
        e = worksheet_write_number(ws, row, col, *number, fmt);
      } else if (cell.format) {
        e = worksheet_write_blank(ws, row, col, fmt);
      }
      if (e != LXW_NO_ERROR)
        fault = QStringLiteral("ячейка %1: %2").arg(CellName(cell.row, cell.column), LibraryError(e));
    });
  }
  if (!fault.isEmpty()) return fault;

  const PageSetup& page = sheet.pageSetup();
  if (page.printArea) {
    const Area& a = *page.printArea;
    worksheet_print_area(ws, static_cast<lxw_row_t>(a.top - 1), static_cast<lxw_col_t>(a.left - 1),
                         static_cast<lxw_row_t>(a.bottom - 1), static_cast<lxw_col_t>(a.right - 1));
  }
  worksheet_set_margins(ws, page.leftMargin / 72, page.rightMargin / 72, page.topMargin / 72,
                        page.bottomMargin / 72);
  // The sheet prints no header or footer, so their distances from the paper's
  // edge must not reach past the page margins: LibreOffice builds its page
  // style from them. The library's setter refuses 0, hence the fields.
  ws->margin_header = std::min(ws->margin_header, page.topMargin / 72);
  ws->margin_footer = std::min(ws->margin_footer, page.bottomMargin / 72);
  if (page.centerHorizontally) worksheet_center_horizontally(ws);
  if (page.centerVertically) worksheet_center_vertically(ws);
  if (page.orientation == PageOrientation::Landscape) {
    worksheet_set_landscape(ws);
  } else {
    worksheet_set_portrait(ws);
  }
  if (page.paperSize == PaperSize::A4) worksheet_set_paper(ws, 9);
  if (page.paperSize == PaperSize::A3) worksheet_set_paper(ws, 8);
  if (page.fitToPagesWide > 0) {
    worksheet_fit_to_pages(ws, static_cast<uint16_t>(page.fitToPagesWide), 0);
  } else {
    worksheet_set_print_scale(ws, static_cast<uint16_t>(page.zoom));
  }
  worksheet_set_zoom(ws, static_cast<uint16_t>(sheet.zoom()));
  if (!sheet.displayZeros()) worksheet_hide_zero(ws);
  if (const auto freeze = sheet.freezePanes()) {
    worksheet_freeze_panes(ws, static_cast<lxw_row_t>(freeze->first - 1),
                           static_cast<lxw_col_t>(freeze->second - 1));
  }
  const std::vector<int> breaks = sheet.hPageBreaks();
  if (!breaks.empty()) {
    std::vector<lxw_row_t> rows;
    for (const int b : breaks) rows.push_back(static_cast<lxw_row_t>(b - 1));  // the break follows this row
    rows.push_back(0);
    const auto e = worksheet_set_h_pagebreaks(ws, rows.data());
    if (e != LXW_NO_ERROR) return QStringLiteral("разрывы страниц: ") + LibraryError(e);
  }
  return {};
}

// Rows set to the library's own default of 15 pt. The library writes them
// without a height, so on a sheet whose default row is taller they would grow
// to that default in Excel and LibreOffice (the title-block rows of a framed
// list would push its pages past the paper).
std::vector<int> RowsAtLibraryDefault(const Worksheet& sheet) {
  std::vector<int> rows;
  if (sheet.defaultRowHeight() == LXW_DEF_ROW_HEIGHT) return rows;
  const int lastRow = sheet.usedRows();
  for (int r = 1; r <= lastRow; ++r) {
    if (sheet.rowHeightOf(r) == LXW_DEF_ROW_HEIGHT) rows.push_back(r);
  }
  return rows;
}

// Gives each of `rows` (ascending) its height in the sheet part; false when a
// row element is missing. One pass that copies the part once, however many rows.
bool WriteRowHeights(QByteArray& xml, const std::vector<int>& rows, QString& fault) {
  if (rows.empty()) return true;
  static const QByteArray kHeight =
      QByteArrayLiteral(" ht=\"") + QByteArray::number(LXW_DEF_ROW_HEIGHT) + "\" customHeight=\"1\"";
  QByteArray out;
  out.reserve(xml.size() + static_cast<qsizetype>(rows.size()) * kHeight.size());
  qsizetype copied = 0;  // xml before this is in `out`
  for (const int r : rows) {
    const qsizetype at = xml.indexOf("<row r=\"" + QByteArray::number(r) + "\"", copied);
    const qsizetype end = at < 0 ? -1 : xml.indexOf('>', at);
    if (end < 0) {
      fault = QStringLiteral("в черновике книги нет строки %1").arg(r);
      return false;
    }
    const qsizetype close = xml.at(end - 1) == '/' ? end - 1 : end;
    out.append(xml.constData() + copied, close - copied);
    if (!xml.mid(at, close - at).contains(" ht=\"")) out.append(kHeight);
    copied = close;
  }
  out.append(xml.constData() + copied, xml.size() - copied);
  xml = std::move(out);
  return true;
}

// What the library cannot express, written into the package's sheet part.
bool FinishPackage(const Worksheet& sheet, QByteArray& package, QString& fault) {
  const std::vector<int> rows = RowsAtLibraryDefault(sheet);
  if (!sheet.pageBreakPreview() && rows.empty()) return true;
  auto entries = ReadZip(package, &fault);
  if (!entries) {
    fault = QStringLiteral("черновик книги повреждён (") + fault + u')';
    return false;
  }
  for (ZipEntry& e : *entries) {
    if (e.name != "xl/worksheets/sheet1.xml") continue;
    if (!WriteRowHeights(e.data, rows, fault)) return false;
    if (!sheet.pageBreakPreview()) continue;
    const qsizetype at = e.data.indexOf("<sheetView ");
    if (at < 0) {
      fault = QStringLiteral("в черновике книги нет вида листа");
      return false;
    }
    const QByteArray view = QByteArrayLiteral("view=\"pageBreakPreview\" zoomScaleSheetLayoutView=\"") +
                            QByteArray::number(sheet.zoom()) + "\" ";
    e.data.insert(at + 11, view);
  }
  package = WriteZip(*entries);
  return true;
}

}  // namespace

XlsxResult WriteXlsx(const Worksheet& sheet, const QString& path) {
  const auto failed = [&](const QString& why) {
    return XlsxResult{false, QDir::toNativeSeparators(path) + QStringLiteral(": ") + why};
  };
  // The library writes only to a file: a draft in a private temporary folder,
  // read back, finished and then written to its place in one safe step.
  QTemporaryDir work;
  if (!work.isValid()) return failed(QStringLiteral("не создана временная папка: ") + work.errorString());
  const QString draft = work.filePath(QStringLiteral("book.xlsx"));

  QString fault;
  {
    const QByteArray draftName = draft.toLocal8Bit();
    lxw_workbook_options options{};
    std::unique_ptr<lxw_workbook, WorkbookCloser> wb(workbook_new_opt(draftName.constData(), &options));
    if (!wb) return failed(QStringLiteral("не хватило памяти"));
    SetNormalFont(wb.get());
    lxw_worksheet* ws = workbook_add_worksheet(wb.get(), sheet.name().toUtf8().constData());
    if (!ws) return failed(QStringLiteral("недопустимое имя листа: ") + sheet.name());
    fault = Fill(sheet, wb.get(), ws);
    const lxw_error closed = workbook_close(wb.release());
    if (fault.isEmpty() && closed != LXW_NO_ERROR) fault = LibraryError(closed);
  }
  if (!fault.isEmpty()) return failed(fault);

  QFile in(draft);
  if (!in.open(QIODevice::ReadOnly))
    return failed(QStringLiteral("черновик книги не читается: ") + in.errorString());
  QByteArray package = in.readAll();
  in.close();
  if (!FinishPackage(sheet, package, fault)) return failed(fault);

  if (!WriteFileSafely(path, package, &fault)) return failed(fault);
  return XlsxResult{true, {}};
}

}  // namespace korvet::excel
