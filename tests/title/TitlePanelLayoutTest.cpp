// SPDX-License-Identifier: Apache-2.0
// The panel drawn as the printed title block: every cell at its place, with its
// texts, fonts and states; the strip of variable data above the grid.
#include "TitleFixture.h"
#include "app/TitleFields.h"

namespace korvet::test {
namespace {

QRect placeOnForm(const QWidget* w, const QWidget* form) {
  return QRect(w->mapTo(form, QPoint(0, 0)), w->size());
}
QRect twips(const TwipsBox& b) {
  return TwipsRect(b.left, b.top, b.width, b.height);
}

using TitleLayout = TitleFixture;

TEST_F(TitleLayout, EveryCellAtItsPlaceWithItsTextsAndStates) {
  const QWidget* form = &host_->form_;
  for (const TitleFieldSpec& spec : TitleFieldSpecs()) {
    const auto* box = control(spec.name);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(placeOnForm(box, form), twips(spec.box)) << spec.name;
    EXPECT_EQ(box->toolTip(), spec.tooltip ? QString::fromUtf8(spec.tooltip) : QString()) << spec.name;
    EXPECT_EQ(box->isEnabled(), !(spec.flags & kDisabled)) << spec.name;
    if (spec.fontPoints > 0) {
      EXPECT_DOUBLE_EQ(box->font().pointSizeF(), spec.fontPoints) << spec.name;
    }
    if (const auto* lineBox = qobject_cast<const QLineEdit*>(box)) {
      EXPECT_EQ(lineBox->isReadOnly(), bool(spec.flags & kLocked)) << spec.name;
      EXPECT_EQ(lineBox->hasFrame(), !(spec.flags & kNoBorder)) << spec.name;
      EXPECT_EQ(bool(lineBox->alignment() & Qt::AlignHCenter), bool(spec.flags & kCentred)) << spec.name;
    }
    if (spec.flags & kArrow) {
      EXPECT_EQ(box->cursor().shape(), Qt::ArrowCursor) << spec.name;
    }
    if (spec.combo) {
      const auto* cbo = combo(spec.combo);
      ASSERT_NE(cbo, nullptr);
      EXPECT_EQ(placeOnForm(cbo, form).topLeft(), twips(spec.comboBox).topLeft()) << spec.combo;
      EXPECT_EQ(cbo->property("Tag").toString(), QString::fromLatin1(spec.code));
      EXPECT_EQ(cbo->palette().color(QPalette::Base), QApplication::palette().color(QPalette::ToolTipBase));
    }
  }
  for (const TitleLabelSpec& spec : TitleLabelSpecs()) {
    const QLabel* lbl = label(spec.name);
    ASSERT_NE(lbl, nullptr);
    EXPECT_EQ(placeOnForm(lbl, form), twips(spec.box)) << spec.name;
    EXPECT_EQ(lbl->text(), QString::fromUtf8(spec.text)) << spec.name;
    EXPECT_EQ(lbl->frameShape(), QFrame::Box) << spec.name;
  }
  // Spot checks against the printed form, independent of the table above.
  EXPECT_EQ(placeOnForm(line("txtOboz"), form), TwipsRect(3000, 7875, 4860, 360));
  EXPECT_EQ(label("lblDate")->text(), QStringLiteral("Дата"));
  EXPECT_EQ(line("txtPage")->toolTip(),
            QStringLiteral(
                "Порядковый номер листа (на документах, состоящих из одного листа, графу не заполняют)"));
  EXPECT_EQ(line("txtPags")->toolTip(), QStringLiteral("Общее количество листов документа"));
  EXPECT_EQ(line("txtIcus")->toolTip(), QString());
  EXPECT_DOUBLE_EQ(control("txtNaim")->font().pointSizeF(), 12.0);
  EXPECT_DOUBLE_EQ(control("txtFirm")->font().pointSizeF(), 9.75);
  EXPECT_DOUBLE_EQ(line("txtOboz")->font().pointSizeF(), 13.5);
}

TEST_F(TitleLayout, CellsThatShareAPlaceAreStackedAsOnTheForm) {
  const QWidgetList order = panel_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  const auto above = [&order](const QWidget* front, const QWidget* back) {
    return order.indexOf(front) > order.indexOf(back);
  };
  EXPECT_TRUE(above(line("txtTdoc"), control("txtNaim"))) << "the document kind lies in the name cell";
  EXPECT_TRUE(above(line("txtOboz"), label("lblOboz"))) << "the designation lies in its frame";
  EXPECT_TRUE(above(control("txtFirm"), combo("cboFirm")));
  for (const char* name : {"Inde", "Desi", "Chec", "Addb", "Addf", "Ncon", "Appr"}) {
    const QByteArray txt = QByteArray("txt") + name;
    const QByteArray cbo = QByteArray("cbo") + name;
    EXPECT_TRUE(above(line(txt.constData()), combo(cbo.constData()))) << name;
  }
}

TEST_F(TitleLayout, SheetCellsStayEmptyAfterALoad) {
  for (int i = 0; i < TitleBlock::kFieldCount; ++i) {
    Title2DB(QStringLiteral("значение %1").arg(i), QString::fromLatin1(kTitleCodes[i]),
             QStringLiteral("board.sch"));
  }
  panel_->LoadTitle();
  EXPECT_EQ(line("txtPage")->text(), QString());
  EXPECT_EQ(line("txtPags")->text(), QString());
  EXPECT_FALSE(line("txtPage")->isEnabled());
  EXPECT_FALSE(line("txtPags")->isEnabled());
}

TEST_F(TitleLayout, StripOfVariableData) {
  const QWidget* form = &host_->form_;
  EXPECT_EQ(label("Label4")->text(), QStringLiteral("Переменные данные для исполнений"));
  EXPECT_TRUE(label("Label4")->font().bold());
  EXPECT_TRUE(label("Label4")->font().underline());
  EXPECT_EQ(placeOnForm(label("Label6"), form), TwipsRect(75, 3120, 915, 630));
  EXPECT_EQ(placeOnForm(label("Label5"), form), TwipsRect(6525, 3120, 1110, 630));
  EXPECT_EQ(line("txtCodeIsp")->text(), QStringLiteral("Код"));
  EXPECT_EQ(line("txtLiteIsp")->text(), QStringLiteral("Лит."));
  EXPECT_EQ(placeOnForm(line("txtObozIsp"), form), TwipsRect(2295, 3414, 2940, 315));
  EXPECT_TRUE(line("txtObozIsp")->font().underline());

  panel_->VisibilitiTxtIsp(true);
  for (const char* name : {"txtCodeIsp", "txtObozIsp", "txtLiteIsp"})
    EXPECT_TRUE(line(name)->isVisible()) << name;
  panel_->VisibilitiTxtIsp(false);
  for (const char* name : {"txtCodeIsp", "txtObozIsp", "txtLiteIsp"})
    EXPECT_FALSE(line(name)->isVisible()) << name;
  EXPECT_TRUE(label("Label4")->isVisible()) << "only the three cells hide";
}

}  // namespace
}  // namespace korvet::test
