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

// The entries of a title block in the order KiCad writes them.
struct Entry {
  QByteArray head;
  int comment = 0;  // 1-9 for (comment N "..."), else 0
  QString text;
};

std::vector<Entry> EntriesOf(const SchematicTitleBlock& b) {
  std::vector<Entry> out = {
      {"title", 0, b.title}, {"date", 0, b.date}, {"rev", 0, b.revision}, {"company", 0, b.company}};
  for (std::size_t i = 0; i < b.comments.size(); ++i)
    out.push_back({"comment", static_cast<int>(i) + 1, b.comments[i]});
  return out;
}

// Where entry `rank` of EntriesOf stands among the items of a (title_block ...) list.
int RankOf(const SExpr& tree, int item) {
  const QByteArray head = tree.head(item);
  if (head == "title") return 0;
  if (head == "date") return 1;
  if (head == "rev") return 2;
  if (head == "company") return 3;
  if (head != "comment") return -1;
  const int number = FirstText(tree, item).toInt();
  return number >= 1 && number <= 9 ? 3 + number : -1;
}

// The blanks that stand before `pos` on its line.
QByteArray IndentBefore(const QByteArray& bytes, qsizetype pos) {
  qsizetype start = pos;
  while (start > 0 && (bytes[start - 1] == ' ' || bytes[start - 1] == '\t')) --start;
  return bytes.mid(start, pos - start);
}

QByteArray EntryText(const Entry& e) {
  const QByteArray number = e.comment > 0 ? QByteArray::number(e.comment) + ' ' : QByteArray();
  return '(' + e.head + ' ' + number + QuoteString(e.text) + ')';
}

}  // namespace

std::vector<ByteSplice> TitleBlockSplices(const SExpr& tree, const SchematicTitleBlock& block,
                                          const QByteArray& eol) {
  std::vector<ByteSplice> out;
  const std::vector<Entry> was = EntriesOf(TitleBlockOf(tree));
  const std::vector<Entry> now = EntriesOf(block);
  const QByteArray& bytes = tree.bytes();
  const int list = tree.findList(tree.root(), "title_block");
  if (list < 0) {
    // No title block yet: one after the paper size, indented as that line is.
    int after = tree.findList(tree.root(), "paper");
    if (after < 0) after = tree.findList(tree.root(), "uuid");
    if (after < 0) after = tree.findList(tree.root(), "version");
    if (after < 0) return out;
    const QByteArray indent = IndentBefore(bytes, tree.node(after).begin);
    const QByteArray step = indent.contains('\t') ? QByteArray("\t") : QByteArray("  ");
    QByteArray text = eol + indent + "(title_block";
    bool any = false;
    for (const Entry& e : now) {
      if (e.text.isEmpty()) continue;
      text += eol + indent + step + EntryText(e);
      any = true;
    }
    if (!any) return out;
    text += eol + indent + ')';
    const qsizetype at = tree.node(after).end;
    out.push_back({at, at, text});
    return out;
  }
  for (std::size_t r = 0; r < now.size(); ++r) {
    if (now[r].text == was[r].text) continue;
    const int rank = static_cast<int>(r);
    int found = -1;
    int before = -1;  // the last item KiCad writes ahead of this entry
    int first = -1;
    for (int item = tree.child(list, 1); item >= 0; item = tree.node(item).next) {
      if (tree.node(item).kind != SNode::Kind::List) continue;
      if (first < 0) first = item;
      const int itemRank = RankOf(tree, item);
      if (itemRank == rank) found = item;
      if (itemRank >= 0 && itemRank < rank) before = item;
    }
    if (found >= 0) {
      // The entry's text is its last item: (comment 2 "text").
      int last = -1;
      for (int c = tree.child(found, 1); c >= 0; c = tree.node(c).next) last = c;
      if (last >= 0 && (rank < 4 || last != tree.child(found, 1))) {
        out.push_back({tree.node(last).begin, tree.node(last).end, QuoteString(now[r].text)});
      } else {
        const qsizetype at = tree.node(found).end - 1;
        out.push_back({at, at, ' ' + QuoteString(now[r].text)});
      }
    } else if (!now[r].text.isEmpty()) {
      if (before >= 0 || first < 0) {
        const int anchor = before >= 0 ? before : list;
        QByteArray indent = IndentBefore(bytes, tree.node(anchor).begin);
        if (before < 0) indent += indent.contains('\t') ? QByteArray("\t") : QByteArray("  ");
        const qsizetype at = before >= 0 ? tree.node(before).end : tree.node(tree.child(list, 0)).end;
        out.push_back({at, at, eol + indent + EntryText(now[r])});
      } else {
        const qsizetype at = tree.node(first).begin;
        out.push_back({at, at, EntryText(now[r]) + eol + IndentBefore(bytes, at)});
      }
    }
  }
  return out;
}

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
