// SPDX-License-Identifier: Apache-2.0
#pragma once
// The round trip both KiCad link fuzz targets make of a parsed sheet: rendered back
// unedited it must be byte-exact; with one field edited, one added and the title
// block given new texts it must read again with the edits there and every other field
// as it was.

#include <QByteArray>
#include <QString>
#include <cstdlib>
#include <optional>

#include "sch/Editor.h"

namespace korvet::fuzz {

inline void Check(bool ok) {
  if (!ok) std::abort();
}

// SameField(a, b), found by the field type's namespace, tells a field read back as it was.
//
// `places` answers a reference to a sheet's placed components (symbols() or
// components()), `title` its title block, `setTitle` gives it one (false where the
// file keeps none); `value` is a field text the format takes.
template <class Sheet, class Places, class Title, class SetTitle>
void RoundTrip(const QByteArray& bytes, Places places, Title title, SetTitle setTitle, const QString& value) {
  std::optional<Sheet> sheet = Sheet::Parse(bytes, nullptr);
  if (!sheet) return;
  Check(sheet->render() == bytes);
  const auto placed = places(*sheet);
  if (placed.empty()) return;
  const int c = static_cast<int>(bytes.size() % placed.size());
  const auto& fields = placed[static_cast<std::size_t>(c)].fields;
  const int edited = fields.empty() ? -1 : static_cast<int>(bytes.size() % fields.size());
  if (edited >= 0) sheet->setField(c, edited, value);
  const QString name = QStringLiteral("Новое \"поле\"");
  const int added = sheet->addField(c, name, QStringLiteral("a\\b\\"));
  std::optional<Sheet> again = Sheet::Parse(sheet->render(), nullptr);
  Check(again.has_value());
  Check(places(*again).size() == placed.size());
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const auto& before = places(*sheet)[i].fields;
    const auto& after = places(*again)[i].fields;
    Check(before.size() == after.size());
    for (std::size_t f = 0; f < before.size(); ++f) Check(SameField(before[f], after[f]));
  }
  const auto& mine = places(*again)[static_cast<std::size_t>(c)].fields;
  if (edited >= 0) Check(mine[static_cast<std::size_t>(edited)].value == value);
  Check(mine[static_cast<std::size_t>(added)].value == QStringLiteral("a\\b\\"));
  Check(mine[static_cast<std::size_t>(added)].name == name);
  // The title block written where the file has one (or can take one) reads back.
  SchematicTitleBlock block = title(*again);
  block.title = value;
  block.comments[1] = QStringLiteral("Иванов \\\"");
  if (!setTitle(*again, block)) return;
  std::optional<Sheet> third = Sheet::Parse(again->render(), nullptr);
  Check(third.has_value());
  Check(title(*third).title == block.title && title(*third).comments[1] == block.comments[1]);
}

}  // namespace korvet::fuzz
