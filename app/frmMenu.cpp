// SPDX-License-Identifier: Apache-2.0
#include "app/frmMenu.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <algorithm>

#include "app/MenuLists.h"
#include "app/Twips.h"
#include "naming/Func.h"
#include "naming/Text.h"

namespace korvet {
namespace {

constexpr int kDesignedEntryWidth = 2600;
constexpr int kDesignedWidth = 2745;
constexpr int kDesignedHeight = 9735;
constexpr int kEntryLeft = 50;

void paint(QLineEdit* box, QPalette::ColorRole background, QPalette::ColorRole text, bool border) {
  const QPalette system = QApplication::palette();
  QPalette palette = box->palette();
  palette.setColor(QPalette::Base, system.color(background));
  palette.setColor(QPalette::Text, system.color(text));
  box->setPalette(palette);
  box->setFrame(border);
}

}  // namespace

frmMenu::frmMenu(QWidget* form) : QWidget(form, Qt::Popup | Qt::FramelessWindowHint), form_(form) {
  setObjectName(QStringLiteral("frmMenu"));
  setWindowTitle(QStringLiteral("Выбор"));
  setAttribute(Qt::WA_DeleteOnClose);
  resize(Twips(kDesignedWidth), Twips(kDesignedHeight));
  // The form's small dialog font: the narrow tolerance and litera lists were drawn for it.
  QFont small = font();
  small.setPointSizeF(8.25);
  setFont(small);
  for (int n = 1; n <= kEntries; ++n) {
    auto* box = new QLineEdit(this);
    box->setObjectName(QStringLiteral("Text%1").arg(n));
    box->setReadOnly(true);
    box->setFrame(false);
    box->setFocusPolicy(Qt::NoFocus);
    box->setCursor(Qt::ArrowCursor);
    box->setGeometry(TwipsRect(0, (n - 1) * kEntryHeight, kDesignedEntryWidth, kEntryHeight));
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    box->setPalette(palette);
    if (n <= kReacting) {
      box->setMouseTracking(true);
      box->installEventFilter(this);
    }
    entries_.at(static_cast<std::size_t>(n - 1)) = box;
  }
  // Carries the name of the field to fill; it lies below the lowest entry, out of sight.
  txtPaste_ = new QLineEdit(this);
  txtPaste_->setObjectName(QStringLiteral("txtPaste"));
  txtPaste_->setReadOnly(true);
  txtPaste_->setFocusPolicy(Qt::NoFocus);
  txtPaste_->setGeometry(TwipsRect(kEntryLeft, kEntries * kEntryHeight, kDesignedEntryWidth, kEntryHeight));
}

int frmMenu::reactingNumber(const QObject* object) const {
  for (int n = 1; n <= kReacting; ++n) {
    if (entry(n) == object) return n;
  }
  return 0;
}

bool frmMenu::eventFilter(QObject* watched, QEvent* event) {
  const int n = reactingNumber(watched);
  if (n == 0) return QWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseMove: ColorMenu(entry(n)); return true;
    case QEvent::MouseButtonRelease: {
      // Either button picks: the list is opened with the right one, and users release it on an entry.
      Menu2ctrl(entry(n));
      close();
      return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: return true;  // no text selection in an entry
    default: return QWidget::eventFilter(watched, event);
  }
}

// The keyboard: arrows (and Home/End) move the highlight over the filled
// entries, Enter picks the highlighted one, Esc closes without a choice.
void frmMenu::keyPressEvent(QKeyEvent* event) {
  int last = 1;
  for (int n = 2; n <= kReacting && !entry(n)->text().isEmpty(); ++n) last = n;
  int next = current_;
  switch (event->key()) {
    case Qt::Key_Down: next = current_ >= last ? 1 : current_ + 1; break;
    case Qt::Key_Up: next = current_ <= 1 ? last : current_ - 1; break;
    case Qt::Key_Home: next = 1; break;
    case Qt::Key_End: next = last; break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (current_ >= 1) Menu2ctrl(entry(current_));
      close();
      return;
    case Qt::Key_Escape: close(); return;
    default: QWidget::keyPressEvent(event); return;
  }
  current_ = next;
  ColorMenu(entry(current_));
}

void frmMenu::ColorMenu(const QLineEdit* contr) {
  const QString name = contr ? contr->objectName() : QString();
  auto colour = [&](QLineEdit* box) {
    if (box->objectName() == name) {
      paint(box, QPalette::Highlight, QPalette::HighlightedText, true);
    } else {
      paint(box, QPalette::Button, QPalette::WindowText, false);
    }
  };
  for (QLineEdit* box : entries_) colour(box);
  colour(txtPaste_);
}

void frmMenu::Menu2ctrl(const QLineEdit* cntrText) {
  if (!cntrText || !form_) return;
  const QString picked = cntrText->text();
  const QString target = pasteName();
  if (target == QLatin1String("cboTitle") || target == QLatin1String("cboDocum") ||
      target == QLatin1String("cboValue")) {
    auto* combo = form_->findChild<QComboBox*>(target);
    if (!combo) return;
    if (target == QLatin1String("cboValue")) {
      // The menu shows "± 5%"; the value keeps the bare "5%" and the sign comes back in the documents.
      const QString tolerance = Trim(Replace(picked, QStringLiteral("±"), QString()));
      combo->setEditText(ToleranceReplace(combo->currentText(), tolerance));
    } else {
      combo->setEditText(picked);
    }
    combo->raise();
    combo->setFocus(Qt::OtherFocusReason);
  } else if (target == QLatin1String("txtLite")) {
    auto* field = form_->findChild<QLineEdit*>(target);
    if (!field) return;
    field->setText(picked);
    field->setFocus(Qt::OtherFocusReason);
  }
}

frmMenu* AttribMenu(QWidget* form, const QString& chrRefDes, QWidget* ctrlClick, QWidget* ctrlPaste,
                    QPoint at) {
  if (!form || !ctrlClick || !ctrlPaste) return nullptr;
  const PickList pick = PickListFor(ctrlPaste->objectName(), chrRefDes);
  if (pick.entries.isEmpty()) return nullptr;  // no list for these letters: nothing opens

  auto* menu = new frmMenu(form);
  menu->txtPaste_->setText(ctrlPaste->objectName());
  for (int n = 1; n <= frmMenu::kEntries; ++n) {
    QLineEdit* box = menu->entry(n);
    box->setGeometry(
        TwipsRect(kEntryLeft, (n - 1) * frmMenu::kEntryHeight, pick.entryWidth, frmMenu::kEntryHeight));
    box->clear();
    if (pick.centred) box->setAlignment(Qt::AlignCenter);
  }
  // Text1 stays empty: it clears the field.
  for (qsizetype i = 1; i < pick.entries.size() && i < frmMenu::kEntries; ++i) {
    menu->entry(static_cast<int>(i) + 1)->setText(pick.entries.at(i));
  }
  const int count = static_cast<int>(pick.entries.size());
  menu->resize(menu->entry(1)->width() + Twips(100), Twips(count * frmMenu::kEntryHeight));

  // Beside the pointer: the window's outer corner plus the caption's place plus the pointer, nudged
  // right by a little and down by one entry so the list does not sit under the cursor.
  const QPoint origin = ctrlClick->mapToGlobal(QPoint(0, 0));
  QPoint place = origin + at + QPoint(Twips(65), Twips(frmMenu::kEntryHeight));
  // The list stays on the screen: it opens above or left of the pointer where there is no room.
  if (const QScreen* screen = ctrlClick->screen()) {
    const QRect room = screen->availableGeometry();
    if (place.y() + menu->height() > room.bottom() + 1)
      place.setY(std::max(room.top(), origin.y() + at.y() - menu->height()));
    if (place.x() + menu->width() > room.right() + 1)
      place.setX(std::max(room.left(), room.right() + 1 - menu->width()));
    place.setX(std::max(place.x(), room.left()));
    place.setY(std::max(place.y(), room.top()));
  }
  menu->move(place);
  menu->show();
  return menu;
}

}  // namespace korvet
