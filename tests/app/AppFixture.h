// SPDX-License-Identifier: Apache-2.0
#pragma once
// The main window on real files in a temporary folder: small P-CAD ASCII
// schematics, a real SQLite database, scripted message boxes, and desktop hooks
// so that no dialog blocks and nothing opens outside the test.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/Desktop.h"
#include "app/frmKorvet.h"
#include "db/WorkWithDB.h"
#include "naming/Message.h"
#include "naming/Session.h"
#include "sch/pcad/Cp1251.h"
#include "sch/DBXUTILS.h"
#include "sch/Editor.h"
#include "sch/WorkWithSCH.h"

namespace korvet::test {

inline QApplication& EnsureApp() {
  static int argc = 1;
  static char name[] = "app_tests";
  static char* argv[] = {name, nullptr};
  // Never destroyed: Qt SQL's own statics are gone by the time exit handlers would run.
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

struct Comp {
  std::string ref;
  std::string type;
  std::vector<std::pair<std::string, std::string>> attrs;
};

// A P-CAD ASCII schematic with a netlist of `comps` (Windows-1251 bytes).
inline QByteArray Schematic(const std::vector<Comp>& comps) {
  std::string s = "ACCEL_ASCII \"board.sch\"\n\n(asciiHeader\n  (asciiVersion 3 0)\n  (fileUnits mil)\n)\n";
  s += "(netlist \"Netlist_1\"\n";
  for (const Comp& c : comps) {
    s += "  (compInst \"" + c.ref + "\"\n    (compRef \"" + c.type + "\")\n    (originalName \"" + c.type +
         "\")\n";
    for (const auto& [n, v] : c.attrs) s += "    (attr \"" + n + "\" \"" + v + "\")\n";
    s += "  )\n";
  }
  s += ")\n(schematicDesign \"SchDesign_1\"\n  (sheet \"S1\" (sheetNum 1)\n  )\n)\n";
  return pcad::ToCp1251(QString::fromStdString(s)).value();
}

// Three components out of order, one with a note.
inline std::vector<Comp> ThreeParts() {
  return {{"R2", "RES", {{"Title", "Резистор"}, {"Value", "10K"}, {"Note", "Подбор"}}},
          {"C1", "CAP", {{"Title", "Конденсатор"}, {"Value", "0,1uF"}}},
          {"R1", "RES", {{"Title", "Резистор"}, {"Value", "1K"}}}};
}

class WindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    EnsureApp();
  }

  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    setSchematicChooser([this](QWidget*, const QString&) {
      ++dialogs_;
      return chosen_;
    });
    setUrlOpener([this](const QUrl& url) {
      opened_.push_back(url);
      return true;
    });
  }

  void TearDown() override {
    window_.reset();
    setSchematicChooser({});
    setUrlOpener({});
    CloseInEditor();
    CloseDB();
    SetCurrentSchematicName({});
  }

  QString Path(const QString& name) const { return dir_.filePath(name); }

  QString WriteFile(const QString& name, const QByteArray& bytes) const {
    QFile f(Path(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    return Path(name);
  }

  QString WriteSchematic(const QString& name, const std::vector<Comp>& comps) const {
    return WriteFile(name, Schematic(comps));
  }

  QString MakeDatabase(const QString& name = kDatabaseFileName, DbKind kind = DbKind::Database) const {
    QString error;
    EXPECT_TRUE(CreateDB(Path(name), kind, &error)) << error.toStdString();
    return Path(name);
  }

  // The decoded text of a schematic file.
  QString FileText(const QString& name) const {
    QFile f(Path(name));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = f.readAll();
    return pcad::FromCp1251(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))
        .value_or(QString());
  }

  // One column of a COMPS row, read over a connection of the test's own.
  QString CompsValue(const QString& file, const QString& refDes, const QString& column) const {
    QString value;
    {
      QSqlDatabase db =
          QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("app_test_reader"));
      db.setDatabaseName(Path(kDatabaseFileName));
      if (db.open()) {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT %1 FROM COMPS WHERE FILE = ? AND REF_DES = ?").arg(column));
        q.addBindValue(file);
        q.addBindValue(refDes);
        if (q.exec() && q.next()) value = q.value(0).toString();
      }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("app_test_reader"));
    return value;
  }

  // Starts the window on the temporary folder (databases are looked up there only).
  bool Start(const QString& schematic) {
    window_ = std::make_unique<frmKorvet>();
    StartOptions options;
    options.schematic = schematic;
    options.dbFolders = {dir_.path()};
    const bool started = window_->StartUp(options);
    if (!started)
      std::cerr << "start-up messages: " << messages_.texts().join(QStringLiteral(" | ")).toStdString()
                << "\n";
    if (started) {
      window_->show();
      window_->activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    }
    return started;
  }

  frmKorvet& W() { return *window_; }
  template <typename T>
  T* Find(const char* name) {
    T* w = window_->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  QTableWidget* Grid() { return Find<QTableWidget>("Grid"); }
  QString Cell(int row, int column) {
    const QTableWidgetItem* item = Grid()->item(row, column);
    return item ? item->text() : QString();
  }
  QString Caption(const char* name) { return Find<QLabel>(name)->text(); }
  QComboBox* Combo(const char* name) { return Find<QComboBox>(name); }
  // The designator on show in the panel.
  QString Shown() { return Find<QLineEdit>("txtRefDes")->text(); }
  int RowOf(const QString& refDes) {
    for (int row = 0; row < Grid()->rowCount(); ++row)
      if (Cell(row, 0) == refDes) return row;
    return -1;
  }
  // The attribute as the open design holds it.
  static QString InDesign(const QString& refDes, int index) {
    if (!BeginConversation(QString())) return QStringLiteral("<no conversation>");
    const QString value = AttribsFromSch(refDes).at(index);
    EndConversation();
    return value;
  }
  // Types into a field of the panel from the keyboard and commits it with Enter.
  void TypeInto(const char* combo, const QString& text) {
    QComboBox* box = Combo(combo);
    box->setFocus(Qt::TabFocusReason);
    box->setEditText(text);
    QTest::keyClick(box, Qt::Key_Return);
  }
  QPushButton* Button(const char* name) { return Find<QPushButton>(name); }

  QTemporaryDir dir_;
  ScriptedMessenger messages_;
  std::unique_ptr<frmKorvet> window_;
  QString chosen_;
  int dialogs_ = 0;
  std::vector<QUrl> opened_;
};

}  // namespace korvet::test
