// SPDX-License-Identifier: Apache-2.0
// korvet-cli pe SCHEMATIC -o OUT.xlsx|OUT.pdf [--db FILE] [--yes]: the list of elements.

#include "cli/DocumentCommand.h"

namespace korvet::cli {
namespace {

int RunPe(const Args& args) {
  return RunDocument(args, QStringLiteral("pe"), true, kKindPe);
}

const Registrar reg(QStringLiteral("pe"),
                    {QStringLiteral("pe SCHEMATIC -o OUT.xlsx|OUT.pdf [--db FILE] [--yes] [--fields NAME]"),
                     RunPe});

}  // namespace
}  // namespace korvet::cli
