// SPDX-License-Identifier: Apache-2.0
#pragma once
// The component walk both document bodies start with: one DBX conversation
// over the design open in the editor, every component whose designator fits
// the body's pattern handed out with its seven attributes, in editor order, and
// whether the component list shows it (a P-CAD ground symbol is not listed, yet a
// document takes it when it has a Title).

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "sch/WorkWithSCH.h"

namespace korvet {

using ComponentVisitor =
    std::function<void(const QString& refDes, const ComponentAttribs& attribs, bool listed)>;

// One conversation, opened by open() and closed by close() or at the end of
// the scope, also when a visitor throws.
class ComponentWalk {
 public:
  ComponentWalk() = default;
  ~ComponentWalk() { close(); }
  ComponentWalk(const ComponentWalk&) = delete;
  ComponentWalk& operator=(const ComponentWalk&) = delete;

  // Closes any conversation left open and opens one; a failure is reported
  // with `prefix` and the DBX status text and answers false.
  bool open(const QString& prefix);
  // Visits the components whose trimmed designator matches `refDesPattern`.
  void forEach(const QString& refDesPattern, const ComponentVisitor& visit) const;
  void close();

 private:
  bool open_ = false;
};

// One component of the design as the documents read it.
struct DesignComponent {
  QString refDes;
  ComponentAttribs attribs;
  bool listed = true;  // the component list shows it
};

// Every component whose trimmed designator matches `refDesPattern`, in editor
// order; nullopt when the design cannot be reached (reported with `prefix`).
std::optional<std::vector<DesignComponent>> ReadDesign(const QString& prefix, const QString& refDesPattern);

// A component takes part in the documents only with a Title filled in.
bool IsDocumented(const ComponentAttribs& attribs);

// A name that stands in Title alone (a design whose field holds the whole line): the
// line itself, under no heading of its own.
bool NameInTitleOnly(const ComponentAttribs& attribs);

// Every run of two blanks collapsed until none is left.
QString CollapseBlanks(QString text);

}  // namespace korvet
