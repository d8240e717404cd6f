// SPDX-License-Identifier: Apache-2.0
// What a specification item may hold, and the documents Korvet offers for it.

#include <gtest/gtest.h>

#include "documents/SpecItemRules.h"

namespace korvet::documents {
namespace {

TEST(SpecItemRules, QuantityAndDesignation) {
  const struct {
    const char* text;
    bool quantity;
    bool designation;
  } cases[] = {
      {"2", true, false},
      {"0,05", true, false},
      {"0.05", true, false},
      {" 12 ", true, false},
      {"0", false, false},
      {"0,00", false, false},
      {"-1", false, false},
      {"1,", false, false},
      {"1,5,2", false, false},
      {"два", false, false},
      {"1e3", false, false},
      {"АБВГ.468157.001", false, true},
      {"АБВГ.468157.001 Э3", false, true},
      {"АБВГ.468157.001 ПЭ3", false, true},
      {"АБВГ.468157.001-01 СБ", false, true},
      {"АБВГ.468157.001Э3", false, false},
      {"АБВГ.468157.01", false, false},
      {"АБВ.468157.001", false, false},
      {"АБВГ.468157.001 э3", false, false},
      {"ГОСТ 21931-76", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(IsQuantity(QString::fromUtf8(c.text)), c.quantity);
    EXPECT_EQ(IsEskdDesignation(QString::fromUtf8(c.text)), c.designation);
  }
  EXPECT_EQ(WrittenQuantity(" 0.05 "), "0,05");
  EXPECT_EQ(WrittenQuantity("0,05"), "0,05");
}

TEST(SpecItemRules, FaultNamesTheField) {
  SpecItem item;
  item.name = "Плата печатная";
  EXPECT_EQ(SpecItemFault(item), "");
  item.quantity = "0,05";
  item.designation = "АБВГ.758726.001";
  EXPECT_EQ(SpecItemFault(item), "");
  SpecItem bad = item;
  bad.quantity = "пять";
  EXPECT_TRUE(SpecItemFault(bad).contains("пять")) << SpecItemFault(bad).toStdString();
  bad = item;
  bad.designation = "АБВГ-1";
  EXPECT_TRUE(SpecItemFault(bad).contains("АБВГ-1")) << SpecItemFault(bad).toStdString();
  bad = item;
  bad.name = "  ";
  EXPECT_TRUE(SpecItemFault(bad).contains("наименование"));
  bad = item;
  bad.note = "две\nстроки";
  EXPECT_FALSE(SpecItemFault(bad).isEmpty());
}

TEST(SpecItemRules, KorvetDocumentsOfferedOnceEach) {
  SpecItem scheme;
  scheme.designation = "АБВГ.468157.001 Э3";
  scheme.name = "Схема электрическая принципиальная";
  std::vector<SpecItem> items{scheme};
  std::vector<SpecItem> offered = MissingKorvetDocuments(items, "АБВГ.468157.001");
  ASSERT_EQ(offered.size(), 2u);
  EXPECT_EQ(offered[0].designation, "АБВГ.468157.001 ПЭ3");
  EXPECT_EQ(offered[0].name, "Перечень элементов");
  EXPECT_EQ(offered[0].section, SpecSection::Documentation);
  EXPECT_EQ(offered[1].designation, "АБВГ.468157.001 ВП");
  EXPECT_EQ(offered[1].name, "Ведомость покупных изделий");
  // Written with a double blank by hand, the ПЭ3 still counts as listed.
  SpecItem pe = offered[0];
  pe.designation = "АБВГ.468157.001  ПЭ3";
  items.push_back(pe);
  offered = MissingKorvetDocuments(items, "АБВГ.468157.001");
  ASSERT_EQ(offered.size(), 1u);
  EXPECT_EQ(offered[0].designation, "АБВГ.468157.001 ВП");
  EXPECT_TRUE(MissingKorvetDocuments({}, "").empty());
}

}  // namespace
}  // namespace korvet::documents
