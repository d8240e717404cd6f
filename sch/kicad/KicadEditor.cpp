// SPDX-License-Identifier: Apache-2.0
#include "sch/kicad/KicadEditor.h"

#include <QDir>
#include <QFileInfo>

#include "naming/Message.h"
#include "sch/kicad/KicadDesign.h"
#include "sch/kicad/KicadLink.h"
#include "sch/kicad/KicadTitleBlock.h"
#include "sch/kicad/TextVariables.h"

namespace korvet::kicad {

namespace {

// The lock file KiCad keeps beside a schematic it has open.
QString lockFileOf(const QString& path) {
  const QFileInfo info(path);
  return info.dir().filePath(QStringLiteral("~") + info.fileName() + QStringLiteral(".lck"));
}

class KicadEditor final : public KicadLink<KicadDesign> {
 public:
  bool open(const QString& path, QString* error) override {
    QString root = QFileInfo(path).absoluteFilePath();
    if (root.endsWith(QStringLiteral(".kicad_pro"), Qt::CaseInsensitive)) {
      root = root.left(root.size() - 4) + QStringLiteral("_sch");
      if (!QFileInfo::exists(root)) {
        fault_ = {QFileInfo(path).absoluteFilePath(),
                  QStringLiteral("рядом с проектом нет его схемы %1").arg(QFileInfo(root).fileName())};
        if (error != nullptr) *error = fault_.text();
        return false;
      }
    }
    if (!openAt(root, error)) return false;
    warnIfOpenInKicad();
    return true;
  }

  SchematicTitleBlock titleBlock() const override {
    if (!design_) return {};
    // Without edits the file is the truth: KiCad may have written it since.
    return design_->modified() ? design_->titleBlock() : TitleBlockOfFile(path_);
  }

  bool setTitleBlock(const SchematicTitleBlock& block, QString* message) override {
    if (!design_ || !followDisk()) {
      if (message != nullptr) *message = design_ ? fault_.text() : QStringLiteral("схема не открыта");
      return false;
    }
    if (!writable()) {
      if (message != nullptr) *message = fault_.text();
      return false;
    }
    design_->setTitleBlock(block);
    return true;
  }

 private:
  QHash<QString, QString> variables() const override {
    return DesignVariables(design_->files().front().sheet, path_);
  }

  void warnIfOpenInKicad() {
    for (const DesignFile& f : design_->files()) {
      const QString lock = lockFileOf(f.path);
      if (!QFileInfo::exists(lock)) continue;
      ShowMessage(QStringLiteral("Схема %1 сейчас открыта в KiCad (есть файл блокировки %2). Изменения, "
                                 "сохранённые здесь, KiCad затрёт своими при сохранении: закройте схему в "
                                 "KiCad или откройте её там заново после записи.")
                      .arg(QFileInfo(f.path).fileName(), QFileInfo(lock).fileName()),
                  MsgIcon::Warning, MsgButtons::Ok);
      return;
    }
  }

  // Files newer than the newest format this link knows are read but never written.
  bool writable() override {
    const int version = design_->newestVersion();
    if (version <= kVersion9) return true;
    writeRefused_ = true;
    // The sheet file that carries the newer format is the one to name.
    QString newest = path_;
    for (const DesignFile& f : design_->files()) {
      if (f.sheet.version() == version) {
        newest = f.path;
        break;
      }
    }
    fault_ = {newest,
              QStringLiteral("формат KiCad версии %1 новее KiCad 9.0: схема открыта только для чтения, "
                             "изменения в неё не записываются")
                  .arg(version)};
    if (!toldReadOnly_) ShowMessage(fault_.text(), MsgIcon::Warning, MsgButtons::Ok);
    toldReadOnly_ = true;
    return false;
  }
};

}  // namespace

kicad::KicadDesignLink& Link() {
  static KicadEditor link;
  return link;
}

}  // namespace korvet::kicad
