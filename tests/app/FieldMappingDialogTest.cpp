// SPDX-License-Identifier: Apache-2.0
// The dialog that maps a KiCad design's fields to roles, for designs of KiCad 6-9 and
// KiCad 5 alike: the fields with counts and a sample, the preview following the
// roles, the mapping saved as a profile.

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QSettings>

#include "app/FieldMappingDialog.h"
#include "sch/DBXUTILS.h"
#include "sch/WorkWithSCH.h"
#include "sch/kicad/KicadFields.h"
#include "tests/app/AppFixture.h"
#include "tests/sch/KicadFixture.h"

namespace korvet::test {
namespace {

// The same two resistors in a KiCad 7 .kicad_sch and in a KiCad 5 .sch.
QString WriteDesign(const QTemporaryDir& dir, bool kicad5) {
  const QString path = dir.filePath(kicad5 ? QStringLiteral("m.sch") : QStringLiteral("m.kicad_sch"));
  QByteArray text;
  if (kicad5) {
    std::string s = "EESchema Schematic File Version 4\n";
    int n = 1;
    for (const char* pn : {"RC0603-1K", "RC0603-2K"}) {
      const std::string ref = "R" + std::to_string(n);
      s += "$Comp\nL Device:R " + ref + "\nU 1 1 5C00000" + std::to_string(n) +
           "\nP 1000 2000\n"
           "F 0 \"" +
           ref +
           "\" H 1000 2000 50  0000 L CNN\nF 1 \"1k\" H 1000 2000 50  0000 L CNN\n"
           "F 4 \"Резистор\" H 1000 2000 50  0001 C CNN \"KIND\"\n"
           "F 5 \"" +
           pn + "\" H 1000 2000 50  0001 C CNN \"PN\"\n$EndComp\n";
      ++n;
    }
    text = QByteArray::fromStdString(s + "$EndSCHEMATC\n");
  } else {
    const std::string root = "aaaaaaaa-0000-0000-0000-000000000001";
    const auto part = [&](const std::string& ref, const std::string& uuid, const std::string& pn) {
      return KiSymbol{"Device:R",         uuid, 1, true, {{"Value", "1k"}, {"KIND", "Резистор"}, {"PN", pn}},
                      {{"/" + root, ref}}};
    };
    text =
        QByteArray::fromStdString(KiFile(20230121, root)
                                      .text({part("R1", "1a000000-0000-0000-0000-000000000001", "RC0603-1K"),
                                             part("R2", "1a000000-0000-0000-0000-000000000002", "RC0603-2K")},
                                            {}));
  }
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(text);
  return path;
}

class FieldMappingDialogOn : public ::testing::TestWithParam<bool> {};

TEST_P(FieldMappingDialogOn, ListsTheFieldsPreviewsTheRolesAndSavesAProfile) {
  EnsureApp();
  ScriptedMessenger messages;
  QTemporaryDir dir;
  const QString path = WriteDesign(dir, GetParam());
  ASSERT_TRUE(OpenInEditor(path));
  FieldMappingDialog dialog;
  auto* table = dialog.findChild<QTableWidget*>();
  ASSERT_NE(table, nullptr);
  QHash<QString, int> rowOf;
  for (int r = 0; r < table->rowCount(); ++r) rowOf.insert(table->item(r, 0)->text(), r);
  ASSERT_TRUE(rowOf.contains(QStringLiteral("PN")));
  EXPECT_EQ(table->item(rowOf[QStringLiteral("PN")], 1)->text(), QStringLiteral("2"));
  EXPECT_EQ(table->item(rowOf[QStringLiteral("PN")], 2)->text(), QStringLiteral("RC0603-1K"));
  const auto choose = [&](const QString& field, const QString& role) {
    auto* box = qobject_cast<QComboBox*>(table->cellWidget(rowOf[field], 3));
    box->setCurrentIndex(box->findData(role));
  };
  choose(QStringLiteral("KIND"), QStringLiteral("group"));
  choose(QStringLiteral("PN"), QStringLiteral("brand"));
  const QString preview = dialog.findChild<QPlainTextEdit*>()->toPlainText();
  EXPECT_TRUE(preview.contains(QStringLiteral("R2  Резистор RC0603-2K"))) << preview.toStdString();
  dialog.findChild<QLineEdit*>()->setText(QStringLiteral("Склад"));
  dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save)->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_TRUE(kicad::SavedProfiles().contains(QStringLiteral("Склад")));
  EXPECT_EQ(kicad::ForcedConvention(), QStringLiteral("Склад"));
  // The design read again in the saved profile.
  ASSERT_TRUE(OpenInEditor(path));
  EXPECT_EQ(RefDesList(SchematicName())[0].name, QStringLiteral("Резистор RC0603-1K"));
  CloseInEditor();
  kicad::SetFieldProfile(QString());
  QSettings().remove(kicad::kProfilesGroup);
}

INSTANTIATE_TEST_SUITE_P(Releases, FieldMappingDialogOn, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("Kicad5") : std::string("Kicad7");
                         });

}  // namespace
}  // namespace korvet::test
