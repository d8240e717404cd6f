// SPDX-License-Identifier: Apache-2.0
#pragma once
// Small services every user of the DBX interface needs: the identity of the design
// open in the editor, the reading of fixed-width record fields, the texts of DBX status
// codes and the report of a failed DBX call.

#include <QString>
#include <cstdint>

namespace korvet {

// Prefixes of the failure reports, one per acting procedure.
inline const QString kPrefixAttribsAdd = QStringLiteral("AttribsAdd: ");
inline const QString kPrefixRefDesList = QStringLiteral("RefDesList : ");
inline const QString kPrefixAttr2sch = QStringLiteral("Attr2sch: ");
inline const QString kPrefixAttr4group = QStringLiteral("Attr4group: ");
inline const QString kPrefixAttribsIntoFormAndDB = QStringLiteral("AttribsIntoFormAndDB: ");
inline const QString kPrefixSchToPe = QStringLiteral("SchToPe: ");
inline const QString kPrefixSchToSp = QStringLiteral("SchToSp: ");
inline const QString kPrefixCmdSelect = QStringLiteral("cmdSelect: ");
// A failed save names its cause on a second line with this prefix.
inline const QString kPrefixSaveReason = QStringLiteral("Причина: ");

// File name, without folder, of the design open in the editor; "" when no usable
// design is open (no editor, no design, an unsaved "Untitled" design, a failed read).
// Opens and closes its own conversation.
QString SchematicName();

// The text after the last folder separator ("/" or "\"); "" when there is none.
QString FileFromPath(const QString& path);

// The usable content of a fixed-width record field: the part before the first NUL
// with trailing blanks removed, or, without a NUL, the text trimmed at both ends.
QString TrimDbxString(const QString& text);

// A text as a record field is written: the text followed by a NUL.
QString DbxField(const QString& text);

// The English text of a DBX status; "Status: OK" for 0, "Status: N" for a code not in
// the table.
QString DbxStatusText(std::int32_t status);

// The report of a failed DBX call: the caller's prefix followed by the status text.
QString DbxFailureText(const QString& prefix, std::int32_t status);

// Shows the report of a failed DBX call in a warning box.
void ReportDbxFailure(const QString& prefix, std::int32_t status);

// The start of every action on the schematic: closes any conversation left open and
// opens one on the shared record. On failure the report (prefix + status text) is
// built before the conversation is closed again, then shown when the prefix is not
// empty; answers false.
bool BeginConversation(const QString& prefix);

// The end of every action: closes the shared conversation.
void EndConversation();

// Saves the open design in a conversation of its own and answers the status of the
// save (0 when saved; the open's status when no conversation could be opened).
std::int32_t SaveSchematic();

}  // namespace korvet
