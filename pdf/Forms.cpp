// SPDX-License-Identifier: Apache-2.0
// The frame, margin field and title blocks of ESKD text documents, in
// millimetres. Form 2 columns from the left: 7 | 10 | 23 | 15 | 10 (changes and
// signatures), 70 (product and document name), 15 | 15 | 20 (litera, sheet,
// sheets; the litera as three cells of 5 mm) over the enterprise; its upper
// 15 mm hold the designation across 120 mm. Form 2a keeps the left 65 mm, the
// designation over 110 mm and the sheet number in the last 10 mm.

#include "pdf/Forms.h"

#include "pdf/TextFit.h"

namespace korvet::pdf {

namespace {

constexpr double kRow = 5;  // the title-block row

void HLine(Page& page, double x1, double x2, double y, double weight) {
  page.lines.push_back({QLineF(x1, y, x2, y), weight});
}

void VLine(Page& page, double x, double y1, double y2, double weight) {
  page.lines.push_back({QLineF(x, y1, x, y2), weight});
}

QRectF Cell(double x1, double y1, double x2, double y2) {
  return QRectF(QPointF(x1, y1), QPointF(x2, y2));
}

// A small caption or field of the title block: 2.5 mm on one line, narrowed
// rather than wrapped or cut.
CellStyle Small(Align align = Align::Center) {
  CellStyle s;
  s.sizes = {kSize25};
  s.align = align;
  s.oneLine = true;
  s.padding = 0.5;
  return s;
}

CellStyle Vertical() {
  CellStyle s;
  s.sizes = {kSize25};
  s.align = Align::Center;
  s.vertical = true;
  s.oneLine = true;
  return s;
}

// The columns both forms share at their left: 7 | 10 | 23 | 15 | 10.
constexpr double kL0 = kFrameLeft;
constexpr double kL1 = kL0 + 7;
constexpr double kL2 = kL1 + 10;
constexpr double kL3 = kL2 + 23;
constexpr double kL4 = kL3 + 15;
constexpr double kL5 = kL4 + 10;

// The change rows and their captions (three rows from `top`): an empty change
// row, the row of the change the record holds, then «Изм.» ... «Дата».
void DrawChangeRows(Page& page, const TitleBlock& t, double top, const TextMeasure& m) {
  const double y1 = top + kRow;
  const double y2 = top + 2 * kRow;
  const double y3 = top + 3 * kRow;
  HLine(page, kL0, kL5, y1, kThinLine);
  HLine(page, kL0, kL5, y2, kMainLine);
  HLine(page, kL0, kL5, y3, kMainLine);
  for (const double x : {kL1, kL2, kL3, kL4, kL5}) VLine(page, x, top, y3, kMainLine);
  const double xs[] = {kL0, kL1, kL2, kL3, kL4, kL5};
  const QString change[] = {t.IZME, t.IZML, t.NDOC, QString(), t.IZMD};
  const QString captions[] = {QStringLiteral("Изм."), QStringLiteral("Лист"), QStringLiteral("№ докум."),
                              QStringLiteral("Подп."), QStringLiteral("Дата")};
  for (int i = 0; i < 5; ++i) {
    PlaceText(page, Cell(xs[i], y1, xs[i + 1], y2), change[i], Small(), m);
    PlaceText(page, Cell(xs[i], y2, xs[i + 1], y3), captions[i], Small(), m);
  }
}

// The designation: 7 mm when it fits on one line, else 5 mm, else smaller and wrapped.
void DrawDesignation(Page& page, const QRectF& box, const QString& text, const TextMeasure& m) {
  CellStyle s;
  s.sizes = {kSize7, kSize5, kSize35, kSize25};
  s.align = Align::Center;
  s.padding = 2;
  PlaceText(page, box, text, s, m);
}

// A margin box: caption column 5 mm and entry column 7 mm, both read upwards.
void MarginBox(Page& page, double top, double bottom, const QString& caption, const QString& entry,
               const TextMeasure& m) {
  constexpr double kCaptionX = kFrameLeft - 12;
  constexpr double kEntryX = kFrameLeft - 7;
  page.lines.push_back({QLineF(kCaptionX, top, kFrameLeft, top), kMainLine});
  page.lines.push_back({QLineF(kCaptionX, bottom, kFrameLeft, bottom), kMainLine});
  page.lines.push_back({QLineF(kCaptionX, top, kCaptionX, bottom), kMainLine});
  page.lines.push_back({QLineF(kEntryX, top, kEntryX, bottom), kMainLine});
  PlaceText(page, Cell(kCaptionX, top, kEntryX, bottom), caption, Vertical(), m);
  CellStyle entryStyle = Vertical();
  entryStyle.sizes = {kSize35, kSize25};
  PlaceText(page, Cell(kEntryX, top, kFrameLeft, bottom), entry, entryStyle, m);
}

}  // namespace

void DrawColumnLines(Page& page, const std::vector<double>& edges, double top, double bottom) {
  for (const double x : edges) VLine(page, kFrameLeft + x, top, bottom, kMainLine);
}

void DrawSheetFrame(Page& page, const TitleBlock& t, bool first, const TextMeasure& m) {
  HLine(page, kFrameLeft, kFrameRight, kFrameTop, kMainLine);
  HLine(page, kFrameLeft, kFrameRight, kFrameBottom, kMainLine);
  VLine(page, kFrameLeft, kFrameTop, kFrameBottom, kMainLine);
  VLine(page, kFrameRight, kFrameTop, kFrameBottom, kMainLine);

  // Margin field from the bottom of the frame up: 25, 35, 25, 25, 35 mm.
  struct Box {
    double height;
    QString caption;
  };
  const Box lower[] = {{25, QStringLiteral("Инв. № подл.")},
                       {35, QStringLiteral("Подп. и дата")},
                       {25, QStringLiteral("Взам. инв. №")},
                       {25, QStringLiteral("Инв. № дубл.")},
                       {35, QStringLiteral("Подп. и дата")}};
  double bottom = kFrameBottom;
  for (const Box& b : lower) {
    MarginBox(page, bottom - b.height, bottom, b.caption, QString(), m);
    bottom -= b.height;
  }
  if (first) {
    MarginBox(page, kFrameTop, kFrameTop + 60, QStringLiteral("Перв. примен."),
              t.PERV + QStringLiteral("     ") + t.INDE, m);
    MarginBox(page, kFrameTop + 60, kFrameTop + 120, QStringLiteral("Справ. №"), t.SPRA, m);
  }

  // Under the frame: «Копировал» below the name column, the format at the right.
  const double y = kFrameBottom;
  PlaceText(page, Cell(kL5, y, kL5 + 70, kPageHeight), QStringLiteral("Копировал"), Small(), m);
  PlaceText(page, Cell(kFrameRight - 50, y, kFrameRight, kPageHeight), QStringLiteral("Формат А4"),
            Small(Align::Right), m);
}

void DrawForm2(Page& page, const TitleBlock& t, const SheetTitle& title, const TextMeasure& m) {
  const double top = kFrameBottom - kForm2Height;
  const double mid = top + 3 * kRow;  // below the designation and the change rows
  HLine(page, kFrameLeft, kFrameRight, top, kMainLine);
  DrawChangeRows(page, t, top, m);
  HLine(page, kL5, kFrameRight, mid, kMainLine);

  // Signatures: role (7 + 10 mm), surname, signature, date.
  const struct {
    QString role;
    QString surname;
    QString date;
  } signatures[] = {{QStringLiteral("Разраб."), t.DESI, t.DESD},
                    {QStringLiteral("Пров."), t.CHEC, t.CHED},
                    {t.ADDB, t.ADDF, t.ADDD},
                    {QStringLiteral("Н. контр."), t.NCON, t.NCOD},
                    {QStringLiteral("Утв."), t.APPR, t.APPD}};
  for (const double x : {kL2, kL3, kL4, kL5}) VLine(page, x, mid, kFrameBottom, kMainLine);
  double y = mid;
  for (const auto& s : signatures) {
    if (y > mid) HLine(page, kL0, kL5, y, kThinLine);
    PlaceText(page, Cell(kL0, y, kL2, y + kRow), s.role, Small(Align::Left), m);
    PlaceText(page, Cell(kL2, y, kL3, y + kRow), s.surname, Small(Align::Left), m);
    PlaceText(page, Cell(kL4, y, kL5, y + kRow), s.date, Small(), m);
    y += kRow;
  }

  // Designation over the upper 15 mm right of the change rows.
  DrawDesignation(page, Cell(kL5, top, kFrameRight, mid), title.designation, m);

  // Product and document name: 70 x 25 mm.
  constexpr double kN = kL5 + 70;
  VLine(page, kN, mid, kFrameBottom, kMainLine);
  CellStyle name;
  name.sizes = {kSize5, kSize35, kSize25};
  name.align = Align::Center;
  const double nameBottom = title.documentName.isEmpty() ? kFrameBottom : kFrameBottom - 8;
  PlaceText(page, Cell(kL5, mid, kN, nameBottom), title.productName, name, m);
  if (!title.documentName.isEmpty()) {
    CellStyle doc = name;
    doc.sizes = {kSize35, kSize25};
    PlaceText(page, Cell(kL5, nameBottom, kN, kFrameBottom), title.documentName, doc, m);
  }

  // Litera (three cells of 5 mm), sheet, sheets; the enterprise below.
  constexpr double kLit = kN + 15;
  constexpr double kSheet = kLit + 15;
  const double captions = mid + kRow;
  const double values = mid + 2 * kRow;
  HLine(page, kN, kFrameRight, captions, kThinLine);
  HLine(page, kN, kFrameRight, values, kMainLine);
  VLine(page, kLit, mid, values, kMainLine);
  VLine(page, kSheet, mid, values, kMainLine);
  VLine(page, kN + 5, captions, values, kThinLine);
  VLine(page, kN + 10, captions, values, kThinLine);
  PlaceText(page, Cell(kN, mid, kLit, captions), QStringLiteral("Лит."), Small(), m);
  PlaceText(page, Cell(kLit, mid, kSheet, captions), QStringLiteral("Лист"), Small(), m);
  PlaceText(page, Cell(kSheet, mid, kFrameRight, captions), QStringLiteral("Листов"), Small(), m);
  // A litera such as «О1» is one litera with its stage index: it takes the first cell.
  const QString litera = t.LITE.trimmed();
  const double literaRight = litera.size() <= 2 ? kN + 5 : kLit;
  PlaceText(page, Cell(kN, captions, literaRight, values), litera, Small(), m);
  // The first sheet carries its number only when there are more.
  if (title.sheets > 1)
    PlaceText(page, Cell(kLit, captions, kSheet, values), QString::number(title.sheet), Small(), m);
  PlaceText(page, Cell(kSheet, captions, kFrameRight, values), QString::number(title.sheets), Small(), m);
  CellStyle firm;
  firm.sizes = {kSize35, kSize25};
  firm.align = Align::Center;
  PlaceText(page, Cell(kN, values, kFrameRight, kFrameBottom), t.FIRM, firm, m);
}

bool HasExtraBoxes(const TitleBlock& t) {
  return !t.ALIT.trimmed().isEmpty() || !t.ADOC.trimmed().isEmpty() || !t.ICUS.trimmed().isEmpty();
}

void DrawExtraBoxes(Page& page, const TitleBlock& t, const TextMeasure& m) {
  const double bottom = kFrameBottom - kForm2Height;
  const double top = bottom - kExtraBoxesHeight;
  const double split = top + 8;
  HLine(page, kL5, kFrameRight, top, kMainLine);
  HLine(page, kL5, kFrameRight, split, kThinLine);
  VLine(page, kL5, top, bottom, kMainLine);
  VLine(page, kL5 + 20, top, split, kThinLine);
  VLine(page, kL5 + 70, top, split, kThinLine);
  CellStyle box;
  box.align = Align::Center;
  PlaceText(page, Cell(kL5 + 20, top, kL5 + 70, split), t.ALIT, box, m);
  PlaceText(page, Cell(kL5 + 70, top, kFrameRight, split), t.ADOC, box, m);
  PlaceText(page, Cell(kL5, split, kFrameRight, bottom), t.ICUS, box, m);
}

void DrawForm2a(Page& page, const TitleBlock& t, const SheetTitle& title, const TextMeasure& m) {
  const double top = kFrameBottom - kForm2aHeight;
  HLine(page, kFrameLeft, kFrameRight, top, kMainLine);
  DrawChangeRows(page, t, top, m);
  constexpr double kSheetX = kFrameRight - 10;
  VLine(page, kSheetX, top, kFrameBottom, kMainLine);
  DrawDesignation(page, Cell(kL5, top, kSheetX, kFrameBottom), title.designation, m);
  HLine(page, kSheetX, kFrameRight, top + 7, kThinLine);
  PlaceText(page, Cell(kSheetX, top, kFrameRight, top + 7), QStringLiteral("Лист"), Small(), m);
  CellStyle number = Small();
  number.sizes = {kSize35, kSize25};
  PlaceText(page, Cell(kSheetX, top + 7, kFrameRight, kFrameBottom), QString::number(title.sheet), number, m);
}

}  // namespace korvet::pdf
