// SPDX-License-Identifier: Apache-2.0
// Saving the schematic (and saving it as another file), leaving the
// application by any way (the exit button, the frame, the session's end), the
// file that may not be written, the title bar, and the banner's link to the
// maker's page.

#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QUndoStack>
#include <QUrl>

#include "app/Banner.h"
#include "app/Desktop.h"
#include "app/DocumentNotice.h"
#include "app/frmKorvet.h"
#include "naming/Message.h"
#include "naming/Session.h"
#include "sch/DBXUTILS.h"
#include "sch/Dbx.h"
#include "sch/Editor.h"
#include "sch/WorkWithSCH.h"

namespace korvet {
namespace {

const QString kGeometryKey = QStringLiteral("window/geometry");

std::int32_t closeConversation() {
  return TCloseDesign(Conversation(), QString());
}

QString quoted(const QString& text) {
  return QStringLiteral("«") + text + QStringLiteral("»");
}

// Write access as the file's mode tells it (a mode without any write bit is
// read-only even for a user who could override it), and a folder the atomic
// replacement can create its temporary file in.
bool writable(const QString& path) {
  const QFileInfo file(path);
  constexpr QFile::Permissions kWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
  if (!file.isWritable() || !(file.permissions() & kWrite)) return false;
  return QFileInfo(file.absolutePath()).isWritable();
}

}  // namespace

// A new line replaces the notice of written documents too.
void frmKorvet::tellStatus(const QString& text) {
  documentNotice_->hide();
  statusBar_->showMessage(text);
}

void frmKorvet::clearStatus() {
  documentNotice_->hide();
  statusBar_->clearMessage();
}

QString frmKorvet::statusText() const {
  const QString message = statusBar_->currentMessage();
  return message.isEmpty() && !documentNotice_->isHidden() ? documentNotice_->text() : message;
}

bool frmKorvet::restoreGeometryFromSettings() {
  return restoreGeometry(QSettings().value(kGeometryKey).toByteArray());
}

// The file name, `*` while there are unsaved edits, and a word when it may not be written.
void frmKorvet::updateTitle() {
  const QString path = EditorFilePath();
  if (path.isEmpty()) {
    setWindowTitle(kMessageTitle);
    setWindowModified(false);
    return;
  }
  QString name = QFileInfo(path).fileName() + QStringLiteral("[*]");
  if (readOnly_) name += QStringLiteral(" (только чтение)");
  setWindowTitle(name + QStringLiteral(" —") + kMessageTitle);
  setWindowModified(hasUnsavedEdits());
}

bool frmKorvet::hasUnsavedEdits() const {
  if (!undo_->isClean()) return true;
  return EditorModified() && !autoOnly_;
}

// A schematic that cannot be written is worked on read-only: the user is told
// once, in the status bar, and saving offers another file.
void frmKorvet::checkWritable() {
  const QString path = EditorFilePath();
  readOnly_ = !path.isEmpty() && !writable(path);
  if (saveAction_) saveAction_->setEnabled(!path.isEmpty());
  if (saveAsAction_) saveAsAction_->setEnabled(!path.isEmpty());
  updateTitle();
}

void frmKorvet::cmdSaveClick() {
  saveDesign(false);
}

bool frmKorvet::saveDesign(bool exiting) {
  checkWritable();
  const QString path = EditorFilePath();
  if (readOnly_) {
    const MsgAnswer other =
        ShowMessage(QStringLiteral("Файл ") + quoted(path) +
                        QStringLiteral(" открыт только для чтения: схема в него не записана.\n"
                                       "Сохранить схему в другой файл?"),
                    MsgIcon::Warning, MsgButtons::YesNo);
    return other == MsgAnswer::Yes && SaveAs();
  }
  const std::int32_t status = SaveSchematic();
  if (status == DBX_OK) {
    autoOnly_ = false;
    undo_->clear();
    tellStatus(QStringLiteral("Схема сохранена: ") + path);
    updateTitle();
    return true;
  }
  QString text =
      (exiting ? QStringLiteral("Схема не сохранена\n") : QStringLiteral("Схема не сохранена!\n")) +
      kPrefixSaveReason + DbxStatusText(status);
  // The file and what the system said about it.
  if ((status == DBX_UNABLE_TO_OPEN_FILE || status == DBX_CACHE_CONFLICT) &&
      !LastEditorFault().file.isEmpty())
    text += QLatin1Char('\n') + LastEditorFault().text();
  closeConversation();
  ShowMessage(text, MsgIcon::Warning);
  return false;
}

bool frmKorvet::SaveAs(const QString& path) {
  const QString current = EditorFilePath();
  if (current.isEmpty()) return false;
  const QString target = path.isEmpty() ? ChooseSchematicTarget(this, current) : path;
  if (target.isEmpty()) return false;
  // A read-only file is not replaced by another name either.
  if (QFileInfo::exists(target) && !writable(target)) {
    ShowMessage(QStringLiteral("Схема не сохранена!\nФайл ") + quoted(target) +
                    QStringLiteral(" открыт только для чтения: выберите другой файл."),
                MsgIcon::Warning);
    return false;
  }
  closeConversation();
  QString error;
  if (!SaveEditorAs(target, &error)) {
    ShowMessage(QStringLiteral("Схема не сохранена!\n") + error, MsgIcon::Warning);
    return false;
  }
  // The copy is the design in work now, under its own name in the database.
  const QString name = SchematicName();
  SetCurrentSchematicName(name);
  RememberSchematic(EditorFilePath());
  undo_->clear();
  acceptNewSchematic(name);
  checkWritable();
  tellStatus(QStringLiteral("Схема сохранена в файл ") + EditorFilePath());
  return true;
}

void frmKorvet::cmdExitClick() {
  close();
}

// Unsaved edits live only in the open design: before it goes, the user may
// save them, drop them, or stay. Nothing is asked when there are none.
bool frmKorvet::confirmLeave() {
  if (leaveConfirmed_ || lblSch_->text().isEmpty() || !hasUnsavedEdits()) return true;
  const MsgAnswer save =
      ShowMessage(QStringLiteral("Сохранить схему при выходе?"), MsgIcon::Question, MsgButtons::YesNoCancel);
  if (save == MsgAnswer::Cancel) return false;
  if (save == MsgAnswer::Yes && !saveDesign(true)) return false;  // the window stays with the edits
  return true;
}

// Every way of closing (the exit button, the frame's button, Alt+F4) asks the same.
void frmKorvet::closeEvent(QCloseEvent* event) {
  if (!confirmLeave()) {
    event->ignore();
    return;
  }
  QSettings().setValue(kGeometryKey, saveGeometry());
  closeConversation();
  event->accept();
}

void frmKorvet::imgBanerClick() {
  OpenWithDesktop(QUrl(QString::fromLatin1(kMakerUrl)));
}

}  // namespace korvet
