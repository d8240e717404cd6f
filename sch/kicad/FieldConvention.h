// SPDX-License-Identifier: Apache-2.0
#pragma once
// How a KiCad design's owners name the fields of their components, mapped to the seven
// attributes this system works with. Russian KiCad users annotate for the ESKD tools
// they already have: Korvet's own names, the group/brand fields (Группа, Марка, ...),
// a template (Тип «Резистор {Резисторы}», Наименование «МЛТ-0,125-${Значение}±5%»), one
// field with the whole name line, or a mapping of their own. A convention reads the
// attributes from a component's fields and says which field an edit of an attribute
// goes into, so that the design stays theirs.
//
// The name line a convention composes travels through the attributes like this: the
// kind of the component («Резистор») in Title, the rest of the line in Addit, the
// document in Docum, Type, SType and Value empty; the document passes then head the
// group with the kind and write «rest document» as the line. A full-name line stands
// in Title alone.

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "sch/WorkWithSCH.h"

namespace korvet::kicad {

// What a convention sees of one component.
class FieldLookup {
 public:
  virtual ~FieldLookup() = default;
  virtual QString refDes() const = 0;
  // The field as the file holds it; std::nullopt when the component lacks it.
  virtual std::optional<QString> field(const QString& name) const = 0;
  // `text` with its ${...} references expanded (the component's fields, `${Значение}`
  // as ESKD writes values, KiCad's text variables); an unknown reference stays as
  // written. On a fault (unbalanced "${", a reference cycle) answers `text` as written
  // and sets `fault`.
  virtual QString expand(const QString& text, QString* fault) const = 0;
};

// An edit of one attribute as the convention writes it.
struct FieldEdit {
  QString field;
  QString value;
};

class FieldConvention {
 public:
  virtual ~FieldConvention() = default;
  // The name it is chosen by (setting, --fields): "korvet", "group", "template",
  // "fullname", or a saved profile's name.
  virtual QString id() const = 0;
  // Its name for the user.
  virtual QString title() const = 0;
  // True when the component carries the fields that mark this convention.
  virtual bool marks(const FieldLookup& f) const = 0;
  // The seven attributes; a fault (a broken template, a brace in Тип) names the field
  // and leaves the attributes as far as they could be read.
  virtual ComponentAttribs read(const FieldLookup& f, QString* fault) const = 0;
  // The field an edit of attribute `index` (of kAttribNames) goes into, with the text
  // written; std::nullopt with `fault` when this convention has no field for it.
  virtual std::optional<FieldEdit> write(int index, const QString& value, const FieldLookup& f,
                                         QString* fault) const = 0;
  // The fields it reads, for the user.
  virtual QStringList fieldNames() const = 0;
  // The field whose non-empty value marks a part adjusted at set-up («R1*»), and the
  // one that keeps a part out of the documents.
  virtual QString adjustedField() const { return QStringLiteral("Подбирают при регулировании"); }
  virtual QString excludedField() const { return QStringLiteral("Исключить"); }
  // A plural the design spells out for a kind of component («Резистор» → «Резисторы»),
  // "" when it gives none.
  virtual QString plural(const FieldLookup&) const { return {}; }
};

std::unique_ptr<FieldConvention> MakeKorvetConvention();
std::unique_ptr<FieldConvention> MakeGroupBrandConvention();
std::unique_ptr<FieldConvention> MakeTemplateConvention();
std::unique_ptr<FieldConvention> MakeFullNameConvention();
// A user's mapping saved under `name`; nullptr when there is no such profile.
std::unique_ptr<FieldConvention> MakeProfileConvention(const QString& name);
// A mapping of role keys (RoleKey) to field names.
std::unique_ptr<FieldConvention> MakeMappedConvention(const QString& name,
                                                      const QHash<QString, QString>& fieldByRole);

// The value as ESKD writes it by the kind of component: decimal comma, multiplier and
// unit («2.2k» on R1 → «2,2 кОм»); `tight` joins number and unit («2,2кОм»).
QString EskdValue(const QString& refDes, const QString& value, bool tight);

}  // namespace korvet::kicad
