// Pin numbers from pin names: the all-numeric, ball-grid, convention and mixed rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/PinNumbering.h"

namespace {

struct NumberingCase {
  std::vector<const char*> names;
  BOOL bResult;
  std::vector<int> numbers;
};

TEST(SortPinNames, Rules) {
  const NumberingCase cases[] = {
      // all numeric: values, unless one repeats or exceeds 10000
      {{"3", "1", "2"}, TRUE, {3, 1, 2}},
      {{"1", "1", "2"}, TRUE, {1, 2, 3}},
      {{"0", "5"}, TRUE, {0, 5}},
      {{"10000", "1"}, TRUE, {10000, 1}},
      {{"10001", "1"}, TRUE, {1, 2}},
      {{"99999999999999999999", "1"}, TRUE, {1, 2}},
      // ball grid: rank of the used row labels x largest column + column
      {{"A1", "A2", "B1", "B2"}, TRUE, {1, 2, 3, 4}},
      {{"A1", "B10"}, TRUE, {1, 20}},
      {{"AA1", "B1", "A1"}, TRUE, {2, 3, 1}},
      {{"a1", "b2"}, TRUE, {1, 4}},
      {{"A1", "A2", "A3", "GND"}, TRUE, {1, 2, 3, 4}},
      {{"C2", "Z1", "D1", "X"}, TRUE, {2, 5, 3, 6}},
      // numeric with a few others: the others take the free numbers
      {{"1", "2", "X", "4"}, TRUE, {1, 2, 3, 4}},
      {{"3", "X", "1", "5"}, TRUE, {3, 2, 1, 5}},
      {{"1", "2", "X", "Y", "Z"}, FALSE, {1, 2, 3, 4, 5}},
      {{"5000", "1", "X", "2"}, TRUE, {1, 2, 3, 4}},
      {{"0", "1", "X", "2"}, TRUE, {1, 2, 3, 4}},
      {{"2", "2", "A", "3"}, TRUE, {1, 2, 3, 4}},
      // conventions of parts without numeric or grid names
      {{"W"}, TRUE, {1}},
      {{"P", "N"}, TRUE, {1, 2}},
      {{"C", "A"}, TRUE, {2, 1}},
      {{"N", "P"}, TRUE, {2, 1}},
      {{"K", "A"}, FALSE, {1, 2}},
      {{"p", "n"}, FALSE, {1, 2}},
      {{"G", "S", "D"}, TRUE, {2, 1, 3}},
      {{"E", "B", "C"}, TRUE, {1, 2, 3}},
      {{"C", "E", "B"}, TRUE, {3, 1, 2}},
      {{"E", "B", "D"}, FALSE, {1, 2, 3}},
      {{"S", "S", "G"}, FALSE, {1, 2, 3}},
      // neither numeric nor grid
      {{"-1", " 2", "AB", "A0"}, FALSE, {1, 2, 3, 4}},
      {{"", "1", "2", "3"}, TRUE, {4, 1, 2, 3}},
  };
  for (const NumberingCase& c : cases) {
    CStringArray names;
    std::string sNames;
    for (const char* pszName : c.names) {
      names.Add(pszName);
      sNames += std::string(pszName) + ",";
    }
    std::vector<int> numbers(c.names.size(), -7);
    EXPECT_EQ(SortPinNames(&names, numbers.data()), c.bResult) << sNames;
    EXPECT_EQ(numbers, c.numbers) << sNames;
  }
}

TEST(SortPinNames, EmptyListWritesNothing) {
  CStringArray names;
  int nUntouched = -7;
  EXPECT_TRUE(SortPinNames(&names, &nUntouched));
  EXPECT_EQ(nUntouched, -7);
}

}  // namespace
