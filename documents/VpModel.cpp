// SPDX-License-Identifier: Apache-2.0
// Building the lines of the ВП from the components: grouping by kind, one line
// per distinct name with its count, headings in the plural, the order code.

#include "documents/VpModel.h"

#include <algorithm>
#include <map>

#include "naming/Func.h"
#include "naming/PluralForm.h"
#include "naming/Text.h"

namespace korvet::documents {

namespace {

// An attribute still holding its template text («{Value}») is not filled in.
QString Filled(const QString& attribute) {
  return attribute.contains(u'{') ? QString() : Trim(attribute);
}

QString Collapsed(QString text) {
  while (text.contains(QStringLiteral("  "))) text.replace(QStringLiteral("  "), QStringLiteral(" "));
  return Trim(text);
}

// Designators in document order: by letters, then number.
bool RefDesBefore(const QString& x, const QString& y) {
  if (const int c = RefDesLetters(x).compare(RefDesLetters(y), Qt::CaseInsensitive); c != 0) return c < 0;
  return RefDesNumber(x) < RefDesNumber(y);
}

// The name of a part without its kind, as the parts list writes it: the type,
// the subtype dash-spaced, the value in Russian units with its tolerance
// («10 кОм ± 5%»), the addition.
QString BareName(const QString& refDes, const ComponentAttribs& a) {
  QString value = Filled(a.Value);
  const QString valueText = ValueWithTolerance(refDes, value);
  return Collapsed(TypeText(Filled(a.Type)) + u' ' + DashSpaced(Filled(a.SType)) + u' ' + valueText + u' ' +
                   Filled(a.Addit));
}

// The catalogue description the maker's order code is read from («0805 X7R
// 0,1 мкФ 50 В ± 10%»), composed as for the full name.
QString CatalogueDescription(const QString& refDes, const ComponentAttribs& a) {
  QString value = Filled(a.Value);
  QString description = Collapsed(TypeText(Filled(a.Type)) + u' ' + DashSpaced(Filled(a.SType)) + u' ' +
                                  ValueWithTolerance(refDes, value));
  if (!Like(description, QStringLiteral("????.######.###*"))) description.replace(u'.', u',');
  return description;
}

void AddDistinct(QStringList& list, const QString& text) {
  if (!text.isEmpty() && !list.contains(text)) list << text;
}

// One distinct name of one kind, with what its components bring.
struct Entry {
  QString firstRefDes;
  QString bareName;
  QString docum;
  QString productCode;
  QStringList suppliers;
  QStringList notes;
  int count = 0;
};

VpLine LineOf(VpLine::Kind kind) {
  VpLine line;
  line.kind = kind;
  return line;
}

struct Kind {
  QString title;
  QString firstRefDes;
  std::vector<Entry> entries;
};

}  // namespace

QString AssemblyDesignation(const TitleBlock& record) {
  if (const QString index = Trim(record.INDE); !index.isEmpty()) return index;
  QString designation = Trim(record.OBOZ);
  // The document code is the last word when it carries no full stop («ПЭ3», «Э3»).
  const qsizetype blank = designation.lastIndexOf(u' ');
  if (blank > 0 && !designation.mid(blank + 1).contains(u'.')) designation = Trim(designation.left(blank));
  return designation;
}

QString VpDesignation(const TitleBlock& record) {
  const QString assembly = AssemblyDesignation(record);
  return assembly.isEmpty() ? QString() : assembly + u' ' + kCodeVp;
}

VpDocument BuildVp(const std::vector<VpComponent>& components, const QString& whereUsed) {
  VpDocument document;
  document.read = true;
  std::map<QString, Kind> kinds;  // by Title
  for (const VpComponent& c : components) {
    const ComponentAttribs& a = c.attribs;
    if (!a.leftOut.isEmpty()) {
      document.excluded.push_back({c.refDes, a.leftOut});
      continue;
    }
    const QString title = Filled(a.Title);
    if (title.isEmpty()) {
      if (c.listed) document.leftOut << c.refDes;
      continue;
    }
    ++document.documented;
    Kind& kind = kinds[title];
    kind.title = title;
    if (kind.firstRefDes.isEmpty() || RefDesBefore(c.refDes, kind.firstRefDes)) kind.firstRefDes = c.refDes;
    const QString bare = BareName(c.refDes, a);
    const QString docum = Filled(a.Docum);
    auto entry = std::find_if(kind.entries.begin(), kind.entries.end(),
                              [&](const Entry& e) { return e.bareName == bare && e.docum == docum; });
    if (entry == kind.entries.end()) {
      kind.entries.push_back(
          {c.refDes, bare, docum, OrderCode(CatalogueDescription(c.refDes, a), docum), {}, {}, 0});
      entry = std::prev(kind.entries.end());
    }
    if (RefDesBefore(c.refDes, entry->firstRefDes)) entry->firstRefDes = c.refDes;
    AddDistinct(entry->suppliers, Filled(c.supplier));
    AddDistinct(entry->notes, Filled(a.Note));
    ++entry->count;
  }

  std::vector<Kind> ordered;
  for (auto& [title, kind] : kinds) ordered.push_back(std::move(kind));
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const Kind& x, const Kind& y) { return RefDesBefore(x.firstRefDes, y.firstRefDes); });
  for (Kind& kind : ordered) {
    std::stable_sort(kind.entries.begin(), kind.entries.end(), [](const Entry& x, const Entry& y) {
      return RefDesBefore(x.firstRefDes, y.firstRefDes);
    });
    if (!document.lines.empty()) document.lines.push_back(LineOf(VpLine::Kind::Blank));
    const bool headed = kind.entries.size() > 1;
    if (headed) {
      VpLine heading = LineOf(VpLine::Kind::Heading);
      heading.name = PluralForm(kind.title);
      document.lines.push_back(heading);
    }
    for (const Entry& e : kind.entries) {
      VpLine line;
      line.name = headed && !e.bareName.isEmpty() ? e.bareName : Collapsed(kind.title + u' ' + e.bareName);
      // An "_" in an attribute is where the designer wants the line to break.
      line.name.replace(u'_', u'\n');
      line.productCode = e.productCode;
      line.supplyDocument = e.docum;
      line.supplier = e.suppliers.join(QStringLiteral(", "));
      line.whereUsed = whereUsed;
      line.perProduct = e.count;
      line.total = e.count;
      line.note = e.notes.join(QStringLiteral("; ")).replace(u'_', u'\n');
      document.lines.push_back(line);
    }
  }
  int number = 0;
  for (VpLine& line : document.lines) {
    if (line.kind != VpLine::Kind::Blank) line.number = ++number;
  }
  return document;
}

}  // namespace korvet::documents
