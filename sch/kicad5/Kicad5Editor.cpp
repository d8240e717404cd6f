// SPDX-License-Identifier: Apache-2.0
#include "sch/kicad5/Kicad5Editor.h"

#include <QFileInfo>
#include <QSet>
#include <array>

#include "naming/DesignPlurals.h"
#include "naming/Message.h"
#include "sch/FileDesignLink.h"
#include "sch/WorkWithSCH.h"
#include "sch/kicad/KicadFields.h"
#include "sch/kicad5/Kicad5Design.h"
#include "sch/kicad5/Kicad5Fields.h"

namespace korvet::kicad5 {

namespace {

int attribIndex(const QString& name) {
  for (std::size_t k = 0; k < kAttribNames.size(); ++k) {
    if (kAttribNames[k] == name) return static_cast<int>(k);
  }
  return -1;
}

class Kicad5Editor final : public FileDesignLink {
 public:
  bool open(const QString& path, QString* error) {
    const QString root = QFileInfo(path).absoluteFilePath();
    std::optional<Kicad5Design> design = load(root);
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

  void close() {
    fields_.reset();
    design_.reset();
    SetDesignPlurals({});
    path_.clear();
    endConversation();
  }

  QString fieldsReport() const { return fields_ ? fields_->report() : QString(); }
  QString path() const { return path_; }
  bool modified() const { return design_ && design_->modified(); }
  const EditorFault& fault() const { return fault_; }
  SchematicTitleBlock titleBlock() const {
    SchematicTitleBlock out;
    if (!design_) return out;
    const TitleBlock& t = design_->titleBlock();
    out.title = t.title;
    out.company = t.company;
    out.date = t.date;
    out.revision = t.rev;
    for (std::size_t i = 0; i < t.comments.size() && i < out.comments.size(); ++i)
      out.comments[i] = t.comments[i];
    return out;
  }

  bool setTitleBlock(const SchematicTitleBlock& block, QString* message) {
    if (!design_ || !followDisk()) {
      if (message != nullptr) *message = design_ ? fault_.text() : QStringLiteral("схема не открыта");
      return false;
    }
    QList<int> skipped;
    design_->setTitleBlock(block, &skipped);
    if (!skipped.isEmpty() && message != nullptr) {
      QStringList numbers;
      for (const int n : skipped) numbers << QString::number(n);
      *message = QStringLiteral(
                     "%1: основная надпись схемы KiCad 5 хранит только комментарии 1-4; "
                     "комментарии %2 не записаны")
                     .arg(path_, numbers.join(QStringLiteral(", ")));
    }
    return true;
  }

  std::int32_t TOpenDesign(std::int32_t, std::int32_t, const QString&, TConversation& conv) override {
    if (!design_) return DBX_NO_CONNECTION;
    if (!followDisk()) return DBX_UNABLE_TO_OPEN_FILE;
    beginConversation(conv);
    return DBX_OK;
  }

  std::int32_t TGetFirstCompAttribute(TConversation& conv, const QString& refDes, TAttribute& attr) override {
    if (!valid(conv)) return DBX_INVALID_CONV_HANDLE;
    const int part = find(FieldText(refDes));
    if (part < 0) return DBX_COMPONENT_NOT_FOUND;
    attrComp_ = part;
    attrs_.clear();
    // Every attribute is there to be read and written, whether or not the convention's
    // field is: a field is added only when a value is written into it.
    const PartReading& r = fields_->reading(part);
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
    const int part = find(FieldText(refDes));
    if (part < 0) return DBX_COMPONENT_NOT_FOUND;
    const int k = attribIndex(FieldText(attr.name));
    if (k < 0) return DBX_INVALID_ATTRIBUTE_NAME;
    return writeAttribute(part, k, FieldText(attr.value));
  }

  std::int32_t TModifyCompAttribute(TConversation& conv, const QString& refDes, TAttribute& attr) override {
    if (!valid(conv)) return DBX_INVALID_CONV_HANDLE;
    const int part = find(FieldText(refDes));
    if (part < 0) return DBX_COMPONENT_NOT_FOUND;
    // The record names the attribute it was read as; it must still be that one.
    const int k = attribIndex(FieldText(attr.name));
    if (k < 0 || attr.compId != part || attr.attrId != k) return DBX_ITEM_NOT_FOUND;
    return writeAttribute(part, k, FieldText(attr.value));
  }

  std::int32_t TSaveDesign(TConversation& conv) override {
    if (!valid(conv)) return DBX_INVALID_CONV_HANDLE;
    if (!design_->modified()) return DBX_OK;
    const auto& files = design_->files();
    // Every edited file is checked before any is written, so that a design is not left
    // half saved over a file someone else changed.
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
    return design_->findPart(ref);
  }

  // A design without edits follows its files: what KiCad wrote is read again. False
  // when the files no longer read.
  bool followDisk() {
    if (design_->modified() || !changedOnDisk()) return true;
    std::optional<Kicad5Design> again = load(path_);
    if (!again) return false;
    fields_.reset();
    design_ = std::move(again);
    readFields(false);
    return true;
  }

  void readFields(bool tell) {
    fields_.emplace(*design_, kicad::ForcedConvention());
    SetDesignPlurals(fields_->plurals());
    const QStringList faults = fields_->faults();
    if (tell && !faults.isEmpty())
      ShowMessage(QFileInfo(path_).fileName() + QStringLiteral(": ") + faults.join(u'\n'), MsgIcon::Warning,
                  MsgButtons::Ok);
  }

  // Writes attribute `k` into the field the design's convention keeps it in. A value
  // the field already holds changes nothing, and a blank value adds no field.
  std::int32_t writeAttribute(int part, int k, const QString& value) {
    const QString ref = design_->parts()[static_cast<std::size_t>(part)].refDes;
    if (fields_->reading(part).attribs.at(k) == value.trimmed()) return DBX_OK;
    QString why;
    const std::optional<kicad::FieldEdit> edit = fields_->edit(part, k, value, &why);
    if (!edit) {
      fault_ = {path_, QStringLiteral("%1 компонента %2 не записан: %3")
                           .arg(kAttribNames[static_cast<std::size_t>(k)], ref, why)};
      ShowMessage(fault_.text(), MsgIcon::Warning, MsgButtons::Ok);
      return DBX_ILLEGAL_OPERATION;
    }
    const std::optional<QString> now = design_->fieldValue(part, edit->field);
    if (now == edit->value || (!now && edit->value.trimmed().isEmpty())) return DBX_OK;
    if (!acceptable(ref, edit->field, edit->value)) return DBX_INVALID_ATTRIBUTE_VALUE;
    if (!confirmShared(part, edit->field)) return DBX_MODIFY_ERROR;
    design_->write(part, edit->field, edit->value, false);
    fields_->invalidate(part);
    for (const QString& other : design_->sharers(part)) fields_->invalidate(design_->findPart(other));
    return DBX_OK;
  }

  std::optional<Kicad5Design> load(const QString& root) {
    LoadFault f;
    std::optional<Kicad5Design> design = Kicad5Design::Load(root, &f);
    if (!design) {
      fault_ = {f.file, f.line > 0 ? QStringLiteral("строка %1: %2").arg(f.line).arg(f.text) : f.text};
      return std::nullopt;
    }
    return design;
  }

  // A value holds at most 255 characters (the width of the record's value field), as in
  // every link; a longer one is refused, never cut. A KiCad 5 field is one line of the
  // file, so a line break cannot be written into it.
  bool acceptable(const QString& ref, const QString& field, const QString& value) {
    QString why;
    if (value.size() > kDbxMaxValueLength) {
      why = QStringLiteral("в нём %1 символов, а значение атрибута вмещает не более %2")
                .arg(value.size())
                .arg(kDbxMaxValueLength);
    } else if (value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r'))) {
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
    for (const DesignFile& f : design_->files()) {
      if (pcad::StampOf(f.path) != std::optional<pcad::FileStamp>(f.stamp)) return true;
    }
    return false;
  }

  // A component on a sheet used several times carries several designators: writing
  // its field changes them all. The user agrees once per conversation and set of
  // designators.
  bool confirmShared(int part, const QString& field) {
    const QStringList others = design_->sharers(part);
    if (others.isEmpty()) return true;
    const QString ref = design_->parts()[static_cast<std::size_t>(part)].refDes;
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
  int componentCount() const override { return static_cast<int>(design_->parts().size()); }

  void conversationEnded() override {
    attrs_.clear();
    confirmed_.clear();
  }

  void describeComponent(int index, TComponent& comp) const override {
    const Part& p = design_->parts()[static_cast<std::size_t>(index)];
    const bool adjusted = fields_->reading(index).adjusted;
    comp.refDes = RecordField(adjusted ? p.refDes + u'*' : p.refDes);
    comp.compType = RecordField(p.type);
  }

  std::int32_t fillAttribute(TAttribute& attr) const {
    if (attrPos_ >= static_cast<int>(attrs_.size())) return DBX_NO_MORE_ITEMS;
    const Attr& a = attrs_[static_cast<std::size_t>(attrPos_)];
    attr.refDes = RecordField(design_->parts()[static_cast<std::size_t>(attrComp_)].refDes);
    attr.name = RecordField(a.index == kLeftOutIndex ? kLeftOutAttrib
                                                     : kAttribNames[static_cast<std::size_t>(a.index)]);
    attr.value = RecordField(a.value.left(kDbxMaxValueLength));
    attr.compId = attrComp_;
    attr.attrId = a.index;
    return DBX_OK;
  }

  std::optional<Kicad5Design> design_;
  mutable std::optional<Kicad5Fields> fields_;
  QString path_;
  EditorFault fault_;
  std::vector<Attr> attrs_;
  QSet<QString> confirmed_;
};

Kicad5Editor& editor() {
  static Kicad5Editor e;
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
SchematicTitleBlock DesignTitleBlock() {
  return editor().titleBlock();
}
bool SetDesignTitleBlock(const SchematicTitleBlock& block, QString* message) {
  return editor().setTitleBlock(block, message);
}
DbxLink& editorLink() {
  return editor();
}
QString FieldsReport() {
  return editor().fieldsReport();
}

}  // namespace korvet::kicad5
