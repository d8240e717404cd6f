// SPDX-License-Identifier: Apache-2.0
#pragma once
// Text conventions shared by every module: whole-text wildcard matching in the
// style of Basic's Like, Replace, blank-only Trim and 1-based positions.
// All of them count UTF-16 characters of a QString, never bytes.

#include <QString>

namespace korvet {

// Case-sensitive match of the whole text against a pattern:
//   *  any run of characters     ?  one character     #  one digit 0-9
//   [list] one character of the list (ranges a-z allowed; "-" first or last is literal)
//   [!list] one character not in the list
// A malformed pattern (an unclosed "[" or a descending range) matches nothing.
bool Like(const QString& text, const QString& pattern);

// Every non-overlapping occurrence of `find`, left to right, case-sensitive.
// An empty `find` leaves the text as it is.
QString Replace(const QString& text, const QString& find, const QString& with);

// Leading and trailing blanks (U+0020) only; tabs and other spaces stay.
QString Trim(const QString& text);
QString LTrim(const QString& text);
QString RTrim(const QString& text);

// 1-based position of `find` in `text` at or after `start` (1-based); 0 when absent.
// An empty `find` answers `start` while start <= length + 1.
int InStr(int start, const QString& text, const QString& find);
inline int InStr(const QString& text, const QString& find) { return InStr(1, text, find); }
// 1-based position of the last occurrence of `find`; 0 when absent.
int InStrRev(const QString& text, const QString& find);

// Substring from 1-based `start`, `length` characters (all the rest when length < 0).
// Positions past the end give "".
QString Mid(const QString& text, int start, int length = -1);
QString Left(const QString& text, int length);
QString Right(const QString& text, int length);

}  // namespace korvet
