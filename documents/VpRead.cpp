// SPDX-License-Identifier: Apache-2.0
// The components of the open design for the ВП, and the warning about those
// that stayed out of it.

#include "documents/VpModel.h"
#include "naming/Text.h"
#include "sch/DBXUTILS.h"
#include "sch/Dbx.h"

namespace korvet::documents {

namespace {

// How many designators the warning names before «и ещё N».
constexpr int kNamedAtMost = 20;

QString Named(const QStringList& names) {
  QString text = names.mid(0, kNamedAtMost).join(QStringLiteral(", "));
  if (names.size() > kNamedAtMost) text += QStringLiteral(" и ещё %1").arg(names.size() - kNamedAtMost);
  return text + u'.';
}

}  // namespace

std::vector<VpComponent> ReadComponents(bool* read) {
  std::vector<VpComponent> components;
  const bool open = BeginConversation(QStringLiteral("ВП: "));
  if (read) *read = open;
  if (!open) return components;
  TComponent comp;
  for (std::int32_t status = TGetFirstComponent(Conversation(), comp); status == DBX_OK;
       status = TGetNextComponent(Conversation(), comp)) {
    const QString refDes = TrimDbxString(comp.refDes);
    // Only designators that begin with a letter: the ground symbols and the
    // like carry none.
    if (!Like(refDes, QStringLiteral("[A-Z]*#*"))) continue;
    ComponentAttribs attribs = AttribsFromSch(refDes);
    QString supplier = attribs.supplier;
    components.push_back({refDes, std::move(attribs), std::move(supplier), ListedComponent(comp)});
  }
  EndConversation();
  return components;
}

VpDocument ReadVp(const TitleBlock& record) {
  bool read = false;
  const std::vector<VpComponent> components = ReadComponents(&read);
  if (!read) return {};
  return BuildVp(components, AssemblyDesignation(record));
}

QString VpLeftOutWarning(const VpDocument& document) {
  if (!document.read) return {};
  QStringList lines;
  if (document.documented == 0)
    lines << QStringLiteral("Документ «%1» пуст: в нём нет ни одного компонента.").arg(kKindVp);
  if (!document.leftOut.isEmpty()) {
    lines << QStringLiteral(
                 "Компоненты без наименования (атрибут Title не заполнен) не вошли в документ «%1»: %2 шт.")
                 .arg(kKindVp)
                 .arg(document.leftOut.size())
          << Named(document.leftOut);
  }
  if (!document.excluded.isEmpty()) {
    QStringList named;
    for (const auto& [refDes, why] : document.excluded) named << refDes + QStringLiteral(" (") + why + u')';
    lines << QStringLiteral(
                 "Компоненты, исключённые из документов в самой схеме, не вошли в документ «%1»: %2 шт.")
                 .arg(kKindVp)
                 .arg(named.size())
          << Named(named);
  }
  return lines.join(u'\n');
}

}  // namespace korvet::documents
