// SPDX-License-Identifier: Apache-2.0
// The window as a new user meets it: it fits the screen with or without the
// title block, a wider window widens the attribute rows and both text columns,
// the header stands on the grid's column lines, captions are not cut, type-ahead
// keeps the row it is on, pick lists offer no placeholders, the status bar
// forgets the design before, and Qt's own dialogs speak Russian.

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QLocale>
#include <QMenu>
#include <QProxyStyle>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTimer>
#include <QTranslator>

#include <cstdlib>

#include "app/RussianQt.h"
#include "app/Twips.h"
#include "tests/app/AppFixture.h"

namespace korvet::test {
namespace {

using LayoutTextsTest = WindowTest;

// R1 ... R12: «R1» must not run on to R10.
std::vector<Comp> TwelveResistors() {
  std::vector<Comp> parts;
  for (int i = 12; i >= 1; --i)
    parts.push_back(
        {"R" + std::to_string(i), "RES", {{"Title", "Резистор"}, {"Value", std::to_string(i) + "K"}}});
  parts.push_back({"C1", "CAP", {{"Title", "Конденсатор"}}});
  return parts;
}

TEST_F(LayoutTextsTest, TypeAheadKeepsTheRowWhileItStillMatches) {
  ASSERT_TRUE(Start(WriteSchematic(QStringLiteral("board.sch"), TwelveResistors())));
  QTableWidget* grid = Grid();
  grid->setFocus();
  ASSERT_TRUE(W().ShowComponent(QStringLiteral("R1")));
  const struct {
    const char* typed;
    const char* expected;
  } cases[] = {
      {"R1", "R1"},    // still matches at every key: stays
      {"R12", "R12"},  // no longer matches R1 at the last key: the next that does
      {"C", "C1"},     // a new search from another group
      {"RRR", "R3"},   // the same letter again steps on: R1, R2, R3
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(W().ShowComponent(c.typed[0] == 'C' ? QStringLiteral("R5") : QStringLiteral("R1")));
    QTest::qWait(QApplication::keyboardInputInterval() + 50);  // a new search
    QTest::keyClicks(grid, QString::fromLatin1(c.typed));
    EXPECT_EQ(Cell(grid->currentRow(), 0), QString::fromLatin1(c.expected)) << c.typed;
    EXPECT_EQ(Find<QLineEdit>("txtRefDes")->text(), QString::fromLatin1(c.expected)) << c.typed;
  }
}

// A library placeholder («{Value}») is a value not filled in: the row shows it
// empty and its list never offers it.
TEST_F(LayoutTextsTest, PickListsOfferNoPlaceholders) {
  MakeDatabase();
  messages_.answer(MsgAnswer::Yes);
  ASSERT_TRUE(Start(WriteSchematic(
      QStringLiteral("board.sch"),
      {{"R1", "RES", {{"Title", "Резистор"}, {"Value", "{Value}"}}}, {"R2", "RES", {{"Value", "10K"}}}})));
  ASSERT_TRUE(W().ShowComponent(QStringLiteral("R1")));
  QComboBox* value = Find<QComboBox>("cboValue");
  QStringList offered;
  for (int i = 0; i < value->count(); ++i) offered << value->itemText(i);
  EXPECT_EQ(offered, (QStringList{QString(), QStringLiteral("10K")}));
  EXPECT_EQ(value->currentText(), QString());
}

// After the database question about another design was answered «Нет», the
// status bar tells nothing about the design before.
TEST_F(LayoutTextsTest, OpeningADesignClearsTheStatusBar) {
  MakeDatabase();
  messages_.answer(MsgAnswer::Yes);
  ASSERT_TRUE(Start(WriteSchematic(QStringLiteral("board.sch"), ThreeParts())));
  ASSERT_TRUE(W().statusText().contains(QStringLiteral("board.sch"))) << W().statusText().toStdString();
  messages_.answer(MsgAnswer::No);
  ASSERT_TRUE(W().OpenSchematic(WriteSchematic(QStringLiteral("other.sch"), {{"XS1", "CONN", {}}})));
  EXPECT_EQ(W().statusText(), QString());
}

// A window wider than the form gives its width to the attribute rows and to
// both text columns of the grid in the form's proportion; the header cells and
// the grid share their column lines.
TEST_F(LayoutTextsTest, AWiderWindowWidensTheRowsAndBothColumnsUnderTheirHeader) {
  ASSERT_TRUE(Start(WriteSchematic(QStringLiteral("board.sch"), ThreeParts())));
  QTableWidget* grid = Grid();
  const int title = Find<QLineEdit>("txtTitle")->width();
  const int name = grid->columnWidth(1);
  const int note = grid->columnWidth(2);
  EXPECT_NEAR(note, Twips(1100), Twips(30));
  W().resize(W().size() + QSize(600, 0));
  QCoreApplication::processEvents();
  EXPECT_EQ(Find<QLineEdit>("txtTitle")->width(), title + 600);
  EXPECT_EQ(Find<QComboBox>("cboTitle")->width(), title + 600);
  EXPECT_GE(Find<QLabel>("lblTitle")->x(), Find<QLineEdit>("txtTitle")->geometry().right());
  EXPECT_NEAR(grid->columnWidth(1) - name, 600 * 5547 / 6647, 2);
  EXPECT_NEAR(grid->columnWidth(2) - note, 600 * 1100 / 6647, 2);
  // Column lines: the header cell's right edge is the grid's line after that column.
  const QPoint origin = grid->mapTo(W().form(), grid->viewport()->pos());
  for (const auto& [label, column] : {std::pair{"Label1", 0}, std::pair{"Label2", 1}}) {
    const int line = origin.x() + grid->columnViewportPosition(column) + grid->columnWidth(column) - 1;
    EXPECT_EQ(Find<QLabel>(label)->geometry().right(), line) << label;
  }
  EXPECT_EQ(Find<QLabel>("Label3")->geometry().right(), grid->geometry().right());
  // In the constant-data view the grid stands right under the header: no strip between.
  EXPECT_LE(grid->y(), Find<QLabel>("Label1")->geometry().bottom());
}

// With the title block the window grows only as far as the screen lets it; the
// rest scrolls up and down, never sideways.
TEST_F(LayoutTextsTest, TheTitleBlockKeepsTheWindowOnTheScreen) {
  MakeDatabase();
  messages_.answer(MsgAnswer::Yes);
  ASSERT_TRUE(Start(WriteSchematic(QStringLiteral("board.sch"), ThreeParts())));
  const QRect room = W().screen()->availableGeometry();
  QTest::mouseClick(Button("cmdTitle"), Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_LE(W().frameGeometry().height(), room.height());
  EXPECT_TRUE(room.contains(W().frameGeometry())) << "the window stays within the screen";
  auto* scroll = W().findChild<QScrollArea*>(QStringLiteral("canvasScroll"));
  ASSERT_NE(scroll, nullptr);
  if (Twips(frmKorvet::kHeightTallTwips) > room.height()) {
    EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());
  }
  EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
}

// Windows' style leaves room below the menu bar that the bar's size hint does not count
// while the window's layout gives it: the window still opens with the whole form in
// view, the row of buttons included, and nothing to scroll.
TEST_F(LayoutTextsTest, TheFormIsWhollyInViewWhateverRoomTheStyleGivesTheMenuBar) {
  class RoomBelowMenuBar : public QProxyStyle {
   public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
      return hint == SH_MainWindow_SpaceBelowMenuBar ? 6 : QProxyStyle::styleHint(hint, option, widget, data);
    }
  };
  struct StyleBack {
    QString name = QApplication::style()->name();
    ~StyleBack() { QApplication::setStyle(name); }
  } back;
  QApplication::setStyle(new RoomBelowMenuBar(QStyleFactory::create(back.name)));
  ASSERT_TRUE(Start(WriteSchematic(QStringLiteral("board.sch"), ThreeParts())));
  QCoreApplication::processEvents();
  auto* scroll = W().findChild<QScrollArea*>(QStringLiteral("canvasScroll"));
  ASSERT_NE(scroll, nullptr);
  EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());
  EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
  EXPECT_TRUE(
      scroll->viewport()->rect().contains(Button("cmdExit")->geometry().translated(scroll->widget()->pos())));
}

// Windows' palette gives the inactive selection the window's own grey: the letters drawn
// in the selection colour (the name row's caption, the fixed cells of the variable data)
// still stand out from their white ground.
TEST_F(LayoutTextsTest, SelectionColouredLettersShowUnderWindowsPalette) {
  struct PaletteBack {
    QPalette palette = QApplication::palette();
    ~PaletteBack() { QApplication::setPalette(palette); }
  } back;
  QPalette windows = back.palette;
  windows.setColor(QPalette::Inactive, QPalette::Highlight,
                   windows.color(QPalette::Inactive, QPalette::Window));
  QApplication::setPalette(windows);
  ASSERT_TRUE(Start(WriteSchematic(QStringLiteral("board.sch"), ThreeParts())));
  const auto apart = [](const QColor& a, const QColor& b) { return std::abs(a.lightness() - b.lightness()); };
  auto* caption = Find<QLabel>("lblTitle");
  EXPECT_GT(apart(caption->palette().color(QPalette::WindowText), caption->palette().color(QPalette::Window)),
            60);
  for (const char* name : {"txtCodeIsp", "txtLiteIsp"}) {
    auto* cell = Find<QLineEdit>(name);
    EXPECT_GT(apart(cell->palette().color(QPalette::Text), cell->palette().color(QPalette::Base)), 60)
        << name;
  }
}

// Texts the user reads are not cut: every caption fits its button or label,
// and the document menu is as wide as its headings.
TEST_F(LayoutTextsTest, CaptionsFitTheirControls) {
  ASSERT_TRUE(Start(WriteSchematic(QStringLiteral("board.sch"), ThreeParts())));
  const auto plain = [](QString text) { return text.remove(QLatin1Char('&')); };
  for (QPushButton* button : W().findChildren<QPushButton*>()) {
    if (!button->isVisible() || button->text().isEmpty()) continue;
    EXPECT_LE(button->fontMetrics().horizontalAdvance(plain(button->text())),
              button->contentsRect().width() - 4)
        << button->objectName().toStdString();
  }
  for (QLabel* label : W().findChildren<QLabel*>()) {
    if (!label->isVisible() || label->text().isEmpty() || label->wordWrap()) continue;
    EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width())
        << label->objectName().toStdString();
  }
  int widest = 0;
  int menuWidth = 0;
  QTimer::singleShot(0, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    menuWidth = menu->width();
    for (QAction* action : menu->actions()) {
      QFont font = menu->font();
      if (action->font().bold()) font.setBold(true);
      widest = std::max(widest, QFontMetrics(font).horizontalAdvance(action->text()));
    }
    menu->close();
  });
  emit Button("cmdPE")->customContextMenuRequested(QPoint(2, 2));
  ASSERT_GT(widest, 0);
  EXPECT_GT(menuWidth, widest) << "«Лист регистрации изменений (PDF)» whole";
}

// Qt's own dialogs in Russian: the file dialog's kinds of file, its column
// headings, dates as 13.12.2026; the session's time locale is taken for the
// time the application object is made, then put back.
TEST_F(LayoutTextsTest, QtSpeaksRussian) {
  const QByteArray lcAll = qgetenv("LC_ALL");
  qunsetenv("LC_ALL");
  qputenv("LANG", "C.UTF-8");
  qunsetenv("LC_TIME");
  {
    RussianDates dates;
    EXPECT_EQ(qgetenv("LC_TIME"), QByteArray("ru_RU.UTF-8"));
    dates.restore();
    EXPECT_FALSE(qEnvironmentVariableIsSet("LC_TIME"));
  }
  qputenv("LC_TIME", "ru_RU.KOI8-R");  // the user's own Russian stays
  {
    RussianDates dates;
    EXPECT_EQ(qgetenv("LC_TIME"), QByteArray("ru_RU.KOI8-R"));
  }
  qunsetenv("LC_TIME");
  if (!lcAll.isEmpty()) qputenv("LC_ALL", lcAll);

  const QLocale before;
  InstallRussianQt(*QCoreApplication::instance());
  EXPECT_EQ(QLocale().toString(QDate(2026, 12, 13), QLocale::ShortFormat), QStringLiteral("13.12.2026"));
  EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "Folder"), QStringLiteral("Папка"));
  EXPECT_EQ(QCoreApplication::translate("QFileSystemModel", "Date Modified"),
            QStringLiteral("Дата изменения"))
      << "qtbase_ru from qt6-translations-l10n";
  // The rest of the tests run as they did.
  for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
    QCoreApplication::removeTranslator(translator);
    delete translator;
  }
  QLocale::setDefault(before);
}

}  // namespace
}  // namespace korvet::test
