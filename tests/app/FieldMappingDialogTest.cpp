// SPDX-License-Identifier: Apache-2.0
// The dialog that maps a KiCad design's fields to roles: the fields with counts and
// a sample, the preview following the roles, the mapping saved as a profile.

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

TEST(FieldMappingDialog, ListsTheFieldsPreviewsTheRolesAndSavesAProfile) {
  EnsureApp();
  ScriptedMessenger messages;
  QTemporaryDir dir;
  const std::string root = "aaaaaaaa-0000-0000-0000-000000000001";
  const auto part = [&](const std::string& ref, const std::string& uuid, const std::string& pn) {
    return KiSymbol{"Device:R",         uuid, 1, true, {{"Value", "1k"}, {"KIND", "Резистор"}, {"PN", pn}},
                    {{"/" + root, ref}}};
  };
  const QString path = dir.filePath(QStringLiteral("m.kicad_sch"));
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(
        QByteArray::fromStdString(KiFile(20230121, root)
                                      .text({part("R1", "1a000000-0000-0000-0000-000000000001", "RC0603-1K"),
                                             part("R2", "1a000000-0000-0000-0000-000000000002", "RC0603-2K")},
                                            {})));
  }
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

}  // namespace
}  // namespace korvet::test
