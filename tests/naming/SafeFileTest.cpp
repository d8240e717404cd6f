// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "naming/SafeFile.h"

using namespace korvet;

namespace {

QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeRaw(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

class SafeFile : public ::testing::Test {
 protected:
  void TearDown() override { SetSafeWriteFaultForTesting({}); }
  QString path(const QString& name) const { return dir_.filePath(name); }
  QStringList entries() const { return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
  QTemporaryDir dir_;
};

TEST_F(SafeFile, ReplacesAndKeepsTheVersionBeforeAsBak) {
  writeRaw(path("a.sch"), "one");
  QString fault;
  ASSERT_TRUE(WriteFileSafely(path("a.sch"), "two", &fault, {.keepBackup = true})) << fault.toStdString();
  ASSERT_TRUE(WriteFileSafely(path("a.sch"), "three", &fault, {.keepBackup = true})) << fault.toStdString();
  EXPECT_EQ(readAll(path("a.sch")), "three");
  EXPECT_EQ(readAll(path("a.sch.bak")), "two");
  EXPECT_EQ(entries(), QStringList({"a.sch", "a.sch.bak"}));
}

// A fault at any step leaves the file as it was and no temporary file; the .bak is the
// old one, or (once the rename alone is left) a full copy of the file still in place.
TEST_F(SafeFile, FaultAtAnyStepLeavesOldFileAndBakAndNoDebris) {
  for (const SafeWriteStep step : {SafeWriteStep::TempWritten, SafeWriteStep::TempSynced,
                                   SafeWriteStep::BackupMade, SafeWriteStep::BeforeRename}) {
    SCOPED_TRACE(static_cast<int>(step));
    writeRaw(path("a.sch"), "old");
    writeRaw(path("a.sch.bak"), "older");
    SetSafeWriteFaultForTesting([step](SafeWriteStep at) { return at == step ? ENOSPC : 0; });
    QString fault;
    EXPECT_FALSE(WriteFileSafely(path("a.sch"), "new", &fault, {.keepBackup = true}));
    EXPECT_TRUE(fault.contains(QStringLiteral("нет свободного места"))) << fault.toStdString();
    EXPECT_EQ(readAll(path("a.sch")), "old");
    EXPECT_EQ(readAll(path("a.sch.bak")), step == SafeWriteStep::BeforeRename ? "old" : "older");
    EXPECT_EQ(entries(), QStringList({"a.sch", "a.sch.bak"}));
  }
}

TEST_F(SafeFile, NewFileFailingLeavesNothing) {
  SetSafeWriteFaultForTesting([](SafeWriteStep at) { return at == SafeWriteStep::TempWritten ? EIO : 0; });
  QString fault;
  EXPECT_FALSE(WriteFileSafely(path("list.xlsx"), "x", &fault));
  EXPECT_TRUE(entries().isEmpty());
}

TEST_F(SafeFile, ReadOnlyFileIsNeverReplaced) {
  writeRaw(path("ro.sch"), "keep");
  ASSERT_EQ(::chmod(QFile::encodeName(path("ro.sch")).constData(), 0444), 0);
  QString fault;
  EXPECT_FALSE(WriteFileSafely(path("ro.sch"), "lost", &fault));
  EXPECT_TRUE(fault.contains(QStringLiteral("только для чтения")));
  EXPECT_EQ(readAll(path("ro.sch")), "keep");
  EXPECT_EQ(entries(), QStringList({"ro.sch"}));
}

TEST_F(SafeFile, NewFileTakesTheUmaskAndOldFileKeepsItsMode) {
  const mode_t before = ::umask(022);
  QString fault;
  ASSERT_TRUE(WriteFileSafely(path("new.sqlite"), "x", &fault));
  writeRaw(path("old.sch"), "x");
  ::chmod(QFile::encodeName(path("old.sch")).constData(), 0640);
  ASSERT_TRUE(WriteFileSafely(path("old.sch"), "y", &fault));
  ::umask(before);
  struct stat st {};
  ::stat(QFile::encodeName(path("new.sqlite")).constData(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
  ::stat(QFile::encodeName(path("old.sch")).constData(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(SafeFile, MissingFolderIsNamedAsSuch) {
  QString fault;
  EXPECT_FALSE(WriteFileSafely(path("no/such/out.xlsx"), "x", &fault));
  EXPECT_EQ(fault, QStringLiteral("папка не найдена"));
}

TEST(SafeFileNames, TemporaryPatternIsOurs) {
  EXPECT_TRUE(IsSafeWriteTemporary("/d/a.sch", "a.sch.korvet-AbC123"));
  EXPECT_TRUE(IsSafeWriteTemporary("/d/a.sch", "a.sch.bak.korvet-AbC123"));
  EXPECT_FALSE(IsSafeWriteTemporary("/d/a.sch", "a.sch.bak"));
  EXPECT_FALSE(IsSafeWriteTemporary("/d/a.sch", "ab.sch.korvet-AbC123"));
  EXPECT_FALSE(IsSafeWriteTemporary("/d/a+.sch", "aa.sch.korvet-AbC123"));
  EXPECT_FALSE(IsSafeWriteTemporary("/d/a.sch", "a.sch.korvet-AbC12"));
}

}  // namespace
