// SPDX-License-Identifier: Apache-2.0
// Only regular files are written over: a folder, a device, a pipe or a dangling link
// given as output is refused before anything is written and stays what it was; a
// link to a regular file replaces the file it points to.

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstring>
#include <functional>

#include "naming/OutputTarget.h"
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

// The kind of file at `path` as stat sees it, without following a link.
mode_t kindOf(const QString& path) {
  struct stat st {};
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

TEST(OutputTarget, OnlyRegularFilesAreWrittenOver) {
  QTemporaryDir dir;
  const auto at = [&](const char* name) { return dir.filePath(QString::fromLatin1(name)); };
  const struct {
    const char* what;
    std::function<QString()> make;  // makes the target, answers its path
    bool refused;
  } cases[] = {
      {"free name", [&] { return at("new.xlsx"); }, false},
      {"regular file",
       [&] {
         writeRaw(at("old.xlsx"), "old");
         return at("old.xlsx");
       },
       false},
      {"folder",
       [&] {
         QDir(dir.path()).mkdir(QStringLiteral("folder.xlsx"));
         return at("folder.xlsx");
       },
       true},
      {"fifo",
       [&] {
         ::mkfifo(QFile::encodeName(at("fifo.xlsx")).constData(), 0600);
         return at("fifo.xlsx");
       },
       true},
      {"socket",
       [&] {
         const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un addr{};
         addr.sun_family = AF_UNIX;
         const QByteArray name = QFile::encodeName(at("sock.xlsx"));
         std::strncpy(addr.sun_path, name.constData(), sizeof addr.sun_path - 1);
         ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
         ::close(fd);
         return at("sock.xlsx");
       },
       true},
      {"character device", [] { return QStringLiteral("/dev/null"); }, true},
      {"dangling link",
       [&] {
         QFile::link(at("nowhere.xlsx"), at("dangling.xlsx"));
         return at("dangling.xlsx");
       },
       true},
  };
  for (const auto& c : cases) {
    const QString path = c.make();
    const mode_t before = kindOf(path);
    QString fault;
    const bool written = WriteFileSafely(path, "new", &fault, {.keepBackup = true});
    EXPECT_EQ(written, !c.refused) << c.what << ": " << fault.toStdString();
    EXPECT_EQ(OutputTargetFault(path).isEmpty(), !c.refused) << c.what;
    if (c.refused) {
      EXPECT_FALSE(fault.isEmpty()) << c.what;
      EXPECT_EQ(kindOf(path), before) << c.what << " was replaced";
    } else {
      EXPECT_EQ(readAll(path), "new") << c.what;
    }
  }
  // Nothing but what the cases made: no temporary and no .bak beside a refused target.
  for (const QString& name :
       QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System))
    EXPECT_FALSE(name.contains(QStringLiteral(".korvet-"))) << name.toStdString();
  EXPECT_FALSE(QFileInfo::exists(at("folder.xlsx.bak")));
}

TEST(OutputTarget, ALinkToARegularFileReplacesThatFileAndStaysALink) {
  QTemporaryDir dir;
  const QString real = dir.filePath(QStringLiteral("real.pdf"));
  const QString link = dir.filePath(QStringLiteral("link.pdf"));
  writeRaw(real, "old");
  ASSERT_TRUE(QFile::link(real, link));
  QString fault;
  ASSERT_TRUE(WriteFileSafely(link, "new", &fault)) << fault.toStdString();
  EXPECT_EQ(readAll(real), "new");
  EXPECT_TRUE(QFileInfo(link).isSymLink());
}

}  // namespace
