// SPDX-License-Identifier: Apache-2.0
// Painting the pages with QPdfWriter: millimetres become device units of
// 1/1200 inch, texts are set at their capital height and narrowed where the
// layout asked for a narrow lettering.

#include "pdf/PdfPainter.h"

#include <QBuffer>
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <map>

#include "fonts/GostFont.h"
#include "naming/Deployment.h"

namespace korvet::pdf {

namespace {

constexpr double kMeasurePixels = 1000;  // widths are measured large and scaled
constexpr int kDpi = kPaintDpi;
constexpr double kUnitsPerMm = kDpi / 25.4;

QFont BaseFont(const QString& family, QFont::StyleStrategy merging) {
  QFont font(family);
  font.setItalic(true);
  font.setStyleStrategy(QFont::StyleStrategy(merging | QFont::PreferOutline));
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setKerning(false);
  return font;
}

QFont AtPixels(QFont font, double pixels) {
  font.setPixelSize(static_cast<int>(pixels));
  return font;
}

// The fonts shipped beside the program join the application's fonts, once.
void LoadBundledFonts() {
  static const bool loaded = [] {
    const QString folder = BundledFontsFolder();
    if (folder.isEmpty() || !QDir(folder).exists()) return false;
    const QDir fonts(folder);
    for (const QString& name : fonts.entryList({QStringLiteral("*.ttf")}, QDir::Files))
      QFontDatabase::addApplicationFont(fonts.filePath(name));
    return true;
  }();
  Q_UNUSED(loaded);
}

// The slanted face of `family`, if the font database gives that very face.
bool Found(const QFont& font, const QString& family) {
  const QFontInfo info(font);
  return QFontDatabase::families().contains(family) && info.family() == family && info.italic();
}

// Korvet GOST: compiled in. Its capitals are measured on the letter «Н», whose
// strokes span exactly h. A character it lacks is taken from another face
// rather than shown as a box.
std::unique_ptr<DocumentFont> LoadGost(QString* fault) {
  QString failed;
  const QFont font = BaseFont(fonts::kGostFamily, QFont::PreferDefault);
  if (!fonts::AddGostFont(&failed) || !Found(font, fonts::kGostFamily)) {
    if (fault)
      *fault = QStringLiteral("не найден шрифт «%1» наклонный (ресурс программы %2)")
                   .arg(fonts::kGostFamily, failed.isEmpty() ? QStringLiteral(":/fonts") : failed);
    return nullptr;
  }
  const double cap =
      QFontMetricsF(AtPixels(font, kMeasurePixels)).tightBoundingRect(QStringLiteral("Н")).height();
  return std::make_unique<DocumentFont>(font, cap / kMeasurePixels);
}

std::unique_ptr<DocumentFont> LoadLiberation(QString* fault) {
  LoadBundledFonts();
  const QFont font = BaseFont(kDocumentFamily, QFont::NoFontMerging);
  if (!Found(font, kDocumentFamily)) {
    if (fault)
      *fault = QStringLiteral("не найден шрифт «%1» курсив (%2)")
                   .arg(kDocumentFamily, FontSourceHint(QStringLiteral("LiberationSans-Italic.ttf")));
    return nullptr;
  }
  return std::make_unique<DocumentFont>(
      font, QFontMetricsF(AtPixels(font, kMeasurePixels)).capHeight() / kMeasurePixels);
}

}  // namespace

std::unique_ptr<DocumentFont> DocumentFont::Load(QString* fault) {
  return Load(fonts::DocumentFaceSetting(), fault);
}

std::unique_ptr<DocumentFont> DocumentFont::Load(fonts::DocumentFace face, QString* fault) {
  return face == fonts::DocumentFace::Gost ? LoadGost(fault) : LoadLiberation(fault);
}

DocumentFont::DocumentFont(const QFont& font, double capPerEm)
    : font_(font), metrics_(AtPixels(font, kMeasurePixels)), capPerEm_(capPerEm > 0 ? capPerEm : 0.7) {}

double DocumentFont::width(const QString& text, double size) const {
  return metrics_.horizontalAdvance(text) / kMeasurePixels * (size / capPerEm_);
}

double DocumentFont::lineHeight(double size) const {
  return 1.35 * size;
}

QFont DocumentFont::fontAt(double size, double dpi) const {
  QFont font = font_;
  // Points relate to the device's own resolution: em in mm -> inches -> points.
  font.setPointSizeF(size / capPerEm_ / 25.4 * 72 * (dpi / kDpi));
  return font;
}

void PaintPage(QPainter& painter, const Page& page, const DocumentFont& font) {
  painter.setRenderHint(QPainter::Antialiasing, true);
  const double dpi = painter.device()->logicalDpiY();
  std::map<std::pair<double, bool>, QFont> fonts;
  const auto fontFor = [&](double size, bool underline) -> const QFont& {
    auto it = fonts.find({size, underline});
    if (it == fonts.end()) {
      QFont f = font.fontAt(size, dpi);
      f.setUnderline(underline);
      it = fonts.emplace(std::pair{size, underline}, f).first;
    }
    return it->second;
  };
  for (const Line& line : page.lines) {
    painter.setPen(QPen(Qt::black, line.weight * kUnitsPerMm, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawLine(QLineF(line.at.p1() * kUnitsPerMm, line.at.p2() * kUnitsPerMm));
  }
  painter.setPen(Qt::black);
  for (const Text& t : page.texts) {
    painter.setFont(fontFor(t.size, t.underline));
    const double w = font.width(t.text, t.size) * t.stretch;
    const double room = t.vertical ? t.box.height() : t.box.width();
    double start = 0;
    if (t.align == Align::Center) start = (room - w) / 2;
    if (t.align == Align::Right) start = room - w;
    painter.save();
    if (t.vertical) {
      // Read upwards: the text runs up the box, its capitals centred across it.
      painter.translate(QPointF(t.box.center().x() + t.size / 2, t.box.bottom() - start) * kUnitsPerMm);
      painter.rotate(-90);
    } else {
      painter.translate(QPointF(t.box.left() + start, t.box.center().y() + t.size / 2) * kUnitsPerMm);
    }
    painter.scale(t.stretch, 1);
    painter.drawText(QPointF(0, 0), t.text);
    painter.restore();
  }
}

QByteArray PaintPdf(const std::vector<Page>& pages, const DocumentFont& font, const QString& title) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setResolution(kDpi);
  // Each sheet on its own paper: the ВП lies on A3 across, its change sheet on A4.
  const auto layoutFor = [](const Page& page) {
    const bool across = page.paper.width() > page.paper.height();
    const QSizeF upright = across ? page.paper.transposed() : page.paper;
    return QPageLayout(QPageSize(upright, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch),
                       across ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
  };
  writer.setPageLayout(pages.empty() ? layoutFor(Page{}) : layoutFor(pages.front()));
  writer.setTitle(title);
  writer.setCreator(QStringLiteral("Корвет 1.05"));

  QPainter painter(&writer);
  if (!painter.isActive()) return {};
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (i > 0) {
      writer.setPageLayout(layoutFor(pages[i]));
      writer.newPage();
    }
    PaintPage(painter, pages[i], font);
  }
  painter.end();
  return bytes;
}

}  // namespace korvet::pdf
