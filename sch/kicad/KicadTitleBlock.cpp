// SPDX-License-Identifier: Apache-2.0
#include "sch/kicad/KicadTitleBlock.h"

#include <QFile>

namespace korvet::kicad {
namespace {

// The last item of a list such as (title "...") or (comment 2 "..."): its text.
QString LastText(const SExpr& tree, int list) {
  QString text;
  for (int c = tree.child(list, 1); c >= 0; c = tree.node(c).next) text = tree.text(c);
  return text;
}

// The first item after the head; "" when there is none.
QString FirstText(const SExpr& tree, int list) {
  const int c = tree.child(list, 1);
  return c >= 0 ? tree.text(c) : QString();
}

}  // namespace

SchematicTitleBlock TitleBlockOf(const SExpr& tree) {
  SchematicTitleBlock block;
  const int list = tree.findList(tree.root(), "title_block");
  if (list < 0) return block;
  for (int item = tree.child(list, 1); item >= 0; item = tree.node(item).next) {
    const QByteArray head = tree.head(item);
    if (head == "title") {
      block.title = LastText(tree, item);
    } else if (head == "company") {
      block.company = LastText(tree, item);
    } else if (head == "date") {
      block.date = LastText(tree, item);
    } else if (head == "rev") {
      block.revision = LastText(tree, item);
    } else if (head == "comment") {
      bool ok = false;
      const int number = FirstText(tree, item).toInt(&ok);
      // (comment 2 "text"): the number, then the text; anything shorter holds none.
      if (ok && number >= 1 && number <= static_cast<int>(block.comments.size()) && tree.child(item, 2) >= 0)
        block.comments[static_cast<std::size_t>(number - 1)] = LastText(tree, item);
    }
  }
  return block;
}

SchematicTitleBlock TitleBlockOfFile(const QString& path) {
  QFile file(path);
  if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) return {};
  SFault fault;
  const std::optional<SExpr> tree = SExpr::Parse(file.readAll(), &fault);
  return tree ? TitleBlockOf(*tree) : SchematicTitleBlock{};
}

}  // namespace korvet::kicad
