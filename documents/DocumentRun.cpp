// SPDX-License-Identifier: Apache-2.0
#include "documents/DocumentRun.h"

#include "documents/CompleteSpec.h"
#include "documents/SpModel.h"
#include "sch/DBXUTILS.h"

namespace korvet::documents {

BuiltBody BodyOfDesign(const QString& kind, const std::vector<SpecItem>& items) {
  const bool pe = kind == kKindPe;
  const auto components =
      ReadDesign(pe ? kPrefixSchToPe : kPrefixSchToSp, pe ? kPeRefDesPattern : kSpRefDesPattern);
  if (!components) return {};
  BuiltBody built = pe ? BuildPartsList(*components)
                       : BuildSpecification(*components, items, items.empty() ? 0 : SpecReserveLines());
  built.report.read = true;
  return built;
}

}  // namespace korvet::documents
