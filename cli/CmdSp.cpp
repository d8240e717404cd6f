// SPDX-License-Identifier: Apache-2.0
// korvet-cli sp SCHEMATIC -o OUT.xlsx|OUT.pdf [--db FILE] [--yes]: the specification:
// the design's components as «Прочие изделия» and, with a database, the items kept
// for the schematic (`korvet-cli items`) in their own sections; unframed in a
// workbook, on the framed specification form in a PDF.

#include "cli/DocumentCommand.h"

namespace korvet::cli {
namespace {

int RunSp(const Args& args) {
  return RunDocumentWith(
      args, QStringLiteral("sp"), [](const QString& key, TitleBlock& record, const QString& out) {
        const std::optional<std::vector<documents::SpecItem>> items = DocumentItems(key, kKindSp);
        return items && WriteDocument(key, false, kKindSp, out, record, false, *items);
      });
}

const Registrar reg(QStringLiteral("sp"),
                    {QStringLiteral("sp SCHEMATIC -o OUT.xlsx|OUT.pdf [--db FILE] [--yes] [--fields NAME]"),
                     RunSp});

}  // namespace
}  // namespace korvet::cli
