// SPDX-License-Identifier: Apache-2.0
// The menu bar, the grid's context menu and the keys: every command of the
// window is reachable from the keyboard. Also the undo history of attribute
// edits and the designator search.

#include <QAction>
#include <QApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSessionManager>
#include <QShortcut>
#include <QStatusBar>
#include <QTableWidget>
#include <QUndoStack>

#include "app/AboutDialog.h"
#include "app/Desktop.h"
#include "app/EditHistory.h"
#include "app/FieldMappingDialog.h"
#include "app/SpecItemsDialog.h"
#include "app/frmKorvet.h"
#include "documents/SchematicTitle.h"
#include "naming/Message.h"
#include "sch/Editor.h"

namespace korvet {
namespace {

// The attributes a group assignment gives, with the captions the menus show.
struct GroupAttribute {
  const char* attribute;
  const char* caption;
};
constexpr GroupAttribute kGroupAttributes[] = {{"Title", "Присвоить группе название"},
                                               {"SType", "Присвоить группе подтип"},
                                               {"Docum", "Присвоить группе документ"}};

QAction* menuEntry(QMenu* menu, const QString& text, const QKeySequence& keys = {}) {
  QAction* action = menu->addAction(text);
  action->setShortcut(keys);
  return action;
}

}  // namespace

void frmKorvet::createMenus() {
  QMenu* file = menuBar_->addMenu(QStringLiteral("&Файл"));
  connect(menuEntry(file, QStringLiteral("&Открыть…"), QKeySequence::Open), &QAction::triggered, this,
          &frmKorvet::openSchematicDialog);
  recentMenu_ = file->addMenu(QStringLiteral("&Недавние файлы"));
  connect(recentMenu_, &QMenu::aboutToShow, this, &frmKorvet::fillRecentMenu);
  saveAction_ = menuEntry(file, QStringLiteral("&Сохранить"), QKeySequence::Save);
  connect(saveAction_, &QAction::triggered, this, &frmKorvet::cmdSaveClick);
  saveAsAction_ = menuEntry(file, QStringLiteral("Сохранить &как…"), QKeySequence::SaveAs);
  connect(saveAsAction_, &QAction::triggered, this, [this] { SaveAs(); });
  file->addSeparator();
  connect(menuEntry(file, QStringLiteral("&Выход"), QKeySequence::Quit), &QAction::triggered, this,
          &frmKorvet::cmdExitClick);

  QMenu* edit = menuBar_->addMenu(QStringLiteral("&Правка"));
  QAction* undo = undo_->createUndoAction(this, QStringLiteral("&Отменить"));
  undo->setShortcut(QKeySequence::Undo);
  QAction* redo = undo_->createRedoAction(this, QStringLiteral("&Повторить"));
  // Ctrl+Y as the menu shows it, and the desktop's own redo keys (once each).
  QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
  const QKeySequence ctrlY(Qt::CTRL | Qt::Key_Y);
  redoKeys.removeAll(ctrlY);
  redoKeys.prepend(ctrlY);
  redo->setShortcuts(redoKeys);
  edit->addAction(undo);
  edit->addAction(redo);
  edit->addSeparator();
  connect(menuEntry(edit, QStringLiteral("&Найти позиционное обозначение…"), QKeySequence::Find),
          &QAction::triggered, this, &frmKorvet::findDesignator);
  connect(menuEntry(edit, QStringLiteral("Стандартный &список значений"), QKeySequence(Qt::Key_F4)),
          &QAction::triggered, this, &frmKorvet::openPickList);
  for (const GroupAttribute& group : kGroupAttributes) {
    const QString attribute = QString::fromLatin1(group.attribute);
    connect(menuEntry(edit, QString::fromUtf8(group.caption)), &QAction::triggered, this,
            [this, attribute] { assignCurrentToGroup(attribute); });
  }

  QMenu* documents = menuBar_->addMenu(QStringLiteral("&Документы"));
  // The same slots as the buttons, so both stay alike.
  QAction* pe = menuEntry(documents, QStringLiteral("&Перечень элементов"));
  connect(pe, &QAction::triggered, this, &frmKorvet::cmdPEClick);
  QAction* sp = menuEntry(documents, QStringLiteral("&Спецификация"));
  connect(sp, &QAction::triggered, this, &frmKorvet::cmdSPClick);
  QAction* vp = menuEntry(documents, QStringLiteral("&Ведомость покупных изделий (ВП)"));
  connect(vp, &QAction::triggered, this, &frmKorvet::cmdVPClick);
  // The sheets as they will print, before anything is written.
  QAction* previewPe = menuEntry(documents, QStringLiteral("Предпросмотр п&еречня элементов…"));
  connect(previewPe, &QAction::triggered, this, [this] { previewDocument(true); });
  QAction* previewSp = menuEntry(documents, QStringLiteral("Предпросмотр спе&цификации…"));
  connect(previewSp, &QAction::triggered, this, [this] { previewDocument(false); });
  connect(documents, &QMenu::aboutToShow, this, [this, pe, sp, vp, previewPe, previewSp] {
    pe->setEnabled(cmdPE_->isEnabled());
    sp->setEnabled(cmdSP_->isEnabled());
    vp->setEnabled(cmdSP_->isEnabled());
    previewPe->setEnabled(cmdPE_->isEnabled());
    previewSp->setEnabled(cmdSP_->isEnabled());
  });
  documents->addSeparator();
  connect(menuEntry(documents, QStringLiteral("&Основная надпись")), &QAction::triggered, cmdTitle_,
          &QPushButton::click);
  QAction* intoSchematic = menuEntry(documents, kWriteIntoSchematic);
  connect(intoSchematic, &QAction::triggered, this, &frmKorvet::writeTitleIntoSchematic);
  // The specification's lines the schematic does not hold, kept in the database.
  QAction* specItems = menuEntry(documents, QStringLiteral("Сос&тав спецификации…"));
  connect(documents, &QMenu::aboutToShow, this,
          [this, specItems] { specItems->setEnabled(databaseConnected() && !schematicKey().isEmpty()); });
  connect(specItems, &QAction::triggered, this, [this] { OpenSpecItems(schematicKey(), this); });

  // A KiCad design's fields as the user maps them, saved as a profile.
  QAction* fieldMapping = menuEntry(documents, QStringLiteral("Соответствие полей &KiCad…"));
  connect(documents, &QMenu::aboutToShow, this, [fieldMapping, intoSchematic] {
    fieldMapping->setEnabled(IsKicad(EditorFormat()));
    intoSchematic->setEnabled(IsKicad(EditorFormat()));
  });
  connect(fieldMapping, &QAction::triggered, this, [this] {
    FieldMappingDialog dialog(this);
    if (dialog.exec() == QDialog::Accepted)
      tellStatus(
          QStringLiteral("Профиль полей «%1» сохранён; схема будет прочитана по нему при следующем открытии")
              .arg(dialog.savedProfile()));
  });

  QMenu* help = menuBar_->addMenu(QStringLiteral("&Справка"));
  connect(menuEntry(help, QStringLiteral("&О программе"), QKeySequence(Qt::Key_F1)), &QAction::triggered,
          this, &frmKorvet::showAbout);

  // The session's end asks like the exit button.
  connect(qApp, &QGuiApplication::commitDataRequest, this, &frmKorvet::sessionEnds);
}

void frmKorvet::fillRecentMenu() {
  recentMenu_->clear();
  const QStringList recent = RecentSchematics();
  for (const QString& path : recent) {
    connect(recentMenu_->addAction(path), &QAction::triggered, this, [this, path] { OpenSchematic(path); });
  }
  if (recent.isEmpty()) recentMenu_->addAction(QStringLiteral("(нет)"))->setEnabled(false);
}

void frmKorvet::showAbout() {
  ShowAboutDialog(this);
}

// Ctrl+F: the component with the designator typed (any letter case) comes on show.
void frmKorvet::findDesignator() {
  bool ok = false;
  const QString wanted =
      QInputDialog::getText(this, QStringLiteral("Найти"), QStringLiteral("Позиционное обозначение:"),
                            QLineEdit::Normal, QString(), &ok)
          .trimmed();
  if (!ok || wanted.isEmpty()) return;
  if (ShowComponent(wanted)) {
    grid_->setFocus(Qt::ShortcutFocusReason);
    return;
  }
  tellStatus(QStringLiteral("Позиционное обозначение ") + wanted + QStringLiteral(" в схеме не найдено"));
}

void frmKorvet::openPickList() {
  attributePanel_->openPickList();
}

void frmKorvet::assignCurrentToGroup(const QString& attribute) {
  attributePanel_->assignToGroup(attribute);
}

// The grid's context menu (right button or the context-menu key) on the current row.
void frmKorvet::showGridMenu(const QPoint& at) {
  if (txtRefDes_->text().isEmpty()) return;
  QMenu menu(this);
  menu.addAction(QStringLiteral("Изменить атрибуты"), this, [this] { attributePanel_->editFirstField(); });
  menu.addAction(QStringLiteral("Стандартный список значений"), this, &frmKorvet::openPickList);
  menu.addSeparator();
  for (const GroupAttribute& group : kGroupAttributes) {
    const QString attribute = QString::fromLatin1(group.attribute);
    menu.addAction(QString::fromUtf8(group.caption), this,
                   [this, attribute] { assignCurrentToGroup(attribute); });
  }
  // The context-menu key opens it at the current row rather than at the pointer.
  QPoint place = at;
  if (const QTableWidgetItem* item = grid_->currentItem(); item && !grid_->viewport()->rect().contains(at))
    place = grid_->visualItemRect(item).bottomLeft();
  menu.exec(grid_->viewport()->mapToGlobal(place));
}

void frmKorvet::sessionEnds(QSessionManager& manager) {
  if (!hasUnsavedEdits()) return;
  if (!manager.allowsInteraction()) return;  // nothing may be asked: the edits stay in the .bak-less design
  const bool leave = confirmLeave();
  manager.release();
  if (!leave) {
    manager.cancel();
    return;
  }
  leaveConfirmed_ = true;
}

void frmKorvet::focusGrid() {
  grid_->setFocus(Qt::OtherFocusReason);
}

void frmKorvet::writeTitleIntoSchematic() {
  const SchematicTitleBlock before = EditorTitleBlock();
  const SchematicTitleBlock shown = EditorShownTitleBlock();
  const SchematicTitleBlock after =
      KeepTextVariables(before, shown, TitleIntoSchematic(titlePanel_->shownRecord(), shown));
  if (after == before) {
    tellStatus(QStringLiteral("Штамп схемы уже содержит эту основную надпись"));
    return;
  }
  QString message;
  if (!SetEditorTitleBlock(after, &message)) {
    ShowMessage(QStringLiteral("Основная надпись не записана в штамп схемы: %1").arg(message),
                MsgIcon::Warning);
    return;
  }
  if (!message.isEmpty()) ShowMessage(message, MsgIcon::Information);
  undo_->push(new TitleBlockEditCommand(kWriteIntoSchematic, before, after, [this] { updateTitle(); }));
  tellStatus(
      QStringLiteral("Основная надпись записана в штамп схемы; она попадёт в файл при сохранении схемы"));
  updateTitle();
}

void frmKorvet::attributesChanged(const QString& what, const QString& refDes,
                                  const std::vector<AttributeChange>& changes) {
  auto refresh = [this](const QString& ref, bool many) {
    if (many) {
      // FillingGrid keeps the component on show when it is still in the list.
      if (!ShowComponent(ref)) txtRefDes_->setText(ref);
      FillingGrid(lblSch_->text());
    } else if (txtRefDes_->text() == ref) {
      txtRefDesChange(ref);
    } else {
      ShowComponent(ref);
    }
    updateTitle();
  };
  undo_->push(new AttributeEditCommand(what, lblSch_->text(), refDes, changes, refresh));
  statusBar_->clearMessage();  // what it told (a save) is no longer so
  tellReadOnly();
  updateTitle();
}

}  // namespace korvet
