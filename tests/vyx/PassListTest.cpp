/*
 * Checks that forEach keeps its place while the callback removes, inserts, appends, clears, sorts
 * or starts a nested pass, and that stableSort orders elements as std::stable_sort does.
 */
#include <gtest/gtest.h>

#include "vyx/PassList.h"

using vyx::PassList;

TEST(PassList, RemovalsDuringAPassSkipNoOtherElement) {
  PassList<int> list{1, 2, 3, 4, 5};
  std::vector<int> seen;
  list.forEach([&](int v) {
    seen.push_back(v);
    if (v == 2) {
      list.remove(2);  // itself
      list.remove(4);  // one not yet visited
      list.remove(1);  // one already visited
    }
  });
  // Removing the already-visited 1 does not push the cursor past 3, and the removed 4 is never
  // reached.
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 5}));
  EXPECT_EQ(list.toVector(), (std::vector<int>{3, 5}));
}

TEST(PassList, AdditionsBehindTheCurrentElementAreVisited) {
  PassList<int> list{1, 2, 3};
  std::vector<int> seen;
  list.forEach([&](int v) {
    seen.push_back(v);
    if (v == 1) list.push_back(4);
    if (v == 2) list.insert(0, 0);                // lands in front: not visited in this pass
    if (v == 3) list.insert(list.size() - 1, 9);  // in front of 4, behind 3
  });
  // When v is 3 the list is {0,1,2,3,4}, so size() - 1 = 4 places the 9 before 4 and after 3.
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 9, 4}));
  EXPECT_EQ(list.toVector(), (std::vector<int>{0, 1, 2, 3, 9, 4}));
}

TEST(PassList, NestedPassesAndClearDuringAPass) {
  PassList<int> list{1, 2, 3};
  std::vector<int> seen;
  list.forEach([&](int v) {
    seen.push_back(v);
    if (v == 1) list.forEach([&](int w) { seen.push_back(10 * w); });
    if (v == 2) list.clear();
  });
  // The nested pass sees all three elements. The clear then ends the outer pass, so 3 is never
  // visited.
  EXPECT_EQ(seen, (std::vector<int>{1, 10, 20, 30, 2}));
  EXPECT_TRUE(list.empty());
}

TEST(PassList, ASortDuringAPassStillVisitsEveryElementOnce) {
  PassList<std::pair<int, char>> list{{2, 'a'}, {1, 'b'}, {2, 'c'}, {0, 'd'}};
  std::string seen;
  list.forEach([&](const std::pair<int, char>& v) {
    seen += v.second;
    if (v.second == 'b') list.stableSort([](auto& x, auto& y) { return x.first < y.first; });
  });
  // After a and b are visited, the sort gives d b a c. The pass then visits only the unvisited d
  // and c, in their new order.
  EXPECT_EQ(seen, "abdc");
  std::string order;
  for (const auto& v : list) order += v.second;
  EXPECT_EQ(order, "dbac");

  // A visited element sorted behind the pass, and an unvisited one sorted in front of it.
  const std::pair<int, std::vector<int>> cases[] = {{1, {0, 1, 2}}, {0, {0, 2, 1}}};
  for (const auto& [at, expected] : cases) {
    PassList<int> numbers{0, 1, 2};
    std::vector<int> visits;
    numbers.forEach([&, at = at](int v) {
      visits.push_back(v);
      if (v != at) return;
      // When at is 1, 0 sorts last (1 2 0) and is not visited again. When at is 0, 2 sorts first
      // (2 0 1) and is still visited.
      if (at == 1) numbers.stableSort([](int x, int y) { return (x == 0 ? 9 : x) < (y == 0 ? 9 : y); });
      if (at == 0) numbers.stableSort([](int x, int y) { return (x == 2 ? -1 : x) < (y == 2 ? -1 : y); });
    });
    EXPECT_EQ(visits, expected) << at;
  }
}

TEST(PassList, SortingAfterAnAppendKeepsEqualElementsInOrder) {
  using Item = std::pair<int, int>;  // (key, tag): the order of equal keys shows stability
  auto byKey = [](const Item& a, const Item& b) { return a.first < b.first; };
  const std::vector<std::vector<int>> prefixes = {{}, {3}, {1, 2, 2, 5}, {2, 2, 2}, {5, 1, 3}, {0, 0, 4, 9, 9}};
  for (const auto& prefix : prefixes) {
    // The appended keys fall below, between, equal to and above the prefix keys, so an equal key
    // must land after the older equal keys.
    for (int appended : {-1, 0, 2, 5, 9, 10}) {
      PassList<Item> list;
      std::vector<Item> expected;
      int tag = 0;
      for (int key : prefix) {
        list.push_back({key, tag});
        expected.push_back({key, tag++});
        list.stableSort(byKey);
        std::stable_sort(expected.begin(), expected.end(), byKey);
      }
      list.push_back({appended, tag});
      expected.push_back({appended, tag});
      list.stableSort(byKey);
      std::stable_sort(expected.begin(), expected.end(), byKey);
      EXPECT_EQ(list.toVector(), expected) << "appended " << appended;
    }
  }
}
