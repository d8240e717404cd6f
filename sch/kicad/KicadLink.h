// SPDX-License-Identifier: Apache-2.0
#pragma once
// What the editor links over a KiCad design share, whatever release wrote its files
// (KiCad 6-9 .kicad_sch, KiCad 4-5 .sch): the design read into memory with its fields
// in the chosen convention, the attribute walk and writes through that convention, a
// symbol shared by the uses of a sheet written only when the user agrees, the files
// followed while there are no edits, and a save that replaces only edited files, none
// of them when any changed on disk since it was read.
//
// `Design` is KicadDesign or Kicad5Design: Load(root, LoadFault*), files() (path,
// sheet with modified() and render(), stamp), components() (refDes, type),
// findComponent, fieldValue, write, sharers, modified, commit.

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <optional>
#include <vector>

#include "naming/DesignPlurals.h"
#include "naming/Message.h"
#include "sch/WorkWithSCH.h"
#include "sch/kicad/DesignFields.h"
#include "sch/kicad/KicadDesignLink.h"
#include "sch/kicad/KicadFields.h"
#include "sch/kicad/TextVariables.h"
#include "sch/pcad/PcadFile.h"

namespace korvet::kicad {

template <class Design>
class KicadLink : public KicadDesignLink {
 public:
  QString fieldsReport() const override { return fields_ ? fields_->report() : QString(); }
  QString path() const override { return path_; }
  bool modified() const override { return design_ && design_->modified(); }
  const EditorFault& fault() const override { return fault_; }

  std::vector<FieldStat> fieldStats() const override {
    return design_ ? DesignFields::Stats(*design_) : std::vector<FieldStat>{};
  }

  QStringList previewNames(const QHash<QString, QString>& fieldByRole, int count) const override {
    if (!design_) return {};
    return DesignFields::Preview(*design_, variables(), *MakeMappedConvention(QString(), fieldByRole), count);
  }

  SchematicTitleBlock shownTitleBlock() const override {
    SchematicTitleBlock block = titleBlock();
    if (!design_) return block;
    const QHash<QString, QString> vars = variables();
    const VariableResolver resolve = [&vars](const QString& name) -> std::optional<QString> {
      const auto it = vars.constFind(name);
      return it == vars.constEnd() ? std::nullopt : std::optional<QString>(*it);
    };
    const auto expand = [&resolve](QString& text) {
      text = ExpandVariables(text, resolve, nullptr, nullptr);
    };
    expand(block.title);
    expand(block.company);
    expand(block.date);
    expand(block.revision);
    for (QString& comment : block.comments) expand(comment);
    return block;
  }

  void close() override {
    // The plurals are the open design's: a link that holds none leaves them be, as
    // every link is closed when another one opens a design.
    if (design_) SetDesignPlurals({});
    fields_.reset();
    design_.reset();
    path_.clear();
    endConversation();
  }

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
    // The supplier: the field the convention maps to it, else one named as a supplier
    // whatever the convention; only the purchased items list asks for it.
    if (!r.attribs.supplier.isEmpty()) {
      attrs_.push_back({kSupplierIndex, r.attribs.supplier, kSupplierAttrib});
    } else if (std::optional<Attr> supplier = supplierField(comp)) {
      attrs_.push_back(*supplier);
    }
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
    const int comp = find(FieldText(refDes));
    if (comp < 0) return DBX_COMPONENT_NOT_FOUND;
    const int k = AttribIndex(FieldText(attr.name));
    if (k < 0) return DBX_INVALID_ATTRIBUTE_NAME;
    return writeAttribute(comp, k, FieldText(attr.value));
  }

  std::int32_t TModifyCompAttribute(TConversation& conv, const QString& refDes, TAttribute& attr) override {
    if (!valid(conv)) return DBX_INVALID_CONV_HANDLE;
    const int comp = find(FieldText(refDes));
    if (comp < 0) return DBX_COMPONENT_NOT_FOUND;
    // The record names the attribute it was read as; it must still be that one.
    const int k = AttribIndex(FieldText(attr.name));
    if (k < 0 || attr.compId != comp || attr.attrId != k) return DBX_ITEM_NOT_FOUND;
    return writeAttribute(comp, k, FieldText(attr.value));
  }

  std::int32_t TSaveDesign(TConversation& conv) override {
    if (!valid(conv)) return DBX_INVALID_CONV_HANDLE;
    if (!design_->modified()) return writeRefused_ ? DBX_ILLEGAL_OPERATION : DBX_OK;
    const auto& files = design_->files();
    // Every edited file is checked before any is written, so that a design is not left
    // half saved over a file someone else changed.
    for (const auto& f : files) {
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

 protected:
  // The text variables a field may refer to (title block, project).
  virtual QHash<QString, QString> variables() const = 0;
  // False (with fault_ set and told) when the design may be read but not written.
  virtual bool writable() { return true; }
  // Whether a field may hold a line break (KiCad 6-9 write it escaped; a KiCad 5 field
  // is one line of the file).
  virtual bool takesLineBreaks() const { return true; }

  // Reads the design at `root` and makes it the open one; false with `error` (and
  // fault_) naming the file and the fault, the design open before staying open.
  bool openAt(const QString& root, QString* error) {
    std::optional<Design> design = load(root);
    if (!design) {
      if (error != nullptr) *error = fault_.text();
      return false;
    }
    path_ = root;
    fields_.reset();
    design_ = std::move(design);
    endConversation();
    readFields(true);
    return true;
  }

  // A design without edits follows its files: what KiCad wrote is read again. False
  // when the files no longer read.
  bool followDisk() {
    if (design_->modified() || !changedOnDisk()) return true;
    std::optional<Design> again = load(path_);
    if (!again) return false;
    fields_.reset();
    design_ = std::move(again);
    readFields(false);
    return true;
  }

  std::optional<Design> design_;
  mutable std::optional<DesignFields> fields_;
  QString path_;
  EditorFault fault_;
  bool toldReadOnly_ = false;
  bool writeRefused_ = false;

 private:
  struct Attr {
    int index;  // into kAttribNames
    QString value;
    QString name = {};  // the field's own name, for an entry that is none of the seven
  };

  // The attribute walk's entry that tells why a component stays out of the documents.
  static constexpr int kLeftOutIndex = static_cast<int>(kAttribNames.size());
  // The entry of a field naming the part's supplier (read only).
  static constexpr int kSupplierIndex = kLeftOutIndex + 1;

  std::optional<Attr> supplierField(int comp) const {
    for (const auto& [name, value] : design_->fieldsOf(comp)) {
      if (IsSupplierAttribute(name)) return Attr{kSupplierIndex, value, name};
    }
    return std::nullopt;
  }

  static int AttribIndex(const QString& name) {
    for (std::size_t k = 0; k < kAttribNames.size(); ++k) {
      if (kAttribNames[k] == name) return static_cast<int>(k);
    }
    return -1;
  }

  // A designator as the walk hands it out: an adjusted part carries its «*».
  int find(QString ref) const {
    if (ref.endsWith(u'*')) ref.chop(1);
    return design_->findComponent(ref);
  }

  std::optional<Design> load(const QString& root) {
    LoadFault f;
    std::optional<Design> design = Design::Load(root, &f);
    if (!design) {
      fault_ = {f.file, f.line > 0 ? QStringLiteral("строка %1: %2").arg(f.line).arg(f.text) : f.text};
      return std::nullopt;
    }
    writeRefused_ = false;
    return design;
  }

  void readFields(bool tell) {
    fields_.emplace(*design_, variables(), ForcedConvention());
    SetDesignPlurals(fields_->plurals());
    const QStringList faults = fields_->faults();
    if (tell && !faults.isEmpty())
      ShowMessage(QFileInfo(path_).fileName() + QStringLiteral(": ") + faults.join(u'\n'), MsgIcon::Warning,
                  MsgButtons::Ok);
  }

  // Writes attribute `k` into the field the design's convention keeps it in. A value
  // the field already holds changes nothing, and a blank value adds no field.
  std::int32_t writeAttribute(int comp, int k, const QString& value) {
    const QString ref = design_->refDesOf(comp);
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

  // A value holds at most 255 characters (the width of the record's value field), as
  // in every link; a longer one is refused, never cut.
  bool acceptable(const QString& ref, const QString& field, const QString& value) {
    QString why;
    if (value.size() > kDbxMaxValueLength) {
      why = QStringLiteral("в нём %1 символов, а значение атрибута вмещает не более %2")
                .arg(value.size())
                .arg(kDbxMaxValueLength);
    } else if (!takesLineBreaks() &&
               (value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r')))) {
      why = QStringLiteral("в нём перевод строки, а поле схемы KiCad 5 занимает одну строку");
    } else {
      return true;
    }
    fault_ = {
        path_,
        QStringLiteral("значение поля «%1» компонента %2 не записано в схему: %3").arg(field, ref, why)};
    ShowMessage(fault_.text(), MsgIcon::Warning, MsgButtons::Ok);
    return false;
  }

  bool changedOnDisk() const {
    for (const auto& f : design_->files()) {
      if (pcad::StampOf(f.path) != std::optional<pcad::FileStamp>(f.stamp)) return true;
    }
    return false;
  }

  // A symbol on a sheet used several times carries several designators: writing its
  // field changes them all. The user agrees once per conversation and set of designators.
  bool confirmShared(int comp, const QString& field) {
    const QStringList others = design_->sharers(comp);
    if (others.isEmpty()) return true;
    const QString ref = design_->refDesOf(comp);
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
  int componentCount() const override { return design_->componentCount(); }

  void conversationEnded() override {
    attrs_.clear();
    confirmed_.clear();
    toldReadOnly_ = false;
  }

  void describeComponent(int index, TComponent& comp) const override {
    const auto& c = design_->components()[static_cast<std::size_t>(index)];
    const bool adjusted = fields_->reading(index).adjusted;
    comp.refDes = RecordField(adjusted ? c.refDes + u'*' : c.refDes);
    comp.compType = RecordField(c.type);
  }

  std::int32_t fillAttribute(TAttribute& attr) const {
    if (attrPos_ >= static_cast<int>(attrs_.size())) return DBX_NO_MORE_ITEMS;
    const Attr& a = attrs_[static_cast<std::size_t>(attrPos_)];
    attr.refDes = RecordField(design_->refDesOf(attrComp_));
    attr.name = RecordField(a.index == kLeftOutIndex    ? kLeftOutAttrib
                            : a.index == kSupplierIndex ? a.name
                                                        : kAttribNames[static_cast<std::size_t>(a.index)]);
    attr.value = RecordField(a.value.left(kDbxMaxValueLength));
    attr.compId = attrComp_;
    attr.attrId = a.index;
    return DBX_OK;
  }

  std::vector<Attr> attrs_;
  QSet<QString> confirmed_;
};

}  // namespace korvet::kicad
