// SPDX-License-Identifier: Apache-2.0
// korvet-cli sp SCHEMATIC -o OUT.xlsx|OUT.pdf [--db FILE] [--yes]: the "Прочие изделия"
// section of the specification: unframed in a workbook, on the framed
// specification form in a PDF.

#include "cli/DocumentCommand.h"

namespace korvet::cli {
namespace {

int RunSp(const Args& args) {
  return RunDocument(args, QStringLiteral("sp"), false, kKindSp);
}

const Registrar reg(QStringLiteral("sp"),
                    {QStringLiteral("sp SCHEMATIC -o OUT.xlsx|OUT.pdf [--db FILE] [--yes] [--fields NAME]"),
                     RunSp});

}  // namespace
}  // namespace korvet::cli
