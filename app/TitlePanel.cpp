// SPDX-License-Identifier: Apache-2.0
#include "app/TitlePanel.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDate>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTextEdit>
#include <QTimer>
#include <utility>

#include "app/TitleRules.h"
#include "app/Twips.h"
#include "app/VariableDataStrip.h"
#include "app/frmMenu.h"
#include "db/WorkWithDB.h"
#include "naming/Message.h"
#include "naming/Session.h"
#include "naming/Text.h"
#include "sch/Editor.h"

namespace korvet {
namespace {

// The panel's own area of the window: from the top of its first row down.
constexpr int kPanelTopTwips = 6930;
constexpr int kPanelHeightTwips = TitlePanel::kShownHeightTwips - kPanelTopTwips;
constexpr int kWindowWidthTwips = 8010;
constexpr double kCellFontPoints = 8.25;

// With their Alt keys (Alt+Н, Alt+Б): the button takes no Tab focus.
const QString kCaptionNormal = QStringLiteral("Осн. &надпись");
const QString kCaptionConnect = QStringLiteral("Подкл. к &БД");

// A caption as it reads, without the marker of its Alt key.
QString readAs(QString caption) {
  return caption.remove(QLatin1Char('&'));
}
const QString kTipShow = QStringLiteral("Отобразить основную надпись");
const QString kTipHide = QStringLiteral("Скрыть основную надпись");
const QString kTipConnectPrefix = QStringLiteral("Подключиться к ");

// The system colours the panel paints with.
QColor WindowBackground() {
  return QApplication::palette().color(QPalette::Base);
}
QColor WindowText() {
  return QApplication::palette().color(QPalette::Text);
}
QColor GreyText() {
  return QApplication::palette().color(QPalette::Disabled, QPalette::WindowText);
}
QColor TooltipBackground() {
  return QApplication::palette().color(QPalette::ToolTipBase);
}

bool isLabel(const QWidget* w) {
  return qobject_cast<const QLabel*>(w) != nullptr;
}

// The face of a cell: a label paints its window role, an editor its base.
void SetFace(QWidget* w, const QColor& colour) {
  QPalette p = w->palette();
  if (isLabel(w)) {
    p.setColor(QPalette::Window, colour);
    w->setAutoFillBackground(true);
  } else {
    p.setColor(QPalette::Base, colour);
    if (qobject_cast<QComboBox*>(w)) p.setColor(QPalette::Button, colour);
  }
  w->setPalette(p);
}

void SetLetters(QWidget* w, const QColor& colour) {
  QPalette p = w->palette();
  p.setColor(isLabel(w) ? QPalette::WindowText : QPalette::Text, colour);
  w->setPalette(p);
}

QString TextOf(const QWidget* box) {
  if (const auto* line = qobject_cast<const QLineEdit*>(box)) return line->text();
  if (const auto* edit = qobject_cast<const QTextEdit*>(box)) return edit->toPlainText();
  return {};
}

void SetTextOf(QWidget* box, const QString& text) {
  if (auto* line = qobject_cast<QLineEdit*>(box)) {
    line->setText(text);
  } else if (auto* edit = qobject_cast<QTextEdit*>(box); edit && edit->toPlainText() != text) {
    edit->setPlainText(text);
  }
}

QFont CellFont(const QFont& base, double points) {
  QFont font = base;
  font.setFamilies({QString::fromLatin1(kTitleFontFamily), base.family()});
  font.setPointSizeF(points);
  return font;
}

QWidget* MakeBox(const TitleFieldSpec& spec, QWidget* parent) {
  QWidget* box = nullptr;
  if (spec.flags & kMultiLine) {
    auto* edit = new QTextEdit(parent);
    edit->setAcceptRichText(false);
    edit->setTabChangesFocus(true);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QTextOption option = edit->document()->defaultTextOption();
    option.setAlignment((spec.flags & kCentred) ? Qt::AlignHCenter : Qt::AlignLeft);
    edit->document()->setDefaultTextOption(option);
    edit->setReadOnly(spec.flags & kLocked);
    if (spec.flags & kNoBorder) edit->setFrameShape(QFrame::NoFrame);
    box = edit;
  } else {
    auto* line = new QLineEdit(parent);
    line->setAlignment((spec.flags & kCentred) ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignVCenter));
    line->setFrame(!(spec.flags & kNoBorder));
    line->setReadOnly(spec.flags & kLocked);
    box = line;
  }
  box->setObjectName(QString::fromLatin1(spec.name));
  if (spec.flags & kDisabled) box->setEnabled(false);
  // Tab never stops in a cell that cannot be typed into (what is typed there would be lost).
  if (spec.flags & kLocked) box->setFocusPolicy(Qt::ClickFocus);
  if (spec.flags & kArrow) box->setCursor(Qt::ArrowCursor);
  // The change-number clicker answers the right button too: no edit menu there.
  if (spec.family == TitleFamily::ChangeNumber) box->setContextMenuPolicy(Qt::NoContextMenu);
  if (spec.fontPoints > 0) box->setFont(CellFont(box->font(), spec.fontPoints));
  if (spec.tooltip) box->setToolTip(QString::fromUtf8(spec.tooltip));
  SetFace(box, WindowBackground());
  return box;
}

QComboBox* MakeCombo(const TitleFieldSpec& spec, QWidget* parent) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QString::fromLatin1(spec.combo));
  combo->setProperty("Tag", QString::fromLatin1(spec.code));
  combo->setEditable(true);
  combo->setInsertPolicy(QComboBox::NoInsert);
  // Reached only through its text box, never by Tab while it lies hidden.
  combo->setFocusPolicy(Qt::ClickFocus);
  if (spec.fontPoints > 0) combo->setFont(CellFont(combo->font(), spec.fontPoints));
  if (spec.tooltip) combo->setToolTip(QString::fromUtf8(spec.tooltip));
  SetFace(combo, TooltipBackground());
  return combo;
}

}  // namespace

TitlePanel::TitlePanel(PanelHost& host, QWidget* parent) : QWidget(parent), host_(host) {
  setObjectName(QStringLiteral("TitlePanel"));
  setGeometry(TwipsRect(0, kPanelTopTwips, kWindowWidthTwips, kPanelHeightTwips));
  // The cells are sized for the small form font (8.25 pt) that the title block
  // was drawn with; the three large cells set their own.
  QFont small = font();
  small.setPointSizeF(kCellFontPoints);
  setFont(small);
  createLabels();
  createFields();
  strip_ = std::make_unique<VariableDataStrip>(host_.form());
  host_.form()->installEventFilter(this);  // the window's height shows or hides the panel
  updateVisibility();
}

TitlePanel::~TitlePanel() = default;

void TitlePanel::createLabels() {
  const QPoint origin = pos();
  for (const TitleLabelSpec& spec : TitleLabelSpecs()) {
    auto* label = new QLabel(QString::fromUtf8(spec.text), this);
    label->setObjectName(QString::fromLatin1(spec.name));
    label->setGeometry(
        TwipsRect(spec.box.left, spec.box.top, spec.box.width, spec.box.height).translated(-origin));
    label->setFrameShape(QFrame::Box);
    label->setLineWidth(1);
    label->setIndent(1);  // the captions fill their narrow cells as on the form
    SetFace(label, WindowBackground());
    SetLetters(label, GreyText());
    label->installEventFilter(this);
  }
  lblOboz_ = findChild<QLabel*>(QStringLiteral("lblOboz"));
  lblLite_ = findChild<QLabel*>(QStringLiteral("lblLite"));
}

void TitlePanel::createFields() {
  const QPoint origin = pos();
  const auto place = [&origin](const TwipsBox& b) {
    return TwipsRect(b.left, b.top, b.width, b.height).translated(-origin);
  };
  fields_.reserve(TitleFieldSpecs().size());
  for (const TitleFieldSpec& spec : TitleFieldSpecs()) {
    Field f;
    f.spec = &spec;
    f.box = MakeBox(spec, this);
    f.box->setGeometry(place(spec.box));
    f.box->installEventFilter(this);
    if (auto* edit = qobject_cast<QTextEdit*>(f.box)) edit->viewport()->installEventFilter(this);
    // A pick list's combo box follows its text box in the Tab order (so Tab
    // leaves it for the next field) and lies behind it at rest.
    if (spec.combo) {
      f.combo = MakeCombo(spec, this);
      f.combo->setGeometry(place(spec.comboBox));
      f.combo->stackUnder(f.box);
      f.combo->installEventFilter(this);
    }
    if (spec.caption && QString::fromLatin1(spec.caption) != QLatin1String("lblOboz"))
      f.caption = findChild<QLabel*>(QString::fromLatin1(spec.caption));
    fields_.push_back(f);
  }
  for (Field& f : fields_) {
    if (auto* line = qobject_cast<QLineEdit*>(f.box)) {
      const bool hasRule = f.spec->family == TitleFamily::Date || f.spec->family == TitleFamily::Designation;
      if (hasRule) connect(line, &QLineEdit::textChanged, this, [this, &f] { Change(f); });
    }
  }
  if (Field* firm = fieldByCode(QStringLiteral("FIRM"))) {
    connect(firm->combo, &QComboBox::editTextChanged, this, [firm](const QString& text) {
      if (TextOf(firm->box) != text) SetTextOf(firm->box, text);
    });
    firm->combo->lower();
  }
}

TitlePanel::Field* TitlePanel::fieldOf(const QObject* object) {
  for (Field& f : fields_) {
    if (object == f.box || object == f.combo) return &f;
    if (const auto* edit = qobject_cast<const QTextEdit*>(f.box); edit && object == edit->viewport())
      return &f;
  }
  return nullptr;
}

TitlePanel::Field* TitlePanel::fieldByCode(const QString& code) {
  for (Field& f : fields_) {
    if (*f.spec->code && code == QLatin1String(f.spec->code)) return &f;
  }
  return nullptr;
}

const TitlePanel::Field* TitlePanel::fieldByCode(const QString& code) const {
  return const_cast<TitlePanel*>(this)->fieldByCode(code);
}

QString TitlePanel::fieldText(const QString& code) const {
  const Field* f = fieldByCode(code);
  return f ? TextOf(f->box) : QString();
}

TitleBlock TitlePanel::shownRecord() const {
  TitleBlock record;
  for (int i = 0; i < TitleBlock::kFieldCount; ++i) record[i] = fieldText(QLatin1String(kTitleCodes[i]));
  return record;
}

void TitlePanel::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  QAction* write = menu.addAction(kWriteIntoSchematic, this, [this] { host_.writeTitleIntoSchematic(); });
  // Only KiCad keeps a title block in the schematic.
  write->setEnabled(IsKicad(EditorFormat()));
  menu.exec(event->globalPos());
}

QWidget* TitlePanel::fieldBox(const QString& code) const {
  const Field* f = fieldByCode(code);
  return f ? f->box : nullptr;
}

QString TitlePanel::key() const {
  return host_.schematicKey();
}

// A field is written under the schematic whose record it was edited in, even
// when the window moved on to another schematic (a file opened or dropped)
// before the field lost the focus.
// Another designer may have written the same field since it was shown: then the user
// is asked (both values shown) instead of the other value being overwritten unseen.
void TitlePanel::write(const QString& code, const QString& text) {
  const QString file = editKey_.isNull() ? key() : editKey_;
  const auto read = loaded_.constFind(code);
  if (file != loadedKey_ || read == loaded_.constEnd()) {
    Title2DB(text, code, file);
    return;
  }
  const QString stored = Title2DBChecked(text, *read, code, file);
  if (stored.isNull()) return;  // a fault, already shown; the field keeps what was typed
  loaded_[code] = stored;
  Field* f = fieldByCode(code);
  if (stored != text && f) SetTextOf(f->box, stored);
}

// ---- The title-block button ---------------------------------------------------

void TitlePanel::cmdTitleClick() {
  QPushButton* const button = host_.titleButton();
  // The field being edited is written before the panel hides or reloads; the
  // keyboard goes back to the grid (never to a button, where a Space would press it).
  if (QWidget* focus = QApplication::focusWidget(); focus && isAncestorOf(focus)) host_.focusGrid();

  if (readAs(button->text()) != readAs(kCaptionConnect)) {
    if (windowIsTall()) {
      host_.setWindowHeightTwips(kHiddenHeightTwips);
      updateVisibility();
      button->setToolTip(kTipShow);
      return;
    }
    host_.setWindowHeightTwips(kShownHeightTwips);
    updateVisibility();
    button->setToolTip(kTipHide);
    LoadTitle();
    return;
  }

  // Connect mode: offer once more to add the schematic to the database.
  QString dbName = Replace(button->toolTip(), kTipConnectPrefix, QString());
  bool connected = true;
  host_.SchAndDB(CurrentSchematicName(), connected, dbName);
  if (dbName.isEmpty()) return;
  host_.setWindowHeightTwips(kShownHeightTwips);
  updateVisibility();
  button->setToolTip(kTipHide);
  button->setText(kCaptionNormal);
  LoadTitle();
}

// The window reports its height through whole pixels: a height within a pixel
// of the tall one is the tall one.
bool TitlePanel::windowIsTall() const {
  return host_.windowHeightTwips() >= kShownHeightTwips - PixelsToTwips(1);
}

// Out of sight is out of reach: a panel below the short window's edge takes no
// Tab focus, so nothing is typed into fields the user cannot see.
void TitlePanel::updateVisibility() {
  setVisible(windowIsTall());
}

void TitlePanel::LoadTitle() {
  TitleBlock& record = host_.titleBlock();
  loadedKey_ = key();
  loaded_.clear();
  DB2Title(loadedKey_, record);
  // What the fields were read as, for telling a later write that someone else wrote meanwhile.
  if (SchInDB(loadedKey_)) {
    for (int i = 0; i < TitleBlock::kFieldCount; ++i)
      loaded_.insert(QLatin1String(kTitleCodes[i]), record[i]);
  }
  for (const char* code : TitleLoadOrder()) {
    Field* f = fieldByCode(QString::fromLatin1(code));
    const QString* value = record.field(QString::fromLatin1(code));
    if (f && value) SetTextOf(f->box, *value);
  }
}

void TitlePanel::VisibilitiTxtIsp(bool visible) {
  strip_->VisibilitiTxtIsp(visible);
}

void TitlePanel::sendFirmToBack() {
  if (Field* firm = fieldByCode(QStringLiteral("FIRM"))) firm->combo->lower();
}

// ---- Field events ---------------------------------------------------------------

namespace {

// Digits with date separators ("31.02.26"): meant as a date. Words ("к подписи")
// are the designer's own note and stay as typed.
bool LooksLikeDate(const QString& text) {
  static const QRegularExpression shape(QStringLiteral("^\\d{1,4}[./-]\\d{1,2}([./-]\\d{1,4})?$"));
  return shape.match(text).hasMatch();
}

}  // namespace

void TitlePanel::GotFocus(Field& f) {
  switch (f.spec->family) {
    case TitleFamily::Plain:
    case TitleFamily::ChangeNumber: SetFace(f.box, TooltipBackground()); break;
    case TitleFamily::PlainCaption:
    case TitleFamily::Date:
      SetFace(f.box, TooltipBackground());
      SetLetters(f.caption, WindowText());
      dateBefore_ = TextOf(f.box);
      break;
    case TitleFamily::PickList:
      if (f.caption) SetLetters(f.caption, WindowText());
      TitleCboList(f.combo);
      f.combo->raise();
      f.combo->setFocus(Qt::OtherFocusReason);
      f.combo->setEditText(TextOf(f.box));
      break;
    case TitleFamily::Designation:
      SetFace(lblOboz_, TooltipBackground());
      SetFace(f.box, TooltipBackground());
      break;
    case TitleFamily::ProductName:
      SetFace(f.box, TooltipBackground());
      SetFace(fieldByCode(QStringLiteral("TDOC"))->box, TooltipBackground());
      break;
    case TitleFamily::Enterprise:
      SetFace(f.box, TooltipBackground());
      TitleCboList(f.combo);
      break;
    case TitleFamily::Display: break;
  }
}

void TitlePanel::LostFocus(Field& f) {
  const QString code = QString::fromLatin1(f.spec->code);
  switch (f.spec->family) {
    case TitleFamily::Plain:
    case TitleFamily::Enterprise:
      SetFace(f.box, WindowBackground());
      write(code, TextOf(f.box));
      break;
    case TitleFamily::PlainCaption:
      SetFace(f.box, WindowBackground());
      SetLetters(f.caption, GreyText());
      write(code, TextOf(f.box));
      break;
    case TitleFamily::Date: {
      SetFace(f.box, WindowBackground());
      SetLetters(f.caption, GreyText());
      const QString text = TextOf(f.box).trimmed();
      // An impossible date (31.02.26) is never stored nor printed: the field
      // gets back what it held, and the user is told after the focus has moved.
      if (LooksLikeDate(text) && !IsDateText(text)) {
        SetTextOf(f.box, dateBefore_);
        QTimer::singleShot(0, this, [text] {
          ShowMessage(QStringLiteral("Дата «") + text +
                          QStringLiteral("» не записана: такой даты нет.\nВведите дату в виде дд.мм.гг."),
                      MsgIcon::Warning);
        });
        break;
      }
      write(code, TextOf(f.box));
      break;
    }
    case TitleFamily::Designation:
      SetFace(lblOboz_, WindowBackground());
      SetFace(f.box, WindowBackground());
      write(code, TextOf(f.box));
      // The kind derived from the designation is stored with it, so a document
      // run never prints a kind that the panel no longer shows.
      write(QStringLiteral("TDOC"), fieldText(QStringLiteral("TDOC")));
      break;
    case TitleFamily::ProductName: {
      QWidget* tdoc = fieldByCode(QStringLiteral("TDOC"))->box;
      SetFace(f.box, WindowBackground());
      SetFace(tdoc, WindowBackground());
      write(code, TextOf(f.box));
      write(QStringLiteral("TDOC"), TextOf(tdoc));
      break;
    }
    case TitleFamily::ChangeNumber:
      SetFace(f.box, WindowBackground());
      write(code, TextOf(f.box));
      write(QStringLiteral("IZML"), fieldText(QStringLiteral("IZML")));
      break;
    case TitleFamily::PickList:  // the combo box in front does the writing
    case TitleFamily::Display: break;
  }
}

void TitlePanel::ComboLostFocus(Field& f) {
  // Remembered only until the focus lands (the same event): see Shift+Tab in eventFilter.
  comboLeft_ = f.combo;
  QTimer::singleShot(0, this, [this] { comboLeft_ = nullptr; });
  const QString text = f.combo->currentText();
  if (f.spec->family == TitleFamily::Enterprise) {
    f.combo->lower();
    SetTextOf(f.box, text);
    // Stored at once: the enterprise shown is the one the next document prints.
    write(QString::fromLatin1(f.spec->code), text);
    return;
  }
  if (f.caption) SetLetters(f.caption, GreyText());
  f.box->raise();
  SetTextOf(f.box, text);
  write(QString::fromLatin1(f.spec->code), text);
}

void TitlePanel::Change(Field& f) {
  const QString text = TextOf(f.box);
  if (f.spec->family == TitleFamily::Date) {
    SetLetters(f.box, IsDateText(text) ? QColor(Qt::black) : QColor(Qt::red));
  } else if (f.spec->family == TitleFamily::Designation) {
    SetTextOf(fieldByCode(QStringLiteral("TDOC"))->box, DocumentKind(text));
    strip_->setDesignation(DesignationHead(text));
  }
}

void TitlePanel::DblClick(Field& f) {
  switch (f.spec->family) {
    case TitleFamily::Date:
      // Today's date into an empty field; a filled date is cleared only by deleting it.
      if (TextOf(f.box).trimmed().isEmpty()) SetTextOf(f.box, DateText(QDate::currentDate()));
      break;
    case TitleFamily::PlainCaption:
      if (QLatin1String(f.spec->code) == QLatin1String("PERV")) {
        if (const auto head = PrimaryUseFrom(fieldText(QStringLiteral("OBOZ")))) SetTextOf(f.box, *head);
      }
      break;
    case TitleFamily::Enterprise:
      TitleCboList(f.combo);
      f.combo->raise();
      f.combo->setFocus(Qt::OtherFocusReason);  // txtFirm loses the focus and writes its text
      f.combo->setEditText(TextOf(f.box));
      break;
    default: break;
  }
}

void TitlePanel::IzmeMouseUp(Field& f, const QMouseEvent& event) {
  const bool leftHalf = event.position().x() < f.box->width() / 2.0;
  const ChangeNumber next = StepChangeNumber(TextOf(f.box), leftHalf);
  SetTextOf(f.box, next.number);
  SetTextOf(fieldByCode(QStringLiteral("IZML"))->box, next.sheet);
}

void TitlePanel::LoboClick() {
  Field* oboz = fieldByCode(QStringLiteral("OBOZ"));
  SetFace(lblOboz_, TooltipBackground());
  SetFace(oboz->box, TooltipBackground());
  oboz->box->setFocus(Qt::MouseFocusReason);
}

void TitlePanel::LiteraForProduct() {
  const QString index = fieldText(QStringLiteral("INDE"));
  const QString litera = fieldText(QStringLiteral("LITE"));
  // Without an index every document whose index is blank would count as "the
  // product": refuse rather than touch unrelated documents.
  if (Trim(index).isEmpty()) {
    ShowMessage(QStringLiteral("Не задан индекс изделия: литеру присвоить нельзя."), MsgIcon::Warning);
    return;
  }
  if (ShowMessage(LiteraQuestion(index, litera), MsgIcon::Question, MsgButtons::YesNo) != MsgAnswer::Yes)
    return;
  Group2DB(index, index, QStringLiteral("LITE"), litera, QString());
}

void TitlePanel::LiteraMenu(const QMouseEvent& event) {
  AttribMenu(host_.form(), QStringLiteral("LIT"), lblLite_, fieldBox(QStringLiteral("LITE")),
             event.position().toPoint());
}

void TitlePanel::TitleCboList(QComboBox* combo) {
  // Refilling the list leaves the text being edited as it is.
  const QSignalBlocker blocker(combo);
  const QString text = combo->currentText();
  combo->clear();
  combo->addItem(QString());
  combo->addItems(DistinctList(QStringLiteral("DOCS"), combo->property("Tag").toString()));
  combo->setEditText(text);
}

// ---- Event routing --------------------------------------------------------------

bool TitlePanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == host_.form()) {
    if (event->type() == QEvent::Resize) updateVisibility();
    return QWidget::eventFilter(watched, event);
  }
  switch (event->type()) {
    case QEvent::FocusIn: {
      Field* f = fieldOf(watched);
      const QComboBox* left = std::exchange(comboLeft_, nullptr);
      if (!f || watched != f->box) break;
      editKey_ = key();
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      if (f->combo && left == f->combo && reason == Qt::BacktabFocusReason) {
        // Shift+Tab out of the pick list: go on past its text box instead of back in.
        focusNextPrevChild(false);
      } else {
        GotFocus(*f);
      }
      // When the focus went on (into the pick list), the text box must not go on
      // to show a text cursor as if it still had the focus.
      if (QApplication::focusWidget() != watched) return true;
      break;
    }
    case QEvent::FocusOut: {
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason == Qt::PopupFocusReason) break;  // the field's own list or menu opened
      Field* f = fieldOf(watched);
      if (!f) break;
      if (watched == f->box) {
        LostFocus(*f);
      } else if (watched == f->combo && reason == Qt::ActiveWindowFocusReason) {
        // The window goes inactive (or closes) while a list is edited: the list
        // stays in front for the user's return, but what it shows is stored now.
        write(QString::fromLatin1(f->spec->code), f->combo->currentText());
      } else if (watched == f->combo) {
        ComboLostFocus(*f);
      }
      break;
    }
    case QEvent::MouseButtonDblClick: {
      if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) break;
      if (watched == lblLite_) {
        LiteraForProduct();
      } else if (Field* f = fieldOf(watched); f && watched != f->combo) {
        DblClick(*f);
      }
      break;
    }
    case QEvent::MouseButtonRelease: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (watched == lblOboz_ && mouse->button() == Qt::LeftButton) {
        LoboClick();
      } else if (watched == lblLite_ && mouse->button() == Qt::RightButton) {
        LiteraMenu(*mouse);
      } else if (Field* f = fieldOf(watched);
                 f && watched == f->box && f->spec->family == TitleFamily::ChangeNumber) {
        IzmeMouseUp(*f, *mouse);
      }
      break;
    }
    default: break;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace korvet
