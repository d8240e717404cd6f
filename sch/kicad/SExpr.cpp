// SPDX-License-Identifier: Apache-2.0
#include "sch/kicad/SExpr.h"

#include <cstring>

namespace korvet::kicad {

namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// The byte an escape stands for, after the backslash; the character itself for
// escapes the KiCad lexer does not know.
char unescape(char c) {
  switch (c) {
    case 'n': return '\n';
    case 'r': return '\r';
    case 't': return '\t';
    case 'a': return '\a';
    case 'b': return '\b';
    case 'f': return '\f';
    case 'v': return '\v';
    default: return c;
  }
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<SExpr> SExpr::Parse(QByteArray bytes, SFault* fault) {
  auto fail = [&](int line, const QString& text) -> std::optional<SExpr> {
    if (fault != nullptr) *fault = {line, text};
    return std::nullopt;
  };
  SExpr e;
  e.bytes_ = std::move(bytes);
  const char* s = e.bytes_.constData();
  const qsizetype n = e.bytes_.size();
  std::vector<int> open;       // lists not yet closed
  std::vector<int> lastChild;  // last child of each open list
  int line = 1;
  qsizetype i = 0;
  if (n >= 3 && std::memcmp(s, "\xEF\xBB\xBF", 3) == 0) i = 3;
  bool done = false;
  auto append = [&](SNode node) {
    const int index = static_cast<int>(e.nodes_.size());
    if (!lastChild.empty()) {
      int& last = lastChild.back();
      if (last < 0) {
        e.nodes_[static_cast<std::size_t>(open.back())].firstChild = index;
      } else {
        e.nodes_[static_cast<std::size_t>(last)].next = index;
      }
      last = index;
    }
    e.nodes_.push_back(node);
    return index;
  };
  while (i < n) {
    const char c = s[i];
    if (c == '\n') {
      ++line;
      ++i;
      continue;
    }
    if (isBlank(c)) {
      ++i;
      continue;
    }
    if (c == '\0') return fail(line, QStringLiteral("двоичные данные вместо текста схемы"));
    if (done) return fail(line, QStringLiteral("текст после конца схемы"));
    if (open.empty() && c != '(') return fail(line, QStringLiteral("это не схема KiCad"));
    if (c == '(') {
      const int index = append({SNode::Kind::List, i, i + 1, line, -1, -1});
      open.push_back(index);
      lastChild.push_back(-1);
      ++i;
    } else if (c == ')') {
      e.nodes_[static_cast<std::size_t>(open.back())].end = i + 1;
      open.pop_back();
      lastChild.pop_back();
      ++i;
      if (open.empty()) done = true;
    } else if (c == '"') {
      const int startLine = line;
      qsizetype j = i + 1;
      while (j < n && s[j] != '"') {
        if (s[j] == '\0') return fail(line, QStringLiteral("двоичные данные вместо текста схемы"));
        if (s[j] == '\n') ++line;
        if (s[j] == '\\' && j + 1 < n) {
          if (s[j + 1] == '\n') ++line;
          ++j;
        }
        ++j;
      }
      if (j >= n) return fail(startLine, QStringLiteral("строка в кавычках не закрыта до конца файла"));
      append({SNode::Kind::String, i, j + 1, startLine, -1, -1});
      i = j + 1;
    } else {
      qsizetype j = i;
      while (j < n && !isBlank(s[j]) && s[j] != '(' && s[j] != ')' && s[j] != '"' && s[j] != '\0') ++j;
      append({SNode::Kind::Atom, i, j, line, -1, -1});
      i = j;
    }
  }
  if (!open.empty()) {
    return fail(line, QStringLiteral("файл оборван: скобка, открытая в строке %1, не закрыта")
                          .arg(e.nodes_[static_cast<std::size_t>(open.back())].line));
  }
  if (e.nodes_.empty()) return fail(line, QStringLiteral("файл пуст"));
  return e;
}

QByteArray SExpr::atom(int i) const {
  const SNode& nd = node(i);
  if (nd.kind != SNode::Kind::Atom) return {};
  return bytes_.mid(nd.begin, nd.end - nd.begin);
}

QString SExpr::text(int i) const {
  const SNode& nd = node(i);
  if (nd.kind == SNode::Kind::Atom) return QString::fromUtf8(atom(i));
  if (nd.kind != SNode::Kind::String) return {};
  const char* s = bytes_.constData();
  QByteArray out;
  out.reserve(nd.end - nd.begin);
  for (qsizetype j = nd.begin + 1; j < nd.end - 1; ++j) {
    if (s[j] != '\\' || j + 1 >= nd.end - 1) {
      out.append(s[j]);
      continue;
    }
    const char e = s[++j];
    if (e == 'x') {
      int value = 0;
      int digits = 0;
      while (digits < 2 && j + 1 < nd.end - 1 && hexDigit(s[j + 1]) >= 0) {
        value = value * 16 + hexDigit(s[++j]);
        ++digits;
      }
      out.append(digits > 0 ? static_cast<char>(value) : 'x');
    } else if (e >= '0' && e <= '7') {
      int value = e - '0';
      for (int digits = 1; digits < 3 && j + 1 < nd.end - 1 && s[j + 1] >= '0' && s[j + 1] <= '7'; ++digits)
        value = value * 8 + (s[++j] - '0');
      out.append(static_cast<char>(value & 0xFF));
    } else {
      out.append(unescape(e));
    }
  }
  return QString::fromUtf8(out);
}

QByteArray SExpr::head(int list) const {
  const SNode& nd = node(list);
  if (nd.kind != SNode::Kind::List || nd.firstChild < 0) return {};
  return atom(nd.firstChild);
}

int SExpr::child(int list, int index) const {
  const SNode& nd = node(list);
  if (nd.kind != SNode::Kind::List) return -1;
  int c = nd.firstChild;
  for (int k = 0; k < index && c >= 0; ++k) c = node(c).next;
  return c;
}

int SExpr::findList(int list, const char* name) const {
  for (int c = child(list, 1); c >= 0; c = node(c).next) {
    if (node(c).kind == SNode::Kind::List && head(c) == name) return c;
  }
  return -1;
}

bool SExpr::hasFlag(int list, const char* name) const {
  for (int c = child(list, 1); c >= 0; c = node(c).next) {
    if (node(c).kind == SNode::Kind::Atom && atom(c) == name) return true;
    if (node(c).kind == SNode::Kind::List && head(c) == name) {
      const int v = child(c, 1);
      return v < 0 || atom(v) != "no";
    }
  }
  return false;
}

QByteArray QuoteString(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  QByteArray out;
  out.reserve(utf8.size() + 2);
  out.append('"');
  for (const char c : utf8) {
    switch (c) {
      case '\\': out.append("\\\\"); break;
      case '"': out.append("\\\""); break;
      case '\n': out.append("\\n"); break;
      case '\r': out.append("\\r"); break;
      default: out.append(c);
    }
  }
  out.append('"');
  return out;
}

}  // namespace korvet::kicad
