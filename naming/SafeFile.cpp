// SPDX-License-Identifier: Apache-2.0
#include "naming/SafeFile.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>
#include <utility>

#include "naming/OutputTarget.h"
#ifndef _WIN32
#include "naming/Fd.h"
#endif

namespace korvet {

namespace {

std::function<int(SafeWriteStep)>& faultHook() {
  static std::function<int(SafeWriteStep)> hook;
  return hook;
}

}  // namespace

namespace detail {
int InjectedSafeWriteFault(SafeWriteStep step) {
  const auto& hook = faultHook();
  return hook ? hook(step) : 0;
}
}  // namespace detail

// The POSIX write; naming/SafeFileWin.cpp holds the Windows one.
#ifndef _WIN32
namespace {

int injected(SafeWriteStep step) {
  return detail::InjectedSafeWriteFault(step);
}

const char kTempMark[] = ".korvet-XXXXXX";

// A temporary file that is removed unless it was renamed into place.
class TempFile {
 public:
  explicit TempFile(const QByteArray& target)
      : name_(target + kTempMark), fd_(::mkostemp(name_.data(), O_CLOEXEC)) {}
  ~TempFile() {
    if (!kept_) ::unlink(name_.constData());
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  bool valid() const { return fd_.get() >= 0; }
  int fd() const { return fd_.get(); }
  const QByteArray& name() const { return name_; }
  // Closes the descriptor, reporting a deferred write error.
  int close() { return ::close(fd_.release()) == 0 ? 0 : errno; }
  void keep() { kept_ = true; }

 private:
  QByteArray name_;
  Fd fd_;
  bool kept_ = false;
};

int writeAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return 0;
}

mode_t currentUmask() {
  // umask() can only be read by setting it; the two calls run before any file exists.
  const mode_t mask = ::umask(022);
  ::umask(mask);
  return mask;
}

int syncFolder(const QByteArray& file) {
  if (const int err = injected(SafeWriteStep::FolderSync)) return err;
  const QByteArray dir = QFile::encodeName(QFileInfo(QFile::decodeName(file)).absolutePath());
  Fd fd(::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() < 0) return errno;
  // Some file systems cannot sync a folder; that is not a failed write.
  if (::fsync(fd.get()) != 0 && errno != EINVAL && errno != ENOTSUP) return errno;
  return 0;
}

// Links (or copies) the current file to a temporary name and renames that over PATH.bak,
// so the old .bak goes only when a complete new one stands.
int replaceBackup(const QByteArray& file) {
  const QByteArray bak = file + ".bak";
  TempFile temp(bak);
  if (!temp.valid()) return errno;
  ::unlink(temp.name().constData());
  if (::link(file.constData(), temp.name().constData()) != 0) {
    Fd in(::open(file.constData(), O_RDONLY | O_CLOEXEC));
    if (in.get() < 0) return errno;
    Fd out(::open(temp.name().constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (out.get() < 0) return errno;
    char buffer[1 << 16];
    for (;;) {
      const ssize_t n = ::read(in.get(), buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return errno;
      if (n == 0) break;
      if (const int err = writeAll(out.get(), buffer, static_cast<std::size_t>(n))) return err;
    }
    struct stat st {};
    if (::fstat(in.get(), &st) == 0) ::fchmod(out.get(), st.st_mode & 07777);
    if (::fsync(out.get()) != 0) return errno;
    if (::close(out.release()) != 0) return errno;
  }
  if (const int err = injected(SafeWriteStep::BackupMade)) return err;
  if (::rename(temp.name().constData(), bak.constData()) != 0) return errno;
  temp.keep();
  return 0;
}

}  // namespace
#endif  // !_WIN32

QString SystemErrorText(int err) {
  switch (err) {
    case ENOSPC: return QStringLiteral("на диске нет свободного места");
#ifdef EDQUOT
    case EDQUOT: return QStringLiteral("превышена дисковая квота");
#endif
    case EACCES:
    case EPERM: return QStringLiteral("нет прав на запись");
    case EROFS: return QStringLiteral("файловая система доступна только для чтения");
    case EIO: return QStringLiteral("ошибка ввода-вывода устройства");
    case ENOENT: return QStringLiteral("папка не найдена");
    case ENOTDIR: return QStringLiteral("часть пути не является папкой");
    case EISDIR: return QStringLiteral("это папка, а не файл");
    case ENAMETOOLONG: return QStringLiteral("слишком длинное имя файла");
    case EFBIG: return QStringLiteral("файл слишком велик");
    default: return QString::fromLocal8Bit(std::strerror(err));
  }
}

#ifndef _WIN32
bool WriteFileSafely(const QString& path, const QByteArray& bytes, QString* fault,
                     const SafeWriteOptions& options) {
  const auto fail = [&](int err) {
    *fault = SystemErrorText(err);
    return false;
  };
  // A folder, device, pipe or socket is never replaced by a file.
  if (const QString why = OutputTargetFault(path); !why.isEmpty()) {
    *fault = why;
    return false;
  }
  // Through a symbolic link the file it points to is replaced, not the link.
  const QFileInfo info(path);
  const QByteArray name =
      QFile::encodeName(info.exists() ? info.canonicalFilePath() : info.absoluteFilePath());

  struct stat old {};
  const bool existed = ::stat(name.constData(), &old) == 0;
  if (existed && S_ISDIR(old.st_mode)) return fail(EISDIR);
  if (existed && ((old.st_mode & 0222) == 0 || ::access(name.constData(), W_OK) != 0)) {
    *fault = QStringLiteral("файл доступен только для чтения");
    return false;
  }
  const mode_t mode = existed ? (old.st_mode & 07777) : (0666 & ~currentUmask());

  TempFile temp(name);
  if (!temp.valid()) return fail(errno);
  if (::fchmod(temp.fd(), mode) != 0) return fail(errno);
  if (const int err = writeAll(temp.fd(), bytes.constData(), static_cast<std::size_t>(bytes.size())))
    return fail(err);
  if (const int err = injected(SafeWriteStep::TempWritten)) return fail(err);
  if (::fsync(temp.fd()) != 0) return fail(errno);
  if (const int err = temp.close()) return fail(err);
  if (const int err = injected(SafeWriteStep::TempSynced)) return fail(err);
  if (existed && options.keepBackup) {
    if (const int err = replaceBackup(name)) {
      *fault = QStringLiteral("не удалось сохранить прежнюю версию в %1: %2")
                   .arg(QFile::decodeName(name + ".bak"), SystemErrorText(err));
      return false;
    }
  }
  if (const int err = injected(SafeWriteStep::BeforeRename)) return fail(err);
  if (::rename(temp.name().constData(), name.constData()) != 0) return fail(errno);
  temp.keep();
  if (const int err = syncFolder(name)) {
    *fault = QStringLiteral("файл записан, но папка не сохранена на диске: %1").arg(SystemErrorText(err));
    return false;
  }
  return true;
}

bool SyncFolderOf(const QString& path, QString* fault) {
  if (const int err = syncFolder(QFile::encodeName(QFileInfo(path).absoluteFilePath()))) {
    *fault = SystemErrorText(err);
    return false;
  }
  return true;
}

#endif  // !_WIN32

bool IsSafeWriteTemporary(const QString& path, const QString& candidate) {
  const QString base = QRegularExpression::escape(QFileInfo(path).fileName());
  static const QString tail = QStringLiteral("(\\.bak)?\\.korvet-[A-Za-z0-9]{6}");
  return QRegularExpression(QStringLiteral("\\A") + base + tail + QStringLiteral("\\z"))
      .match(candidate)
      .hasMatch();
}

void SetSafeWriteFaultForTesting(std::function<int(SafeWriteStep)> fault) {
  faultHook() = std::move(fault);
}

}  // namespace korvet
