// SPDX-License-Identifier: Apache-2.0
#include "sch/Editor.h"

#include <QFile>
#include <QFileInfo>

#include "sch/kicad/KicadEditor.h"
#include "sch/kicad5/Kicad5Editor.h"
#include "sch/kicad5/LegacySheet.h"
#include "sch/pcad/PcadEditor.h"

namespace korvet {

namespace {

SchematicFormat active = SchematicFormat::None;
SchematicFormat faultFrom = SchematicFormat::Pcad;

// The link of a KiCad format; nullptr for the others.
kicad::KicadDesignLink* kicadLink(SchematicFormat format) {
  switch (format) {
    case SchematicFormat::Kicad: return &kicad::Link();
    case SchematicFormat::Kicad5: return &kicad5::Link();
    default: return nullptr;
  }
}

bool hasSuffix(const QString& path, const char* suffix) {
  return path.endsWith(QLatin1String(suffix), Qt::CaseInsensitive);
}

// Every link but the one of `format` drops its design: one design is open at a time.
void closeAllBut(SchematicFormat format) {
  if (format != SchematicFormat::Pcad) pcad::CloseDesign();
  if (format != SchematicFormat::Kicad) kicad::Link().close();
  if (format != SchematicFormat::Kicad5) kicad5::Link().close();
}

}  // namespace

SchematicFormat FormatOfFile(const QString& path) {
  QFile f(path);
  QByteArray head;
  if (f.open(QIODevice::ReadOnly)) head = f.read(256);
  qsizetype i = head.startsWith("\xEF\xBB\xBF") ? 3 : 0;
  while (i < head.size() && QByteArrayView(" \t\r\n").contains(head[i])) ++i;
  head = head.mid(i);
  if (head.startsWith("(kicad_sch")) return SchematicFormat::Kicad;
  if (head.startsWith("ACCEL_ASCII")) return SchematicFormat::Pcad;
  if (head.startsWith(kicad5::kHeader)) return SchematicFormat::Kicad5;
  if (hasSuffix(path, ".kicad_sch") || hasSuffix(path, ".kicad_pro")) return SchematicFormat::Kicad;
  return SchematicFormat::Pcad;
}

bool OpenInEditor(const QString& path, QString* error) {
  const SchematicFormat format = FormatOfFile(path);
  faultFrom = format;
  kicad::KicadDesignLink* link = kicadLink(format);
  const bool opened = link != nullptr ? link->open(path, error) : pcad::OpenDesign(path, error);
  if (!opened) return false;
  closeAllBut(format);
  active = format;
  return true;
}

void CloseInEditor() {
  closeAllBut(SchematicFormat::None);
  active = SchematicFormat::None;
}

bool SaveEditorAs(const QString& path, QString* error) {
  if (active == SchematicFormat::Pcad) return pcad::SaveDesignAs(path, error);
  if (error != nullptr) {
    *error = path + QStringLiteral(
                        ": проект KiCad сохраняется только на своём месте (его листы ссылаются друг "
                        "на друга); скопируйте папку проекта и откройте копию");
  }
  return false;
}

QString EditorFilePath() {
  const kicad::KicadDesignLink* link = kicadLink(active);
  return link != nullptr ? link->path() : pcad::DesignPath();
}

bool EditorModified() {
  const kicad::KicadDesignLink* link = kicadLink(active);
  return link != nullptr ? link->modified() : pcad::DesignModified();
}

SchematicFormat EditorFormat() {
  return active;
}

const EditorFault& LastEditorFault() {
  const kicad::KicadDesignLink* link = kicadLink(faultFrom);
  return link != nullptr ? link->fault() : pcad::DesignFault();
}

bool SchematicTitleBlock::isEmpty() const {
  if (!title.isEmpty() || !company.isEmpty() || !date.isEmpty() || !revision.isEmpty()) return false;
  for (const QString& c : comments) {
    if (!c.isEmpty()) return false;
  }
  return true;
}

SchematicTitleBlock EditorTitleBlock() {
  const kicad::KicadDesignLink* link = kicadLink(active);
  return link != nullptr ? link->titleBlock() : SchematicTitleBlock{};
}

SchematicTitleBlock EditorShownTitleBlock() {
  const kicad::KicadDesignLink* link = kicadLink(active);
  return link != nullptr ? link->shownTitleBlock() : SchematicTitleBlock{};
}

SchematicTitleBlock KeepTextVariables(const SchematicTitleBlock& raw, const SchematicTitleBlock& shown,
                                      SchematicTitleBlock wanted) {
  const auto keep = [](QString& entry, const QString& was, const QString& showed) {
    if (entry == showed) entry = was;
  };
  keep(wanted.title, raw.title, shown.title);
  keep(wanted.company, raw.company, shown.company);
  keep(wanted.date, raw.date, shown.date);
  keep(wanted.revision, raw.revision, shown.revision);
  for (std::size_t i = 0; i < wanted.comments.size(); ++i)
    keep(wanted.comments[i], raw.comments[i], shown.comments[i]);
  return wanted;
}

bool SetEditorTitleBlock(const SchematicTitleBlock& block, QString* message) {
  if (kicad::KicadDesignLink* link = kicadLink(active)) return link->setTitleBlock(block, message);
  if (message != nullptr) {
    *message = active == SchematicFormat::Pcad
                   ? QStringLiteral("%1: у схемы P-CAD нет своей основной надписи").arg(EditorFilePath())
                   : QStringLiteral("схема не открыта");
  }
  return false;
}

QString EditorFieldsReport() {
  const kicad::KicadDesignLink* link = kicadLink(active);
  return link != nullptr ? link->fieldsReport() : QString();
}

std::vector<kicad::FieldStat> EditorFieldStats() {
  const kicad::KicadDesignLink* link = kicadLink(active);
  return link != nullptr ? link->fieldStats() : std::vector<kicad::FieldStat>{};
}

QStringList EditorPreviewNames(const QHash<QString, QString>& fieldByRole, int count) {
  const kicad::KicadDesignLink* link = kicadLink(active);
  return link != nullptr ? link->previewNames(fieldByRole, count) : QStringList{};
}

DbxLink& editorLink() {
  // Faults from here on are the open design's.
  if (active != SchematicFormat::None) faultFrom = active;
  if (kicad::KicadDesignLink* link = kicadLink(active)) return *link;
  return pcad::editorLink();
}

}  // namespace korvet
