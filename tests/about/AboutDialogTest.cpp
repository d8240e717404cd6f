// SPDX-License-Identifier: Apache-2.0
// «О программе»: what it tells, and that F1 on the main window opens it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QTest>
#include <QTimer>

#include "app/AboutDialog.h"
#include "app/frmKorvet.h"
#include "naming/Version.h"

namespace korvet::test {
namespace {

QApplication& EnsureApp() {
  static int argc = 1;
  static char name[] = "about_tests";
  static char* argv[] = {name, nullptr};
  // Never destroyed: Qt SQL's own statics are gone by the time exit handlers would run.
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

TEST(AboutDialog, TellsTheVersionTheLicenceAndTheLibrariesLoaded) {
  EnsureApp();
  const QStringList connectionsBefore = QSqlDatabase::connectionNames();
  const QString text = AboutText();

  EXPECT_TRUE(text.contains(QStringLiteral("Корвет " KORVET_VERSION))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Лицензия: Apache License 2.0"))) << text.toStdString();
  // The licence the About box names is the one the source tree carries.
  QFile licence(QStringLiteral(KORVET_SOURCE_DIR "/LICENSE"));
  ASSERT_TRUE(licence.open(QIODevice::ReadOnly));
  const QByteArray licenceText = licence.readAll();
  EXPECT_TRUE(licenceText.contains("Apache License\n                           Version 2.0, January 2004"));
  EXPECT_TRUE(licenceText.contains("END OF TERMS AND CONDITIONS"));
  EXPECT_TRUE(text.contains(QStringLiteral("Qt ") + QString::fromLatin1(qVersion()))) << text.toStdString();
  // The versions are the libraries' own answers, not fallbacks.
  for (const char* pattern : {R"(libxlsxwriter \d+\.\d+\.\d+)", R"(SQLite 3\.\d+\.\d+)", R"(PostgreSQL)"})
    EXPECT_TRUE(text.contains(QRegularExpression(QString::fromLatin1(pattern)))) << pattern << "\n"
                                                                                 << text.toStdString();
  // Asking SQLite its version leaves no connection behind.
  EXPECT_EQ(QSqlDatabase::connectionNames(), connectionsBefore);
}

TEST(AboutDialog, F1OnTheMainWindowOpensIt) {
  EnsureApp();
  frmKorvet window;
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

  QString title;
  QString text;
  QTimer closer;
  closer.setSingleShot(true);
  QObject::connect(&closer, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    title = dialog->windowTitle();
    if (const auto* label = dialog->findChild<QLabel*>(QStringLiteral("AboutText"))) text = label->text();
    dialog->reject();
  });
  closer.start(0);
  QTest::keyClick(&window, Qt::Key_F1);
  QCoreApplication::processEvents();

  EXPECT_EQ(title, QStringLiteral("О программе"));
  EXPECT_EQ(text, AboutText());
}

}  // namespace
}  // namespace korvet::test
