// SPDX-License-Identifier: Apache-2.0
#pragma once
// The strip of variable data for versions (исполнения) above the component
// list: a caption, two empty side cells and three cells — the code, the
// designation of the base document and the litera. It shows under the grid's
// header when the list is switched to variable data.

class QLabel;
class QLineEdit;
class QString;
class QWidget;

namespace korvet {

class VariableDataStrip {
 public:
  // Creates the cells on `form` at their window places, behind the grid that
  // covers them in the constant-data view.
  explicit VariableDataStrip(QWidget* form);

  // Shows or hides the three text cells (the caption and side cells stay).
  void VisibilitiTxtIsp(bool visible);
  // The designation cell: the document designation up to its first blank.
  void setDesignation(const QString& head);
  QString designation() const;

 private:
  QLabel* label4_ = nullptr;
  QLabel* label6_ = nullptr;
  QLabel* label5_ = nullptr;
  QLineEdit* txtCodeIsp_ = nullptr;
  QLineEdit* txtObozIsp_ = nullptr;
  QLineEdit* txtLiteIsp_ = nullptr;
};

}  // namespace korvet
