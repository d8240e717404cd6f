// SPDX-License-Identifier: Apache-2.0
#include "sch/kicad/TextVariables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include "sch/kicad/KicadSheet.h"

namespace korvet::kicad {

namespace {

// Deeper nesting than this is taken for a cycle KiCad would not finish either.
constexpr int kMaxDepth = 32;

class Expander {
 public:
  Expander(const VariableResolver& resolve, QStringList* unknown) : resolve_(resolve), unknown_(unknown) {}

  std::optional<QString> run(const QString& text, QStringList& chain, QString* fault) {
    QString out;
    qsizetype pos = 0;
    while (true) {
      const qsizetype open = text.indexOf(QStringLiteral("${"), pos);
      if (open < 0) break;
      const qsizetype close = text.indexOf(u'}', open + 2);
      if (close < 0) {
        *fault = QStringLiteral("ссылка «%1» не закрыта скобкой «}»").arg(text.mid(open, 24));
        return std::nullopt;
      }
      out += text.mid(pos, open - pos);
      const QString name = text.mid(open + 2, close - open - 2);
      pos = close + 1;
      if (chain.contains(name) || chain.size() >= kMaxDepth) {
        *fault = QStringLiteral("ссылки по кругу: %1")
                     .arg((chain + QStringList{name}).join(QStringLiteral(" → ")));
        return std::nullopt;
      }
      const std::optional<QString> value = resolve_(name);
      if (!value) {
        if (unknown_ != nullptr && !unknown_->contains(name)) unknown_->append(name);
        out += text.mid(open, close + 1 - open);
        continue;
      }
      if (!value->contains(QStringLiteral("${"))) {
        out += *value;
        continue;
      }
      chain.append(name);
      const std::optional<QString> inner = run(*value, chain, fault);
      chain.removeLast();
      if (!inner) return std::nullopt;
      out += *inner;
    }
    out += text.mid(pos);
    return out;
  }

 private:
  const VariableResolver& resolve_;
  QStringList* unknown_;
};

QString TitleBlockEntry(const SExpr& e, int block, const char* name) {
  const int list = e.findList(block, name);
  return list < 0 || e.child(list, 1) < 0 ? QString() : e.text(e.child(list, 1));
}

}  // namespace

QString ExpandVariables(const QString& text, const VariableResolver& resolve, QStringList* unknown,
                        QString* fault) {
  if (!text.contains(QStringLiteral("${"))) return text;
  QStringList chain;
  QString why;
  const std::optional<QString> out = Expander(resolve, unknown).run(text, chain, &why);
  if (out) return *out;
  if (fault != nullptr) *fault = why;
  return text;
}

QHash<QString, QString> DesignVariables(const KicadSheet& root, const QString& rootPath) {
  QHash<QString, QString> vars;
  const SExpr& e = root.tree();
  const int block = e.findList(e.root(), "title_block");
  if (block >= 0) {
    vars.insert(QStringLiteral("TITLE"), TitleBlockEntry(e, block, "title"));
    vars.insert(QStringLiteral("ISSUE_DATE"), TitleBlockEntry(e, block, "date"));
    vars.insert(QStringLiteral("REVISION"), TitleBlockEntry(e, block, "rev"));
    vars.insert(QStringLiteral("COMPANY"), TitleBlockEntry(e, block, "company"));
    for (int c = e.child(block, 1); c >= 0; c = e.node(c).next) {
      if (e.head(c) != "comment" || e.child(c, 2) < 0) continue;
      vars.insert(QStringLiteral("COMMENT") + e.text(e.child(c, 1)), e.text(e.child(c, 2)));
    }
  }
  const QFileInfo info(rootPath);
  QFile project(info.dir().filePath(info.completeBaseName() + QStringLiteral(".kicad_pro")));
  if (project.open(QIODevice::ReadOnly)) {
    const QJsonObject text = QJsonDocument::fromJson(project.readAll())
                                 .object()
                                 .value(QStringLiteral("text_variables"))
                                 .toObject();
    for (auto it = text.begin(); it != text.end(); ++it) vars.insert(it.key(), it.value().toString());
  }
  return vars;
}

}  // namespace korvet::kicad
