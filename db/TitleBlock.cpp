// SPDX-License-Identifier: Apache-2.0
#include "db/TitleBlock.h"

namespace korvet {
namespace {

// The fields in the declared order, matching kTitleCodes.
constexpr std::array<QString TitleBlock::*, TitleBlock::kFieldCount> kMembers = {
    &TitleBlock::PERV, &TitleBlock::INDE, &TitleBlock::SPRA, &TitleBlock::IZME, &TitleBlock::IZML,
    &TitleBlock::NDOC, &TitleBlock::IZMD, &TitleBlock::DESI, &TitleBlock::CHEC, &TitleBlock::ADDB,
    &TitleBlock::ADDF, &TitleBlock::NCON, &TitleBlock::APPR, &TitleBlock::DESD, &TitleBlock::CHED,
    &TitleBlock::ADDD, &TitleBlock::NCOD, &TitleBlock::APPD, &TitleBlock::ALIT, &TitleBlock::ADOC,
    &TitleBlock::ICUS, &TitleBlock::OBOZ, &TitleBlock::NAIM, &TitleBlock::TDOC, &TitleBlock::LITE,
    &TitleBlock::FIRM};

}  // namespace

int TitleCodeIndex(const QString& code) {
  for (int i = 0; i < TitleBlock::kFieldCount; ++i) {
    if (code == QLatin1String(kTitleCodes[i])) return i;
  }
  return -1;
}

QString& TitleBlock::operator[](int i) {
  return this->*kMembers.at(i);
}
const QString& TitleBlock::operator[](int i) const {
  return this->*kMembers.at(i);
}

QString* TitleBlock::field(const QString& code) {
  const int i = TitleCodeIndex(code);
  return i < 0 ? nullptr : &(*this)[i];
}

const QString* TitleBlock::field(const QString& code) const {
  const int i = TitleCodeIndex(code);
  return i < 0 ? nullptr : &(*this)[i];
}

}  // namespace korvet
