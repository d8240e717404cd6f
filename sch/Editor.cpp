// SPDX-License-Identifier: Apache-2.0
#include "sch/Editor.h"

#include <QFile>
#include <QFileInfo>

#include "sch/kicad/KicadEditor.h"
#include "sch/kicad/KicadTitleBlock.h"
#include "sch/kicad5/Kicad5Editor.h"
#include "sch/kicad5/LegacySheet.h"
#include "sch/pcad/PcadEditor.h"

namespace korvet {

namespace {

SchematicFormat active = SchematicFormat::None;
SchematicFormat faultFrom = SchematicFormat::Pcad;

bool hasSuffix(const QString& path, const char* suffix) {
  return path.endsWith(QLatin1String(suffix), Qt::CaseInsensitive);
}

// Every link but the one of `format` drops its design: one design is open at a time.
void closeAllBut(SchematicFormat format) {
  if (format != SchematicFormat::Pcad) pcad::CloseDesign();
  if (format != SchematicFormat::Kicad) kicad::CloseDesign();
  if (format != SchematicFormat::Kicad5) kicad5::CloseDesign();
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
  bool opened = false;
  switch (format) {
    case SchematicFormat::Kicad: opened = kicad::OpenDesign(path, error); break;
    case SchematicFormat::Kicad5: opened = kicad5::OpenDesign(path, error); break;
    default: opened = pcad::OpenDesign(path, error); break;
  }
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
  switch (active) {
    case SchematicFormat::Kicad: return kicad::DesignPath();
    case SchematicFormat::Kicad5: return kicad5::DesignPath();
    default: return pcad::DesignPath();
  }
}

bool EditorModified() {
  switch (active) {
    case SchematicFormat::Kicad: return kicad::DesignModified();
    case SchematicFormat::Kicad5: return kicad5::DesignModified();
    default: return pcad::DesignModified();
  }
}

SchematicFormat EditorFormat() {
  return active;
}

const EditorFault& LastEditorFault() {
  switch (faultFrom) {
    case SchematicFormat::Kicad: return kicad::DesignFault();
    case SchematicFormat::Kicad5: return kicad5::DesignFault();
    default: return pcad::DesignFault();
  }
}

bool SchematicTitleBlock::isEmpty() const {
  if (!title.isEmpty() || !company.isEmpty() || !date.isEmpty() || !revision.isEmpty()) return false;
  for (const QString& c : comments) {
    if (!c.isEmpty()) return false;
  }
  return true;
}

SchematicTitleBlock EditorTitleBlock() {
  switch (active) {
    case SchematicFormat::Kicad: return kicad::DesignTitleBlock();
    case SchematicFormat::Kicad5: return kicad5::DesignTitleBlock();
    default: return {};
  }
}

bool SetEditorTitleBlock(const SchematicTitleBlock& block, QString* message) {
  switch (active) {
    case SchematicFormat::Kicad: return kicad::SetDesignTitleBlock(block, message);
    case SchematicFormat::Kicad5: return kicad5::SetDesignTitleBlock(block, message);
    case SchematicFormat::Pcad:
      if (message != nullptr)
        *message = QStringLiteral("%1: у схемы P-CAD нет своей основной надписи").arg(EditorFilePath());
      return false;
    case SchematicFormat::None: break;
  }
  if (message != nullptr) *message = QStringLiteral("схема не открыта");
  return false;
}

QString EditorFieldsReport() {
  switch (active) {
    case SchematicFormat::Kicad: return kicad::FieldsReport();
    case SchematicFormat::Kicad5: return kicad5::FieldsReport();
    default: return {};
  }
}

std::vector<kicad::FieldStat> EditorFieldStats() {
  switch (active) {
    case SchematicFormat::Kicad: return kicad::FieldStats();
    case SchematicFormat::Kicad5: return kicad5::FieldStats();
    default: return {};
  }
}

QStringList EditorPreviewNames(const QHash<QString, QString>& fieldByRole, int count) {
  switch (active) {
    case SchematicFormat::Kicad: return kicad::PreviewNames(fieldByRole, count);
    case SchematicFormat::Kicad5: return kicad5::PreviewNames(fieldByRole, count);
    default: return {};
  }
}

DbxLink& editorLink() {
  // Faults from here on are the open design's.
  if (active != SchematicFormat::None) faultFrom = active;
  switch (active) {
    case SchematicFormat::Kicad: return kicad::editorLink();
    case SchematicFormat::Kicad5: return kicad5::editorLink();
    default: return pcad::editorLink();
  }
}

}  // namespace korvet
