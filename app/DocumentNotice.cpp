// SPDX-License-Identifier: Apache-2.0
#include "app/DocumentNotice.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

#include "app/Desktop.h"
#include "naming/Message.h"

namespace korvet {
namespace {

QString quoted(const QString& text) {
  return QStringLiteral("«") + text + QStringLiteral("»");
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& text) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoDefault(false);
  // Reached by its Alt key; Tab stays within the fields and the grid.
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

}  // namespace

DocumentNotice::DocumentNotice(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("DocumentNotice"));
  label_ = new QLabel(this);
  label_->setObjectName(QStringLiteral("DocumentNoticeText"));
  // A long folder is shortened in the middle rather than widening the window.
  label_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  label_->setMinimumWidth(0);
  open_ = makeButton(this, "cmdOpenDocuments", QStringLiteral("&Открыть"));
  folder_ = makeButton(this, "cmdOpenFolder", QStringLiteral("Открыть п&апку"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(label_, 1);
  layout->addWidget(open_);
  layout->addWidget(folder_);
  connect(open_, &QPushButton::clicked, this, [this] { OpenDocuments(paths_); });
  connect(folder_, &QPushButton::clicked, this, [this] {
    if (!paths_.isEmpty()) OpenFolder(QFileInfo(paths_.front()).absolutePath());
  });
  hide();
}

void DocumentNotice::announce(const QStringList& paths) {
  paths_ = paths;
  if (paths.isEmpty()) {
    hide();
    return;
  }
  QStringList names;
  for (const QString& path : paths) names << quoted(QFileInfo(path).fileName());
  const QString folder = QDir::toNativeSeparators(QFileInfo(paths.front()).absolutePath());
  text_ = (paths.size() == 1 ? QStringLiteral("Записан ") : QStringLiteral("Записаны ")) +
          names.join(QStringLiteral(", ")) + QStringLiteral(" в папку ") + folder;
  label_->setToolTip(text_);
  show();
  elide();
}

void DocumentNotice::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  elide();
}

void DocumentNotice::elide() {
  label_->setText(label_->fontMetrics().elidedText(text_, Qt::ElideMiddle, label_->width()));
}

bool DocumentNotice::OpenDocuments(const QStringList& paths) {
  QStringList failed;
  for (const QString& path : paths) {
    if (!OpenWithDesktop(QUrl::fromLocalFile(path))) failed << QDir::toNativeSeparators(path);
  }
  if (failed.isEmpty()) return true;
  ShowMessage((failed.size() == 1 ? QStringLiteral("Документ записан, но открыть его не удалось:\n")
                                  : QStringLiteral("Документы записаны, но открыть их не удалось:\n")) +
                  failed.join(QLatin1Char('\n')) +
                  QStringLiteral("\nВ системе нет программы для файлов этого типа, или она не запустилась."),
              MsgIcon::Warning);
  return false;
}

bool DocumentNotice::OpenFolder(const QString& folder) {
  if (OpenWithDesktop(QUrl::fromLocalFile(folder))) return true;
  ShowMessage(QStringLiteral("Папку ") + quoted(QDir::toNativeSeparators(folder)) +
                  QStringLiteral(" открыть не удалось: в системе нет программы для просмотра папок."),
              MsgIcon::Warning);
  return false;
}

}  // namespace korvet
