// SPDX-License-Identifier: Apache-2.0
#pragma once
// A convention given by the role each field plays: a full name line, or a group
// heading with brand, value, tolerance class and type that compose the line, a
// document, a note. The group/brand convention, the full-name convention and a user's
// saved mapping are each such a table of roles.

#include <QStringList>
#include <array>

#include "sch/kicad/FieldConvention.h"

namespace korvet::kicad {

enum class Role {
  FullName,
  Group,
  Brand,
  Value,
  Tolerance,
  Type,
  Document,
  Note,
  Adjusted,
  Excluded,
  Supplier
};
inline constexpr int kRoleCount = 11;

// The roles' keys in a saved profile and their names for the user.
QString RoleKey(Role role);
QString RoleTitle(Role role);

class RoleConvention : public FieldConvention {
 public:
  // Candidate field names per role, first found wins (a role with none is unused).
  using Roles = std::array<QStringList, kRoleCount>;

  RoleConvention(QString id, QString title, Roles roles)
      : id_(std::move(id)), title_(std::move(title)), roles_(std::move(roles)) {}

  QString id() const override { return id_; }
  QString title() const override { return title_; }
  bool marks(const FieldLookup& f) const override;
  ComponentAttribs read(const FieldLookup& f, QString* fault) const override;
  std::optional<FieldEdit> write(int index, const QString& value, const FieldLookup& f,
                                 QString* fault) const override;
  QStringList fieldNames() const override;
  QString adjustedField() const override;
  QString excludedField() const override;

  // The name line the roles compose, as it reads in a document: «С2-33Н-0,25 10 кОм
  // ±5%-А ОЖО.467.093 ТУ» under the heading «Резистор».
  static QString Compose(const QString& brand, const QString& value, const QString& tolerance,
                         const QString& type);

 protected:
  // The field of `role` the component carries, else the first candidate ("" when the
  // role is unused).
  QString fieldOf(Role role, const FieldLookup& f) const;
  // The role's field expanded; "" when the component lacks it.
  QString valueOf(Role role, const FieldLookup& f, QString* fault) const;

 private:
  QString id_;
  QString title_;
  Roles roles_;
};

}  // namespace korvet::kicad
