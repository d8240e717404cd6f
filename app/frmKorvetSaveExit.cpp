// Saving the schematic, leaving the application, the end of the window, and
// the banner's link to the maker's page.

#include <QCloseEvent>
#include <QLabel>
#include <QUrl>

#include "app/Banner.h"
#include "app/Desktop.h"
#include "app/frmKorvet.h"
#include "naming/Message.h"
#include "sch/DBXUTILS.h"
#include "sch/Dbx.h"

namespace korvet {
namespace {

std::int32_t openConversation() {
  return TOpenDesign(kDbxOpenMode, kDbxOpenTimeout, kDbxOpenKind, Conversation());
}

std::int32_t closeConversation() {
  return TCloseDesign(Conversation(), QString());
}

}  // namespace

void frmKorvet::cmdSaveClick() {
  closeConversation();
  std::int32_t status = openConversation();
  if (status == DBX_OK) status = TSaveDesign(Conversation());
  if (status == DBX_OK) status = closeConversation();
  if (status == DBX_OK) {
    ShowMessage(QStringLiteral("Схема сохранена успешно!"), MsgIcon::Information);
    return;
  }
  const QString text = QStringLiteral("Схема не сохранена!\n") + kPrefixSaveReason + DbxStatusText(status);
  closeConversation();
  ShowMessage(text, MsgIcon::Warning);
}

void frmKorvet::cmdExitClick() {
  if (!lblSch_->text().isEmpty()) {
    // The question's first letter is a Latin C, as the system has always shown it.
    const MsgAnswer save = ShowMessage(QStringLiteral("Cохранить схему при выходе?"), MsgIcon::Question,
                                       MsgButtons::YesNoCancel);
    if (save == MsgAnswer::Cancel) return;
    if (save == MsgAnswer::Yes) {
      hide();
      closeConversation();
      std::int32_t status = openConversation();
      if (status == DBX_OK) status = TSaveDesign(Conversation());
      if (status != DBX_OK) {
        const QString text =
            QStringLiteral("Схема не сохранена\n") + kPrefixSaveReason + DbxStatusText(status);
        closeConversation();
        ShowMessage(text, MsgIcon::Warning);
        // The edits exist only in the open design: the window comes back so that
        // they are not lost with it.
        show();
        return;
      } else {
        closeConversation();
        ShowMessage(QStringLiteral("Схема сохранена успешно"), MsgIcon::Information);
      }
    } else {
      closeConversation();
    }
  }
  close();
}

// The end of the window, by the exit button or the frame's close button (which
// asks nothing): any conversation left open is closed.
void frmKorvet::closeEvent(QCloseEvent* event) {
  closeConversation();
  event->accept();
}

void frmKorvet::imgBanerClick() {
  OpenWithDesktop(QUrl(QString::fromLatin1(kMakerUrl)));
}

}  // namespace korvet
