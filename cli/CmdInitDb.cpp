// SPDX-License-Identifier: Apache-2.0
// korvet-cli init-db FILE|URL --kind DATABASE|BAZA: an empty project database: a new
// file, or Korvet's tables in an existing, empty PostgreSQL database.

#include "cli/Command.h"
#include "db/WorkWithDB.h"

namespace korvet::cli {
namespace {

DbKind KindArgument(const QString& text) {
  if (text == QLatin1String("DATABASE")) return DbKind::Database;
  if (text == QLatin1String("BAZA")) return DbKind::Baza;
  return DbKind::None;
}

int InitDb(const Args& args) {
  const DbKind kind = KindArgument(args.kind);
  if (args.positional.size() != 1 || kind == DbKind::None) return usage(QStringLiteral("init-db"));
  const QString& file = args.positional.first();
  QString error;
  if (!CreateDB(file, kind, &error)) return fail(DbDisplayName(file), error);
  return kOk;
}

const Registrar reg(QStringLiteral("init-db"),
                    {QStringLiteral("init-db FILE|URL --kind DATABASE|BAZA"), InitDb});

}  // namespace
}  // namespace korvet::cli
