// SPDX-License-Identifier: Apache-2.0
#include "app/FieldMappingDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "naming/Message.h"
#include "sch/Editor.h"
#include "sch/kicad/KicadFields.h"
#include "sch/kicad/RoleConvention.h"

namespace korvet {

namespace {

constexpr int kPreviewLines = 12;

}  // namespace

FieldMappingDialog::FieldMappingDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Соответствие полей KiCad"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(
      QStringLiteral("Роль каждого поля компонентов схемы; наименование собирается из ролей."), this));
  const std::vector<kicad::FieldStat> stats = EditorFieldStats();
  table_ = new QTableWidget(static_cast<int>(stats.size()), 4, this);
  table_->setHorizontalHeaderLabels({QStringLiteral("Поле"), QStringLiteral("Компонентов"),
                                     QStringLiteral("Пример"), QStringLiteral("Роль")});
  table_->verticalHeader()->hide();
  table_->horizontalHeader()->setStretchLastSection(true);
  for (int row = 0; row < static_cast<int>(stats.size()); ++row) {
    const kicad::FieldStat& s = stats[static_cast<std::size_t>(row)];
    table_->setItem(row, 0, new QTableWidgetItem(s.name));
    table_->setItem(row, 1, new QTableWidgetItem(QString::number(s.count)));
    table_->setItem(row, 2, new QTableWidgetItem(s.sample));
    for (int c = 0; c < 3; ++c) table_->item(row, c)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    auto* role = new QComboBox(table_);
    role->addItem(QStringLiteral("—"), QString());
    for (int r = 0; r < kicad::kRoleCount; ++r)
      role->addItem(kicad::RoleTitle(static_cast<kicad::Role>(r)),
                    kicad::RoleKey(static_cast<kicad::Role>(r)));
    connect(role, &QComboBox::currentIndexChanged, this, &FieldMappingDialog::preview);
    table_->setCellWidget(row, 3, role);
    roles_.push_back(role);
  }
  table_->resizeColumnsToContents();
  layout->addWidget(table_, 2);
  layout->addWidget(new QLabel(QStringLiteral("Первые строки наименований:"), this));
  preview_ = new QPlainTextEdit(this);
  preview_->setReadOnly(true);
  layout->addWidget(preview_, 1);
  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(new QLabel(QStringLiteral("Имя профиля:"), this));
  name_ = new QLineEdit(this);
  nameRow->addWidget(name_);
  layout->addLayout(nameRow);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Save)->setText(QStringLiteral("Сохранить"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
  connect(buttons, &QDialogButtonBox::accepted, this, &FieldMappingDialog::save);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  resize(720, 560);
  preview();
}

QHash<QString, QString> FieldMappingDialog::mapping() const {
  QHash<QString, QString> out;
  for (std::size_t row = 0; row < roles_.size(); ++row) {
    const QString role = roles_[row]->currentData().toString();
    if (!role.isEmpty() && !out.contains(role))
      out.insert(role, table_->item(static_cast<int>(row), 0)->text());
  }
  return out;
}

void FieldMappingDialog::preview() {
  preview_->setPlainText(EditorPreviewNames(mapping(), kPreviewLines).join(u'\n'));
}

void FieldMappingDialog::save() {
  const QString name = name_->text().trimmed();
  if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\')) {
    ShowMessage(QStringLiteral("Задайте имя профиля (без знаков «/» и «\\»)."), MsgIcon::Warning);
    return;
  }
  if (kicad::ConventionNames().mid(0, 4).contains(name) || name == QLatin1String("russian")) {
    ShowMessage(QStringLiteral("Имя «%1» занято встроенным соглашением полей; выберите другое.").arg(name),
                MsgIcon::Warning);
    return;
  }
  kicad::SaveProfile(name, mapping());
  kicad::SetFieldProfile(name);
  saved_ = name;
  accept();
}

}  // namespace korvet
