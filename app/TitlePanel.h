// SPDX-License-Identifier: Apache-2.0
#pragma once
// The title-block panel below the command buttons: a copy of the title block
// (основная надпись) of the ESKD forms, cell by cell as on the printed sheet,
// seen when the window is 10600 twips high. It shows the title-block record of
// the schematic in work and writes every field to table DOCS when the field
// loses the focus, so the next document run finds what the user sees.
//
// Small aids: pick lists of names already used in any document, today's date
// on a double click, a clicker for the change number, the document kind taken
// from the designation, the literas menu and one litera for every document of
// the product. The panel also keeps the strip of variable data above the grid.

#include <QHash>
#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

#include "app/Panels.h"
#include "app/TitleFields.h"

class QComboBox;
class QLabel;
class QMouseEvent;

namespace korvet {

class VariableDataStrip;

class TitlePanel final : public QWidget, public TitlePanelApi {
  Q_OBJECT
 public:
  // Window heights (outer, twips) with the panel hidden and shown.
  static constexpr int kHiddenHeightTwips = 7280;
  static constexpr int kShownHeightTwips = 10600;

  // Places the panel's controls on `parent` (the window) at their twips
  // positions; the strip of variable data goes on host.form().
  TitlePanel(PanelHost& host, QWidget* parent);
  ~TitlePanel() override;
  TitlePanel(const TitlePanel&) = delete;
  TitlePanel& operator=(const TitlePanel&) = delete;

  // TitlePanelApi
  void cmdTitleClick() override;
  void VisibilitiTxtIsp(bool visible) override;
  void sendFirmToBack() override;
  TitleBlock shownRecord() const override;

  // Reads the record of the schematic in work from DOCS (DB2Title) into the
  // window's record and shows it in the fields.
  void LoadTitle();

  // The text a field shows, by its code ("DESI"); "" for an unknown code.
  QString fieldText(const QString& code) const;
  // The text box of a field, by its code; nullptr for an unknown code.
  QWidget* fieldBox(const QString& code) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The panel's own menu: the title block into the schematic's (KiCad designs).
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  struct Field {
    const TitleFieldSpec* spec = nullptr;
    QWidget* box = nullptr;  // QLineEdit, or QTextEdit for the multi-line cells
    QComboBox* combo = nullptr;
    QLabel* caption = nullptr;
  };

  void createLabels();
  void createFields();
  Field* fieldOf(const QObject* object);
  Field* fieldByCode(const QString& code);
  const Field* fieldByCode(const QString& code) const;
  bool windowIsTall() const;
  void updateVisibility();
  QString key() const;
  void write(const QString& code, const QString& text);

  // Events of the fields, named as the window's event procedures are.
  void GotFocus(Field& f);
  void LostFocus(Field& f);
  void ComboLostFocus(Field& f);
  void Change(Field& f);
  void DblClick(Field& f);
  void IzmeMouseUp(Field& f, const QMouseEvent& event);
  void LoboClick();
  void LiteraForProduct();
  void LiteraMenu(const QMouseEvent& event);
  void TitleCboList(QComboBox* combo);

  PanelHost& host_;
  std::vector<Field> fields_;
  QLabel* lblOboz_ = nullptr;
  QLabel* lblLite_ = nullptr;
  const QComboBox* comboLeft_ = nullptr;  // the pick list that last lost the focus
  QString editKey_;                       // schematic key when the field in work got the focus
  QString dateBefore_;                    // the text a date field held when it got the focus
  QString loadedKey_;                     // schematic whose record the fields were loaded from
  QHash<QString, QString> loaded_;        // code -> value as last read from or written to DOCS
  std::unique_ptr<VariableDataStrip> strip_;
};

}  // namespace korvet
