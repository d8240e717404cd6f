// SPDX-License-Identifier: Apache-2.0
// The load sequence of the main window: the environment check, the database,
// the schematic in work, bringing the two into step, the control states and
// the first filling of the grid; and SchAndDB, which registers a schematic in
// the database when the user agrees.

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSqlDatabase>

#include "app/Desktop.h"
#include "app/Twips.h"
#include "app/frmKorvet.h"
#include "db/DbLocation.h"
#include "db/WorkWithDB.h"
#include "naming/Deployment.h"
#include "naming/Message.h"
#include "naming/Session.h"
#include "naming/Text.h"
#include "sch/DBXUTILS.h"
#include "sch/Editor.h"
#include "sch/OpenMark.h"
#include "sch/WorkWithSCH.h"

namespace korvet {
namespace {

QString quoted(const QString& text) {
  return QLatin1Char('"') + text + QLatin1Char('"');
}

}  // namespace

QString frmKorvet::MissingFilesMessage(const QStringList& names) {
  QString list;
  for (const QString& name : names) list = Trim(list + QStringLiteral("   ") + name);
  return QStringLiteral("Не найден файл ") + quoted(list);
}

// Everything else this build needs is linked in; the SQLite driver of Qt SQL
// is a plugin found at run time.
bool frmKorvet::CheckSystemFiles() {
  QStringList missing;
  if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE"))) missing << SqliteDriverFile();
  if (missing.isEmpty()) return true;
  ShowMessage(MissingFilesMessage(missing), MsgIcon::None, MsgButtons::Ok);
  return false;
}

bool frmKorvet::StartUp(const StartOptions& options) {
  if (!CheckSystemFiles()) return false;
  setWindowTitle(kMessageTitle);
  setWindowHeightTwips(kHeightShortTwips);

  findDatabase(options);
  cnDB_ = OpenDB(dbPath_);
  // A database that did not open is not the one in work.
  if (!cnDB_) flDB_.clear();

  const QString path = chooseStartSchematic(options);
  if (!path.isEmpty()) loadIntoEditor(path);
  const QString name = SchematicName();
  SetCurrentSchematicName(name);
  lblSch_->setText(name);
  lblDB_->setText(flDB_);

  if (name.isEmpty() && !cnDB_) {
    ShowMessage(QStringLiteral("Sch-файл не доступен."), MsgIcon::Warning, MsgButtons::Ok);
    return false;
  }
  if (name.isEmpty()) {
    const MsgAnswer go = ShowMessage(QStringLiteral("Sch-файл не доступен.\n"
                                                    "Продолжить работу с перечнем элементов без sch-файла?"),
                                     MsgIcon::Question, MsgButtons::YesNo);
    if (go != MsgAnswer::Yes) return false;
  } else if (cnDB_) {
    SchAndDB(name, cnDB_, flDB_);
    AttribsAdd(name);
    autoOnly_ = EditorModified();
  }

  setStartControls(!name.isEmpty());
  FillingGrid(name);
  checkWritable();
  tellReadOnly();
  return true;
}

void frmKorvet::findDatabase(const StartOptions& options) {
  // --db first, then the setting (a team's server URL, say), then the usual places.
  const QString configured = QSettings().value(kDatabaseSetting).toString();
  if (!options.dbFile.isEmpty())
    dbPath_ = options.dbFile;
  else if (!configured.isEmpty() && options.dbFolders.isEmpty())
    dbPath_ = configured;
  else
    dbPath_ = options.dbFolders.isEmpty() ? FindDatabase() : FindDatabaseIn(options.dbFolders);
  // A server shows as its URL (never with a password); a file by its name.
  if (dbPath_.isEmpty())
    flDB_.clear();
  else
    flDB_ = IsServerUrl(dbPath_) ? DbDisplayName(dbPath_) : QFileInfo(dbPath_).fileName();
}

// The design named on the command line; without one the user is offered the
// open dialog first, and a cancelled dialog means no schematic.
QString frmKorvet::chooseStartSchematic(const StartOptions& options) {
  if (!options.schematic.isEmpty()) return options.schematic;
  return ChooseSchematic(nullptr, LastSchematicFolder());
}

// A file that cannot be read is reported (file and fault); the design open
// before, if any, stays open.
bool frmKorvet::loadIntoEditor(const QString& path) {
  QString error;
  if (!OpenInEditor(path, &error)) {
    ShowMessage(error, MsgIcon::Critical);
    return false;
  }
  const QString elsewhere = MarkOpenInThisWindow(path);
  if (!elsewhere.isEmpty()) ShowMessage(elsewhere, MsgIcon::Warning);
  const QString duplicates = DuplicateRefDesWarning(DuplicateRefDes());
  if (!duplicates.isEmpty()) ShowMessage(duplicates, MsgIcon::Warning);
  RememberSchematic(path);
  // Which field convention reads a KiCad design, so a surprise shows at once.
  if (const QString fields = EditorFieldsReport(); !fields.isEmpty()) tellStatus(fields);
  return true;
}

void frmKorvet::setSchematicControls(bool haveSchematic) {
  attributePanel_->setTypeEnabled(!haveSchematic);
  // A schematic file has no editor selection to show: the designator search
  // (Ctrl+F) takes the place of the selection button.
  cmdSelect_->setVisible(false);
  cmdDelete_->setVisible(!haveSchematic);
  cmdAdd_->setVisible(!haveSchematic);
  cmdSave_->setVisible(haveSchematic);
  layoutCanvas();
}

// The notice that the schematic in work is read-only.
void frmKorvet::tellReadOnly() {
  if (!readOnly_) return;
  // Short enough for the status bar of the smallest window; the folder is in the file menu's dialog.
  tellStatus(
      QStringLiteral("«") + QFileInfo(EditorFilePath()).fileName() +
      QStringLiteral("» открыт только для чтения: сохраните схему в другой файл (Файл → Сохранить как…)"));
}

void frmKorvet::setStartControls(bool haveSchematic) {
  setSchematicControls(haveSchematic);
  optPost_->setEnabled(true);
  optPere_->setEnabled(true);
  optPostClick();
  cmdTitle_->setVisible(cnDB_);
  layoutCanvas();
  txtNote_->hide();
  lblMode_->hide();
  titlePanel_->sendFirmToBack();
}

void frmKorvet::SchAndDB(const QString& schName, bool& cnDB, QString& flDB) {
  if (schName.isEmpty() || !cnDB || SchInDB(schName)) return;
  const MsgAnswer add = ShowMessage(QStringLiteral("Схема ") + quoted(schName) + QLatin1Char('\n') +
                                        QStringLiteral("отсутствует в базе данных ") + quoted(flDB) +
                                        QStringLiteral(" .\nДобавить ее в базу данных?"),
                                    MsgIcon::Question, MsgButtons::YesNo);
  if (add == MsgAnswer::Yes) {
    if (DocsAdd(schName)) {
      tellStatus(QStringLiteral("Схема ") + quoted(schName) + QStringLiteral(" добавлена в базу ") +
                 quoted(flDB));
      lblDB_->setText(flDB);
    } else {
      ShowMessage(QStringLiteral("Схема ") + quoted(schName) + QStringLiteral("\nв базу ") + quoted(flDB) +
                      QStringLiteral(" не добавлена"),
                  MsgIcon::Warning);
      flDB.clear();
      cnDB = false;
    }
    return;
  }
  // Declined: the title-block button offers to connect the schematic later.
  cmdTitle_->setText(QStringLiteral("Подкл. к &БД"));
  cmdTitle_->setToolTip(QStringLiteral("Подключиться к ") + flDB);
  setWindowHeightTwips(kHeightShortTwips);
  flDB.clear();
}

}  // namespace korvet
