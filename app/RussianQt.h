// SPDX-License-Identifier: Apache-2.0
#pragma once
// Qt's own texts and formats in Russian: the buttons of standard dialogs, the
// file dialog (its column headings, «Папка» for a folder, dates as 13.12.2026),
// number and date formats everywhere, whatever locale the session runs in.

#include <QByteArray>

class QCoreApplication;

namespace korvet {

// Made before the application object and ended right after it: Qt reads the
// session's time locale while the application object is built, and the file
// dialog formats dates by it. The session's own setting is put back for the C
// library and for programs started from here (a document viewer).
class RussianDates {
 public:
  RussianDates();
  void restore();  // after the application object exists
  ~RussianDates() { restore(); }
  RussianDates(const RussianDates&) = delete;
  RussianDates& operator=(const RussianDates&) = delete;

 private:
  bool changed_ = false;
  bool had_ = false;
  QByteArray before_;
};

// Qt's Russian translations (qtbase_ru from qt6-translations-l10n, and the file
// type names it lacks), and Russian as the default locale.
void InstallRussianQt(QCoreApplication& app);

}  // namespace korvet
