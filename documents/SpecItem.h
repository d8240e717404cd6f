// SPDX-License-Identifier: Apache-2.0
#pragma once
// The items of a complete specification that a schematic does not hold: the
// documentation, assembly units, parts, standard items, materials and kits an
// assembly is made of (GOST 2.106 form 1). They are kept per designation in the
// title database; the «Прочие изделия» section comes from the design itself.

#include <QString>
#include <optional>

namespace korvet::documents {

// The sections of a specification in the order the standard gives them.
enum class SpecSection {
  Documentation,
  Complexes,
  AssemblyUnits,
  Parts,
  StandardItems,
  OtherItems,
  Materials,
  Kits,
};
inline constexpr int kSpecSectionCount = 8;

// The section's heading as the specification writes it («Сборочные единицы»).
QString SectionHeading(SpecSection section);

// The section a user names: its heading in any letter case, with or without
// surrounding blanks; nullopt for anything else.
std::optional<SpecSection> SectionByName(const QString& name);

// One line a user keeps for the specification.
struct SpecItem {
  int id = 0;  // the database key; 0 until stored
  SpecSection section = SpecSection::Documentation;
  QString format;       // «А4», «БЧ»; "" where none
  QString zone;         // "" where none
  QString designation;  // «АБВГ.468157.001 Э3»; "" for standard and other items
  QString name;
  QString quantity;  // as written, «1» or «0,05»; "" where the section gives none
  QString note;
  bool operator==(const SpecItem&) const = default;
};

}  // namespace korvet::documents
