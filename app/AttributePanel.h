// SPDX-License-Identifier: Apache-2.0
#pragma once
// The attribute panel: the six attributes (Title, Type, SType, Value, Addit,
// Docum) of the component on show, above the grid. Each row is a text box
// showing the value at rest, a combo box at the same place used for editing
// (its list holds the values the component's designator group already carries)
// and a caption at the right. Leaving a combo box writes the value into the
// schematic and the database and refreshes the grid line. A double click on
// the Title, SType or Docum caption gives the value to the component's whole
// group; a right click on the Title, Value or Docum caption opens the pick list.
// From the keyboard: Tab moves between the combo boxes, Enter commits a field
// and Esc restores it (both give the keyboard back to the grid), F4 or the
// context-menu key opens the pick list.

#include <QString>
#include <QWidget>
#include <array>

#include "app/Panels.h"
#include "sch/WorkWithSCH.h"

class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMouseEvent;

namespace korvet {

class AttributePanel final : public QWidget, public AttributePanelApi {
  Q_OBJECT

 public:
  AttributePanel(PanelHost& host, QWidget* parent);
  ~AttributePanel() override;
  AttributePanel(const AttributePanel&) = delete;
  AttributePanel& operator=(const AttributePanel&) = delete;

  // AttributePanelApi
  void AttribsIntoFormAndDB(const QString& refDes) override;
  AttributeTexts attributeTexts() const override;
  void setTypeEnabled(bool enabled) override;
  void openPickList() override;
  void assignToGroup(const QString& attribute) override;
  void editFirstField() override;

  // Fills one row: the combo box lists "" and then the values of `aName` over
  // the group `chrRefDes` (the schematic `schFile`); both boxes get `strCtrl`
  // ("" when it is not filled in) and the text box the values as its tooltip.
  static void AttrCboList(const QString& schFile, QComboBox* cboCtrl, QLineEdit* txtCtrl,
                          const QString& strCtrl, const QString& chrRefDes, const QString& aName);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Row {
    const char* attribute;  // attribute name in the schematic
    const char* column;     // COMPS column written by a group assignment ("" when none)
    QLineEdit* txt = nullptr;
    QComboBox* cbo = nullptr;
    QLabel* lbl = nullptr;
  };
  enum RowIndex { kTitle, kType, kSType, kValue, kAddit, kDocum, kRows };

  void createRow(RowIndex index, const char* code, const char* caption, int top, bool sorted);
  Row* rowOf(const QObject* control);

  void txtClick(Row& row);
  void beginEdit(Row& row);
  void cboLostFocus(Row& row);
  void lblDblClick(const Row& row);
  void lblMouseUp(const Row& row, const QMouseEvent& event);
  void pickList(const Row& row, QPoint at);
  bool rowKey(Row& row, const QKeyEvent& key);
  QString loadedValue(const Row& row) const;

  PanelHost& host_;
  std::array<Row, kRows> rows_;
  QString loadedRef_;        // the component whose values the rows hold
  ComponentAttribs loaded_;  // its values as the schematic holds them
  Row* editing_ = nullptr;   // the row whose combo box has the focus
};

}  // namespace korvet
