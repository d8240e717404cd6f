// SPDX-License-Identifier: Apache-2.0
#pragma once
// The DBX interface: the operations through which every module reaches the schematic
// open in the editor. Each answers a 32-bit status, 0 meaning success (texts in
// DbxStatusText). A link (DbxLink) answers them: a P-CAD ASCII file (sch/pcad/), a
// KiCad 5 design (sch/kicad5/) or a KiCad 6-9 design (sch/kicad/), chosen by the file's
// content (sch/Editor.h); the callers never know which.
//
// Text fields of the records behave like the fixed-width fields of the DBX library:
// a field read from the link holds the text followed by a NUL (read it through
// TrimDbxString); a field written to the link holds the text, optionally followed by a
// NUL and anything after it, which is ignored.

#include <QString>
#include <cstdint>

namespace korvet {

// Status codes the link answers (the full table of texts is in DbxStatusText).
inline constexpr std::int32_t DBX_OK = 0;
inline constexpr std::int32_t DBX_MODIFY_ERROR = 32014;
inline constexpr std::int32_t DBX_INVALID_CONV_HANDLE = 32101;
inline constexpr std::int32_t DBX_NO_CONNECTION = 32105;
inline constexpr std::int32_t DBX_ILLEGAL_OPERATION = 32121;
inline constexpr std::int32_t DBX_ITEM_NOT_FOUND = 32141;
inline constexpr std::int32_t DBX_GETFIRST_NOT_CALLED = 32145;
inline constexpr std::int32_t DBX_NO_MORE_ITEMS = 32163;
inline constexpr std::int32_t DBX_NO_MORE_COMPONENTS = 32168;
inline constexpr std::int32_t DBX_INVALID_ATTRIBUTE_VALUE = 32200;
inline constexpr std::int32_t DBX_INVALID_ATTRIBUTE_NAME = 32201;
inline constexpr std::int32_t DBX_DUPLICATE_ATTRIBUTE = 32205;
inline constexpr std::int32_t DBX_DUPLICATE_REFDES = 32209;  // several components carry the designator
inline constexpr std::int32_t DBX_COMPONENT_NOT_FOUND = 32215;
inline constexpr std::int32_t DBX_CACHE_CONFLICT = 32230;  // the file changed on disk since it was read
inline constexpr std::int32_t DBX_UNABLE_TO_OPEN_FILE = 32239;

// Field widths of the records (the value field holds 255 characters and the NUL).
inline constexpr int kDbxNameWidth = 100;
inline constexpr int kDbxValueWidth = 256;
inline constexpr int kDbxMaxValueLength = kDbxValueWidth - 1;

// The conversation record: filled by TOpenDesign, passed to every other call, never
// looked into by callers.
struct TConversation {
  std::int32_t handle = 0;
};

// Design record: the design name is the full path of the schematic file.
struct TDesign {
  QString designName;
};

// Component record of the component walk.
struct TComponent {
  QString refDes;            // designator
  QString compType;          // component type
  std::int32_t compId = -1;  // the link's own position; callers leave it alone
};

// Attribute record of the attribute walk, also the record of an add or a modify.
struct TAttribute {
  QString refDes;  // designator of the component the attribute was read from
  QString name;
  QString value;
  std::int32_t compId = -1;  // the link's own position of the attribute read last;
  std::int32_t attrId = -1;  // a modify writes back that attribute
};

// Selected-item record.
struct TItem {
  QString refDes;  // designator of the selected symbol part
  std::int32_t itemType = 0;
};

// What an editor link answers. Each call corresponds to one DBX operation.
class DbxLink {
 public:
  virtual ~DbxLink() = default;
  virtual std::int32_t TOpenDesign(std::int32_t mode, std::int32_t timeout, const QString& kind,
                                   TConversation& conv) = 0;
  virtual std::int32_t TCloseDesign(TConversation& conv, const QString& name) = 0;
  virtual std::int32_t TGetDesignInfo(TConversation& conv, TDesign& design) = 0;
  virtual std::int32_t TGetFirstComponent(TConversation& conv, TComponent& comp) = 0;
  virtual std::int32_t TGetNextComponent(TConversation& conv, TComponent& comp) = 0;
  virtual std::int32_t TGetFirstCompAttribute(TConversation& conv, const QString& refDes,
                                              TAttribute& attr) = 0;
  virtual std::int32_t TGetNextCompAttribute(TConversation& conv, TAttribute& attr) = 0;
  virtual std::int32_t TAddCompAttribute(TConversation& conv, const QString& refDes, TAttribute& attr) = 0;
  virtual std::int32_t TModifyCompAttribute(TConversation& conv, const QString& refDes, TAttribute& attr) = 0;
  virtual std::int32_t TSaveDesign(TConversation& conv) = 0;
  virtual std::int32_t TGetFirstSelectedItem(TConversation& conv, TItem& item) = 0;
};

// The link in force: the design open in the editor (sch/Editor.h) unless a
// front end or a test installs another. Not owned; nullptr restores the editor's.
DbxLink& dbxLink();
void setDbxLink(DbxLink* link);

// The one conversation record that every caller shares, and the status of the
// last DBX call made through the functions below.
TConversation& Conversation();
std::int32_t LastDbxStatus();

// The DBX operations on the link in force; each records its answer as the last status.
std::int32_t TOpenDesign(std::int32_t mode, std::int32_t timeout, const QString& kind, TConversation& conv);
std::int32_t TCloseDesign(TConversation& conv, const QString& name);
std::int32_t TGetDesignInfo(TConversation& conv, TDesign& design);
std::int32_t TGetFirstComponent(TConversation& conv, TComponent& comp);
std::int32_t TGetNextComponent(TConversation& conv, TComponent& comp);
std::int32_t TGetFirstCompAttribute(TConversation& conv, const QString& refDes, TAttribute& attr);
std::int32_t TGetNextCompAttribute(TConversation& conv, TAttribute& attr);
std::int32_t TAddCompAttribute(TConversation& conv, const QString& refDes, TAttribute& attr);
std::int32_t TModifyCompAttribute(TConversation& conv, const QString& refDes, TAttribute& attr);
std::int32_t TSaveDesign(TConversation& conv);
std::int32_t TGetFirstSelectedItem(TConversation& conv, TItem& item);

// The arguments every caller opens a schematic conversation with.
inline constexpr std::int32_t kDbxOpenMode = 0;
inline constexpr std::int32_t kDbxOpenTimeout = 16000;
inline const QString kDbxOpenKind = QStringLiteral("sch");

}  // namespace korvet
