// SPDX-License-Identifier: Apache-2.0
#pragma once
// A P-CAD ASCII schematic held in memory as the bytes read from its file plus the
// places of the strings this system reads and writes: each compInst of the netlist
// (designator, compRef, compValue, attrs) and the attrs of its placed symbols. Edits
// are kept beside the bytes and spliced in when the design is rendered, so every byte
// that was not edited comes out exactly as it went in.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace korvet::pcad {

// Byte range [begin, end) of a quoted string in the file, quotes included.
struct Span {
  qsizetype begin = -1;
  qsizetype end = -1;
};

// Where a component attribute comes from: compRef (read-only), compValue, or an attr.
enum class AttrKind { Type, Value, Attr };

struct DesignAttr {
  AttrKind kind = AttrKind::Attr;
  QString name;
  QString value;
  Span span;                // the value string; empty range when the file holds no value
  qsizetype insertAt = -1;  // for an added attribute: the byte before which it goes
  std::uint64_t order = 0;  // for an added attribute: order of the adds
  QByteArray written;       // the quoted, encoded value once edited
  bool edited = false;
  bool added = false;
};

// An attr of a placed symbol: shown by the editor next to the symbol.
struct SymbolAttr {
  QString name;
  Span span;
  QByteArray written;
  bool edited = false;
};

struct Component {
  QString refDes;
  QString type;
  int line = 0;
  std::vector<DesignAttr> attrs;  // Type, Value, then the attrs in file order
  std::vector<int> symbolAttrs;   // indexes into PcadDesign::symbolAttrs()
  qsizetype attrInsertAt = -1;    // after the last child of the compInst
  qsizetype valueInsertAt = -1;   // after compRef / originalName, where compValue belongs
  QByteArray childLead;           // line break and indentation before a new child, or " "
};

// A fault of the file: the line it was found on (0 when none applies) and what it is.
struct ParseFault {
  int line = 0;
  QString text;
};

class PcadDesign {
 public:
  // Reads the bytes of a P-CAD ASCII schematic; std::nullopt with the fault when they
  // are not one.
  static std::optional<PcadDesign> Parse(QByteArray bytes, ParseFault* fault);

  const std::vector<Component>& components() const { return components_; }
  const std::vector<SymbolAttr>& symbolAttrs() const { return symbolAttrs_; }
  // Index of the first component with this designator; -1 when there is none.
  int findComponent(const QString& refDes) const;
  // Designators that more than one compInst carries (a copy-paste slip P-CAD lets
  // through), in the order of their second use.
  const QStringList& duplicateRefDes() const { return duplicates_; }
  bool isDuplicate(const QString& refDes) const { return duplicates_.contains(refDes); }
  // "\r\n", "\n" or "\r", as the file has them.
  const QByteArray& lineBreak() const { return eol_; }
  const QByteArray& original() const { return bytes_; }
  bool modified() const { return modified_; }

  enum class Edit { Ok, ReadOnly, NoSuchAttr, Duplicate, BadName, BadChar };
  // Sets the value of attribute `attr` of component `comp`, and of the attrs of the
  // same name on its placed symbols. BadChar leaves everything as it was and puts the
  // character Windows-1251 cannot hold in `badChar`.
  Edit modify(int comp, int attr, const QString& value, QChar* badChar = nullptr);
  // Adds an attribute: "Value" becomes the compValue, any other name an attr at the
  // end of the compInst. An existing name (or "Type") is refused.
  // `index` receives the attribute's place in the component's list.
  Edit add(int comp, const QString& name, const QString& value, QChar* badChar = nullptr,
           int* index = nullptr);

  // The file as it is to be written: the bytes read with every edit spliced in.
  QByteArray render() const;

 private:
  friend class Parser;
  QByteArray bytes_;
  QByteArray eol_ = "\n";
  std::vector<Component> components_;
  std::vector<SymbolAttr> symbolAttrs_;
  QHash<QString, int> byRefDes_;
  QStringList duplicates_;
  std::uint64_t addCount_ = 0;
  bool modified_ = false;
};

// A value as P-CAD writes it: Windows-1251, in quotes, "\" and quotes escaped by "\".
// std::nullopt with the offending character when the text cannot be written.
std::optional<QByteArray> QuotedCp1251(const QString& text, QChar* badChar = nullptr);

}  // namespace korvet::pcad
