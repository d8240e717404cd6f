// SPDX-License-Identifier: Apache-2.0
#pragma once
// KiCad's text variables: "${NAME}" in a field stands for another field of the symbol,
// a title-block entry (${TITLE}, ${COMMENT1}) or a variable of the project
// (.kicad_pro). A reference that resolves to text holding references is expanded
// again, as KiCad does; a name nobody defines stays as written.

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace korvet::kicad {

class KicadSheet;

using VariableResolver = std::function<std::optional<QString>(const QString& name)>;

// `text` with every reference expanded. Names that resolve to nothing are appended to
// `unknown` (once each) and stay in the text. On an unbalanced "${" or a reference
// cycle answers `text` unchanged with `fault` saying what is wrong.
QString ExpandVariables(const QString& text, const VariableResolver& resolve, QStringList* unknown,
                        QString* fault);

// The design-wide variables: the root sheet's title block (TITLE, ISSUE_DATE,
// REVISION, COMPANY, COMMENT1..9) and the text variables of the project file beside
// the root (`rootPath` with the extension .kicad_pro), the project's winning.
QHash<QString, QString> DesignVariables(const KicadSheet& root, const QString& rootPath);

}  // namespace korvet::kicad
