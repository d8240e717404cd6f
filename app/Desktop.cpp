// SPDX-License-Identifier: Apache-2.0
#include "app/Desktop.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>

namespace korvet {
namespace {

UrlOpener& urlOpener() {
  static UrlOpener opener;
  return opener;
}

SchematicChooser& chooser() {
  static SchematicChooser c;
  return c;
}

SchematicTargetChooser& targetChooser() {
  static SchematicTargetChooser c;
  return c;
}

DocumentTargetChooser& documentChooser() {
  static DocumentTargetChooser c;
  return c;
}

const QString kLastFolderKey = QStringLiteral("window/lastSchematicFolder");
const QString kRecentKey = QStringLiteral("window/recentSchematics");
constexpr int kRecentCount = 8;

}  // namespace

bool OpenWithDesktop(const QUrl& url) {
  const UrlOpener& opener = urlOpener();
  return opener ? opener(url) : QDesktopServices::openUrl(url);
}

void setUrlOpener(UrlOpener opener) {
  urlOpener() = std::move(opener);
}

QString ChooseSchematic(QWidget* parent, const QString& folder) {
  const SchematicChooser& c = chooser();
  if (c) return c(parent, folder);
  return QFileDialog::getOpenFileName(
      parent, QStringLiteral("Открыть схему"), folder,
      QStringLiteral("Схемы P-CAD и KiCad (*.sch *.SCH *.kicad_sch *.kicad_pro);;Схемы P-CAD и KiCad 5 (*.sch *.SCH);;"
                     "Схемы KiCad (*.kicad_sch *.kicad_pro);;Все файлы (*)"));
}

void setSchematicChooser(SchematicChooser c) {
  chooser() = std::move(c);
}

QString ChooseSchematicTarget(QWidget* parent, const QString& suggested) {
  const SchematicTargetChooser& c = targetChooser();
  if (c) return c(parent, suggested);
  // The copy keeps the format of the design: the same kind of file.
  const QString suffix = QFileInfo(suggested).suffix();
  const QString filter = suffix.isEmpty() ? QStringLiteral("Все файлы (*)")
                                          : QStringLiteral("Схемы (*.%1);;Все файлы (*)").arg(suffix);
  return QFileDialog::getSaveFileName(parent, QStringLiteral("Сохранить схему как"), suggested, filter);
}

void setSchematicTargetChooser(SchematicTargetChooser c) {
  targetChooser() = std::move(c);
}

QString ChooseDocumentTarget(QWidget* parent, const QString& suggested) {
  const DocumentTargetChooser& c = documentChooser();
  if (c) return c(parent, suggested);
  const bool pdf = suggested.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive);
  const QString filter =
      pdf ? QStringLiteral("Документ PDF (*.pdf)") : QStringLiteral("Книга Excel (*.xlsx)");
  return QFileDialog::getSaveFileName(parent, QStringLiteral("Сохранить документ"), suggested, filter,
                                      nullptr, QFileDialog::DontConfirmOverwrite);
}

void setDocumentTargetChooser(DocumentTargetChooser c) {
  documentChooser() = std::move(c);
}

QStringList RecentSchematics() {
  QStringList recent;
  for (const QString& path : QSettings().value(kRecentKey).toStringList()) {
    if (QFileInfo::exists(path)) recent << path;
  }
  return recent;
}

QString LastSchematicFolder() {
  const QString folder = QSettings().value(kLastFolderKey).toString();
  return !folder.isEmpty() && QDir(folder).exists() ? folder : QDir::homePath();
}

void RememberSchematic(const QString& path) {
  if (path.isEmpty()) return;
  const QString full = QFileInfo(path).absoluteFilePath();
  QSettings settings;
  settings.setValue(kLastFolderKey, QFileInfo(full).absolutePath());
  QStringList recent = settings.value(kRecentKey).toStringList();
  recent.removeAll(full);
  recent.prepend(full);
  while (recent.size() > kRecentCount) recent.removeLast();
  settings.setValue(kRecentKey, recent);
}

}  // namespace korvet
