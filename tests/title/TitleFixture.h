// SPDX-License-Identifier: Apache-2.0
#pragma once
// The title-block panel on a stand-in window (a plain form with the
// title-block button), over a real SQLite database in a temporary folder, with
// a scripted messenger. The window is shown and active so that focus moves
// exactly as a user's clicks and Tab presses move it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <functional>
#include <memory>

#include "app/Panels.h"
#include "app/TitlePanel.h"
#include "app/Twips.h"
#include "db/WorkWithDB.h"
#include "naming/Message.h"
#include "naming/Session.h"

namespace korvet::test {

// One QApplication for the whole run, made before the first test and ended
// after the last one, while Qt's own globals (the SQL connections) still live.
class QtEnvironment final : public ::testing::Environment {
 public:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "title_tests";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) app_ = std::make_unique<QApplication>(argc, argv);
  }
  void TearDown() override { app_.reset(); }

 private:
  std::unique_ptr<QApplication> app_;
};
inline ::testing::Environment* const kQtEnvironment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

// What the main window offers the panel, reduced to what the panel uses.
class FakeHost final : public PanelHost {
 public:
  FakeHost() {
    form_.setFixedSize(Twips(7950), Twips(10200));
    cmdTitle_ = new QPushButton(QStringLiteral("Осн. надпись"), &form_);
    cmdTitle_->setObjectName(QStringLiteral("cmdTitle"));
    cmdTitle_->setGeometry(TwipsRect(3525, 6480, 1485, 319));
    cmdTitle_->setToolTip(QStringLiteral("Отобразить основную надпись"));
    outside_ = new QLineEdit(&form_);  // a field of the upper part, to leave the panel for
    outside_->setObjectName(QStringLiteral("outside"));
    outside_->setGeometry(TwipsRect(990, 315, 3000, 330));
  }

  QWidget* form() override { return &form_; }
  QString schematicKey() const override { return key; }
  QString refDes() const override { return {}; }
  QString noteText() const override { return {}; }
  void setNoteText(const QString&) override {}
  void Attr2grid(const QString&) override {}
  void FillingGrid(const QString&) override {}
  int windowHeightTwips() const override { return height; }
  void setWindowHeightTwips(int twips) override { height = twips; }
  QPushButton* titleButton() override { return cmdTitle_; }
  void SchAndDB(const QString& schName, bool& cnDB, QString& flDB) override {
    ++schAndDBCalls;
    if (schAndDB) schAndDB(schName, cnDB, flDB);
  }
  TitleBlock& titleBlock() override { return record; }

  QWidget form_;
  QPushButton* cmdTitle_ = nullptr;
  QLineEdit* outside_ = nullptr;
  QString key = QStringLiteral("board.sch");
  int height = TitlePanel::kHiddenHeightTwips;
  TitleBlock record;
  int schAndDBCalls = 0;
  std::function<void(const QString&, bool&, QString&)> schAndDB;
};

class TitleFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    QCoreApplication::setOrganizationName(QStringLiteral("KorvetTest"));
    QCoreApplication::setApplicationName(QStringLiteral("KorvetTitleTest"));
  }

  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    QString error;
    const QString file = QDir(dir_.path()).filePath(kDatabaseFileName);
    ASSERT_TRUE(CreateDB(file, DbKind::Database, &error)) << error.toStdString();
    ASSERT_TRUE(OpenDB(file));
    ASSERT_TRUE(DocsAdd(QStringLiteral("board.sch")));
    SetCurrentSchematicName(QStringLiteral("board.sch"));

    host_ = std::make_unique<FakeHost>();
    host_->height = startHeight_;
    panel_ = new TitlePanel(*host_, &host_->form_);
    QObject::connect(host_->cmdTitle_, &QPushButton::clicked, panel_, [this] { panel_->cmdTitleClick(); });
    host_->form_.show();
    host_->form_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host_->form_));
    host_->outside_->setFocus();
  }

  void TearDown() override {
    host_.reset();
    CloseDB();
    SetCurrentSchematicName({});
  }

  // The stored field, as the next document run reads it.
  static QString stored(const char* code, const QString& file = QStringLiteral("board.sch")) {
    TitleBlock record;
    DB2Title(file, record);
    return *record.field(QString::fromLatin1(code));
  }

  template <typename T = QWidget>
  T* control(const char* name) const {
    T* w = host_->form_.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  QLineEdit* line(const char* name) const { return control<QLineEdit>(name); }
  QComboBox* combo(const char* name) const { return control<QComboBox>(name); }
  QLabel* label(const char* name) const { return control<QLabel>(name); }

  // A user's click in a field: the focus moves there (and may move on).
  static void clickInto(QWidget* w, QPoint at = QPoint(3, 3)) {
    if (auto* edit = qobject_cast<QTextEdit*>(w)) w = edit->viewport();
    QTest::mouseClick(w, Qt::LeftButton, {}, at);
  }
  static void doubleClick(QWidget* w, QPoint at = QPoint(3, 3)) {
    if (auto* edit = qobject_cast<QTextEdit*>(w)) w = edit->viewport();
    QTest::mouseDClick(w, Qt::LeftButton, {}, at);
  }
  // Types text as key presses (any letters, Cyrillic included).
  static void type(QWidget* w, const QString& text) {
    for (const QChar ch : text)
      QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
  }
  // Leaves the panel for a field of the upper part.
  void leave() const { host_->outside_->setFocus(Qt::TabFocusReason); }

  int startHeight_ = TitlePanel::kShownHeightTwips;  // the panel open unless a test says otherwise
  QTemporaryDir dir_;
  ScriptedMessenger messages_;
  std::unique_ptr<FakeHost> host_;
  TitlePanel* panel_ = nullptr;
};

}  // namespace korvet::test
