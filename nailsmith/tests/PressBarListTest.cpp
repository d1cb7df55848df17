// Tests of the press-bar component list reader: case, separators, filters, pairs, unknown names
// and pair indices that do not fit.
#include <base/Prompt.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <gtest/gtest.h>
#include <nailsmith/ProbeSpacingChecker.h>
#include <testing/PromptScript.h>

#include <vector>

#include "NailBoard.h"

namespace {

// The tests parse component lists against boards whose part indices follow the order of adding,
// and compare the resulting integers through this copy into a vector. A single component is stored
// as its index. A pair a&b is stored as a | ((b + 1) << 16), so a zero upper half means no
// partner.
std::vector<int> Entries(const CArray<int, int>& a) {
  return std::vector<int>(a.GetData(), a.GetData() + a.GetSize());
}

}  // namespace

TEST(PressBarListTest, NamesPatternsWithFiltersAndPairs) {
  nstest::CNailBoard board;
  board.AddPart("R1", 0, tftest::Sot23Two(), 0, {0, 0});
  board.AddPart("C1", 0, tftest::Sot23Two(), 0, {10000, 0});
  board.AddPart("C2", 0, tftest::Sot23Two(), 0, {20000, 0}, false, true);
  board.AddPart("U5", 0, tftest::Soic8(), 0, {30000, 0});
  board.AddPart("U6", 0, tftest::Soic8(), 0, {40000, 0});
  board.AddPart("C3", 0, tftest::Sot23Two(), 0, {50000, 0});
  CArray<int, int> entries;
  EXPECT_TRUE(ParsePressBarPartList("r1, c*/S u5&u6\r\n\tc*/d,,", entries, board.Parts()));
  EXPECT_EQ(Entries(entries), (std::vector<int>{0, 1, 5, 3 | (5 << 16), 2}));
  entries.RemoveAll();
  EXPECT_FALSE(ParsePressBarPartList(" , ", entries, board.Parts()));
  EXPECT_FALSE(ParsePressBarPartList("Q*", entries, board.Parts()));
}

TEST(PressBarListTest, UnknownNamesAreNamedInOneMessageAndKnownOnesKept) {
  nstest::CNailBoard board;
  board.AddPart("R1", 0, tftest::Sot23Two(), 0, {0, 0});
  vx::test::Prompts().ExpectMessage(IDOK);
  CArray<int, int> entries;
  // The result is false although R1 was added. A pair with an unknown half adds nothing, not even
  // its known R1, and its percent signs must reach the message as plain text.
  EXPECT_FALSE(ParsePressBarPartList("x9 r1 r1&%s%n", entries, board.Parts()));
  EXPECT_EQ(Entries(entries), std::vector<int>{0});
  ASSERT_EQ(vx::test::Prompts().GetShown().size(), 1u);
  EXPECT_STREQ(vx::test::Prompts().GetShown()[0].sText, "Component not exist:\"X9\",\"R1&%S%N\"");
}

// A pair keeps each index in 16 bits: a first part past 65535 is refused, not folded.
TEST(PressBarListTest, PairWhoseIndexDoesNotFitIsRefused) {
  nstest::CNailBoard board;
  IPartManager* pParts = board.Parts();
  // This makes 65537 parts, where the number in each name equals the part's index.
  for (int i = 0; i <= 0x10000; ++i) pParts->CreatePart(nullptr)->SetName(("P" + std::to_string(i)).c_str());
  CArray<int, int> entries;
  EXPECT_TRUE(AddPartsByName("P65535&P0", entries, pParts));
  EXPECT_FALSE(AddPartsByName("P65536&P0", entries, pParts));
  // The partner is stored plus one, so index 65535 would need 65536, which is over 16 bits.
  EXPECT_FALSE(AddPartsByName("P0&P65535", entries, pParts));
  EXPECT_EQ(Entries(entries), std::vector<int>{0xFFFF | (1 << 16)});
}
