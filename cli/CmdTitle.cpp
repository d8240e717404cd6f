// SPDX-License-Identifier: Apache-2.0
// korvet-cli title SCHEMATIC --db FILE [CODE=VALUE]...: registers the schematic
// in DOCS when it is not there, writes the given title-block fields and prints
// all 26 fields as CODE=VALUE lines in the record's order. Without a record of
// the design in the database they are the schematic's own title block, as the
// documents take it; a line on stderr says which source it was.

#include <QFileInfo>
#include <cstdio>
#include <utility>
#include <vector>

#include "cli/CollectingMessenger.h"
#include "cli/Command.h"
#include "db/WorkWithDB.h"
#include "documents/SchematicTitle.h"
#include "excel/WorkWithExcel.h"
#include "naming/Message.h"
#include "naming/Session.h"
#include "sch/Editor.h"

namespace korvet::cli {
namespace {

using Assignment = std::pair<QString, QString>;

// CODE=VALUE arguments; false on anything else (an unknown code included).
bool ParseAssignments(const QStringList& args, std::vector<Assignment>& out) {
  for (const QString& arg : args) {
    const qsizetype eq = arg.indexOf(QLatin1Char('='));
    if (eq <= 0) return false;
    const QString code = arg.left(eq);
    if (TitleCodeIndex(code) < 0) return false;
    out.emplace_back(code, arg.mid(eq + 1));
  }
  return true;
}

void PrintRecord(const TitleBlock& record) {
  for (int i = 0; i < TitleBlock::kFieldCount; ++i) {
    const QByteArray line = (QLatin1String(kTitleCodes[i]) + QLatin1Char('=') + record[i]).toUtf8();
    std::printf("%s\n", line.constData());
  }
}

void TellSource(const QString& file, TitleSource source, const QString& dbName) {
  QString text;
  switch (source) {
    case TitleSource::Database:
      text = QStringLiteral("основная надпись из базы данных %1").arg(dbName);
      break;
    case TitleSource::Schematic:
      text = QStringLiteral("основная надпись из самой схемы (в базе данных её нет)");
      break;
    case TitleSource::None:
      text = QStringLiteral("основная надпись пуста: её нет ни в базе данных, ни в схеме");
      break;
  }
  std::fprintf(stderr, "korvet-cli: %s: %s\n", file.toUtf8().constData(), text.toUtf8().constData());
}

// Registers the schematic when no row has it (several rows are all written).
bool Register(const QString& key) {
  const int rows = DocsCount(key);
  return rows > 0 || (rows == 0 && DocsAdd(key));
}

// Registration, every field and the read-back are one transaction: either all the
// given fields are written or none is.
bool WriteAndRead(const QString& key, const std::vector<Assignment>& fields, TitleBlock& record) {
  if (!DBBeginTransaction()) return false;
  bool ok = Register(key);
  for (const auto& [code, value] : fields) {
    if (!ok) break;
    Title2DB(value, code, key);
    ok = DBFault().isEmpty();
  }
  if (ok) DB2Title(key, record);
  ok = ok && DBFault().isEmpty();
  if (!ok) {
    DBRollbackTransaction();
    return false;
  }
  return DBCommitTransaction();
}

int Title(const Args& args) {
  std::vector<Assignment> fields;
  if (args.positional.isEmpty() || args.db.isEmpty() || !ParseAssignments(args.positional.mid(1), fields)) {
    return usage(QStringLiteral("title"));
  }
  const QFileInfo schematic(args.positional.first());
  if (!schematic.isFile()) return fail(schematic.filePath(), QStringLiteral("файл схемы не найден"));
  const QString key = schematic.fileName();
  const QString dbName = DbDisplayName(args.db);

  const ScopedCollectingMessenger messages;
  if (!OpenDB(args.db)) return fail(dbName, OpenDBFault());
  SetCurrentSchematicName(key);
  TitleBlock record;
  const bool ok = WriteAndRead(key, fields, record);
  const QString fault = DBFault();
  CloseDB();
  if (!ok || !fault.isEmpty()) {
    return fail(dbName,
                fault.isEmpty() ? messages.text(QStringLiteral("запись в базу данных не удалась")) : fault);
  }
  // The documents' record: the design's own title block where the database has none.
  TitleSource source = record != TitleBlock{} ? TitleSource::Database : TitleSource::None;
  if (source == TitleSource::None && OpenInEditor(schematic.filePath()))
    source = CompleteTitle(kKindPe, record);
  PrintRecord(record);
  TellSource(schematic.fileName(), source, dbName);
  return kOk;
}

const Registrar reg(QStringLiteral("title"),
                    {QStringLiteral("title SCHEMATIC --db FILE|URL [--fields NAME] [CODE=VALUE]..."), Title});

}  // namespace
}  // namespace korvet::cli
