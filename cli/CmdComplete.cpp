// korvet-cli complete SCHEMATIC [--db FILE]: gives every component the attributes it
// lacks, mirrors every component into COMPS when a database is named, then saves.

#include "cli/Command.h"
#include "db/DbComponentStore.h"
#include "db/WorkWithDB.h"
#include "naming/Session.h"
#include "sch/DBXUTILS.h"
#include "sch/WorkWithSCH.h"
#include "sch/pcad/PcadEditor.h"

namespace korvet::cli {
namespace {

int runComplete(const Args& args) {
  if (args.positional.size() != 1) return usage(QStringLiteral("complete"));
  const QString& file = args.positional[0];
  if (!OpenInEditor(file)) return fail(LastEditorFault().file, LastEditorFault().fault);
  const QString schName = SchematicName();
  if (schName.isEmpty()) return fail(file, QStringLiteral("схема не читается"));
  if (!args.db.isEmpty() && !OpenDB(args.db)) return fail(args.db, QStringLiteral("база данных не открыта"));
  SetCurrentSchematicName(schName);
  {
    DbComponentStore store;
    if (IsConnected()) setComponentStore(&store);
    AttribsAdd(schName);
    setComponentStore(nullptr);
  }
  const QString dbError = IsConnected() ? LastDBError() : QString();
  CloseDB();
  const std::int32_t status = SaveSchematic();
  if (status != DBX_OK) {
    return fail(
        file,
        QStringLiteral("схема не сохранена: %1 (%2)").arg(DbxStatusText(status), LastEditorFault().fault));
  }
  if (!dbError.isEmpty()) return fail(args.db, dbError);
  return kOk;
}

const Registrar reg(QStringLiteral("complete"),
                    {QStringLiteral("complete SCHEMATIC [--db FILE]"), runComplete});

}  // namespace
}  // namespace korvet::cli
