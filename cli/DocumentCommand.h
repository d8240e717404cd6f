// SPDX-License-Identifier: Apache-2.0
#pragma once
// What `korvet-cli pe` and `korvet-cli sp` share: the schematic opened in the
// editor, the project database (named by --db or found where the window finds
// it), one document run written to -o: a PDF for a .pdf path, else a workbook.

#include <QFile>
#include <QFileInfo>
#include <functional>

#include "app/WriteDocument.h"
#include "cli/Command.h"
#include "db/WorkWithDB.h"
#include "excel/WorkWithExcel.h"
#include "naming/OutputTarget.h"
#include "naming/Session.h"
#include "pdf/DocToPdf.h"
#include "sch/DBXUTILS.h"
#include "sch/Editor.h"

namespace korvet::cli {

// Writes the document of the schematic `key` to `out` with the title record read from
// the database (empty without one); true when written.
using DocumentWriter = std::function<bool(const QString& key, TitleBlock& record, const QString& out)>;

inline int RunDocumentWith(const Args& args, const QString& command, const DocumentWriter& write) {
  if (args.positional.size() != 1 || args.out.isEmpty()) return usage(command);
  const QString& file = args.positional.first();
  // What stands at -o is settled before anything is read: --yes replaces a document,
  // never a folder or a device.
  if (const QString why = OutputTargetFault(args.out); !why.isEmpty()) return fail(args.out, why);
  const bool existed = QFileInfo::exists(args.out);
  if (existed && !args.yes) return fail(args.out, QStringLiteral("файл уже есть; --yes заменяет его"));
  if (!OpenInEditor(file)) return fail(LastEditorFault().file, LastEditorFault().fault);
  const QString key = SchematicName();
  if (key.isEmpty()) return fail(file, QStringLiteral("схема не читается"));
  WarnOfDuplicateRefDes(file);
  SetCurrentSchematicName(key);
  // Without a database the title block stays empty; the document is still made.
  const QString db = args.db.isEmpty() ? FindDatabase() : args.db;
  if (!db.isEmpty() && !OpenDB(db)) return fail(DbDisplayName(db), OpenDBFault());
  // A title block that cannot be read would print empty: no document then, and an
  // earlier document at -o stays as it was.
  TitleBlock record;
  if (!db.isEmpty()) DB2Title(key, record);
  if (const QString dbFault = DBFault(); !dbFault.isEmpty()) {
    CloseDB();
    return fail(DbDisplayName(db), dbFault);
  }
  const bool written = write(key, record, args.out);
  const QString dbFault = DBFault();
  CloseDB();
  if (!dbFault.isEmpty()) {
    if (written) QFile::remove(args.out);
    return fail(DbDisplayName(db), dbFault);
  }
  if (written) return kOk;
  return fail(args.out, QStringLiteral("документ не записан"));
}

inline int RunDocument(const Args& args, const QString& command, bool frame, const QString& kind) {
  return RunDocumentWith(args, command, [&](const QString& key, TitleBlock& record, const QString& out) {
    return WriteDocument(key, frame, kind, out, record, false);
  });
}

}  // namespace korvet::cli
