// SPDX-License-Identifier: Apache-2.0
// The worksheet's row store against a plain vector: the same inserts, erases and
// resizes must leave the same rows, whatever state the gap is in.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "excel/WorksheetRowStore.h"

using korvet::excel::detail::GapBuffer;

namespace {

// Rows hold heap data (as the sheet's rows hold cell vectors), so a row lost to a
// self-move shows up as an empty one.
using Row = std::vector<std::string>;

void ExpectSame(GapBuffer<Row>& store, const std::vector<Row>& model, int step) {
  ASSERT_EQ(store.size(), model.size()) << "step " << step;
  for (std::size_t i = 0; i < model.size(); ++i)
    ASSERT_EQ(store[i], model[i]) << "step " << step << " row " << i;
}

TEST(RowStore, EditsAfterTheGapWasFilledExactlyKeepTheRows) {
  // Whatever the growth policy, one of these fills leaves no gap at all before the
  // insert near the top, which must then still carry every row below it.
  for (std::size_t fill = 0; fill < 200; ++fill) {
    GapBuffer<Row> store;
    std::vector<Row> model(66);
    store.resize(66);
    for (std::size_t i = 0; i < 66; ++i) store[i] = model[i] = Row{std::to_string(i)};
    store.insert(66, fill);
    model.resize(66 + fill);
    store.insert(3, 1);
    model.insert(model.begin() + 3, Row{});
    ExpectSame(store, model, static_cast<int>(fill));
    store.erase(70 < store.size() ? 70 : 0, 1);
    model.erase(model.begin() + (70 < model.size() ? 70 : 0));
    ExpectSame(store, model, static_cast<int>(fill));
  }
}

TEST(RowStore, RandomEditsMatchAVector) {
  std::mt19937 random(7);
  GapBuffer<Row> store;
  std::vector<Row> model;
  int label = 0;
  for (int step = 0; step < 4000; ++step) {
    const std::size_t size = model.size();
    const int op = static_cast<int>(random() % 4);
    if (op == 0) {
      const std::size_t pos = random() % (size + 1);
      const std::size_t count = random() % 70;
      store.insert(pos, count);
      model.insert(model.begin() + static_cast<std::ptrdiff_t>(pos), count, Row{});
    } else if (op == 1 && size > 0) {
      const std::size_t pos = random() % size;
      const std::size_t count = random() % (size - pos + 1);
      store.erase(pos, count);
      model.erase(model.begin() + static_cast<std::ptrdiff_t>(pos),
                  model.begin() + static_cast<std::ptrdiff_t>(pos + count));
    } else if (op == 2) {
      const std::size_t n = random() % 120;
      store.resize(n);
      model.resize(n);
    } else if (size > 0) {
      const std::size_t at = random() % size;
      store[at] = model[at] = Row{std::to_string(++label)};
    }
    ExpectSame(store, model, step);
  }
}

}  // namespace
