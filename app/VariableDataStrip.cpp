// SPDX-License-Identifier: Apache-2.0
#include "app/VariableDataStrip.h"

#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QString>
#include <QWidget>

#include "app/Twips.h"

namespace korvet {
namespace {

QLabel* makeCell(QWidget* form, const char* name, const QRect& place, const QString& text = {}) {
  auto* label = new QLabel(text, form);
  label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(place);
  label->setFrameShape(QFrame::Box);
  label->setLineWidth(1);
  label->lower();  // the grid covers the strip in the constant-data view
  return label;
}

// A borderless, centred cell that the user does not type into: what it shows
// is fixed or follows the designation.
QLineEdit* makeText(QWidget* form, const char* name, const QRect& place, const QString& text = {}) {
  auto* box = new QLineEdit(text, form);
  box->setObjectName(QString::fromLatin1(name));
  box->setGeometry(place);
  box->setFrame(false);
  box->setAlignment(Qt::AlignCenter);
  box->setReadOnly(true);
  box->setFocusPolicy(Qt::NoFocus);
  box->lower();
  return box;
}

// Letters of the two fixed cells: the selection colour, the active one (Windows' palette
// makes the inactive one the window's grey, unreadable on the cells' white).
void setFixedLetters(QLineEdit* box) {
  QPalette p = box->palette();
  p.setColor(QPalette::Text, p.color(QPalette::Active, QPalette::Highlight));
  box->setPalette(p);
}

}  // namespace

VariableDataStrip::VariableDataStrip(QWidget* form) {
  // Created bottom-up: every later lower() goes under the earlier ones, so the
  // bordered cells end up behind the text cells that lie on them.
  txtCodeIsp_ = makeText(form, "txtCodeIsp", TwipsRect(1020, 3414, 1320, 315), QStringLiteral("Код"));
  txtObozIsp_ = makeText(form, "txtObozIsp", TwipsRect(2295, 3414, 2940, 315));
  txtLiteIsp_ = makeText(form, "txtLiteIsp", TwipsRect(5220, 3414, 1275, 315), QStringLiteral("Лит."));
  setFixedLetters(txtCodeIsp_);
  setFixedLetters(txtLiteIsp_);
  QFont underlined = txtObozIsp_->font();
  underlined.setUnderline(true);
  txtObozIsp_->setFont(underlined);

  label4_ = makeCell(form, "Label4", TwipsRect(975, 3124, 5565, 315),
                     QStringLiteral("Переменные данные для исполнений"));
  label4_->setFrameShape(QFrame::NoFrame);
  // Set low in its cell: in the constant-data view only the cell's top edge
  // shows between the header and the grid.
  label4_->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
  label4_->setContentsMargins(0, 0, 0, Twips(3124 + 315 - 3414));  // clear of the cells below it
  QFont bold = label4_->font();
  bold.setBold(true);
  bold.setUnderline(true);
  label4_->setFont(bold);
  label6_ = makeCell(form, "Label6", TwipsRect(75, 3120, 915, 630));
  label5_ = makeCell(form, "Label5", TwipsRect(6525, 3120, 1110, 630));
}

void VariableDataStrip::VisibilitiTxtIsp(bool visible) {
  txtCodeIsp_->setVisible(visible);
  txtLiteIsp_->setVisible(visible);
  txtObozIsp_->setVisible(visible);
}

void VariableDataStrip::setDesignation(const QString& head) {
  txtObozIsp_->setText(head);
}

QString VariableDataStrip::designation() const {
  return txtObozIsp_->text();
}

}  // namespace korvet
