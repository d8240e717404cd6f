// SPDX-License-Identifier: Apache-2.0
#include "cli/Command.h"
#include "sch/WorkWithSCH.h"

namespace korvet::cli {

void WarnOfDuplicateRefDes(const QString& file) {
  const QString text = DuplicateRefDesWarning(DuplicateRefDes());
  if (!text.isEmpty()) warn(file, text);
}

}  // namespace korvet::cli
