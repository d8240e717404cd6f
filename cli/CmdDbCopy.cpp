// SPDX-License-Identifier: Apache-2.0
// korvet-cli db-copy FROM TO [--yes]: copies every title block and component record
// from one project database to another (a file or a postgresql:// URL each).

#include <cstdio>

#include "cli/Command.h"
#include "db/CopyDB.h"
#include "db/WorkWithDB.h"

namespace korvet::cli {
namespace {

int DbCopy(const Args& args) {
  if (args.positional.size() != 2) return usage(QStringLiteral("db-copy"));
  CopyReport report;
  const bool ok = CopyDB(args.positional[0], args.positional[1], args.yes, report);
  for (const QString& line : report.conflicts)
    std::fprintf(stderr, "korvet-cli: %s\n", line.toUtf8().constData());
  if (!ok) {
    // The fault names the database it concerns.
    std::fprintf(stderr, "korvet-cli: %s\n", report.fault.toUtf8().constData());
    return kBadInput;
  }
  const QString summary =
      QStringLiteral(
          "DOCS: добавлено %1, совпало %2, заменено %3; COMPS: добавлено %4, совпало %5, заменено %6; "
          "SPEC_ITEMS: добавлено %7, совпало %8, заменено %9")
          .arg(report.docsAdded)
          .arg(report.docsEqual)
          .arg(report.docsReplaced)
          .arg(report.compsAdded)
          .arg(report.compsEqual)
          .arg(report.compsReplaced)
          .arg(report.itemsAdded)
          .arg(report.itemsEqual)
          .arg(report.itemsReplaced);
  std::fprintf(stderr, "korvet-cli: %s\n", summary.toUtf8().constData());
  return kOk;
}

const Registrar reg(QStringLiteral("db-copy"), {QStringLiteral("db-copy FROM TO [--yes]"), DbCopy});

}  // namespace
}  // namespace korvet::cli
