// SPDX-License-Identifier: Apache-2.0
#include "sch/WorkWithSCH.h"

#include <QSet>
#include <QStringList>
#include <set>

#include "naming/Func.h"
#include "naming/Session.h"
#include "naming/Text.h"
#include "sch/DBXUTILS.h"
#include "sch/Dbx.h"
#include "sch/Editor.h"

namespace korvet {

namespace {

const QString kComponentPattern = QStringLiteral("[A-Z]*");

// Index of a trimmed attribute name among the seven; -1 for any other name.
int attribIndex(const QString& name) {
  for (std::size_t i = 0; i < kAttribNames.size(); ++i) {
    if (kAttribNames[i] == name) return static_cast<int>(i);
  }
  return -1;
}

// A value that still holds a "{Value}"-style placeholder is not filled in.
QString unlessBraced(const QString& value) {
  return value.contains(QLatin1Char('{')) ? QString() : value;
}

// The seven values of one component read by an attribute walk, brace rule applied; a
// later attribute of the same name wins.
ComponentAttribs readAttribs(const QString& refDes) {
  ComponentAttribs out;
  TAttribute attr;
  for (std::int32_t s = TGetFirstCompAttribute(Conversation(), refDes, attr); s == DBX_OK;
       s = TGetNextCompAttribute(Conversation(), attr)) {
    const QString name = Trim(TrimDbxString(attr.name));
    const int index = attribIndex(name);
    if (index >= 0) out.at(index) = unlessBraced(Trim(TrimDbxString(attr.value)));
    if (name == kLeftOutAttrib) out.leftOut = TrimDbxString(attr.value);
    if (out.supplier.isEmpty() && IsSupplierAttribute(name))
      out.supplier = unlessBraced(Trim(TrimDbxString(attr.value)));
  }
  return out;
}

}  // namespace

bool IsSupplierAttribute(const QString& name) {
  const QString trimmed = name.trimmed();
  return trimmed == kSupplierAttrib ||
         trimmed.compare(QStringLiteral("Поставщик"), Qt::CaseInsensitive) == 0 ||
         trimmed.compare(QStringLiteral("Supplier"), Qt::CaseInsensitive) == 0;
}

namespace {

// A designator with its group letters and number worked out once, for sorting.
struct SortKey {
  QString refDes;
  QString letters;
  int number;
};

// The order of RefDesCompare on prepared keys: 1 when x sorts after y, -1 otherwise.
int compareKeys(const SortKey& x, const SortKey& y) {
  if (x.letters != y.letters) return x.refDes > y.refDes ? 1 : -1;
  return y.number < x.number ? 1 : -1;
}

// Places row `row` before the first placed row whose designator it does not sort
// after, finding the place by halving the range of placed rows.
void placeByHalving(std::vector<int>& placed, const std::vector<SortKey>& keys, int row) {
  const SortKey& key = keys[static_cast<std::size_t>(row)];
  std::size_t lo = 0;
  std::size_t hi = placed.size();
  while (lo < hi) {
    const std::size_t mid = lo + (hi - lo) / 2;
    if (compareKeys(key, keys[static_cast<std::size_t>(placed[mid])]) == -1) {
      hi = mid;
    } else {
      lo = mid + 1;
    }
  }
  placed.insert(placed.begin() + static_cast<std::ptrdiff_t>(lo), row);
}

// Gives component `refDes` the attribute `name` with `value`, inside the caller's
// conversation; true when the link took it.
bool addAttribute(const QString& refDes, const QString& name, const QString& value) {
  TAttribute attr;
  attr.name = DbxField(name);
  attr.value = DbxField(value);
  return TAddCompAttribute(Conversation(), refDes, attr) == DBX_OK;
}

// Brackets the mirroring of many components into the store as one bulk write.
class BulkWrite {
 public:
  explicit BulkWrite(ComponentStore* store) : store_(store) {
    if (store_ != nullptr) store_->BeginBulk();
  }
  ~BulkWrite() {
    if (store_ != nullptr) store_->EndBulk();
  }
  BulkWrite(const BulkWrite&) = delete;
  BulkWrite& operator=(const BulkWrite&) = delete;

 private:
  ComponentStore* store_;
};

}  // namespace

QString& ComponentAttribs::at(int index) {
  switch (index) {
    case 0: return Title;
    case 1: return Type;
    case 2: return SType;
    case 3: return Value;
    case 4: return Addit;
    case 5: return Docum;
    default: return Note;
  }
}

const QString& ComponentAttribs::at(int index) const {
  return const_cast<ComponentAttribs*>(this)->at(index);
}

void AttribsAdd(const QString& schName) {
  if (schName.isEmpty()) return;
  if (!BeginConversation(kPrefixAttribsAdd)) return;
  // The five attributes a designer fills in; "Type" and "Value" come from the library part.
  static const std::array<QString, 5> kAddable = {QStringLiteral("Title"), QStringLiteral("SType"),
                                                  QStringLiteral("Addit"), QStringLiteral("Docum"),
                                                  QStringLiteral("Note")};
  ComponentStore* const store = componentStore();
  const BulkWrite bulk(store);
  TComponent comp;
  for (std::int32_t s = TGetFirstComponent(Conversation(), comp); s == DBX_OK;
       s = TGetNextComponent(Conversation(), comp)) {
    const QString ref = TrimDbxString(comp.refDes);
    if (!Like(ref, kComponentPattern)) continue;
    if (store != nullptr) store->CompAdd(schName, ref);
    std::array<bool, 5> present{};
    TAttribute attr;
    for (std::int32_t a = TGetFirstCompAttribute(Conversation(), ref, attr); a == DBX_OK;
         a = TGetNextCompAttribute(Conversation(), attr)) {
      const QString name = Trim(TrimDbxString(attr.name));
      if (attribIndex(name) < 0) continue;
      for (std::size_t k = 0; k < kAddable.size(); ++k) {
        if (kAddable[k] == name) present[k] = true;
      }
      if (store != nullptr) store->Attr2DB(schName, ref, name, Trim(TrimDbxString(attr.value)));
    }
    for (std::size_t k = 0; k < kAddable.size(); ++k) {
      if (present[k]) continue;
      // The record keeps what the last attribute read left in its other fields.
      attr.name = DbxField(kAddable[k]);
      attr.value = DbxField(QStringLiteral(" "));
      TAddCompAttribute(Conversation(), ref, attr);
    }
  }
  EndConversation();
}

bool ListedComponent(const TComponent& comp) {
  // P-CAD ground symbols are parts whose type names GND; KiCad's power symbols never
  // reach the list (their designators begin with "#"), so a crystal with a GND pin is a part.
  if (!IsKicad(EditorFormat()) && Like(TrimDbxString(comp.compType), QStringLiteral("*GND*"))) return false;
  return Like(TrimDbxString(comp.refDes), kComponentPattern);
}

std::vector<RefDesRow> RefDesList(const QString& /*schName*/) {
  if (!BeginConversation(kPrefixRefDesList)) return {};
  std::vector<RefDesRow> rows;
  TComponent comp;
  for (std::int32_t s = TGetFirstComponent(Conversation(), comp); s == DBX_OK;
       s = TGetNextComponent(Conversation(), comp)) {
    const QString ref = TrimDbxString(comp.refDes);
    if (!ListedComponent(comp)) continue;
    const ComponentAttribs a = readAttribs(ref);
    rows.push_back(
        {ref, FullName(ref, a.Title, a.Type, a.SType, a.Value, a.Addit, a.Docum), a.Note, a.leftOut});
  }
  EndConversation();

  std::vector<SortKey> keys;
  keys.reserve(rows.size());
  for (const RefDesRow& r : rows) keys.push_back({r.refDes, RefDesLetters(r.refDes), RefDesNumber(r.refDes)});
  std::vector<int> placed;
  placed.reserve(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (!rows[i].refDes.isEmpty()) placeByHalving(placed, keys, static_cast<int>(i));
  }
  std::vector<RefDesRow> sorted;
  sorted.reserve(placed.size());
  for (const int i : placed) sorted.push_back(std::move(rows[static_cast<std::size_t>(i)]));
  if (sorted.empty()) sorted.push_back({});
  return sorted;
}

ComponentAttribs AttribsFromSch(const QString& refDes) {
  return readAttribs(refDes);
}

QString AttrValueList(const QString& letters, const QString& namePattern) {
  std::set<QString> values;  // QString orders by character codes
  TComponent comp;
  for (std::int32_t s = TGetFirstComponent(Conversation(), comp); s == DBX_OK;
       s = TGetNextComponent(Conversation(), comp)) {
    const QString ref = TrimDbxString(comp.refDes);
    if (RefDesLetters(ref) != letters) continue;
    TAttribute attr;
    for (std::int32_t a = TGetFirstCompAttribute(Conversation(), ref, attr); a == DBX_OK;
         a = TGetNextCompAttribute(Conversation(), attr)) {
      if (!Like(Trim(TrimDbxString(attr.name)), namePattern)) continue;
      const QString value = Trim(TrimDbxString(attr.value));
      if (!value.isEmpty()) values.insert(value);
      break;
    }
  }
  QStringList joined(values.begin(), values.end());
  return joined.join(QStringLiteral("     "));
}

int RefDesCompare(const QString& x, const QString& y) {
  return compareKeys({x, RefDesLetters(x), RefDesNumber(x)}, {y, RefDesLetters(y), RefDesNumber(y)});
}

bool Attr2sch(const QString& refDes, const QString& name, const QString& value) {
  if (!Like(refDes, kComponentPattern)) return false;
  if (!BeginConversation(kPrefixAttr2sch)) return false;
  TAttribute attr;
  for (std::int32_t s = TGetFirstCompAttribute(Conversation(), refDes, attr); s == DBX_OK;
       s = TGetNextCompAttribute(Conversation(), attr)) {
    if (Trim(TrimDbxString(attr.name)) != name) continue;
    attr.value = DbxField(value);
    const bool written = TModifyCompAttribute(Conversation(), refDes, attr) == DBX_OK;
    EndConversation();
    return written;
  }
  // A component that lacks the attribute (a part placed after the design was
  // completed, a library symbol without Value) gets it now: a typed value is
  // never dropped. An empty value needs no attribute.
  const bool written = !Trim(value).isEmpty() && addAttribute(refDes, name, value);
  EndConversation();
  return written;
}

void Attr4group(const QString& schName, const QString& letters, const QString& name, const QString& value,
                const QString& type) {
  if (schName.isEmpty()) return;
  if (!BeginConversation(kPrefixAttr4group)) return;
  const QString typePattern = QStringLiteral("*") + type + QStringLiteral("*");
  TComponent comp;
  for (std::int32_t s = TGetFirstComponent(Conversation(), comp); s == DBX_OK;
       s = TGetNextComponent(Conversation(), comp)) {
    const QString ref = TrimDbxString(comp.refDes);
    if (RefDesLetters(ref) != letters || !Like(TrimDbxString(comp.compType), typePattern)) continue;
    TAttribute attr;
    bool found = false;
    for (std::int32_t a = TGetFirstCompAttribute(Conversation(), ref, attr); a == DBX_OK;
         a = TGetNextCompAttribute(Conversation(), attr)) {
      if (Trim(TrimDbxString(attr.name)) != name) continue;
      found = true;
      attr.value = DbxField(value);
      TModifyCompAttribute(Conversation(), ref, attr);
    }
    if (!found && !Trim(value).isEmpty()) addAttribute(ref, name, value);
  }
  EndConversation();
}

QStringList DuplicateRefDes() {
  if (!BeginConversation(QString())) return {};
  QSet<QString> seen;
  QStringList twice;
  TComponent comp;
  for (std::int32_t s = TGetFirstComponent(Conversation(), comp); s == DBX_OK;
       s = TGetNextComponent(Conversation(), comp)) {
    const QString ref = TrimDbxString(comp.refDes);
    if (seen.contains(ref)) {
      if (!twice.contains(ref)) twice.append(ref);
    } else {
      seen.insert(ref);
    }
  }
  EndConversation();
  return twice;
}

QString DuplicateRefDesWarning(const QStringList& refDes) {
  if (refDes.isEmpty()) return {};
  return QStringLiteral(
             "Несколько компонентов схемы носят одно и то же обозначение: %1. В списке и документах "
             "они стоят отдельными строками; изменить их атрибуты по обозначению нельзя, пока "
             "обозначения не исправлены в схеме.")
      .arg(refDes.join(QStringLiteral(", ")));
}

void InstallSchematicValueSource() {
  setSchematicValueSource(&AttrValueList);
}

}  // namespace korvet
