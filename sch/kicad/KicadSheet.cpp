// SPDX-License-Identifier: Apache-2.0
#include "sch/kicad/KicadSheet.h"

#include <algorithm>

#include "sch/kicad/KicadTitleBlock.h"

namespace korvet::kicad {

namespace {

// The first atom or string child of a list after its head, as text.
QString firstText(const SExpr& e, int list) {
  const int c = list >= 0 ? e.child(list, 1) : -1;
  return c >= 0 ? e.text(c) : QString();
}

int firstInt(const SExpr& e, int list, int fallback) {
  bool ok = false;
  const int value = firstText(e, list).toInt(&ok);
  return ok ? value : fallback;
}

bool yesFlag(const SExpr& e, int list, const char* name, bool fallback) {
  const int l = e.findList(list, name);
  if (l >= 0) return firstText(e, l) != QStringLiteral("no");
  for (int c = e.child(list, 1); c >= 0; c = e.node(c).next) {
    if (e.node(c).kind == SNode::Kind::Atom && e.atom(c) == name) return true;
  }
  return fallback;
}

// The blanks that stand before `pos` on its line; "" when something else does.
QByteArray indentBefore(const QByteArray& bytes, qsizetype pos) {
  qsizetype start = pos;
  while (start > 0 && (bytes[start - 1] == ' ' || bytes[start - 1] == '\t')) --start;
  if (start > 0 && bytes[start - 1] != '\n') return {};
  return bytes.mid(start, pos - start);
}

}  // namespace

std::optional<KicadSheet> KicadSheet::Parse(QByteArray bytes, SFault* fault) {
  auto fail = [&](int line, const QString& text) -> std::optional<KicadSheet> {
    if (fault != nullptr) *fault = {line, text};
    return std::nullopt;
  };
  std::optional<SExpr> parsed = SExpr::Parse(std::move(bytes), fault);
  if (!parsed) return std::nullopt;
  KicadSheet sheet;
  sheet.expr_ = std::move(*parsed);
  const SExpr& e = sheet.expr_;
  const int root = e.root();
  if (e.node(root).kind != SNode::Kind::List || e.head(root) != "kicad_sch")
    return fail(e.node(root).line, QStringLiteral("это не схема KiCad (нет заголовка kicad_sch)"));
  const int version = e.findList(root, "version");
  if (version < 0) return fail(e.node(root).line, QStringLiteral("не указана версия формата KiCad"));
  sheet.version_ = firstInt(e, version, 0);
  if (sheet.version_ < kOldestVersion) {
    return fail(e.node(version).line,
                QStringLiteral("версия формата %1 не поддерживается (нужна схема KiCad 6 или новее)")
                    .arg(firstText(e, version)));
  }
  sheet.uuid_ = firstText(e, e.findList(root, "uuid"));
  const qsizetype nl = e.bytes().indexOf('\n');
  if (nl > 0 && e.bytes()[nl - 1] == '\r') sheet.eol_ = "\r\n";

  for (int c = e.child(root, 1); c >= 0; c = e.node(c).next) {
    if (e.node(c).kind != SNode::Kind::List) continue;
    const QByteArray head = e.head(c);
    if (head == "symbol") {
      const int libId = e.findList(c, "lib_id");
      if (libId < 0) return fail(e.node(c).line, QStringLiteral("у символа нет lib_id"));
      PlacedSymbol s;
      s.node = c;
      const QString id = firstText(e, libId);
      s.libName = id.mid(id.indexOf(QLatin1Char(':')) + 1);
      s.uuid = firstText(e, e.findList(c, "uuid"));
      s.unit = firstInt(e, e.findList(c, "unit"), 1);
      s.inBom = yesFlag(e, c, "in_bom", true);
      s.dnp = yesFlag(e, c, "dnp", false);
      for (int p = e.child(c, 1); p >= 0; p = e.node(p).next) {
        if (e.node(p).kind != SNode::Kind::List) continue;
        const QByteArray ph = e.head(p);
        if (ph == "property") {
          const int name = e.child(p, 1);
          const int value = name >= 0 ? e.node(name).next : -1;
          if (value < 0 || e.node(value).kind == SNode::Kind::List || e.node(name).kind == SNode::Kind::List)
            return fail(e.node(p).line, QStringLiteral("поле символа без имени или значения"));
          s.fields.push_back({e.text(name), e.text(value), p, value, false});
        } else if (ph == "instances") {
          for (int proj = e.child(p, 1); proj >= 0; proj = e.node(proj).next) {
            if (e.head(proj) != "project") continue;
            for (int path = e.child(proj, 2); path >= 0; path = e.node(path).next) {
              if (e.head(path) != "path") continue;
              s.instances.push_back({firstText(e, path), firstText(e, e.findList(path, "reference")),
                                     firstInt(e, e.findList(path, "unit"), s.unit), QString(), -1, false});
            }
          }
        }
      }
      s.addedFrom = static_cast<int>(s.fields.size());
      sheet.symbols_.push_back(std::move(s));
    } else if (head == "sheet") {
      SheetRef ref;
      ref.uuid = firstText(e, e.findList(c, "uuid"));
      ref.line = e.node(c).line;
      for (int p = e.child(c, 1); p >= 0; p = e.node(p).next) {
        if (e.head(p) != "property") continue;
        const QString name = firstText(e, p);
        // Early KiCad 6 files may name the field in the user's language; its id is 1.
        if (name == QStringLiteral("Sheetfile") || name == QStringLiteral("Sheet file") ||
            firstInt(e, e.findList(p, "id"), -1) == 1) {
          const int value = e.child(p, 2);
          if (value >= 0) ref.file = e.text(value);
          ref.line = e.node(p).line;
        }
      }
      if (ref.file.isEmpty()) return fail(ref.line, QStringLiteral("у листа не указан файл"));
      sheet.sheets_.push_back(std::move(ref));
    } else if (head == "symbol_instances") {
      for (int path = e.child(c, 1); path >= 0; path = e.node(path).next) {
        if (e.head(path) != "path") continue;
        const int value = e.findList(path, "value");
        const int valueNode = value >= 0 ? e.child(value, 1) : -1;
        sheet.legacy_.push_back({firstText(e, path), firstText(e, e.findList(path, "reference")),
                                 firstInt(e, e.findList(path, "unit"), 1),
                                 valueNode >= 0 ? e.text(valueNode) : QString(), valueNode, false});
      }
    }
  }
  return sheet;
}

QString KicadSheet::fieldValue(const Field& f) const {
  if (version_ < kTildeLiteralVersion && f.value == QStringLiteral("~")) return {};
  return f.value;
}

bool KicadSheet::setField(int sym, int index, const QString& value) {
  Field& f = symbols_[static_cast<std::size_t>(sym)].fields[static_cast<std::size_t>(index)];
  if (fieldValue(f) == value) return false;
  f.value = value;
  f.edited = true;
  modified_ = true;
  return true;
}

int KicadSheet::addField(int sym, const QString& name, const QString& value) {
  PlacedSymbol& s = symbols_[static_cast<std::size_t>(sym)];
  s.fields.push_back({name, value, -1, -1, true});
  modified_ = true;
  return static_cast<int>(s.fields.size()) - 1;
}

void KicadSheet::setLegacyValue(int index, const QString& value) {
  SymbolInstance& i = legacy_[static_cast<std::size_t>(index)];
  if (i.valueNode < 0 || i.value == value) return;
  i.value = value;
  i.edited = true;
  modified_ = true;
}

SchematicTitleBlock KicadSheet::titleBlock() const {
  return title_ ? *title_ : TitleBlockOf(expr_);
}

bool KicadSheet::setTitleBlock(const SchematicTitleBlock& block) {
  if (titleBlock() == block) return false;
  title_ = block;
  modified_ = true;
  return true;
}

QByteArray KicadSheet::render() const {
  if (!modified_) return expr_.bytes();
  const QByteArray& in = expr_.bytes();
  struct Splice {
    qsizetype begin, end;
    QByteArray with;
  };
  std::vector<Splice> splices;
  for (const PlacedSymbol& s : symbols_) {
    for (int i = 0; i < s.addedFrom; ++i) {
      const Field& f = s.fields[static_cast<std::size_t>(i)];
      if (!f.edited) continue;
      const SNode& v = expr_.node(f.valueNode);
      splices.push_back({v.begin, v.end, QuoteString(f.value)});
    }
    if (s.addedFrom == static_cast<int>(s.fields.size())) continue;
    // Added fields go after the last property (or the last child) of the symbol.
    int lastProperty = -1;
    int lastChild = -1;
    for (int c = expr_.child(s.node, 1); c >= 0; c = expr_.node(c).next) {
      lastChild = c;
      if (expr_.head(c) == "property") lastProperty = c;
    }
    const int last = lastProperty >= 0 ? lastProperty : lastChild;
    const qsizetype at = last >= 0 ? expr_.node(last).end : expr_.node(s.node).end - 1;
    QByteArray text;
    for (std::size_t i = static_cast<std::size_t>(s.addedFrom); i < s.fields.size(); ++i)
      text.append(addedFieldText(s, s.fields[i], static_cast<int>(i) - s.addedFrom));
    splices.push_back({at, at, text});
  }
  for (const SymbolInstance& i : legacy_) {
    if (!i.edited) continue;
    const SNode& v = expr_.node(i.valueNode);
    splices.push_back({v.begin, v.end, QuoteString(i.value)});
  }
  if (title_) {
    for (ByteSplice& t : TitleBlockSplices(expr_, *title_, eol_))
      splices.push_back({t.begin, t.end, std::move(t.with)});
  }
  std::stable_sort(splices.begin(), splices.end(),
                   [](const Splice& a, const Splice& b) { return a.begin < b.begin; });
  QByteArray out;
  out.reserve(in.size() + 4096);
  qsizetype from = 0;
  for (const Splice& sp : splices) {
    out.append(in.constData() + from, sp.begin - from);
    out.append(sp.with);
    from = sp.end;
  }
  out.append(in.constData() + from, in.size() - from);
  return out;
}

// "(at X Y 0)" at the symbol's place: where KiCad puts a field it adds.
QByteArray KicadSheet::symbolAt(const PlacedSymbol& s) const {
  const int at = expr_.findList(s.node, "at");
  if (at < 0 || expr_.child(at, 2) < 0) return "(at 0 0 0)";
  return "(at " + expr_.atom(expr_.child(at, 1)) + " " + expr_.atom(expr_.child(at, 2)) + " 0)";
}

// A new field in the file's own form: a copy of the symbol's last hidden field with the
// name, value and position changed, or the form of the file's version when it has none.
QByteArray KicadSheet::addedFieldText(const PlacedSymbol& s, const Field& f, int extra) const {
  const QByteArray& in = expr_.bytes();
  int maxId = -1;
  int tmpl = -1;
  QByteArray indent;
  for (int i = 0; i < s.addedFrom; ++i) {
    const int p = s.fields[static_cast<std::size_t>(i)].node;
    maxId = std::max(maxId, firstInt(expr_, expr_.findList(p, "id"), -1));
    const int effects = expr_.findList(p, "effects");
    if (expr_.hasFlag(p, "hide") || (effects >= 0 && expr_.hasFlag(effects, "hide"))) tmpl = p;
    indent = indentBefore(in, expr_.node(p).begin);
  }
  if (s.addedFrom == 0) {
    indent = indentBefore(in, expr_.node(s.node).begin) + (version_ >= kVersion8 ? "\t" : "  ");
  }
  const int id = maxId >= 0 ? maxId + 1 + extra : -1;
  const QByteArray at = symbolAt(s);
  if (tmpl < 0) return eol_ + indent + synthesizedField(s, f, id, indent);
  // Splice the template: name, value, (at ...), (id ...).
  struct Cut {
    qsizetype begin, end;
    QByteArray with;
  };
  std::vector<Cut> cuts;
  const int nameNode = expr_.child(tmpl, 1);
  const int valueNode = expr_.child(tmpl, 2);
  cuts.push_back({expr_.node(nameNode).begin, expr_.node(nameNode).end, QuoteString(f.name)});
  cuts.push_back({expr_.node(valueNode).begin, expr_.node(valueNode).end, QuoteString(f.value)});
  const int atList = expr_.findList(tmpl, "at");
  if (atList >= 0) cuts.push_back({expr_.node(atList).begin, expr_.node(atList).end, at});
  const int idList = expr_.findList(tmpl, "id");
  if (idList >= 0 && id >= 0) {
    cuts.push_back({expr_.node(idList).begin, expr_.node(idList).end, "(id " + QByteArray::number(id) + ")"});
  }
  std::sort(cuts.begin(), cuts.end(), [](const Cut& a, const Cut& b) { return a.begin < b.begin; });
  QByteArray text = eol_ + indent;
  qsizetype from = expr_.node(tmpl).begin;
  for (const Cut& c : cuts) {
    text.append(in.constData() + from, c.begin - from);
    text.append(c.with);
    from = c.end;
  }
  text.append(in.constData() + from, expr_.node(tmpl).end - from);
  return text;
}

QByteArray KicadSheet::synthesizedField(const PlacedSymbol& s, const Field& f, int id,
                                        const QByteArray& indent) const {
  const QByteArray at = symbolAt(s);
  const QByteArray head = "(property " + QuoteString(f.name) + " " + QuoteString(f.value);
  if (version_ < kHideYesVersion) {
    const QByteArray idText = id >= 0 ? " (id " + QByteArray::number(id) + ")" : QByteArray();
    return head + idText + " " + at + eol_ + indent + "  (effects (font (size 1.27 1.27)) hide)" + eol_ +
           indent + ")";
  }
  const QByteArray i1 = eol_ + indent + "\t";
  const QByteArray i2 = i1 + "\t";
  const QByteArray font = i2 + "(font" + i2 + "\t(size 1.27 1.27)" + i2 + ")";
  if (version_ < kHideOnPropertyVersion) {
    return head + i1 + at + i1 + "(effects" + font + i2 + "(hide yes)" + i1 + ")" + eol_ + indent + ")";
  }
  return head + i1 + at + i1 + "(hide yes)" + i1 + "(effects" + font + i1 + ")" + eol_ + indent + ")";
}

}  // namespace korvet::kicad
