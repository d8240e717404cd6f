// SPDX-License-Identifier: Apache-2.0
#pragma once
// The small rules of the title-block panel that need no widget: what the
// designation tells about the document, the change-number clicker, what counts
// as a date, and the text of the litera question.

#include <QDate>
#include <QString>
#include <optional>

namespace korvet {

// Kind of document shown under the product name for a parts-list designation.
inline const QString kPartsListKind = QStringLiteral("Перечень элементов");

// The designation up to, not including, its first blank; the whole text when it has none.
QString DesignationHead(const QString& designation);

// "Перечень элементов" when the designation carries the ESKD code of a parts list
// ("АБВГ.123456.001 ПЭ3": a blank, ПЭ and a digit), else "".
QString DocumentKind(const QString& designation);

// What a double click on the primary-use field puts into it: the designation up to
// its first blank; nothing when the designation has no blank.
std::optional<QString> PrimaryUseFrom(const QString& designation);

// The change number and the sheet cell of the change row after a click on the
// change-number field: the left half steps down, the right half up; zero clears.
struct ChangeNumber {
  QString number;  // IZME
  QString sheet;   // IZML: "Зам." while a change number is set
};
ChangeNumber StepChangeNumber(const QString& number, bool leftHalf);

// True when the text reads as a calendar date the way a Russian-speaking user
// writes one ("05.03.24", "5.3.2024", "05/03/24", "2024-03-05", "5 марта 2024").
bool IsDateText(const QString& text);

// Today's date as the date fields hold it: "dd.mm.yy".
QString DateText(const QDate& date);

// The question asked before one litera is given to every document of a product.
QString LiteraQuestion(const QString& productIndex, const QString& litera);

}  // namespace korvet
