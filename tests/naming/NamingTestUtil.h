// SPDX-License-Identifier: Apache-2.0
#pragma once
// Helpers for the naming tests: UTF-8 literals in, std::string out, so that
// table cases read like the texts a designer types and failures print legibly.

#include <QString>
#include <string>

inline QString U(const char* utf8) {
  return QString::fromUtf8(utf8);
}
inline std::string S(const QString& text) {
  return text.toStdString();
}
