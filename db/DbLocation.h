// SPDX-License-Identifier: Apache-2.0
#pragma once
// Where the project database lives: a SQLite file named by its path, or a
// PostgreSQL database named by a URL postgresql://USER@HOST:PORT/DBNAME (a team's
// shared server). A URL never carries a password: the client library takes it from
// the user's ~/.pgpass, PGPASSFILE or a service file (?service=NAME), so none is kept
// in Korvet's settings or shown in a message.

#include <QString>

namespace korvet {

enum class DbEngine { SQLite, PostgreSQL };

struct DbLocation {
  DbEngine engine = DbEngine::SQLite;
  QString path;  // SQLite: the file (a server: only what a message shows of a bad URL)
  QString user;  // PostgreSQL: empty parts are left to the client library's defaults
  QString host;
  int port = -1;
  QString database;  // PostgreSQL: the database name
  QString service;   // PostgreSQL: ?service=NAME from the service file
  // What messages show: the file's path, or the URL (there is no password in it to hide).
  QString display() const;
  bool isServer() const { return engine == DbEngine::PostgreSQL; }
};

// True when the text names a server (postgresql:// or postgres://, or a mistyped
// form of them with the scheme but not two slashes).
bool IsServerUrl(const QString& text);

// The text as messages may show it: a server URL with its password (USER:PASSWORD@,
// password=...) replaced by "***"; any other text as it is.
QString RedactServerUrl(const QString& text);

// Reads a --db value. False with `fault` (Russian, without the text itself when it
// held a password) for a malformed URL; any other text is a SQLite file path.
bool ParseDbLocation(const QString& text, DbLocation& out, QString* fault);

}  // namespace korvet
