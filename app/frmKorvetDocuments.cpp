// SPDX-License-Identifier: Apache-2.0
// The two document buttons: the parts list and the specification section,
// written beside the schematic as a workbook, a GOST-framed PDF or both (the
// format is chosen from the buttons' context menu and kept as a setting),
// opened in the desktop's application for the file, and named in the status bar.

#include <QActionGroup>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <memory>

#include "app/Desktop.h"
#include "app/DocumentNotice.h"
#include "app/OnceMessenger.h"
#include "app/PreviewDialog.h"
#include "app/WriteDocument.h"
#include "app/frmKorvet.h"
#include "db/WorkWithDB.h"
#include "documents/SchematicTitle.h"
#include "documents/VpModel.h"
#include "excel/VpWorkbook.h"
#include "excel/WorkWithExcel.h"
#include "naming/Message.h"
#include "pdf/DocToPdf.h"
#include "pdf/VpLayout.h"
#include "sch/Editor.h"

namespace korvet {
namespace {

// The busy cursor for as long as a document is being built.
class BusyCursor {
 public:
  BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyCursor() { QApplication::restoreOverrideCursor(); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

// A sheet name (a designation such as «АБВГ.123456.001 ПЭ3», or the schematic
// file name) made fit to be part of a file name.
QString FileNamePart(QString text) {
  for (const QString& suffix : {QStringLiteral(".kicad_sch"), QStringLiteral(".sch")}) {
    if (text.endsWith(suffix, Qt::CaseInsensitive)) {
      text.chop(suffix.size());
      break;
    }
  }
  for (QChar& c : text) {
    if (c.unicode() < 32 || QStringLiteral("/\\:*?\"<>|").contains(c)) c = QLatin1Char('_');
  }
  text = text.trimmed();
  return text.isEmpty() ? QStringLiteral("Корвет") : text;
}

// The formats a document button writes (setting "documents/format").
const QString kFormatKey = QStringLiteral("documents/format");
const QString kFormatXlsx = QStringLiteral("xlsx");
const QString kFormatPdf = QStringLiteral("pdf");
const QString kFormatBoth = QStringLiteral("both");

QStringList DocumentExtensions() {
  const QString format = QSettings().value(kFormatKey, kFormatXlsx).toString();
  if (format == kFormatPdf) return {QStringLiteral(".pdf")};
  if (format == kFormatBoth) return {QStringLiteral(".xlsx"), QStringLiteral(".pdf")};
  return {QStringLiteral(".xlsx")};
}

// One group of exclusive choices kept in a setting.
void AddChoices(QMenu& menu, const QString& title, const QString& key, const QString& current,
                const std::vector<std::pair<QString, QString>>& choices) {
  // A heading entry rather than a section: a section's text is clipped to the
  // width of the choices below it.
  if (!menu.isEmpty()) menu.addSeparator();
  QAction* heading = menu.addAction(title);
  heading->setEnabled(false);
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  auto* group = new QActionGroup(&menu);
  for (const auto& choice : choices) {
    QAction* action = menu.addAction(choice.first);
    action->setCheckable(true);
    action->setChecked(choice.second == current);
    group->addAction(action);
    QObject::connect(action, &QAction::triggered, &menu,
                     [key, value = choice.second] { QSettings().setValue(key, value); });
  }
}

void ShowDocumentMenu(QWidget* parent, const QPoint& at) {
  QMenu menu(parent);
  AddChoices(menu, QStringLiteral("Формат документов"), kFormatKey,
             QSettings().value(kFormatKey, kFormatXlsx).toString(),
             {{QStringLiteral("Excel (.xlsx)"), kFormatXlsx},
              {QStringLiteral("PDF"), kFormatPdf},
              {QStringLiteral("Excel и PDF"), kFormatBoth}});
  AddChoices(menu, QStringLiteral("Лист регистрации изменений (PDF)"),
             QStringLiteral("documents/changeSheet"),
             QSettings().value(QStringLiteral("documents/changeSheet"), QStringLiteral("auto")).toString(),
             {{QStringLiteral("Если листов больше трёх"), QStringLiteral("auto")},
              {QStringLiteral("Всегда"), QStringLiteral("on")},
              {QStringLiteral("Никогда"), QStringLiteral("off")}});
  AddChoices(menu, QStringLiteral("Шрифт документов PDF"), QStringLiteral("documents/font"),
             QSettings().value(QStringLiteral("documents/font"), QStringLiteral("gost")).toString(),
             {{QStringLiteral("ГОСТ 2.304, тип Б (Korvet GOST)"), QStringLiteral("gost")},
              {QStringLiteral("Liberation Sans курсив (как Arial)"), QStringLiteral("liberation")}});
  AddChoices(menu, QStringLiteral("Шрифт книг Excel"), QStringLiteral("documents/workbookFont"),
             QSettings().value(QStringLiteral("documents/workbookFont"), QStringLiteral("arial")).toString(),
             {{QStringLiteral("Arial"), QStringLiteral("arial")},
              {QStringLiteral("Korvet GOST (устанавливается с программой)"), QStringLiteral("gost")}});
  menu.exec(at);
}

}  // namespace

void frmKorvet::setUpDocumentFormats() {
  for (QPushButton* button : {cmdPE_, cmdSP_}) {
    button->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(button, &QWidget::customContextMenuRequested, this,
            [this, button](const QPoint& at) { ShowDocumentMenu(this, button->mapToGlobal(at)); });
  }
}

QString frmKorvet::DocumentPath(const QString& kind, const QString& extension) {
  const QString schematic = EditorFilePath();
  if (schematic.isEmpty()) return {};
  const QString key = lblSch_->text();
  DB2Title(key, titleBlock_);
  const QString name =
      FileNamePart(SheetNameFor(key, titleBlock_)) + QStringLiteral(" - ") + kind + extension;
  return QFileInfo(schematic).dir().filePath(name);
}

void frmKorvet::cmdPEClick() {
  makeDocument(true);
}

void frmKorvet::cmdSPClick() {
  makeDocument(false);
}

void frmKorvet::makeDocument(bool partsList) {
  const QString kind = partsList ? kKindPe : kKindSp;
  // Both formats run the same body: what it tells is told once.
  const OnceMessenger once;
  const std::optional<std::vector<documents::SpecItem>> items = DocumentItems(lblSch_->text(), kind);
  if (!items) {
    ShowMessage(QStringLiteral("Состав спецификации не прочитан из базы данных: %1").arg(DBFault()),
                MsgIcon::Critical);
    return;
  }
  QStringList written;
  for (const QString& extension : DocumentExtensions()) {
    const QString path = DocumentPath(kind, extension);
    if (path.isEmpty()) {
      ShowMessage(QStringLiteral("Нет доступа к sch-файлу"), MsgIcon::Critical);
      return;
    }
    const BusyCursor busy;
    // Only the parts list is laid out on framed pages in the workbook.
    if (WriteDocument(lblSch_->text(), partsList, kind, path, titleBlock_, true, *items)) written << path;
  }
  if (written.isEmpty()) return;
  announceDocuments(written);
  DocumentNotice::OpenDocuments(written);
}

// The list of purchased components, in the formats the buttons write, with the
// design's own title block where the database holds none.
void frmKorvet::cmdVPClick() {
  const OnceMessenger once;
  QStringList written;
  for (const QString& extension : DocumentExtensions()) {
    const QString path = DocumentPath(documents::kKindVp, extension);
    if (path.isEmpty()) {
      ShowMessage(QStringLiteral("Нет доступа к sch-файлу"), MsgIcon::Critical);
      return;
    }
    const BusyCursor busy;
    TitleBlock used = titleBlock_;
    CompleteTitle(documents::kKindVp, used);
    if (IsPdfPath(path) ? pdf::VpToPdf(path, used) : VpToExcel(path, used)) written << path;
  }
  if (written.isEmpty()) return;
  announceDocuments(written);
  DocumentNotice::OpenDocuments(written);
}

// The preview of a document: its sheets as they will print, saved from there
// under a name the user chooses (the buttons' name offered).
void frmKorvet::previewDocument(bool partsList) {
  const QString kind = partsList ? kKindPe : kKindSp;
  const QString path = DocumentPath(kind, QString());
  if (path.isEmpty()) {
    ShowMessage(QStringLiteral("Нет доступа к sch-файлу"), MsgIcon::Critical);
    return;
  }
  auto dialog = std::make_unique<PreviewDialog>(lblSch_->text(), kind, partsList, path, this);
  if (!dialog->hasPages()) return;
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog.get(), &PreviewDialog::documentWritten, this,
          [this](const QString& written) { announceDocuments({written}); });
  dialog.release()->open();  // the window owns it; it goes when closed
}

// The status bar names the files written and offers to open them and their folder.
void frmKorvet::announceDocuments(const QStringList& paths) {
  statusBar_->clearMessage();
  documentNotice_->announce(paths);
}

}  // namespace korvet
