// SPDX-License-Identifier: Apache-2.0
#include "sch/Dbx.h"

#include "sch/Editor.h"

namespace korvet {

namespace {

DbxLink* installedLink = nullptr;
TConversation sharedConversation;
std::int32_t lastStatus = DBX_OK;

std::int32_t record(std::int32_t status) {
  lastStatus = status;
  return status;
}

}  // namespace

DbxLink& dbxLink() {
  return installedLink != nullptr ? *installedLink : editorLink();
}
void setDbxLink(DbxLink* link) {
  installedLink = link;
}

TConversation& Conversation() {
  return sharedConversation;
}
std::int32_t LastDbxStatus() {
  return lastStatus;
}

std::int32_t TOpenDesign(std::int32_t mode, std::int32_t timeout, const QString& kind, TConversation& conv) {
  return record(dbxLink().TOpenDesign(mode, timeout, kind, conv));
}
std::int32_t TCloseDesign(TConversation& conv, const QString& name) {
  return record(dbxLink().TCloseDesign(conv, name));
}
std::int32_t TGetDesignInfo(TConversation& conv, TDesign& design) {
  return record(dbxLink().TGetDesignInfo(conv, design));
}
std::int32_t TGetFirstComponent(TConversation& conv, TComponent& comp) {
  return record(dbxLink().TGetFirstComponent(conv, comp));
}
std::int32_t TGetNextComponent(TConversation& conv, TComponent& comp) {
  return record(dbxLink().TGetNextComponent(conv, comp));
}
std::int32_t TGetFirstCompAttribute(TConversation& conv, const QString& refDes, TAttribute& attr) {
  return record(dbxLink().TGetFirstCompAttribute(conv, refDes, attr));
}
std::int32_t TGetNextCompAttribute(TConversation& conv, TAttribute& attr) {
  return record(dbxLink().TGetNextCompAttribute(conv, attr));
}
std::int32_t TAddCompAttribute(TConversation& conv, const QString& refDes, TAttribute& attr) {
  return record(dbxLink().TAddCompAttribute(conv, refDes, attr));
}
std::int32_t TModifyCompAttribute(TConversation& conv, const QString& refDes, TAttribute& attr) {
  return record(dbxLink().TModifyCompAttribute(conv, refDes, attr));
}
std::int32_t TSaveDesign(TConversation& conv) {
  return record(dbxLink().TSaveDesign(conv));
}
std::int32_t TGetFirstSelectedItem(TConversation& conv, TItem& item) {
  return record(dbxLink().TGetFirstSelectedItem(conv, item));
}

}  // namespace korvet
