// SPDX-License-Identifier: Apache-2.0
#pragma once
// The user's own mapping of a KiCad design's fields: each field the components carry
// (with how many carry it and a sample value) gets a role, the first name lines show
// what the mapping reads, and the mapping is saved as a named profile that reads the
// design from then on.

#include <QDialog>
#include <QHash>
#include <vector>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QTableWidget;

namespace korvet {

class FieldMappingDialog : public QDialog {
 public:
  explicit FieldMappingDialog(QWidget* parent = nullptr);
  // The profile saved by the last accept; "" when none was.
  QString savedProfile() const { return saved_; }

 private:
  QHash<QString, QString> mapping() const;
  void preview();
  void save();

  QTableWidget* table_;
  QPlainTextEdit* preview_;
  QLineEdit* name_;
  std::vector<QComboBox*> roles_;
  QString saved_;
};

}  // namespace korvet
