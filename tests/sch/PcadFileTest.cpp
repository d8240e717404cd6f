// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>
#include <unistd.h>

#include <QFileInfo>
#include <thread>

#include "SchFixture.h"
#include "sch/DBXUTILS.h"
#include "sch/Dbx.h"
#include "sch/WorkWithSCH.h"

namespace korvet {
namespace {

using test::BoardText;
using test::FileBytes;
using test::ReadAll;
using test::SchFixture;
using test::TestComp;
using test::WriteAll;

const std::vector<TestComp> kBoard = {
    {"R1", "RES", "10K", {{"Title", "Резистор"}, {"Title", "второй"}}},
    {"C1", "CAP", "100n", {{"Title", "Конденсатор"}}},
};

class Editor : public SchFixture {};

TEST_F(Editor, RefusesWhatIsNotASchematicFileAndKeepsTheOpenOne) {
  const QString good = OpenBoard(kBoard);
  const QString folder = dir_.filePath("folder.sch");
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString huge = dir_.filePath("huge.sch");
  WriteAll(huge, "ACCEL_ASCII \"x\"\n");
  ASSERT_EQ(::truncate(QFile::encodeName(huge).constData(), 50LL * 1024 * 1024), 0);
  const QString bad = dir_.filePath("bad.sch");
  WriteAll(bad, "ACCEL_ASCII \"x\"\n(netlist \"N\"\n  (compInst \"R1\"\n");
  const std::pair<QString, const char*> cases[] = {
      {folder, "папка"},
      {dir_.filePath("missing.sch"), "не найден"},
      {huge, "слишком велик"},
      {bad, "строка 3: файл обрывается"},
  };
  for (const auto& [path, fault] : cases) {
    QString error;
    EXPECT_FALSE(OpenInEditor(path, &error));
    EXPECT_TRUE(error.startsWith(QFileInfo(path).absoluteFilePath() + ": ")) << error.toStdString();
    EXPECT_TRUE(error.contains(QString::fromUtf8(fault))) << error.toStdString();
    EXPECT_EQ(LastEditorFault().text(), error);
    EXPECT_EQ(EditorFilePath(), good);
  }
  EXPECT_EQ(SchematicName(), "board.sch");
}

TEST_F(Editor, UnreadableFileIsRefused) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  const QString path = OpenBoard(kBoard);
  QFile::setPermissions(path, QFileDevice::WriteOwner);
  QString error;
  EXPECT_FALSE(OpenInEditor(path, &error));
  EXPECT_TRUE(error.contains("не читается")) << error.toStdString();
}

TEST_F(Editor, WalksNestAndStatusesAnswerTheDbxWay) {
  OpenBoard(kBoard);
  TConversation& conv = Conversation();
  TComponent comp;
  TAttribute attr;
  EXPECT_EQ(TGetFirstComponent(conv, comp), DBX_INVALID_CONV_HANDLE);
  ASSERT_TRUE(BeginConversation(QString()));
  EXPECT_EQ(TGetNextComponent(conv, comp), DBX_GETFIRST_NOT_CALLED);
  QStringList seen;
  for (auto s = TGetFirstComponent(conv, comp); s == DBX_OK; s = TGetNextComponent(conv, comp)) {
    for (auto a = TGetFirstCompAttribute(conv, TrimDbxString(comp.refDes), attr); a == DBX_OK;
         a = TGetNextCompAttribute(conv, attr)) {
      seen << TrimDbxString(comp.refDes) + "." + TrimDbxString(attr.name);
    }
  }
  EXPECT_EQ(seen,
            QStringList({"R1.Type", "R1.Value", "R1.Title", "R1.Title", "C1.Type", "C1.Value", "C1.Title"}));
  EXPECT_EQ(LastDbxStatus(), DBX_NO_MORE_COMPONENTS);
  EXPECT_EQ(TGetFirstCompAttribute(conv, "R9", attr), DBX_COMPONENT_NOT_FOUND);
  ASSERT_EQ(TGetFirstCompAttribute(conv, "R1", attr), DBX_OK);
  EXPECT_EQ(attr.value, QStringLiteral("RES") + QChar(0));
  attr.value = DbxField("MLT");
  EXPECT_EQ(TModifyCompAttribute(conv, "R1", attr), DBX_ILLEGAL_OPERATION);  // Type is the library's
  EXPECT_EQ(TModifyCompAttribute(conv, "C1", attr), DBX_ITEM_NOT_FOUND);     // not C1's record
  TItem item;
  EXPECT_EQ(TGetFirstSelectedItem(conv, item), DBX_NO_MORE_ITEMS);
  TDesign design;
  ASSERT_EQ(TGetDesignInfo(conv, design), DBX_OK);
  EXPECT_EQ(TrimDbxString(design.designName), path_);
  EndConversation();
  EXPECT_EQ(TGetDesignInfo(conv, design), DBX_INVALID_CONV_HANDLE);
  EXPECT_FALSE(EditorModified());
}

TEST_F(Editor, SaveReplacesTheFileAndKeepsTheOldOneAsBak) {
  const QByteArray before = FileBytes(BoardText(kBoard), true);
  Open(before);
  ASSERT_TRUE(Attr2sch("C1", "Title", "Конденсатор керамический"));
  EXPECT_EQ(ReadAll(path_), before);  // nothing written before the save
  ASSERT_EQ(SaveSchematic(), DBX_OK);
  EXPECT_EQ(ReadAll(path_ + ".bak"), before);
  QByteArray expected = before;
  const QByteArray from = FileBytes("\"Конденсатор\"");
  const QByteArray to = FileBytes("\"Конденсатор керамический\"");
  expected.replace(from, to);
  EXPECT_EQ(ReadAll(path_), expected);
  EXPECT_FALSE(EditorModified());
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files).size(), 2);  // no temporary file left
  // A second edit and save works on the new version.
  ASSERT_TRUE(Attr2sch("C1", "Value", "220n"));
  ASSERT_EQ(SaveSchematic(), DBX_OK);
  EXPECT_EQ(ReadAll(path_ + ".bak"), expected);
  EXPECT_TRUE(ReadAll(path_).contains("(compValue \"220n\")"));
}

TEST_F(Editor, SaveThroughASymbolicLinkReplacesTheFileItPointsTo) {
  const QByteArray before = FileBytes(BoardText(kBoard));
  ASSERT_TRUE(QDir(dir_.path()).mkdir("real"));
  const QString real = dir_.filePath("real/board.sch");
  WriteAll(real, before);
  const QString link = dir_.filePath("link.sch");
  ASSERT_EQ(::symlink("real/board.sch", QFile::encodeName(link).constData()), 0);
  ASSERT_TRUE(OpenInEditor(link));
  ASSERT_TRUE(Attr2sch("C1", "Title", "Конденсатор керамический"));
  ASSERT_EQ(SaveSchematic(), DBX_OK);
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  EXPECT_TRUE(ReadAll(real).contains(FileBytes("\"Конденсатор керамический\"")));
  EXPECT_EQ(ReadAll(real + ".bak"), before);
  EXPECT_FALSE(QFileInfo::exists(link + ".bak"));
  // The saved version is the one the design now follows: no conflict at the next save.
  ASSERT_TRUE(Attr2sch("C1", "Value", "220n"));
  EXPECT_EQ(SaveSchematic(), DBX_OK);
}

TEST_F(Editor, FileChangedOnDiskIsNotOverwritten) {
  Open(FileBytes(BoardText(kBoard)));
  ASSERT_TRUE(Attr2sch("C1", "Title", "Конденсатор К10-17б"));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const QByteArray theirs = FileBytes(BoardText({{"C1", "CAP", "", {{"Title", "чужая правка"}}}}));
  WriteAll(path_, theirs);
  EXPECT_EQ(SaveSchematic(), DBX_CACHE_CONFLICT);
  EXPECT_TRUE(LastEditorFault().fault.contains("изменён на диске"));
  EXPECT_EQ(ReadAll(path_), theirs);
  EXPECT_FALSE(QFile::exists(path_ + ".bak"));
  EXPECT_TRUE(EditorModified());  // the edit is still held
}

TEST_F(Editor, UneditedDesignIsReadAgainWhenItsFileChanged) {
  Open(FileBytes(BoardText(kBoard)));
  ASSERT_TRUE(BeginConversation(QString()));
  EndConversation();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  WriteAll(path_, FileBytes(BoardText({{"VD1", "DIODE", "", {{"Title", "Диод"}}}})));
  const std::vector<RefDesRow> rows = RefDesList("board.sch");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].refDes, "VD1");
  // A file that turned bad cannot be opened; the message names its fault.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  WriteAll(path_, "garbage");
  EXPECT_EQ(RefDesList("board.sch").size(), 0u);
  EXPECT_EQ(messages_.texts().last(), "RefDesList : Unable to open file");
  EXPECT_TRUE(LastEditorFault().fault.contains("ACCEL_ASCII"));
}

TEST_F(Editor, ValueOutsideWindows1251IsRefusedOnceWithItsCharacter) {
  const QByteArray before = FileBytes(BoardText(kBoard));
  Open(before);
  EXPECT_FALSE(Attr2sch("C1", "Title", "Конденсатор 10 µF ✓"));
  ASSERT_EQ(messages_.texts().size(), 1);
  EXPECT_TRUE(messages_.texts()[0].contains("«✓» (U+2713)")) << messages_.texts()[0].toStdString();
  Attr4group("board.sch", "R", "Title", "Резистор ✓", {});
  EXPECT_EQ(messages_.texts().size(), 2);  // one message for both Title attrs of R1
  EXPECT_FALSE(EditorModified());
  EXPECT_EQ(SaveSchematic(), DBX_OK);
  EXPECT_EQ(ReadAll(path_), before);
}

// A value the schematic cannot hold as it is, one line of at most 255 characters, is
// refused with the attribute and the reason, never cut; modify and add alike.
TEST_F(Editor, LongOrMultiLineValueIsRefusedNeverCut) {
  const QByteArray before = FileBytes(BoardText(kBoard));
  Open(before);
  const QString fits = QString(255, QChar(u'Ж'));
  ASSERT_TRUE(Attr2sch("C1", "Title", fits));
  const std::pair<QString, const char*> refused[] = {
      {QString(256, QChar(u'Ж')),
       "атрибута Title компонента C1 не записано в схему: в нём 256 символов, а значение "
       "атрибута вмещает не более 255"},
      {QString(10000, QChar(u'x')), "в нём 10000 символов"},
      {QStringLiteral("две\nстроки"),
       "атрибута Title компонента C1 не записано в схему: в нём есть перевод строки"},
      {QStringLiteral("возврат\rкаретки"), "перевод строки"},
  };
  for (const auto& [value, why] : refused) {
    messages_.clear();
    EXPECT_FALSE(Attr2sch("C1", "Title", value));
    ASSERT_EQ(messages_.texts().size(), 1);
    EXPECT_TRUE(messages_.texts()[0].contains(QString::fromUtf8(why))) << messages_.texts()[0].toStdString();
    EXPECT_EQ(LastEditorFault().fault, messages_.texts()[0]);
    ASSERT_TRUE(BeginConversation(QString()));
    EXPECT_EQ(AttribsFromSch("C1").Title, fits);
    TAttribute add;
    add.name = DbxField("Note");
    add.value = DbxField(value);
    EXPECT_EQ(TAddCompAttribute(Conversation(), "C1", add), DBX_INVALID_ATTRIBUTE_VALUE);
    EndConversation();
  }
  ASSERT_EQ(SaveSchematic(), DBX_OK);
  EXPECT_EQ(ReadAll(path_), QByteArray(before).replace(FileBytes("\"Конденсатор\""),
                                                       "\"" + pcad::ToCp1251(fits).value() + "\""));
}

}  // namespace
}  // namespace korvet
