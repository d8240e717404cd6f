// SPDX-License-Identifier: Apache-2.0
#include "documents/SpecItemRules.h"

#include <QRegularExpression>
#include <QStringList>

namespace korvet::documents {

QString SectionNames() {
  QStringList names;
  for (int i = 0; i < kSpecSectionCount; ++i) names << SectionHeading(static_cast<SpecSection>(i));
  return names.join(QStringLiteral(", "));
}

bool IsQuantity(const QString& text) {
  static const QRegularExpression number(QStringLiteral("^\\d{1,9}([.,]\\d{1,6})?$"));
  const QString written = text.trimmed();
  if (!number.match(written).hasMatch()) return false;
  // «0», «0,000» are no quantity; any other digit makes it positive.
  return written.contains(QRegularExpression(QStringLiteral("[1-9]")));
}

QString WrittenQuantity(const QString& text) {
  return text.trimmed().replace(u'.', u',');
}

bool IsEskdDesignation(const QString& text) {
  static const QRegularExpression designation(
      QStringLiteral("^[А-ЯЁA-Z0-9]{4}\\.\\d{6}\\.\\d{3}(-\\d{2,3})?( [А-ЯЁ]{1,3}\\d{0,2})?$"));
  return designation.match(text).hasMatch();
}

QString SpecItemFault(const SpecItem& item) {
  if (item.name.trimmed().isEmpty()) return QStringLiteral("наименование не указано");
  // One item is one line of the list; the form breaks long names itself.
  for (const QString* field :
       {&item.format, &item.zone, &item.designation, &item.name, &item.quantity, &item.note}) {
    if (field->contains(u'\n') || field->contains(u'\r'))
      return QStringLiteral("«%1»: перевод строки в поле не допускается").arg(field->simplified());
  }
  if (!item.quantity.trimmed().isEmpty() && !IsQuantity(item.quantity)) {
    return QStringLiteral("количество «%1» не положительное число (пример: 2 или 0,05)").arg(item.quantity);
  }
  if (!item.designation.trimmed().isEmpty() && !IsEskdDesignation(item.designation.trimmed())) {
    return QStringLiteral("обозначение «%1» не обозначение ЕСКД (пример: АБВГ.468157.001 Э3)")
        .arg(item.designation);
  }
  return {};
}

std::vector<SpecItem> MissingKorvetDocuments(const std::vector<SpecItem>& items, const QString& assembly) {
  std::vector<SpecItem> missing;
  if (assembly.trimmed().isEmpty()) return missing;
  struct Made {
    const char16_t* code;
    const char16_t* name;
    const char16_t* format;
  };
  // The parts list is on A4 sheets, the purchased items list on A3 (form 5).
  static constexpr Made kMade[] = {{u"ПЭ3", u"Перечень элементов", u"А4"},
                                   {u"ВП", u"Ведомость покупных изделий", u"А3"}};
  for (const Made& made : kMade) {
    const QString designation = assembly.trimmed() + u' ' + QString::fromUtf16(made.code);
    const bool listed = std::any_of(items.begin(), items.end(), [&](const SpecItem& item) {
      return item.designation.simplified() == designation;
    });
    if (listed) continue;
    SpecItem item;
    item.section = SpecSection::Documentation;
    item.format = QString::fromUtf16(made.format);
    item.designation = designation;
    item.name = QString::fromUtf16(made.name);
    missing.push_back(item);
  }
  return missing;
}

}  // namespace korvet::documents
