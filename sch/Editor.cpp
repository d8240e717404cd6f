#include "sch/Editor.h"

#include <QFile>
#include <QFileInfo>

#include "sch/kicad/KicadEditor.h"
#include "sch/kicad/KicadTitleBlock.h"
#include "sch/pcad/PcadEditor.h"

namespace korvet {

namespace {

SchematicFormat active = SchematicFormat::None;
SchematicFormat faultFrom = SchematicFormat::Pcad;

bool hasSuffix(const QString& path, const char* suffix) {
  return path.endsWith(QLatin1String(suffix), Qt::CaseInsensitive);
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
  if (hasSuffix(path, ".kicad_sch") || hasSuffix(path, ".kicad_pro")) return SchematicFormat::Kicad;
  return SchematicFormat::Pcad;
}

bool OpenInEditor(const QString& path, QString* error) {
  const SchematicFormat format = FormatOfFile(path);
  faultFrom = format;
  const bool opened =
      format == SchematicFormat::Kicad ? kicad::OpenDesign(path, error) : pcad::OpenDesign(path, error);
  if (!opened) return false;
  // One design is open at a time.
  if (format == SchematicFormat::Kicad) {
    pcad::CloseDesign();
  } else {
    kicad::CloseDesign();
  }
  active = format;
  return true;
}

void CloseInEditor() {
  pcad::CloseDesign();
  kicad::CloseDesign();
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
  return active == SchematicFormat::Kicad ? kicad::DesignPath() : pcad::DesignPath();
}

bool EditorModified() {
  return active == SchematicFormat::Kicad ? kicad::DesignModified() : pcad::DesignModified();
}

SchematicFormat EditorFormat() {
  return active;
}

const EditorFault& LastEditorFault() {
  return faultFrom == SchematicFormat::Kicad ? kicad::DesignFault() : pcad::DesignFault();
}

bool SchematicTitleBlock::isEmpty() const {
  if (!title.isEmpty() || !company.isEmpty() || !date.isEmpty() || !revision.isEmpty()) return false;
  for (const QString& c : comments) {
    if (!c.isEmpty()) return false;
  }
  return true;
}

SchematicTitleBlock EditorTitleBlock() {
  if (active == SchematicFormat::Kicad) return kicad::TitleBlockOfFile(kicad::DesignPath());
  return {};
}

QString EditorFieldsReport() {
  return active == SchematicFormat::Kicad ? kicad::FieldsReport() : QString();
}

DbxLink& editorLink() {
  // Faults from here on are the open design's.
  if (active != SchematicFormat::None) faultFrom = active;
  return active == SchematicFormat::Kicad ? kicad::editorLink() : pcad::editorLink();
}

}  // namespace korvet
