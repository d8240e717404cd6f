// SPDX-License-Identifier: Apache-2.0
#include "sch/FileDesignLink.h"

namespace korvet {

QString FileDesignLink::FieldText(const QString& field) {
  const qsizetype nul = field.indexOf(QChar(0));
  return nul >= 0 ? field.left(nul) : field;
}

void FileDesignLink::beginConversation(TConversation& conv) {
  endConversation();
  active_ = ++lastHandle_;
  conv.handle = active_;
}

void FileDesignLink::endConversation() {
  active_ = 0;
  compPos_ = -1;
  attrComp_ = -1;
  attrPos_ = -1;
  conversationEnded();
}

std::int32_t FileDesignLink::TCloseDesign(TConversation& conv, const QString&) {
  if (!valid(conv)) return DBX_INVALID_CONV_HANDLE;
  endConversation();
  conv.handle = 0;
  return DBX_OK;
}

std::int32_t FileDesignLink::TGetDesignInfo(TConversation& conv, TDesign& design) {
  if (!valid(conv)) return DBX_INVALID_CONV_HANDLE;
  design.designName = RecordField(designPath());
  return DBX_OK;
}

std::int32_t FileDesignLink::TGetFirstComponent(TConversation& conv, TComponent& comp) {
  if (!valid(conv)) return DBX_INVALID_CONV_HANDLE;
  compPos_ = 0;
  return fillComponent(comp);
}

std::int32_t FileDesignLink::TGetNextComponent(TConversation& conv, TComponent& comp) {
  if (!valid(conv)) return DBX_INVALID_CONV_HANDLE;
  if (compPos_ < 0) return DBX_GETFIRST_NOT_CALLED;
  if (compPos_ < componentCount()) ++compPos_;
  return fillComponent(comp);
}

std::int32_t FileDesignLink::TGetFirstSelectedItem(TConversation& conv, TItem&) {
  if (!valid(conv)) return DBX_INVALID_CONV_HANDLE;
  return DBX_NO_MORE_ITEMS;  // a file has no selection
}

std::int32_t FileDesignLink::fillComponent(TComponent& comp) const {
  if (compPos_ >= componentCount()) return DBX_NO_MORE_COMPONENTS;
  describeComponent(compPos_, comp);
  comp.compId = compPos_;
  return DBX_OK;
}

}  // namespace korvet
