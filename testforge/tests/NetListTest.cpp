// The netlist writer base and the BOM value and name helpers: the value table of the BOM value
// reader (odd results included, which stored jobs hold), the replaced characters of names, and
// what a list writer makes of nodes, steps, names and part values.
#include <testforge/OutputIctNetList.h>

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "WriterBoard.h"

namespace {

TEST(BomValue, NumberAndUnitByClass) {
  const struct {
    const char* pszText;
    int nClass;
    double dNumber;
    const char* pszUnit;
  } cases[] = {
      {"4.7K", 3, 4700, "o"},
      {"4.7M", 3, 4.7e6, "o"},
      {"4.7M", 5, 4700, "uF"},  // milli-farad for a capacitor
      {"4.7m", 4, 4.7e6, "o"},
      {"100n", 5, 0.1, "uF"},
      {"100nF", 0, 0.1, "uF"},  // the unit carries its own f
      {"10", 14, 10, "uH"},
      {"10u", 14, 10, "uH"},
      {"2mH", 0, 2000, "uH"},
      {"10", 5, 10, "o"},  // a bare number is ohms but for chokes
      {"2M2", 3, 2, "o"},  // the count stops at the last digit
      {"1.5 pF", 5, 1.5, " pf"},
      {"abc", 3, 0, "abc"},
      {"", 3, 0, "o"},
      {"1F", 30, 1e6, "uF"},
      {"22P", 27, 22e-6, "uF"},
      {"3KOHM", 0, 3000, "o"},
      {"5\xA6\xB8", 0, 5, "o"},           // the GBK ohm sign
      {"5k\xA6\xB8", 3, 5000, "o"},       // kilo-ohm with it
      {"5M\xA6\xB8", 3, 5e6, "o"},        // mega-ohm with it
      {"7\xC3\x89X", 3, 7, "\xC3\x89x"},  // bytes above 127 stay as they are
      {"1m", 31, 1, "m"},                 // classes outside the table imply nothing
  };
  for (const auto& c : cases) {
    double d = -1;
    CString sUnit = "stale";
    FormatBomValue(c.pszText, c.nClass, d, sUnit);
    EXPECT_DOUBLE_EQ(d, c.dNumber) << c.pszText << " class " << c.nClass;
    EXPECT_EQ(sUnit, c.pszUnit) << c.pszText << " class " << c.nClass;
  }
}

TEST(BomValue, ReadsNumbersInTheCLocaleWhateverTheUsersLocale) {
  const std::string old = std::setlocale(LC_NUMERIC, nullptr);
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no German locale";
  double d = 0;
  CString sUnit;
  FormatBomValue("4.7K", 3, d, sUnit);
  std::setlocale(LC_NUMERIC, old.c_str());
  EXPECT_DOUBLE_EQ(d, 4700);
}

TEST(ReplaceSpecialChars, EverySpecialCharacterBecomesAnUnderscore) {
  const struct {
    const char* pszIn;
    const char* pszOut;
  } cases[] = {
      {"R(1)/A B", "R_1__A_B"},
      {"NET-1+2", "NET-1+2"},
      {" ,'`/\\$().~|\"&*:@#%;<>[]^", "_________________________"},
      {"a=b!c?d{e}f_g", "a=b!c?d{e}f_g"},
      {"\xA6\xB8.x", "\xA6\xB8_x"},
  };
  for (const auto& c : cases) {
    CString s = c.pszIn;
    ReplaceSpecialChars(s);
    EXPECT_EQ(s, c.pszOut) << c.pszIn;
  }
}

class CListWriter : public COutputIctNetList {
public:
  CListWriter() : COutputIctNetList(FALSE) {}
};

TEST(NetListWriter, NoNodesNoStepsAndListNames) {
  tftest::CWriterBoard board;
  board.SetNets({"A B", "C/D"});
  board.AddPart("R1", 3, {0, 1});
  CListWriter writer;
  ASSERT_TRUE(writer.PrepareOutput(&board));
  CString sNode = "stale";
  writer.GetNodeText(sNode, 0, nullptr, -1);
  EXPECT_EQ(sNode, "");
  EXPECT_EQ(writer.GetNetNumber(0), -1);  // a net without a nail
  EXPECT_FALSE(writer.m_bPrepareSteps);

  writer.BuildNetNames();
  CString sName;
  writer.GetOutNetName(sName, 1);
  EXPECT_EQ(sName, "C_D");
  CString sSpace = "A B";
  writer.m_bFormatNetName = FALSE;
  writer.FormatName(sSpace, 0);
  EXPECT_EQ(sSpace, "A B");  // the base's own version would give A_B

  const auto dir = tftest::FreshFolder("netlist-nosteps");
  ASSERT_TRUE(writer.Output(dir.c_str(), &board));
  EXPECT_EQ(tftest::ReadText(dir / "Untitled"), "");
}

TEST(NetListWriter, PartValuesForListFiles) {
  tftest::CWriterBoard board;
  board.SetNets({"A", "B"});
  IPart* pC = board.AddPart("C1", 5, {0, 1});
  IPart* pR = board.AddPart("R1", 3, {0, 1});
  IPart* pX = board.AddPart("X1", 21, {0, 1});
  tftest::CWriterBoard::SetValues(pC, ".47uF");
  tftest::CWriterBoard::SetValues(pR, "10K");
  CListWriter writer;
  ASSERT_TRUE(writer.PrepareOutput(&board));
  const struct {
    IPart* pPart;
    BOOL bShortUnit;
    const char* pszValue;
    const char* pszUnit;
  } cases[] = {
      {pC, TRUE, "0.47", "u"},
      {pC, FALSE, "0.47", "uF"},  // as the Teradyne writer wants it
      {pR, TRUE, "10", "K"},      // the base's unit "Ko" cut to one character
      {pX, TRUE, "", ""},         // no value, no unit
  };
  for (const auto& c : cases) {
    writer.m_bShortUnit = c.bShortUnit;
    CString sValue, sUnit, sPlus, sMinus;
    writer.GetPartValue(c.pPart, sValue, sUnit, sPlus, sMinus);
    EXPECT_EQ(sValue, c.pszValue);
    EXPECT_EQ(sUnit, c.pszUnit);
  }
}

}  // namespace
