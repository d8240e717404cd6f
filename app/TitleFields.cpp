// SPDX-License-Identifier: Apache-2.0
#include "app/TitleFields.h"

#include <array>

namespace korvet {
namespace {

using F = TitleFamily;
constexpr TwipsBox kNone{0, 0, 0, 0};
constexpr double k13_5 = 13.5;
constexpr double k12 = 12;
constexpr double k9_75 = 9.75;

// Tooltips of the fields: what the standard says each cell holds.
constexpr const char* kTipPerv =
    "Обозначение соответствующего документа, в котором впервые записан данный документ";
constexpr const char* kTipInde = "Различительный индекс изделия";
constexpr const char* kTipSpra =
    "Обозначение документа, в замен или на основании которого выпущен данный документ";
constexpr const char* kTipIzme = "Порядковый номер изменения документа";
constexpr const char* kTipDesi = "Фамилия лица, разработавшего данный документ";
constexpr const char* kTipChec = "Фамилия лица, проверившего данный документ";
constexpr const char* kTipNcon = "Фамилия лица, ответственного за нормоконтроль данного документа";
constexpr const char* kTipAppr = "Фамилия утверждающего данный документ";
constexpr const char* kTipAlit = "Номер решения и год утверждения документации соответствующей литеры";
constexpr const char* kTipAdoc = "Номер решения и год утверждения документации";
constexpr const char* kTipOboz = "Обозначение документа";
constexpr const char* kTipNaim = "Наименование изделия";
constexpr const char* kTipTdoc = "Вид документа";
constexpr const char* kTipLite = "Литера, присвоенная данному документу";
constexpr const char* kTipFirm = "Наименование или различительный индекс предприятия, выпускающего документ";
constexpr const char* kTipPage =
    "Порядковый номер листа (на документах, состоящих из одного листа, графу не заполняют)";
constexpr const char* kTipPags = "Общее количество листов документа";

constexpr unsigned kDateFlags = kArrow;

// clang-format off
constexpr std::array<TitleFieldSpec, 28> kFields{{
  {"INDE", "txtInde", {990, 6930, 1995, 330}, F::PickList, kCentred, "lblInde", "cboInde", {990, 6930, 2010, 315}, 0, kTipInde},
  {"ALIT", "txtAlit", {2970, 6930, 2490, 330}, F::Plain, kCentred, nullptr, nullptr, kNone, 0, kTipAlit},
  {"ADOC", "txtAdoc", {5430, 6930, 2505, 330}, F::Plain, kCentred, nullptr, nullptr, kNone, 0, kTipAdoc},
  {"PERV", "txtPerv", {990, 7245, 1995, 330}, F::PlainCaption, kCentred, "lblPerv", nullptr, kNone, 0, kTipPerv},
  {"ICUS", "txtIcus", {2970, 7245, 4965, 330}, F::Plain, kCentred, nullptr, nullptr, kNone, 0, nullptr},
  {"SPRA", "txtSpra", {990, 7560, 1995, 330}, F::PlainCaption, kCentred, "lblSpra", nullptr, kNone, 0, kTipSpra},
  {"OBOZ", "txtOboz", {3000, 7875, 4860, 360}, F::Designation, kCentred | kNoBorder, "lblOboz", nullptr, kNone, k13_5, kTipOboz},
  {"IZME", "txtIzme", {90, 7875, 450, 330}, F::ChangeNumber, kCentred | kLocked | kArrow, nullptr, nullptr, kNone, 0, kTipIzme},
  {"IZML", "txtIzml", {495, 7875, 525, 330}, F::Display, kCentred | kDisabled | kLocked | kArrow, nullptr, nullptr, kNone, 0, nullptr},
  {"NDOC", "txtNdoc", {990, 7875, 1245, 330}, F::Plain, kCentred, nullptr, nullptr, kNone, 0, nullptr},
  {"IZMD", "txtIzmd", {2205, 7875, 775, 330}, F::Date, kCentred | kDateFlags, "lblDate", nullptr, kNone, 0, nullptr},
  {"DESI", "txtDesi", {990, 8505, 1245, 330}, F::PickList, 0, "lblDesi", "cboDesi", {990, 8505, 1245, 315}, 0, kTipDesi},
  {"DESD", "txtDesd", {2205, 8505, 775, 330}, F::Date, kDateFlags, "lblDate", nullptr, kNone, 0, nullptr},
  {"NAIM", "txtNaim", {2970, 8505, 3131, 1590}, F::ProductName, kCentred | kMultiLine, nullptr, nullptr, kNone, k12, kTipNaim},
  {"LITE", "txtLite", {6090, 8820, 765, 330}, F::PlainCaption, kCentred, "lblLite", nullptr, kNone, 0, kTipLite},
  {"", "txtPage", {6825, 8820, 510, 330}, F::Display, kCentred | kDisabled | kLocked, nullptr, nullptr, kNone, 0, kTipPage},
  {"", "txtPags", {7320, 8820, 615, 330}, F::Display, kCentred | kDisabled, nullptr, nullptr, kNone, 0, kTipPags},
  {"CHEC", "txtChec", {990, 8820, 1245, 330}, F::PickList, 0, "lblChec", "cboChec", {990, 8820, 1245, 315}, 0, kTipChec},
  {"CHED", "txtChed", {2205, 8820, 775, 330}, F::Date, kDateFlags, "lblDate", nullptr, kNone, 0, nullptr},
  {"ADDB", "txtAddb", {90, 9135, 915, 330}, F::PickList, 0, nullptr, "cboAddb", {90, 9135, 945, 315}, 0, nullptr},
  {"ADDF", "txtAddf", {990, 9135, 1245, 330}, F::PickList, 0, nullptr, "cboAddf", {990, 9135, 1245, 315}, 0, nullptr},
  {"ADDD", "txtAddd", {2205, 9135, 775, 330}, F::Date, kDateFlags, "lblDate", nullptr, kNone, 0, nullptr},
  {"FIRM", "txtFirm", {6090, 9135, 1845, 960}, F::Enterprise, kCentred | kMultiLine, nullptr, "cboFirm", {6135, 9765, 1770, 315}, k9_75, kTipFirm},
  {"NCON", "txtNcon", {990, 9450, 1245, 330}, F::PickList, 0, "lblNcon", "cboNcon", {990, 9450, 1245, 315}, 0, kTipNcon},
  {"NCOD", "txtNcod", {2205, 9450, 775, 330}, F::Date, kDateFlags, "lblDate", nullptr, kNone, 0, nullptr},
  {"APPR", "txtAppr", {990, 9765, 1245, 330}, F::PickList, 0, "lblAppr", "cboAppr", {990, 9765, 1245, 315}, 0, kTipAppr},
  {"APPD", "txtAppd", {2205, 9765, 775, 330}, F::Date, kDateFlags, "lblDate", nullptr, kNone, 0, nullptr},
  {"TDOC", "txtTdoc", {3030, 9765, 2970, 309}, F::Display, kCentred | kNoBorder | kDisabled | kLocked, nullptr, nullptr, kNone, 0, kTipTdoc},
}};
// clang-format on

constexpr std::array<TitleLabelSpec, 15> kLabels{{
    {"lblInde", "Индекс", {90, 6930, 960, 330}},
    {"lblPerv", "Перв.прим.", {90, 7245, 915, 330}},
    {"lblSpra", "Справ. №", {90, 7560, 945, 330}},
    {"lblOboz", "", {2970, 7560, 4965, 960}},
    {"Label9", "Изм.", {90, 8190, 435, 330}},
    {"Label10", "Лист", {495, 8190, 525, 330}},
    {"Label11", "№ докум.", {990, 8190, 1245, 330}},
    {"lblDate", "Дата", {2205, 8190, 780, 330}},
    {"lblDesi", "Разраб.", {90, 8505, 915, 330}},
    {"lblLite", "Лит.", {6090, 8505, 765, 330}},
    {"Label20", "Лист", {6825, 8505, 510, 330}},
    {"Label21", "Листов", {7320, 8505, 615, 330}},
    {"lblChec", "Пров.", {90, 8820, 915, 330}},
    {"lblNcon", "Н. контр.", {90, 9450, 960, 330}},
    {"lblAppr", "Утв.", {90, 9765, 960, 330}},
}};

constexpr std::array<const char*, 26> kLoadOrder{
    "SPRA", "PERV", "INDE", "IZME", "IZML", "NDOC", "IZMD", "DESI", "CHEC", "ADDB", "ADDF", "NCON", "APPR",
    "DESD", "CHED", "ADDD", "NCOD", "APPD", "ALIT", "ADOC", "ICUS", "OBOZ", "NAIM", "TDOC", "LITE", "FIRM"};

}  // namespace

std::span<const TitleFieldSpec> TitleFieldSpecs() {
  return kFields;
}
std::span<const TitleLabelSpec> TitleLabelSpecs() {
  return kLabels;
}
std::span<const char* const> TitleLoadOrder() {
  return kLoadOrder;
}

}  // namespace korvet
