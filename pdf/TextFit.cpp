// SPDX-License-Identifier: Apache-2.0
// Wrapping and fitting texts into the cells of the forms.

#include "pdf/TextFit.h"

#include <algorithm>

namespace korvet::pdf {

namespace {

// The longest prefix of `word` (at least one letter) no wider than `width`.
qsizetype FittingPrefix(const QString& word, double width, double size, const TextMeasure& measure) {
  qsizetype lo = 1;
  qsizetype hi = word.size();
  while (lo < hi) {
    const qsizetype mid = (lo + hi + 1) / 2;
    if (measure.width(word.left(mid), size) <= width) {
      lo = mid;
    } else {
      hi = mid - 1;
    }
  }
  // Rather after a point, comma or dash («C10...» over «C15»), never inside
  // the points of an ellipsis.
  const auto insideDots = [&](qsizetype i) {
    return i < word.size() && word[i - 1] == u'.' && word[i] == u'.';
  };
  for (qsizetype i = lo; i > 1; --i) {
    if (!insideDots(i) && QStringLiteral(".,-;").contains(word[i - 1])) return i;
  }
  // No room for the whole ellipsis: the break goes before it.
  qsizetype before = lo;
  while (before > 1 && insideDots(before)) --before;
  return before > 0 ? before : lo;
}

// A unit or percent sign that belongs to the number before it.
bool IsUnitAfterNumber(const QString& previous, const QString& word) {
  return !previous.isEmpty() && previous.back().isDigit() && word.size() <= 4 && !word.front().isDigit();
}

// The words of a paragraph; a number keeps its unit with it.
QStringList Words(const QString& paragraph) {
  QStringList words;
  for (const QString& word : paragraph.split(u' ', Qt::SkipEmptyParts)) {
    if (!words.isEmpty() && IsUnitAfterNumber(words.back(), word)) {
      words.back() += QChar(0x00A0) + word;
    } else {
      words << word;
    }
  }
  return words;
}

void WrapParagraph(const QString& paragraph, double width, double size, const TextMeasure& measure,
                   QStringList& lines, bool& cut) {
  QString current;
  const auto flush = [&] {
    // A word too wide for any line goes over as many lines as it needs.
    while (measure.width(current, size) > width && current.size() > 1) {
      cut = true;
      const qsizetype n = FittingPrefix(current, width, size, measure);
      lines << current.left(n);
      current = current.mid(n);
    }
  };
  for (const QString& word : Words(paragraph)) {
    const QString candidate = current.isEmpty() ? word : current + u' ' + word;
    if (current.isEmpty() || measure.width(candidate, size) <= width) {
      current = candidate;
      flush();
      continue;
    }
    lines << current;
    current = word;
    flush();
  }
  // The blank that held a number to its unit prints as a blank.
  lines << current;
  for (QString& line : lines) line.replace(QChar(0x00A0), u' ');
}

}  // namespace

QStringList WrapText(const QString& text, double width, double size, const TextMeasure& measure, bool* cut) {
  QStringList lines;
  bool anyCut = false;
  for (const QString& paragraph : text.split(u'\n'))
    WrapParagraph(paragraph, width, size, measure, lines, anyCut);
  if (cut) *cut = anyCut;
  return lines;
}

ColumnText FitToColumn(const QString& text, double width, const TextMeasure& measure) {
  bool cut = false;
  QStringList lines = WrapText(text, width, kSize35, measure, &cut);
  if (!cut) return {lines, kSize35};
  // Smaller letters only where they spare the cut; a text cut anyway keeps
  // the full size.
  QStringList small = WrapText(text, width, kSize25, measure, &cut);
  if (!cut) return {small, kSize25};
  return {lines, kSize35};
}

int PlaceText(Page& page, const QRectF& cell, const QString& text, const CellStyle& style,
              const TextMeasure& measure) {
  if (text.trimmed().isEmpty() || style.sizes.empty()) return 0;
  // Along the text and across it: a vertical text runs along the cell's height.
  const double along = (style.vertical ? cell.height() : cell.width()) - 2 * style.padding;
  const double across = style.vertical ? cell.width() : cell.height();
  double size = style.sizes.back();
  double stretch = 1;
  QStringList lines;
  for (const double candidate : style.sizes) {
    size = candidate;
    if (style.oneLine) {
      lines = QStringList{text.simplified()};
      const double w = measure.width(lines.first(), size);
      stretch = w > along ? std::max(kMinStretch, along / w) : 1.0;
      if (w * stretch <= along && measure.lineHeight(size) <= across) break;
    } else {
      bool cut = false;
      lines = WrapText(text, along, size, measure, &cut);
      if (!cut && static_cast<double>(lines.size()) * measure.lineHeight(size) <= across) break;
      // At the smallest size a word that would be cut is set in narrow letters instead.
      if (cut && candidate == style.sizes.back()) {
        const QStringList narrow = WrapText(text, along / kMinStretch, size, measure, &cut);
        if (!cut) {
          lines = narrow;
          double widest = 0;
          for (const QString& line : lines) widest = std::max(widest, measure.width(line, size));
          stretch = std::min(1.0, along / widest);
        }
      }
    }
  }
  const double pitch = measure.lineHeight(size);
  const auto fitting =
      std::max<qsizetype>(1, std::min<qsizetype>(lines.size(), static_cast<qsizetype>(across / pitch)));
  lines = lines.mid(0, fitting);
  const double block = pitch * static_cast<double>(lines.size());
  double offset = (across - block) / 2;
  for (const QString& line : lines) {
    Text t;
    t.text = line;
    t.size = size;
    t.align = style.align;
    t.underline = style.underline;
    t.vertical = style.vertical;
    t.stretch = stretch;
    if (style.vertical) {
      // Read from bottom to top: the first line stands at the left.
      t.box =
          QRectF(cell.left() + offset, cell.top() + style.padding, pitch, cell.height() - 2 * style.padding);
    } else {
      t.box =
          QRectF(cell.left() + style.padding, cell.top() + offset, cell.width() - 2 * style.padding, pitch);
    }
    page.texts.push_back(std::move(t));
    offset += pitch;
  }
  return static_cast<int>(lines.size());
}

}  // namespace korvet::pdf
