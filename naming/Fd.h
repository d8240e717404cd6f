// SPDX-License-Identifier: Apache-2.0
#pragma once
// A POSIX file descriptor closed when it goes out of scope, for the file code that
// must see every errno (Qt's file classes hide some of them).

#include <unistd.h>

#include <utility>

namespace korvet {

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

}  // namespace korvet
