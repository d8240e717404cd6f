// SPDX-License-Identifier: Apache-2.0
#include "app/AttributePanel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <optional>

#include "app/GroupAssign.h"
#include "app/Twips.h"
#include "app/ValueOrder.h"
#include "app/frmMenu.h"
#include "db/WorkWithDB.h"
#include "naming/Func.h"
#include "naming/Session.h"
#include "naming/Text.h"
#include "sch/DBXUTILS.h"
#include "sch/Dbx.h"
#include "sch/Editor.h"
#include "sch/WorkWithSCH.h"

namespace korvet {
namespace {

// The panel's corner on the window; controls are placed in window twips.
constexpr int kPanelLeft = 990;
constexpr int kPanelTop = 315;
constexpr int kPanelWidth = 6630;
constexpr int kPanelHeight = 1905;

QRect placeOnPanel(int left, int top, int width, int height) {
  return TwipsRect(left, top, width, height).translated(-TwipsRect(kPanelLeft, kPanelTop, 0, 0).topLeft());
}

QFont rowFont() {
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(8.25);
  font.setBold(true);
  return font;
}

// The colours the captions take: grey letters at rest, window-text letters while editing.
QColor grayText() {
  return QApplication::palette().color(QPalette::Disabled, QPalette::Text);
}
QColor windowText() {
  return QApplication::palette().color(QPalette::Active, QPalette::WindowText);
}

void setTextColour(QLabel* label, const QColor& colour) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
}

void setBackground(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(role, colour);
  widget->setPalette(palette);
}

// A value holding "{" is a placeholder left by the symbol library: not filled in.
QString shown(const QString& value) {
  return value.contains(QLatin1Char('{')) ? QString() : value;
}

// Focus leaving for another window (the combo box's own list, the pick list, a
// message box, another application) is not the user leaving the row.
bool leavesRow(const QFocusEvent& event) {
  return event.reason() != Qt::PopupFocusReason && event.reason() != Qt::ActiveWindowFocusReason;
}

// The value of the component's first attribute `name` exactly as the schematic
// holds it (a library placeholder too); nothing when it has no such attribute.
std::optional<QString> valueInSchematic(const QString& refDes, const QString& name) {
  if (!BeginConversation(QString())) return std::nullopt;
  std::optional<QString> found;
  TAttribute attr;
  for (std::int32_t s = TGetFirstCompAttribute(Conversation(), refDes, attr); s == DBX_OK && !found;
       s = TGetNextCompAttribute(Conversation(), attr)) {
    if (TrimDbxString(attr.name) == name) found = TrimDbxString(attr.value);
  }
  EndConversation();
  return found;
}

}  // namespace

AttributePanel::AttributePanel(PanelHost& host, QWidget* parent)
    : QWidget(parent),
      host_(host),
      rows_{{{"Title", "TIT"},
             {"Type", ""},
             {"SType", "STY"},
             {"Value", ""},
             {"Addit", ""},
             {"Docum", "DCU"}}} {
  setObjectName(QStringLiteral("AttributePanel"));
  setGeometry(TwipsRect(kPanelLeft, kPanelTop, kPanelWidth, kPanelHeight));
  createRow(kTitle, "Title", " Название", 315, true);
  createRow(kType, "Type", " Тип", 630, false);
  createRow(kSType, "SType", " Подтип", 945, true);
  createRow(kValue, "Value", " Номинал", 1260, true);
  createRow(kAddit, "Addit", " Доб. инф.", 1575, false);
  createRow(kDocum, "Docum", " Документ", 1890, true);

  // The type text box stands out and tells what it holds.
  QLineEdit* txtType = rows_[kType].txt;
  setBackground(txtType, QPalette::Base, QApplication::palette().color(QPalette::Light));
  txtType->setCursor(Qt::ArrowCursor);
  txtType->setToolTip(QStringLiteral("Тип изделия"));
  rows_[kType].cbo->setGeometry(placeOnPanel(990, 630, 5565, 315));
  // The selection colour: Windows' own palette makes the inactive one the window's grey,
  // which would not show on the caption's white ground.
  setTextColour(rows_[kTitle].lbl, QApplication::palette().color(QPalette::Active, QPalette::Highlight));
  setTextColour(rows_[kType].lbl, QApplication::palette().color(QPalette::Dark));
}

AttributePanel::~AttributePanel() {
  // The boxes are destroyed after this object; their last focus change must not reach the handlers.
  for (const Row& row : rows_) {
    row.txt->removeEventFilter(this);
    row.cbo->removeEventFilter(this);
    row.lbl->removeEventFilter(this);
  }
}

void AttributePanel::createRow(RowIndex index, const char* code, const char* caption, int top, bool sorted) {
  Row& row = rows_.at(static_cast<std::size_t>(index));
  const QString name = QString::fromLatin1(code);
  const QFont font = rowFont();

  row.cbo = new QComboBox(this);
  row.cbo->setObjectName(QStringLiteral("cbo") + name);
  row.cbo->setEditable(true);
  row.cbo->setInsertPolicy(QComboBox::NoInsert);
  row.cbo->setCompleter(nullptr);  // the text is what the user typed, never a guess
  row.cbo->setFont(font);
  row.cbo->setGeometry(placeOnPanel(990, top, 5550, 315));
  row.cbo->setProperty("sorted", sorted);
  setBackground(row.cbo, QPalette::Base, QApplication::palette().color(QPalette::ToolTipBase));
  row.cbo->installEventFilter(this);
  connect(row.cbo, &QComboBox::activated, this, [this] { host_.Attr2grid(host_.refDes()); });

  // At rest the text box lies in front of the combo box.
  row.txt = new QLineEdit(this);
  row.txt->setObjectName(QStringLiteral("txt") + name);
  row.txt->setReadOnly(true);
  row.txt->setFocusPolicy(Qt::NoFocus);
  row.txt->setAlignment(Qt::AlignCenter);
  row.txt->setFont(font);
  row.txt->setGeometry(placeOnPanel(990, top, 5565, 330));
  row.txt->installEventFilter(this);

  row.lbl = new QLabel(QString::fromUtf8(caption), this);
  row.lbl->setObjectName(QStringLiteral("lbl") + name);
  row.lbl->setFrameShape(QFrame::Box);
  row.lbl->setAutoFillBackground(true);
  row.lbl->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  setBackground(row.lbl, QPalette::Window, QApplication::palette().color(QPalette::Base));
  setTextColour(row.lbl, grayText());
  row.lbl->setGeometry(placeOnPanel(6540, top, 1080, 330));
  row.lbl->installEventFilter(this);
}

AttributePanel::Row* AttributePanel::rowOf(const QObject* control) {
  for (Row& row : rows_) {
    if (row.txt == control || row.cbo == control || row.lbl == control) return &row;
  }
  return nullptr;
}

void AttributePanel::AttribsIntoFormAndDB(const QString& refDes) {
  if (refDes.isEmpty()) {
    loadedRef_.clear();
    loaded_ = {};
    for (const Row& row : rows_) {
      row.txt->clear();
      row.cbo->setEditText(QString());
    }
    return;
  }
  if (!BeginConversation(kPrefixAttribsIntoFormAndDB)) return;  // reported; the rows keep what they showed
  const ComponentAttribs a = AttribsFromSch(refDes);
  loadedRef_ = refDes;
  loaded_ = a;
  const QString letters = RefDesLetters(refDes);
  const QString schematic = host_.schematicKey();
  Attribs2DB(schematic, refDes, a.Title, a.Type, a.SType, a.Value, a.Addit, a.Docum, a.Note);
  const std::array<QString, kRows> values{a.Title, a.Type, a.SType, a.Value, a.Addit, a.Docum};
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const Row& row = rows_.at(i);
    AttrCboList(schematic, row.cbo, row.txt, values.at(i), letters, QString::fromLatin1(row.attribute));
  }
  host_.setNoteText(a.Note);
  EndConversation();
}

void AttributePanel::AttrCboList(const QString& schFile, QComboBox* cboCtrl, QLineEdit* txtCtrl,
                                 const QString& strCtrl, const QString& chrRefDes, const QString& aName) {
  cboCtrl->clear();
  const QStringList values = AttrDBList(schFile, chrRefDes, aName);
  QString tip;
  for (const QString& value : values) tip = Trim(tip + QStringLiteral("   ") + value);
  // The empty entry stays first; values by magnitude, names as text.
  QStringList listed = values;
  if (cboCtrl->property("sorted").toBool()) SortValues(listed);
  cboCtrl->addItem(QString());
  cboCtrl->addItems(listed);
  const QString text = shown(strCtrl);
  cboCtrl->setEditText(text);
  txtCtrl->setToolTip(tip);
  txtCtrl->setText(text);
}

AttributeTexts AttributePanel::attributeTexts() const {
  // The grid composes the line from the Type text box, the other rows from their combo boxes.
  return {rows_[kTitle].cbo->currentText(), rows_[kType].txt->text(),
          rows_[kSType].cbo->currentText(), rows_[kValue].cbo->currentText(),
          rows_[kAddit].cbo->currentText(), rows_[kDocum].cbo->currentText()};
}

void AttributePanel::setTypeEnabled(bool enabled) {
  // The type of a placed part comes from its library symbol; it is typed only without a schematic.
  rows_[kType].txt->setEnabled(enabled);
  rows_[kType].cbo->setEnabled(enabled);
}

void AttributePanel::txtClick(Row& row) {
  beginEdit(row);
  row.cbo->setFocus(Qt::MouseFocusReason);
}

void AttributePanel::beginEdit(Row& row) {
  setTextColour(row.lbl, windowText());
  row.cbo->raise();
}

QString AttributePanel::loadedValue(const Row& row) const {
  const QString attribute = QString::fromLatin1(row.attribute);
  for (int i = 0; i < static_cast<int>(kAttribNames.size()); ++i) {
    if (kAttribNames.at(static_cast<std::size_t>(i)) == attribute) return loaded_.at(i);
  }
  return {};
}

void AttributePanel::cboLostFocus(Row& row) {
  if (editing_ == &row) editing_ = nullptr;
  setTextColour(row.lbl, grayText());
  const QString value = row.cbo->currentText();
  const QString refDes = host_.refDes();
  const QString attribute = QString::fromLatin1(row.attribute);
  // Leaving the Docum row also takes the schematic shown in the window as the one in work.
  if (&row == &rows_[kDocum]) SetCurrentSchematicName(host_.schematicKey());
  row.txt->raise();
  // Passing through a field changes nothing in the schematic (the database
  // copy is brought in step all the same); only a value the schematic does not
  // show yet is written (an attribute the component lacks is added), and that
  // edit can be undone.
  const std::optional<QString> before = refDes.isEmpty() ? std::nullopt : valueInSchematic(refDes, attribute);
  const QString held = before.value_or(QString());
  const bool changed = before ? *before != value : !Trim(value).isEmpty();
  QString kept = value;
  if (!refDes.isEmpty() && changed) {
    if (Attr2sch(refDes, attribute, value)) {
      if (refDes == loadedRef_) {
        for (int i = 0; i < static_cast<int>(kAttribNames.size()); ++i) {
          if (kAttribNames.at(static_cast<std::size_t>(i)) == attribute) loaded_.at(i) = value;
        }
      }
      host_.attributesChanged(QStringLiteral("%1 %2").arg(refDes, row.lbl->text().trimmed()), refDes,
                              {{refDes, attribute, held, value}});
    } else if (&row != &rows_[kType] && !EditorFilePath().isEmpty()) {
      // Refused by the open design (the link told the user why): the row shows what
      // the schematic holds. The type is typed only with no design open.
      kept = shown(held);
      row.cbo->setEditText(kept);
    }
  }
  row.txt->setText(kept);
  Attr2DB(host_.schematicKey(), refDes, attribute, kept);
  host_.Attr2grid(refDes);
}

void AttributePanel::lblDblClick(const Row& row) {
  if (*row.column == '\0') return;  // Type, Value and Addit are not assigned to groups
  AssignToGroup(host_, host_.refDes(), rows_[kType].txt->text(), QString::fromLatin1(row.attribute),
                QString::fromLatin1(row.column), row.cbo->currentText());
}

void AttributePanel::lblMouseUp(const Row& row, const QMouseEvent& event) {
  if (event.button() != Qt::RightButton) return;
  pickList(row, event.position().toPoint());
}

void AttributePanel::pickList(const Row& row, QPoint at) {
  const QString letters = RefDesLetters(host_.refDes());
  if (&row == &rows_[kValue] && !Like(letters, QStringLiteral("[CRL]*"))) return;
  if (&row != &rows_[kTitle] && &row != &rows_[kValue] && &row != &rows_[kDocum]) return;
  AttribMenu(host_.form(), letters, row.lbl, row.cbo, at);
}

// The pick list of the field in work, or of the Title when no field is in work;
// it opens below the caption.
void AttributePanel::openPickList() {
  if (host_.refDes().isEmpty()) return;
  Row& row = editing_ ? *editing_ : rows_[kTitle];
  if (!editing_) {
    beginEdit(row);
    row.cbo->setFocus(Qt::OtherFocusReason);
  }
  pickList(row, QPoint(0, 0));
}

void AttributePanel::assignToGroup(const QString& attribute) {
  for (Row& row : rows_) {
    if (QString::fromLatin1(row.attribute) != attribute) continue;
    // A value being typed is committed first, so the group gets what the user sees.
    if (editing_) host_.focusGrid();
    lblDblClick(row);
    return;
  }
}

void AttributePanel::editFirstField() {
  if (host_.refDes().isEmpty()) return;
  txtClick(rows_[kTitle]);
}

// Enter commits the field and Esc puts back the value it had; both hand the
// keyboard back to the grid. F4 and the context-menu key open the pick list.
bool AttributePanel::rowKey(Row& row, const QKeyEvent& key) {
  if (row.cbo->view() && row.cbo->view()->isVisible()) return false;  // the combo box's own list
  switch (key.key()) {
    case Qt::Key_Escape:
      row.cbo->setEditText(shown(loadedRef_ == host_.refDes() ? loadedValue(row) : row.txt->text()));
      [[fallthrough]];
    case Qt::Key_Return:
    case Qt::Key_Enter:
      host_.focusGrid();
      if (row.cbo->hasFocus()) row.cbo->clearFocus();
      return true;
    case Qt::Key_F4:
    case Qt::Key_Menu:
      if (&row != &rows_[kTitle] && &row != &rows_[kValue] && &row != &rows_[kDocum]) return false;
      pickList(row, QPoint(0, 0));
      return true;
    default: return false;
  }
}

bool AttributePanel::eventFilter(QObject* watched, QEvent* event) {
  Row* row = rowOf(watched);
  if (!row) return QWidget::eventFilter(watched, event);
  const QEvent::Type type = event->type();
  if (watched == row->txt) {
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) return true;  // no selecting
    if (type == QEvent::MouseButtonRelease) {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::LeftButton && row->txt->rect().contains(mouse->position().toPoint())) {
        txtClick(*row);
        return true;
      }
    }
  } else if (watched == row->cbo) {
    if (type == QEvent::FocusIn) editing_ = row;
    if (type == QEvent::FocusIn && leavesRow(*static_cast<QFocusEvent*>(event))) {
      beginEdit(*row);  // reached by a click on the text box, a pick from the menu or the Tab key
    } else if (type == QEvent::KeyPress || type == QEvent::ShortcutOverride) {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (type == QEvent::ShortcutOverride) {
        // Esc and Enter belong to the field, not to a window shortcut.
        if (key->key() == Qt::Key_Escape || key->key() == Qt::Key_F4) event->accept();
      } else if (rowKey(*row, *key)) {
        return true;
      }
    } else if (type == QEvent::KeyRelease) {
      host_.Attr2grid(host_.refDes());
    } else if (type == QEvent::FocusOut && leavesRow(*static_cast<QFocusEvent*>(event))) {
      cboLostFocus(*row);
    }
  } else if (watched == row->lbl) {
    if (type == QEvent::MouseButtonDblClick) {
      lblDblClick(*row);
      return true;
    }
    if (type == QEvent::MouseButtonRelease) lblMouseUp(*row, *static_cast<QMouseEvent*>(event));
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace korvet
