// korvet-cli set SCHEMATIC REF NAME VALUE: writes one attribute of one component, then saves.

#include "cli/CollectingMessenger.h"
#include "cli/Command.h"
#include "sch/DBXUTILS.h"
#include "sch/Editor.h"
#include "sch/WorkWithSCH.h"

namespace korvet::cli {
namespace {

// Gives component `ref` the attribute `name` (one of the seven) with a blank value when
// it lacks it.
void AddMissingAttribute(const QString& ref, const QString& name) {
  if (!BeginConversation(QString())) return;
  TAttribute attr;
  for (std::int32_t a = TGetFirstCompAttribute(Conversation(), ref, attr); a == DBX_OK;
       a = TGetNextCompAttribute(Conversation(), attr)) {
    if (TrimDbxString(attr.name) == name) {
      EndConversation();
      return;
    }
  }
  attr.name = DbxField(name);
  attr.value = DbxField(QStringLiteral(" "));
  TAddCompAttribute(Conversation(), ref, attr);
  EndConversation();
}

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
  // KiCad designs rarely carry all seven fields yet: the missing one is added to every
  // unit first (an empty placeholder, so that the write below asks what a write asks).
  if (EditorFormat() == SchematicFormat::Kicad) AddMissingAttribute(ref, name);
  const QString faultBefore = LastEditorFault().text();
  {
    const ScopedCollectingMessenger refusal(args.yes);
    if (!Attr2sch(ref, name, value)) {
      // A refusal the link explained (a shared sheet, a read-only format) is told as it is.
      if (LastEditorFault().text() != faultBefore) {
        return fail(
            LastEditorFault().file,
            LastEditorFault().fault + (args.yes ? QString() : QStringLiteral(" (--yes разрешает запись)")));
      }
      return fail(
          file, refusal.text(QStringLiteral("атрибут %1 компонента %2 не записан (нет такого компонента или "
                                            "атрибута)")
                                 .arg(name, ref)));
    }
  }
  const std::int32_t status = SaveSchematic();
  if (status != DBX_OK) {
    return fail(
        file,
        QStringLiteral("схема не сохранена: %1 (%2)").arg(DbxStatusText(status), LastEditorFault().fault));
  }
  return kOk;
}

const Registrar reg(QStringLiteral("set"), {QStringLiteral("set SCHEMATIC REF NAME VALUE"), runSet});

}  // namespace
}  // namespace korvet::cli
