// SPDX-License-Identifier: Apache-2.0
#include "app/RussianQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <clocale>
#include <cstring>

namespace korvet {
namespace {

constexpr const char* kRussianTime = "ru_RU.UTF-8";

bool isRussian(const QByteArray& locale) {
  return locale.startsWith("ru");
}

// The names the file dialog gives to kinds of file, which qtbase_ru of Qt 6.4
// does not translate yet (Qt 6 moved them to a new context).
class FileKindNames final : public QTranslator {
 public:
  using QTranslator::QTranslator;
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* source, const char* /*disambiguation*/,
                    int /*n*/) const override {
    if (std::strcmp(context, "QAbstractFileIconProvider") != 0) return {};
    if (std::strcmp(source, "Folder") == 0) return QStringLiteral("Папка");
    if (std::strcmp(source, "File") == 0) return QStringLiteral("Файл");
    if (std::strcmp(source, "Drive") == 0) return QStringLiteral("Диск");
    if (std::strcmp(source, "%1 File") == 0) return QStringLiteral("Файл %1");
    if (std::strcmp(source, "Unknown") == 0) return QStringLiteral("Неизвестный");
    return {};
  }
};

}  // namespace

RussianDates::RussianDates() {
  // A locale set for everything is the user's explicit choice.
  if (!qgetenv("LC_ALL").isEmpty()) return;
  had_ = qEnvironmentVariableIsSet("LC_TIME");
  before_ = qgetenv("LC_TIME");
  const QByteArray effective = before_.isEmpty() ? qgetenv("LANG") : before_;
  if (isRussian(effective)) return;
  qputenv("LC_TIME", kRussianTime);
  changed_ = true;
}

void RussianDates::restore() {
  if (!changed_) return;
  changed_ = false;
  if (had_)
    qputenv("LC_TIME", before_);
  else
    qunsetenv("LC_TIME");
  // The C library keeps the session's locale (a Russian one may not be installed).
  std::setlocale(LC_ALL, "");
}

void InstallRussianQt(QCoreApplication& app) {
  const QLocale russian(QLocale::Russian, QLocale::Russia);
  QLocale::setDefault(russian);
  auto* qtRussian = new QTranslator(&app);
  if (qtRussian->load(russian, QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(qtRussian);
  QCoreApplication::installTranslator(new FileKindNames(&app));
}

}  // namespace korvet
