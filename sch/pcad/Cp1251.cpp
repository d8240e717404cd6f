// SPDX-License-Identifier: Apache-2.0
#include "sch/pcad/Cp1251.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

#include <array>
#include <unordered_map>

namespace korvet::pcad {

namespace {

// Byte -> UTF-16 unit (0 for a byte with no character, other than the NUL itself),
// and the reverse map for the upper half.
struct Tables {
  std::array<char16_t, 256> toUnicode{};
  std::unordered_map<char16_t, unsigned char> fromUnicode;

  Tables() {
    for (int b = 0; b < 0x80; ++b) toUnicode[static_cast<std::size_t>(b)] = static_cast<char16_t>(b);
#ifdef _WIN32
    // Windows' own code page 1251; its one unassigned byte (0x98) comes back as a C1
    // control character, which no assigned byte of the code page gives.
    for (int b = 0x80; b < 0x100; ++b) {
      const char in = static_cast<char>(b);
      wchar_t unit = 0;
      if (::MultiByteToWideChar(1251, MB_ERR_INVALID_CHARS, &in, 1, &unit, 1) != 1) continue;
      if (unit >= 0x80 && unit < 0xA0) continue;
      toUnicode[static_cast<std::size_t>(b)] = static_cast<char16_t>(unit);
      fromUnicode.emplace(static_cast<char16_t>(unit), static_cast<unsigned char>(b));
    }
#else
    iconv_t cd = iconv_open("UTF-16LE", "CP1251");
    if (cd == reinterpret_cast<iconv_t>(-1)) return;
    for (int b = 0x80; b < 0x100; ++b) {
      char in = static_cast<char>(b);
      unsigned char out[4] = {};
      char* inPtr = &in;
      char* outPtr = reinterpret_cast<char*>(out);
      std::size_t inLeft = 1;
      std::size_t outLeft = sizeof out;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1) && outLeft == 2) {
        const auto unit = static_cast<char16_t>(out[0] | (out[1] << 8));
        toUnicode[static_cast<std::size_t>(b)] = unit;
        fromUnicode.emplace(unit, static_cast<unsigned char>(b));
      }
    }
    iconv_close(cd);
#endif
  }
};

const Tables& tables() {
  static const Tables t;
  return t;
}

}  // namespace

std::optional<QString> FromCp1251(std::string_view bytes) {
  const Tables& t = tables();
  QString out(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
  QChar* dst = out.data();
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    const char16_t u = t.toUnicode[b];
    if (u == 0 && b != 0) return std::nullopt;
    *dst++ = QChar(u);
  }
  return out;
}

std::optional<QByteArray> ToCp1251(const QString& text, qsizetype* badAt) {
  const Tables& t = tables();
  QByteArray out(text.size(), Qt::Uninitialized);
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t u = text[i].unicode();
    if (u < 0x80) {
      out[i] = static_cast<char>(u);
      continue;
    }
    const auto it = t.fromUnicode.find(u);
    if (it == t.fromUnicode.end()) {
      if (badAt != nullptr) *badAt = i;
      return std::nullopt;
    }
    out[i] = static_cast<char>(it->second);
  }
  return out;
}

}  // namespace korvet::pcad
