// SPDX-License-Identifier: Apache-2.0
// Linked into every test program built with the sanitizers: Qt and fontconfig keep a
// few process-wide allocations until exit, which LeakSanitizer would report as leaks.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\n"
         "leak:libQt6Core\n"
         "leak:libQt6Gui\n";
}
