// SPDX-License-Identifier: Apache-2.0
#include "sch/kicad5/Kicad5Editor.h"

#include <QFileInfo>

#include "sch/kicad/KicadLink.h"
#include "sch/kicad5/Kicad5Design.h"

namespace korvet::kicad5 {

namespace {

// The title block entries a field may refer to, under KiCad's variable names.
QHash<QString, QString> TitleVariables(const TitleBlock& t) {
  QHash<QString, QString> vars{{QStringLiteral("TITLE"), t.title},
                               {QStringLiteral("ISSUE_DATE"), t.date},
                               {QStringLiteral("REVISION"), t.rev},
                               {QStringLiteral("COMPANY"), t.company}};
  for (std::size_t i = 0; i < t.comments.size(); ++i)
    vars.insert(QStringLiteral("COMMENT%1").arg(i + 1), t.comments[i]);
  return vars;
}

class Kicad5Editor final : public kicad::KicadLink<Kicad5Design> {
 public:
  bool open(const QString& path, QString* error) override {
    return openAt(QFileInfo(path).absoluteFilePath(), error);
  }

  SchematicTitleBlock titleBlock() const override {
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

  bool setTitleBlock(const SchematicTitleBlock& block, QString* message) override {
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

 private:
  QHash<QString, QString> variables() const override { return TitleVariables(design_->titleBlock()); }
  bool takesLineBreaks() const override { return false; }
};

}  // namespace

kicad::KicadDesignLink& Link() {
  static Kicad5Editor link;
  return link;
}

}  // namespace korvet::kicad5
