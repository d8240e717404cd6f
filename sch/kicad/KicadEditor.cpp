// SPDX-License-Identifier: Apache-2.0
#include "sch/kicad/KicadEditor.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <optional>

#include "naming/DesignPlurals.h"
#include "naming/Message.h"
#include "sch/FileDesignLink.h"
#include "sch/WorkWithSCH.h"
#include "sch/kicad/DesignFields.h"
#include "sch/kicad/KicadDesign.h"
#include "sch/kicad/KicadFields.h"
#include "sch/kicad/KicadTitleBlock.h"

namespace korvet::kicad {

namespace {

int attribIndex(const QString& name) {
  for (std::size_t k = 0; k < kAttribNames.size(); ++k) {
    if (kAttribNames[k] == name) return static_cast<int>(k);
  }
  return -1;
}

// The lock file KiCad keeps beside a schematic it has open.
QString lockFileOf(const QString& path) {
  const QFileInfo info(path);
  return info.dir().filePath(QStringLiteral("~") + info.fileName() + QStringLiteral(".lck"));
}

class KicadEditor final : public FileDesignLink {
 public:
  bool open(const QString& path, QString* error) {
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
    std::optional<KicadDesign> design = load(root);
    if (!design) {
      if (error != nullptr) *error = fault_.text();
      return false;
    }
    path_ = root;
    fields_.reset();
    design_ = std::move(design);
    endConversation();
    readFields(true);
    warnIfOpenInKicad();
    return true;
  }

  void close() {
    fields_.reset();
    design_.reset();
    path_.clear();
    SetDesignPlurals({});
    endConversation();
  }

  QString fieldsReport() const { return fields_ ? fields_->report() : QString(); }

  std::vector<FieldStat> fieldStats() const {
    std::vector<FieldStat> out;
    if (!design_) return out;
    QHash<QString, int> at;
    for (const Component& c : design_->components()) {
      const UnitRef& u = c.units[static_cast<std::size_t>(c.lowest)];
      const KicadSheet& sheet = design_->files()[static_cast<std::size_t>(u.file)].sheet;
      for (const Field& f : sheet.symbols()[static_cast<std::size_t>(u.symbol)].fields) {
        if (f.name == QStringLiteral("Reference")) continue;
        auto it = at.find(f.name);
        if (it == at.end()) {
          it = at.insert(f.name, static_cast<int>(out.size()));
          out.push_back({f.name, 0, {}});
        }
        FieldStat& stat = out[static_cast<std::size_t>(*it)];
        ++stat.count;
        const QString value = sheet.fieldValue(f);
        if (stat.sample.isEmpty() && !value.trimmed().isEmpty()) stat.sample = value;
      }
    }
    return out;
  }

  QStringList previewNames(const QHash<QString, QString>& fieldByRole, int count) const {
    if (!design_) return {};
    return DesignFields::Preview(*design_, path_, *MakeMappedConvention(QString(), fieldByRole), count);
  }

  SchematicTitleBlock titleBlock() const {
    if (!design_) return {};
    // Without edits the file is the truth: KiCad may have written it since.
    return design_->modified() ? design_->titleBlock() : TitleBlockOfFile(path_);
  }

  bool setTitleBlock(const SchematicTitleBlock& block, QString* message) {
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

  QString path() const { return path_; }
  bool modified() const { return design_ && design_->modified(); }
  const EditorFault& fault() const { return fault_; }

  std::int32_t TOpenDesign(std::int32_t, std::int32_t, const QString&, TConversation& conv) override {
    if (!design_) return DBX_NO_CONNECTION;
    if (!followDisk()) return DBX_UNABLE_TO_OPEN_FILE;
    beginConversation(conv);
    return DBX_OK;
  }

  std::int32_t TGetFirstCompAttribute(TConversation& conv, const QString& refDes, TAttribute& attr) override {
    if (!valid(conv)) return DBX_INVALID_CONV_HANDLE;
    const int comp = find(FieldText(refDes));
    if (comp < 0) return DBX_COMPONENT_NOT_FOUND;
    attrComp_ = comp;
    attrs_.clear();
    // Every attribute is there to be read and written, whether or not the convention's
    // field is: a field is added only when a value is written into it.
    const ComponentReading& r = fields_->reading(comp);
    for (std::size_t k = 0; k < kAttribNames.size(); ++k)
      attrs_.push_back({static_cast<int>(k), r.attribs.at(static_cast<int>(k))});
    if (!r.leftOut.isEmpty()) attrs_.push_back({kLeftOutIndex, r.leftOut});
    attrPos_ = 0;
    return fillAttribute(attr);
  }

  std::int32_t TGetNextCompAttribute(TConversation& conv, TAttribute& attr) override {
    if (!valid(conv)) return DBX_INVALID_CONV_HANDLE;
    if (attrComp_ < 0) return DBX_GETFIRST_NOT_CALLED;
    if (attrPos_ < static_cast<int>(attrs_.size())) ++attrPos_;
    return fillAttribute(attr);
  }

  std::int32_t TAddCompAttribute(TConversation& conv, const QString& refDes, TAttribute& attr) override {
    if (!valid(conv)) return DBX_INVALID_CONV_HANDLE;
    const QString ref = FieldText(refDes);
    const int comp = find(ref);
    if (comp < 0) return DBX_COMPONENT_NOT_FOUND;
    const int k = attribIndex(FieldText(attr.name));
    if (k < 0) return DBX_INVALID_ATTRIBUTE_NAME;
    return writeAttribute(comp, k, FieldText(attr.value));
  }

  std::int32_t TModifyCompAttribute(TConversation& conv, const QString& refDes, TAttribute& attr) override {
    if (!valid(conv)) return DBX_INVALID_CONV_HANDLE;
    const QString ref = FieldText(refDes);
    const int comp = find(ref);
    if (comp < 0) return DBX_COMPONENT_NOT_FOUND;
    // The record names the attribute it was read as; it must still be that one.
    const int k = attribIndex(FieldText(attr.name));
    if (k < 0 || attr.compId != comp || attr.attrId != k) return DBX_ITEM_NOT_FOUND;
    return writeAttribute(comp, k, FieldText(attr.value));
  }

  std::int32_t TSaveDesign(TConversation& conv) override {
    if (!valid(conv)) return DBX_INVALID_CONV_HANDLE;
    if (!design_->modified()) return writeRefused_ ? DBX_ILLEGAL_OPERATION : DBX_OK;
    const auto& files = design_->files();
    for (const DesignFile& f : files) {
      if (f.sheet.modified() && pcad::StampOf(f.path) != std::optional<pcad::FileStamp>(f.stamp)) {
        fault_ = {f.path,
                  QStringLiteral("файл изменён на диске после того, как был прочитан; схема не записана, "
                                 "чтобы не затереть эти изменения")};
        return DBX_CACHE_CONFLICT;
      }
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
      if (!files[i].sheet.modified()) continue;
      QString why;
      pcad::ReplaceFailure failure = pcad::ReplaceFailure::None;
      // The stamp is checked again under the save lock, up to the rename.
      const std::optional<pcad::FileStamp> stamp =
          pcad::ReplaceSchematicFile(files[i].path, files[i].sheet.render(), &why, files[i].stamp, &failure);
      if (!stamp) {
        fault_ = {files[i].path, why};
        return failure == pcad::ReplaceFailure::Changed || failure == pcad::ReplaceFailure::Busy
                   ? DBX_CACHE_CONFLICT
                   : DBX_UNABLE_TO_OPEN_FILE;
      }
      design_->commit(static_cast<int>(i), *stamp);
    }
    return DBX_OK;
  }

 private:
  struct Attr {
    int index;  // into kAttribNames
    QString value;
  };

  // The attribute walk's entry that tells why a component stays out of the documents.
  static constexpr int kLeftOutIndex = static_cast<int>(kAttribNames.size());

  // A designator as the walk hands it out: an adjusted part carries its «*».
  int find(QString ref) const {
    if (ref.endsWith(u'*')) ref.chop(1);
    return design_->findComponent(ref);
  }

  // A design without edits follows its files: what KiCad wrote is read again. False
  // when the files no longer read.
  bool followDisk() {
    if (design_->modified() || !changedOnDisk()) return true;
    std::optional<KicadDesign> again = load(path_);
    if (!again) return false;
    fields_.reset();
    design_ = std::move(again);
    readFields(false);
    return true;
  }

  void readFields(bool tell) {
    fields_.emplace(*design_, path_, ForcedConvention());
    SetDesignPlurals(fields_->plurals());
    const QStringList faults = fields_->faults();
    if (tell && !faults.isEmpty())
      ShowMessage(QFileInfo(path_).fileName() + QStringLiteral(": ") + faults.join(u'\n'), MsgIcon::Warning,
                  MsgButtons::Ok);
  }

  // Writes attribute `k` into the field the design's convention keeps it in. A value
  // the field already holds changes nothing, and a blank value adds no field.
  std::int32_t writeAttribute(int comp, int k, const QString& value) {
    const QString ref = design_->components()[static_cast<std::size_t>(comp)].refDes;
    if (fields_->reading(comp).attribs.at(k) == value.trimmed()) return DBX_OK;
    QString why;
    const std::optional<FieldEdit> edit = fields_->edit(comp, k, value, &why);
    if (!edit) {
      fault_ = {path_, QStringLiteral("%1 компонента %2 не записан: %3")
                           .arg(kAttribNames[static_cast<std::size_t>(k)], ref, why)};
      ShowMessage(fault_.text(), MsgIcon::Warning, MsgButtons::Ok);
      return DBX_ILLEGAL_OPERATION;
    }
    const std::optional<QString> now = design_->fieldValue(comp, edit->field);
    if (now == edit->value || (!now && edit->value.trimmed().isEmpty())) return DBX_OK;
    if (!acceptable(ref, edit->field, edit->value)) return DBX_INVALID_ATTRIBUTE_VALUE;
    if (!writable()) return DBX_ILLEGAL_OPERATION;
    if (!confirmShared(comp, edit->field)) return DBX_MODIFY_ERROR;
    design_->write(comp, edit->field, edit->value, false);
    fields_->invalidate(comp);
    for (const QString& other : design_->sharers(comp)) fields_->invalidate(design_->findComponent(other));
    return DBX_OK;
  }

  std::optional<KicadDesign> load(const QString& root) {
    LoadFault f;
    std::optional<KicadDesign> design = KicadDesign::Load(root, &f);
    if (!design) {
      fault_ = {f.file, f.line > 0 ? QStringLiteral("строка %1: %2").arg(f.line).arg(f.text) : f.text};
      return std::nullopt;
    }
    writeRefused_ = false;
    return design;
  }

  // A value holds at most 255 characters (the width of the record's value field), as
  // in every link; a longer one is refused, never cut. KiCad fields may hold line
  // breaks (written escaped), so those stay.
  bool acceptable(const QString& ref, const QString& field, const QString& value) {
    if (value.size() <= kDbxMaxValueLength) return true;
    fault_ = {path_,
              QStringLiteral("значение поля «%1» компонента %2 не записано в схему: в нём %3 символов, а "
                             "значение атрибута вмещает не более %4")
                  .arg(field, ref)
                  .arg(value.size())
                  .arg(kDbxMaxValueLength)};
    ShowMessage(fault_.text(), MsgIcon::Warning, MsgButtons::Ok);
    return false;
  }

  bool changedOnDisk() const {
    for (const DesignFile& f : design_->files()) {
      if (pcad::StampOf(f.path) != std::optional<pcad::FileStamp>(f.stamp)) return true;
    }
    return false;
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
  bool writable() {
    const int version = design_->newestVersion();
    if (version <= kVersion9) return true;
    writeRefused_ = true;
    // The sheet file that carries the newer format is the one to name.
    QString newest = path_;
    for (const kicad::DesignFile& f : design_->files()) {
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

  // A symbol on a sheet used several times carries several designators: writing its
  // field changes them all. The user agrees once per conversation and set of designators.
  bool confirmShared(int comp, const QString& field) {
    const QStringList others = design_->sharers(comp);
    if (others.isEmpty()) return true;
    const QString ref = design_->components()[static_cast<std::size_t>(comp)].refDes;
    QStringList all = others;
    all.prepend(ref);
    all.sort();
    const QString key = all.join(QLatin1Char(' '));
    if (confirmed_.contains(key)) return true;
    const QString text =
        QStringLiteral(
            "Компонент %1 стоит на листе, который использован в схеме несколько раз: поле «%2» "
            "у него общее с %3. Изменить его у всех этих компонентов?")
            .arg(ref, field, others.join(QStringLiteral(", ")));
    if (ShowMessage(text, MsgIcon::Question, MsgButtons::YesNo) != MsgAnswer::Yes) {
      fault_ = {path_, QStringLiteral("поле «%1» компонента %2 не изменено: оно общее с %3")
                           .arg(field, ref, others.join(QStringLiteral(", ")))};
      return false;
    }
    confirmed_.insert(key);
    return true;
  }

  bool hasDesign() const override { return design_.has_value(); }
  QString designPath() const override { return path_; }
  int componentCount() const override { return static_cast<int>(design_->components().size()); }

  void conversationEnded() override {
    attrs_.clear();
    confirmed_.clear();
    toldReadOnly_ = false;
  }

  void describeComponent(int index, TComponent& comp) const override {
    const Component& c = design_->components()[static_cast<std::size_t>(index)];
    const bool adjusted = fields_->reading(index).adjusted;
    comp.refDes = RecordField(adjusted ? c.refDes + u'*' : c.refDes);
    comp.compType = RecordField(c.type);
  }

  std::int32_t fillAttribute(TAttribute& attr) const {
    if (attrPos_ >= static_cast<int>(attrs_.size())) return DBX_NO_MORE_ITEMS;
    const Attr& a = attrs_[static_cast<std::size_t>(attrPos_)];
    attr.refDes = RecordField(design_->components()[static_cast<std::size_t>(attrComp_)].refDes);
    attr.name = RecordField(a.index == kLeftOutIndex ? kLeftOutAttrib
                                                     : kAttribNames[static_cast<std::size_t>(a.index)]);
    attr.value = RecordField(a.value.left(kDbxMaxValueLength));
    attr.compId = attrComp_;
    attr.attrId = a.index;
    return DBX_OK;
  }

  std::optional<KicadDesign> design_;
  mutable std::optional<DesignFields> fields_;
  QString path_;
  EditorFault fault_;
  std::vector<Attr> attrs_;
  QSet<QString> confirmed_;
  bool toldReadOnly_ = false;
  bool writeRefused_ = false;
};

KicadEditor& editor() {
  static KicadEditor e;
  return e;
}

}  // namespace

bool OpenDesign(const QString& path, QString* error) {
  return editor().open(path, error);
}
void CloseDesign() {
  editor().close();
}
QString DesignPath() {
  return editor().path();
}
bool DesignModified() {
  return editor().modified();
}
const EditorFault& DesignFault() {
  return editor().fault();
}
DbxLink& editorLink() {
  return editor();
}
SchematicTitleBlock DesignTitleBlock() {
  return editor().titleBlock();
}
bool SetDesignTitleBlock(const SchematicTitleBlock& block, QString* message) {
  return editor().setTitleBlock(block, message);
}
QString FieldsReport() {
  return editor().fieldsReport();
}
std::vector<FieldStat> FieldStats() {
  return editor().fieldStats();
}
QStringList PreviewNames(const QHash<QString, QString>& fieldByRole, int count) {
  return editor().previewNames(fieldByRole, count);
}

}  // namespace korvet::kicad
