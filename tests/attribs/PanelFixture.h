// SPDX-License-Identifier: Apache-2.0
#pragma once
// The attribute panel on a stand-in window: a real P-CAD ASCII schematic and a
// real DATABASE file in a temporary folder, a scripted messenger, and a grid
// that records the name lines the window would show.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "QtApp.h"
#include "app/AttributePanel.h"
#include "db/DbComponentStore.h"
#include "db/TitleBlock.h"
#include "db/WorkWithDB.h"
#include "naming/Func.h"
#include "naming/Message.h"
#include "naming/Session.h"
#include "sch/DBXUTILS.h"
#include "sch/Dbx.h"
#include "sch/WorkWithSCH.h"
#include "sch/pcad/Cp1251.h"
#include "sch/pcad/PcadEditor.h"

namespace korvet::test {

// One component of the fixture schematic; " " is the placeholder of an attribute left blank.
struct Part {
  const char* refDes;
  const char* type;
  const char* value;
  const char* title = " ";
  const char* stype = " ";
  const char* docum = " ";
  const char* note = " ";
};

inline QByteArray SchematicText(const std::vector<Part>& parts) {
  QString text = QStringLiteral(
      "ACCEL_ASCII \"board.sch\"\n\n(asciiHeader\n  (asciiVersion 3 0)\n  (fileUnits mil)\n)\n"
      "(netlist \"Netlist_1\"\n");
  auto attr = [](const char* name, const char* value) {
    return QStringLiteral("    (attr \"%1\" \"%2\")\n")
        .arg(QString::fromLatin1(name), QString::fromUtf8(value));
  };
  for (const Part& p : parts) {
    text += QStringLiteral("  (compInst \"%1\"\n    (compRef \"%2\")\n")
                .arg(QString::fromLatin1(p.refDes), QString::fromUtf8(p.type));
    text += QStringLiteral("    (compValue \"%1\")\n").arg(QString::fromUtf8(p.value));
    text += attr("Title", p.title) + attr("SType", p.stype) + attr("Addit", " ") + attr("Docum", p.docum) +
            attr("Note", p.note);
    text += QStringLiteral("  )\n");
  }
  text += QStringLiteral(")\n(schematicDesign \"SchDesign_1\"\n)\n");
  return pcad::ToCp1251(text).value_or(QByteArray());
}

// The window as the panel sees it.
class FakeHost final : public PanelHost {
 public:
  FakeHost() {
    form_.setGeometry(50, 50, 560, 260);
    elsewhere_ = new QLineEdit(&form_);
    elsewhere_->setObjectName(QStringLiteral("elsewhere"));
    elsewhere_->setGeometry(5, 220, 60, 22);
  }

  QWidget* form() override { return &form_; }
  QString schematicKey() const override { return key; }
  QString refDes() const override { return refDesText; }
  QString noteText() const override { return note; }
  void setNoteText(const QString& text) override { note = text; }
  void Attr2grid(const QString& refDes) override {
    if (!panel || refDes.isEmpty()) return;
    const AttributeTexts t = panel->attributeTexts();
    grid[refDes] = FullName(refDes, t.title, t.type, t.stype, t.value, t.addit, t.docum);
  }
  void FillingGrid(const QString& schName) override { filled << schName; }
  int windowHeightTwips() const override { return 7280; }
  void setWindowHeightTwips(int) override {}
  QPushButton* titleButton() override { return nullptr; }
  void SchAndDB(const QString&, bool&, QString&) override {}
  TitleBlock& titleBlock() override { return title_; }

  // Moves the focus to another control of the window, as a click there does.
  void clickElsewhere() { elsewhere_->setFocus(Qt::MouseFocusReason); }

  QString key = QStringLiteral("board.sch");
  QString refDesText;
  QString note;
  AttributePanelApi* panel = nullptr;
  QMap<QString, QString> grid;
  QStringList filled;

 private:
  QWidget form_;
  QLineEdit* elsewhere_ = nullptr;
  TitleBlock title_;
};

class PanelFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    EnsureApp();
  }

  // The schematic opened in the editor, mirrored into a new DATABASE file, the panel on the window.
  void open(const std::vector<Part>& parts, bool withDatabase = true) {
    ASSERT_TRUE(dir_.isValid());
    schematic_ = QDir(dir_.path()).filePath(QStringLiteral("board.sch"));
    QFile file(schematic_);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(SchematicText(parts));
    file.close();
    openSchematic(withDatabase);
  }

  // A copy of an existing schematic, under the name board.sch.
  void openCopy(const QString& source, bool withDatabase) {
    ASSERT_TRUE(dir_.isValid());
    schematic_ = QDir(dir_.path()).filePath(QStringLiteral("board.sch"));
    ASSERT_TRUE(QFile::copy(source, schematic_));
    openSchematic(withDatabase);
  }

  void openSchematic(bool withDatabase) {
    QString error;
    ASSERT_TRUE(OpenInEditor(schematic_, &error)) << error.toStdString();
    SetCurrentSchematicName(QStringLiteral("board.sch"));
    if (withDatabase) {
      const QString db = QDir(dir_.path()).filePath(kDatabaseFileName);
      ASSERT_TRUE(CreateDB(db, DbKind::Database, &error)) << error.toStdString();
      ASSERT_TRUE(OpenDB(db));
      setComponentStore(&store_);
    }
    InstallSchematicValueSource();
    AttribsAdd(QStringLiteral("board.sch"));

    panel_ = std::make_unique<AttributePanel>(host_, host_.form());
    host_.panel = panel_.get();
    host_.form()->show();
    host_.form()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(host_.form()));
  }

  void TearDown() override {
    panel_.reset();
    setComponentStore(nullptr);
    setSchematicValueSource({});
    CloseDB();
    if (QSqlDatabase::contains(kRaw)) QSqlDatabase::removeDatabase(kRaw);
    CloseInEditor();
    SetCurrentSchematicName({});
  }

  // Shows a component the way a click in the grid does: load it, then refresh its grid line.
  void show(const QString& refDes) {
    host_.refDesText = refDes;
    panel_->AttribsIntoFormAndDB(refDes);
    host_.Attr2grid(refDes);
  }

  QLineEdit* txt(const char* code) { return find<QLineEdit>("txt", code); }
  QComboBox* cbo(const char* code) { return find<QComboBox>("cbo", code); }
  QLabel* lbl(const char* code) { return find<QLabel>("lbl", code); }
  QStringList items(const char* code) {
    QStringList list;
    for (int i = 0; i < cbo(code)->count(); ++i) list << cbo(code)->itemText(i);
    return list;
  }

  // A row edited as a user does it: click its text box, then click somewhere else.
  void beginEdit(const char* code) { QTest::mouseClick(txt(code), Qt::LeftButton); }
  void leave() { host_.clickElsewhere(); }

  // The attribute as the schematic holds it, placeholders and braces included.
  static QString rawAttr(const QString& refDes, const QString& name) {
    QString found = QStringLiteral("<none>");
    if (!BeginConversation(QString())) return QStringLiteral("<closed>");
    TAttribute attr;
    for (std::int32_t s = TGetFirstCompAttribute(Conversation(), refDes, attr); s == DBX_OK;
         s = TGetNextCompAttribute(Conversation(), attr)) {
      if (TrimDbxString(attr.name) == name) {
        found = TrimDbxString(attr.value);
        break;
      }
    }
    EndConversation();
    return found;
  }

  // One COMPS column of one component of the schematic, "<null>" for Null, "<none>" without a row.
  QString dbValue(const QString& refDes, const QString& column) {
    if (!QSqlDatabase::contains(kRaw)) QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kRaw);
    QSqlDatabase db = QSqlDatabase::database(kRaw, false);
    db.setDatabaseName(CurrentDbPath());
    if (!db.isOpen()) {
      EXPECT_TRUE(db.open());
    }
    QSqlQuery q(db);
    // The column comes from the test's own literals, never from outside input.
    EXPECT_TRUE(q.prepare(QStringLiteral("SELECT %1 FROM COMPS WHERE FILE=? AND REF_DES=?;").arg(column)));
    q.addBindValue(host_.key);
    q.addBindValue(refDes);
    EXPECT_TRUE(q.exec());
    if (!q.next()) return QStringLiteral("<none>");
    return q.value(0).isNull() ? QStringLiteral("<null>") : q.value(0).toString();
  }

  QTemporaryDir dir_;
  QString schematic_;
  ScriptedMessenger messages_;
  DbComponentStore store_;
  FakeHost host_;
  std::unique_ptr<AttributePanel> panel_;

 private:
  static inline const QString kRaw = QStringLiteral("attribs-raw");

  template <typename W>
  W* find(const char* kind, const char* code) {
    W* widget = host_.form()->findChild<W*>(QString::fromLatin1(kind) + QString::fromLatin1(code));
    EXPECT_NE(widget, nullptr) << kind << code;
    return widget;
  }
};

}  // namespace korvet::test
