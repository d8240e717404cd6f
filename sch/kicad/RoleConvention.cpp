// SPDX-License-Identifier: Apache-2.0
#include "sch/kicad/RoleConvention.h"

#include "naming/Text.h"

namespace korvet::kicad {

QString RoleKey(Role role) {
  static const std::array<QString, kRoleCount> keys = {
      QStringLiteral("fullname"), QStringLiteral("group"),     QStringLiteral("brand"),
      QStringLiteral("value"),    QStringLiteral("tolerance"), QStringLiteral("type"),
      QStringLiteral("document"), QStringLiteral("note"),      QStringLiteral("adjusted"),
      QStringLiteral("excluded"), QStringLiteral("supplier")};
  return keys[static_cast<std::size_t>(role)];
}

QString RoleTitle(Role role) {
  static const std::array<QString, kRoleCount> titles = {QStringLiteral("полное наименование"),
                                                         QStringLiteral("группа"),
                                                         QStringLiteral("марка"),
                                                         QStringLiteral("значение"),
                                                         QStringLiteral("класс точности"),
                                                         QStringLiteral("тип"),
                                                         QStringLiteral("документ"),
                                                         QStringLiteral("примечание"),
                                                         QStringLiteral("подбирают при регулировании"),
                                                         QStringLiteral("исключить"),
                                                         QStringLiteral("поставщик")};
  return titles[static_cast<std::size_t>(role)];
}

QString RoleConvention::fieldOf(Role role, const FieldLookup& f) const {
  const QStringList& names = roles_[static_cast<std::size_t>(role)];
  for (const QString& name : names) {
    if (f.field(name)) return name;
  }
  return names.isEmpty() ? QString() : names.front();
}

QString RoleConvention::valueOf(Role role, const FieldLookup& f, QString* fault) const {
  const QString name = fieldOf(role, f);
  if (name.isEmpty()) return {};
  const QString raw = f.field(name).value_or(QString());
  QString why;
  const QString out = f.expand(raw, &why);
  if (!why.isEmpty() && fault != nullptr && fault->isEmpty())
    *fault = QStringLiteral("поле «%1»: %2").arg(name, why);
  return Trim(out);
}

bool RoleConvention::marks(const FieldLookup& f) const {
  for (const Role role : {Role::FullName, Role::Group, Role::Brand}) {
    for (const QString& name : roles_[static_cast<std::size_t>(role)]) {
      if (f.field(name)) return true;
    }
  }
  return false;
}

QString RoleConvention::Compose(const QString& brand, const QString& value, const QString& tolerance,
                                const QString& type) {
  QString line = Trim(brand + u' ' + value + u' ' + tolerance);
  if (!type.isEmpty()) line += type.startsWith(u'-') ? type : u'-' + type;
  while (line.contains(QStringLiteral("  "))) line.replace(QStringLiteral("  "), QStringLiteral(" "));
  return Trim(line);
}

ComponentAttribs RoleConvention::read(const FieldLookup& f, QString* fault) const {
  ComponentAttribs a;
  a.Note = valueOf(Role::Note, f, fault);
  a.supplier = valueOf(Role::Supplier, f, fault);
  const QString document = valueOf(Role::Document, f, fault);
  const QString full = valueOf(Role::FullName, f, fault);
  if (!full.isEmpty()) {
    // The whole line as the field holds it, a document of its own after it.
    a.Title = document.isEmpty() ? full : full + u' ' + document;
    return a;
  }
  a.Title = valueOf(Role::Group, f, fault);
  const QString brand = valueOf(Role::Brand, f, fault);
  QString value = valueOf(Role::Value, f, fault);
  // A part named by its brand (a microcircuit) carries the same text as its value.
  if (!brand.isEmpty() && brand.contains(value)) value.clear();
  if (!value.isEmpty()) value = EskdValue(f.refDes(), value, false);
  a.Addit = Compose(brand, value, valueOf(Role::Tolerance, f, fault), valueOf(Role::Type, f, fault));
  a.Docum = document;
  return a;
}

std::optional<FieldEdit> RoleConvention::write(int index, const QString& value, const FieldLookup& f,
                                               QString* fault) const {
  static const std::array<Role, 7> byAttribute = {Role::Group,     Role::Brand,    Role::Type, Role::Value,
                                                  Role::Tolerance, Role::Document, Role::Note};
  Role role = byAttribute[static_cast<std::size_t>(index)];
  // A full-name design keeps its line in one field: a new name goes there.
  if (role == Role::Group && (roles_[static_cast<std::size_t>(Role::Group)].isEmpty() ||
                              (f.field(fieldOf(Role::FullName, f)) && !fieldOf(Role::FullName, f).isEmpty())))
    role = Role::FullName;
  const QString field = fieldOf(role, f);
  if (field.isEmpty()) {
    if (fault != nullptr)
      *fault = QStringLiteral("в соглашении «%1» нет поля для атрибута %2")
                   .arg(title_, kAttribNames[static_cast<std::size_t>(index)]);
    return std::nullopt;
  }
  return FieldEdit{field, value};
}

QStringList RoleConvention::fieldNames() const {
  QStringList out;
  for (const QStringList& names : roles_) {
    for (const QString& n : names) {
      if (!out.contains(n)) out << n;
    }
  }
  return out;
}

QString RoleConvention::adjustedField() const {
  const QStringList& names = roles_[static_cast<std::size_t>(Role::Adjusted)];
  return names.isEmpty() ? QString() : names.front();
}

QString RoleConvention::excludedField() const {
  const QStringList& names = roles_[static_cast<std::size_t>(Role::Excluded)];
  return names.isEmpty() ? QString() : names.front();
}

}  // namespace korvet::kicad
