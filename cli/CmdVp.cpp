// SPDX-License-Identifier: Apache-2.0
// korvet-cli vp SCHEMATIC -o OUT.xlsx|OUT.pdf [--db FILE] [--yes]: the list of
// purchased components (ведомость покупных изделий).

#include "cli/DocumentCommand.h"
#include "documents/SchematicTitle.h"
#include "documents/VpModel.h"
#include "excel/VpWorkbook.h"
#include "pdf/VpLayout.h"

namespace korvet::cli {
namespace {

int RunVp(const Args& args) {
  return RunDocumentWith(
      args, QStringLiteral("vp"), [](const QString&, TitleBlock& record, const QString& out) {
        // Without a record of its own the design's title block fills the form.
        TitleBlock used = record;
        CompleteTitle(documents::kKindVp, used);
        return IsPdfPath(out) ? pdf::VpToPdf(out, used, false) : VpToExcel(out, used, false);
      });
}

const Registrar reg(QStringLiteral("vp"),
                    {QStringLiteral("vp SCHEMATIC -o OUT.xlsx|OUT.pdf [--db FILE] [--yes] [--fields NAME]"),
                     RunVp});

}  // namespace
}  // namespace korvet::cli
