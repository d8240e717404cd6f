// SPDX-License-Identifier: Apache-2.0
#pragma once
// Windows-1251, the code page of P-CAD ASCII files. The byte tables are taken once
// from iconv (from the system's own code page on Windows); after that each conversion
// is a table look-up.

#include <QByteArray>
#include <QString>
#include <optional>
#include <string_view>

namespace korvet::pcad {

// Decodes Windows-1251 bytes; std::nullopt when a byte has no character (0x98).
std::optional<QString> FromCp1251(std::string_view bytes);

// Encodes a text; std::nullopt when a character has no Windows-1251 byte, with that
// character's position in `badAt`.
std::optional<QByteArray> ToCp1251(const QString& text, qsizetype* badAt = nullptr);

}  // namespace korvet::pcad
