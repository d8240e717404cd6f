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

const QString kLastFolderKey = QStringLiteral("window/lastSchematicFolder");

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
      QStringLiteral("Схемы P-CAD и KiCad (*.sch *.SCH *.kicad_sch *.kicad_pro);;Схемы P-CAD (*.sch *.SCH);;"
                     "Схемы KiCad (*.kicad_sch *.kicad_pro);;Все файлы (*)"));
}

void setSchematicChooser(SchematicChooser c) {
  chooser() = std::move(c);
}

QString LastSchematicFolder() {
  const QString folder = QSettings().value(kLastFolderKey).toString();
  return !folder.isEmpty() && QDir(folder).exists() ? folder : QDir::homePath();
}

void RememberSchematic(const QString& path) {
  if (path.isEmpty()) return;
  QSettings().setValue(kLastFolderKey, QFileInfo(path).absolutePath());
}

}  // namespace korvet
