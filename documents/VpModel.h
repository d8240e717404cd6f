// SPDX-License-Identifier: Apache-2.0
#pragma once
// The ведомость покупных изделий (ВП, GOST 2.106 form 5): the purchased
// components of an assembly as the document shows them, built once here and
// only rendered by the workbook and the PDF.
//
// The components are grouped by kind (their Title); a group of several lines
// goes under the plural heading («Резисторы»), a group of one line carries its
// kind in the line itself. Within a kind each distinct name (with its supply
// document) is one line with the number of components that bear it.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <vector>

#include "db/TitleBlock.h"
#include "sch/WorkWithSCH.h"

namespace korvet::documents {

// The caption of the document kind (and of the window's button).
inline const QString kKindVp = QStringLiteral("Ведомость покупных изделий");
// The document code the title block adds to the assembly's designation.
inline const QString kCodeVp = QStringLiteral("ВП");

// One component as the ВП reads it.
struct VpComponent {
  QString refDes;
  ComponentAttribs attribs;
  QString supplier;  // the «Поставщик» of the part; "" where the design names none
  // Whether the component list shows it: an unnamed P-CAD ground symbol is no
  // omission to warn of, yet goes in when it has a Title.
  bool listed = true;
};

// One line of the document table.
struct VpLine {
  enum class Kind { Heading, Item, Blank };
  Kind kind = Kind::Item;
  int number = 0;  // «№ строки»: headings and items numbered through; 0 for a blank line
  QString name;
  QString productCode;  // the maker's order code where Korvet knows the maker
  QString supplyDocument;
  QString supplier;
  QString whereUsed;  // «Куда входит»: the assembly's designation
  int perProduct = 0;
  int total = 0;
  QString note;
  bool operator==(const VpLine&) const = default;
};

// The document with what it took from the design.
struct VpDocument {
  std::vector<VpLine> lines;
  bool read = false;  // the design was reached
  int documented = 0;
  QStringList leftOut;                      // designators without a Title
  QList<QPair<QString, QString>> excluded;  // designators the design keeps out, with the reason
};

// The designation of the assembly: the product's index, else the document's
// designation without its document code («АБВГ.468157.001 ПЭ3» -> «АБВГ.468157.001»).
QString AssemblyDesignation(const TitleBlock& record);

// The ВП's own designation in the title block: the assembly's and «ВП».
QString VpDesignation(const TitleBlock& record);

// The lines of the ВП from the components, in designator order of their kinds:
// a blank line between kinds, headings, one line per distinct name.
VpDocument BuildVp(const std::vector<VpComponent>& components, const QString& whereUsed);

// The components of the design open in the editor (designators beginning with a
// letter); a design that cannot be reached is reported and gives none.
std::vector<VpComponent> ReadComponents(bool* read);

// The ВП of the design open in the editor (ReadComponents, then BuildVp with
// the assembly's designation of `record`).
VpDocument ReadVp(const TitleBlock& record);

// The warning after a written ВП about components left out of it; "" when
// there is nothing to say.
QString VpLeftOutWarning(const VpDocument& document);

}  // namespace korvet::documents
