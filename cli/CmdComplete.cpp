// SPDX-License-Identifier: Apache-2.0
// korvet-cli complete SCHEMATIC [--db DB]: gives every component the attributes it
// lacks and saves; with a database, then mirrors every component into COMPS.

#include "cli/Command.h"
#include "db/ComponentMirror.h"
#include "db/WorkWithDB.h"
#include "naming/Session.h"
#include "sch/DBXUTILS.h"
#include "sch/Editor.h"
#include "sch/WorkWithSCH.h"

namespace korvet::cli {
namespace {

int runComplete(const Args& args) {
  if (args.positional.size() != 1) return usage(QStringLiteral("complete"));
  const QString& file = args.positional[0];
  if (!OpenInEditor(file)) return fail(LastEditorFault().file, LastEditorFault().fault);
  const QString schName = SchematicName();
  if (schName.isEmpty()) return fail(file, QStringLiteral("схема не читается"));
  const QString dbName = DbDisplayName(args.db);
  // The database is opened first, so that one that cannot be used stops the run
  // before the schematic is touched.
  if (!args.db.isEmpty() && !OpenDB(args.db)) return fail(dbName, OpenDBFault());
  SetCurrentSchematicName(schName);
  // The rows are collected while the attributes are completed, and written only
  // once the schematic they describe has been saved.
  ComponentRecorder rows;
  setComponentStore(&rows);
  AttribsAdd(schName);
  setComponentStore(nullptr);
  const std::int32_t status = SaveSchematic();
  if (status != DBX_OK) {
    CloseDB();
    return fail(file, QStringLiteral("схема не сохранена: ") + SaveFaultText(status));
  }
  if (!IsConnected()) return kOk;
  const bool mirrored = MirrorComponents(schName, rows.components());
  const QString fault = DBFault();
  CloseDB();
  if (!mirrored || !fault.isEmpty()) {
    return fail(dbName, QStringLiteral("схема сохранена, но компоненты не записаны в базу данных: ") + fault);
  }
  return kOk;
}

const Registrar reg(QStringLiteral("complete"),
                    {QStringLiteral("complete SCHEMATIC [--db FILE|URL] [--fields NAME]"), runComplete});

}  // namespace
}  // namespace korvet::cli
