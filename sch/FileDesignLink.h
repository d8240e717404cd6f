// SPDX-License-Identifier: Apache-2.0
#pragma once
// What every editor link over a design read from files into memory shares: one
// conversation at a time (a new TOpenDesign ends the one before, so a handle kept from
// it is refused), the component walk in file order, and no editor selection.

#include <QString>
#include <cstdint>

#include "sch/Dbx.h"

namespace korvet {

class FileDesignLink : public DbxLink {
 public:
  std::int32_t TCloseDesign(TConversation& conv, const QString& name) override;
  std::int32_t TGetDesignInfo(TConversation& conv, TDesign& design) override;
  std::int32_t TGetFirstComponent(TConversation& conv, TComponent& comp) override;
  std::int32_t TGetNextComponent(TConversation& conv, TComponent& comp) override;
  std::int32_t TGetFirstSelectedItem(TConversation& conv, TItem& item) override;

 protected:
  // The text of a record field written by a caller: what stands before the NUL.
  static QString FieldText(const QString& field);
  // A record field as the link fills it: the text followed by a NUL.
  static QString RecordField(const QString& text) { return text + QChar(0); }

  virtual bool hasDesign() const = 0;
  virtual QString designPath() const = 0;
  virtual int componentCount() const = 0;
  // Designator and component type of the component at `index` of the walk.
  virtual void describeComponent(int index, TComponent& comp) const = 0;
  // Per-conversation state of the link itself, dropped when a conversation ends.
  virtual void conversationEnded() {}

  // Gives `conv` a new handle; the conversation before it ends.
  void beginConversation(TConversation& conv);
  void endConversation();
  bool valid(const TConversation& conv) const {
    return hasDesign() && active_ != 0 && conv.handle == active_;
  }

  int compPos_ = -1;   // the component walk's position
  int attrComp_ = -1;  // the component of the attribute walk
  int attrPos_ = -1;   // the attribute walk's position

 private:
  std::int32_t fillComponent(TComponent& comp) const;

  std::int32_t active_ = 0;
  std::int32_t lastHandle_ = 0;
};

}  // namespace korvet
