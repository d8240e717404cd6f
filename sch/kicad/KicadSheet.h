// SPDX-License-Identifier: Apache-2.0
#pragma once
// One .kicad_sch file held in memory: its bytes, the placed symbols with their fields,
// the sheets it places, and (KiCad 6) the designators of the whole design kept in the
// root file. Field edits and added fields are kept beside the bytes and spliced in when
// the file is rendered, so every other byte comes out as it went in.

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

#include "sch/Editor.h"
#include "sch/kicad/SExpr.h"

namespace korvet::kicad {

// File format versions of the KiCad releases this link knows.
inline constexpr int kVersion6 = 20211123;
inline constexpr int kVersion7 = 20230121;
inline constexpr int kVersion8 = 20231120;
inline constexpr int kVersion9 = 20250114;
// Hidden flag as (hide yes) in effects from 8.0, beside effects from 9.0.
inline constexpr int kHideYesVersion = 20231120;
inline constexpr int kHideOnPropertyVersion = 20250114;
// Before this version a field value "~" is written for an empty one.
inline constexpr int kTildeLiteralVersion = 20250318;
// The oldest S-expression schematic (KiCad 6 development).
inline constexpr int kOldestVersion = 20200310;

struct Field {
  QString name;
  QString value;
  int node = -1;       // the property list
  int valueNode = -1;  // its value token
  bool edited = false;
};

// A designator of a placed symbol for one use of its sheet (KiCad 7+).
struct SymbolInstance {
  QString path;
  QString reference;
  int unit = 1;
  // KiCad 6 keeps a value per instance in the root file, shown instead of the field.
  QString value;
  int valueNode = -1;
  bool edited = false;
};

struct PlacedSymbol {
  int node = -1;
  QString libName;  // lib_id after the colon
  QString uuid;
  int unit = 1;
  bool inBom = true;
  bool dnp = false;
  std::vector<Field> fields;  // in file order, then the added ones
  int addedFrom = 0;          // fields from here on were added (not in the file)
  std::vector<SymbolInstance> instances;
};

// A sheet placed in this file: the file it shows, relative to this file's folder.
struct SheetRef {
  QString file;
  QString uuid;
  int line = 0;
};

class KicadSheet {
 public:
  // Reads the file text; std::nullopt with the line and the fault when it is not a
  // KiCad schematic this link can read.
  static std::optional<KicadSheet> Parse(QByteArray bytes, SFault* fault);

  int version() const { return version_; }
  const QString& uuid() const { return uuid_; }
  const std::vector<PlacedSymbol>& symbols() const { return symbols_; }
  const std::vector<SheetRef>& sheets() const { return sheets_; }
  // KiCad 6 root: designator and unit by path "/sheetUuid.../symbolUuid".
  const std::vector<SymbolInstance>& legacyInstances() const { return legacy_; }

  // A field value as the design reads it ("~" is empty in files before 10.0).
  QString fieldValue(const Field& f) const;
  // Sets the value of field `index` of symbol `sym`; false when it already held it.
  bool setField(int sym, int index, const QString& value);
  // Adds a field after the symbol's last property; the index of the new field.
  int addField(int sym, const QString& name, const QString& value);
  // Sets the per-instance value of KiCad 6 entry `index` (one that has a value).
  void setLegacyValue(int index, const QString& value);
  // The title block with the edits made here.
  SchematicTitleBlock titleBlock() const;
  // Gives the title block these texts; false when it already held them.
  bool setTitleBlock(const SchematicTitleBlock& block);
  bool modified() const { return modified_; }
  // The parsed text, for readers of what the link does not edit (the title block).
  const SExpr& tree() const { return expr_; }

  // The file as it is to be saved: the original bytes with the edits spliced in.
  QByteArray render() const;

 private:
  QByteArray symbolAt(const PlacedSymbol& s) const;
  QByteArray addedFieldText(const PlacedSymbol& s, const Field& f, int extra) const;
  QByteArray synthesizedField(const PlacedSymbol& s, const Field& f, int id, const QByteArray& indent) const;

  SExpr expr_;
  int version_ = 0;
  QString uuid_;
  QByteArray eol_ = "\n";
  std::vector<PlacedSymbol> symbols_;
  std::vector<SheetRef> sheets_;
  std::vector<SymbolInstance> legacy_;
  std::optional<SchematicTitleBlock> title_;  // set when the title block was edited
  bool modified_ = false;
};

}  // namespace korvet::kicad
