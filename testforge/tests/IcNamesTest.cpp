// Part-name lists typed by users: reading them into part indexes, the one box of unknown
// names, and the check of the basic ASCII options built on them.
#include <testforge/BasicOptions.h>
#include <testing/AllocationWatch.h>
#include <testing/PromptScript.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TesterHost.h"

using vx::test::Prompts;

namespace {

// A board with the parts U1, U2, U3 and C10 at indexes 0-3.
struct Board {
  Board() {
    for (const char* pszName : {"U1", "U2", "U3", "C10"}) host.AddPart(pszName);
  }
  tftest::CTesterHost host;
};

std::vector<int> Items(const CArray<int, int>& a) {
  return std::vector<int>(a.GetData(), a.GetData() + a.GetSize());
}

}  // namespace

TEST(IcNamesTest, NamesAreFoundWhateverTheSeparatorAndCase) {
  Board board;
  const struct {
    const char* pszText;
    std::vector<int> indexes;
    BOOL bResult;
  } cases[] = {
      {"u1, U2\nU3", {0, 1, 2}, TRUE}, {"  c10\t\tu1 ,, \r\n", {3, 0}, TRUE},
      {"U2,U2 u2", {1, 1, 1}, TRUE},   {"", {}, FALSE},
      {" \t\n , ", {}, FALSE},
  };
  for (const auto& c : cases) {
    CArray<int, int> indexes;
    indexes.Add(-7);  // the caller's entries stay in front
    EXPECT_EQ(ParseIcNames(c.pszText, indexes, board.host.Parts()), c.bResult) << c.pszText;
    std::vector<int> expected{-7};
    expected.insert(expected.end(), c.indexes.begin(), c.indexes.end());
    EXPECT_EQ(Items(indexes), expected) << c.pszText;
  }
  EXPECT_TRUE(Prompts().GetShown().empty());
}

TEST(IcNamesTest, UnknownNamesShareOneBoxAndTheFoundOnesStay) {
  Board board;
  Prompts().ExpectMessage(IDOK);
  CArray<int, int> indexes;
  EXPECT_FALSE(ParseIcNames("U1 x9,\"Q\"", indexes, board.host.Parts()));
  EXPECT_EQ(Items(indexes), std::vector<int>{0});
  ASSERT_EQ(Prompts().GetShown().size(), 1u);
  EXPECT_STREQ(Prompts().GetShown()[0].sText, "Component not exist:\"X9\",\"\"Q\"\"");
}

// The list is read in one pass: its reading asks for a few times the text's bytes, where a copy
// of the rest of the text for each name would ask for thousands of times as many.
TEST(IcNamesTest, AVeryLongListIsReadInOnePassAndItsBoxStaysShort) {
  Board board;
  std::string sText;
  for (int i = 0; i < 200000; ++i) sText += "R" + std::to_string(i) + (i % 3 == 0 ? "\n" : ", ");
  sText += std::string(1 << 20, ' ') + "U1";
  Prompts().ExpectMessage(IDOK);
  CArray<int, int> indexes;
  vx::test::BeginAllocationWatch();
  EXPECT_FALSE(ParseIcNames(sText.c_str(), indexes, board.host.Parts()));
  vx::test::EndAllocationWatch();
  EXPECT_LT(vx::test::WatchedBytes(), 20 * sText.size());
  EXPECT_EQ(Items(indexes), std::vector<int>{0});
  std::string sExpected = "Component not exist:";
  for (int i = 0; i < 20; ++i) sExpected += (i > 0 ? ",\"R" : "\"R") + std::to_string(i) + "\"";
  sExpected += ", ... (200000)";
  ASSERT_EQ(Prompts().GetShown().size(), 1u);
  EXPECT_EQ(std::string(Prompts().GetShown()[0].sText.GetString()), sExpected);
}

TEST(IcNamesTest, BasicOptionsCheckOnlyTheSomePartsOfFootNames) {
  Board board;
  const struct {
    BOOL bFootName;
    BOOL bAllPart;
    BOOL bBGA;
    const char* pszPart;
    BOOL bResult;
    bool bBox;
  } cases[] = {
      {FALSE, FALSE, FALSE, "NOPE", TRUE, false},  // no foot names: the text is not read
      {TRUE, TRUE, FALSE, "NOPE", TRUE, false},    // all parts
      {TRUE, FALSE, TRUE, "", TRUE, false},        // BGA parts only
      {TRUE, FALSE, FALSE, "", FALSE, false},      // nothing chosen
      {TRUE, FALSE, FALSE, "u1 c10", TRUE, false}, {TRUE, FALSE, TRUE, "U1,NOPE", FALSE, true},
      {TRUE, FALSE, TRUE, "  ", FALSE, false},
  };
  for (const auto& c : cases) {
    Prompts().Reset();
    if (c.bBox) Prompts().ExpectMessage(IDOK);
    BasicOptions options;
    options.bFootName = c.bFootName;
    options.bAllPart = c.bAllPart;
    options.bBGA = c.bBGA;
    options.sPart = c.pszPart;
    EXPECT_EQ(CheckBasicOptions(options, board.host.Parts()), c.bResult) << c.pszPart;
    EXPECT_EQ(Prompts().GetShown().size(), c.bBox ? 1u : 0u) << c.pszPart;
  }
}
