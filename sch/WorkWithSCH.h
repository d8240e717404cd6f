// SPDX-License-Identifier: Apache-2.0
#pragma once
// Reading components and their attributes from the schematic open in the editor, and
// writing attribute values back, through the DBX interface.

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace korvet {

// The seven descriptive attributes this system reads and writes, in their order.
inline const std::array<QString, 7> kAttribNames = {
    QStringLiteral("Title"), QStringLiteral("Type"),  QStringLiteral("SType"), QStringLiteral("Value"),
    QStringLiteral("Addit"), QStringLiteral("Docum"), QStringLiteral("Note")};

// The attribute a link hands out, after the seven, for a component it keeps out of
// the documents (KiCad's dnp, in_bom no): its value says why.
inline const QString kLeftOutAttrib = QStringLiteral("#LeftOut");

// Whether an attribute or field names the supplier of the part («Поставщик»,
// «Supplier», in any letter case); the purchased items list shows it.
bool IsSupplierAttribute(const QString& name);
// The name a link gives the supplier it read from a field its convention maps to it.
inline const QString kSupplierAttrib = QStringLiteral("#Supplier");

// The seven attribute values of one component, in the order of kAttribNames.
struct ComponentAttribs {
  QString Title, Type, SType, Value, Addit, Docum, Note;
  // Why the component stays out of the documents; "" when it goes in.
  QString leftOut;
  // The supplier the design names for the part (IsSupplierAttribute); "" when none.
  QString supplier;
  // Value of the attribute named kAttribNames[index].
  QString& at(int index);
  const QString& at(int index) const;
};

// One row of the component list: designator, name line, note.
struct RefDesRow {
  QString refDes;
  QString name;
  QString note;
  QString leftOut;  // why the component stays out of the documents; "" when it goes in
};

// Copies every component (designator beginning with A-Z) into the component store and
// gives it the Title, SType, Addit, Docum and Note attributes it lacks, with the value
// " ". Does nothing when `schName` is "". A failed open is reported ("AttribsAdd: ").
void AttribsAdd(const QString& schName);

// The components of the open design (GND parts and designators not beginning with
// A-Z left out) as rows sorted by RefDesCompare; one row of empty texts when none is
// taken, an empty list (after a "RefDesList : " report) when the design cannot be opened.
std::vector<RefDesRow> RefDesList(const QString& schName);

struct TComponent;
// Whether the component list (and so the window's grid) shows a component of the
// open design: its designator begins with A-Z and, in a P-CAD design, it is no
// ground symbol (a type naming GND).
bool ListedComponent(const TComponent& comp);

// The seven attributes of one component; "" for one it lacks or whose value holds "{".
// Runs inside a conversation opened by the caller.
ComponentAttribs AttribsFromSch(const QString& refDes);

// The distinct non-empty values of the first attribute matching `namePattern` over the
// components with group letters `letters`, ascending, joined by five blanks. Runs inside
// a conversation opened by the caller.
QString AttrValueList(const QString& letters, const QString& namePattern);

// Designator order: 1 when x sorts after y, -1 otherwise (never 0). Group letters in
// character-code order, then numbers ascending: C1, C10, CR2, D1, R2, R10.
int RefDesCompare(const QString& x, const QString& y);

// Writes `value` into the first attribute `name` of component `refDes`; true only when
// it was written (a value the schematic cannot hold is refused by the link, which tells
// the user why). A component lacking the attribute gets it when `value` is not blank.
// Does not save.
bool Attr2sch(const QString& refDes, const QString& name, const QString& value);

// Writes `value` into every attribute `name` of every component whose group letters are
// `letters` and whose type contains `type` (a pattern; "" matches every type); a
// component lacking the attribute gets it when `value` is not blank. Does nothing when
// `schName` is "".
void Attr4group(const QString& schName, const QString& letters, const QString& name, const QString& value,
                const QString& type);

// Designators that more than one component of the open design carries (a copy-paste
// slip that a netlist lets through), in the order of their second use; empty when the
// design cannot be read. Opens and closes its own conversation.
QStringList DuplicateRefDes();

// The warning that names those designators; "" when there are none.
QString DuplicateRefDesWarning(const QStringList& refDes);

// Lets the database's value lists fall back on AttrValueList of the open design.
void InstallSchematicValueSource();

}  // namespace korvet
