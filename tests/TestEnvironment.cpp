// SPDX-License-Identifier: Apache-2.0
// Linked into every test program: each runs with settings and data folders of its own,
// so tests that run side by side never share Korvet's settings (the last schematic
// folder, the BAZA password), never touch the user's, and never find a real database.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

class IsolatedHome {
 public:
  IsolatedHome()
      : root_(std::filesystem::temp_directory_path() / ("korvet-test-" + std::to_string(::getpid()))) {
    std::error_code ec;
    std::filesystem::create_directories(root_ / "config", ec);
    std::filesystem::create_directories(root_ / "data", ec);
    ::setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
  }
  ~IsolatedHome() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  IsolatedHome(const IsolatedHome&) = delete;
  IsolatedHome& operator=(const IsolatedHome&) = delete;

 private:
  std::filesystem::path root_;
};

const IsolatedHome home;

}  // namespace
