// SPDX-License-Identifier: Apache-2.0
#include "sch/kicad5/LegacySheet.h"

#include <algorithm>

namespace korvet::kicad5 {

namespace {

const QString kStandardNames[] = {QStringLiteral("Reference"), QStringLiteral("Value"),
                                  QStringLiteral("Footprint"), QStringLiteral("Datasheet")};

// KiCad numbers a component's fields from 0 up; a number beyond this is a damaged line.
constexpr int kMaxFieldNumber = 9999;

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

// A cursor over one line (without its line end).
class Cursor {
 public:
  explicit Cursor(QByteArrayView text) : text_(text) {}

  qsizetype pos() const { return pos_; }
  bool atEnd() {
    skipBlanks();
    return pos_ >= text_.size();
  }
  void skipBlanks() {
    while (pos_ < text_.size() && isBlank(text_[pos_])) ++pos_;
  }
  QByteArray token() {
    skipBlanks();
    const qsizetype from = pos_;
    while (pos_ < text_.size() && !isBlank(text_[pos_])) ++pos_;
    return text_.sliced(from, pos_ - from).toByteArray();
  }
  bool atQuote() {
    skipBlanks();
    return pos_ < text_.size() && text_[pos_] == '"';
  }
  // A quoted string: \" is a quote and \\ a backslash; any other backslash stays as
  // written. False when the line ends before the closing quote.
  bool quoted(QString* value, qsizetype* from = nullptr, qsizetype* to = nullptr) {
    if (!atQuote()) return false;
    if (from != nullptr) *from = pos_;
    QByteArray out;
    for (qsizetype i = pos_ + 1; i < text_.size(); ++i) {
      const char c = text_[i];
      if (c == '"') {
        pos_ = i + 1;
        if (to != nullptr) *to = pos_;
        *value = QString::fromUtf8(out);
        return true;
      }
      if (c == '\\' && i + 1 < text_.size() && (text_[i + 1] == '"' || text_[i + 1] == '\\')) ++i;
      out += text_[i];
    }
    return false;
  }

 private:
  QByteArrayView text_;
  qsizetype pos_ = 0;
};

bool toInt(const QByteArray& token, int* out) {
  bool ok = false;
  const int v = token.toInt(&ok);
  if (!ok) return false;
  *out = v;
  return true;
}

// The value of key="value" on an AR line ("" with false when the key is absent).
bool arValue(QByteArrayView line, QByteArrayView key, QString* value) {
  const QByteArray pattern = key.toByteArray() + "=\"";
  const qsizetype at = line.indexOf(pattern);
  if (at < 0) return false;
  const qsizetype from = at + pattern.size();
  const qsizetype end = line.indexOf('"', from);
  if (end < 0) return false;
  *value = QString::fromUtf8(line.sliced(from, end - from));
  return true;
}

class Parser {
 public:
  Parser(const QByteArray& bytes, const std::vector<qsizetype>& starts, LineFault* fault)
      : bytes_(bytes), starts_(starts), fault_(fault) {}

  int lines() const { return static_cast<int>(starts_.size()) - 1; }

  // Line `i` without its line end.
  QByteArrayView line(int i) const {
    const qsizetype from = starts_[static_cast<std::size_t>(i)];
    qsizetype to = starts_[static_cast<std::size_t>(i) + 1];
    if (to > from && bytes_[to - 1] == '\n') --to;
    if (to > from && bytes_[to - 1] == '\r') --to;
    return QByteArrayView(bytes_).sliced(from, to - from);
  }

  bool fail(int line, const QString& text) {
    if (fault_ != nullptr) *fault_ = {line + 1, text};
    return false;
  }

  bool header(int* version) {
    QByteArrayView first = lines() > 0 ? line(0) : QByteArrayView();
    if (first.startsWith("\xEF\xBB\xBF")) first = first.sliced(3);
    if (!first.startsWith(kHeader))
      return fail(0, QStringLiteral("это не схема KiCad 5 (нет строки «%1»)").arg(kHeader));
    Cursor c(first.sliced(qstrlen(kHeader)));
    if (!toInt(c.token(), version)) return fail(0, QStringLiteral("не указана версия формата схемы"));
    if (*version > kNewestVersion) {
      return fail(0,
                  QStringLiteral("версия формата %1 новее той, что пишут KiCad 4 и 5 (%2); откройте схему в "
                                 "KiCad и сохраните её в формате .kicad_sch")
                      .arg(*version)
                      .arg(kNewestVersion));
    }
    if (*version < kOldestVersion) {
      return fail(0, QStringLiteral("версия формата %1 слишком старая (читаются версии %2-%3)")
                         .arg(*version)
                         .arg(kOldestVersion)
                         .arg(kNewestVersion));
    }
    return true;
  }

  // The line index of the block's end marker, or a fault when the block is not closed.
  bool blockEnd(int from, QByteArrayView name, QByteArrayView endMarker, int* end) {
    for (int i = from + 1; i < lines(); ++i) {
      const QByteArrayView l = line(i);
      if (l.startsWith(endMarker)) {
        *end = i;
        return true;
      }
      if (l.startsWith("$")) break;
    }
    return fail(from, QStringLiteral("блок %1 не закрыт строкой %2 (файл оборван или испорчен)")
                          .arg(QString::fromLatin1(name), QString::fromLatin1(endMarker)));
  }

  bool component(int from, int end, Component* comp) {
    comp->line = from + 1;
    bool haveL = false;
    bool haveU = false;
    comp->lastLine = from;
    for (int i = from + 1; i < end; ++i) {
      const QByteArrayView l = line(i);
      Cursor c(l);
      const QByteArray key = c.token();
      if (key == "L") {
        const QByteArray lib = c.token();
        const QByteArray ref = c.token();
        if (lib.isEmpty() || ref.isEmpty())
          return fail(i, QStringLiteral("в строке L нет имени символа и обозначения"));
        const qsizetype colon = lib.indexOf(':');
        comp->libName = QString::fromUtf8(colon >= 0 ? lib.mid(colon + 1) : lib);
        if (comp->reference.isEmpty()) comp->reference = QString::fromUtf8(ref);
        haveL = true;
      } else if (key == "U") {
        int convert = 0;
        if (!toInt(c.token(), &comp->unit) || !toInt(c.token(), &convert)) {
          return fail(i, QStringLiteral("в строке U нет номера секции"));
        }
        comp->timestamp = QString::fromUtf8(c.token()).toUpper();
        haveU = true;
      } else if (key == "P") {
        comp->x = c.token();
        comp->y = c.token();
        int n = 0;
        if (!toInt(comp->x, &n) || !toInt(comp->y, &n))
          return fail(i, QStringLiteral("в строке P нет координат"));
      } else if (key == "AR") {
        AltRef ar;
        QString part;
        if (!arValue(l, "Path", &ar.path) || !arValue(l, "Ref", &ar.ref)) {
          return fail(i, QStringLiteral("в строке AR нет пути (Path) или обозначения (Ref)"));
        }
        ar.path = ar.path.toUpper();
        if (arValue(l, "Part", &part)) ar.unit = part.toInt();
        comp->altRefs.push_back(std::move(ar));
      } else if (key == "F") {
        Field f;
        f.line = i;
        if (!toInt(c.token(), &f.number) || f.number < 0 || f.number > kMaxFieldNumber) {
          return fail(i, QStringLiteral("у поля нет номера (или он больше %1)").arg(kMaxFieldNumber));
        }
        if (!c.quoted(&f.value, &f.valueFrom, &f.valueTo)) {
          return fail(
              i, QStringLiteral("у поля %1 нет значения в кавычках или не закрыта кавычка").arg(f.number));
        }
        if (f.number < 4) {
          f.name = kStandardNames[f.number];
        } else {
          // The name is the quoted text at the end of the line.
          while (!c.atEnd()) {
            if (c.atQuote()) {
              if (!c.quoted(&f.name))
                return fail(i, QStringLiteral("не закрыта кавычка в имени поля %1").arg(f.number));
            } else {
              c.token();
            }
          }
          if (f.name.isEmpty()) f.name = QStringLiteral("Field%1").arg(f.number);
        }
        if (f.number == 0) comp->reference = f.value;
        comp->fields.push_back(std::move(f));
      } else {
        continue;  // the placement lines
      }
      comp->lastLine = i;
    }
    if (!haveL || !haveU) return fail(from, QStringLiteral("в блоке $Comp нет строки L или U"));
    comp->addedFrom = static_cast<int>(comp->fields.size());
    return true;
  }

  bool sheet(int from, int end, SheetRef* ref) {
    ref->line = from + 1;
    bool haveFile = false;
    for (int i = from + 1; i < end; ++i) {
      Cursor c(line(i));
      const QByteArray key = c.token();
      if (key == "U") {
        ref->timestamp = QString::fromUtf8(c.token()).toUpper();
      } else if (key == "F1") {
        if (!c.quoted(&ref->file) || ref->file.trimmed().isEmpty()) {
          return fail(i, QStringLiteral("у листа нет имени файла в кавычках"));
        }
        haveFile = true;
      }
    }
    if (!haveFile) return fail(from, QStringLiteral("у листа нет имени файла (строки F1)"));
    return true;
  }

  bool descr(int from, int end, TitleBlock* title, std::vector<TitleLine>* lines) {
    for (int i = from + 1; i < end; ++i) {
      Cursor c(line(i));
      const QByteArray key = c.token();
      QString* into = nullptr;
      QString comment;
      int commentNo = 0;
      if (key == "Title") {
        into = &title->title;
      } else if (key == "Date") {
        into = &title->date;
      } else if (key == "Rev") {
        into = &title->rev;
      } else if (key == "Comp") {
        into = &title->company;
      } else if (key.startsWith("Comment") && toInt(key.mid(7), &commentNo) && commentNo >= 1 &&
                 commentNo <= 99) {
        into = &comment;
      } else {
        continue;
      }
      TitleLine entry{key, i, 0, 0, {}, false};
      if (!c.quoted(into, &entry.valueFrom, &entry.valueTo))
        return fail(i, QStringLiteral("в строке %1 нет текста в кавычках").arg(QString::fromUtf8(key)));
      entry.value = *into;
      lines->push_back(std::move(entry));
      if (commentNo > 0) {
        if (title->comments.size() < static_cast<std::size_t>(commentNo)) title->comments.resize(commentNo);
        title->comments[static_cast<std::size_t>(commentNo) - 1] = comment;
      }
    }
    return true;
  }

 private:
  const QByteArray& bytes_;
  const std::vector<qsizetype>& starts_;
  LineFault* fault_;
};

}  // namespace

std::optional<LegacySheet> LegacySheet::Parse(QByteArray bytes, LineFault* fault) {
  LegacySheet s;
  s.bytes_ = std::move(bytes);
  s.lineStarts_.push_back(0);
  for (qsizetype i = 0; i < s.bytes_.size(); ++i) {
    if (s.bytes_[i] == '\n') s.lineStarts_.push_back(i + 1);
  }
  if (s.lineStarts_.back() != s.bytes_.size()) s.lineStarts_.push_back(s.bytes_.size());
  Parser p(s.bytes_, s.lineStarts_, fault);
  if (!p.header(&s.version_)) return std::nullopt;
  for (int i = 1; i < p.lines(); ++i) {
    const QByteArrayView l = p.line(i);
    if (!l.startsWith("$") && !l.startsWith("Text ")) continue;
    if (l.startsWith("Text ")) {
      ++i;  // the text itself is the next line, whatever it holds
      continue;
    }
    if (l.startsWith("$EndSCHEMATC")) return s;
    int end = 0;
    if (l.startsWith("$Comp")) {
      if (!p.blockEnd(i, "$Comp", "$EndComp", &end)) return std::nullopt;
      Component comp;
      if (!p.component(i, end, &comp)) return std::nullopt;
      s.components_.push_back(std::move(comp));
    } else if (l.startsWith("$Sheet")) {
      if (!p.blockEnd(i, "$Sheet", "$EndSheet", &end)) return std::nullopt;
      SheetRef ref;
      if (!p.sheet(i, end, &ref)) return std::nullopt;
      s.sheets_.push_back(std::move(ref));
    } else if (l.startsWith("$Descr")) {
      if (!p.blockEnd(i, "$Descr", "$EndDescr", &end)) return std::nullopt;
      if (!p.descr(i, end, &s.title_, &s.titleLines_)) return std::nullopt;
      s.descrEnd_ = end;
    } else if (l.startsWith("$Bitmap")) {
      if (!p.blockEnd(i, "$Bitmap", "$EndBitmap", &end)) return std::nullopt;
    } else {
      continue;
    }
    i = end;
  }
  p.fail(p.lines() - 1, QStringLiteral("файл оборван: нет завершающей строки $EndSCHEMATC"));
  return std::nullopt;
}

bool LegacySheet::setField(int comp, int index, const QString& value) {
  Field& f = components_[static_cast<std::size_t>(comp)].fields[static_cast<std::size_t>(index)];
  if (f.value == value) return false;
  f.value = value;
  f.edited = true;
  modified_ = true;
  return true;
}

int LegacySheet::addField(int comp, const QString& name, const QString& value) {
  Component& c = components_[static_cast<std::size_t>(comp)];
  int number = 3;
  for (const Field& f : c.fields) number = std::max(number, f.number);
  Field f;
  f.number = number + 1;
  f.name = name;
  f.value = value;
  f.edited = true;
  c.fields.push_back(std::move(f));
  modified_ = true;
  return static_cast<int>(c.fields.size()) - 1;
}

bool LegacySheet::setTitleEntry(const QByteArray& key, const QString& value) {
  if (descrEnd_ < 0) return false;
  // Every line of the key gets the text, as the last one is what a reader keeps.
  bool changed = false;
  bool found = false;
  for (TitleLine& line : titleLines_) {
    if (line.key != key) continue;
    found = true;
    if (line.value == value) continue;
    line.value = value;
    line.edited = true;
    changed = true;
  }
  if (!found && !value.isEmpty()) {
    titleLines_.push_back(TitleLine{key, -1, 0, 0, value, true});
    changed = true;
  }
  if (!changed) return false;
  if (key == "Title") {
    title_.title = value;
  } else if (key == "Date") {
    title_.date = value;
  } else if (key == "Rev") {
    title_.rev = value;
  } else if (key == "Comp") {
    title_.company = value;
  } else if (key.startsWith("Comment")) {
    const int n = key.mid(7).toInt();
    if (n >= 1) {
      if (title_.comments.size() < static_cast<std::size_t>(n))
        title_.comments.resize(static_cast<std::size_t>(n));
      title_.comments[static_cast<std::size_t>(n) - 1] = value;
    }
  }
  modified_ = true;
  return true;
}

QByteArray LegacySheet::lineEnd(int line) const {
  const qsizetype end = lineStarts_[static_cast<std::size_t>(line) + 1];
  if (end > 0 && bytes_[end - 1] == '\n') return end > 1 && bytes_[end - 2] == '\r' ? "\r\n" : "\n";
  return {};
}

QByteArray LegacySheet::Quote(const QString& text) {
  QByteArray out = "\"";
  for (const char c : text.toUtf8()) {
    if (c == '"' || c == '\\') out += '\\';
    // A line break would end the field line; the editor refuses such values first.
    out += (c == '\n' || c == '\r') ? ' ' : c;
  }
  return out + '"';
}

QByteArray LegacySheet::render() const {
  if (!modified_) return bytes_;
  struct Splice {
    qsizetype at;
    qsizetype length;
    QByteArray text;
  };
  std::vector<Splice> splices;
  for (const Component& c : components_) {
    for (std::size_t i = 0; i < static_cast<std::size_t>(c.addedFrom); ++i) {
      const Field& f = c.fields[i];
      if (!f.edited) continue;
      const qsizetype start = lineStarts_[static_cast<std::size_t>(f.line)];
      splices.push_back({start + f.valueFrom, f.valueTo - f.valueFrom, Quote(f.value)});
    }
    if (c.fields.size() == static_cast<std::size_t>(c.addedFrom)) continue;
    QByteArray eol = lineEnd(c.lastLine);
    QByteArray text;
    if (eol.isEmpty()) {  // cannot happen before $EndComp, but a line is never glued to another
      eol = "\n";
      text = eol;
    }
    for (std::size_t i = static_cast<std::size_t>(c.addedFrom); i < c.fields.size(); ++i) {
      const Field& f = c.fields[i];
      text += "F " + QByteArray::number(f.number) + ' ' + Quote(f.value) + " H " + c.x + ' ' + c.y +
              " 50  0001 C CNN " + Quote(f.name) + eol;
    }
    splices.push_back({lineStarts_[static_cast<std::size_t>(c.lastLine) + 1], 0, std::move(text)});
  }
  for (const TitleLine& t : titleLines_) {
    if (!t.edited) continue;
    if (t.line >= 0) {
      const qsizetype start = lineStarts_[static_cast<std::size_t>(t.line)];
      splices.push_back({start + t.valueFrom, t.valueTo - t.valueFrom, Quote(t.value)});
    } else {
      // A new entry goes last in the block, ending as the line before $EndDescr ends.
      const QByteArray eol = lineEnd(descrEnd_ - 1).isEmpty() ? QByteArray("\n") : lineEnd(descrEnd_ - 1);
      splices.push_back(
          {lineStarts_[static_cast<std::size_t>(descrEnd_)], 0, t.key + ' ' + Quote(t.value) + eol});
    }
  }
  std::stable_sort(splices.begin(), splices.end(),
                   [](const Splice& a, const Splice& b) { return a.at < b.at; });
  QByteArray out;
  out.reserve(bytes_.size() + 256);
  qsizetype from = 0;
  for (const Splice& s : splices) {
    out += QByteArrayView(bytes_).sliced(from, s.at - from);
    out += s.text;
    from = s.at + s.length;
  }
  out += QByteArrayView(bytes_).sliced(from);
  return out;
}

}  // namespace korvet::kicad5
