// SPDX-License-Identifier: Apache-2.0
#include "sch/OpenMark.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <memory>

namespace korvet {

namespace {

struct Mark {
  QString path;  // the schematic, as its file really is
  std::unique_ptr<QLockFile> lock;
};

Mark& held() {
  static Mark mark;
  return mark;
}

QString realPath(const QString& path) {
  const QFileInfo info(path);
  const QString canonical = info.canonicalFilePath();
  return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

}  // namespace

QString OpenMarkPath(const QString& path) {
  const QFileInfo info(realPath(path));
  return info.absoluteDir().filePath(QStringLiteral(".") + info.fileName() + QStringLiteral(".korvet-open"));
}

QString MarkOpenInThisWindow(const QString& path) {
  Mark& mark = held();
  const QString file = realPath(path);
  if (mark.lock && mark.path == file) return {};
  UnmarkOpen();
  auto lock = std::make_unique<QLockFile>(OpenMarkPath(file));
  // A window stays open for hours: only a mark whose process is gone is taken over.
  lock->setStaleLockTime(0);
  bool locked = lock->tryLock(0);
  qint64 pid = 0;
  QString host;
  QString app;
  if (!locked && lock->error() == QLockFile::LockFailedError && lock->getLockInfo(&pid, &host, &app) &&
      pid == QCoreApplication::applicationPid() && host == QSysInfo::machineHostName()) {
    // A mark naming this very process on this computer is not this window's (that
    // one was found above): it was left by a process of an earlier session that had
    // the same number, as every session of a fresh container or sandbox has.
    QFile::remove(OpenMarkPath(file));
    locked = lock->tryLock(0);
  }
  if (locked) {
    mark = {file, std::move(lock)};
    return {};
  }
  // A folder where nothing can be written cannot hold the mark; that alone is no reason
  // to bother the user.
  if (lock->error() != QLockFile::LockFailedError) return {};
  lock->getLockInfo(&pid, &host, &app);
  return QStringLiteral(
             "Схема «%1» уже открыта в другом окне Корвет (процесс %2 на компьютере %3). Правки, сохранённые "
             "там, это окно не затрёт: оно откажется сохранять схему, изменённую на диске после чтения.")
      .arg(QFileInfo(file).fileName())
      .arg(pid)
      .arg(host);
}

void UnmarkOpen() {
  Mark& mark = held();
  mark.lock.reset();
  mark.path.clear();
}

}  // namespace korvet
