// SPDX-License-Identifier: Apache-2.0
#pragma once
// The S-expression text of a KiCad file read into a flat tree of nodes that remember
// where in the bytes they stand, so that a writer can replace one token and leave
// every other byte as it was.

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace korvet::kicad {

struct SNode {
  enum class Kind { List, Atom, String };
  Kind kind = Kind::Atom;
  qsizetype begin = 0;  // first byte ("(" of a list, the opening quote of a string)
  qsizetype end = 0;    // one past the last byte
  int line = 1;
  int firstChild = -1;
  int next = -1;  // the following sibling
};

// A fault of the text: the line (1-based) and what it is, in the user's words.
struct SFault {
  int line = 0;
  QString text;
};

class SExpr {
 public:
  // The whole text must be one list, with nothing but blanks after it.
  static std::optional<SExpr> Parse(QByteArray bytes, SFault* fault);

  const QByteArray& bytes() const { return bytes_; }
  const SNode& node(int i) const { return nodes_[static_cast<std::size_t>(i)]; }
  int root() const { return 0; }

  // The raw bytes of an atom ("" for a list).
  QByteArray atom(int i) const;
  // The text of an atom or a string, escapes resolved ("" for a list).
  QString text(int i) const;
  // The atom a list opens with ("" when it opens with something else).
  QByteArray head(int list) const;
  // The index-th child (0 = the head), -1 when there are fewer.
  int child(int list, int index) const;
  // The first child list whose head is `name`, -1 when none.
  int findList(int list, const char* name) const;
  // True when the list holds `name` as a bare atom or as (name yes).
  bool hasFlag(int list, const char* name) const;

 private:
  QByteArray bytes_;
  std::vector<SNode> nodes_;
};

// A string as KiCad writes it: quoted, with \\ \" \n \r escaped.
QByteArray QuoteString(const QString& text);

}  // namespace korvet::kicad
