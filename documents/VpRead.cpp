// SPDX-License-Identifier: Apache-2.0
// The components of the open design for the ВП, and the warning about those
// that stayed out of it.

#include "documents/DocumentKinds.h"
#include "documents/VpModel.h"
#include "naming/Text.h"
#include "sch/DBXUTILS.h"
#include "sch/Dbx.h"

namespace korvet::documents {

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
  // The same warning as the other documents give, in the same designator order.
  return LeftOutWarning(kKindVp,
                        BodyReport{document.read, document.documented, document.leftOut, document.excluded});
}

}  // namespace korvet::documents
