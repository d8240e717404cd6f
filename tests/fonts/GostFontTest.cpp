// SPDX-License-Identifier: Apache-2.0
// Korvet GOST as the program carries it, measured on its outlines against
// GOST 2.304 type Б: h = 10 d, letter widths from the standard's table, the
// letter gap 2 d, the word gap 6 d, the lower case 7/10 h, the slant 75 degrees.

#include <gtest/gtest.h>

#include <QFile>
#include <QFontInfo>
#include <QGuiApplication>
#include <QPainterPath>
#include <QRawFont>
#include <cmath>

#include "fonts/GostFont.h"

namespace korvet::test {
namespace {

QGuiApplication& EnsureGuiApp() {
  static int argc = 1;
  static char name[] = "fonts_tests";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* app = new QGuiApplication(argc, argv);
  return *app;
}

// At 1000 pixels to the em (the font's own units) h is 700 and d is 70.
constexpr double kEm = 1000;
constexpr double kH = 700;
constexpr double kD = kH / 10;
constexpr double kTolerance = 0.05 * kH;

struct Face {
  const char* resource;
  bool slanted;
};
const Face kFaces[] = {{":/fonts/KorvetGOST-Regular.ttf", false}, {":/fonts/KorvetGOST-Italic.ttf", true}};

QRawFont Open(const Face& face) {
  EnsureGuiApp();
  QFile file(QString::fromLatin1(face.resource));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QRawFont(file.readAll(), kEm, QFont::PreferNoHinting);
}

quint32 GlyphOf(const QRawFont& font, QChar c) {
  const QList<quint32> glyphs = font.glyphIndexesForString(QString(c));
  return glyphs.isEmpty() ? 0 : glyphs.front();
}

double Advance(const QRawFont& font, quint32 glyph) {
  return font.advancesForGlyphIndexes(QList<quint32>{glyph}).front().x();
}

// The outline's bounds in font units, y up from the baseline.
QRectF Ink(const QRawFont& font, quint32 glyph) {
  const QRectF r = font.pathForGlyph(glyph).boundingRect();
  return QRectF(r.left(), -r.bottom(), r.width(), r.height());
}

// The widths g (in d) the standard gives.
struct Widths {
  const char16_t* letters;
  double g;
};
const Widths kStandard[] = {
    {u"БВИЙКЛНОПРТУЦЧЬЭЯ", 6},
    {u"ГЕЁЗС", 5},
    {u"АДМХЫЮ", 7},
    {u"ЖФШЩЪ", 8},  // capitals
    {u"абвгдеёийклнопрухцчьэя", 5},
    {u"мъыю", 6},
    {u"жтфшщ", 7},
    {u"зс", 4},  // lower case
    {u"02356789", 5},
    {u"1", 3},
    {u"4", 6},  // digits
};

TEST(GostFont, EveryLetterAdvancesByItsStandardWidthAndTheLetterGap) {
  for (const Face& face : kFaces) {
    const QRawFont font = Open(face);
    ASSERT_TRUE(font.isValid()) << face.resource;
    for (const Widths& group : kStandard) {
      for (const QChar c : QString::fromUtf16(group.letters)) {
        const quint32 glyph = GlyphOf(font, c);
        ASSERT_TRUE(font.supportsCharacter(c) && glyph != 0)
            << face.resource << ' ' << QString(c).toStdString();
        EXPECT_NEAR(Advance(font, glyph), (group.g + 2) * kD, kTolerance)
            << face.resource << ' ' << QString(c).toStdString();
      }
    }
    // Words stand 6 d apart: a space between the letters' own gaps of d.
    EXPECT_NEAR(Advance(font, GlyphOf(font, u' ')) + 2 * kD, 6 * kD, kTolerance) << face.resource;
  }
}

// The upright capitals fill their cells: h high from the baseline (the tails of
// Д Ц Щ below it), g wide, inside the letter gap; the lower case is 7/10 h.
TEST(GostFont, UprightLettersAreDrawnOnTheStandardsGrid) {
  const QRawFont font = Open(kFaces[0]);
  ASSERT_TRUE(font.isValid());
  for (const Widths& group : kStandard) {
    const QString letters = QString::fromUtf16(group.letters);
    if (!letters.front().isUpper()) continue;
    for (const QChar c : letters) {
      const quint32 glyph = GlyphOf(font, c);
      const QRectF ink = Ink(font, glyph);
      const std::string at = QString(c).toStdString();
      if (!QStringLiteral("ЁЙ").contains(c)) {
        EXPECT_NEAR(ink.bottom(), kH, kTolerance) << at;
      }
      if (!QStringLiteral("ДЦЩ").contains(c)) {
        EXPECT_NEAR(ink.top(), 0, kTolerance) << at;
      }
      EXPECT_NEAR(ink.width(), group.g * kD, kTolerance) << at;
      EXPECT_GE(ink.left(), kD - kTolerance) << at;
      EXPECT_LE(ink.right(), Advance(font, glyph) - kD + kTolerance) << at;
    }
  }
  for (const QChar c : QStringLiteral("авгеиклмнопстхчшьэя")) {
    const QRectF ink = Ink(font, GlyphOf(font, c));
    EXPECT_NEAR(ink.bottom(), 0.7 * kH, kTolerance) << QString(c).toStdString();
    EXPECT_NEAR(ink.top(), 0, kTolerance) << QString(c).toStdString();
  }
}

// One stroke, I: d wide and h high upright; slanted, the centre of its top
// stands (h - d) tan 15° to the right of the centre of its foot (the round ends
// add d/2 above and below).
TEST(GostFont, StrokeIsATenthOfTheHeightAndTheSlantIs75Degrees) {
  for (const Face& face : kFaces) {
    const QRawFont font = Open(face);
    ASSERT_TRUE(font.isValid());
    const QRectF ink = Ink(font, GlyphOf(font, u'I'));
    EXPECT_NEAR(ink.height(), kH, 1) << face.resource;
    const double lean = face.slanted ? (kH - kD) * std::tan(15 * M_PI / 180) : 0;
    EXPECT_NEAR(ink.width() - lean, kD, 0.1 * kD) << face.resource;
    EXPECT_EQ(font.familyName(), fonts::kGostFamily);
    EXPECT_EQ(font.style(), face.slanted ? QFont::StyleItalic : QFont::StyleNormal) << face.resource;
  }
}

// Everything the documents print: both alphabets in both cases, the digits and
// the signs of ESKD texts, each with a glyph of its own that has ink.
TEST(GostFont, CoversTheCharactersOfTheDocuments) {
  QString all = QStringLiteral(".,:;-–—()[]/№%±°*+=<>«»\"'×Ωµ~_#&?!");
  for (char16_t c = u'А'; c <= u'я'; ++c) all += QChar(c);
  all += QStringLiteral("ЁёABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
  for (const Face& face : kFaces) {
    const QRawFont font = Open(face);
    ASSERT_TRUE(font.isValid());
    for (const QChar c : all) {
      const quint32 glyph = GlyphOf(font, c);
      ASSERT_TRUE(font.supportsCharacter(c) && glyph != 0)
          << face.resource << ' ' << QString(c).toStdString();
      EXPECT_FALSE(font.pathForGlyph(glyph).isEmpty()) << QString(c).toStdString();
      EXPECT_GT(Advance(font, glyph), Ink(font, glyph).width() * 0.5) << QString(c).toStdString();
    }
  }
}

TEST(GostFont, BothFacesJoinTheApplicationsFonts) {
  EnsureGuiApp();
  QString fault;
  ASSERT_TRUE(fonts::AddGostFont(&fault)) << fault.toStdString();
  QFont slanted(fonts::kGostFamily);
  slanted.setItalic(true);
  const QFontInfo info(slanted);
  EXPECT_EQ(info.family(), fonts::kGostFamily);
  EXPECT_TRUE(info.italic());
}

}  // namespace
}  // namespace korvet::test
