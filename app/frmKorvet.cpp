// SPDX-License-Identifier: Apache-2.0
#include "app/frmKorvet.h"

#include <QButtonGroup>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTableWidget>
#include <QUndoStack>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/AttributePanel.h"
#include "app/Banner.h"
#include "app/ComponentGrid.h"
#include "app/Desktop.h"
#include "app/DocumentNotice.h"
#include "app/TitlePanel.h"
#include "app/Twips.h"
#include "naming/Session.h"
#include "sch/WorkWithSCH.h"

namespace korvet {
namespace {

// The form's sizes are outer sizes; its client area (the canvas here) is what
// lies inside a single border and the caption bar.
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
  // Tab goes round the fields and the grid; a button answers its Alt key (or the
  // mouse), so a Space typed after a Tab can never press one.
  button->setFocusPolicy(Qt::NoFocus);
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
  if (!url.isLocalFile()) return false;
  const QString suffix = QFileInfo(url.toLocalFile()).suffix();
  for (const char* known : {"sch", "kicad_sch", "kicad_pro"}) {
    if (suffix.compare(QLatin1String(known), Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

}  // namespace

frmKorvet::frmKorvet(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmKorvet"));
  setWindowTitle(QStringLiteral("Корвет"));
  setWindowFlags(Qt::Window);
  setAcceptDrops(true);
  undo_ = new QUndoStack(this);
  // Menu bar, the canvas with the form's controls, status bar.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  menuBar_ = new QMenuBar(this);
  menuBar_->setObjectName(QStringLiteral("menuBar"));
  layout->setMenuBar(menuBar_);
  // The canvas scrolls where the screen is smaller than the form (the title
  // block at 150 % on a small screen), so that nothing lies beyond its edge.
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("canvasScroll"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setFocusPolicy(Qt::NoFocus);  // no Tab stop of its own
  canvas_ = new QWidget(scroll);
  canvas_->setObjectName(QStringLiteral("canvas"));
  canvas_->setMinimumWidth(Twips(kWidthTwips - kFrameWidthTwips));
  canvas_->installEventFilter(this);
  scroll->setWidget(canvas_);
  layout->addWidget(scroll, 1);
  statusBar_ = new QStatusBar(this);
  statusBar_->setObjectName(QStringLiteral("statusBar"));
  documentNotice_ = new DocumentNotice(statusBar_);
  statusBar_->addWidget(documentNotice_, 1);
  documentNotice_->hide();
  // One height whether it tells a line or shows the notice with its buttons,
  // so the canvas above never jumps.
  statusBar_->setFixedHeight(
      std::max(statusBar_->sizeHint().height(), documentNotice_->sizeHint().height() + 4));
  layout->addWidget(statusBar_);
  setWindowHeightTwips(kHeightShortTwips);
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
  attributePanel_ = new AttributePanel(*this, canvas_);
  titlePanel_ = new TitlePanel(*this, canvas_);
  connectSignals();
  createMenus();
  setTabOrder(grid_, findChild<QWidget*>(QStringLiteral("cboTitle")));
  grid_->setFocus();
  fitToForm();
  layoutCanvas();
}

// The window as large as the form, within the screen.
void frmKorvet::fitToForm() {
  // The layout gives the menu bar its height for the width, which with Windows' style
  // counts the room below the bar that its size hint leaves out.
  const int width = canvas_->minimumWidth();
  const int menuHeight = std::max(menuBar_->heightForWidth(width), menuBar_->minimumSizeHint().height());
  resizeWithinScreen(QSize(width, canvasMinHeight() + menuHeight + statusBar_->sizeHint().height()));
}

// The window at the size wanted, within the screen's free area. Where the screen
// is lower than that, the canvas scrolls up and down, and the window takes the
// width of the scroll bar too so that nothing has to scroll sideways. A window
// that would reach past the bottom of the screen moves up.
void frmKorvet::resizeWithinScreen(QSize wanted) {
  const QScreen* where = screen();
  if (!where) {
    resize(wanted);
    return;
  }
  // At a fractional scale (150 %) the window's device pixels round its size
  // down by a fraction of a pixel, which would already make the canvas scroll.
  const qreal ratio = devicePixelRatioF();
  if (ratio != std::floor(ratio)) wanted += QSize(1, 1);
  const QRect room = where->availableGeometry();
  const QSize extra = frameExtra();
  const QSize fits = room.size() - extra;
  if (wanted.height() > fits.height())
    wanted.rwidth() =
        std::max(wanted.width(), canvas_->minimumWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent));
  const QSize size = wanted.boundedTo(fits);
  resize(size);
  if (!isVisible()) return;
  // The window system applies the new size later: the frame as it will be.
  const QRect frame(frameGeometry().topLeft(), size + extra);
  if (frame.bottom() > room.bottom() || frame.right() > room.right())
    move(std::max(room.left(), std::min(frame.left(), room.right() - frame.width() + 1)),
         std::max(room.top(), std::min(frame.top(), room.bottom() - frame.height() + 1)));
}

// What the window manager's frame adds to the window (nothing known before it is shown).
QSize frmKorvet::frameExtra() const {
  return isVisible() ? frameGeometry().size() - size() : QSize(0, 0);
}

frmKorvet::~frmKorvet() {
  // The panels' event handlers call back into this window. Once this body ends
  // it is no longer a frmKorvet, yet the QWidget destructor still hides a shown
  // window, and the field that loses the focus then would call a destroyed
  // host: hide while the window is whole, and stop watching its resizes.
  if (auto* panel = canvas_->findChild<QWidget*>(QStringLiteral("TitlePanel"), Qt::FindDirectChildrenOnly))
    canvas_->removeEventFilter(panel);
  canvas_->removeEventFilter(this);
  grid_->removeEventFilter(this);
  // The children still signal while they are torn down (the undo stack as it
  // clears, the grid as its rows go): not to this window any more.
  undo_->disconnect(this);
  grid_->disconnect(this);
  hide();
  if (componentStore() == &componentStore_) setComponentStore(nullptr);
}

void frmKorvet::createControls() {
  lblSch_ = makeLabel(canvas_, "lblSch", TwipsRect(150, 45, 3645, 195));
  lblSch_->setToolTip(QStringLiteral("Доступная схема"));
  lblDB_ = makeLabel(canvas_, "lblDB", TwipsRect(4320, 45, 3240, 195));
  lblDB_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  imgBaner_ = new Banner(canvas_);

  // The designator frame; the designator, the selection button and the (inert)
  // add and delete buttons sit on it.
  lblRefDes_ = makeLabel(canvas_, "lblRefDes", TwipsRect(90, 315, 915, 1905));
  lblRefDes_->setFrameShape(QFrame::Box);

  txtRefDes_ = new QLineEdit(canvas_);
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

  cmdSelect_ = makeButton(canvas_, "cmdSelect", TwipsRect(107, 1890, 886, 330), QStringLiteral("Выделен"),
                          QStringLiteral("Показать информацию о выделенном  в схеме символе"));
  QFont bigFont = font();
  bigFont.setPointSize(12);
  cmdAdd_ = makeButton(canvas_, "cmdAdd", TwipsRect(545, 1890, 438, 330), QStringLiteral("+"),
                       QStringLiteral("Добавить элемент"));
  cmdAdd_->setFont(bigFont);
  cmdDelete_ = makeButton(canvas_, "cmdDelete", TwipsRect(107, 1890, 442, 330), QStringLiteral("-"),
                          QStringLiteral("Удалить элемент"));
  cmdDelete_->setFont(bigFont);

  lblAll_ = makeLabel(canvas_, "lblAll", TwipsRect(111, 2280, 960, 255));
  lblAll_->setToolTip(QStringLiteral("Всего компонентов"));

  // Two option buttons drawn as push buttons: constant or variable data above the grid.
  optPost_ =
      makeButton(canvas_, "optPost", TwipsRect(990, 2220, 2782, 300), QStringLiteral("Пос&тоянные данные"));
  optPere_ =
      makeButton(canvas_, "optPere", TwipsRect(3772, 2220, 2790, 300), QStringLiteral("Пер&еменные данные"));
  optMode_ = new QButtonGroup(canvas_);
  for (QPushButton* opt : {optPost_, optPere_}) {
    opt->setCheckable(true);
    opt->setFocusPolicy(Qt::NoFocus);
    optMode_->addButton(opt);
  }
  optMode_->setExclusive(true);

  lblMode_ = makeLabel(canvas_, "lblMode", TwipsRect(6795, 2205, 780, 300));
  lblMode_->hide();

  label1_ =
      makeHeader(canvas_, "Label1", TwipsRect(75, 2514, 915, 615), QStringLiteral("Поз.\nобозна-\nчение"));
  // The header cells follow the grid's columns (fitGridColumns), so their
  // captions are centred rather than pushed into place with blanks.
  label2_ = makeHeader(canvas_, "Label2", TwipsRect(975, 2514, 5565, 615), QStringLiteral("Наименование"));
  label3_ = makeHeader(canvas_, "Label3", TwipsRect(6525, 2514, 1108, 615), QStringLiteral("Примечание"));
}

void frmKorvet::createGrid() {
  grid_ = new ComponentGrid(canvas_);
  grid_->setObjectName(QStringLiteral("Grid"));
  grid_->setGeometry(TwipsRect(75, 3780, 7830, 2655));
  grid_->setColumnCount(3);
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setContextMenuPolicy(Qt::CustomContextMenu);
  grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  grid_->setWordWrap(true);
  grid_->setFrameShape(QFrame::Box);
  grid_->setTabKeyNavigation(false);
  grid_->installEventFilter(this);

  txtNote_ = new QLineEdit(canvas_);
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
  cmdPE_ = makeButton(canvas_, "cmdPE", TwipsRect(75, 6480, 1785, 319), QStringLiteral("Пере&чень элементов"),
                      QStringLiteral("Вывести перечень элементов"));
  cmdSP_ = makeButton(canvas_, "cmdSP", TwipsRect(1860, 6480, 1665, 319), QStringLiteral("Спе&цификация"));
  cmdTitle_ = makeButton(canvas_, "cmdTitle", TwipsRect(3525, 6480, 1485, 319),
                         QStringLiteral("Осн. &надпись"), QStringLiteral("Отобразить основную надпись"));
  cmdSave_ = makeButton(canvas_, "cmdSave", TwipsRect(5025, 6480, 1485, 319),
                        QStringLiteral("Сохранить с&хему"), QStringLiteral("Сохранить схему"));
  cmdExit_ = makeButton(canvas_, "cmdExit", TwipsRect(6450, 6480, 1485, 319), QStringLiteral("В&ыход"));
}

void frmKorvet::connectSignals() {
  connect(imgBaner_, &Banner::clicked, this, &frmKorvet::imgBanerClick);
  connect(txtRefDes_, &QLineEdit::textChanged, this, &frmKorvet::txtRefDesChange);
  connect(cmdSelect_, &QPushButton::clicked, this, &frmKorvet::cmdSelectClick);
  connect(optPost_, &QPushButton::clicked, this, &frmKorvet::optPostClick);
  connect(optPere_, &QPushButton::clicked, this, &frmKorvet::optPereClick);
  connect(grid_, &QTableWidget::cellClicked, this, &frmKorvet::gridClick);
  // The panel follows the current row however it moves: mouse, arrows, Page keys, type-ahead.
  connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
    if (row != previous) gridRowChanged(row);
  });
  connect(grid_, &QWidget::customContextMenuRequested, this, &frmKorvet::showGridMenu);
  connect(grid_->verticalScrollBar(), &QScrollBar::valueChanged, this, &frmKorvet::hideNoteEditor);
  connect(cmdPE_, &QPushButton::clicked, this, &frmKorvet::cmdPEClick);
  connect(cmdSP_, &QPushButton::clicked, this, &frmKorvet::cmdSPClick);
  setUpDocumentFormats();
  connect(cmdTitle_, &QPushButton::clicked, this, [this] { titlePanel_->cmdTitleClick(); });
  connect(cmdSave_, &QPushButton::clicked, this, &frmKorvet::cmdSaveClick);
  connect(cmdExit_, &QPushButton::clicked, this, &frmKorvet::cmdExitClick);
  connect(undo_, &QUndoStack::cleanChanged, this, &frmKorvet::updateTitle);
  connect(undo_, &QUndoStack::indexChanged, this, &frmKorvet::updateTitle);
}

// The height as set (the pixel height would round it).
int frmKorvet::windowHeightTwips() const {
  return heightTwips_;
}

// The canvas is at least the form's client area; a window that grows for the
// title block grows by the same amount, and shrinks back when it is hidden.
void frmKorvet::setWindowHeightTwips(int twips) {
  const int before = canvas_->minimumHeight();
  heightTwips_ = twips;
  const int after = canvasMinHeight();
  canvas_->setMinimumHeight(after);
  if (after != before && before > 0 && !isMaximized() && !isFullScreen())
    resizeWithinScreen(QSize(width(), height() + after - before));
  layoutCanvas();
}

int frmKorvet::canvasMinHeight() const {
  return Twips(heightTwips_ - kFrameHeightTwips);
}

// The form's twips are the smallest size; what the window has beyond them goes
// to the grid (height), and across to the attribute rows and the grid's name
// and note columns (width). The title block keeps its place under the buttons.
void frmKorvet::layoutCanvas() {
  if (!grid_ || !cmdExit_) return;
  const int extraW = std::max(0, canvas_->width() - Twips(kWidthTwips - kFrameWidthTwips));
  const int extraH = std::max(0, canvas_->height() - canvasMinHeight());
  const int buttonsTop = Twips(6480) + extraH;
  lblDB_->setGeometry(TwipsRect(4320, 45, 3240, 195).adjusted(0, 0, extraW, 0));
  imgBaner_->setShift(extraW);
  stretchAttributeRows(extraW);
  const int half = extraW / 2;
  optPost_->setGeometry(TwipsRect(990, 2220, 2782, 300).adjusted(0, 0, half, 0));
  optPere_->setGeometry(TwipsRect(3772, 2220, 2790, 300).adjusted(half, 0, extraW, 0));
  // The header stands on the grid; in the variable-data view the strip lies
  // between them. The grid ends above the row of buttons, its scroll bar clear of them.
  const QRect header = TwipsRect(75, 2514, 7830, 615).adjusted(0, 0, extraW, 0);
  const bool constant = optPost_->isChecked() || !optPere_->isChecked();
  const int gridTop = constant ? header.bottom() : Twips(3120) + Twips(630) - 1;
  grid_->setGeometry(header.left(), gridTop, header.width(), buttonsTop - Twips(30) - gridTop);
  fitGridColumns();
  // The buttons on show, side by side from the left; the exit button at the right edge.
  int left = Twips(75);
  for (QPushButton* button : {cmdPE_, cmdSP_, cmdTitle_, cmdSave_}) {
    if (button->isHidden()) continue;
    button->move(left, buttonsTop);
    left += button->width();
  }
  // It gives up a little of its width rather than reach past the window's edge.
  const int exitLeft = std::max(left, canvas_->width() - Twips(75 + 1485));
  cmdExit_->setGeometry(exitLeft, buttonsTop, std::min(Twips(1485), canvas_->width() - Twips(15) - exitLeft),
                        cmdExit_->height());
  if (auto* panel = canvas_->findChild<QWidget*>(QStringLiteral("TitlePanel"), Qt::FindDirectChildrenOnly))
    panel->move(0, Twips(6930) + extraH);
  hideNoteEditor();
}

// The attribute rows widen with the window; their captions keep to the right.
void frmKorvet::stretchAttributeRows(int extraW) {
  auto* panel = canvas_->findChild<QWidget*>(QStringLiteral("AttributePanel"), Qt::FindDirectChildrenOnly);
  if (!panel) return;
  const int boxWidth = Twips(5565) + extraW;
  panel->resize(Twips(6630) + extraW, panel->height());
  for (const char* row : {"Title", "Type", "SType", "Value", "Addit", "Docum"}) {
    const QString name = QString::fromLatin1(row);
    for (const QString& box : {QStringLiteral("txt") + name, QStringLiteral("cbo") + name}) {
      if (auto* w = panel->findChild<QWidget*>(box)) w->resize(boxWidth, w->height());
    }
    if (auto* label = panel->findChild<QWidget*>(QStringLiteral("lbl") + name))
      label->move(Twips(6540 - 990) + extraW, label->y());
  }
}

// The designator column keeps its width; the name and note columns share the
// rest as the form drew them (5547 to 1100), so a wider window widens both. The
// header cells and the variable-data strip follow the grid's column lines.
void frmKorvet::fitGridColumns() {
  const int frame = grid_->frameWidth();
  // The viewport as laid out (a grid not yet shown has not laid it out: estimated).
  const int inside = grid_->isVisible()
                         ? grid_->viewport()->width()
                         : grid_->width() - 2 * frame - grid_->verticalScrollBar()->sizeHint().width();
  const int refWidth = Twips(900);
  const int rest = std::max(0, inside - refWidth);
  const int noteWidth = static_cast<int>(std::lround(rest * 1100.0 / (5547 + 1100)));
  const int nameWidth = rest - noteWidth;
  const bool changed = grid_->columnWidth(1) != nameWidth || grid_->columnWidth(2) != noteWidth;
  grid_->setColumnWidth(0, refWidth);
  grid_->setColumnWidth(1, nameWidth);
  grid_->setColumnWidth(2, noteWidth);
  if (changed) grid_->resizeRowsToContents();  // name lines wrap anew

  // A cell's line is its last pixel: neighbouring header cells share it.
  const int x0 = grid_->x();
  const int line1 = x0 + frame + refWidth - 1;
  const int line2 = line1 + nameWidth;
  const int right = x0 + grid_->width() - 1;
  const auto span = [](const QRect& at, int from, int to) {
    return QRect(from, at.y(), to - from + 1, at.height());
  };
  label1_->setGeometry(span(label1_->geometry(), x0, line1));
  label2_->setGeometry(span(label2_->geometry(), line1, line2));
  label3_->setGeometry(span(label3_->geometry(), line2, right));
  if (auto* cell = canvas_->findChild<QWidget*>(QStringLiteral("Label6"), Qt::FindDirectChildrenOnly))
    cell->setGeometry(span(cell->geometry(), x0, line1));
  if (auto* cell = canvas_->findChild<QWidget*>(QStringLiteral("Label4"), Qt::FindDirectChildrenOnly))
    cell->setGeometry(span(cell->geometry(), line1 + 1, line2 - 1));
  if (auto* cell = canvas_->findChild<QWidget*>(QStringLiteral("Label5"), Qt::FindDirectChildrenOnly))
    cell->setGeometry(span(cell->geometry(), line2, right));
  // The version cells: code at the left of the name column, litera at its right, designation between.
  const int margin = Twips(45);
  if (auto* code = canvas_->findChild<QWidget*>(QStringLiteral("txtCodeIsp"), Qt::FindDirectChildrenOnly))
    code->move(line1 + margin, code->y());
  if (auto* lite = canvas_->findChild<QWidget*>(QStringLiteral("txtLiteIsp"), Qt::FindDirectChildrenOnly))
    lite->move(line2 - margin - lite->width(), lite->y());
  if (auto* oboz = canvas_->findChild<QWidget*>(QStringLiteral("txtObozIsp"), Qt::FindDirectChildrenOnly))
    oboz->move((line1 + line2 - oboz->width()) / 2, oboz->y());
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

// The grid keeps its left edge, width and bottom in both modes.
void frmKorvet::optPostClick() {
  optPost_->setChecked(true);
  layoutCanvas();
  titlePanel_->VisibilitiTxtIsp(false);
  QFont bold = optPost_->font();
  bold.setBold(true);
  optPost_->setFont(bold);
  bold.setBold(false);
  optPere_->setFont(bold);
}

void frmKorvet::optPereClick() {
  optPere_->setChecked(true);
  layoutCanvas();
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
  if (watched == canvas_ && event->type() == QEvent::Resize) layoutCanvas();
  // Enter (or F2) on a row edits it: the note in the note column, else the first attribute.
  if (watched == grid_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_F2) && grid_->currentRow() >= 0 &&
        !txtRefDes_->text().isEmpty()) {
      if (grid_->currentColumn() == 2)
        showNoteEditor(grid_->currentRow());
      else
        attributePanel_->editFirstField();
      return true;
    }
  }
  if (watched == txtNote_ && event->type() == QEvent::FocusOut && !hidingNote_ && !storingNote_)
    txtNoteLostFocus();
  // The note is edited like the attribute fields: Enter keeps it, Esc puts back
  // what the cell held; both give the keyboard back to the grid.
  if (watched == txtNote_ && event->type() == QEvent::ShortcutOverride &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
    event->accept();
  if (watched == txtNote_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Escape) {
      hideNoteEditor();  // stores nothing
      return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      grid_->setFocus(Qt::OtherFocusReason);  // the loss of focus stores
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace korvet
