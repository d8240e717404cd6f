// SPDX-License-Identifier: Apache-2.0
#include "app/GroupAssign.h"

#include <utility>
#include <vector>

#include "app/Panels.h"
#include "db/WorkWithDB.h"
#include "naming/Func.h"
#include "naming/Message.h"
#include "naming/Session.h"
#include "naming/Text.h"
#include "sch/DBXUTILS.h"
#include "sch/WorkWithSCH.h"

namespace korvet {
namespace {

QString quoted(const QString& text) {
  return QLatin1Char('"') + text + QLatin1Char('"');
}

// The value of `attribute` of every component of the group, in list order.
std::vector<std::pair<QString, QString>> GroupValues(const QString& schematic, const QString& letters,
                                                     const QString& attribute) {
  std::vector<std::pair<QString, QString>> values;
  int index = -1;
  for (int i = 0; i < static_cast<int>(kAttribNames.size()); ++i) {
    if (kAttribNames.at(static_cast<std::size_t>(i)) == attribute) index = i;
  }
  if (index < 0) return values;
  const std::vector<RefDesRow> rows = RefDesList(schematic);
  if (!BeginConversation(QString())) return values;
  for (const RefDesRow& row : rows) {
    if (RefDesLetters(row.refDes) == letters)
      values.emplace_back(row.refDes, AttribsFromSch(row.refDes).at(index));
  }
  EndConversation();
  return values;
}

}  // namespace

// Three lines: the question, the components it touches (type and group), and
// what is written or removed.
QString GroupQuestion(const QString& attribute, const QString& type, const QString& letters,
                      const QString& value) {
  const QString group = quoted(type) + QStringLiteral(" группы ") + quoted(letters);
  const bool assign = !value.isEmpty();
  QStringList lines;
  if (attribute == QLatin1String("Title") || attribute == QLatin1String("SType")) {
    const bool title = attribute == QLatin1String("Title");
    if (assign) {
      lines << QStringLiteral("Вы действительно хотите всем") << QStringLiteral("компонентам типа ") + group
            << (title ? QStringLiteral("присвоить название ") : QStringLiteral("присвоить подтип ")) +
                   quoted(value) + QLatin1Char('?');
    } else {
      lines << QStringLiteral("Вы действительно хотите для всех")
            << QStringLiteral("компонентов типа ") + group
            << (title ? QStringLiteral("удалить запись названия?")
                      : QStringLiteral("удалить запись подтипа?"));
    }
  } else if (attribute == QLatin1String("Docum")) {
    lines << QStringLiteral("Вы действительно хотите");
    if (assign) {
      lines << QStringLiteral("всем компонентам типа ") + group
            << QStringLiteral("записать документ ") + quoted(value) + QLatin1Char('?');
    } else {
      lines << QStringLiteral("для всех компонентов типа ") + group
            << QStringLiteral("удалить запись документа?");
    }
  } else {
    return {};
  }
  return lines.join(QLatin1Char('\n'));
}

bool AssignToGroup(PanelHost& host, const QString& refDes, const QString& type, const QString& attribute,
                   const QString& column, const QString& value) {
  const QString letters = RefDesLetters(refDes);
  const QString shortType = TypeText(type);
  if (!Like(letters, QStringLiteral("[A-Z]*"))) return false;
  const QString question = GroupQuestion(attribute, shortType, letters, value);
  if (question.isEmpty()) return false;
  if (ShowMessage(question, MsgIcon::Question, MsgButtons::YesNo) != MsgAnswer::Yes) return false;

  const QString schematic = host.schematicKey();
  SetCurrentSchematicName(schematic);
  const std::vector<std::pair<QString, QString>> before = GroupValues(schematic, letters, attribute);
  Attr4group(schematic, letters, attribute, value, shortType);
  Group2DB(schematic, letters, column, value, shortType);
  // What changed, component by component, so that the assignment can be undone as one step.
  const std::vector<std::pair<QString, QString>> after = GroupValues(schematic, letters, attribute);
  std::vector<AttributeChange> changes;
  for (std::size_t i = 0; i < before.size() && i < after.size(); ++i) {
    if (before[i].first == after[i].first && before[i].second != after[i].second)
      changes.push_back({before[i].first, attribute, before[i].second, after[i].second});
  }
  host.FillingGrid(schematic);
  if (!changes.empty())
    host.attributesChanged(QStringLiteral("%1 группы %2").arg(attribute, letters), refDes, changes);
  return true;
}

}  // namespace korvet
