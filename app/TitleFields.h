// SPDX-License-Identifier: Apache-2.0
#pragma once
// The cells of the title block (основная надпись, ГОСТ 2.104 form 1) as the
// panel draws them: every text box, pick list and caption at its place in
// twips of the main window, with the texts, fonts and states of each cell.

#include <span>

namespace korvet {

// How a field behaves when it gets and loses the focus.
enum class TitleFamily {
  Plain,         // face lights up while edited; written when left
  PlainCaption,  // the same, and its caption's letters light up
  Date,          // a plain field with caption lblDate, coloured by validity, today's date on double click
  PickList,      // a text box at rest, a combo box of used values while edited
  Designation,   // OBOZ inside its frame; derives the document kind
  ProductName,   // NAIM; lights up the document kind below it and writes it too
  ChangeNumber,  // IZME: a clicker, never typed into
  Enterprise,    // FIRM with its combo box behind it
  Display,       // IZML, TDOC and the sheet cells: set by the panel, never edited
};

enum TitleCellFlag : unsigned {
  kCentred = 1u << 0,
  kNoBorder = 1u << 1,
  kLocked = 1u << 2,    // no typing
  kDisabled = 1u << 3,  // no focus
  kArrow = 1u << 4,     // arrow pointer instead of the text cursor
  kMultiLine = 1u << 5,
};

struct TwipsBox {
  int left, top, width, height;
};

struct TitleFieldSpec {
  const char* code;  // DOCS column and TitleBlock field; "" for the sheet cells
  const char* name;  // object name of the text box
  TwipsBox box;
  TitleFamily family;
  unsigned flags;
  const char* caption;  // label whose letters light up, or nullptr
  const char* combo;    // object name of the combo box, or nullptr
  TwipsBox comboBox;
  double fontPoints;    // 0: the window's font
  const char* tooltip;  // nullptr: none
};

struct TitleLabelSpec {
  const char* name;
  const char* text;
  TwipsBox box;
};

// Fields in drawing order: a combo box is drawn before (under) its text box, and
// the document kind after the product name whose cell it shares.
std::span<const TitleFieldSpec> TitleFieldSpecs();
// Caption labels and the designation frame, drawn before (under) the fields.
std::span<const TitleLabelSpec> TitleLabelSpecs();
// The codes in the order a load sets the fields: the stored document kind comes
// after the designation, whose change rule derives one of its own.
std::span<const char* const> TitleLoadOrder();

// Font of the designation, product name and enterprise cells.
inline constexpr const char* kTitleFontFamily = "MS Sans Serif";

}  // namespace korvet
