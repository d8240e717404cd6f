// SPDX-License-Identifier: Apache-2.0
#pragma once
// The status bar's notice after a document run: which files were written and
// in which folder, with «Открыть» (the files, in the desktop's programs for
// them) and «Открыть папку». Opening that fails is told in a message naming
// the files. The buttons answer their Alt keys and are never reached by Tab.

#include <QString>
#include <QStringList>
#include <QWidget>

class QLabel;
class QPushButton;

namespace korvet {

class DocumentNotice final : public QWidget {
  Q_OBJECT
 public:
  explicit DocumentNotice(QWidget* parent = nullptr);

  // Shows the notice for the files written (full paths, one folder).
  void announce(const QStringList& paths);
  // The notice as one line (also its tooltip).
  QString text() const { return text_; }
  QStringList paths() const { return paths_; }

  // Opens every file; one message names those the desktop could not open.
  // True when all opened.
  static bool OpenDocuments(const QStringList& paths);
  // Opens the folder in the desktop's file manager; a failure is told.
  static bool OpenFolder(const QString& folder);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void elide();

  QLabel* label_ = nullptr;
  QPushButton* open_ = nullptr;
  QPushButton* folder_ = nullptr;
  QString text_;
  QStringList paths_;
};

}  // namespace korvet
