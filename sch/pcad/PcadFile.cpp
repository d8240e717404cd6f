#include "sch/pcad/PcadFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <utility>

namespace korvet::pcad {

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

// Closes a descriptor when it goes out of scope.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

bool writeAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// The previous version stays beside the file as FILE.bak: a hard link where the file
// system allows one, else a copy.
bool keepBackup(const QByteArray& file, const QByteArray& bak, QString* fault) {
  ::unlink(bak.constData());
  if (::link(file.constData(), bak.constData()) == 0) return true;
  QFile::remove(QString::fromLocal8Bit(bak));
  if (QFile::copy(QString::fromLocal8Bit(file), QString::fromLocal8Bit(bak))) return true;
  *fault = QStringLiteral("не удалось сохранить прежнюю версию в %1").arg(QString::fromLocal8Bit(bak));
  return false;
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

std::optional<FileStamp> ReplaceSchematicFile(const QString& path, const QByteArray& bytes, QString* fault) {
  // Through a symbolic link the file it points to is replaced: renaming over the link
  // itself would leave the real schematic without the edits.
  const QFileInfo info(path);
  const QString target = info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
  const QByteArray name = QFile::encodeName(target);
  QByteArray tmpName = name + ".XXXXXX";
  Fd fd(::mkostemp(tmpName.data(), O_CLOEXEC));
  if (fd.get() < 0) {
    *fault = QStringLiteral("не удалось создать временный файл рядом со схемой: %1").arg(systemError(errno));
    return std::nullopt;
  }
  auto discard = [&](const QString& why) {
    ::unlink(tmpName.constData());
    *fault = why;
    return std::nullopt;
  };
  struct stat old {};
  const bool existed = ::stat(name.constData(), &old) == 0;
  if (existed) ::fchmod(fd.get(), old.st_mode & 07777);
  if (!writeAll(fd.get(), bytes.constData(), static_cast<std::size_t>(bytes.size())) ||
      ::fsync(fd.get()) != 0) {
    return discard(QStringLiteral("запись не удалась: %1").arg(systemError(errno)));
  }
  if (::close(fd.release()) != 0)
    return discard(QStringLiteral("запись не удалась: %1").arg(systemError(errno)));
  if (existed) {
    QString why;
    if (!keepBackup(name, name + ".bak", &why)) return discard(why);
  }
  if (::rename(tmpName.constData(), name.constData()) != 0) {
    return discard(QStringLiteral("не удалось заменить файл: %1").arg(systemError(errno)));
  }
  const QByteArray dir = QFile::encodeName(QFileInfo(target).absolutePath());
  Fd dirFd(::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dirFd.get() >= 0) ::fsync(dirFd.get());
  return StampOf(path);
}

}  // namespace korvet::pcad
