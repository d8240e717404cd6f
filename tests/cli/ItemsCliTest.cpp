// SPDX-License-Identifier: Apache-2.0
// korvet-cli items: the specification's own items of a design, added, listed and
// removed through the database; every bad argument is refused with a Russian line
// naming it, exit 1, and nothing written.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

struct Outcome {
  int status = -1;
  QString out;
  QString err;
};

class ItemsCli : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    ASSERT_TRUE(QFile::copy(QStringLiteral(KORVET_SOURCE_DIR "/examples/board.sch"), sch_));
    QFile::setPermissions(sch_, QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_EQ(cli({"init-db", db_, "--kind", "DATABASE"}).status, 0);
  }

  static Outcome cli(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(KORVET_CLI), args);
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
  }
  Outcome items(const QStringList& rest) { return cli(QStringList{"items", sch_, "--db", db_} + rest); }
  QString list() { return items({"list"}).out; }

  QTemporaryDir dir_;
  QString sch_ = dir_.filePath(QStringLiteral("board.sch"));
  QString db_ = dir_.filePath(QStringLiteral("DATABASE.sqlite"));
};

TEST_F(ItemsCli, AddListRemoveRoundTrip) {
  EXPECT_EQ(items({"list"}).status, 0);
  EXPECT_EQ(list(), "");
  Outcome r = items({"add", "материалы", "Припой ПОС-61 ГОСТ 21931-76", "--qty", "0.05", "--note", "кг"});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  r = items(
      {"add", " Сборочные единицы ", "Плата печатная", "--designation", "АБВГ.758726.001", "--format", "А3"});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  r = items({"add", "ДОКУМЕНТАЦИЯ", "Схема электрическая принципиальная", "--designation",
             "АБВГ.468157.001 Э3", "--format", "А3", "--zone", "", "--qty", ""});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  const QString expected =
      "1\tДокументация\tА3\tАБВГ.468157.001 Э3\tСхема электрическая принципиальная\t\t\n"
      "2\tСборочные единицы\tА3\tАБВГ.758726.001\tПлата печатная\t\t\n"
      "3\tМатериалы\t\t\tПрипой ПОС-61 ГОСТ 21931-76\t0,05\tкг\n";
  EXPECT_EQ(list(), expected);
  EXPECT_EQ(r.out, expected);  // a change prints the list it leaves

  r = items({"remove", "2"});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_EQ(list(),
            "1\tДокументация\tА3\tАБВГ.468157.001 Э3\tСхема электрическая принципиальная\t\t\n"
            "2\tМатериалы\t\t\tПрипой ПОС-61 ГОСТ 21931-76\t0,05\tкг\n");
  // Another design of the same database has its own list.
  ASSERT_TRUE(QFile::copy(sch_, dir_.filePath("other.sch")));
  EXPECT_EQ(cli({"items", dir_.filePath("other.sch"), "--db", db_, "list"}).out, "");
}

// The specification made with the database carries the kept items in their sections,
// before and after the design's own «Прочие изделия»; without the database only those.
TEST_F(ItemsCli, SpecificationCarriesTheKeptItems) {
  ASSERT_EQ(
      items({"add", "Детали", "Плата печатная", "--designation", "АБВГ.758726.001", "--qty", "1"}).status, 0);
  ASSERT_EQ(items({"add", "Материалы", "Припой ПОС-61", "--qty", "0,05", "--note", "кг"}).status, 0);
  const auto cells = [this](const QStringList& extra) {
    const QString out = dir_.filePath(QStringLiteral("spec.xlsx"));
    const Outcome r = cli(QStringList{"sp", sch_, "-o", out, "--yes"} + extra);
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), out, QStringLiteral("xl/sharedStrings.xml")});
    unzip.waitForFinished(60000);
    return QString::fromUtf8(unzip.readAllStandardOutput());
  };
  const QString with = cells({"--db", db_});
  if (with.isEmpty()) GTEST_SKIP() << "unzip is not installed";
  for (const char* text : {"Детали", "АБВГ.758726.001", "Плата печатная", "Прочие изделия", "Материалы",
                           "Припой ПОС-61", "0,05", "кг"})
    EXPECT_TRUE(with.contains(QString::fromUtf8(text))) << text;
  EXPECT_LT(with.indexOf("Детали"), with.indexOf("Прочие изделия"));
  EXPECT_LT(with.indexOf("Прочие изделия"), with.indexOf("Материалы"));
  const QString without = cells({});
  EXPECT_TRUE(without.contains("Прочие изделия"));
  EXPECT_FALSE(without.contains("Плата печатная"));
}

TEST_F(ItemsCli, BadInputIsRefusedAndNothingWritten) {
  ASSERT_EQ(items({"add", "Детали", "Корпус"}).status, 0);
  const QString before = list();
  const struct {
    QStringList args;
    const char* named;  // what the message must name
  } cases[] = {
      {{"add", "Деталь", "Корпус"}, "Деталь"},
      {{"add", "Детали", "Корпус", "--qty", "два"}, "два"},
      {{"add", "Детали", "Корпус", "--qty", "0"}, "«0»"},
      {{"add", "Детали", "Корпус", "--qty", "-3"}, "-3"},
      {{"add", "Детали", "Корпус", "--designation", "АБВГ.1234"}, "АБВГ.1234"},
      {{"add", "Детали", "  "}, "наименование"},
      {{"remove", "2"}, "«2»"},
      {{"remove", "0"}, "«0»"},
      {{"remove", "первую"}, "первую"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    const Outcome r = items(c.args);
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.startsWith("korvet-cli: board.sch: ")) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.named))) << r.err.toStdString();
    EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
    EXPECT_EQ(list(), before);
  }
  // An unknown section lists the ones there are.
  EXPECT_TRUE(items({"add", "Деталь", "Корпус"}).err.contains("Стандартные изделия"));

  // Usage faults: exit 2.
  for (const QStringList& args :
       {QStringList{"add", "Детали"}, QStringList{"drop", "1"}, QStringList{"list", "--qty", "1"},
        QStringList{"add", "Детали", "x", "--qty"}}) {
    SCOPED_TRACE(args.join(' ').toStdString());
    EXPECT_EQ(items(args).status, 2);
  }
  EXPECT_EQ(cli({"items", sch_, "list"}).status, 2);  // no --db
  EXPECT_EQ(cli({"items", dir_.filePath("none.sch"), "--db", db_, "list"}).status, 1);
  const Outcome missing = cli({"items", sch_, "--db", dir_.filePath("none.sqlite"), "list"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_TRUE(missing.err.contains("none.sqlite")) << missing.err.toStdString();
  EXPECT_EQ(list(), before);
}

}  // namespace
