// SPDX-License-Identifier: Apache-2.0
#pragma once
// The same database behaviours on both engines: each test runs once on a SQLite file
// in a temporary folder and once on a database of its own on the PostgreSQL server
// that scripts/test starts (KORVET_TEST_PG names its maintenance database, and the
// password comes from PGPASSFILE). Without that server the PostgreSQL runs are
// skipped, unless KORVET_TEST_PG_REQUIRED is set, as in CI, where they fail instead.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUrl>
#include <QVariant>
#include <atomic>

#include "db/DbLocation.h"
#include "db/Dialect.h"
#include "db/WorkWithDB.h"
#include "naming/Message.h"
#include "naming/Session.h"

namespace korvet::test {

inline std::string EngineName(const ::testing::TestParamInfo<DbEngine>& info) {
  return info.param == DbEngine::PostgreSQL ? "PostgreSQL" : "SQLite";
}

// One empty database (not yet initialised) per test, and a connection of the
// test's own to arrange and inspect rows.
class TestDatabase {
 public:
  explicit TestDatabase(DbEngine engine) : engine_(engine) {}
  ~TestDatabase() { drop(); }
  TestDatabase(const TestDatabase&) = delete;
  TestDatabase& operator=(const TestDatabase&) = delete;

  // "" when it is ready; else why it is not (the caller skips or fails).
  QString create() {
    if (engine_ == DbEngine::SQLite) {
      if (!dir_.isValid()) return QStringLiteral("no temporary folder");
      // A name that announces no kind: the tables tell it, as on the server.
      location_ = QDir(dir_.path()).filePath(QStringLiteral("korvet.sqlite"));
      return {};
    }
    const QString admin = qEnvironmentVariable("KORVET_TEST_PG");
    if (admin.isEmpty()) return QStringLiteral("KORVET_TEST_PG is not set (scripts/test starts a server)");
    static std::atomic<int> serial{0};
    name_ = QStringLiteral("korvet_t_%1_%2").arg(::getpid()).arg(++serial);
    QString fault;
    if (!admin_(admin, "CREATE DATABASE " + name_ + " ENCODING 'UTF8' TEMPLATE template0;", &fault))
      return fault;
    QUrl url(admin);
    url.setPath(QLatin1Char('/') + name_);
    location_ = url.toString();
    adminUrl_ = admin;
    return {};
  }

  const QString& location() const { return location_; }
  DbEngine engine() const { return engine_; }

  // Runs one statement through the test's own connection.
  bool raw(const QString& sql, const QVariantList& values = {}, QString* error = nullptr) {
    QSqlQuery q(db());
    // The server prepares only queries and row changes; DDL runs as it stands.
    bool ok = values.isEmpty() ? q.exec(sql) : q.prepare(sql);
    for (const QVariant& v : values) q.addBindValue(v);
    ok = ok && (values.isEmpty() || q.exec());
    if (!ok && error != nullptr) *error = q.lastError().text();
    return ok;
  }
  // Column 0 of every row, Null shown as "<null>".
  QStringList column(const QString& sql, const QVariantList& values = {}) {
    QSqlQuery q(db());
    EXPECT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
    for (const QVariant& v : values) q.addBindValue(v);
    EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
    QStringList out;
    while (q.next()) out << (q.value(0).isNull() ? QStringLiteral("<null>") : q.value(0).toString());
    return out;
  }
  void closeRaw() {
    if (QSqlDatabase::contains(kRaw)) {
      QSqlDatabase::database(kRaw, false).close();
      QSqlDatabase::removeDatabase(kRaw);
    }
  }

 private:
  static inline const QString kRaw = QStringLiteral("test-engine-raw");

  QSqlDatabase db() {
    if (!QSqlDatabase::contains(kRaw)) {
      QSqlDatabase d = QSqlDatabase::addDatabase(dialect::DriverName(engine_), kRaw);
      DbLocation where;
      ParseDbLocation(location_, where, nullptr);
      dialect::Configure(d, where);
      d.open();
    }
    return QSqlDatabase::database(kRaw, false);
  }

  bool admin_(const QString& url, const QString& sql, QString* fault) {
    const QString name = QStringLiteral("test-engine-admin");
    bool ok = false;
    {
      QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
      DbLocation where;
      ParseDbLocation(url, where, nullptr);
      dialect::Configure(d, where);
      ok = d.open() && QSqlQuery(d).exec(sql);
      if (!ok && fault != nullptr)
        *fault = d.lastError().text() + QLatin1Char(' ') + QSqlQuery(d).lastError().text();
      d.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
  }

  void drop() {
    closeRaw();
    if (engine_ == DbEngine::PostgreSQL && !name_.isEmpty()) {
      admin_(adminUrl_, "DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE);", nullptr);
    }
  }

  DbEngine engine_;
  QTemporaryDir dir_;
  QString location_;
  QString name_;
  QString adminUrl_;
};

class EngineFixture : public ::testing::TestWithParam<DbEngine> {
 protected:
  static void SetUpTestSuite() {
    QCoreApplication::setOrganizationName(QStringLiteral("KorvetTest"));
    QCoreApplication::setApplicationName(QStringLiteral("KorvetEngineTest"));
  }

  void SetUp() override {
    const QString why = db_.create();
    if (!why.isEmpty()) {
      if (qEnvironmentVariableIsSet("KORVET_TEST_PG_REQUIRED")) FAIL() << why.toStdString();
      GTEST_SKIP() << why.toStdString();
    }
    SetBazaPassword(QStringLiteral("#%#"));
    SetCurrentSchematicName(QStringLiteral("board.sch"));
  }

  void TearDown() override {
    CloseDB();
    SetCurrentSchematicName({});
    setSchematicValueSource({});
  }

  // A new database of the kind, opened as the shared connection.
  void openNew(DbKind kind = DbKind::Database) {
    QString error;
    ASSERT_TRUE(CreateDB(db_.location(), kind, &error)) << error.toStdString();
    ASSERT_TRUE(OpenDB(db_.location())) << messages_.texts().join('|').toStdString();
  }

  bool server() const { return GetParam() == DbEngine::PostgreSQL; }

  TestDatabase db_{GetParam()};
  ScriptedMessenger messages_;
};

}  // namespace korvet::test
