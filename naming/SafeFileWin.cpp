// SPDX-License-Identifier: Apache-2.0
// The safe write on Windows: the same promise as on POSIX systems (the old file or the
// complete new one, never half of either), kept with the Win32 calls. A temporary file
// beside the target is written and flushed, the previous version copied to PATH.bak, and
// MoveFileExW with MOVEFILE_WRITE_THROUGH puts the new file in place: it returns only
// when the rename is on disk, so there is no folder to sync afterwards.

#include <windows.h>

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <string>
#include <utility>

#include "naming/OutputTarget.h"
#include "naming/SafeFile.h"
#include "naming/WinHandle.h"

namespace korvet {

namespace {

// PATH.korvet-XXXXXX, created new and opened for writing; removed unless kept.
class TempFile {
 public:
  explicit TempFile(const QString& target) : handle_(INVALID_HANDLE_VALUE) {
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
      QString name = target + QStringLiteral(".korvet-");
      for (int i = 0; i < 6; ++i) name += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(62)]);
      HANDLE h = ::CreateFileW(WidePath(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
      if (h != INVALID_HANDLE_VALUE) {
        name_ = name;
        handle_.reset(h);
        return;
      }
      error_ = ::GetLastError();
      if (error_ != ERROR_FILE_EXISTS && error_ != ERROR_ALREADY_EXISTS) return;
    }
  }
  ~TempFile() {
    handle_.close();
    if (!kept_ && !name_.isEmpty()) ::DeleteFileW(WidePath(name_).c_str());
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  bool valid() const { return handle_.valid(); }
  DWORD error() const { return error_; }
  HANDLE handle() const { return handle_.get(); }
  const QString& name() const { return name_; }
  DWORD close() { return handle_.close(); }
  void keep() { kept_ = true; }

 private:
  QString name_;
  WinHandle handle_;
  DWORD error_ = 0;
  bool kept_ = false;
};

DWORD writeAll(HANDLE h, const char* data, qsizetype size) {
  while (size > 0) {
    const DWORD chunk = static_cast<DWORD>(std::min<qsizetype>(size, 1 << 30));
    DWORD written = 0;
    if (!::WriteFile(h, data, chunk, &written, nullptr)) return ::GetLastError();
    data += written;
    size -= written;
  }
  return 0;
}

// Copies the current file to a temporary name and moves that over PATH.bak, so the old
// .bak goes only when a complete new one stands. Answers the reason of a failure.
QString replaceBackup(const QString& file) {
  const QString bak = file + QStringLiteral(".bak");
  TempFile temp(bak);
  if (!temp.valid()) return WindowsErrorText(temp.error());
  temp.close();
  if (!::CopyFileW(WidePath(file).c_str(), WidePath(temp.name()).c_str(), FALSE))
    return WindowsErrorText(::GetLastError());
  if (const int err = detail::InjectedSafeWriteFault(SafeWriteStep::BackupMade)) return SystemErrorText(err);
  if (!::MoveFileExW(WidePath(temp.name()).c_str(), WidePath(bak).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return WindowsErrorText(::GetLastError());
  temp.keep();
  return {};
}

// True when another program holds the file open without letting others write it: Excel
// with the workbook, a viewer with the PDF, an editor with the schematic.
bool heldByAnotherProgram(const QString& file) {
  WinHandle h(::CreateFileW(WidePath(file).c_str(), GENERIC_WRITE | DELETE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
  if (h.valid()) return false;
  const DWORD err = ::GetLastError();
  return err == ERROR_SHARING_VIOLATION || err == ERROR_LOCK_VIOLATION;
}

}  // namespace

QString WindowsErrorText(unsigned long err) {
  switch (err) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return SystemErrorText(ENOSPC);
    case ERROR_ACCESS_DENIED: return SystemErrorText(EACCES);
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE: return kHeldOpenText;
    case ERROR_WRITE_PROTECT: return SystemErrorText(EROFS);
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return SystemErrorText(ENOENT);
    case ERROR_FILENAME_EXCED_RANGE: return SystemErrorText(ENAMETOOLONG);
    default: break;
  }
  wchar_t* text = nullptr;
  const DWORD n = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
      err, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  const QString said = n > 0 ? QString::fromWCharArray(text, static_cast<qsizetype>(n)).trimmed()
                             : QStringLiteral("системная ошибка %1").arg(err);
  ::LocalFree(text);
  return said;
}

bool WriteFileSafely(const QString& path, const QByteArray& bytes, QString* fault,
                     const SafeWriteOptions& options) {
  const auto fail = [&](DWORD err) {
    *fault = WindowsErrorText(err);
    return false;
  };
  const auto failInjected = [&](int err) {
    *fault = SystemErrorText(err);
    return false;
  };
  // A folder or device is never replaced by a file.
  if (const QString why = OutputTargetFault(path); !why.isEmpty()) {
    *fault = why;
    return false;
  }
  const QFileInfo info(path);
  const QString name = info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();

  const DWORD attributes = ::GetFileAttributesW(WidePath(name).c_str());
  const bool existed = attributes != INVALID_FILE_ATTRIBUTES;
  if (existed && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return failInjected(EISDIR);
  if (existed && (attributes & FILE_ATTRIBUTE_READONLY)) {
    *fault = QStringLiteral("файл доступен только для чтения");
    return false;
  }
  // Refused before anything is written: the rename could not replace it anyway.
  if (existed && heldByAnotherProgram(name)) {
    *fault = kHeldOpenText;
    return false;
  }

  TempFile temp(name);
  if (!temp.valid()) return fail(temp.error());
  if (const DWORD err = writeAll(temp.handle(), bytes.constData(), bytes.size())) return fail(err);
  if (const int err = detail::InjectedSafeWriteFault(SafeWriteStep::TempWritten)) return failInjected(err);
  if (!::FlushFileBuffers(temp.handle())) return fail(::GetLastError());
  if (const DWORD err = temp.close()) return fail(err);
  if (const int err = detail::InjectedSafeWriteFault(SafeWriteStep::TempSynced)) return failInjected(err);
  if (existed && options.keepBackup) {
    if (const QString why = replaceBackup(name); !why.isEmpty()) {
      *fault = QStringLiteral("не удалось сохранить прежнюю версию в %1: %2")
                   .arg(QDir::toNativeSeparators(name + QStringLiteral(".bak")), why);
      return false;
    }
  }
  if (const int err = detail::InjectedSafeWriteFault(SafeWriteStep::BeforeRename)) return failInjected(err);
  if (!::MoveFileExW(WidePath(temp.name()).c_str(), WidePath(name).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return fail(::GetLastError());
  temp.keep();
  if (const int err = detail::InjectedSafeWriteFault(SafeWriteStep::FolderSync)) {
    *fault = QStringLiteral("файл записан, но папка не сохранена на диске: %1").arg(SystemErrorText(err));
    return false;
  }
  return true;
}

bool SyncFolderOf(const QString&, QString*) {
  // MOVEFILE_WRITE_THROUGH has already made the rename durable.
  return true;
}

}  // namespace korvet
