// SPDX-License-Identifier: Apache-2.0
// The component attributes and their columns in the project database.

#include <array>

#include "naming/Func.h"
#include "naming/FuncDetail.h"

namespace korvet {

QString Attr2col(const QString& name) {
  static constexpr std::array<detail::PatternRow, 7> kColumns{{
      {u"Title", u"TIT"},
      {u"Type", u"TYP"},
      {u"SType", u"STY"},
      {u"Value", u"VLU"},
      {u"Addit", u"ADI"},
      {u"Docum", u"DCU"},
      {u"Note", u"NTE"},
  }};
  // Exact names, not patterns: attribute names are compared as they stand.
  for (const detail::PatternRow& row : kColumns) {
    if (name == row.pattern) return row.answer.toString();
  }
  return {};
}

}  // namespace korvet
