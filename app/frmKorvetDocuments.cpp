// The two document buttons: the parts list and the specification section,
// written beside the schematic and opened in the desktop's spreadsheet application.

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QUrl>

#include "app/Desktop.h"
#include "app/frmKorvet.h"
#include "db/WorkWithDB.h"
#include "excel/WorkWithExcel.h"
#include "naming/Message.h"
#include "sch/pcad/PcadEditor.h"

namespace korvet {
namespace {

// The busy cursor for as long as a document is being built.
class BusyCursor {
 public:
  BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyCursor() { QApplication::restoreOverrideCursor(); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

// A sheet name (a designation such as «АБВГ.123456.001 ПЭ3», or the schematic
// file name) made fit to be part of a file name.
QString FileNamePart(QString text) {
  for (const QString& suffix : {QStringLiteral(".kicad_sch"), QStringLiteral(".sch")}) {
    if (text.endsWith(suffix, Qt::CaseInsensitive)) {
      text.chop(suffix.size());
      break;
    }
  }
  for (QChar& c : text) {
    if (c.unicode() < 32 || QStringLiteral("/\\:*?\"<>|").contains(c)) c = QLatin1Char('_');
  }
  text = text.trimmed();
  return text.isEmpty() ? QStringLiteral("Корвет") : text;
}

}  // namespace

QString frmKorvet::DocumentPath(const QString& kind) {
  const QString schematic = EditorFilePath();
  if (schematic.isEmpty()) return {};
  const QString key = lblSch_->text();
  DB2Title(key, titleBlock_);
  const QString name =
      FileNamePart(SheetNameFor(key, titleBlock_)) + QStringLiteral(" - ") + kind + QStringLiteral(".xlsx");
  return QFileInfo(schematic).dir().filePath(name);
}

void frmKorvet::cmdPEClick() {
  makeDocument(true);
}

void frmKorvet::cmdSPClick() {
  makeDocument(false);
}

void frmKorvet::makeDocument(bool partsList) {
  const QString kind = partsList ? kKindPe : kKindSp;
  const QString path = DocumentPath(kind);
  if (path.isEmpty()) {
    ShowMessage(QStringLiteral("Нет доступа к sch-файлу"), MsgIcon::Critical);
    return;
  }
  bool written = false;
  {
    const BusyCursor busy;
    // Only the parts list is laid out on framed pages.
    written = DocToExcel(lblSch_->text(), partsList, kind, path, titleBlock_);
  }
  if (written && !OpenWithDesktop(QUrl::fromLocalFile(path)))
    ShowMessage(QStringLiteral("Документ записан в файл ") + QDir::toNativeSeparators(path) +
                    QStringLiteral(",\nно открыть его не удалось."),
                MsgIcon::Warning);
}

}  // namespace korvet
