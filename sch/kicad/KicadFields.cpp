#include "sch/kicad/KicadFields.h"

#include <QSettings>

namespace korvet::kicad {

FieldProfile CurrentFieldProfile() {
  const QString name = QSettings().value(kFieldProfileKey).toString();
  return name == QStringLiteral("russian") ? FieldProfile::Russian : FieldProfile::Korvet;
}

void SetFieldProfile(FieldProfile profile) {
  QSettings().setValue(kFieldProfileKey, profile == FieldProfile::Russian ? QStringLiteral("russian")
                                                                          : QStringLiteral("korvet"));
}

const std::array<QString, 7>& FieldNames(FieldProfile profile) {
  static const std::array<QString, 7> korvet = {
      QStringLiteral("Title"), QStringLiteral("Type"),  QStringLiteral("SType"), QStringLiteral("Value"),
      QStringLiteral("Addit"), QStringLiteral("Docum"), QStringLiteral("Note")};
  static const std::array<QString, 7> russian = {
      QStringLiteral("Группа"),    QStringLiteral("Марка"),          QStringLiteral("Тип"),
      QStringLiteral("Value"),     QStringLiteral("Класс точности"), QStringLiteral("Стандарт"),
      QStringLiteral("Примечание")};
  return profile == FieldProfile::Russian ? russian : korvet;
}

}  // namespace korvet::kicad
