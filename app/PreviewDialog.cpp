// SPDX-License-Identifier: Apache-2.0
#include "app/PreviewDialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <functional>

#include "app/Desktop.h"
#include "app/PreviewPage.h"
#include "app/WriteDocument.h"
#include "naming/Message.h"

namespace korvet {
namespace {

constexpr double kMinZoom = 1;   // pixels per mm: the whole sheet on a small screen
constexpr double kMaxZoom = 16;  // a 2.5 mm letter 40 pixels high
constexpr double kZoomStep = 1.25;
constexpr int kSheetMargin = 12;  // pixels of grey around the sheet

QPushButton* Button(const QString& text, const char* name, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoDefault(false);
  button->setFocusPolicy(Qt::NoFocus);  // the keys stay with the sheet
  return button;
}

void AddShortcuts(QWidget* parent, const QList<QKeySequence>& keys, const std::function<void()>& action) {
  for (const QKeySequence& key : keys) {
    auto* shortcut = new QShortcut(key, parent);
    QObject::connect(shortcut, &QShortcut::activated, parent, action);
  }
}

}  // namespace

PreviewDialog::PreviewDialog(const QString& schematicKey, const QString& kind, bool frame,
                             const QString& suggested, QWidget* parent)
    : QDialog(parent), schematicKey_(schematicKey), kind_(kind), frame_(frame), suggested_(suggested) {
  setObjectName(QStringLiteral("PreviewDialog"));
  QString fault;
  {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    items_ = DocumentItems(schematicKey, kind).value_or(std::vector<documents::SpecItem>{});
    laid_ = LayOutDocumentRun(schematicKey, kind, record_, &fault, items_);
    QApplication::restoreOverrideCursor();
  }
  if (!laid_.font)
    ShowMessage(QStringLiteral("Предпросмотр документа «%1» невозможен:\n%2").arg(kind, fault),
                MsgIcon::Warning);
  setWindowTitle(QStringLiteral("Предпросмотр — %1").arg(laid_.title.isEmpty() ? kind : laid_.title));

  auto* tools = new QHBoxLayout;
  auto* fit = Button(QStringLiteral("По &ширине"), "previewFit", this);
  auto* in = Button(QStringLiteral("Крупнее +"), "previewZoomIn", this);
  auto* out = Button(QStringLiteral("Мельче −"), "previewZoomOut", this);
  previous_ = Button(QStringLiteral("◀ &Предыдущий"), "previewPrevious", this);
  next_ = Button(QStringLiteral("&Следующий ▶"), "previewNext", this);
  sheetLabel_ = new QLabel(this);
  sheetLabel_->setObjectName(QStringLiteral("previewSheet"));
  auto* savePdf = Button(QStringLiteral("Сохранить &PDF…"), "previewSavePdf", this);
  auto* saveExcel = Button(QStringLiteral("Сохранить &Excel…"), "previewSaveExcel", this);
  auto* close = Button(QStringLiteral("&Закрыть"), "previewClose", this);
  for (QWidget* w : std::initializer_list<QWidget*>{fit, in, out, previous_, sheetLabel_, next_})
    tools->addWidget(w);
  tools->addStretch();
  for (QWidget* w : std::initializer_list<QWidget*>{savePdf, saveExcel, close}) tools->addWidget(w);

  view_ = new PreviewPage;
  view_->onZoomWheel = [this](int steps) { zoomBy(std::pow(kZoomStep, steps)); };
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("previewArea"));
  scroll_->setBackgroundRole(QPalette::Dark);
  scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  scroll_->setWidget(view_);
  scroll_->setFocusPolicy(Qt::StrongFocus);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(tools);
  layout->addWidget(scroll_, 1);

  connect(fit, &QPushButton::clicked, this, &PreviewDialog::fitWidth);
  connect(in, &QPushButton::clicked, this, [this] { zoomBy(kZoomStep); });
  connect(out, &QPushButton::clicked, this, [this] { zoomBy(1 / kZoomStep); });
  connect(previous_, &QPushButton::clicked, this, [this] { showPage(current_ - 1); });
  connect(next_, &QPushButton::clicked, this, [this] { showPage(current_ + 1); });
  connect(savePdf, &QPushButton::clicked, this, &PreviewDialog::savePdf);
  connect(saveExcel, &QPushButton::clicked, this, &PreviewDialog::saveExcel);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  AddShortcuts(this, {Qt::Key_PageDown}, [this] { showPage(current_ + 1); });
  AddShortcuts(this, {Qt::Key_PageUp}, [this] { showPage(current_ - 1); });
  AddShortcuts(this, {Qt::CTRL | Qt::Key_Home}, [this] { showPage(0); });
  AddShortcuts(this, {Qt::CTRL | Qt::Key_End}, [this] { showPage(pageCount() - 1); });
  AddShortcuts(this, {Qt::Key_Plus, Qt::Key_Equal, QKeySequence::ZoomIn}, [this] { zoomBy(kZoomStep); });
  AddShortcuts(this, {Qt::Key_Minus, QKeySequence::ZoomOut}, [this] { zoomBy(1 / kZoomStep); });
  AddShortcuts(this, {Qt::CTRL | Qt::Key_0}, [this] { fitWidth(); });

  // A sheet's full height on the screen where the window is, at most.
  const QScreen* screen = parent ? parent->screen() : QApplication::primaryScreen();
  const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 960);
  const int height = room.height() * 9 / 10;
  resize(std::min(room.width() * 9 / 10, height * 3 / 4), height);

  showPage(0);
}

PreviewDialog::~PreviewDialog() = default;

double PreviewDialog::zoom() const {
  return view_->zoom();
}

void PreviewDialog::showPage(int index) {
  if (laid_.pages.empty()) {
    updateControls();
    return;
  }
  current_ = std::clamp(index, 0, pageCount() - 1);
  view_->setPage(&laid_.pages[static_cast<std::size_t>(current_)], laid_.font.get());
  scroll_->verticalScrollBar()->setValue(0);
  updateControls();
}

void PreviewDialog::fitWidth() {
  const int scrollBar = scroll_->verticalScrollBar()->sizeHint().width();
  const int width = scroll_->width() - 2 * scroll_->frameWidth() - scrollBar - 2 * kSheetMargin;
  view_->setZoom(std::clamp(width / kSheetWidthMm, kMinZoom, kMaxZoom));
}

void PreviewDialog::zoomBy(double factor) {
  view_->setZoom(std::clamp(view_->zoom() * factor, kMinZoom, kMaxZoom));
}

void PreviewDialog::savePdf() {
  save(QStringLiteral(".pdf"));
}

void PreviewDialog::saveExcel() {
  save(QStringLiteral(".xlsx"));
}

void PreviewDialog::save(const QString& extension) {
  QString path = ChooseDocumentTarget(this, suggested_ + extension);
  if (path.isEmpty()) return;
  // The format goes by the extension: a name typed without it gets it.
  if (!path.endsWith(extension, Qt::CaseInsensitive)) path += extension;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool written = WriteDocument(schematicKey_, frame_, kind_, path, record_, true, items_);
  QApplication::restoreOverrideCursor();
  if (written) emit documentWritten(path);
}

void PreviewDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!fitted_) {
    fitted_ = true;
    fitWidth();
  }
}

void PreviewDialog::updateControls() {
  sheetLabel_->setText(QStringLiteral("Лист %1 из %2").arg(hasPages() ? current_ + 1 : 0).arg(pageCount()));
  previous_->setEnabled(current_ > 0);
  next_->setEnabled(current_ + 1 < pageCount());
}

}  // namespace korvet
