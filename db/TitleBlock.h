// SPDX-License-Identifier: Apache-2.0
#pragma once
// The title block (основная надпись) of a schematic's documents: 26 text fields,
// each under the four-letter code that is also its column in table DOCS.

#include <QString>
#include <array>

namespace korvet {

struct TitleBlock {
  QString PERV;  // designation of the document of primary use ("Перв.прим.")
  QString INDE;  // distinguishing index of the product; groups the documents of one product
  QString SPRA;  // reference number ("Справ. №")
  QString IZME;  // number of the change
  QString IZML;  // sheet cell of the change row ("Зам." while IZME is set)
  QString NDOC;  // number of the change document
  QString IZMD;  // date of the change
  QString DESI;  // developer ("Разраб.")
  QString CHEC;  // checker ("Пров.")
  QString ADDB;  // caption of the additional signature row
  QString ADDF;  // surname in the additional signature row
  QString NCON;  // standards control ("Н. контр.")
  QString APPR;  // approver ("Утв.")
  QString DESD;  // date of the developer's signature
  QString CHED;  // date of the checker's signature
  QString ADDD;  // date of the additional row's signature
  QString NCOD;  // date of the standards control signature
  QString APPD;  // date of the approval
  QString ALIT;  // decision number and year for the litera
  QString ADOC;  // decision number and year for the documentation
  QString ICUS;  // wide cell right of PERV, above the designation
  QString OBOZ;  // designation of the document, e.g. «АБВГ.123456.001 ПЭ3»
  QString NAIM;  // name of the product
  QString TDOC;  // kind of document, derived from the designation
  QString LITE;  // litera
  QString FIRM;  // enterprise that issues the document

  static constexpr int kFieldCount = 26;

  // Field i (0-based) in the declared order.
  QString& operator[](int i);
  const QString& operator[](int i) const;
  // The field of a code ("DESI"), exact capitals; nullptr for any other text.
  QString* field(const QString& code);
  const QString* field(const QString& code) const;

  bool operator==(const TitleBlock&) const = default;
};

// The 26 codes in the declared order; they double as the DOCS column names.
inline constexpr std::array<const char*, TitleBlock::kFieldCount> kTitleCodes = {
    "PERV", "INDE", "SPRA", "IZME", "IZML", "NDOC", "IZMD", "DESI", "CHEC", "ADDB", "ADDF", "NCON", "APPR",
    "DESD", "CHED", "ADDD", "NCOD", "APPD", "ALIT", "ADOC", "ICUS", "OBOZ", "NAIM", "TDOC", "LITE", "FIRM"};

// Index of a code in kTitleCodes, or -1.
int TitleCodeIndex(const QString& code);

}  // namespace korvet
