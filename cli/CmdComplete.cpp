// korvet-cli complete SCHEMATIC: gives every component the attributes it lacks, then saves.

#include "cli/Command.h"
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
  AttribsAdd(schName);
  const std::int32_t status = SaveSchematic();
  if (status != DBX_OK) {
    return fail(
        file,
        QStringLiteral("схема не сохранена: %1 (%2)").arg(DbxStatusText(status), LastEditorFault().fault));
  }
  return kOk;
}

const Registrar reg(QStringLiteral("complete"),
                    {QStringLiteral("complete SCHEMATIC [--db FILE]"), runComplete});

}  // namespace
}  // namespace korvet::cli
