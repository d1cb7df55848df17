// The in-place sorters, and the shared quicksort's order and cost against the plain procedure.
#include <corekit/ISort.h>

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "core/QuickSort.h"

namespace {

// The quicksort as written down: middle element to the front as the pivot, a Lomuto partition,
// then both parts. Its order of equal keys is the one callers rely on.
template <class T, class Less>
void PlainQuickSort(T* a, int l, int r, const Less& less) {
  // This also ends the empty range: with no records the first call gets r = -1.
  if (l >= r) return;
  std::swap(a[l], a[l + (r - l) / 2]);
  // Throughout the loop a[l + 1..last] holds the elements less than the pivot, and a[last + 1..i -
  // 1] those that are not. Keys equal to the pivot therefore go to the right part.
  int last = l;
  for (int i = l + 1; i <= r; ++i)
    if (less(a[i], a[l])) std::swap(a[++last], a[i]);
  // The pivot moves to its final place and neither call below includes it, so both ranges shrink
  // even when all keys are equal.
  std::swap(a[l], a[last]);
  PlainQuickSort(a, l, last - 1, less);
  PlainQuickSort(a, last + 1, r, less);
}

bool DoubleKeyLess(const SORT_DOUBLE_RECORD& a, const SORT_DOUBLE_RECORD& b) {
  // A NaN key comes before everything, even another NaN, so this is not a strict weak ordering and
  // must not be given to std::sort. With such keys the result depends on the exact sequence of
  // comparisons and swaps.
  return std::isnan(a.fKey) || a.fKey < b.fKey;
}

std::vector<int> Order(const std::vector<SORT_DOUBLE_RECORD>& records) {
  std::vector<int> ids;
  // The tests store each record's starting index in nWord[0], so the list shows how records with
  // equal keys were moved.
  for (const SORT_DOUBLE_RECORD& r : records) ids.push_back(r.data.nWord[0]);
  return ids;
}

class SortTest : public ::testing::Test {
protected:
  void SetUp() override { m_pSort = CreateISort(); }
  void TearDown() override { EXPECT_EQ(m_pSort->Release(), 0); }
  ISort* m_pSort = nullptr;
};

TEST_F(SortTest, IntegersSignedAndEmptyInputs) {
  std::vector<int> v{5, -3, 9, 0, -3, 7, 2147483647, -2147483647 - 1};
  m_pSort->SortInt(v.data(), static_cast<int>(v.size()));
  EXPECT_EQ(v, (std::vector<int>{-2147483647 - 1, -3, -3, 0, 5, 7, 9, 2147483647}));
  int one = 4;
  m_pSort->SortInt(&one, 1);
  m_pSort->SortInt(nullptr, 0);
  EXPECT_EQ(one, 4);
}

TEST_F(SortTest, KeyRecordsCarryTheirFirstInt) {
  // The second int decides first and the third breaks ties: 7 leads with key 3, then 8 comes
  // before 9 because both have 5 and 1 is less than 2.
  SORT_KEY_RECORD r[] = {{9, 5, 2}, {8, 5, 1}, {7, 3, 9}};
  m_pSort->SortKeyRecord(r, 3);
  EXPECT_EQ(r[0].nValue, 7);
  EXPECT_EQ(r[1].nValue, 8);
  EXPECT_EQ(r[2].nValue, 9);
}

TEST_F(SortTest, StringsByByteValue) {
  // Capitals come before small letters, and digits compare as characters, so "A10" precedes "A9".
  CString s[] = {"a", "B", "A9", "A10"};
  m_pSort->SortString(s, 4);
  EXPECT_STREQ(s[0], "A10");
  EXPECT_STREQ(s[1], "A9");
  EXPECT_STREQ(s[2], "B");
  EXPECT_STREQ(s[3], "a");
  SORT_KEY_STRING k[] = {{1, "net2"}, {2, "NET1"}, {3, "net10"}};
  m_pSort->SortKeyString(k, 3);
  EXPECT_EQ(k[0].nValue, 2);
  EXPECT_EQ(k[1].nValue, 3);
  EXPECT_EQ(k[2].nValue, 1);
}

TEST_F(SortTest, DoubleRecordsQuickAndStableBubble) {
  std::vector<SORT_DOUBLE_RECORD> r(40);
  for (int i = 0; i < 40; ++i) {
    r[i].data.nWord[0] = i;
    // This gives the keys 0 to 4 eight times each, so the bubble sort has many ties on which to
    // show that it keeps their order.
    r[i].fKey = (i * 7) % 5;
  }
  auto bubble = r;
  m_pSort->BubbleSortDoubleRecord(bubble.data(), 40);
  for (int i = 1; i < 40; ++i) {
    ASSERT_LE(bubble[i - 1].fKey, bubble[i].fKey);
    if (bubble[i - 1].fKey == bubble[i].fKey) {
      EXPECT_LT(bubble[i - 1].data.nWord[0], bubble[i].data.nWord[0]);
    }
  }
  m_pSort->SortDoubleRecord(r.data(), 40);
  for (int i = 1; i < 40; ++i) EXPECT_LE(r[i - 1].fKey, r[i].fKey);

  SORT_DOUBLE_RECORD nan[3] = {{{{0, 0}}, 2.0}, {{{1, 0}}, std::nan("")}, {{{2, 0}}, 1.0}};
  m_pSort->SortDoubleRecord(nan, 3);
  EXPECT_TRUE(std::isnan(nan[0].fKey));
  EXPECT_EQ(nan[1].fKey, 1.0);
}

TEST_F(SortTest, DoubleRecordsEndInThePlainProcedureOrder) {
  // Few distinct keys (ties everywhere), many, and NaN keys mixed in; lengths from 0 up.
  std::mt19937 random(7);
  // Each kind runs with lengths 0 to 119. Comparing starting indices instead of keys makes the
  // test fail when the shared sort orders ties or NaN keys differently from the plain procedure.
  const struct {
    int nKeys;
    int nNanPercent;
  } kinds[] = {{1, 0}, {2, 0}, {3, 0}, {5, 10}, {50, 0}, {1000, 0}, {4, 60}};
  for (const auto& kind : kinds) {
    for (int n = 0; n < 120; ++n) {
      std::vector<SORT_DOUBLE_RECORD> records(static_cast<size_t>(n));
      for (int i = 0; i < n; ++i) {
        records[static_cast<size_t>(i)].data.nWord[0] = i;
        const bool bNan = static_cast<int>(random() % 100) < kind.nNanPercent;
        records[static_cast<size_t>(i)].fKey = bNan ? std::nan("") : static_cast<double>(random() % kind.nKeys);
      }
      auto plain = records;
      PlainQuickSort(plain.data(), 0, n - 1, DoubleKeyLess);
      m_pSort->SortDoubleRecord(records.data(), n);
      ASSERT_EQ(Order(records), Order(plain)) << kind.nKeys << " keys, " << n << " records";
    }
  }
}

TEST(QuickSort, EqualKeysCostLinearTimeAndFewKeysLittleMore) {
  constexpr int n = 100000;
  long long nCompared = 0;
  const auto less = [&](int a, int b) {
    ++nCompared;
    return a < b;
  };
  std::vector<int> equal(n, 4);
  quicksort::Sort(equal.data(), 0, n - 1, less);
  // The plain procedure compares n * n / 2 times here.
  EXPECT_LT(nCompared, 4LL * n);

  std::mt19937 random(11);
  std::vector<int> fewKeys(n);
  for (int& v : fewKeys) v = static_cast<int>(random() % 6);
  nCompared = 0;
  quicksort::Sort(fewKeys.data(), 0, n - 1, less);
  for (size_t i = 1; i < fewKeys.size(); ++i) ASSERT_LE(fewKeys[i - 1], fewKeys[i]);
  // Six distinct keys may cost at most 20 comparisons per element, two million in all.
  EXPECT_LT(nCompared, 20LL * n);
}

TEST_F(SortTest, ManyEqualKeysDoNotExhaustTheStack) {
  std::vector<int> v(30000, 3);
  // Even positions get their own index and odd ones keep 3, so half of the values are equal. A
  // partition that sheds only one equal key per level would nest thousands of calls deep on them.
  for (int i = 0; i < 30000; i += 2) v[i] = i;
  m_pSort->SortInt(v.data(), static_cast<int>(v.size()));
  for (std::size_t i = 1; i < v.size(); ++i) ASSERT_LE(v[i - 1], v[i]);
}

}  // namespace
