// SPDX-License-Identifier: Apache-2.0
// Reading a schematic and its stamp on Windows: the volume serial number and file index
// stand for the device and inode, the last-write time (100 ns steps) for the mtime.

#include <windows.h>

#include <QDir>
#include <QFileInfo>

#include "naming/SafeFile.h"
#include "naming/WinHandle.h"
#include "sch/pcad/PcadFile.h"

namespace korvet::pcad {

namespace {

WinHandle openForReading(const QString& path) {
  // Others may go on reading, writing or renaming it: a reader must not get in the way
  // of P-CAD or KiCad saving the same file.
  return WinHandle(::CreateFileW(WidePath(path).c_str(), GENERIC_READ,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}

std::optional<FileStamp> stampOf(HANDLE h, bool* folder = nullptr) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(h, &info)) return std::nullopt;
  if (folder != nullptr) *folder = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  FileStamp s;
  s.device = info.dwVolumeSerialNumber;
  s.inode = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  s.size =
      static_cast<std::int64_t>((static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow);
  const std::uint64_t ticks = (static_cast<std::uint64_t>(info.ftLastWriteTime.dwHighDateTime) << 32) |
                              info.ftLastWriteTime.dwLowDateTime;
  s.mtimeNs = static_cast<std::int64_t>(ticks) * 100;
  return s;
}

}  // namespace

std::optional<FileRead> ReadSchematicFile(const QString& path, QString* fault) {
  const WinHandle h = openForReading(path);
  if (!h.valid()) {
    const DWORD err = ::GetLastError();
    *fault = err == ERROR_FILE_NOT_FOUND || err == ERROR_PATH_NOT_FOUND
                 ? QStringLiteral("файл не найден")
                 : QStringLiteral("файл не читается: %1").arg(WindowsErrorText(err));
    return std::nullopt;
  }
  bool folder = false;
  const std::optional<FileStamp> stamp = stampOf(h.get(), &folder);
  if (!stamp) {
    *fault = QStringLiteral("файл не читается: %1").arg(WindowsErrorText(::GetLastError()));
    return std::nullopt;
  }
  if (folder) {
    *fault = QStringLiteral("это папка, а не файл схемы");
    return std::nullopt;
  }
  if (::GetFileType(h.get()) != FILE_TYPE_DISK) {
    *fault = QStringLiteral("это не обычный файл");
    return std::nullopt;
  }
  if (stamp->size > kMaxSchematicBytes) {
    *fault = QStringLiteral("файл слишком велик для схемы (%1 МБ, допустимо не более %2 МБ)")
                 .arg(stamp->size / (1024 * 1024))
                 .arg(kMaxSchematicBytes / (1024 * 1024));
    return std::nullopt;
  }
  FileRead read;
  read.stamp = *stamp;
  read.bytes.resize(static_cast<qsizetype>(stamp->size));
  qsizetype got = 0;
  while (got < read.bytes.size()) {
    DWORD n = 0;
    if (!::ReadFile(h.get(), read.bytes.data() + got, static_cast<DWORD>(read.bytes.size() - got), &n,
                    nullptr)) {
      *fault = QStringLiteral("файл не читается: %1").arg(WindowsErrorText(::GetLastError()));
      return std::nullopt;
    }
    if (n == 0) break;  // shrank while being read: the stamp check will notice
    got += n;
  }
  read.bytes.truncate(got);
  return read;
}

std::optional<FileStamp> StampOf(const QString& path) {
  const WinHandle h = openForReading(path);
  if (!h.valid()) return std::nullopt;
  return stampOf(h.get());
}

}  // namespace korvet::pcad
