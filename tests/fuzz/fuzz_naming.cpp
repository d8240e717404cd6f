// SPDX-License-Identifier: Apache-2.0
// Arbitrary bytes, read either as UTF-8 or as raw UTF-16 (unpaired surrogates
// included), split into a designator and six attributes for FullName and
// ValueWithTolerance. Any crash, hang or sanitizer report is a fault.

#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "naming/Func.h"

namespace {

QString Decode(const std::uint8_t* data, std::size_t size, bool utf16) {
  if (!utf16) return QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  QString text;
  for (std::size_t i = 0; i + 1 < size; i += 2)
    text += QChar(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
  return text;
}

const std::array<QString, 4>& Makers() {
  static const std::array<QString, 4> makers = {QStringLiteral("ф. EPCOS, Германия"),
                                                QStringLiteral("ф. AVX, США"),
                                                QStringLiteral("ф. YAGEO, Тайвань"), QString()};
  return makers;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool utf16 = (data[0] & 1) != 0;
  const QString& maker = Makers()[(data[0] >> 1) % Makers().size()];
  const QString text = Decode(data + 1, size - 1, utf16);

  // Seven pieces separated by '|' (missing ones are empty).
  std::array<QString, 7> parts;
  qsizetype from = 0;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const qsizetype bar = text.indexOf(u'|', from);
    parts[i] = text.mid(from, bar < 0 ? -1 : bar - from);
    if (bar < 0) break;
    from = bar + 1;
  }
  const QString& docum = parts[6].isEmpty() ? maker : parts[6];

  korvet::FullName(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5], docum);

  QString value = parts[4];
  const QString shown = korvet::ValueWithTolerance(parts[0], value);
  if (parts[4].isEmpty() && !shown.isEmpty()) std::abort();  // an empty value shows nothing
  korvet::ValueWithTolerance(parts[0], value);

  const int number = korvet::RefDesNumber(parts[0]);
  if (number < -1 || number > 32767) std::abort();
  return 0;
}
