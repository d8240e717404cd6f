// SPDX-License-Identifier: Apache-2.0
#include "sch/pcad/PcadEditor.h"

#include <QFileInfo>
#include <QSet>
#include <optional>

#include "naming/Message.h"
#include "sch/FileDesignLink.h"
#include "sch/pcad/PcadDesign.h"
#include "sch/pcad/PcadFile.h"

namespace korvet {

namespace {

using pcad::PcadDesign;

QString withLine(const pcad::ParseFault& f) {
  if (f.line <= 0) return f.text;
  return QStringLiteral("строка %1: %2").arg(f.line).arg(f.text);
}

class PcadEditor final : public FileDesignLink {
 public:
  bool open(const QString& path, QString* error) {
    const QString file = QFileInfo(path).absoluteFilePath();
    std::optional<Loaded> loaded = load(file);
    if (!loaded) {
      if (error != nullptr) *error = fault_.text();
      return false;
    }
    path_ = file;
    stamp_ = loaded->stamp;
    design_ = std::move(loaded->design);
    endConversation();
    return true;
  }

  void close() {
    design_.reset();
    path_.clear();
    endConversation();
  }

  // Writes the design, edits included, to `target` (atomically, the way a save
  // replaces a file) and makes that file the open design.
  bool saveAs(const QString& target, QString* error) {
    if (!design_) return false;
    const QString file = QFileInfo(target).absoluteFilePath();
    QString why;
    const QByteArray bytes = design_->render();
    const std::optional<pcad::FileStamp> stamp = pcad::ReplaceSchematicFile(file, bytes, &why);
    if (!stamp) {
      fault_ = {file, why};
      if (error != nullptr) *error = fault_.text();
      return false;
    }
    pcad::ParseFault parseFault;
    std::optional<PcadDesign> fresh = PcadDesign::Parse(bytes, &parseFault);
    if (fresh) design_ = std::move(fresh);
    path_ = file;
    stamp_ = *stamp;
    endConversation();
    return true;
  }

  QString path() const { return path_; }
  bool modified() const { return design_ && design_->modified(); }
  const EditorFault& fault() const { return fault_; }

  std::int32_t TOpenDesign(std::int32_t, std::int32_t, const QString&, TConversation& conv) override {
    if (!design_) return DBX_NO_CONNECTION;
    // A design without edits follows its file: what another program wrote is read again.
    if (!design_->modified() && pcad::StampOf(path_) != std::optional<pcad::FileStamp>(stamp_)) {
      std::optional<Loaded> loaded = load(path_);
      if (!loaded) return DBX_UNABLE_TO_OPEN_FILE;
      stamp_ = loaded->stamp;
      design_ = std::move(loaded->design);
    }
    beginConversation(conv);
    return DBX_OK;
  }

  std::int32_t TGetFirstCompAttribute(TConversation& conv, const QString& refDes, TAttribute& attr) override {
    if (!valid(conv)) return DBX_INVALID_CONV_HANDLE;
    const int comp = resolve(FieldText(refDes));
    if (comp < 0) return -comp;
    attrComp_ = comp;
    attrPos_ = 0;
    return fillAttribute(attr);
  }

  std::int32_t TGetNextCompAttribute(TConversation& conv, TAttribute& attr) override {
    if (!valid(conv)) return DBX_INVALID_CONV_HANDLE;
    if (attrComp_ < 0) return DBX_GETFIRST_NOT_CALLED;
    if (attrPos_ < attrCount()) ++attrPos_;
    return fillAttribute(attr);
  }

  std::int32_t TAddCompAttribute(TConversation& conv, const QString& refDes, TAttribute& attr) override {
    if (!valid(conv)) return DBX_INVALID_CONV_HANDLE;
    const QString ref = FieldText(refDes);
    const int comp = resolve(ref);
    if (comp < 0) return -comp;
    const QString name = FieldText(attr.name);
    const QString value = FieldText(attr.value);
    if (!acceptable(ref, name, value)) return DBX_INVALID_ATTRIBUTE_VALUE;
    QChar bad;
    int index = -1;
    const auto result = design_->add(comp, name, value, &bad, &index);
    // Keep an attribute walk of this component on the attribute it stood on.
    if (result == PcadDesign::Edit::Ok && comp == attrComp_ && index <= attrPos_) ++attrPos_;
    return answer(result, ref, name, value, bad);
  }

  std::int32_t TModifyCompAttribute(TConversation& conv, const QString& refDes, TAttribute& attr) override {
    if (!valid(conv)) return DBX_INVALID_CONV_HANDLE;
    const QString ref = FieldText(refDes);
    if (design_->findComponent(ref) < 0) return DBX_COMPONENT_NOT_FOUND;
    // The record names the component and attribute it was read as (an attribute walk
    // settled which of several components with one designator); it must still be that one.
    const int comp = attr.compId;
    if (comp < 0 || comp >= componentCount() ||
        design_->components()[static_cast<std::size_t>(comp)].refDes != ref)
      return DBX_ITEM_NOT_FOUND;
    const auto& attrs = design_->components()[static_cast<std::size_t>(comp)].attrs;
    const QString name = FieldText(attr.name);
    if (attr.attrId < 0 || attr.attrId >= static_cast<int>(attrs.size()) ||
        attrs[static_cast<std::size_t>(attr.attrId)].name != name) {
      return DBX_ITEM_NOT_FOUND;
    }
    const QString value = FieldText(attr.value);
    if (!acceptable(ref, name, value)) return DBX_INVALID_ATTRIBUTE_VALUE;
    QChar bad;
    return answer(design_->modify(comp, attr.attrId, value, &bad), ref, name, value, bad);
  }

  std::int32_t TSaveDesign(TConversation& conv) override {
    if (!valid(conv)) return DBX_INVALID_CONV_HANDLE;
    if (!design_->modified()) return DBX_OK;  // the file already holds the design
    QString why;
    pcad::ReplaceFailure failure = pcad::ReplaceFailure::None;
    const QByteArray bytes = design_->render();
    const std::optional<pcad::FileStamp> stamp =
        pcad::ReplaceSchematicFile(path_, bytes, &why, stamp_, &failure);
    if (!stamp) {
      fault_ = {path_, why};
      return failure == pcad::ReplaceFailure::Write ? DBX_UNABLE_TO_OPEN_FILE : DBX_CACHE_CONFLICT;
    }
    // The written bytes are the new original: edits are no longer pending.
    pcad::ParseFault parseFault;
    std::optional<PcadDesign> fresh = PcadDesign::Parse(bytes, &parseFault);
    if (fresh) design_ = std::move(fresh);
    stamp_ = *stamp;
    return DBX_OK;
  }

 private:
  struct Loaded {
    PcadDesign design;
    pcad::FileStamp stamp;
  };

  std::optional<Loaded> load(const QString& file) {
    QString why;
    pcad::SweepStaleTemporaries(file);
    std::optional<pcad::FileRead> read = pcad::ReadSchematicFile(file, &why);
    if (!read) {
      fault_ = {file, why};
      return std::nullopt;
    }
    pcad::ParseFault parseFault;
    std::optional<PcadDesign> design = PcadDesign::Parse(std::move(read->bytes), &parseFault);
    if (!design) {
      fault_ = {file, withLine(parseFault)};
      return std::nullopt;
    }
    return Loaded{std::move(*design), read->stamp};
  }

  // The component a designator names: the one the component walk stands on when it
  // carries that designator, else the only one that does. A designator that several
  // components carry names none of them outside a walk: which part is meant cannot be
  // told. Answers the index, or a negative DBX status.
  int resolve(const QString& ref) const {
    if (compPos_ >= 0 && compPos_ < componentCount() &&
        design_->components()[static_cast<std::size_t>(compPos_)].refDes == ref) {
      return compPos_;
    }
    const int comp = design_->findComponent(ref);
    if (comp < 0) return -DBX_COMPONENT_NOT_FOUND;
    if (design_->isDuplicate(ref)) return -DBX_DUPLICATE_REFDES;
    return comp;
  }

  bool hasDesign() const override { return design_.has_value(); }
  QString designPath() const override { return path_; }
  int componentCount() const override { return static_cast<int>(design_->components().size()); }
  int attrCount() const {
    return static_cast<int>(design_->components()[static_cast<std::size_t>(attrComp_)].attrs.size());
  }

  void conversationEnded() override { toldBadValues_.clear(); }

  void describeComponent(int index, TComponent& comp) const override {
    const pcad::Component& c = design_->components()[static_cast<std::size_t>(index)];
    comp.refDes = RecordField(c.refDes);
    comp.compType = RecordField(c.type);
  }

  std::int32_t fillAttribute(TAttribute& attr) const {
    if (attrPos_ >= attrCount()) return DBX_NO_MORE_ITEMS;
    const pcad::Component& c = design_->components()[static_cast<std::size_t>(attrComp_)];
    const pcad::DesignAttr& a = c.attrs[static_cast<std::size_t>(attrPos_)];
    attr.refDes = RecordField(c.refDes);
    attr.name = RecordField(a.name);
    attr.value = RecordField(a.value.left(kDbxMaxValueLength));
    attr.compId = attrComp_;
    attr.attrId = attrPos_;
    return DBX_OK;
  }

  std::int32_t answer(PcadDesign::Edit result, const QString& ref, const QString& name, const QString& value,
                      QChar bad) {
    switch (result) {
      case PcadDesign::Edit::Ok: return DBX_OK;
      case PcadDesign::Edit::ReadOnly: return DBX_ILLEGAL_OPERATION;
      case PcadDesign::Edit::NoSuchAttr: return DBX_ITEM_NOT_FOUND;
      case PcadDesign::Edit::Duplicate: return DBX_DUPLICATE_ATTRIBUTE;
      case PcadDesign::Edit::BadName: return DBX_INVALID_ATTRIBUTE_NAME;
      case PcadDesign::Edit::BadChar: break;
    }
    tellBadChar(ref, name, value, bad);
    return DBX_INVALID_ATTRIBUTE_VALUE;
  }

  // A P-CAD attribute value is one line of at most 255 characters (the width of the
  // record's value field); a longer one or one with a line break is refused, never cut.
  bool acceptable(const QString& ref, const QString& name, const QString& value) {
    QString why;
    if (value.size() > kDbxMaxValueLength) {
      why = QStringLiteral("в нём %1 символов, а значение атрибута вмещает не более %2")
                .arg(value.size())
                .arg(kDbxMaxValueLength);
    } else if (value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r'))) {
      why = QStringLiteral("в нём есть перевод строки, а значение атрибута P-CAD — одна строка");
    } else {
      return true;
    }
    tell(QStringLiteral("Значение атрибута %1 компонента %2 не записано в схему: %3.").arg(name, ref, why),
         value);
    return false;
  }

  // The schematic file is Windows-1251: a character outside it cannot be stored.
  void tellBadChar(const QString& ref, const QString& name, const QString& value, QChar bad) {
    tell(
        QStringLiteral("Значение «%1» атрибута %2 компонента %3 не записано в схему: символа «%4» (U+%5) нет "
                       "в кодировке Windows-1251.")
            .arg(value, name, ref, QString(bad),
                 QStringLiteral("%1").arg(bad.unicode(), 4, 16, QLatin1Char('0')).toUpper()),
        value);
  }

  // A refused value is told once per value and conversation (a group write meets it
  // many times).
  void tell(const QString& text, const QString& value) {
    fault_ = {path_, text};
    if (toldBadValues_.contains(value)) return;
    toldBadValues_.insert(value);
    ShowMessage(text, MsgIcon::Warning, MsgButtons::Ok);
  }

  std::optional<PcadDesign> design_;
  QString path_;
  pcad::FileStamp stamp_;
  EditorFault fault_;
  QSet<QString> toldBadValues_;
};

PcadEditor& editor() {
  static PcadEditor e;
  return e;
}

}  // namespace

namespace pcad {

bool OpenDesign(const QString& path, QString* error) {
  return editor().open(path, error);
}
void CloseDesign() {
  editor().close();
}
bool SaveDesignAs(const QString& path, QString* error) {
  return editor().saveAs(path, error);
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

}  // namespace pcad

}  // namespace korvet
