// SPDX-License-Identifier: Apache-2.0
// Page frames of the list of elements. The body columns (zone, designators,
// name, quantity, note) are spread over the fifteen columns of the title-block
// grid; the first page gets the main title block (GOST 2.104 form 2) and the
// margin field, every following page the captions, the short title block
// (form 2a) with the designation and the sheet number, and the lower margin
// field. Page 1 covers rows 1 to 36, page k rows 34k - 31 to 34k + 2.

#include "excel/PageFrames.h"

#include <iterator>

#include "documents/DocumentKinds.h"
#include "naming/Text.h"

namespace korvet {

using excel::BorderKind;
using excel::CellValue;
using excel::HAlign;
using excel::LineStyle;
using excel::LineWeight;
using excel::Range;
using excel::Worksheet;
using namespace frame;

namespace {

// Widths of columns A to O in characters of the workbook's Normal font (Arial 10).
// A and B are the margin field (5 and 7 mm), C to O the 185 mm frame.
constexpr double kFrameWidths[] = {1.86, 2.86, 3, 3, 1, 2, 8, 7, 4.86, 8, 27.57, 7, 5, 4.14, 4.86};
static_assert(std::size(kFrameWidths) == kFrameColumns);

// A field as a cell value: an empty field leaves its cell empty.
CellValue Field(const QString& text) {
  return text.isEmpty() ? CellValue{} : CellValue{text};
}

// Text black, upright (not bold, not underlined), no fill.
void PlainFont(const Range& r) {
  r.modifyFormat([](excel::Format& f) {
    f.font.underline = false;
    f.font.bold = false;
    f.font.color.reset();
    f.fill.reset();
  });
}

void MergedText(const Range& r, const CellValue& value) {
  r.merge();
  r.cells(1, 1).setValue(value);
}

// One signature row of the title block: role, surname, date.
void SignatureRow(Worksheet& sh, int row, const CellValue& role, const QString& surname,
                  const QString& date) {
  sh.range(row, 3, row, 9).setValues({role, {}, {}, Field(surname), {}, {}, Field(date)});
  // A long surname would not fit the box in font 10.
  if (surname.size() > 10) sh.cells(row, 6).setFontSize(9);
}

void FirstPageLines(Worksheet& sh) {
  for (const char* box : {"A1:B14", "A16:B35", "C1:O35"}) {
    sh.range(QString::fromLatin1(box)).setBorders(LineStyle::Continuous, LineWeight::Thin);
  }
  for (const char* box : {"C28:I29", "C31:I35", "C2:O23"}) {
    sh.range(QString::fromLatin1(box))
        .setBorder(BorderKind::InsideHorizontal, LineStyle::Continuous, LineWeight::Hairline);
  }
  sh.range("C25:I27").setBorder(BorderKind::EdgeTop, LineStyle::None);
  sh.range("J31:K35").setBorder(BorderKind::InsideHorizontal, LineStyle::None);
}

void MergeBodyRow(const Range& row) {
  row.range("D1:F1").merge();
  row.range("G1:K1").merge();
  row.range("M1:O1").merge();
}

void PrintSettings(Worksheet& sh, int pages) {
  // Each setting on its own: one the printer refuses leaves the others in force.
  const auto attempt = [](auto&& step) {
    try {
      step();
    } catch (const excel::SheetError&) {
    }
  };
  attempt([&] { sh.setPrintArea(QStringLiteral("$A:$O")); });
  // The frame stands 20 mm from the left edge and 5 mm from the top; the rows
  // are laid out to fill the rest of the sheet at full size, so nothing is
  // centred or scaled (either would move the frame off the form).
  attempt([&] { sh.setMargins(kLeftMargin, 0, kTopMargin, 0); });
  attempt([&] { sh.setCenterHorizontally(false); });
  attempt([&] { sh.setCenterVertically(false); });
  attempt([&] { sh.setPageOrientation(excel::PageOrientation::Portrait); });
  attempt([&] { sh.setPaperSize(excel::PaperSize::A4); });
  attempt([&] { sh.setPrintZoom(100); });
  attempt([&] { sh.setPageBreakPreview(true); });
  if (pages == 1) {
    attempt([&] { sh.removeHPageBreak(1); });
  } else {
    for (int k = 1; k <= pages; ++k) attempt([&] { sh.setHPageBreak(k, 34 * k + 3); });
  }
}

}  // namespace

namespace {

bool Filled(const documents::BodyRow& row, int column) {
  return column >= 0 && static_cast<std::size_t>(column) < row.cells.size() &&
         !Trim(row.cells[static_cast<std::size_t>(column)].text).isEmpty();
}

}  // namespace

documents::DocumentBody KeptOnPages(documents::DocumentBody body) {
  constexpr std::size_t kFirstPageRows = 21;  // rows 3 to 23
  constexpr std::size_t kNextPageRows = 29;   // rows 3 to 31 of every following page
  const int refDes = body.column(kCapRefDes);
  const int name = body.column(kCapName);
  const int quantity = body.column(kCapQuantity);
  const auto heading = [&](const documents::BodyRow& r) {
    return Filled(r, name) && !Filled(r, quantity) && !Filled(r, refDes);
  };
  const auto continuation = [&](const documents::BodyRow& r) {
    return !r.isEmpty() && !Filled(r, name) && !Filled(r, quantity);
  };
  documents::DocumentBody out;
  out.captions = std::move(body.captions);
  out.rows.reserve(body.rows.size() + body.rows.size() / 8);
  const documents::BodyRow blank{
      std::vector<documents::BodyCell>(static_cast<std::size_t>(out.captions.size()))};
  std::size_t capacity = kFirstPageRows;
  std::size_t used = 0;  // rows on the current page
  const std::size_t n = body.rows.size();
  std::size_t i = 0;
  while (i < n) {
    // One unit: the headings above an entry, the entry, its continuation lines.
    std::size_t j = i;
    while (j < n && heading(body.rows[j])) ++j;
    if (j < n && !body.rows[j].isEmpty()) ++j;
    while (j < n && continuation(body.rows[j])) ++j;
    if (j == i) j = i + 1;  // a blank row
    const std::size_t length = j - i;
    if (used > 0 && used + length > capacity && length <= kNextPageRows) {
      out.rows.insert(out.rows.end(), capacity - used, blank);
      used = 0;
      capacity = kNextPageRows;
    }
    out.rows.insert(out.rows.end(),
                    std::make_move_iterator(body.rows.begin() + static_cast<std::ptrdiff_t>(i)),
                    std::make_move_iterator(body.rows.begin() + static_cast<std::ptrdiff_t>(j)));
    used += length;
    while (used >= capacity) {
      used -= capacity;
      capacity = kNextPageRows;
    }
    i = j;
  }
  return out;
}

void FrameColumns(Worksheet& sheet) {
  sheet.setDisplayZeros(false);
  int column = 1;
  for (const double w : kFrameWidths) sheet.columns(column++).setColumnWidth(w);
}

void FirstPageFrame(Worksheet& sh, const TitleBlock& t) {
  const Range margin = sh.columns("A:B");
  margin.setOrientation(90);
  margin.setHorizontalAlignment(HAlign::Center);
  margin.setFontSize(10);

  sh.rows(24, 36).insert();
  const Range block = sh.range("A24:O36");
  PlainFont(block);
  block.setWrapText(false);
  for (int i = 0; i < 4; ++i) sh.rows(24 + i).setRowHeight(kAboveTitleRows[i]);
  sh.rows(28, 35).setRowHeight(kTitleRow);
  sh.rows(36).setRowHeight(kFormatLabelRow);
  sh.range("A28:O36").setHorizontalAlignment(HAlign::Center);
  sh.range("A28:O36").setFontSize(10);

  sh.range("C24:O24").merge();
  sh.range("C25:I27").merge();
  sh.range("J25:J26").merge();
  for (const auto& [box, value] : {std::pair{"K25:K26", t.ALIT}, {"L25:O26", t.ADOC}, {"J27:O27", t.ICUS}}) {
    const Range r = sh.range(QString::fromLatin1(box));
    MergedText(r, Field(value));
    r.setHorizontalAlignment(HAlign::Center);
    r.setFontSize(11);
  }
  MergedText(sh.range("J28:O30"), Field(t.OBOZ));
  sh.range("J28:O30").setFontSize(20);
  MergedText(sh.range("J31:K34"), Field(t.NAIM));
  sh.range("J31:K34").setFontSize(14);
  sh.range("J31:K34").setWrapText(true);
  MergedText(sh.range("J35:K35"), Field(t.TDOC));
  sh.range("J35:K35").setBorder(BorderKind::EdgeTop, LineStyle::None);
  for (int r = 28; r <= 30; ++r) sh.range(r, 4, r, 5).merge();
  for (int r = 28; r <= 35; ++r) sh.range(r, 6, r, 7).merge();
  for (int r = 31; r <= 35; ++r) sh.range(r, 3, r, 5).merge();

  const auto dateCells = [&](const Range& r) {
    r.setFontSize(7);
    r.setHorizontalAlignment(HAlign::General);
    r.setNumberFormat(QStringLiteral("dd/mm/yy;@"));
  };
  dateCells(sh.range("I29"));
  sh.range("C30").setFontSize(9);
  sh.range("C29:I29").setValues({Field(t.IZME), Field(t.IZML), {}, Field(t.NDOC), {}, {}, Field(t.IZMD)});
  sh.range("C30:I30").setValues(std::vector<CellValue>{QStringLiteral("Изм."),
                                                       QStringLiteral("Лист"),
                                                       {},
                                                       QStringLiteral("№ докум."),
                                                       {},
                                                       QStringLiteral("Подп."),
                                                       QStringLiteral("Дата")});
  dateCells(sh.range("I31:I35"));
  sh.range("C31:I35").setHorizontalAlignment(HAlign::Left);
  SignatureRow(sh, 31, QStringLiteral("Разраб."), t.DESI, t.DESD);
  SignatureRow(sh, 32, QStringLiteral("Пров."), t.CHEC, t.CHED);
  SignatureRow(sh, 33, Field(t.ADDB), t.ADDF, t.ADDD);  // the role of this row is itself a field
  SignatureRow(sh, 34, QStringLiteral("Н. контр."), t.NCON, t.NCOD);
  SignatureRow(sh, 35, QStringLiteral("Утв."), t.APPR, t.APPD);

  sh.range("N31:O31").merge();
  sh.range("L31:N31").setValues(
      QStringList{QStringLiteral("Лит."), QStringLiteral("Лист"), QStringLiteral("Листов")});
  sh.range("L32").setValue(Field(t.LITE));
  sh.range("N32:O32").merge();
  MergedText(sh.range("L33:O35"), Field(t.FIRM));
  sh.range("L33:O35").setWrapText(true);
  MergedText(sh.range("L36:O36"), QStringLiteral("Формат А4"));
  sh.range("L36:O36").setHorizontalAlignment(HAlign::Right);

  // A litera such as «О1» or «A2» carries its stage number as an index.
  if (Like(t.LITE, QStringLiteral("[ABOАВО]#"))) sh.range("L32").setCharactersSubscript(2, 1);

  const struct {
    const char* caption;
    const char* entry;
    QString text;
    CellValue value;
  } fields[] = {
      {"A1:A7", "B1:B7", QStringLiteral("Перв. примен."), Field(t.PERV + QStringLiteral("     ") + t.INDE)},
      {"A8:A14", "B8:B14", QStringLiteral("Справ. №"), Field(t.SPRA)},
      {"A16:A19", "B16:B19", QStringLiteral("Подп. и дата"), {}},
      {"A20:A22", "B20:B22", QStringLiteral("Инв. № дубл."), {}},
      {"A23:A25", "B23:B25", QStringLiteral("Взам. инв. №"), {}},
      {"A26:A30", "B26:B30", QStringLiteral("Подп. и дата"), {}},
      {"A31:A35", "B31:B35", QStringLiteral("Инв. № подл."), {}},
  };
  for (const auto& f : fields) {
    MergedText(sh.range(QString::fromLatin1(f.caption)), f.text);
    MergedText(sh.range(QString::fromLatin1(f.entry)), f.value);
  }
}

void NextPageFrame(int page, const Range& block, const TitleBlock& t) {
  Worksheet& sh = block.sheet();
  const Range captions = block.rows(2);
  captions.insert();
  captions.setRowHeight(kCaptionRow);
  PlainFont(captions);
  sh.range("C1:O1").copy(block.range("C2"));

  const Range titleRows = block.rows(32, 35);
  titleRows.insert();
  titleRows.setRowHeight(kTitleRow);
  titleRows.setHorizontalAlignment(HAlign::Center);
  titleRows.setWrapText(false);
  titleRows.setNumberFormat(QStringLiteral("General"));
  titleRows.setFontSize(10);
  PlainFont(titleRows);

  block.rows(35).setRowHeight(kFormatLabelRow);

  MergedText(block.range("J32:N34"), Field(t.OBOZ));
  block.range("J32:N34").setFontSize(20);
  block.range("O32").setValue(QStringLiteral("Лист"));
  MergedText(block.range("O33:O34"), static_cast<double>(page));
  block.range("O33:O34").setFontSize(11);
  MergedText(block.range("A31:A34"), QStringLiteral("Инв. № подл."));
  block.range("A31:A34").setFontSize(9.5);
  block.range("B31:B34").merge();
  MergedText(block.range("A27:A30"), QStringLiteral("Подп. и дата"));
  block.range("B27:B30").merge();
  sh.range("A16:B25").copy(block.range("A17"));
}

void PageFrames(Worksheet& sh, const TitleBlock& record, const QString& kind) {
  if (kind != kKindPe) return;
  int pages = 1;
  try {
    // Every row of the body takes the height that fills a page exactly.
    sh.cells().setRowHeight(kBodyRow);
    sh.rows(1).setRowHeight(kCaptionRow);
    for (const char* span : {"A:B", "E:F", "H:K", "N:O"}) sh.columns(QString::fromLatin1(span)).insert();
    FrameColumns(sh);
    FirstPageFrame(sh, record);
    for (int r = 1; r <= 23; ++r) MergeBodyRow(sh.rows(r));
    FirstPageLines(sh);

    // Following pages, as long as text stands below the label row of the last one.
    int label = 36;
    while (sh.rows(label + 1, label + 15).text() != QString()) {
      ++pages;
      const Range block = sh.rows(label, label + 34);
      NextPageFrame(pages, block, record);
      for (int r = 3; r <= 31; ++r) MergeBodyRow(block.rows(r));
      block.range("A17:B34").setBorders(LineStyle::Continuous, LineWeight::Thin);
      block.range("C2:O34").setBorders(LineStyle::Continuous, LineWeight::Thin);
      sh.range("C28:I30").copy(block.range("C32"));
      sh.range("L36:O36").copy(block.range("L35"));
      block.range("C3:O31").setBorder(BorderKind::InsideHorizontal, LineStyle::Continuous,
                                      LineWeight::Hairline);
      label += 34;
    }
    sh.range("N32").setValue(pages);
    if (pages > 1) sh.range("M32").setValue(1);
  } catch (const excel::SheetError&) {
    return;  // the frame ends where it stands
  }
  PrintSettings(sh, pages);
}

}  // namespace korvet
