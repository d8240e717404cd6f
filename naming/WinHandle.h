// SPDX-License-Identifier: Apache-2.0
#pragma once
// Windows only: a Win32 file handle that closes itself, and a path as the wide
// absolute name the W calls take.

#include <windows.h>

#include <QFileInfo>
#include <QString>
#include <string>
#include <utility>

namespace korvet {

inline std::wstring WidePath(const QString& path) {
  return QFileInfo(path).absoluteFilePath().replace(u'/', u'\\').toStdWString();
}

// A handle closed when it goes out of scope.
class WinHandle {
 public:
  explicit WinHandle(HANDLE h) : h_(h) {}
  ~WinHandle() {
    if (valid()) ::CloseHandle(h_);
  }
  WinHandle(const WinHandle&) = delete;
  WinHandle& operator=(const WinHandle&) = delete;
  bool valid() const { return h_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return h_; }
  void reset(HANDLE h) {
    if (valid()) ::CloseHandle(h_);
    h_ = h;
  }
  // Closes now, reporting the failure of a deferred write.
  DWORD close() { return ::CloseHandle(std::exchange(h_, INVALID_HANDLE_VALUE)) ? 0 : ::GetLastError(); }

 private:
  HANDLE h_;
};

}  // namespace korvet
