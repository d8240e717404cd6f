// SPDX-License-Identifier: Apache-2.0
// korvet-cli list SCHEMATIC: the component list, one "designator TAB name line TAB note" a line,
// with a fourth column for a component kept out of the documents and why.

#include <cstdio>

#include "cli/Command.h"
#include "sch/DBXUTILS.h"
#include "sch/Editor.h"
#include "sch/WorkWithSCH.h"

namespace korvet::cli {
namespace {

// A value that a file holds over several lines (P-CAD lets a string span lines) is
// printed on one, so that every component stays one line of the list.
QString oneLine(QString text) {
  text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  text.replace(QLatin1Char('\n'), QLatin1Char(' '));
  text.replace(QLatin1Char('\r'), QLatin1Char(' '));
  return text;
}

int runList(const Args& args) {
  if (args.positional.size() != 1) return usage(QStringLiteral("list"));
  const QString& file = args.positional[0];
  if (!OpenInEditor(file)) return fail(LastEditorFault().file, LastEditorFault().fault);
  WarnOfDuplicateRefDes(file);
  const std::vector<RefDesRow> rows = RefDesList(SchematicName());
  if (rows.empty()) return fail(file, QStringLiteral("схема не читается"));
  QByteArray out;
  if (args.showFields) {
    const QString report = EditorFieldsReport();
    out += (QStringLiteral("# ") + (report.isEmpty() ? QStringLiteral("атрибуты P-CAD") : report) + u'\n')
               .toUtf8();
  }
  for (const RefDesRow& row : rows) {
    if (row.refDes.isEmpty()) continue;  // the single empty row of a schematic without components
    out +=
        (oneLine(row.refDes) + QLatin1Char('\t') + oneLine(row.name) + QLatin1Char('\t') + oneLine(row.note) +
         (row.leftOut.isEmpty() ? QString() : QStringLiteral("\tне входит в документы: ") + row.leftOut) +
         QLatin1Char('\n'))
            .toUtf8();
  }
  std::fwrite(out.constData(), 1, static_cast<std::size_t>(out.size()), stdout);
  return std::fflush(stdout) == 0 ? kOk : kBadInput;
}

const Registrar reg(QStringLiteral("list"), {QStringLiteral("list SCHEMATIC [--fields [NAME]]"), runList});

}  // namespace
}  // namespace korvet::cli
