// SPDX-License-Identifier: Apache-2.0
#pragma once
// The seam between the main window and the two panels it carries: the
// attribute panel (one component's attributes, upper part of the window) and
// the title-block panel (lower part, shown when the window grows to 10600
// twips). The window owns both as child widgets and talks to them only
// through these interfaces; they reach the window through PanelHost.

#include <QString>
#include <vector>

#include "db/TitleBlock.h"

class QPushButton;
class QWidget;

namespace korvet {

// The six texts from which the grid composes a component's name line; the
// Type comes from its text box, the others from the combo boxes.
struct AttributeTexts {
  QString title;
  QString type;
  QString stype;
  QString value;
  QString addit;
  QString docum;
};

// One attribute value of one component, before and after an edit.
struct AttributeChange {
  QString refDes;
  QString attribute;
  QString before;
  QString after;
};

// The action that writes the title block on show into the schematic's own one, as
// the title panel's menu and the window's menu name it.
inline const QString kWriteIntoSchematic = QStringLiteral("Записать в штамп схемы");

// What the main window offers its panels.
class PanelHost {
 public:
  virtual ~PanelHost() = default;
  // The window itself, to parent controls placed at twips positions on it.
  virtual QWidget* form() = 0;
  // The caption of lblSch: the schematic in work, the FILE key of database statements.
  virtual QString schematicKey() const = 0;
  // The text of txtRefDes: the component on show.
  virtual QString refDes() const = 0;
  // txtNote: the note of the component on show (the grid's note editor).
  virtual QString noteText() const = 0;
  virtual void setNoteText(const QString& note) = 0;
  // Refresh one grid row from the attribute panel; rebuild the whole grid.
  virtual void Attr2grid(const QString& refDes) = 0;
  virtual void FillingGrid(const QString& schName) = 0;
  // The outer window height in twips: 7280 hides the title block, 10600 shows it.
  virtual int windowHeightTwips() const = 0;
  virtual void setWindowHeightTwips(int twips) = 0;
  // The title-block button in the row of command buttons (caption and tooltip
  // tell normal mode from connect mode).
  virtual QPushButton* titleButton() = 0;
  // Make sure the database holds the schematic's document record (asks the user).
  virtual void SchAndDB(const QString& schName, bool& cnDB, QString& flDB) = 0;
  // The window's one title-block record: filled from the database by the panel
  // and by every document run.
  virtual TitleBlock& titleBlock() = 0;
  // The keyboard goes back to the grid (a field was committed or cancelled).
  virtual void focusGrid() {}
  // Attributes were changed from a panel (one field, or a group assignment
  // led from the component `refDes`), already written to the schematic and the
  // database: the window keeps them for undo.
  virtual void attributesChanged(const QString& /*what*/, const QString& /*refDes*/,
                                 const std::vector<AttributeChange>& /*changes*/) {}
  // The title block on show goes into the schematic's own one, as an edit to undo.
  virtual void writeTitleIntoSchematic() {}
};

// The attribute panel as the window uses it.
class AttributePanelApi {
 public:
  virtual ~AttributePanelApi() = default;
  // Load the component into the panel and its database record, and its note
  // into the host's note text. "" clears the panel.
  virtual void AttribsIntoFormAndDB(const QString& refDes) = 0;
  virtual AttributeTexts attributeTexts() const = 0;
  // txtType may be typed into only when no schematic is open.
  virtual void setTypeEnabled(bool enabled) = 0;
  // Keyboard: open the standard pick list of the field in work (or Title),
  // give a row's value to the component's group, start editing the first field.
  virtual void openPickList() {}
  virtual void assignToGroup(const QString& /*attribute*/) {}
  virtual void editFirstField() {}
};

// The title-block panel as the window uses it.
class TitlePanelApi {
 public:
  virtual ~TitlePanelApi() = default;
  // The title-block button was clicked (show, hide or connect).
  virtual void cmdTitleClick() = 0;
  // Show or hide the variable-data cells above the grid.
  virtual void VisibilitiTxtIsp(bool visible) = 0;
  // Start-up: the enterprise pick list goes behind its text box.
  virtual void sendFirmToBack() = 0;
  // The title block as the fields show it.
  virtual TitleBlock shownRecord() const { return {}; }
};

}  // namespace korvet
