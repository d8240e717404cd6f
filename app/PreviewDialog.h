// SPDX-License-Identifier: Apache-2.0
#pragma once
// «Предпросмотр»: the sheets of the parts list or the specification as they
// will print — the very pages the PDF is painted from — one sheet at a time,
// zoomed to the window's width or in and out, with the document saved from
// there as PDF or workbook.

#include <QDialog>
#include <QString>

#include "db/TitleBlock.h"
#include "pdf/DocToPdf.h"

class QLabel;
class QScrollArea;
class QPushButton;

namespace korvet {

class PreviewPage;

class PreviewDialog final : public QDialog {
  Q_OBJECT

 public:
  // The document `kind` of `schematicKey`; `suggested` is where the document
  // buttons would write it (without extension), offered when saving. `frame`:
  // the workbook laid out on framed pages, as the buttons write it.
  PreviewDialog(const QString& schematicKey, const QString& kind, bool frame, const QString& suggested,
                QWidget* parent = nullptr);
  ~PreviewDialog() override;

  // False when the document could not be laid out (the reason was told).
  bool hasPages() const { return !laid_.pages.empty(); }
  int pageCount() const { return static_cast<int>(laid_.pages.size()); }
  int currentPage() const { return current_; }  // from 0
  double zoom() const;                          // screen pixels per millimetre

  void showPage(int index);
  void fitWidth();
  void zoomBy(double factor);
  void savePdf();
  void saveExcel();

 signals:
  // A document was written from the preview.
  void documentWritten(const QString& path);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void save(const QString& extension);
  void updateControls();

  QString schematicKey_;
  QString kind_;
  bool frame_;
  QString suggested_;
  TitleBlock record_;
  std::vector<documents::SpecItem> items_;  // the specification's own lines
  DocumentPages laid_;
  int current_ = 0;
  bool fitted_ = false;

  PreviewPage* view_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QLabel* sheetLabel_ = nullptr;
  QPushButton* previous_ = nullptr;
  QPushButton* next_ = nullptr;
};

}  // namespace korvet
