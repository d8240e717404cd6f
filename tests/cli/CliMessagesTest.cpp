// SPDX-License-Identifier: Apache-2.0
// What korvet-cli says when it refuses: one line naming the file and the true
// reason, exit 1, nothing replaced; --yes is offered only where it would help.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace {

struct CliRun {
  int status = -1;
  QString err;
};

CliRun cli(const QStringList& args) {
  QProcess p;
  p.start(QStringLiteral(KORVET_CLI), args);
  p.waitForFinished(60000);
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
          QString::fromUtf8(p.readAllStandardError())};
}

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

QByteArray readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// -o names what a document run may replace: a document already there only with
// --yes, never a folder, a pipe or a device; each refusal says why and exits 1
// before anything is read or written.
TEST(CliOutput, OnlyADocumentIsReplacedAndOnlyWithYes) {
  QTemporaryDir dir;
  const QString sch = dir.filePath(QStringLiteral("board.sch"));
  ASSERT_TRUE(QFile::copy(QStringLiteral(KORVET_SOURCE_DIR "/examples/board.sch"), sch));
  QFile::setPermissions(sch, QFile::ReadOwner | QFile::WriteOwner);
  const QString existing = dir.filePath(QStringLiteral("pe.xlsx"));
  QFile f(existing);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("earlier");
  f.close();
  const QString folder = dir.filePath(QStringLiteral("folder.pdf"));
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.pdf")));
  const QString fifo = dir.filePath(QStringLiteral("fifo.xlsx"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const struct {
    QString out;
    bool yes;
    int status;
    QString says;
  } cases[] = {
      {existing, false, 1, QStringLiteral("файл уже есть; --yes заменяет его")},
      {folder, true, 1, QStringLiteral("это папка, а не файл")},
      {fifo, true, 1, QStringLiteral("это не обычный файл")},
      {QStringLiteral("/dev/null"), true, 1, QStringLiteral("это не обычный файл")},
      {existing, true, 0, QString()},
  };
  for (const auto& c : cases) {
    QStringList args{QStringLiteral("pe"), sch, QStringLiteral("-o"), c.out};
    if (c.yes) args << QStringLiteral("--yes");
    const CliRun r = cli(args);
    const QString& err = r.err;
    EXPECT_EQ(r.status, c.status) << c.out.toStdString() << "\n" << err.toStdString();
    if (!c.says.isEmpty()) {
      EXPECT_TRUE(err.contains(c.out + QStringLiteral(": ") + c.says)) << err.toStdString();
    }
    EXPECT_FALSE(err.contains(QStringLiteral("Excel"))) << err.toStdString();
  }
  EXPECT_TRUE(QFileInfo(folder).isDir());
  EXPECT_FALSE(QFileInfo(fifo).isFile());
  QFile written(existing);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_TRUE(written.readAll().startsWith("PK"));
}

// A refused `set` names the file that refuses and never promises that --yes would
// write what no answer can: a line break in a P-CAD value, a KiCad sheet file of a
// newer format (named, not the root that uses it), a file without write permission.
TEST(CliSet, RefusalsNameTheFileAndOfferYesOnlyWhereItHelps) {
  QTemporaryDir dir;
  const QString board = dir.filePath(QStringLiteral("board.sch"));
  ASSERT_TRUE(QFile::copy(QStringLiteral(KORVET_SOURCE_DIR "/examples/board.sch"), board));
  QFile::setPermissions(board, QFile::ReadOwner | QFile::WriteOwner);
  const QString root = dir.filePath(QStringLiteral("root.kicad_sch"));
  const QString sub = dir.filePath(QStringLiteral("sub.kicad_sch"));
  writeFile(
      root,
      "(kicad_sch (version 20230121) (generator eeschema)\n  (uuid aaaaaaaa-0000-0000-0000-000000000001)\n"
      "  (lib_symbols)\n  (sheet (at 0 0) (size 1 1) (uuid 5e000000-0000-0000-0000-000000000001)\n"
      "    (property \"Sheetname\" \"S1\" (at 0 0 0))\n"
      "    (property \"Sheetfile\" \"sub.kicad_sch\" (at 0 0 0))\n  )\n)\n");
  writeFile(
      sub,
      "(kicad_sch (version 20990101) (generator eeschema)\n  (uuid bbbbbbbb-0000-0000-0000-000000000001)\n"
      "  (lib_symbols)\n  (symbol (lib_id \"Device:R\") (at 0 0 0) (unit 1) (in_bom yes) (on_board yes)\n"
      "    (uuid 1a000000-0000-0000-0000-000000000001)\n"
      "    (property \"Reference\" \"R1\" (at 0 0 0))\n    (property \"Value\" \"1k\" (at 0 0 0))\n"
      "    (instances (project \"p\" (path \"/aaaaaaaa-0000-0000-0000-000000000001/"
      "5e000000-0000-0000-0000-000000000001\" (reference \"R1\") (unit 1))))\n  )\n)\n");
  const QByteArray boardBefore = readFile(board);
  const QByteArray subBefore = readFile(sub);
  const struct {
    QStringList args;
    QString file;
    QString says;
  } cases[] = {
      {{"set", board, "R1", "Note", "a\nb"}, board, QStringLiteral("перевод строки")},
      {{"set", board, "R1", "Note", "a\nb", "--yes"}, board, QStringLiteral("перевод строки")},
      {{"set", root, "R1", "Value", "2k"}, sub, QStringLiteral("только для чтения")},
      {{"set", root, "R1", "Title", "Резистор", "--yes"}, sub, QStringLiteral("только для чтения")},
  };
  for (const auto& c : cases) {
    const CliRun r = cli(c.args);
    const std::string what = c.args.join(' ').toStdString() + "\n" + r.err.toStdString();
    EXPECT_EQ(r.status, 1) << what;
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("korvet-cli: ") + c.file + QStringLiteral(": "))) << what;
    EXPECT_TRUE(r.err.contains(c.says)) << what;
    EXPECT_FALSE(r.err.contains(QStringLiteral("--yes"))) << what;
    EXPECT_EQ(r.err.count(QLatin1Char('\n')), 1) << what;
  }
  EXPECT_EQ(readFile(board), boardBefore);
  EXPECT_EQ(readFile(sub), subBefore);

  // A file without write permission: said in Russian, not in the editor's status words.
  QFile::setPermissions(board, QFile::ReadOwner);
  const CliRun r = cli({"set", board, "R1", "Note", "x"});
  EXPECT_EQ(r.status, 1) << r.err.toStdString();
  EXPECT_TRUE(r.err.contains(QStringLiteral("схема не сохранена: файл доступен только для чтения")))
      << r.err.toStdString();
  EXPECT_FALSE(r.err.contains(QStringLiteral("Unable"))) << r.err.toStdString();
  EXPECT_EQ(readFile(board), boardBefore);
}

}  // namespace
