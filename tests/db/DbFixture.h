// SPDX-License-Identifier: Apache-2.0
#pragma once
// Real SQLite files in a temporary folder, a scripted messenger, and a second
// plain connection for arranging rows the system itself would never write.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include "db/WorkWithDB.h"
#include "naming/Message.h"
#include "naming/Session.h"

namespace korvet::test {

class DbFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    QCoreApplication::setOrganizationName(QStringLiteral("KorvetTest"));
    QCoreApplication::setApplicationName(QStringLiteral("KorvetDbTest"));
  }

  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    SetBazaPassword(QStringLiteral("#%#"));
    SetCurrentSchematicName(QStringLiteral("board.sch"));
  }

  void TearDown() override {
    CloseDB();
    SetCurrentSchematicName({});
    setSchematicValueSource({});
    if (QSqlDatabase::contains(kRaw)) QSqlDatabase::removeDatabase(kRaw);
    SetBazaPassword(QStringLiteral("#%#"));
  }

  QString path(const QString& name) const { return QDir(dir_.path()).filePath(name); }

  // A new, empty file of the kind, opened as the shared connection.
  QString openNew(DbKind kind, const QString& name = {}) {
    const QString file =
        path(name.isEmpty() ? (kind == DbKind::Baza ? kBazaFileName : kDatabaseFileName) : name);
    QString error;
    EXPECT_TRUE(CreateDB(file, kind, &error)) << error.toStdString();
    EXPECT_TRUE(OpenDB(file));
    return file;
  }

  // Runs one statement on the file through a connection of its own.
  void raw(const QString& sql, const QVariantList& values = {}) {
    QSqlQuery q(rawDb());
    ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
    for (const QVariant& v : values) q.addBindValue(v);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
  }

  // Every value of column 0 of a query, Null shown as "<null>".
  QStringList column(const QString& sql, const QVariantList& values = {}) {
    QSqlQuery q(rawDb());
    EXPECT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
    for (const QVariant& v : values) q.addBindValue(v);
    EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
    QStringList out;
    while (q.next()) out << (q.value(0).isNull() ? QStringLiteral("<null>") : q.value(0).toString());
    return out;
  }

  QStringList comps(const QString& col, const QString& file = QStringLiteral("board.sch")) {
    return column("SELECT " + col + " FROM COMPS WHERE FILE=? ORDER BY REF_DES, rowid;", {file});
  }

  QTemporaryDir dir_;
  ScriptedMessenger messages_;

 private:
  static inline const QString kRaw = QStringLiteral("test-raw");
  QSqlDatabase rawDb() {
    if (!QSqlDatabase::contains(kRaw)) QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kRaw);
    QSqlDatabase db = QSqlDatabase::database(kRaw, false);
    if (db.databaseName() != CurrentDbPath() || !db.isOpen()) {
      db.close();
      db.setDatabaseName(CurrentDbPath());
      db.open();
    }
    return db;
  }
};

}  // namespace korvet::test
