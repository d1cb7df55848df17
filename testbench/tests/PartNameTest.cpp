// Part-and-pin texts into a part index and pin flags, index lists into flags, the part-foot
// appointment list, and the version object.
#include "BoardFixture.h"

#include <boardkeep/IIctGraphicData.h>
#include <common/QvRef.h>
#include <common/Version.h>
#include <gtest/gtest.h>
#include <testbench/IPartFootAppoint.h>
#include <testbench/ITestbenchTool.h>
#include <testbench/TestbenchVer.h>

#include <vector>

namespace {

// Checks how part-and-pin texts, index lists and appointed feet turn into flag arrays, and what
// the version object reports. In these arrays the index is a pin value and a nonzero byte selects
// it. An empty array after a successful parse means all pins, while an array that has entries but
// no flag means no pin, so the tests check emptiness apart from the flags. Flagged lists the
// selected values for comparison.
std::vector<int> Flagged(const CByteArray& aFlags) {
  std::vector<int> values;
  for (INT_PTR v = 0; v < aFlags.GetSize(); ++v) {
    if (aFlags[v] != 0) values.push_back(static_cast<int>(v));
  }
  return values;
}

// nPart is -1 when the part itself is not found, but names the part when just the pin text is
// wrong, as for "U1.X".
struct NameCase {
  const char* pszText;
  bool bResult;
  int nPart;
  std::vector<int> flagged;
  INT_PTR nMaxSize;  // the array stays within this size (0: it must be empty)
};

// U1 (part 1) has pins of values 1 to 5; value 5 is named "EN".
const NameCase kNameCases[] = {
    {"U1", true, 1, {}, 0},
    {"U1.5-2", true, 1, {2, 3, 4, 5}, 6},
    {"U1.EN.3", true, 1, {3, 5}, 6},
    {"U1.EN-3", true, 1, {3, 4, 5}, 6},
    {"U1.X", false, 1, {}, 6},
    {"U1.2-X", false, 1, {}, 6},
    {"U1.", false, 1, {}, 6},
    {"U1.-3", false, 1, {}, 6},
    {"U9", false, -1, {}, 0},
    {"U9.1", false, -1, {}, 0},
    {"u1", false, -1, {}, 0},
    // A typed range far past the part is clipped to its largest pin value.
    {"U1.1-2000000000", true, 1, {1, 2, 3, 4, 5}, 6},
    {"U1.4-99999999999999999999999", true, 1, {4, 5}, 6},
    // A pin value the part does not have selects no pin, and never all of them.
    {"U1.99", true, 1, {}, 1},
    {"U1.99-2000000000", true, 1, {}, 1},
};

TEST(PartNameTest, TextsGiveThePartAndItsPinFlags) {
  CTestBoard board;
  for (const NameCase& c : kNameCases) {
    SCOPED_TRACE(c.pszText);
    // Neither -1 nor a valid index, so a parse that forgot to set the part would show.
    int nPart = -2;
    CByteArray aFlags;
    const bool bResult = ITestbenchTool::AnalyzePartName(c.pszText, board.Root()->GetPartManager(), nPart, aFlags);
    EXPECT_EQ(c.bResult, bResult);
    EXPECT_EQ(c.nPart, nPart);
    // After a failed parse the flags are not looked at, so the expected flags of those rows play
    // no part.
    if (!bResult) continue;
    EXPECT_EQ(c.flagged, Flagged(aFlags));
    // This tells "U1", all pins and an empty array, from "U1.99", no pin and an array with zeros.
    // The upper bound shows that "U1.1-2000000000" grows the array to 6 entries at most.
    if (c.nMaxSize == 0) {
      EXPECT_TRUE(aFlags.IsEmpty());
    } else {
      EXPECT_FALSE(aFlags.IsEmpty());
      EXPECT_LE(aFlags.GetSize(), c.nMaxSize);
    }
  }
}

TEST(PartNameTest, TheDottedFormAddsToTheFlagsPassedInAndThePlainFormEmptiesThem) {
  CTestBoard board;
  IPartManager* pParts = board.Root()->GetPartManager();
  int nPart = -1;
  CByteArray aFlags;
  // Flag 8 lies beyond U1's largest pin value 5, so it can only have come from the caller.
  aFlags.SetAtGrow(8, 1);
  ASSERT_TRUE(ITestbenchTool::AnalyzePartName("U1.1", pParts, nPart, aFlags));
  EXPECT_EQ((std::vector<int>{1, 8}), Flagged(aFlags));
  ASSERT_TRUE(ITestbenchTool::AnalyzePartName("R1", pParts, nPart, aFlags));
  EXPECT_EQ(0, nPart);
  EXPECT_TRUE(aFlags.IsEmpty());
  EXPECT_FALSE(ITestbenchTool::AnalyzePartName("R1", nullptr, nPart, aFlags));
  // A failure without a part manager also resets the part, which was 0 from the call before.
  EXPECT_EQ(-1, nPart);
}

TEST(PartNameTest, IndexListsBecomeFlagsWithinTheStatedBound) {
  struct Case {
    std::vector<int> values;
    std::vector<BYTE> flags;
  };
  // The array ends at the largest accepted value: 3, 0, 3 gives four entries, and the duplicate
  // changes nothing. Negative values and values above MAX_SIGN_VALUE are dropped, so the third row
  // ends at 2.
  const Case cases[] = {
      {{3, 0, 3}, {1, 0, 0, 1}},
      {{}, {}},
      {{-1, 2, ITestbenchTool::MAX_SIGN_VALUE + 1, -2147483647 - 1}, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    CArray<int, int> aValues;
    for (int v : c.values) aValues.Add(v);
    CByteArray aFlags;
    // Earlier flags must vanish, unlike with the dotted part texts, which add to them.
    aFlags.SetAtGrow(9, 1);
    ITestbenchTool::ConvertIntToSign(aValues, aFlags);
    EXPECT_EQ(c.flags, std::vector<BYTE>(aFlags.GetData(), aFlags.GetData() + aFlags.GetSize()));
  }
  CArray<int, int> aTop;
  // The limit itself is still accepted and gives the largest array, MAX_SIGN_VALUE + 1 entries.
  aTop.Add(ITestbenchTool::MAX_SIGN_VALUE);
  CByteArray aFlags;
  ITestbenchTool::ConvertIntToSign(aTop, aFlags);
  EXPECT_EQ(ITestbenchTool::MAX_SIGN_VALUE + 1, aFlags.GetSize());
}

TEST(PartNameTest, AppointedFeetMergePerPartAndAllPinsWins) {
  CTestBoard board;
  CQvRef<IPartFootAppoint> list(CreateIPartFootAppoint());
  ASSERT_TRUE(list);
  // Names cannot be looked up before SetPartManager, so the same text fails here and succeeds
  // after it.
  EXPECT_FALSE(list->AddPartFeet("U1.1"));
  list->SetPartManager(board.Root()->GetPartManager());
  EXPECT_TRUE(list->AddPartFeet("U1.1"));
  EXPECT_TRUE(list->AddPartFeet("R1.2"));
  EXPECT_TRUE(list->AddPartFeet("U1.3"));
  EXPECT_FALSE(list->AddPartFeet("U1.X"));
  EXPECT_FALSE(list->AddPartFeet("U7"));
  // Two texts for U1 share one entry, and the two failed texts left none behind.
  ASSERT_EQ(2, list->GetCount());
  int nPart = -2;
  // Entries keep the order in which their parts were first appointed: U1 (part 1) comes before R1
  // (part 0).
  EXPECT_EQ((std::vector<int>{1, 3}), Flagged(*list->GetAt(0, &nPart)));
  EXPECT_EQ(1, nPart);
  EXPECT_EQ((std::vector<int>{2}), Flagged(*list->GetAt(1, &nPart)));
  EXPECT_EQ(0, nPart);

  EXPECT_TRUE(list->AddPartFeet("U1"));
  EXPECT_TRUE(list->GetAt(0, nullptr)->IsEmpty());
  EXPECT_TRUE(list->AddPartFeet("U1.4"));
  // Once all pins are appointed, a single pin must not narrow the entry; adding flag 4 to the
  // empty array would turn all pins into one.
  EXPECT_TRUE(list->GetAt(0, nullptr)->IsEmpty());
  EXPECT_TRUE(list->AddPartFeet("R1"));
  EXPECT_TRUE(list->GetAt(1, nullptr)->IsEmpty());
  EXPECT_EQ(2, list->GetCount());

  EXPECT_EQ(nullptr, list->GetAt(2, &nPart));
  // An index past the end also sets the part to -1, so the 0 of the last good call does not
  // linger.
  EXPECT_EQ(-1, nPart);
  EXPECT_EQ(nullptr, list->GetAt(-1, nullptr));
}

TEST(PartNameTest, VersionObject) {
  CQvRef<IVersion> version(CTestbench_Ver::CreateVersion());
  EXPECT_EQ(203u, version->GetVersion());
  EXPECT_EQ(203u, version->GetCompatibleVersion());
  EXPECT_STREQ("Testbench.dll", version->GetName().GetString());
}

}  // namespace
