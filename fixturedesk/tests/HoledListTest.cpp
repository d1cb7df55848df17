// The holed list of the optimisation passes: what stays, in which order, after entries are taken
// out and added in one sweep.
#include <gtest/gtest.h>

#include <vector>

#include "select/HoledList.h"

namespace {

std::vector<int> Values(const CPtrArray& list) {
  std::vector<int> values;
  for (INT_PTR i = 0; i < list.GetSize(); ++i) values.push_back(*static_cast<int*>(list[i]));
  return values;
}

}  // namespace

TEST(HoledListTest, TakesOutTheLastEqualEntryAndKeepsTheOrderOfTheRest) {
  int v[5] = {0, 1, 2, 3, 4};
  CPtrArray list;
  for (int* p : {&v[0], &v[1], &v[2], &v[1], &v[3]}) list.Add(p);
  CHoledList holes(list);
  holes.RemoveLast(&v[1]);  // the second 1
  holes.RemoveLast(&v[1]);  // then the first
  holes.RemoveLast(&v[4]);  // not there: nothing
  holes.Add(&v[4]);
  holes.RemoveLast(&v[0]);
  holes.Add(&v[0]);
  holes.RemoveLast(&v[0]);  // the one just added
  holes.Clear(4);           // the 3
  holes.Close();
  EXPECT_EQ(Values(list), (std::vector<int>{2, 4}));
  holes.Add(&v[1]);
  holes.RemoveLast(&v[2]);
  holes.Close();
  EXPECT_EQ(Values(list), (std::vector<int>{4, 1}));
}
