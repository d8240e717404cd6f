// SPDX-License-Identifier: Apache-2.0
// The ending table of Russian component names and the plural made with it.

#include "naming/PluralForm.h"

#include <array>
#include <utility>
#include <vector>

#include "naming/DesignPlurals.h"
#include "naming/Text.h"

namespace korvet {

namespace {

struct Ending {
  const char16_t* singular;
  const char16_t* plural;
};

// Singular endings and their plurals, applied in this order to the text with a
// blank appended, so that the last word ends in a blank too. The order
// matters: each pair works on what the earlier ones left. "вертор" has no
// blank, so it also changes the word inside a longer one.
constexpr std::array<Ending, 93> kEndings = {{
    {u"лавкая ", u"лавкие "},
    {u"альванический ", u"альванические "},
    {u"матический ", u"матические "},
    {u"литический ", u"литические "},
    {u"давляющий ", u"давляющие "},
    {u"люминиевый ", u"люминиевые "},
    {u"варцевый ", u"варцевые "},
    {u"анталовый ", u"анталовые "},
    {u"иодный ", u"иодные "},
    {u"ерительный ", u"ерительные "},
    {u"стрикционный ", u"стрикционные "},
    {u"леммная ", u"леммные "},
    {u"ащитное ", u"ащитные "},
    {u"агнитная ", u"агнитные "},
    {u"строечный ", u"строечные "},
    {u"нездо ", u"незда "},
    {u"атарея ", u"атареи "},
    {u"ставка ", u"ставки "},
    {u"риемник ", u"риемники "},
    {u"сточник ", u"сточники "},
    {u"атчик ", u"атчики "},
    {u"Блок ", u"Блоки "},
    {u"блок ", u"блоки "},
    {u"атушка ", u"атушки "},
    {u"леммник ", u"леммники "},
    {u"азрядник ", u"азрядники "},
    {u"илка ", u"илки "},
    {u"россель ", u"россели "},
    {u"говоритель ", u"говорители "},
    {u"прямитель ", u"прямители "},
    {u"ранитель ", u"ранители "},
    {u"лючатель ", u"лючатели "},
    {u"ниматель ", u"ниматели "},
    {u"силитель ", u"силители "},
    {u"ускатель ", u"ускатели "},
    {u"светитель ", u"светители "},
    {u"греватель ", u"греватели "},
    {u"зователь ", u"зователи "},
    {u"мыкатель ", u"мыкатели "},
    {u"динитель ", u"динители "},
    {u"илитель ", u"илители "},
    {u"граничитель ", u"граничители "},
    {u"тепсель ", u"тепсели "},
    {u"ращатель ", u"ращатели "},
    {u"иполь ", u"иполи "},
    {u"одуль ", u"одули "},
    {u"апсюль ", u"апсюли "},
    {u"четчик ", u"четчики "},
    {u"олодка ", u"олодки "},
    {u"озетка ", u"озетки "},
    {u"ъемник ", u"ъемники "},
    {u"тырь ", u"тыри "},
    {u"ариконд ", u"ариконды "},
    {u"иод ", u"иоды "},
    {u"олновод ", u"олноводы "},
    {u"схема ", u"схемы "},
    {u"азъем ", u"азъемы "},
    {u"ажим ", u"ажимы "},
    {u"стройство ", u"стройства "},
    {u"атрон ", u"атроны "},
    {u"итрон ", u"итроны "},
    {u"птрон ", u"птроны "},
    {u"фон ", u"фоны "},
    {u"нтенна ", u"нтенны "},
    {u"арикап ", u"арикапы "},
    {u"опара ", u"опары "},
    {u"азер ", u"азеры "},
    {u"умблер ", u"умблеры "},
    {u"рибор ", u"риборы "},
    {u"ккумулятор ", u"ккумуляторы "},
    {u"ттенюатор ", u"ттенюаторы "},
    {u"енератор ", u"енераторы "},
    {u"истор ", u"исторы "},
    {u"ектор ", u"екторы "},
    {u"дикатор ", u"дикаторы "},
    {u"денсатор ", u"денсаторы "},
    {u"дулятор ", u"дуляторы "},
    {u"вертор", u"верторы"},
    {u"лизатор ", u"лизаторы "},
    {u"онтактор ", u"онтакторы "},
    {u"ентилятор ", u"ентиляторы "},
    {u"ибратор ", u"ибраторы "},
    {u"форматор ", u"форматоры "},
    {u"ильтр ", u"ильтры "},
    {u"метр ", u"метры "},
    {u"онтакт ", u"онтакты "},
    {u"лемент ", u"лементы "},
    {u"агнит ", u"агниты "},
    {u"унт ", u"унты "},
    {u"Мост ", u"Мосты "},
    {u"мост ", u"мосты "},
    {u"уфта ", u"уфты "},
    {u"граф ", u"графы "},
}};

}  // namespace

QString PluralForm(const QString& text) {
  if (text.isEmpty()) return {};
  if (const QString own = DesignPlural(Trim(text)); !own.isEmpty()) return own;
  static const std::vector<std::pair<QString, QString>> endings = [] {
    std::vector<std::pair<QString, QString>> out;
    for (const Ending& e : kEndings)
      out.emplace_back(QString::fromUtf16(e.singular), QString::fromUtf16(e.plural));
    return out;
  }();
  QString result = text + u' ';
  for (const auto& [singular, plural] : endings) result = Replace(result, singular, plural);
  return Trim(result);
}

}  // namespace korvet
