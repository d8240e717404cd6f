// SPDX-License-Identifier: Apache-2.0
// Saving a schematic while others write it too: one writer at a time under the file's
// lock, a changed file never overwritten, no temporary file left, always a .bak.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QLockFile>
#include <QSysInfo>
#include <atomic>
#include <thread>

#include "SchFixture.h"
#include "naming/SafeFile.h"
#include "sch/DBXUTILS.h"
#include "sch/Dbx.h"
#include "sch/OpenMark.h"
#include "sch/WorkWithSCH.h"
#include "sch/pcad/PcadFile.h"

namespace korvet {
namespace {

using pcad::ReplaceFailure;
using pcad::ReplaceSchematicFile;
using test::BoardText;
using test::FileBytes;
using test::ReadAll;
using test::SchFixture;
using test::TestComp;
using test::WriteAll;

const std::vector<TestComp> kBoard = {
    {"R1", "RES", "10K", {{"Title", "Резистор"}}},
    {"C1", "CAP", "100n", {{"Title", "Конденсатор"}}},
};

class SchematicSave : public SchFixture {
 protected:
  void TearDown() override {
    SetSafeWriteFaultForTesting({});
    SchFixture::TearDown();
  }
  // Files in the folder that a save made and should not have left.
  QStringList Debris() const {
    QStringList out;
    for (const QString& name : QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
      if (IsSafeWriteTemporary(path_, name) || name.endsWith(".lock")) out << name;
    }
    return out;
  }
};

// Two writers that read the same version race their saves, round after round: exactly
// one wins, the other is told the file changed, and the file holds the winner's bytes.
TEST_F(SchematicSave, TwoRacingWritersNeverLoseAnEditSilently) {
  const QString file = dir_.filePath("race.sch");
  for (int round = 0; round < 20; ++round) {
    WriteAll(file, "version " + QByteArray::number(round));
    const std::optional<pcad::FileStamp> read = pcad::StampOf(file);
    ASSERT_TRUE(read);
    std::atomic<int> ready = 0;
    QByteArray mine[2] = {"first " + QByteArray::number(round), "second " + QByteArray::number(round)};
    std::optional<pcad::FileStamp> result[2];
    ReplaceFailure failure[2] = {};
    QString fault[2];
    auto save = [&](int k) {
      ++ready;
      while (ready < 2) std::this_thread::yield();
      result[k] = ReplaceSchematicFile(file, mine[k], &fault[k], read, &failure[k]);
    };
    std::thread a(save, 0);
    std::thread b(save, 1);
    a.join();
    b.join();
    ASSERT_NE(result[0].has_value(), result[1].has_value())
        << fault[0].toStdString() << fault[1].toStdString();
    const int won = result[0] ? 0 : 1;
    EXPECT_EQ(failure[1 - won], ReplaceFailure::Changed);
    EXPECT_TRUE(fault[1 - won].contains("изменён на диске")) << fault[1 - won].toStdString();
    EXPECT_EQ(ReadAll(file), mine[won]);
    EXPECT_EQ(ReadAll(file + ".bak"), "version " + QByteArray::number(round));
  }
  path_ = file;
  EXPECT_EQ(Debris(), QStringList());
}

// The lock is what keeps the check and the rename together: while another writer holds
// it, a save waits; a lock left by a writer that died is taken over.
TEST_F(SchematicSave, WaitsForAHeldLockAndTakesOverAStaleOne) {
  Open(FileBytes(BoardText(kBoard)));
  {
    QLockFile other(path_ + ".lock");
    ASSERT_TRUE(other.tryLock(0));
    std::thread release([&other] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      other.unlock();
    });
    ASSERT_TRUE(Attr2sch("C1", "Title", "после ожидания"));
    const qint64 started = QDateTime::currentMSecsSinceEpoch();
    EXPECT_EQ(SaveSchematic(), DBX_OK) << LastEditorFault().text().toStdString();
    EXPECT_GE(QDateTime::currentMSecsSinceEpoch() - started, 250);
    release.join();
  }
  // What QLockFile writes: pid, program, computer. No process has this pid.
  WriteAll(path_ + ".lock", "999999999\nkorvet\n" + QSysInfo::machineHostName().toUtf8() + "\n");
  ASSERT_TRUE(Attr2sch("C1", "Title", "после сбоя"));
  EXPECT_EQ(SaveSchematic(), DBX_OK) << LastEditorFault().text().toStdString();
  EXPECT_TRUE(ReadAll(path_).contains(FileBytes("\"после сбоя\"")));
  EXPECT_EQ(Debris(), QStringList());
}

// A save that fails at any step (injected as the system would answer) leaves the file as
// it was, a .bak and no temporary file; the edit is still held and the next save works.
TEST_F(SchematicSave, FaultAtEveryStepLeavesTheOldFileABakAndNoDebris) {
  const QByteArray first = FileBytes(BoardText(kBoard));
  Open(first);
  ASSERT_TRUE(Attr2sch("C1", "Title", "v2"));
  ASSERT_EQ(SaveSchematic(), DBX_OK);
  const QByteArray second = ReadAll(path_);
  for (const SafeWriteStep step : {SafeWriteStep::TempWritten, SafeWriteStep::TempSynced,
                                   SafeWriteStep::BackupMade, SafeWriteStep::BeforeRename}) {
    SCOPED_TRACE(static_cast<int>(step));
    ASSERT_TRUE(Attr2sch("C1", "Title", "v3"));
    SetSafeWriteFaultForTesting([step](SafeWriteStep at) { return at == step ? EIO : 0; });
    EXPECT_EQ(SaveSchematic(), DBX_UNABLE_TO_OPEN_FILE);
    EXPECT_TRUE(LastEditorFault().fault.contains("ошибка ввода-вывода"))
        << LastEditorFault().text().toStdString();
    EXPECT_EQ(ReadAll(path_), second);
    const QByteArray bak = ReadAll(path_ + ".bak");
    EXPECT_TRUE(bak == first || bak == second);
    EXPECT_EQ(Debris(), QStringList());
    EXPECT_TRUE(EditorModified());
    SetSafeWriteFaultForTesting({});
  }
  ASSERT_EQ(SaveSchematic(), DBX_OK);
  EXPECT_EQ(ReadAll(path_ + ".bak"), second);
  EXPECT_TRUE(ReadAll(path_).contains("\"v3\""));
}

// Temporary files that a killed save left are ours by name and older than the lock:
// the next save, and the next opening of the schematic, remove them; files of other
// names stay, and nothing is swept while a live save holds the lock.
class LeftoverSweep : public SchematicSave {
 protected:
  const QStringList left_ = {"board.sch.korvet-Ab12Cd", "board.sch.bak.korvet-xY34zW"};
  const QStringList kept_ = {"board.sch.korvet-note", "other.sch.korvet-Ab12Cd", "board.sch.123456"};

  void Plant() {
    for (const QString& name : left_ + kept_) {
      WriteAll(dir_.filePath(name), "partial");
      QFile f(dir_.filePath(name));
      ASSERT_TRUE(f.open(QIODevice::ReadWrite));
      ASSERT_TRUE(
          f.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
    }
  }
  void ExpectSwept(bool swept) {
    for (const QString& name : left_)
      EXPECT_NE(QFile::exists(dir_.filePath(name)), swept) << name.toStdString();
    for (const QString& name : kept_) EXPECT_TRUE(QFile::exists(dir_.filePath(name))) << name.toStdString();
  }
};

TEST_F(LeftoverSweep, NextSaveRemovesThem) {
  Open(FileBytes(BoardText(kBoard)));
  Plant();
  ASSERT_TRUE(Attr2sch("C1", "Title", "v2"));
  ASSERT_EQ(SaveSchematic(), DBX_OK);
  ExpectSwept(true);
}

TEST_F(LeftoverSweep, OpeningTheSchematicRemovesThemUnlessASaveIsRunning) {
  const QString file = dir_.filePath("board.sch");
  WriteAll(file, FileBytes(BoardText(kBoard)));
  Plant();
  QString error;
  {
    // A live save of another window holds the lock: its temporary may be in use.
    QLockFile live(file + ".lock");
    ASSERT_TRUE(live.tryLock(0));
    ASSERT_TRUE(OpenInEditor(file, &error)) << error.toStdString();
    ExpectSwept(false);
    CloseInEditor();
  }
  ASSERT_TRUE(OpenInEditor(file, &error)) << error.toStdString();
  ExpectSwept(true);
  EXPECT_FALSE(QFile::exists(file + ".lock"));
}

// A second window (here a second process) that opens a schematic already open in one is
// told so, naming the process; once that process is gone, the mark is taken over.
TEST_F(SchematicSave, SecondWindowIsToldTheSchematicIsOpenElsewhere) {
  Open(FileBytes(BoardText(kBoard)));
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const bool mine = MarkOpenInThisWindow(path_).isEmpty();
    const char answer = mine ? '1' : '0';
    (void)!::write(ready[1], &answer, 1);
    ::pause();
    ::_exit(0);
  }
  char answer = 0;
  ASSERT_EQ(::read(ready[0], &answer, 1), 1);
  ::close(ready[0]);
  ::close(ready[1]);
  EXPECT_EQ(answer, '1');
  const QString notice = MarkOpenInThisWindow(path_);
  EXPECT_TRUE(notice.contains("«board.sch» уже открыта в другом окне")) << notice.toStdString();
  EXPECT_TRUE(notice.contains(QString::number(child))) << notice.toStdString();
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  EXPECT_EQ(MarkOpenInThisWindow(path_), QString());
  EXPECT_EQ(MarkOpenInThisWindow(path_), QString());  // opening it again in this window
  EXPECT_TRUE(QFile::exists(OpenMarkPath(path_)));
  UnmarkOpen();
  EXPECT_FALSE(QFile::exists(OpenMarkPath(path_)));
}

// A mark left by a process that is gone, where its process number now says
// nothing: this very process got the same number (as every session of a fresh
// container does), or the mark dates from before the computer last started and
// the number is some other running program's. Either is taken over quietly.
TEST_F(SchematicSave, MarkOfAProcessFromAnEarlierSessionIsTakenOver) {
  Open(FileBytes(BoardText(kBoard)));
  const QByteArray host = QSysInfo::machineHostName().toUtf8();
  const int running = ::fork();  // a live process that is no Korvet window
  ASSERT_GE(running, 0);
  if (running == 0) {
    ::pause();
    ::_exit(0);
  }
  const struct {
    const char* what;
    QByteArray mark;
  } cases[] = {
      {"this process's number",
       QByteArray::number(QCoreApplication::applicationPid()) + "\nsch_tests\n" + host + "\n"},
      {"before the last start", QByteArray::number(running) + "\nsch_tests\n" + host + "\n" +
                                    QSysInfo::machineUniqueId() + "\n00000000-0000-0000-0000-000000000000\n"},
  };
  for (const auto& c : cases) {
    UnmarkOpen();
    WriteAll(OpenMarkPath(path_), c.mark);
    EXPECT_EQ(MarkOpenInThisWindow(path_), QString()) << c.what;
    qint64 pid = 0;
    QString host;
    QString app;
    QLockFile(OpenMarkPath(path_)).getLockInfo(&pid, &host, &app);
    EXPECT_EQ(pid, QCoreApplication::applicationPid()) << c.what;
  }
  UnmarkOpen();
  ::kill(running, SIGKILL);
  ::waitpid(running, nullptr, 0);
}

}  // namespace
}  // namespace korvet
