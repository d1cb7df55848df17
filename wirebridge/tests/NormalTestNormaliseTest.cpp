// Tests of the step normalisation: values and units in a table, the group rule that tells a
// transistor from a diode, the not-connected filter, the IC ground steps (also of an IC whose
// ground pin lies outside its pins), and the node flags.
#include <gtest/gtest.h>
#include <wirebridge/NormalTestData.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ConverterHost.h"

namespace {

// The data without the IC-ground dialog; counts how often it would have been asked.
class CTestData : public CNormalTestData {
public:
  // U1 in the ground-pin test keeps its -1 because nothing is filled in here, so normalising has
  // to cope with an IC that is still without a ground after the question.
  void AskGroundPins() override { ++m_nAsked; }

  // The reference returned stays good across later calls: the vector owns the steps through
  // unique_ptr, so its growth moves pointers, not steps.
  TEST_STEP_INFO& Add(const char* pszName, const char* pszValue, int nType = kTestUnknown, int nHigh = 1,
                      int nLow = 2) {
    auto step = std::make_unique<TEST_STEP_INFO>();
    step->m_sName = pszName;
    step->m_sValue = pszValue;
    step->m_nType = nType;
    // Steps are numbered from 1, and the size is taken before the push. The expected messages
    // quote this number, so the row at index 19 of a table is reported as "[step 20]".
    step->m_nStep = static_cast<int>(m_aSteps.size()) + 1;
    step->m_nHighPin = nHigh;
    step->m_nLowPin = nLow;
    m_aSteps.push_back(std::move(step));
    return *m_aSteps.back();
  }
  // nGround is an index from 0 into pins, not a node number, and -1 means no ground pin is known.
  // The names of the ground steps count pins from 1 instead.
  TEST_IC_INFO& AddIc(const char* pszName, std::vector<int> pins, int nGround) {
    auto ic = std::make_unique<TEST_IC_INFO>();
    ic->m_sName = pszName;
    ic->m_sLocation = "B7";
    ic->m_aPins = std::move(pins);
    ic->m_nGndPin = nGround;
    m_aIcs.push_back(std::move(ic));
    return *m_aIcs.back();
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& pStep : m_aSteps) names.emplace_back(pStep->m_sName.GetString());
    return names;
  }

  int m_nAsked = 0;
};

}  // namespace

TEST(NormalTestNormaliseTest, ValuesBecomeNumberAndCanonicalUnit) {
  struct CASE {
    int nType;
    const char* pszValue;
    const char* pszText;
    const char* pszUnit;
    // The expected number is in one base unit per kind: ohms, microfarads, microhenries or
    // millivolts. So "100pF" gives 0.0001 and "0.7V" gives 700.
    double fBase;
    int nTypeAfter;
  };
  const CASE cases[] = {
      {kTestUnknown, "10K", "10Ko", "Ko", 10000.0, kTestResistor},
      {kTestUnknown, "10k", "10Ko", "Ko", 10000.0, kTestResistor},
      {kTestUnknown, "10kohm", "10Ko", "Ko", 10000.0, kTestResistor},
      {kTestUnknown, "2M", "2Mo", "Mo", 2000000.0, kTestResistor},
      {kTestUnknown, "2mohm", "2Mo", "Mo", 2000000.0, kTestResistor},
      {kTestUnknown, "2m", "2Mo", "Mo", 2000000.0, kTestResistor},
      {kTestUnknown, "47ohm", "47o", "o", 47.0, kTestResistor},
      {kTestUnknown, "4.7uf", "4.7uF", "uF", 4.7, kTestCapacitor},
      {kTestUnknown, "100pF", "100pF", "pF", 0.0001, kTestCapacitor},
      {kTestUnknown, "1mF", "1mF", "mF", 1000.0, kTestCapacitor},
      {kTestUnknown, "3nH", "3nH", "nH", 0.003, kTestInductor},
      {kTestUnknown, "0.7V", "700.0mV", "mV", 700.0, kTestDiode},
      {kTestUnknown, "650mv", "650mV", "mV", 650.0, kTestDiode},
      {kTestUnknown, "JP", "JP", "JP", 0.0, kTestJumper},
      {kTestUnknown, "5O", "5O", "O", 5.0, kTestUnknown},
      {kTestUnknown, "5Xy", "5Xy", "Xy", 5.0, kTestUnknown},
      {kTestDiode, "0.7", "700.0mV", "mV", 700.0, kTestDiode},
      {kTestResistor, "22", "22o", "o", 22.0, kTestResistor},
      {kTestJumper, "1", "1JP", "JP", 1.0, kTestJumper},
      {kTestUnknown, "0.7", "0.7", "", 0.7, kTestUnknown},
      {kTestCapacitor, "1.0uF", "1.0uF", "uF", 1.0, kTestCapacitor},
  };
  CTestData data;
  data.m_bAddIcGroundSteps = FALSE;
  for (size_t i = 0; i < std::size(cases); ++i) {
    // A different name per row keeps each row a group of one. If the neighbouring rows "0.7V" and
    // "650mv" shared a name, the group rule would make transistors of them.
    const std::string sName = "X" + std::to_string(i);
    data.Add(sName.c_str(), cases[i].pszValue, cases[i].nType);
  }
  wbtest::CLinesOutput out;
  data.NormaliseSteps(&out);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const TEST_STEP_INFO& s = *data.m_aSteps[i];
    SCOPED_TRACE(cases[i].pszValue);
    EXPECT_EQ(s.m_sValue, cases[i].pszText);
    EXPECT_EQ(s.m_sUnit, cases[i].pszUnit);
    EXPECT_DOUBLE_EQ(s.m_fBaseValue, cases[i].fBase);
    EXPECT_EQ(s.m_nType, cases[i].nTypeAfter);
  }
  // Only a bare number of unknown type is reported. Unrecognised units such as "5O" and "5Xy" keep
  // their text and type without a message, and a bare "0.7" typed as a diode takes its unit from
  // the type.
  EXPECT_EQ(out.m_lines, std::vector<std::string>{"Unknown unit: [step 20] 0.7"});
}

TEST(NormalTestNormaliseTest, NumbersBeyondADoubleAreReportedAndKeptAsRead) {
  CTestData data;
  data.Add("D1", "1e999V");
  // 1e306 still fits a double, but in millivolts it would be 1e309, past the limit of about
  // 1.8e308. The range therefore has to hold after scaling too, not just after parsing.
  data.Add("D2", "1e306V");
  data.Add("R1", "1e999K");
  wbtest::CLinesOutput out;
  data.NormaliseSteps(&out);
  EXPECT_EQ(data.m_aSteps[0]->m_sValue, "1e999V");
  EXPECT_EQ(data.m_aSteps[1]->m_sValue, "1e306V");
  // The unit is still made canonical when the number is refused, while the message quotes the
  // value as it was read, "1e999K".
  EXPECT_EQ(data.m_aSteps[2]->m_sValue, "1e999Ko");
  EXPECT_EQ(out.m_lines,
            (std::vector<std::string>{"Value out of range: [step 1] 1e999V", "Value out of range: [step 2] 1e306V",
                                      "Value out of range: [step 3] 1e999K"}));
}

TEST(NormalTestNormaliseTest, AdjacentStepsOfOnePartAreAGroup) {
  CTestData data;
  data.Add("Q1:BE", "0.7V");
  data.Add("Q1:BC", "0.7V");
  data.Add("D1", "0.7V");
  data.Add("R1_A", "1K");
  data.Add("R1_B", "1K");
  // This has the same key, Q1, as the first two steps but does not adjoin them, so it counts 1 and
  // stays a diode. The R1 pair shows that a group of two leaves resistors as they are.
  data.Add("Q1/X", "0.6V");
  data.NormaliseSteps(nullptr);
  std::vector<int> counts;
  std::vector<int> types;
  for (const auto& pStep : data.m_aSteps) {
    counts.push_back(pStep->m_nGroupCount);
    types.push_back(pStep->m_nType);
  }
  EXPECT_EQ(counts, (std::vector<int>{2, 2, 1, 2, 2, 1})) << "equal keys apart are groups of their own";
  EXPECT_EQ(types,
            (std::vector<int>{kTestTransistor, kTestTransistor, kTestDiode, kTestResistor, kTestResistor, kTestDiode}));
}

TEST(NormalTestNormaliseTest, NotConnectedStepsGoOnlyWhenAskedAndOnlyInCapitals) {
  CTestData data;
  data.Add("R5/NC", "1K");
  data.Add("R5/nc", "1K");
  // The filter looks for "/NC" anywhere in the name, so this step goes as well, while the
  // lower-case "R5/nc" stays.
  data.Add("R6/NCX", "1K");
  data.AddIc("U1/NC", {3, 4}, 1);
  data.NormaliseSteps(nullptr);
  EXPECT_EQ(data.Names(), (std::vector<std::string>{"R5/NC", "R5/nc", "R6/NCX", "U1/NC_1_2"}));
  data.m_bNotOutputNC = TRUE;
  // The steps and ICs of the first pass go, but the expected names show that the filter flag set
  // just before survives the clearing.
  data.ClearData();
  data.Add("R5/NC", "1K");
  data.Add("R5/nc", "1K");
  data.Add("R6/NCX", "1K");
  data.AddIc("U1/NC", {3, 4}, 1);
  data.NormaliseSteps(nullptr);
  EXPECT_EQ(data.Names(), (std::vector<std::string>{"R5/nc", "U1/NC_1_2"})) << "ground steps come after the filter";
}

TEST(NormalTestNormaliseTest, GroundStepsRunFromEveryConnectedPinToTheGroundPin) {
  CTestData data;
  data.Add("R1", "1K");
  // Pin 2 lies on node 0, which means not connected, so only pins 1 and 3 get a step to pin 4:
  // nodes 12 to 9 and 15 to 9.
  data.AddIc("U1", {12, 0, 15, 9}, 3);
  // The ground pin itself is on node 0 here, so this IC gives no steps, and no message either.
  data.AddIc("U2", {0, 4, 5}, 0);
  // Index 15 lies beyond the two pins. It counts as a ground pin when deciding whether to ask, but
  // yields a message instead of steps.
  data.AddIc("U5", {1, 2}, 15);
  wbtest::CLinesOutput out;
  data.NormaliseSteps(&out);
  EXPECT_EQ(data.m_nAsked, 0) << "every IC has a ground pin";
  ASSERT_EQ(data.Names(), (std::vector<std::string>{"R1", "U1_1_4", "U1_3_4"}));
  const TEST_STEP_INFO& g = *data.m_aSteps[2];
  // The third step in the list carries number 2: ground steps do not take their number from their
  // place in the whole list.
  EXPECT_EQ(g.m_nStep, 2);
  EXPECT_EQ(g.m_nHighPin, 15);
  EXPECT_EQ(g.m_nLowPin, 9);
  EXPECT_EQ(g.m_sValue, "700mV");
  EXPECT_EQ(g.m_nHighTol, 20);
  EXPECT_EQ(g.m_nLowTol, 20);
  EXPECT_EQ(g.m_sLocation, "B7");
  // The type is set outright: "700mV" read from a step of unknown type would give a diode, and two
  // of those in a group would become transistors.
  EXPECT_EQ(g.m_nType, kTestJumper);
  EXPECT_EQ(g.m_nGroupCount, 2);
  EXPECT_EQ(out.m_lines, std::vector<std::string>{"Invalid Gnd Pin: U5"}) << "a ground mark under trimmed pins";
}

TEST(NormalTestNormaliseTest, GroundPinsAreAskedForOnlyWhenSomeIcLacksOne) {
  CTestData data;
  data.AddIc("U1", {1, 2}, -1);
  data.AddIc("U2", {1, 2}, 0);
  data.NormaliseSteps(nullptr);
  EXPECT_EQ(data.m_nAsked, 1);
  EXPECT_EQ(data.Names(), std::vector<std::string>{"U2_2_1"});
  data.m_bAddIcGroundSteps = FALSE;
  // Only the steps are cleared. U1 still lacks its ground pin, so the unchanged count below shows
  // that the switch alone suppresses the question.
  data.m_aSteps.clear();
  data.NormaliseSteps(nullptr);
  EXPECT_EQ(data.m_nAsked, 1);
  EXPECT_TRUE(data.m_aSteps.empty());
}

TEST(NormalTestNormaliseTest, NodeFlagsCoverTheNodesBelowTenThousand) {
  CTestData data;
  data.Add("R1", "1K", kTestUnknown, 10000, 5);
  data.Add("R2", "1K", kTestUnknown, -3, 0);
  // 9999 is the last node with a flag. The other pin, the largest int, must be passed over without
  // stretching the table, as must 10000 and -3 above.
  data.Add("R3", "1K", kTestUnknown, 9999, 2147483647);
  data.NormaliseSteps(nullptr);
  ASSERT_EQ(data.m_aNodeFlags.size(), 10000u);
  std::vector<int> flagged;
  for (size_t n = 0; n < data.m_aNodeFlags.size(); ++n) {
    if (data.m_aNodeFlags[n] != 0) flagged.push_back(static_cast<int>(n));
  }
  EXPECT_EQ(flagged, (std::vector<int>{0, 5, 9999}));
}
