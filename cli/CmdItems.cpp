// SPDX-License-Identifier: Apache-2.0
// korvet-cli items SCHEMATIC --db FILE list | add SECTION NAME [...] | remove N:
// the specification's own items of a design (documentation, parts, materials...),
// kept in the database under the design's key as its title block is.

#include <QFileInfo>
#include <cstdio>
#include <optional>

#include "cli/CollectingMessenger.h"
#include "cli/Command.h"
#include "db/WorkWithDB.h"
#include "documents/SpecItemRules.h"
#include "documents/SpecItemStore.h"

namespace korvet::cli {
namespace {

using documents::SpecItem;

const QString kName = QStringLiteral("items");

QString OneLine(QString text) {
  return text.replace(QLatin1Char('\n'), QLatin1Char(' '));
}

void Print(const std::vector<SpecItem>& items) {
  QByteArray out;
  int number = 0;
  for (const SpecItem& item : items) {
    const QStringList cells{QString::number(++number),
                            SectionHeading(item.section),
                            item.format,
                            item.designation,
                            item.name,
                            item.quantity,
                            item.note};
    out += (OneLine(cells.join(QLatin1Char('\t'))) + QLatin1Char('\n')).toUtf8();
  }
  std::fwrite(out.constData(), 1, static_cast<std::size_t>(out.size()), stdout);
}

QString Option(const Args& args, const char* name) {
  const auto it = args.options.find(QLatin1String(name));
  return it == args.options.end() ? QString() : it->second.trimmed();
}

// The item the arguments describe, or the fault of the first one that is wrong.
std::optional<SpecItem> ItemFrom(const Args& args, QString* fault) {
  const QString sectionName = args.positional.value(2);
  const std::optional<documents::SpecSection> section = documents::SectionByName(sectionName);
  if (!section) {
    *fault = QStringLiteral("раздел спецификации «%1» неизвестен; есть: %2")
                 .arg(sectionName, documents::SectionNames());
    return std::nullopt;
  }
  SpecItem item;
  item.section = *section;
  item.name = args.positional.value(3).trimmed();
  item.designation = Option(args, "--designation");
  item.format = Option(args, "--format");
  item.zone = Option(args, "--zone");
  item.quantity = Option(args, "--qty");
  item.note = Option(args, "--note");
  *fault = documents::SpecItemFault(item);
  if (!fault->isEmpty()) return std::nullopt;
  item.quantity = documents::WrittenQuantity(item.quantity);
  return item;
}

// The item numbered `text` in the list, by its id; 0 with `fault` set when there is none.
int IdOf(const std::vector<SpecItem>& items, const QString& text, QString* fault) {
  bool isNumber = false;
  const int number = text.toInt(&isNumber);
  if (!isNumber || number < 1 || number > static_cast<int>(items.size())) {
    *fault = items.empty()
                 ? QStringLiteral("строки «%1» нет: список составных частей пуст").arg(text)
                 : QStringLiteral("строки «%1» нет: в списке строки с 1 по %2").arg(text).arg(items.size());
    return 0;
  }
  return items[static_cast<std::size_t>(number - 1)].id;
}

int RunItems(const Args& args) {
  const QString verb = args.positional.value(1);
  const qsizetype expected = verb == QLatin1String("list") ? 2 : verb == QLatin1String("add") ? 4 : 3;
  const bool known =
      verb == QLatin1String("list") || verb == QLatin1String("add") || verb == QLatin1String("remove");
  if (!known || args.db.isEmpty() || args.positional.size() != expected) return usage(kName);
  if (verb != QLatin1String("add") && !args.options.empty()) return usage(kName);
  const QFileInfo schematic(args.positional.first());
  if (!schematic.isFile()) return fail(schematic.filePath(), QStringLiteral("файл схемы не найден"));
  const QString key = schematic.fileName();

  // Everything the arguments say is checked before the database is opened.
  QString fault;
  std::optional<SpecItem> added;
  if (verb == QLatin1String("add")) {
    added = ItemFrom(args, &fault);
    if (!added) return fail(key, fault);
  }

  const QString dbName = DbDisplayName(args.db);
  const ScopedCollectingMessenger messages;
  if (!OpenDB(args.db)) return fail(dbName, OpenDBFault());
  const auto dbFailed = [&] {
    const QString text = DBFault();
    CloseDB();
    return fail(dbName, text.isEmpty() ? messages.text(QStringLiteral("база данных не ответила")) : text);
  };
  const std::optional<std::vector<SpecItem>> items = documents::StoredSpecItems(key);
  if (!items) return dbFailed();
  if (verb == QLatin1String("list")) {
    CloseDB();
    Print(*items);
    return std::fflush(stdout) == 0 ? kOk : kBadInput;
  }
  if (verb == QLatin1String("add")) {
    if (documents::StoreSpecItem(key, *added) == 0) return dbFailed();
  } else {
    const int id = IdOf(*items, args.positional[2], &fault);
    if (id == 0) {
      CloseDB();
      return fail(key, fault);
    }
    if (!documents::RemoveStoredSpecItem(key, id)) return dbFailed();
  }
  const std::optional<std::vector<SpecItem>> after = documents::StoredSpecItems(key);
  if (!after) return dbFailed();
  CloseDB();
  Print(*after);
  return std::fflush(stdout) == 0 ? kOk : kBadInput;
}

const Registrar reg(kName,
                    {QStringLiteral("items SCHEMATIC --db FILE|URL list | add SECTION NAME [--designation D] "
                                    "[--format F] [--zone Z] [--qty N] [--note T] | remove N"),
                     RunItems,
                     {QStringLiteral("--designation"), QStringLiteral("--format"), QStringLiteral("--zone"),
                      QStringLiteral("--qty"), QStringLiteral("--note")}});

}  // namespace
}  // namespace korvet::cli
