// SPDX-License-Identifier: Apache-2.0
#pragma once
// The lettering of the documents, a user's setting (QSettings "documents/font"):
// "gost" (Korvet GOST, type Б of GOST 2.304; the default) or "liberation"
// (Liberation Sans Italic, with Arial's metrics). The workbooks name their own
// face (QSettings "documents/workbookFont"): "arial" (the default: every office
// program has it or its metric twin) or "gost" (Korvet GOST, which is installed
// with Korvet, so the office program on this machine shows it).

#include <QString>

namespace korvet::fonts {

enum class DocumentFace { Gost, Liberation };

DocumentFace DocumentFaceSetting();
void SetDocumentFaceSetting(DocumentFace face);

// The font the workbooks' cells name.
QString WorkbookFontName();

}  // namespace korvet::fonts
