// SPDX-License-Identifier: Apache-2.0
// Format records, their interning, the colour palette and how a value is shown.

#include <QDate>
#include <array>
#include <cmath>

#include "excel/WorksheetImpl.h"

namespace korvet::excel {

std::optional<Rgb> PaletteColor(int colorIndex) {
  // The spreadsheet's standard palette, indexes 1 to 56.
  static constexpr std::array<Rgb, 56> kPalette = {
      0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF, 0x800000, 0x008000,
      0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080, 0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF,
      0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF, 0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000,
      0x008080, 0x0000FF, 0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
      0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696, 0x003366, 0x339966,
      0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333};
  if (colorIndex < 1 || colorIndex > 56) return std::nullopt;
  return kPalette[static_cast<std::size_t>(colorIndex - 1)];
}

namespace {

size_t HashBorder(const Border& b) {
  return static_cast<size_t>(b.style) * 7 + static_cast<size_t>(b.weight);
}

}  // namespace

size_t qHash(const Format& f, size_t seed) noexcept {
  const int flags = (f.font.bold ? 1 : 0) | (f.font.italic ? 2 : 0) | (f.font.underline ? 4 : 0) |
                    (f.wrap ? 8 : 0) | (f.shrink ? 16 : 0);
  const size_t borders =
      HashBorder(f.left) + 31 * HashBorder(f.top) + 961 * HashBorder(f.right) + 29791 * HashBorder(f.bottom);
  return qHashMulti(seed, f.font.name, f.font.size, flags, f.font.color ? *f.font.color + 1 : 0u,
                    f.fill ? *f.fill + 1 : 0u, static_cast<int>(f.hAlign) * 8 + static_cast<int>(f.vAlign),
                    f.orientation, f.numberFormat, borders);
}

namespace detail {

FormatTable::FormatTable() {
  intern(Format{});
}

FormatId FormatTable::intern(const Format& f) {
  const auto it = ids_.constFind(f);
  if (it != ids_.constEnd()) return it.value();
  const auto id = static_cast<FormatId>(formats_.size());
  formats_.push_back(f);
  ids_.insert(f, id);
  return id;
}

}  // namespace detail

namespace {

// Numbers as a Russian-locale spreadsheet shows them: decimal comma.
QString GeneralNumber(double v) {
  if (std::fabs(v) < 1e15 && v == std::floor(v)) return QString::number(static_cast<long long>(v));
  QString s = QString::number(v, 'g', 10);
  s.replace(u'.', u',');
  return s;
}

QString DateText(double serial, const QString& numberFormat) {
  // Serial day numbers count from 1899-12-30 (the spreadsheet's 1900 system).
  const QDate date = QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(serial)));
  if (!date.isValid()) return GeneralNumber(serial);
  QString pattern = numberFormat.section(u';', 0, 0);
  pattern.replace(QStringLiteral("mm"), QStringLiteral("MM"));
  return date.toString(pattern);
}

}  // namespace

QString DisplayText(const CellValue& v, const QString& numberFormat) {
  if (const auto* text = std::get_if<QString>(&v)) return *text;
  const auto* number = std::get_if<double>(&v);
  if (!number) return {};
  if (numberFormat == u"0") return QString::number(static_cast<long long>(std::llround(*number)));
  if (numberFormat.contains(QStringLiteral("yy")) && numberFormat.contains(QStringLiteral("dd"))) {
    return DateText(*number, numberFormat);
  }
  if (numberFormat.startsWith(QStringLiteral("0.")) || numberFormat.startsWith(QStringLiteral("0,"))) {
    const int decimals = static_cast<int>(numberFormat.size()) - 2;
    QString s = QString::number(*number, 'f', decimals);
    s.replace(u'.', u',');
    return s;
  }
  return GeneralNumber(*number);
}

}  // namespace korvet::excel
