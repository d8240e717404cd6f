// SPDX-License-Identifier: Apache-2.0
#include "app/MenuLists.h"

#include <array>

#include "naming/Text.h"

namespace korvet {
namespace {

struct KindRow {
  const char* pattern;
  std::initializer_list<const char*> kinds;
};

// ESKD letter codes of element kinds (ГОСТ 2.710), in the order they are tested.
const std::array<KindRow, 25>& kindTable() {
  static const std::array<KindRow, 25> table{{
      {"A*",
       {"Прибор", "Модуль", "Блок питания", "Источник вторичного питания", "Усилитель", "Лазер", "Мазер"}},
      {"B*",
       {"Датчик", "Датчик температуры", "Термопара", "Датчик давления", "Датчик скорости", "Тахогенератор",
        "Датчик магнитострикционный", "Фотоэлемент", "Детектор", "Пьезоэлемент", "Пьезодатчик",
        "Преобразователь", "Сельсин-датчик", "Сельсин-приемник", "Капсюль", "Микрофон", "Громкоговоритель",
        "Звукосниматель"}},
      {"C*",
       {"Конденсатор", "Чип-конденсатор", "Конденсатор электролитический", "Конденсатор танталовый",
        "Конденсатор помехоподавляющий", "Вариконд"}},
      {"D*", {"Микросхема"}},
      {"E*", {"Нагреватель", "Осветитель", "Пиропатрон"}},
      {"F*", {"Предохранитель", "Вставка плавкая", "Разрядник", "Устройство защитное"}},
      {"G*", {"Элемент", "Элемент гальванический", "Генератор", "Аккумулятор", "Батарея аккумуляторов"}},
      {"H*", {"Индикатор", "Сигнализатор"}},
      {"K*", {"Реле", "Реле времени", "Пускатель", "Контактор"}},
      {"L*", {"Дроссель", "Катушка индуктивности"}},
      {"M*", {"Электровентилятор"}},
      {"P*",
       {"Прибор", "Счетчик", "Частотомер", "Волномер", "Омметр", "Амперметр", "Вольтметр", "Ваттметр",
        "Фазометр", "Термометр", "Тахометр", "Пирометр", "Гальванометр", "Осциллограф", "Часы"}},
      {"Q*", {"Разъединитель", "Выключатель автоматический", "Короткозамыкатель"}},
      {"R*",
       {"Резистор", "Чип-резистор", "Терморезистор", "Термистор", "Позистор", "Варистор", "Тензорезистор",
        "Шунт измерительный", "Резистор подстроечный", "Потенциометр"}},
      {"S*", {"Переключатель", "Выключатель", "Тумблер"}},
      {"T*",
       {"Трансформатор", "Трансформатор тока", "Трансформатор напряжения", "Автотрансформатор",
        "Стабилизатор", "Усилитель магнитный"}},
      {"U*", {"Модулятор", "Демодулятор", "Выпрямитель", "Преобразователь", "Инвертор"}},
      {"VD*", {"Диод", "Стабилитрон", "Диодный мост", "Оптопара", "Оптрон", "Варикап"}},
      {"VS*", {"Тиристор", "Семистор"}},
      {"VT*", {"Транзистор", "Фототранзистор"}},
      {"V*",
       {"Диод", "Стабилитрон", "Диодный мост", "Оптопара", "Оптрон", "Варикап", "Тиристор", "Семистор",
        "Транзистор", "Фототранзистор"}},
      {"W*", {"Антенна", "Вибратор", "Рефлектор", "Аттенюатор", "Волновод", "Диполь", "Фазовращатель"}},
      {"X*",
       {"Соединитель", "Разъем", "Вилка", "Розетка", "Штырь", "Гнездо", "Клеммник", "Колодка клеммная",
        "Зажим", "Колодка зажимов", "Штепсель", "Контакт", "Токосъемник"}},
      {"Y*", {"Муфта", "Муфта электромагнитная", "Электромагнит"}},
      {"Z*", {"Фильтр", "Фильтр кварцевый", "Ограничитель"}},
  }};
  return table;
}

QStringList toList(std::initializer_list<const char*> texts) {
  QStringList list;
  list.reserve(static_cast<qsizetype>(texts.size()));
  for (const char* text : texts) list.append(QString::fromUtf8(text));
  return list;
}

}  // namespace

QStringList ElementKinds(const QString& letters) {
  for (const KindRow& row : kindTable()) {
    if (Like(letters, QString::fromLatin1(row.pattern))) return toList(row.kinds);
  }
  return {};
}

QStringList ToleranceList() {
  return toList({"± 20%", "± 10%", "± 5%", "± 2%", "± 1%", "± 0,5%", "± 0,25%", "± 0,2%", "± 0,1%", "± 0,05%",
                 "± 0,02%", "± 0,01%", "0/-20%", "0/-30%", "-20/+80%"});
}

QStringList MakerList(const QString& letters) {
  if (Like(letters, QStringLiteral("C*"))) return toList({"ф. EPCOS, Германия", "ф. AVX, США"});
  if (Like(letters, QStringLiteral("L*"))) return toList({"ф. EPCOS, Германия"});
  if (Like(letters, QStringLiteral("R*")))
    return toList({"ф. EPCOS, Германия", "ф. SAMSUNG", "ф. YAGEO, Тайвань"});
  return {};
}

QStringList LiteraList() {
  return toList({"-", "Э", "О", "О1", "О2", "А", "В"});
}

PickList PickListFor(const QString& pasteName, const QString& letters) {
  PickList pick;
  QStringList texts;
  if (pasteName == QLatin1String("cboTitle")) {
    texts = ElementKinds(letters);
  } else if (pasteName == QLatin1String("cboValue")) {
    texts = ToleranceList();
    pick.entryWidth = 900;
  } else if (pasteName == QLatin1String("cboDocum")) {
    texts = MakerList(letters);
  } else if (pasteName == QLatin1String("txtLite")) {
    texts = LiteraList();
    pick.entryWidth = 600;
    pick.centred = true;
  }
  if (!texts.isEmpty()) pick.entries = QStringList{QString()} + texts;
  return pick;
}

}  // namespace korvet
