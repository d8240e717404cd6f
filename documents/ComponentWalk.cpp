// SPDX-License-Identifier: Apache-2.0
#include "documents/ComponentWalk.h"

#include "naming/Text.h"
#include "sch/DBXUTILS.h"
#include "sch/Dbx.h"

namespace korvet {

bool ComponentWalk::open(const QString& prefix) {
  close();
  open_ = BeginConversation(prefix);
  return open_;
}

void ComponentWalk::forEach(const QString& refDesPattern, const ComponentVisitor& visit) const {
  if (!open_) return;
  TComponent comp;
  for (std::int32_t status = TGetFirstComponent(Conversation(), comp); status == DBX_OK;
       status = TGetNextComponent(Conversation(), comp)) {
    const QString refDes = TrimDbxString(comp.refDes);
    if (!Like(refDes, refDesPattern)) continue;
    visit(refDes, AttribsFromSch(refDes), ListedComponent(comp));
  }
}

void ComponentWalk::close() {
  if (!open_) return;
  open_ = false;
  EndConversation();
}

std::optional<std::vector<DesignComponent>> ReadDesign(const QString& prefix, const QString& refDesPattern) {
  ComponentWalk walk;
  if (!walk.open(prefix)) return std::nullopt;
  std::vector<DesignComponent> components;
  walk.forEach(refDesPattern, [&](const QString& refDes, const ComponentAttribs& a, bool listed) {
    components.push_back({refDes, a, listed});
  });
  return components;
}

bool IsDocumented(const ComponentAttribs& attribs) {
  return !Trim(attribs.Title).isEmpty() && !attribs.Title.contains(u'{');
}

bool NameInTitleOnly(const ComponentAttribs& a) {
  return Trim(a.Type).isEmpty() && Trim(a.SType).isEmpty() && Trim(a.Value).isEmpty() &&
         Trim(a.Addit).isEmpty() && Trim(a.Docum).isEmpty();
}

QString CollapseBlanks(QString text) {
  const QString two = QStringLiteral("  ");
  const QString one = QStringLiteral(" ");
  while (text.contains(two)) text = Replace(text, two, one);
  return text;
}

}  // namespace korvet
