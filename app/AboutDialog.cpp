// SPDX-License-Identifier: Apache-2.0
#include "app/AboutDialog.h"

#include <xlsxwriter.h>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVBoxLayout>

#include "naming/Version.h"

namespace korvet {
namespace {

// The program's own licence; the libraries below keep theirs.
constexpr const char* kLicence = "Apache License 2.0 (файл LICENSE)";

// The SQLite library that Qt's SQLite driver runs on, asked from the library
// itself over a private in-memory connection.
QString SqliteVersion() {
  const QString name = QStringLiteral("korvet_about_sqlite");
  QString version;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(QStringLiteral(":memory:"));
    if (db.open()) {
      QSqlQuery query(db);
      if (query.exec(QStringLiteral("SELECT sqlite_version()")) && query.next())
        version = query.value(0).toString();
    }
  }
  QSqlDatabase::removeDatabase(name);
  return version.isEmpty() ? QStringLiteral("— драйвер Qt SQLite не загружается") : version;
}

QString PostgresClient() {
  return QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL"))
             ? QStringLiteral("драйвер Qt QPSQL (libpq) установлен")
             : QStringLiteral("драйвер Qt QPSQL не установлен");
}

QString Item(const QString& library, const QString& version, const QString& licence) {
  return QStringLiteral("<li>%1 %2 — %3</li>")
      .arg(library.toHtmlEscaped(), version.toHtmlEscaped(), licence.toHtmlEscaped());
}

}  // namespace

QString AboutText() {
  return QStringLiteral("<h3>Корвет %1</h3>").arg(QStringLiteral(KORVET_VERSION)) +
         QStringLiteral(
             "<p>Атрибуты компонентов схем P-CAD и KiCad, перечень элементов (ПЭ3)<br>"
             "и спецификация по ЕСКД.</p>") +
         QStringLiteral("<p>Лицензия: %1.</p>").arg(QString::fromUtf8(kLicence)) +
         QStringLiteral(
             "<p>Шрифт документов Korvet GOST (ГОСТ 2.304, тип Б): SIL Open Font License 1.1.</p>") +
         QStringLiteral("<p>Библиотеки:</p><ul>") +
         Item(QStringLiteral("Qt"), QString::fromLatin1(qVersion()), QStringLiteral("LGPL 3")) +
         Item(QStringLiteral("libxlsxwriter"), QString::fromLatin1(lxw_version()),
              QStringLiteral("BSD 2-Clause")) +
         Item(QStringLiteral("SQLite"), SqliteVersion(), QStringLiteral("общественное достояние")) +
         Item(QStringLiteral("Клиент PostgreSQL:"), PostgresClient(), QStringLiteral("PostgreSQL License")) +
         QStringLiteral("</ul>");
}

void ShowAboutDialog(QWidget* parent) {
  QDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("AboutDialog"));
  dialog.setWindowTitle(QStringLiteral("О программе"));

  auto* icon = new QLabel(&dialog);
  icon->setPixmap(QApplication::windowIcon().pixmap(48, 48));
  auto* text = new QLabel(AboutText(), &dialog);
  text->setObjectName(QStringLiteral("AboutText"));
  text->setTextFormat(Qt::RichText);
  text->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
  buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Закрыть"));
  QPushButton* aboutQt = buttons->addButton(QStringLiteral("О Qt"), QDialogButtonBox::HelpRole);
  QObject::connect(aboutQt, &QPushButton::clicked, &dialog, [&dialog] { QMessageBox::aboutQt(&dialog); });
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

  auto* top = new QHBoxLayout;
  top->addWidget(icon, 0, Qt::AlignTop);
  top->addWidget(text, 1);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addLayout(top);
  layout->addWidget(buttons);
  dialog.exec();
}

}  // namespace korvet
