// SPDX-License-Identifier: Apache-2.0
#pragma once
// The complete specification of an assembly (GOST 2.106 form 1/1a): the
// sections in the standard's order, each under its heading (centred and
// underlined), the entries numbered through the sections, formats and zones
// where given, quantities as written, and free lines after each section for
// later entries. «Прочие изделия» comes from the design; the other sections
// from the items the designer keeps for the assembly (the documents Korvet
// makes itself are offered for them by MissingKorvetDocuments).

#include <vector>

#include "documents/PeModel.h"
#include "documents/SpecItem.h"

namespace korvet::documents {

// Free lines left after a section for later entries (setting
// "documents/specReserveLines"). The standard asks for "several" without a
// number; three is the default.
inline constexpr int kDefaultSpecReserveLines = 3;
int SpecReserveLines();
void SetSpecReserveLines(int lines);

// The specification: every section that has entries, in the standard's order;
// the «Прочие изделия» section holds the design's components first, then the
// items kept for it. Without items the body is the «Прочие изделия» section alone.
BuiltBody BuildSpecification(const std::vector<DesignComponent>& components,
                             const std::vector<SpecItem>& items, int reserveLines = kDefaultSpecReserveLines);

}  // namespace korvet::documents
