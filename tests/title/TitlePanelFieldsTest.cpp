// SPDX-License-Identifier: Apache-2.0
// The fields of the panel as a user works them: focus faces, writes on leaving,
// pick lists, dates, the clicker, the designation rule, primary use, the
// enterprise list and the litera for a whole product.
#include <QDate>
#include <QSqlQuery>

#include "TitleFixture.h"
#include "app/frmMenu.h"

namespace korvet::test {
namespace {

QColor face(const QWidget* w) {
  return w->palette().color(qobject_cast<const QLabel*>(w) ? QPalette::Window : QPalette::Base);
}
QColor letters(const QWidget* w) {
  return w->palette().color(qobject_cast<const QLabel*>(w) ? QPalette::WindowText : QPalette::Text);
}
QColor tooltipFace() {
  return QApplication::palette().color(QPalette::ToolTipBase);
}
QColor windowFace() {
  return QApplication::palette().color(QPalette::Base);
}

using TitleFields = TitleFixture;

// Every field the user can fill, reached as a user reaches it, is stored when it
// loses the focus and is what the next document run reads.
TEST_F(TitleFields, EveryFieldIsStoredWhenLeftAndReadByTheNextRun) {
  struct Case {
    const char* code;
    const char* box;
    const char* text;
  };
  const Case typed[] = {
      {"SPRA", "txtSpra", "АБВГ.000001.001"},
      {"PERV", "txtPerv", "АБВГ.100000.001"},
      {"NDOC", "txtNdoc", "АБВГ.12-24"},
      {"IZMD", "txtIzmd", "01.02.24"},
      {"DESD", "txtDesd", "02.02.24"},
      {"CHED", "txtChed", "03.02.24"},
      {"ADDD", "txtAddd", "04.02.24"},
      {"NCOD", "txtNcod", "05.02.24"},
      {"APPD", "txtAppd", "06.02.24"},
      {"ALIT", "txtAlit", "Реш. 12 от 2024"},
      {"ADOC", "txtAdoc", "Реш. 13 от 2024"},
      {"ICUS", "txtIcus", "в ячейке O'Brien"},
      {"OBOZ", "txtOboz", "АБВГ.123456.001 ПЭ3"},
      {"LITE", "txtLite", "О1"},
  };
  for (const Case& c : typed) {
    QLineEdit* box = line(c.box);
    clickInto(box);
    ASSERT_EQ(QApplication::focusWidget(), box) << c.box;
    EXPECT_EQ(face(box), tooltipFace()) << c.box;
    box->selectAll();
    type(box, QString::fromUtf8(c.text));
    EXPECT_EQ(stored(c.code), QString()) << c.code << " is written only when left";
    leave();
    EXPECT_EQ(face(box), windowFace()) << c.box;
    EXPECT_EQ(stored(c.code), QString::fromUtf8(c.text)) << c.code;
  }

  // Pick-list fields: the combo box takes over while edited, its text is stored.
  const Case picked[] = {{"INDE", "txtInde", "АБВГ"},    {"DESI", "txtDesi", "Петров"},
                         {"CHEC", "txtChec", "Сидоров"}, {"ADDB", "txtAddb", "Т. контр."},
                         {"ADDF", "txtAddf", "Козлов"},  {"NCON", "txtNcon", "Орлова"},
                         {"APPR", "txtAppr", "Иванов"}};
  for (const Case& c : picked) {
    clickInto(line(c.box));
    QComboBox* cbo = combo(QByteArray("cbo").append(c.box + 3).constData());
    ASSERT_EQ(QApplication::focusWidget(), cbo) << c.box;
    type(cbo, QString::fromUtf8(c.text));
    leave();
    EXPECT_EQ(line(c.box)->text(), QString::fromUtf8(c.text)) << c.box;
    EXPECT_EQ(stored(c.code), QString::fromUtf8(c.text)) << c.code;
  }

  // The product name, several lines, stores the document kind with it.
  auto* naim = control<QTextEdit>("txtNaim");
  clickInto(naim);
  type(naim, QStringLiteral("Плата управления"));
  QTest::keyClick(naim, Qt::Key_Return);
  type(naim, QStringLiteral("МК"));
  leave();
  EXPECT_EQ(stored("NAIM"), QStringLiteral("Плата управления\nМК"));
  EXPECT_EQ(stored("TDOC"), QStringLiteral("Перечень элементов"));

  auto* firm = control<QTextEdit>("txtFirm");
  clickInto(firm);
  type(firm, QStringLiteral("ООО «Корвет»"));
  leave();
  EXPECT_EQ(stored("FIRM"), QStringLiteral("ООО «Корвет»"));

  // An emptied field is stored as the empty text, not left as it was.
  clickInto(line("txtNdoc"));
  line("txtNdoc")->clear();
  leave();
  EXPECT_EQ(stored("NDOC"), QString());

  // Another schematic's row is never touched.
  ASSERT_TRUE(DocsAdd(QStringLiteral("other.sch")));
  EXPECT_EQ(stored("OBOZ", QStringLiteral("other.sch")), QString());
}

TEST_F(TitleFields, CaptionLettersLightUpWhileTheFieldIsEdited) {
  const QColor grey = letters(label("lblPerv"));
  EXPECT_NE(grey, letters(line("txtPerv")));
  clickInto(line("txtPerv"));
  EXPECT_EQ(letters(label("lblPerv")), QApplication::palette().color(QPalette::Text));
  leave();
  EXPECT_EQ(letters(label("lblPerv")), grey);

  clickInto(line("txtDesi"));  // a pick list lights its caption while its combo box is in front
  EXPECT_EQ(letters(label("lblDesi")), QApplication::palette().color(QPalette::Text));
  leave();
  EXPECT_EQ(letters(label("lblDesi")), grey);
}

TEST_F(TitleFields, DateFieldColoursAndDoubleClick) {
  QLineEdit* desd = line("txtDesd");
  doubleClick(desd);
  EXPECT_EQ(desd->text(), QDate::currentDate().toString(QStringLiteral("dd.MM.yy")));
  EXPECT_EQ(letters(desd), QColor(Qt::black));
  doubleClick(desd);
  EXPECT_EQ(desd->text(), QDate::currentDate().toString(QStringLiteral("dd.MM.yy")))
      << "cleared only on purpose";
  desd->clear();

  desd->setFocus();
  type(desd, QStringLiteral("к подписи"));
  EXPECT_EQ(letters(desd), QColor(Qt::red));
  leave();
  EXPECT_EQ(stored("DESD"), QStringLiteral("к подписи")) << "stored as typed";
  desd->setText(QStringLiteral("31.12.23"));
  EXPECT_EQ(letters(desd), QColor(Qt::black));
}

// A date that does not exist is refused with a message and never stored; the
// field gets back the date it held.
TEST_F(TitleFields, ImpossibleDateIsRefused) {
  QLineEdit* desd = line("txtDesd");
  desd->setFocus();
  type(desd, QStringLiteral("01.02.26"));
  leave();
  ASSERT_EQ(stored("DESD"), QStringLiteral("01.02.26"));
  for (const char* bad : {"31.02.26", "32.01.26", "05.13.26"}) {
    desd->setFocus();
    desd->clear();
    type(desd, QString::fromLatin1(bad));
    leave();
    QCoreApplication::processEvents();  // the message comes after the focus has moved
    EXPECT_EQ(stored("DESD"), QStringLiteral("01.02.26")) << bad;
    EXPECT_EQ(desd->text(), QStringLiteral("01.02.26")) << bad;
    ASSERT_FALSE(messages_.texts().isEmpty()) << bad;
    EXPECT_TRUE(messages_.texts().last().contains(QString::fromLatin1(bad))) << bad;
  }
}

TEST_F(TitleFields, ChangeNumberClicker) {
  QLineEdit* izme = line("txtIzme");
  QLineEdit* izml = line("txtIzml");
  const QPoint left(3, izme->height() / 2);
  const QPoint right(izme->width() - 3, izme->height() / 2);
  struct Step {
    QPoint at;
    const char* number;
    const char* sheet;
  };
  const Step steps[] = {{right, "1", "Зам."}, {left, "", ""},       {left, "", ""},
                        {right, "1", "Зам."}, {right, "2", "Зам."}, {right, "3", "Зам."},
                        {right, "4", "Зам."}, {left, "3", "Зам."}};
  for (const Step& s : steps) {
    QTest::mouseClick(izme, Qt::LeftButton, {}, s.at);
    EXPECT_EQ(izme->text(), QString::fromUtf8(s.number));
    EXPECT_EQ(izml->text(), QString::fromUtf8(s.sheet));
  }
  // The right button steps the same way; typing does nothing.
  QTest::mouseClick(izme, Qt::RightButton, {}, right);
  EXPECT_EQ(izme->text(), QStringLiteral("4"));
  type(izme, QStringLiteral("9"));
  EXPECT_EQ(izme->text(), QStringLiteral("4"));
  leave();
  EXPECT_EQ(stored("IZME"), QStringLiteral("4"));
  EXPECT_EQ(stored("IZML"), QStringLiteral("Зам."));
}

TEST_F(TitleFields, DesignationGivesDocumentKindAndStripText) {
  QLineEdit* oboz = line("txtOboz");
  QLineEdit* strip = line("txtObozIsp");
  clickInto(oboz);
  type(oboz, QStringLiteral("АБВГ.123456.001 ПЭ3"));
  EXPECT_EQ(line("txtTdoc")->text(), QStringLiteral("Перечень элементов"));
  EXPECT_EQ(strip->text(), QStringLiteral("АБВГ.123456.001"));
  EXPECT_EQ(face(label("lblOboz")), tooltipFace());
  leave();
  EXPECT_EQ(face(label("lblOboz")), windowFace());
  EXPECT_EQ(stored("OBOZ"), QStringLiteral("АБВГ.123456.001 ПЭ3"));
  EXPECT_EQ(stored("TDOC"), QStringLiteral("Перечень элементов"));

  oboz->setText(QStringLiteral("АБВГ.123456.001 Э3"));
  EXPECT_EQ(line("txtTdoc")->text(), QString());
  EXPECT_EQ(strip->text(), QStringLiteral("АБВГ.123456.001"));

  // A click on the frame puts the focus into the designation.
  QTest::mouseClick(label("lblOboz"), Qt::LeftButton, {}, QPoint(4, 4));
  EXPECT_EQ(QApplication::focusWidget(), oboz);
  EXPECT_EQ(face(oboz), tooltipFace());
}

TEST_F(TitleFields, PrimaryUseDoubleClick) {
  QLineEdit* perv = line("txtPerv");
  line("txtOboz")->setText(QStringLiteral("АБВГ.123456.001 ПЭ3"));
  doubleClick(perv);
  EXPECT_EQ(perv->text(), QStringLiteral("АБВГ.123456.001"));

  perv->setText(QStringLiteral("как было"));
  line("txtOboz")->setText(QStringLiteral("АБВГ.123456.001"));
  doubleClick(perv);
  EXPECT_EQ(perv->text(), QStringLiteral("как было"));
  leave();
  EXPECT_EQ(stored("PERV"), QStringLiteral("как было"));
}

// The pick list offers "" and then every name used in any document, in order.
TEST_F(TitleFields, DeveloperPickListListsEveryDocument) {
  for (const char* file : {"a.sch", "b.sch", "c.sch", "d.sch"})
    ASSERT_TRUE(DocsAdd(QString::fromLatin1(file)));
  Title2DB(QStringLiteral("Петров"), QStringLiteral("DESI"), QStringLiteral("a.sch"));
  Title2DB(QStringLiteral("Антонов"), QStringLiteral("DESI"), QStringLiteral("b.sch"));
  Title2DB(QStringLiteral("Петров"), QStringLiteral("DESI"), QStringLiteral("c.sch"));
  Title2DB(QString(), QStringLiteral("DESI"), QStringLiteral("d.sch"));
  Title2DB(QStringLiteral("Чернов"), QStringLiteral("CHEC"), QStringLiteral("a.sch"));

  QLineEdit* desi = line("txtDesi");
  QComboBox* cbo = combo("cboDesi");
  desi->setText(QStringLiteral("Яковлев"));
  clickInto(desi);
  ASSERT_EQ(QApplication::focusWidget(), cbo);
  QStringList items;
  for (int i = 0; i < cbo->count(); ++i) items << cbo->itemText(i);
  EXPECT_EQ(items, (QStringList{QString(), QStringLiteral("Антонов"), QStringLiteral("Петров")}));
  EXPECT_EQ(cbo->currentText(), QStringLiteral("Яковлев")) << "the list refill keeps the text";

  // Picking an entry and leaving stores it; the text box comes back to the front.
  cbo->setCurrentIndex(1);
  leave();
  EXPECT_EQ(desi->text(), QStringLiteral("Антонов"));
  EXPECT_EQ(stored("DESI"), QStringLiteral("Антонов"));
  const QWidgetList order = panel_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  EXPECT_GT(order.indexOf(desi), order.indexOf(cbo)) << "text box in front at rest";
}

TEST_F(TitleFields, EnterpriseListComesForwardOnDoubleClickAndGoesBack) {
  ASSERT_TRUE(DocsAdd(QStringLiteral("a.sch")));
  Title2DB(QStringLiteral("АО «Завод»"), QStringLiteral("FIRM"), QStringLiteral("a.sch"));
  auto* firm = control<QTextEdit>("txtFirm");
  QComboBox* cbo = combo("cboFirm");
  firm->setPlainText(QStringLiteral("ООО «Корвет»"));

  doubleClick(firm);
  ASSERT_EQ(QApplication::focusWidget(), cbo);
  EXPECT_EQ(stored("FIRM"), QStringLiteral("ООО «Корвет»")) << "txtFirm wrote as it lost the focus";
  EXPECT_EQ(cbo->currentText(), QStringLiteral("ООО «Корвет»"));
  EXPECT_EQ(cbo->findText(QStringLiteral("АО «Завод»")), 1);

  cbo->setCurrentIndex(1);
  EXPECT_EQ(firm->toPlainText(), QStringLiteral("АО «Завод»"));
  leave();
  EXPECT_EQ(firm->toPlainText(), QStringLiteral("АО «Завод»"));
  EXPECT_EQ(stored("FIRM"), QStringLiteral("АО «Завод»"));
  const QWidgetList order = panel_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  EXPECT_LT(order.indexOf(cbo), order.indexOf(firm)) << "the enterprise list went back behind";
}

class LiteraForProduct : public TitleFixture {
 protected:
  void SetUp() override {
    TitleFixture::SetUp();
    for (const char* file : {"a.sch", "b.sch", "c.sch"}) ASSERT_TRUE(DocsAdd(QString::fromLatin1(file)));
    for (const char* file : {"board.sch", "a.sch", "b.sch"})
      Title2DB(QStringLiteral("АБВГ"), QStringLiteral("INDE"), QString::fromLatin1(file));
    Title2DB(QStringLiteral("ДЕЖЗ"), QStringLiteral("INDE"), QStringLiteral("c.sch"));
    for (const char* file : {"board.sch", "a.sch", "b.sch", "c.sch"})
      Title2DB(QStringLiteral("Э"), QStringLiteral("LITE"), QString::fromLatin1(file));
    line("txtInde")->setText(QStringLiteral("АБВГ"));
  }
  QStringList literas() const {
    QStringList out;
    for (const char* file : {"board.sch", "a.sch", "b.sch", "c.sch"})
      out << stored("LITE", QString::fromLatin1(file));
    return out;
  }
};

TEST_F(LiteraForProduct, GivesTheLiteraToEveryDocumentOfTheProduct) {
  line("txtLite")->setText(QStringLiteral("О1"));
  messages_.answer(MsgAnswer::No);
  QTest::mouseDClick(label("lblLite"), Qt::LeftButton, {}, QPoint(4, 4));
  ASSERT_EQ(messages_.shown().size(), 1u);
  EXPECT_EQ(
      messages_.shown()[0].text,
      QStringLiteral("Вы действительно хотите\nвсем документам изделия \"АБВГ\"\nприсвоить литеру \"О1\"?"));
  EXPECT_EQ(messages_.shown()[0].icon, MsgIcon::Question);
  EXPECT_EQ(messages_.shown()[0].buttons, MsgButtons::YesNo);
  EXPECT_EQ(literas(), (QStringList{"Э", "Э", "Э", "Э"})) << "No changes nothing";

  messages_.answer(MsgAnswer::Yes);
  QTest::mouseDClick(label("lblLite"), Qt::LeftButton, {}, QPoint(4, 4));
  EXPECT_EQ(literas(), (QStringList{"О1", "О1", "О1", "Э"}));
}

TEST_F(LiteraForProduct, EmptyLiteraRemovesItFromTheProduct) {
  messages_.answer(MsgAnswer::Yes);
  QTest::mouseDClick(label("lblLite"), Qt::LeftButton, {}, QPoint(4, 4));
  ASSERT_EQ(messages_.shown().size(), 1u);
  EXPECT_EQ(
      messages_.shown()[0].text,
      QStringLiteral("Вы действительно хотите\nу всех документов изделия \"АБВГ\"\nудалить запись литеры?"));
  EXPECT_EQ(literas(), (QStringList{"", "", "", "Э"}));
}

TEST_F(LiteraForProduct, NoIndexTouchesNoDocument) {
  Title2DB(QString(), QStringLiteral("INDE"), QStringLiteral("c.sch"));  // a document with a blank index
  line("txtInde")->clear();
  line("txtLite")->setText(QStringLiteral("А"));
  messages_.answer(MsgAnswer::Yes);
  QTest::mouseDClick(label("lblLite"), Qt::LeftButton, {}, QPoint(4, 4));
  ASSERT_EQ(messages_.shown().size(), 1u);
  EXPECT_EQ(messages_.shown()[0].icon, MsgIcon::Warning);
  EXPECT_EQ(literas(), (QStringList{"Э", "Э", "Э", "Э"}));
}

TEST_F(TitleFields, LiteraMenuOnTheRightButtonFillsTheLitera) {
  QTest::mouseClick(label("lblLite"), Qt::RightButton, {}, QPoint(6, 6));
  auto* menu = host_->form_.findChild<frmMenu*>();
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(menu->isVisible());
  EXPECT_EQ(menu->pasteName(), QStringLiteral("txtLite"));
  QLineEdit* entry = menu->entry(4);  // "", "-", "Э", "О"
  QTest::mouseClick(entry, Qt::LeftButton, {}, QPoint(5, 5));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(line("txtLite")->text(), QStringLiteral("О"));
  leave();
  EXPECT_EQ(stored("LITE"), QStringLiteral("О"));
}

// Tab and Shift+Tab pass through a pick list as through any field, never caught in it.
TEST_F(TitleFields, TabPassesThroughPickLists) {
  clickInto(line("txtInde"));
  ASSERT_EQ(QApplication::focusWidget(), combo("cboInde"));
  QTest::keyClick(combo("cboInde"), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), line("txtAlit"));

  QTest::keyClick(line("txtAlit"), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), combo("cboInde")) << "Shift+Tab into the field opens its list";
  QTest::keyClick(combo("cboInde"), Qt::Key_Backtab, Qt::ShiftModifier);
  QWidget* now = QApplication::focusWidget();
  EXPECT_NE(now, line("txtInde"));
  EXPECT_NE(now, combo("cboInde"));
}

// Switching to another window (or closing this one) keeps what is being edited.
TEST_F(TitleFields, LeavingTheWindowStoresTheFieldBeingEdited) {
  clickInto(line("txtDesi"));
  type(combo("cboDesi"), QStringLiteral("Петров"));
  clickInto(line("txtNdoc"));
  type(line("txtNdoc"), QStringLiteral("5"));
  clickInto(line("txtChec"));
  type(combo("cboChec"), QStringLiteral("Сидоров"));

  QWidget other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  EXPECT_EQ(stored("DESI"), QStringLiteral("Петров"));
  EXPECT_EQ(stored("NDOC"), QStringLiteral("5"));
  EXPECT_EQ(stored("CHEC"), QStringLiteral("Сидоров"));

  host_->form_.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&host_->form_));
  EXPECT_EQ(QApplication::focusWidget(), combo("cboChec")) << "the list is still being edited";
}

// A pick list's text box hands the focus on at once: after the edit it looks as
// it did before, with no text cursor left standing in it.
TEST_F(TitleFields, PickListTextBoxShowsNoStrayCursor) {
  QLineEdit* desi = line("txtDesi");
  desi->setText(QStringLiteral("Иванов"));
  const QImage before = desi->grab().toImage();
  clickInto(desi);
  ASSERT_EQ(QApplication::focusWidget(), combo("cboDesi"));
  leave();
  EXPECT_EQ(desi->text(), QStringLiteral("Иванов"));
  EXPECT_TRUE(desi->grab().toImage() == before);
}

}  // namespace
}  // namespace korvet::test

namespace korvet::test {
namespace {

// Two designers have the same title block open; the other one stores the designation
// first. This user's edit does not overwrite it unseen: both values are shown, and
// No keeps the other's value (which the field then shows).
TEST_F(TitleFields, AFieldChangedByAnotherUserIsNotOverwrittenUnseen) {
  Title2DB(QStringLiteral("АБВГ.1"), QStringLiteral("OBOZ"), QStringLiteral("board.sch"));
  panel_->LoadTitle();
  {
    QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other-user"));
    other.setDatabaseName(CurrentDbPath());
    ASSERT_TRUE(other.open());
    ASSERT_TRUE(QSqlQuery(other).exec(QStringLiteral("UPDATE DOCS SET OBOZ='АБВГ.2';")));
    other.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("other-user"));

  QLineEdit* box = line("txtOboz");
  clickInto(box);
  box->selectAll();
  type(box, QStringLiteral("АБВГ.3"));
  messages_.answer(MsgAnswer::No);
  leave();
  ASSERT_EQ(messages_.texts().size(), 1);
  EXPECT_TRUE(messages_.texts()[0].contains("АБВГ.2") && messages_.texts()[0].contains("АБВГ.3"))
      << messages_.texts()[0].toStdString();
  EXPECT_EQ(stored("OBOZ"), "АБВГ.2");
  EXPECT_EQ(box->text(), "АБВГ.2");

  // Now the field shows what is stored: the next edit goes in without a question.
  clickInto(box);
  box->selectAll();
  type(box, QStringLiteral("АБВГ.4"));
  leave();
  EXPECT_EQ(messages_.texts().size(), 1);
  EXPECT_EQ(stored("OBOZ"), "АБВГ.4");
}

}  // namespace
}  // namespace korvet::test
