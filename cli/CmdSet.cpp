// SPDX-License-Identifier: Apache-2.0
// korvet-cli set SCHEMATIC REF NAME VALUE: writes one attribute of one component, then saves.

#include "cli/CollectingMessenger.h"
#include "cli/Command.h"
#include "sch/DBXUTILS.h"
#include "sch/Editor.h"
#include "sch/WorkWithSCH.h"

namespace korvet::cli {
namespace {

int runSet(const Args& args) {
  if (args.positional.size() != 4) return usage(QStringLiteral("set"));
  const QString& file = args.positional[0];
  const QString& ref = args.positional[1];
  const QString& name = args.positional[2];
  const QString& value = args.positional[3];
  if (!OpenInEditor(file)) return fail(LastEditorFault().file, LastEditorFault().fault);
  // Several components with one designator: which of them is meant cannot be told.
  if (DuplicateRefDes().contains(ref)) {
    return fail(file, QStringLiteral("обозначение %1 носят несколько компонентов схемы; атрибут не записан: "
                                     "сначала исправьте обозначения в схеме")
                          .arg(ref));
  }
  const QString faultBefore = LastEditorFault().text();
  {
    const ScopedCollectingMessenger refusal(args.yes);
    if (!Attr2sch(ref, name, value)) {
      // A refusal the link explained (a shared sheet, a read-only format, a value the
      // file cannot hold) is told as it is; --yes is offered only where a question
      // was what stopped the write.
      if (LastEditorFault().text() != faultBefore) {
        const bool yesHelps = !args.yes && refusal.declined();
        return fail(
            LastEditorFault().file,
            LastEditorFault().fault + (yesHelps ? QStringLiteral(" (--yes разрешает запись)") : QString()));
      }
      return fail(
          file, refusal.text(QStringLiteral("атрибут %1 компонента %2 не записан (нет такого компонента или "
                                            "атрибута)")
                                 .arg(name, ref)));
    }
  }
  const std::int32_t status = SaveSchematic();
  if (status != DBX_OK) {
    return fail(file, QStringLiteral("схема не сохранена: ") + SaveFaultText(status));
  }
  return kOk;
}

const Registrar reg(QStringLiteral("set"),
                    {QStringLiteral("set SCHEMATIC REF NAME VALUE [--fields NAME]"), runSet});

}  // namespace
}  // namespace korvet::cli
