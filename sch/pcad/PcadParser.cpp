// SPDX-License-Identifier: Apache-2.0
// Reading a P-CAD ASCII schematic: one pass over the bytes that checks the syntax
// (strings, parentheses, stray bytes) and notes where the netlist's components and
// the placed symbols' attrs are.

#include <string_view>

#include "sch/pcad/Cp1251.h"
#include "sch/pcad/PcadDesign.h"

namespace korvet::pcad {

namespace {

enum class Kind {
  Other,
  Netlist,
  CompInst,
  CompRef,
  CompValue,
  OriginalName,
  CompAttr,
  Symbol,
  RefDesRef,
  SymAttr
};

struct Frame {
  Kind kind = Kind::Other;
  int line = 0;
  int strings = 0;  // quoted strings met so far directly in this list
  int owner = -1;   // component (CompInst and its children) or symbol index
};

// A compInst being read: its attrs wait until the list closes to be put in order.
struct OpenComp {
  std::optional<DesignAttr> type;
  std::optional<DesignAttr> value;
  std::vector<DesignAttr> attrs;
  QByteArray lead;  // line break and indentation before the last child that began its own line
};

struct OpenSymbol {
  QString refDes;
  std::vector<int> attrs;
};

bool isDelimiter(char c) {
  return c == '(' || c == ')' || c == '"' || c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

QString hexByte(unsigned char b) {
  return QStringLiteral("0x%1").arg(b, 2, 16, QLatin1Char('0'));
}

}  // namespace

class Parser {
 public:
  explicit Parser(PcadDesign& d)
      : d_(d), s_(d.bytes_.constData(), static_cast<std::size_t>(d.bytes_.size())) {}

  bool run(ParseFault* fault) {
    if (!scan()) {
      if (fault != nullptr) *fault = fault_;
      return false;
    }
    return true;
  }

 private:
  bool fail(int line, const QString& text) {
    fault_ = {line, text};
    return false;
  }

  bool scan() {
    if (s_.empty()) return fail(1, QStringLiteral("файл пуст"));
    if (!header()) return false;
    std::size_t i = pos_;
    while (i < s_.size()) {
      const char c = s_[i];
      const auto b = static_cast<unsigned char>(c);
      if (isLineEnd(i)) {
        ++line_;
        ++i;
      } else if (c == '"') {
        if (!string(i)) return false;
      } else if (c == '(') {
        open(i);
        ++i;
      } else if (c == ')') {
        if (stack_.empty()) return fail(line_, QStringLiteral("лишняя закрывающая скобка"));
        close(i);
        ++i;
      } else if (b == 0) {
        return fail(line_, QStringLiteral("нулевой байт: это не текстовый файл"));
      } else if (b < 0x20 && c != '\t' && c != '\r' && c != '\f') {
        return fail(line_,
                    QStringLiteral("двоичные данные (байт %1): это не текстовый файл").arg(hexByte(b)));
      } else {
        ++i;
      }
    }
    // Faults found at the end are reported on the last line of the file.
    const int lastLine = ((s_.back() == '\n' || s_.back() == '\r') && line_ > 1) ? line_ - 1 : line_;
    if (!stack_.empty()) {
      return fail(
          lastLine,
          QStringLiteral("файл обрывается: не закрыта скобка, открытая в строке %1").arg(stack_.back().line));
    }
    if (!sawSchematic_) {
      return fail(lastLine,
                  QStringLiteral("нет раздела schematicDesign: это не схема P-CAD (или файл обрезан)"));
    }
    finish();
    return true;
  }

  // A line ends at LF, at CR LF (counted at the LF) and at a CR alone (old Mac editors).
  bool isLineEnd(std::size_t i) const {
    return s_[i] == '\n' || (s_[i] == '\r' && (i + 1 >= s_.size() || s_[i + 1] != '\n'));
  }

  // "ACCEL_ASCII" opens every P-CAD ASCII file, after the byte-order mark that some
  // editors put before UTF-8 text; the line break after it sets the style.
  bool header() {
    static constexpr std::string_view kMagic = "ACCEL_ASCII";
    static constexpr std::string_view kBom = "\xEF\xBB\xBF";
    const std::size_t at = s_.substr(0, kBom.size()) == kBom ? kBom.size() : 0;
    const std::size_t after = at + kMagic.size();
    if (s_.substr(at, kMagic.size()) != kMagic || (s_.size() > after && !isDelimiter(s_[after]))) {
      return fail(1, QStringLiteral("это не файл P-CAD ASCII (нет заголовка ACCEL_ASCII)"));
    }
    const std::size_t end = s_.find_first_of("\r\n", after);
    if (end != std::string_view::npos && s_[end] == '\r')
      d_.eol_ = end + 1 < s_.size() && s_[end + 1] == '\n' ? "\r\n" : "\r";
    pos_ = after;
    return true;
  }

  // A quoted string from s_[i]; i ends after the closing quote.
  bool string(std::size_t& i) {
    const std::size_t begin = i;
    const int startLine = line_;
    bool escaped = false;
    ++i;
    for (; i < s_.size(); ++i) {
      const char c = s_[i];
      const auto b = static_cast<unsigned char>(c);
      if (isLineEnd(i)) ++line_;
      if (b == 0) return fail(line_, QStringLiteral("нулевой байт: это не текстовый файл"));
      if (c == '\\') {
        escaped = true;
        ++i;
        if (i < s_.size() && isLineEnd(i)) ++line_;
        // An escaped NUL is binary all the same.
        if (i < s_.size() && s_[i] == '\0')
          return fail(line_, QStringLiteral("нулевой байт: это не текстовый файл"));
        continue;
      }
      if (c == '"') break;
    }
    if (i >= s_.size()) {
      return fail(startLine,
                  QStringLiteral("файл обрывается: не закрыта строка, начатая в строке %1").arg(startLine));
    }
    ++i;
    return onString({static_cast<qsizetype>(begin), static_cast<qsizetype>(i)}, escaped, startLine);
  }

  std::optional<QString> decode(Span span, bool escaped, int line) {
    std::string_view raw = s_.substr(static_cast<std::size_t>(span.begin) + 1,
                                     static_cast<std::size_t>(span.end - span.begin - 2));
    std::string plain;
    if (escaped) {
      plain.reserve(raw.size());
      for (std::size_t k = 0; k < raw.size(); ++k) {
        if (raw[k] == '\\' && k + 1 < raw.size()) ++k;
        plain += raw[k];
      }
      raw = plain;
    }
    std::optional<QString> text = FromCp1251(raw);
    if (!text) fail(line, QStringLiteral("строка не в кодировке Windows-1251"));
    return text;
  }

  bool onString(Span span, bool escaped, int line) {
    if (stack_.empty()) return true;
    Frame& f = stack_.back();
    const int nth = f.strings++;
    switch (f.kind) {
      case Kind::CompInst:
        if (nth == 0) {
          auto text = decode(span, escaped, line);
          if (!text) return false;
          Component& c = d_.components_[static_cast<std::size_t>(f.owner)];
          c.refDes = *text;
          if (c.attrInsertAt < 0) c.attrInsertAt = span.end;
          if (c.valueInsertAt < 0) c.valueInsertAt = span.end;
        }
        return true;
      case Kind::CompRef:
      case Kind::CompValue: {
        if (nth != 0 || f.owner < 0) return true;
        auto text = decode(span, escaped, line);
        if (!text) return false;
        DesignAttr a;
        a.kind = f.kind == Kind::CompRef ? AttrKind::Type : AttrKind::Value;
        a.name = f.kind == Kind::CompRef ? QStringLiteral("Type") : QStringLiteral("Value");
        a.value = *text;
        a.span = span;
        OpenComp& oc = comps_.back();
        if (f.kind == Kind::CompRef) {
          d_.components_[static_cast<std::size_t>(f.owner)].type = *text;
          if (!oc.type) oc.type = std::move(a);
        } else if (!oc.value) {
          oc.value = std::move(a);
        }
        return true;
      }
      case Kind::CompAttr: {
        if (nth > 1 || f.owner < 0) return true;
        auto text = decode(span, escaped, line);
        if (!text) return false;
        std::vector<DesignAttr>& attrs = comps_.back().attrs;
        if (nth == 0) {
          DesignAttr a;
          a.name = *text;
          a.span = {span.end, span.end};
          attrs.push_back(std::move(a));
        } else {
          attrs.back().value = *text;
          attrs.back().span = span;
        }
        return true;
      }
      case Kind::RefDesRef:
        if (nth == 0 && f.owner >= 0) {
          auto text = decode(span, escaped, line);
          if (!text) return false;
          symbols_[static_cast<std::size_t>(f.owner)].refDes = *text;
        }
        return true;
      case Kind::SymAttr: {
        if (nth > 1 || f.owner < 0) return true;
        if (nth == 0) {
          auto text = decode(span, escaped, line);
          if (!text) return false;
          d_.symbolAttrs_.push_back({*text, {span.end, span.end}, {}, false});
          symbols_[static_cast<std::size_t>(f.owner)].attrs.push_back(
              static_cast<int>(d_.symbolAttrs_.size() - 1));
        } else {
          d_.symbolAttrs_.back().span = span;
        }
        return true;
      }
      default: return true;
    }
  }

  void open(std::size_t at) {
    std::size_t k = at + 1;
    while (k < s_.size() && !isDelimiter(s_[k])) ++k;
    const std::string_view word = s_.substr(at + 1, k - at - 1);
    const Kind parent = stack_.empty() ? Kind::Other : stack_.back().kind;
    const int parentOwner = stack_.empty() ? -1 : stack_.back().owner;
    Frame f;
    f.line = line_;
    if (stack_.empty()) {
      if (word == "netlist") f.kind = Kind::Netlist;
      if (word == "schematicDesign") sawSchematic_ = true;
    } else if (parent == Kind::Netlist && word == "compInst") {
      f.kind = Kind::CompInst;
      f.owner = static_cast<int>(d_.components_.size());
      Component c;
      c.line = line_;
      d_.components_.push_back(std::move(c));
      comps_.emplace_back();
    } else if (parent == Kind::CompInst) {
      f.owner = parentOwner;
      if (word == "compRef")
        f.kind = Kind::CompRef;
      else if (word == "compValue")
        f.kind = Kind::CompValue;
      else if (word == "originalName")
        f.kind = Kind::OriginalName;
      else if (word == "attr")
        f.kind = Kind::CompAttr;
      noteIndent(at);
    } else if (word == "symbol") {
      f.kind = Kind::Symbol;
      f.owner = static_cast<int>(symbols_.size());
      symbols_.emplace_back();
    } else if (parent == Kind::Symbol) {
      f.owner = parentOwner;
      if (word == "refDesRef")
        f.kind = Kind::RefDesRef;
      else if (word == "attr")
        f.kind = Kind::SymAttr;
    }
    stack_.push_back(f);
  }

  // Line break and indentation of a compInst child that begins its own line: new
  // children get the same, so a file whose line breaks are mixed stays as it is here.
  void noteIndent(std::size_t at) {
    std::size_t k = at;
    while (k > 0 && (s_[k - 1] == ' ' || s_[k - 1] == '\t')) --k;
    if (k == 0 || (s_[k - 1] != '\n' && s_[k - 1] != '\r')) return;
    const std::size_t from = (s_[k - 1] == '\n' && k >= 2 && s_[k - 2] == '\r') ? k - 2 : k - 1;
    comps_.back().lead = QByteArray(s_.data() + from, static_cast<qsizetype>(at - from));
  }

  void close(std::size_t at) {
    const Frame f = stack_.back();
    stack_.pop_back();
    const auto end = static_cast<qsizetype>(at + 1);
    if (!stack_.empty() && stack_.back().kind == Kind::CompInst && f.owner >= 0) {
      Component& c = d_.components_[static_cast<std::size_t>(f.owner)];
      c.attrInsertAt = end;
      if (f.kind == Kind::CompRef || f.kind == Kind::OriginalName) c.valueInsertAt = end;
    }
    if (f.kind == Kind::CompInst) finishComp(f.owner, at);
  }

  void finishComp(int index, std::size_t closeAt) {
    Component& c = d_.components_[static_cast<std::size_t>(index)];
    OpenComp& oc = comps_.back();
    if (c.attrInsertAt < 0) c.attrInsertAt = static_cast<qsizetype>(closeAt);
    if (c.valueInsertAt < 0) c.valueInsertAt = c.attrInsertAt;
    c.childLead = oc.lead.isEmpty() ? QByteArray(" ") : oc.lead;
    c.attrs.reserve(oc.attrs.size() + 2);
    if (oc.type) c.attrs.push_back(std::move(*oc.type));
    if (oc.value) c.attrs.push_back(std::move(*oc.value));
    for (DesignAttr& a : oc.attrs) c.attrs.push_back(std::move(a));
    comps_.pop_back();
  }

  // Designators are looked up by name; placed symbols are tied to their component.
  void finish() {
    d_.byRefDes_.reserve(static_cast<qsizetype>(d_.components_.size()));
    for (std::size_t i = 0; i < d_.components_.size(); ++i) {
      const QString& ref = d_.components_[i].refDes;
      if (!d_.byRefDes_.contains(ref)) {
        d_.byRefDes_.insert(ref, static_cast<int>(i));
      } else if (!d_.duplicates_.contains(ref)) {
        d_.duplicates_.append(ref);
      }
    }
    for (const OpenSymbol& s : symbols_) {
      const int comp = d_.findComponent(s.refDes);
      if (comp < 0) continue;
      std::vector<int>& into = d_.components_[static_cast<std::size_t>(comp)].symbolAttrs;
      into.insert(into.end(), s.attrs.begin(), s.attrs.end());
    }
  }

  PcadDesign& d_;
  std::string_view s_;
  std::size_t pos_ = 0;
  int line_ = 1;
  bool sawSchematic_ = false;
  std::vector<Frame> stack_;
  std::vector<OpenComp> comps_;
  std::vector<OpenSymbol> symbols_;
  ParseFault fault_;
};

std::optional<PcadDesign> PcadDesign::Parse(QByteArray bytes, ParseFault* fault) {
  PcadDesign d;
  d.bytes_ = std::move(bytes);
  Parser parser(d);
  if (!parser.run(fault)) return std::nullopt;
  return d;
}

}  // namespace korvet::pcad
