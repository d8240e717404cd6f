// SPDX-License-Identifier: Apache-2.0
// The template convention of the office-template tools: Тип holds the kind in the
// singular with its plural in braces («Резистор {Резисторы}»), Наименование the rest
// of the line with references to other fields («МЛТ-0,125-${Значение}±5%-В»), Документ
// the document. The plural heads a group of several entries.

#include "naming/Text.h"
#include "sch/kicad/FieldConvention.h"

namespace korvet::kicad {

namespace {

const QString kKind = QStringLiteral("Тип");
const QString kName = QStringLiteral("Наименование");
const QString kDocument = QStringLiteral("Документ");
const QString kNote = QStringLiteral("Примечание");
const QString kValue = QStringLiteral("Value");

struct Kind {
  QString singular;
  QString plural;
  bool balanced = true;
};

// «Резистор {Резисторы}» → Резистор, Резисторы; a kind without braces has no plural.
Kind SplitKind(const QString& text) {
  const qsizetype open = text.indexOf(u'{');
  const qsizetype close = text.lastIndexOf(u'}');
  if (open < 0 && close < 0) return {Trim(text), {}, true};
  if (open < 0 || close < open || text.count(u'{') != 1 || text.count(u'}') != 1)
    return {Trim(text.left(open < 0 ? close : open)), {}, false};
  return {Trim(text.left(open)), Trim(text.mid(open + 1, close - open - 1)), true};
}

class TemplateConvention final : public FieldConvention {
 public:
  QString id() const override { return QStringLiteral("template"); }
  QString title() const override { return QStringLiteral("шаблон"); }

  bool marks(const FieldLookup& f) const override {
    return f.field(kKind).value_or(QString()).contains(u'{') ||
           f.field(kName).value_or(QString()).contains(QStringLiteral("${"));
  }

  ComponentAttribs read(const FieldLookup& f, QString* fault) const override {
    ComponentAttribs a;
    const Kind kind = SplitKind(f.field(kKind).value_or(QString()));
    if (!kind.balanced && fault != nullptr)
      *fault = QStringLiteral("поле «%1»: непарная фигурная скобка в «%2»").arg(kKind, *f.field(kKind));
    a.Title = kind.singular;
    a.Addit = expanded(kName, f, fault);
    a.Docum = expanded(kDocument, f, fault);
    a.Note = expanded(kNote, f, fault);
    return a;
  }

  std::optional<FieldEdit> write(int index, const QString& value, const FieldLookup& f,
                                 QString* fault) const override {
    switch (index) {
      case 0: {
        // The plural stays while the kind is the same; a new kind takes the text as typed.
        const QString old = f.field(kKind).value_or(QString());
        const Kind kind = SplitKind(old);
        if (!value.contains(u'{') && Trim(value) == kind.singular) return FieldEdit{kKind, old};
        return FieldEdit{kKind, value};
      }
      case 3: return FieldEdit{kValue, value};
      case 4: return keepTemplate(kName, value, f);
      case 5: return keepTemplate(kDocument, value, f);
      case 6: return keepTemplate(kNote, value, f);
      default:
        if (fault != nullptr)
          *fault = QStringLiteral("в соглашении «%1» нет поля для атрибута %2")
                       .arg(title(), kAttribNames[static_cast<std::size_t>(index)]);
        return std::nullopt;
    }
  }

  QStringList fieldNames() const override {
    return {kKind, kName, kDocument, kNote, adjustedField(), excludedField()};
  }

  QString plural(const FieldLookup& f) const override {
    const Kind kind = SplitKind(f.field(kKind).value_or(QString()));
    return kind.balanced ? kind.plural : QString();
  }

 private:
  static QString expanded(const QString& field, const FieldLookup& f, QString* fault) {
    const QString raw = f.field(field).value_or(QString());
    QString why;
    const QString out = f.expand(raw, &why);
    if (!why.isEmpty() && fault != nullptr && fault->isEmpty())
      *fault = QStringLiteral("поле «%1»: %2").arg(field, why);
    return Trim(out);
  }

  // A template stays a template unless the user gives another text than it expands to.
  static FieldEdit keepTemplate(const QString& field, const QString& value, const FieldLookup& f) {
    const QString raw = f.field(field).value_or(QString());
    if (Trim(f.expand(raw, nullptr)) == Trim(value)) return {field, raw};
    return {field, value};
  }
};

}  // namespace

std::unique_ptr<FieldConvention> MakeTemplateConvention() {
  return std::make_unique<TemplateConvention>();
}

}  // namespace korvet::kicad
