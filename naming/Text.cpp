// SPDX-License-Identifier: Apache-2.0
#include "naming/Text.h"

#include <optional>
#include <vector>

namespace korvet {
namespace {

struct Range {
  QChar from;
  QChar to;
};

struct Token {
  enum Kind { Literal, AnyOne, Digit, AnyRun, Set } kind;
  QChar ch;                   // Literal
  bool negate = false;        // Set
  std::vector<Range> ranges;  // Set
  bool emptySet = false;      // "[]" matches the empty string: consumes nothing
};

// Splits a pattern into tokens; nullopt when it is malformed.
std::optional<std::vector<Token>> tokenize(const QString& pattern) {
  std::vector<Token> out;
  const qsizetype n = pattern.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = pattern[i];
    if (c == u'*') {
      if (out.empty() || out.back().kind != Token::AnyRun)
        out.push_back({Token::AnyRun, {}, false, {}, false});
    } else if (c == u'?') {
      out.push_back({Token::AnyOne, {}, false, {}, false});
    } else if (c == u'#') {
      out.push_back({Token::Digit, {}, false, {}, false});
    } else if (c == u'[') {
      const qsizetype close = pattern.indexOf(u']', i + 1);
      if (close < 0) return std::nullopt;
      Token t{Token::Set, {}, false, {}, false};
      qsizetype j = i + 1;
      if (j < close && pattern[j] == u'!') {
        t.negate = true;
        ++j;
      }
      if (j == close && !t.negate) t.emptySet = true;
      while (j < close) {
        const QChar from = pattern[j];
        if (j + 2 < close && pattern[j + 1] == u'-') {
          const QChar to = pattern[j + 2];
          if (to < from) return std::nullopt;
          t.ranges.push_back({from, to});
          j += 3;
        } else {
          t.ranges.push_back({from, from});
          ++j;
        }
      }
      out.push_back(std::move(t));
      i = close;
    } else {
      out.push_back({Token::Literal, c, false, {}, false});
    }
  }
  return out;
}

bool inSet(const Token& t, QChar c) {
  bool found = false;
  for (const Range& r : t.ranges) {
    if (c >= r.from && c <= r.to) {
      found = true;
      break;
    }
  }
  return found != t.negate;
}

// Does token `t` (not AnyRun, not an empty set) match character `c`?
bool matchesOne(const Token& t, QChar c) {
  switch (t.kind) {
    case Token::Literal: return c == t.ch;
    case Token::AnyOne: return true;
    case Token::Digit: return c >= u'0' && c <= u'9';
    case Token::Set: return inSet(t, c);
    case Token::AnyRun: break;
  }
  return false;
}

}  // namespace

namespace {

// The tokens of a pattern, the last few kept: a document run matches every
// component against the same few patterns tens of thousands of times.
const std::optional<std::vector<Token>>& TokensOf(const QString& pattern) {
  struct Known {
    QString pattern;
    std::optional<std::vector<Token>> tokens;
  };
  constexpr std::size_t kKept = 8;
  thread_local std::vector<Known> known = [] {
    std::vector<Known> v;
    v.reserve(kKept);
    return v;
  }();
  for (const Known& k : known) {
    if (k.pattern == pattern) return k.tokens;
  }
  auto parsed = tokenize(pattern);
  if (parsed) {
    std::vector<Token> kept;
    kept.reserve(parsed->size());
    for (Token& t : *parsed) {
      if (!t.emptySet) kept.push_back(std::move(t));  // "[]" consumes nothing
    }
    parsed = std::move(kept);
  }
  if (known.size() == kKept) known.erase(known.begin());
  known.push_back({pattern, std::move(parsed)});
  return known.back().tokens;
}

}  // namespace

bool Like(const QString& text, const QString& pattern) {
  const std::optional<std::vector<Token>>& parsed = TokensOf(pattern);
  if (!parsed) return false;
  const std::vector<Token>& tokens = *parsed;
  // Greedy match with backtracking to the last "*": O(text * pattern) at worst.
  const qsizetype n = text.size();
  const qsizetype m = static_cast<qsizetype>(tokens.size());
  qsizetype ti = 0, pi = 0, starP = -1, starT = 0;
  while (ti < n) {
    if (pi < m && tokens[pi].kind == Token::AnyRun) {
      starP = pi++;
      starT = ti;
    } else if (pi < m && matchesOne(tokens[pi], text[ti])) {
      ++pi;
      ++ti;
    } else if (starP >= 0) {
      pi = starP + 1;
      ti = ++starT;
    } else {
      return false;
    }
  }
  while (pi < m && tokens[pi].kind == Token::AnyRun) ++pi;
  return pi == m;
}

QString Replace(const QString& text, const QString& find, const QString& with) {
  if (find.isEmpty()) return text;
  QString out = text;
  out.replace(find, with, Qt::CaseSensitive);
  return out;
}

QString LTrim(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && text[i] == u' ') ++i;
  return text.mid(i);
}

QString RTrim(const QString& text) {
  qsizetype i = text.size();
  while (i > 0 && text[i - 1] == u' ') --i;
  return text.left(i);
}

QString Trim(const QString& text) {
  return LTrim(RTrim(text));
}

int InStr(int start, const QString& text, const QString& find) {
  if (start < 1 || start > text.size() + 1) return 0;
  if (find.isEmpty()) return start;
  const qsizetype at = text.indexOf(find, start - 1, Qt::CaseSensitive);
  return at < 0 ? 0 : static_cast<int>(at) + 1;
}

int InStrRev(const QString& text, const QString& find) {
  if (find.isEmpty()) return static_cast<int>(text.size());
  const qsizetype at = text.lastIndexOf(find, -1, Qt::CaseSensitive);
  return at < 0 ? 0 : static_cast<int>(at) + 1;
}

QString Mid(const QString& text, int start, int length) {
  if (start < 1 || start > text.size()) return {};
  return length < 0 ? text.mid(start - 1) : text.mid(start - 1, length);
}

QString Left(const QString& text, int length) {
  return length <= 0 ? QString() : text.left(length);
}

QString Right(const QString& text, int length) {
  return length <= 0 ? QString() : text.right(length);
}

}  // namespace korvet
