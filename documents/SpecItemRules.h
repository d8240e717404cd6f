// SPDX-License-Identifier: Apache-2.0
#pragma once
// What a specification item may hold, checked alike wherever a user writes one
// (the command line, the window), and the documents Korvet itself makes for an
// assembly, offered for the «Документация» section.

#include <vector>

#include "documents/SpecItem.h"

namespace korvet::documents {

// The section headings in the standard's order, for a message («Документация,
// Комплексы, …»).
QString SectionNames();

// A quantity as the specification writes it: a positive whole or decimal number,
// the decimal sign a comma or a point («2», «0,05», «0.05»).
bool IsQuantity(const QString& text);
// The quantity as it is kept: trimmed, a decimal point written as the comma.
QString WrittenQuantity(const QString& text);

// An ESKD designation (GOST 2.201): a four-character organisation code, the
// six-digit classification, a three-digit serial number, an optional variant
// number («-01»), and an optional document code after a blank («Э3», «ПЭ3», «СБ»).
bool IsEskdDesignation(const QString& text);

// Why the item cannot be kept, in Russian, naming the field and its text; "" when
// it can. An empty quantity or designation is allowed; the name is required.
QString SpecItemFault(const SpecItem& item);

// The documents Korvet makes for the assembly `assembly` («АБВГ.468157.001»):
// the parts list (ПЭ3) and the purchased items list (ВП), as «Документация»
// items, leaving out those whose designation `items` already lists. None without
// an assembly designation.
std::vector<SpecItem> MissingKorvetDocuments(const std::vector<SpecItem>& items, const QString& assembly);

}  // namespace korvet::documents
