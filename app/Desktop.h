// SPDX-License-Identifier: Apache-2.0
#pragma once
// What the window asks of the desktop: opening a page or a file in the user's
// application, and choosing a schematic in a file dialog. Both can be replaced
// (tests install hooks so that nothing opens and no dialog blocks).

#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

class QWidget;

namespace korvet {

using UrlOpener = std::function<bool(const QUrl&)>;
// Parent, folder to start in -> chosen schematic path (.sch, .kicad_sch, .kicad_pro), or "" when cancelled.
using SchematicChooser = std::function<QString(QWidget*, const QString&)>;

bool OpenWithDesktop(const QUrl& url);
void setUrlOpener(UrlOpener opener);  // an empty function restores the default

QString ChooseSchematic(QWidget* parent, const QString& folder);
void setSchematicChooser(SchematicChooser chooser);  // an empty function restores the default

// The file a schematic is saved as («Сохранить как…»): parent, suggested
// path -> chosen path, or "" when cancelled.
using SchematicTargetChooser = std::function<QString(QWidget*, const QString&)>;
QString ChooseSchematicTarget(QWidget* parent, const QString& suggested);
void setSchematicTargetChooser(SchematicTargetChooser chooser);  // empty: the save dialog

// The file a previewed document is saved as: parent, suggested path (its
// extension names the format) -> chosen path, or "" when cancelled. Replacing an
// existing file is asked by the document run, not by the dialog.
using DocumentTargetChooser = std::function<QString(QWidget*, const QString&)>;
QString ChooseDocumentTarget(QWidget* parent, const QString& suggested);
void setDocumentTargetChooser(DocumentTargetChooser chooser);  // empty: the save dialog

// The folder of the schematic opened last (a setting), the schematics opened
// lately (newest first, those still on disk), and remembering a new one.
QString LastSchematicFolder();
QStringList RecentSchematics();
void RememberSchematic(const QString& path);

}  // namespace korvet
