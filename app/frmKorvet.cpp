#include "app/frmKorvet.h"

#include <QButtonGroup>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTableWidget>

#include "app/AboutDialog.h"
#include "app/AttributePanel.h"
#include "app/Banner.h"
#include "app/Desktop.h"
#include "app/TitlePanel.h"
#include "app/Twips.h"
#include "naming/Session.h"
#include "sch/WorkWithSCH.h"

namespace korvet {
namespace {

// The form's sizes are outer sizes; the client area is what lies inside a
// fixed single border and the caption bar.
constexpr int kFrameWidthTwips = 60;
constexpr int kFrameHeightTwips = 405;

QLabel* makeLabel(QWidget* parent, const char* name, const QRect& place, const QString& text = {}) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(place);
  return label;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QRect& place, const QString& text,
                        const QString& tip = {}) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(place);
  button->setToolTip(tip);
  button->setAutoDefault(false);
  return button;
}

// A header cell over a grid column: bordered, window colour, word-wrapped.
QLabel* makeHeader(QWidget* parent, const char* name, const QRect& place, const QString& text) {
  QLabel* label = makeLabel(parent, name, place, text);
  label->setFrameShape(QFrame::Box);
  label->setLineWidth(1);
  label->setWordWrap(true);
  label->setAutoFillBackground(true);
  label->setBackgroundRole(QPalette::Base);
  label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  return label;
}

bool isSchematicFile(const QUrl& url) {
  return url.isLocalFile() &&
         QFileInfo(url.toLocalFile()).suffix().compare(QStringLiteral("sch"), Qt::CaseInsensitive) == 0;
}

}  // namespace

frmKorvet::frmKorvet(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmKorvet"));
  setWindowTitle(QStringLiteral("Корвет"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFixedWidth(Twips(kWidthTwips - kFrameWidthTwips));
  setWindowHeightTwips(kHeightShortTwips);
  setAcceptDrops(true);
  // The form's narrow sans-serif face at its 8.25 points, so captions fit the
  // twips the controls were drawn for.
  QFont formFont = font();
  formFont.setFamilies(
      {QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("Helvetica")});
  formFont.setPointSizeF(8.25);
  setFont(formFont);
  setComponentStore(&componentStore_);
  InstallSchematicValueSource();

  createControls();
  createGrid();
  createCommandButtons();
  attributePanel_ = new AttributePanel(*this, this);
  titlePanel_ = new TitlePanel(*this, this);
  connectSignals();
}

frmKorvet::~frmKorvet() {
  // The panels' event handlers call back into this window. Once this body ends
  // it is no longer a frmKorvet, yet the QWidget destructor still hides a shown
  // window, and the field that loses the focus then would call a destroyed
  // host: hide while the window is whole, and stop watching its resizes.
  if (auto* panel = findChild<QWidget*>(QStringLiteral("TitlePanel"), Qt::FindDirectChildrenOnly))
    removeEventFilter(panel);
  hide();
  if (componentStore() == &componentStore_) setComponentStore(nullptr);
}

void frmKorvet::createControls() {
  lblSch_ = makeLabel(this, "lblSch", TwipsRect(150, 45, 3645, 195));
  lblSch_->setToolTip(QStringLiteral("Доступная схема"));
  lblDB_ = makeLabel(this, "lblDB", TwipsRect(4320, 45, 3240, 195));
  lblDB_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  imgBaner_ = new Banner(this);

  // The designator frame; the designator, the selection button and the (inert)
  // add and delete buttons sit on it.
  lblRefDes_ = makeLabel(this, "lblRefDes", TwipsRect(90, 315, 915, 1905));
  lblRefDes_->setFrameShape(QFrame::Box);

  txtRefDes_ = new QLineEdit(this);
  txtRefDes_->setObjectName(QStringLiteral("txtRefDes"));
  txtRefDes_->setGeometry(TwipsRect(135, 945, 780, 555));
  txtRefDes_->setReadOnly(true);
  txtRefDes_->setFrame(false);
  txtRefDes_->setAlignment(Qt::AlignCenter);
  txtRefDes_->setToolTip(QStringLiteral("Ref Des"));
  txtRefDes_->setFocusPolicy(Qt::ClickFocus);
  QFont refFont = txtRefDes_->font();
  refFont.setPointSize(12);
  refFont.setBold(true);
  txtRefDes_->setFont(refFont);
  QPalette refPalette = txtRefDes_->palette();
  refPalette.setColor(QPalette::Base, palette().color(QPalette::Window));
  txtRefDes_->setPalette(refPalette);

  cmdSelect_ = makeButton(this, "cmdSelect", TwipsRect(107, 1890, 886, 330), QStringLiteral("Выделен"),
                          QStringLiteral("Показать информацию о выделенном  в схеме символе"));
  QFont bigFont = font();
  bigFont.setPointSize(12);
  cmdAdd_ = makeButton(this, "cmdAdd", TwipsRect(545, 1890, 438, 330), QStringLiteral("+"),
                       QStringLiteral("Добавить элемент"));
  cmdAdd_->setFont(bigFont);
  cmdDelete_ = makeButton(this, "cmdDelete", TwipsRect(107, 1890, 442, 330), QStringLiteral("-"),
                          QStringLiteral("Удалить элемент"));
  cmdDelete_->setFont(bigFont);

  lblAll_ = makeLabel(this, "lblAll", TwipsRect(111, 2280, 960, 255));
  lblAll_->setToolTip(QStringLiteral("Всего компонетов"));

  // Two option buttons drawn as push buttons: constant or variable data above the grid.
  optPost_ =
      makeButton(this, "optPost", TwipsRect(990, 2220, 2782, 300), QStringLiteral("Постоянные данные"));
  optPere_ =
      makeButton(this, "optPere", TwipsRect(3772, 2220, 2790, 300), QStringLiteral("Переменные данные"));
  optMode_ = new QButtonGroup(this);
  for (QPushButton* opt : {optPost_, optPere_}) {
    opt->setCheckable(true);
    opt->setFocusPolicy(Qt::NoFocus);
    optMode_->addButton(opt);
  }
  optMode_->setExclusive(true);

  lblMode_ = makeLabel(this, "lblMode", TwipsRect(6795, 2205, 780, 300));
  lblMode_->hide();

  label1_ = makeHeader(this, "Label1", TwipsRect(75, 2514, 915, 615),
                       QStringLiteral("      Поз.        обозна-   чение "));
  label2_ = makeHeader(this, "Label2", TwipsRect(975, 2514, 5565, 615),
                       QString(175, QLatin1Char(' ')) + QStringLiteral("Нименование"));
  label3_ = makeHeader(this, "Label3", TwipsRect(6525, 2514, 1108, 615),
                       QString(26, QLatin1Char(' ')) + QStringLiteral("Примечание"));
}

void frmKorvet::createGrid() {
  grid_ = new QTableWidget(this);
  grid_->setObjectName(QStringLiteral("Grid"));
  grid_->setGeometry(TwipsRect(75, 3780, 7830, 2655));
  grid_->setColumnCount(3);
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
  grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  grid_->setWordWrap(true);
  grid_->setFrameShape(QFrame::Box);
  grid_->setTabKeyNavigation(false);

  txtNote_ = new QLineEdit(this);
  txtNote_->setObjectName(QStringLiteral("txtNote"));
  txtNote_->setGeometry(TwipsRect(6660, 3780, 1380, 338));
  txtNote_->setFrame(false);
  txtNote_->setToolTip(QStringLiteral("Примечание"));
  QPalette notePalette = txtNote_->palette();
  notePalette.setColor(QPalette::Base, notePalette.color(QPalette::ToolTipBase));
  notePalette.setColor(QPalette::Text, notePalette.color(QPalette::ToolTipText));
  txtNote_->setPalette(notePalette);
  txtNote_->hide();
  txtNote_->installEventFilter(this);
}

void frmKorvet::createCommandButtons() {
  cmdPE_ = makeButton(this, "cmdPE", TwipsRect(75, 6480, 1785, 319), QStringLiteral("Перечень элементов"),
                      QStringLiteral("Вывести перечень элементов"));
  cmdSP_ = makeButton(this, "cmdSP", TwipsRect(1860, 6480, 1665, 319), QStringLiteral("Спецификация"));
  cmdTitle_ = makeButton(this, "cmdTitle", TwipsRect(3525, 6480, 1485, 319), QStringLiteral("Осн. надпись"),
                         QStringLiteral("Отобразить основную надпись"));
  cmdSave_ = makeButton(this, "cmdSave", TwipsRect(5025, 6480, 1485, 319), QStringLiteral("Сохранить схему"),
                        QStringLiteral("Сохранить схему"));
  cmdExit_ = makeButton(this, "cmdExit", TwipsRect(6450, 6480, 1485, 319), QStringLiteral("Выход"));
}

void frmKorvet::connectSignals() {
  connect(imgBaner_, &Banner::clicked, this, &frmKorvet::imgBanerClick);
  connect(txtRefDes_, &QLineEdit::textChanged, this, &frmKorvet::txtRefDesChange);
  connect(cmdSelect_, &QPushButton::clicked, this, &frmKorvet::cmdSelectClick);
  connect(optPost_, &QPushButton::clicked, this, &frmKorvet::optPostClick);
  connect(optPere_, &QPushButton::clicked, this, &frmKorvet::optPereClick);
  // Pressing a mode button sends the focus to the exit button.
  for (QPushButton* opt : {optPost_, optPere_})
    connect(opt, &QPushButton::pressed, this, [this] { cmdExit_->setFocus(); });
  connect(grid_, &QTableWidget::cellClicked, this, &frmKorvet::gridClick);
  connect(grid_->verticalScrollBar(), &QScrollBar::valueChanged, this, &frmKorvet::hideNoteEditor);
  connect(cmdPE_, &QPushButton::clicked, this, &frmKorvet::cmdPEClick);
  connect(cmdSP_, &QPushButton::clicked, this, &frmKorvet::cmdSPClick);
  connect(cmdTitle_, &QPushButton::clicked, this, [this] { titlePanel_->cmdTitleClick(); });
  connect(cmdSave_, &QPushButton::clicked, this, &frmKorvet::cmdSaveClick);
  connect(cmdExit_, &QPushButton::clicked, this, &frmKorvet::cmdExitClick);
  auto* open = new QShortcut(QKeySequence::Open, this);
  connect(open, &QShortcut::activated, this, &frmKorvet::openSchematicDialog);
  auto* about = new QShortcut(QKeySequence(Qt::Key_F1), this);
  connect(about, &QShortcut::activated, this, [this] { ShowAboutDialog(this); });
}

// The height as set (the pixel height would round it).
int frmKorvet::windowHeightTwips() const {
  return heightTwips_;
}

void frmKorvet::setWindowHeightTwips(int twips) {
  heightTwips_ = twips;
  setFixedHeight(Twips(twips - kFrameHeightTwips));
}

QString frmKorvet::schematicKey() const {
  return lblSch_->text();
}

QString frmKorvet::refDes() const {
  return txtRefDes_->text();
}

QString frmKorvet::noteText() const {
  return txtNote_->text();
}

void frmKorvet::setNoteText(const QString& note) {
  txtNote_->setText(note);
}

// The grid keeps its left edge and width and ends at 6642 in both modes.
void frmKorvet::optPostClick() {
  optPost_->setChecked(true);
  grid_->setGeometry(Twips(75), Twips(3230), grid_->width(), Twips(3412));
  titlePanel_->VisibilitiTxtIsp(false);
  QFont bold = optPost_->font();
  bold.setBold(true);
  optPost_->setFont(bold);
  bold.setBold(false);
  optPere_->setFont(bold);
}

void frmKorvet::optPereClick() {
  optPere_->setChecked(true);
  grid_->setGeometry(Twips(75), Twips(3830), grid_->width(), Twips(2812));
  titlePanel_->VisibilitiTxtIsp(true);
  QFont bold = optPere_->font();
  bold.setBold(true);
  optPere_->setFont(bold);
  bold.setBold(false);
  optPost_->setFont(bold);
}

void frmKorvet::openSchematicDialog() {
  const QString path = ChooseSchematic(this, LastSchematicFolder());
  if (!path.isEmpty()) OpenSchematic(path);
}

void frmKorvet::dragEnterEvent(QDragEnterEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  if (urls.size() == 1 && isSchematicFile(urls.front())) event->acceptProposedAction();
}

void frmKorvet::dropEvent(QDropEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  if (urls.size() != 1 || !isSchematicFile(urls.front())) return;
  event->acceptProposedAction();
  OpenSchematic(urls.front().toLocalFile());
}

bool frmKorvet::eventFilter(QObject* watched, QEvent* event) {
  if (watched == txtNote_ && event->type() == QEvent::FocusOut && !hidingNote_ && !storingNote_)
    txtNoteLostFocus();
  return QWidget::eventFilter(watched, event);
}

}  // namespace korvet
