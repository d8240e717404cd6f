// SPDX-License-Identifier: Apache-2.0
#pragma once
// The pick-list menu: a small borderless list opened beside the pointer by a
// right click on a field caption (or F4 / the context-menu key in the field). It offers standard texts
// (element kinds by the ESKD letter code, tolerances, makers, literas); a click on an entry puts its text
// into the field, a click elsewhere closes the list without a choice. The arrows, Enter and Esc do the same
// from the keyboard. The list is built anew for every opening and deleted when it closes.

#include <QLineEdit>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <array>

namespace korvet {

class frmMenu final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kEntries = 30;       // entry boxes Text1 ... Text30
  static constexpr int kReacting = 20;      // only Text1 ... Text20 answer the mouse
  static constexpr int kEntryHeight = 320;  // twips

  // `form` is the window that holds the field to be filled; it owns the menu.
  explicit frmMenu(QWidget* form);

  // Entry box n (1 ... 30).
  QLineEdit* entry(int n) const { return entries_.at(static_cast<std::size_t>(n - 1)); }
  // The name of the field that a pick fills ("cboTitle", "cboValue", "cboDocum", "txtLite").
  QString pasteName() const { return txtPaste_->text(); }

  // Highlights `contr` and shows every other box of the list plain.
  void ColorMenu(const QLineEdit* contr);
  // Puts the text of `cntrText` into the field named by pasteName().
  void Menu2ctrl(const QLineEdit* cntrText);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  friend frmMenu* AttribMenu(QWidget*, const QString&, QWidget*, QWidget*, QPoint);

  // Entry number (1 ... 20) of a reacting entry box, 0 for anything else.
  int reactingNumber(const QObject* object) const;

  QPointer<QWidget> form_;
  std::array<QLineEdit*, kEntries> entries_{};
  QLineEdit* txtPaste_ = nullptr;
  int current_ = 0;  // the entry the keyboard highlights (0: none yet)
};

// Fills, places and shows the pick list for the field `ctrlPaste` (its object
// name chooses the list). `form` is the main window, `chrRefDes` the group
// letters of the component on show ("LIT" for the literas), `ctrlClick` the
// caption clicked and `at` the pointer position within it, in pixels. The list
// opens just right of and below the pointer. Answers the open list, or nullptr
// when no list applies (no element kinds or makers for these letters, an
// unknown field).
frmMenu* AttribMenu(QWidget* form, const QString& chrRefDes, QWidget* ctrlClick, QWidget* ctrlPaste,
                    QPoint at);

}  // namespace korvet
