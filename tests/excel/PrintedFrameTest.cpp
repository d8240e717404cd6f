// SPDX-License-Identifier: Apache-2.0
// The framed parts list as LibreOffice prints it on a machine with only the
// fonts LibreOffice itself recommends (Liberation, DejaVu; no Calibri-metric
// Carlito): converted to PDF, rendered, and the frame measured on every page.
// Skipped, with the reason, where LibreOffice or the renderer is missing.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <optional>
#include <vector>

#include "db/TitleBlock.h"
#include "excel/PageFrames.h"
#include "excel/WorkWithExcel.h"
#include "excel/XlsxWriter.h"

namespace korvet {
namespace {

constexpr int kDpi = 100;
constexpr double kMmPerPixel = 25.4 / kDpi;

// A grey page rendered by pdftoppm (binary PGM).
struct Page {
  int width = 0;
  int height = 0;
  QByteArray pixels;
  bool dark(int x, int y) const { return static_cast<unsigned char>(pixels[y * width + x]) < 128; }
};

std::optional<Page> ReadPgm(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray data = f.readAll();
  const QList<QByteArray> head = data.left(64).simplified().split(' ');
  if (head.size() < 4 || head[0] != "P5") return std::nullopt;
  Page page{head[1].toInt(), head[2].toInt(), {}};
  page.pixels = data.right(static_cast<qsizetype>(page.width) * page.height);
  if (page.pixels.size() != static_cast<qsizetype>(page.width) * page.height) return std::nullopt;
  return page;
}

// The frame: the outermost lines running most of the page's height and width.
// The margin field's boxes run beside the frame but stop short of its length.
struct Box {
  double left = 0, top = 0, right = 0, bottom = 0;  // mm from the paper's top-left corner
};

std::optional<Box> FindFrame(const Page& p) {
  std::vector<int> columns(static_cast<std::size_t>(p.width));
  std::vector<int> rows(static_cast<std::size_t>(p.height));
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      if (!p.dark(x, y)) continue;
      ++columns[static_cast<std::size_t>(x)];
      ++rows[static_cast<std::size_t>(y)];
    }
  }
  int right = -1;
  for (int x = p.width - 1; x >= 0 && right < 0; --x) {
    if (columns[static_cast<std::size_t>(x)] > 0.6 * p.height) right = x;
  }
  if (right < 0) return std::nullopt;
  int left = right;
  for (int x = 0; x < right; ++x) {
    if (columns[static_cast<std::size_t>(x)] >= 0.985 * columns[static_cast<std::size_t>(right)]) {
      left = x;
      break;
    }
  }
  int top = -1;
  int bottom = -1;
  for (int y = 0; y < p.height; ++y) {
    if (rows[static_cast<std::size_t>(y)] > 0.6 * p.width) {
      if (top < 0) top = y;
      bottom = y;
    }
  }
  if (top < 0) return std::nullopt;
  return Box{left * kMmPerPixel, top * kMmPerPixel, right * kMmPerPixel, bottom * kMmPerPixel};
}

// A body of `last` rows, framed as the parts list is.
excel::Worksheet FramedList(int last) {
  excel::Worksheet sh;
  SheetFormat(sh);
  sh.range("A1:E1").setValues(QStringList{kCapZone, kCapRefDes, kCapName, kCapQuantity, kCapNote});
  for (int r = 3; r <= last; ++r) {
    sh.cells(r, 2).setValue(QStringLiteral("R%1").arg(r));
    sh.cells(r, 3).setValue(QStringLiteral("Резистор С2-33Н-0,125-%1 кОм ±5%").arg(r));
    sh.cells(r, 4).setValue(1);
    sh.cells(r, 5).setValue(QStringLiteral("Подбирают при настройке"));
  }
  TitleBlock t;
  t.OBOZ = QStringLiteral("АБВГ.468157.001 ПЭ3");
  t.NAIM = QStringLiteral("Плата управления");
  t.FIRM = QStringLiteral("ООО «Корвет»");
  PageFrames(sh, t, kKindPe);
  return sh;
}

TEST(PrintedFrameTest, TwoPagesPrintWithTheFrameOnTheA4FormWithoutCarlito) {
  const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
  const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
  if (soffice.isEmpty() || pdftoppm.isEmpty())
    GTEST_SKIP() << "LibreOffice (soffice) or pdftoppm not installed: the printed frame is not measured";
  const QString liberation = QStringLiteral("/usr/share/fonts/truetype/liberation2");
  if (!QFile::exists(liberation + QStringLiteral("/LiberationSans-Regular.ttf")))
    GTEST_SKIP() << "fonts-liberation2 not installed";

  QTemporaryDir dir;
  const QString book = dir.filePath(QStringLiteral("pe.xlsx"));
  const excel::Worksheet sh = FramedList(40);  // page 1 and one following page
  ASSERT_TRUE(excel::WriteXlsx(sh, book));

  // Fonts as on a machine with LibreOffice's own recommendations only.
  const QString conf = dir.filePath(QStringLiteral("fonts.conf"));
  {
    QFile f(conf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("<?xml version=\"1.0\"?>\n<fontconfig>\n<dir>%1</dir>\n"
                           "<dir>/usr/share/fonts/truetype/dejavu</dir>\n"
                           "<include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n"
                           "<cachedir>%2</cachedir>\n</fontconfig>\n")
                .arg(liberation, dir.filePath(QStringLiteral("fc-cache")))
                .toUtf8());
  }
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("FONTCONFIG_FILE"), conf);
  env.insert(QStringLiteral("HOME"), dir.path());
  QProcess convert;
  convert.setProcessEnvironment(env);
  convert.start(soffice,
                {QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("lo")),
                 QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                 QStringLiteral("--outdir"), dir.path(), book});
  ASSERT_TRUE(convert.waitForFinished(180000)) << "LibreOffice did not finish";
  const QString pdf = dir.filePath(QStringLiteral("pe.pdf"));
  ASSERT_TRUE(QFile::exists(pdf)) << convert.readAllStandardError().toStdString();

  QProcess render;
  render.start(pdftoppm, {QStringLiteral("-gray"), QStringLiteral("-r"), QString::number(kDpi), pdf,
                          dir.filePath(QStringLiteral("page"))});
  ASSERT_TRUE(render.waitForFinished(60000));
  const QStringList pages =
      QDir(dir.path()).entryList({QStringLiteral("page*.pgm")}, QDir::Files, QDir::Name);
  ASSERT_EQ(pages.size(), 2) << "the two-page list printed on " << pages.size() << " pages";
  for (const QString& name : pages) {
    const auto page = ReadPgm(dir.filePath(name));
    ASSERT_TRUE(page) << name.toStdString();
    EXPECT_NEAR(page->width * kMmPerPixel, 210, 1);
    EXPECT_NEAR(page->height * kMmPerPixel, 297, 1);
    const auto frame = FindFrame(*page);
    ASSERT_TRUE(frame) << name.toStdString();
    EXPECT_NEAR(frame->left, 20, 1) << name.toStdString();
    EXPECT_NEAR(frame->top, 5, 1) << name.toStdString();
    EXPECT_NEAR(frame->right - frame->left, 185, 1) << name.toStdString();
    EXPECT_NEAR(frame->bottom - frame->top, 287, 1) << name.toStdString();
  }
}

}  // namespace
}  // namespace korvet
