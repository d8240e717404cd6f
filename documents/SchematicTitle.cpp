// SPDX-License-Identifier: Apache-2.0
#include "documents/SchematicTitle.h"

#include <QRegularExpression>
#include <array>

#include "documents/DocumentKinds.h"
#include "naming/Message.h"
#include "naming/Text.h"

namespace korvet {
namespace {

// The designation without the code of the document it names, «АБВГ.468332.001 Э3»
// and «АБВГ.468332.001Э3» alike -> «АБВГ.468332.001»; one without a code stays.
QString WithoutDocumentCode(const QString& designation) {
  static const QRegularExpression code(QStringLiteral("(?<=[0-9 ])\\s*[А-ЯЁA-Z]{1,3}[0-9]{0,2}$"));
  return Trim(QString(designation).remove(code));
}

// The product name: the title's first line. KiCad keeps a line break as "\n"; a
// title typed with the two characters "\" and "n" means the same.
QString ProductName(const QString& title) {
  QString text = title;
  text.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
  return text.section(u'\n', 0, 0).trimmed();
}

struct Signature {
  int comment;  // 1-based
  const char* code;
};

// The signature rows in the order the schematic's comments hold them.
constexpr std::array<Signature, 5> kSignatures{{
    {2, "DESI"},  // Разраб.
    {3, "CHEC"},  // Пров.
    {4, "APPR"},  // Утв.
    {5, "ADDF"},  // Т. контр., in the free signature row
    {6, "NCON"},  // Н. контр.
}};

}  // namespace

TitleBlock TitleFromSchematic(const SchematicTitleBlock& schematic, const QString& kind) {
  TitleBlock t;
  t.NAIM = ProductName(schematic.title);
  t.FIRM = schematic.company.trimmed();
  const QString product = WithoutDocumentCode(schematic.comments[0]);
  t.INDE = product;
  t.PERV = product;
  if (kind == kKindPe) {
    t.OBOZ = product.isEmpty() ? QString() : product + QStringLiteral(" ПЭ3");
    t.TDOC = kKindPe;
  } else {
    // The specification is the product's own document: its designation has no code.
    t.OBOZ = product;
  }
  for (const Signature& s : kSignatures)
    *t.field(QString::fromLatin1(s.code)) = schematic.comments[s.comment - 1].trimmed();
  if (!t.ADDF.isEmpty()) t.ADDB = QStringLiteral("Т. контр.");
  return t;
}

SchematicTitleBlock TitleIntoSchematic(const TitleBlock& record, SchematicTitleBlock block) {
  const auto put = [](QString& entry, const QString& text) {
    if (!text.trimmed().isEmpty()) entry = text.trimmed();
  };
  if (const QString name = record.NAIM.trimmed(); !name.isEmpty()) {
    // The kind of the drawing stays after the break, as KiCad ("\n") or the user ("\\n") wrote it.
    qsizetype cut = block.title.indexOf(u'\n');
    const qsizetype typed = block.title.indexOf(QStringLiteral("\\n"));
    if (cut < 0 || (typed >= 0 && typed < cut)) cut = typed;
    block.title = cut >= 0 ? name + block.title.mid(cut) : name;
  }
  put(block.company, record.FIRM);
  QString product = record.INDE.trimmed();
  if (product.isEmpty()) product = WithoutDocumentCode(record.OBOZ);
  if (!product.isEmpty() && product != WithoutDocumentCode(block.comments[0])) {
    const QString old = block.comments[0].trimmed();
    QString code = Trim(old.mid(WithoutDocumentCode(old).size()));
    if (code.isEmpty() || WithoutDocumentCode(old).isEmpty()) code = QStringLiteral("Э3");
    block.comments[0] = product + u' ' + code;
  }
  for (const Signature& s : kSignatures) {
    // The free signature row is the technical control only when it says so (or says nothing).
    if (QLatin1String(s.code) == QLatin1String("ADDF") && !record.ADDB.trimmed().isEmpty() &&
        record.ADDB.trimmed() != QStringLiteral("Т. контр."))
      continue;
    put(block.comments[static_cast<std::size_t>(s.comment - 1)], *record.field(QString::fromLatin1(s.code)));
  }
  return block;
}

TitleSource CompleteTitle(const QString& kind, TitleBlock& record) {
  if (record != TitleBlock{}) return TitleSource::Database;
  const SchematicTitleBlock own = EditorShownTitleBlock();
  if (own.isEmpty()) return TitleSource::None;
  record = TitleFromSchematic(own, kind);
  // «\nСхема электрическая принципиальная»: the kind without the product it is of.
  if (record.NAIM.isEmpty() && !own.title.trimmed().isEmpty()) {
    ShowMessage(QStringLiteral("%1: в заголовке основной надписи схемы (title) нет наименования изделия, "
                               "только вид документа; графа наименования останется пустой")
                    .arg(EditorFilePath()),
                MsgIcon::Warning);
  }
  return TitleSource::Schematic;
}

}  // namespace korvet
