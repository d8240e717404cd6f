// SPDX-License-Identifier: Apache-2.0
#include "sch/pcad/PcadFile.h"

#include "naming/SafeFile.h"

#ifndef _WIN32
#include "naming/Fd.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStorageInfo>
#include <cerrno>
#include <cstring>

namespace korvet::pcad {

// The POSIX read; sch/pcad/PcadFileWin.cpp holds the Windows one.
#ifndef _WIN32
namespace {

QString systemError(int err) {
  return QString::fromLocal8Bit(std::strerror(err));
}

FileStamp stampFrom(const struct stat& st) {
  FileStamp s;
  s.device = static_cast<std::uint64_t>(st.st_dev);
  s.inode = static_cast<std::uint64_t>(st.st_ino);
  s.size = static_cast<std::int64_t>(st.st_size);
  s.mtimeNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  return s;
}

}  // namespace

std::optional<FileRead> ReadSchematicFile(const QString& path, QString* fault) {
  const QByteArray name = QFile::encodeName(path);
  struct stat st {};
  if (::stat(name.constData(), &st) != 0) {
    *fault = errno == ENOENT ? QStringLiteral("файл не найден") : systemError(errno);
    return std::nullopt;
  }
  if (S_ISDIR(st.st_mode)) {
    *fault = QStringLiteral("это папка, а не файл схемы");
    return std::nullopt;
  }
  if (!S_ISREG(st.st_mode)) {
    *fault = QStringLiteral("это не обычный файл");
    return std::nullopt;
  }
  Fd fd(::open(name.constData(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) {
    *fault = QStringLiteral("файл не читается: %1").arg(systemError(errno));
    return std::nullopt;
  }
  if (::fstat(fd.get(), &st) != 0) {
    *fault = QStringLiteral("файл не читается: %1").arg(systemError(errno));
    return std::nullopt;
  }
  if (st.st_size > kMaxSchematicBytes) {
    *fault = QStringLiteral("файл слишком велик для схемы (%1 МБ, допустимо не более %2 МБ)")
                 .arg(st.st_size / (1024 * 1024))
                 .arg(kMaxSchematicBytes / (1024 * 1024));
    return std::nullopt;
  }
  FileRead read;
  read.stamp = stampFrom(st);
  read.bytes.resize(static_cast<qsizetype>(st.st_size));
  qsizetype got = 0;
  while (got < read.bytes.size()) {
    const ssize_t n =
        ::read(fd.get(), read.bytes.data() + got, static_cast<std::size_t>(read.bytes.size() - got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      *fault = QStringLiteral("файл не читается: %1").arg(systemError(errno));
      return std::nullopt;
    }
    if (n == 0) break;  // shrank while being read: the stamp check will notice
    got += n;
  }
  read.bytes.truncate(got);
  return read;
}

std::optional<FileStamp> StampOf(const QString& path) {
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return std::nullopt;
  return stampFrom(st);
}
#endif  // !_WIN32

namespace {

// A lock older than this is taken over even when its owner cannot be checked (another
// computer on a shared folder); on this computer a lock whose process is gone is taken
// over at once.
constexpr int kStaleLockMs = 60000;

// Temporary files of this file's saves that are older than `before`: left by a save that
// was killed or lost its power, since every live save of this file holds the lock.
void removeStaleTemporaries(const QString& target, const QDateTime& before) {
  const QFileInfo info(target);
  const QDir dir = info.absoluteDir();
  const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
  for (const QString& name : names) {
    if (!IsSafeWriteTemporary(target, name)) continue;
    const QString path = dir.filePath(name);
    if (QFileInfo(path).lastModified() < before) QFile::remove(path);
  }
}

QString lockHolder(const QLockFile& lock) {
  qint64 pid = 0;
  QString host;
  QString app;
  if (!lock.getLockInfo(&pid, &host, &app)) return QStringLiteral("другая программа");
  return QStringLiteral("%1 (процесс %2 на компьютере %3)")
      .arg(app.isEmpty() ? QStringLiteral("программа") : app)
      .arg(pid)
      .arg(host);
}

// Why the lock file could not be made: QLockFile tells a refused permission only, so
// a full disk is found by asking the file system.
QString lockFault(const QLockFile& lock, const QString& target) {
  if (lock.error() == QLockFile::PermissionError) return SystemErrorText(EACCES);
  const QStorageInfo disk(QFileInfo(target).absolutePath());
  if (disk.isValid() && disk.bytesAvailable() == 0) return SystemErrorText(ENOSPC);
  if (disk.isValid() && disk.isReadOnly()) return SystemErrorText(EROFS);
  return QStringLiteral("файловая система отказала в записи");
}

QString lockTarget(const QString& path) {
  // Through a symbolic link the file it points to is replaced, and locked.
  const QFileInfo info(path);
  return info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
}

// Under the save lock no save of ours is running: every temporary of this file made
// before the lock was taken is a leftover.
void sweepUnderLock(const QString& target) {
  const QDateTime locked = QFileInfo(target + QStringLiteral(".lock")).lastModified();
  removeStaleTemporaries(target, locked.isValid() ? locked : QDateTime::currentDateTime());
}

}  // namespace

void SweepStaleTemporaries(const QString& path) {
  const QString target = lockTarget(path);
  QLockFile lock(target + QStringLiteral(".lock"));
  lock.setStaleLockTime(kStaleLockMs);
  if (lock.tryLock(0)) sweepUnderLock(target);
}

std::optional<FileStamp> ReplaceSchematicFile(const QString& path, const QByteArray& bytes, QString* fault,
                                              const std::optional<FileStamp>& expected,
                                              ReplaceFailure* failure) {
  const auto fail = [&](ReplaceFailure why, const QString& text) -> std::optional<FileStamp> {
    if (failure != nullptr) *failure = why;
    *fault = text;
    return std::nullopt;
  };
  if (failure != nullptr) *failure = ReplaceFailure::None;
  const QString target = lockTarget(path);
  QLockFile lock(target + QStringLiteral(".lock"));
  lock.setStaleLockTime(kStaleLockMs);
  if (!lock.tryLock(kSaveLockWaitMs)) {
    if (lock.error() == QLockFile::LockFailedError) {
      return fail(ReplaceFailure::Busy,
                  QStringLiteral("файл сейчас записывает %1; схема не записана, чтобы не затереть его правки")
                      .arg(lockHolder(lock)));
    }
    return fail(ReplaceFailure::Write, QStringLiteral("не удалось создать файл блокировки %1: %2")
                                           .arg(target + QStringLiteral(".lock"), lockFault(lock, target)));
  }
  // Under the lock no other save of ours can slip in between this check and the rename.
  if (expected && StampOf(target) != expected) {
    return fail(ReplaceFailure::Changed,
                QStringLiteral("файл изменён на диске после того, как был прочитан; схема не записана, "
                               "чтобы не затереть эти изменения"));
  }
  sweepUnderLock(target);
  QString why;
  SafeWriteOptions options;
  options.keepBackup = true;
  if (!WriteFileSafely(target, bytes, &why, options)) return fail(ReplaceFailure::Write, why);
  std::optional<FileStamp> stamp = StampOf(target);
  if (!stamp) return fail(ReplaceFailure::Write, QStringLiteral("файл исчез сразу после записи"));
  return stamp;
}

}  // namespace korvet::pcad
