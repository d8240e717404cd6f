// SPDX-License-Identifier: Apache-2.0
#include "sch/pcad/PcadDesign.h"

#include <algorithm>

#include "sch/pcad/Cp1251.h"

namespace korvet::pcad {

std::optional<QByteArray> QuotedCp1251(const QString& text, QChar* badChar) {
  qsizetype badAt = -1;
  const std::optional<QByteArray> bytes = ToCp1251(text, &badAt);
  if (!bytes) {
    if (badChar != nullptr) *badChar = text.at(badAt);
    return std::nullopt;
  }
  QByteArray out;
  out.reserve(bytes->size() + 2);
  out += '"';
  for (const char c : *bytes) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  out += '"';
  return out;
}

namespace {

// The text of an added compValue or attr, with the line break and indentation that
// its component's children have.
QByteArray addedElement(const Component& c, const DesignAttr& a, const QByteArray& quotedValue) {
  if (a.kind == AttrKind::Value) return c.childLead + "(compValue " + quotedValue + ")";
  return c.childLead + "(attr " + QuotedCp1251(a.name).value_or(QByteArray("\"\"")) + " " + quotedValue + ")";
}

}  // namespace

int PcadDesign::findComponent(const QString& refDes) const {
  return byRefDes_.value(refDes, -1);
}

PcadDesign::Edit PcadDesign::modify(int comp, int attr, const QString& value, QChar* badChar) {
  if (comp < 0 || comp >= static_cast<int>(components_.size())) return Edit::NoSuchAttr;
  Component& c = components_[static_cast<std::size_t>(comp)];
  if (attr < 0 || attr >= static_cast<int>(c.attrs.size())) return Edit::NoSuchAttr;
  DesignAttr& a = c.attrs[static_cast<std::size_t>(attr)];
  if (a.kind == AttrKind::Type) return Edit::ReadOnly;
  std::optional<QByteArray> quoted = QuotedCp1251(value, badChar);
  if (!quoted) return Edit::BadChar;
  if (a.added) {
    a.written = addedElement(c, a, *quoted);
  } else {
    // An attr that had no value string gets one after its name.
    a.written = a.span.begin == a.span.end ? " " + *quoted : *quoted;
  }
  a.value = value;
  a.edited = true;
  for (const int s : c.symbolAttrs) {
    SymbolAttr& sa = symbolAttrs_[static_cast<std::size_t>(s)];
    if (sa.name != a.name) continue;
    sa.written = sa.span.begin == sa.span.end ? " " + *quoted : *quoted;
    sa.edited = true;
  }
  modified_ = true;
  return Edit::Ok;
}

PcadDesign::Edit PcadDesign::add(int comp, const QString& name, const QString& value, QChar* badChar,
                                 int* index) {
  if (comp < 0 || comp >= static_cast<int>(components_.size())) return Edit::NoSuchAttr;
  Component& c = components_[static_cast<std::size_t>(comp)];
  if (name.isEmpty()) return Edit::BadName;
  if (name == QLatin1String("Type")) return Edit::ReadOnly;
  const bool isValue = name == QLatin1String("Value");
  for (const DesignAttr& a : c.attrs) {
    if (a.name == name) return Edit::Duplicate;
  }
  const std::optional<QByteArray> quotedName = QuotedCp1251(name, badChar);
  if (!quotedName) return Edit::BadChar;
  const std::optional<QByteArray> quotedValue = QuotedCp1251(value, badChar);
  if (!quotedValue) return Edit::BadChar;

  DesignAttr a;
  a.kind = isValue ? AttrKind::Value : AttrKind::Attr;
  a.name = name;
  a.value = value;
  a.added = true;
  a.edited = true;
  a.order = addCount_++;
  a.written = addedElement(c, a, *quotedValue);
  if (isValue) {
    a.insertAt = c.valueInsertAt;
    const auto typeCount = std::count_if(c.attrs.begin(), c.attrs.end(),
                                         [](const DesignAttr& x) { return x.kind == AttrKind::Type; });
    c.attrs.insert(c.attrs.begin() + typeCount, std::move(a));
    if (index != nullptr) *index = static_cast<int>(typeCount);
  } else {
    a.insertAt = c.attrInsertAt;
    c.attrs.push_back(std::move(a));
    if (index != nullptr) *index = static_cast<int>(c.attrs.size()) - 1;
  }
  modified_ = true;
  return Edit::Ok;
}

namespace {

struct Splice {
  qsizetype begin;
  qsizetype end;
  int rank;  // at one place: a compValue before attrs, as P-CAD orders a compInst's children
  std::uint64_t order;
  const QByteArray* bytes;
};

}  // namespace

QByteArray PcadDesign::render() const {
  std::vector<Splice> splices;
  for (const Component& c : components_) {
    for (const DesignAttr& a : c.attrs) {
      if (!a.edited) continue;
      if (a.added) {
        splices.push_back({a.insertAt, a.insertAt, a.kind == AttrKind::Value ? 0 : 1, a.order, &a.written});
      } else {
        splices.push_back({a.span.begin, a.span.end, 0, 0, &a.written});
      }
    }
  }
  for (const SymbolAttr& s : symbolAttrs_) {
    if (s.edited) splices.push_back({s.span.begin, s.span.end, 0, 0, &s.written});
  }
  std::sort(splices.begin(), splices.end(), [](const Splice& x, const Splice& y) {
    if (x.begin != y.begin) return x.begin < y.begin;
    if (x.rank != y.rank) return x.rank < y.rank;
    return x.order < y.order;
  });
  QByteArray out;
  qsizetype extra = 0;
  for (const Splice& s : splices) extra += s.bytes->size();
  out.reserve(bytes_.size() + extra);
  qsizetype at = 0;
  for (const Splice& s : splices) {
    out.append(bytes_.constData() + at, s.begin - at);
    out.append(*s.bytes);
    at = s.end;
  }
  out.append(bytes_.constData() + at, bytes_.size() - at);
  return out;
}

}  // namespace korvet::pcad
