// The Excellon writer: number texts of the four zero modes, the coordinate omission rule, drill
// and mill files against hand-written goldens, values too wide for the number format, and files
// that cannot be written.
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlArc.h>
#include <boardkeep/IDrlCircle.h>
#include <boardkeep/IDrlHole.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IDrlSlot.h>
#include <boardkeep/IMillLayer.h>
#include <boardkeep/IMillPoly.h>
#include <common/QvRef.h>
#include <corekit/IMath.h>
#include <gtest/gtest.h>
#include <strakel/OutputExcellon.h>
#include <testing/DiskFull.h>
#include <testing/Golden.h>
#include <testing/PromptScript.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "BoardLengths.h"

using vx::test::Prompts;

using sktest::kMm;

namespace {

std::string ReadExcellon(const std::string& sPath) {
  std::ifstream in(sPath, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The written file with its text-mode line ends made plain, for comparing with a golden.
std::string ReadExcellonText(const std::string& sPath) {
  std::string s = ReadExcellon(sPath);
  std::string plain;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') continue;
    plain += s[i];
  }
  return plain;
}

std::filesystem::path ExcellonGolden(const char* pszName) {
  return std::filesystem::path(STRAKEL_SOURCE_DIR) / "tests" / "data" / "drillout" / pszName;
}

std::string OutputPath(const char* pszName) {
  const std::filesystem::path dir = std::filesystem::path(STRAKEL_TEST_OUTPUT_DIR).parent_path() / "drillout";
  std::filesystem::create_directories(dir);
  return (dir / pszName).string();
}

_FILE_FORMAT_INFO ExcellonFormat(int nIntegar, int nDecimal, int nUnit, int nZeroMode) {
  _FILE_FORMAT_INFO format = kDefaultFileFormat;
  format.nIntegar = nIntegar;
  format.nDecimal = nDecimal;
  format.nUnit = nUnit;
  format.nZeroMode = nZeroMode;
  return format;
}

struct NumberCase {
  int nIntegar, nDecimal, nUnit, nZeroMode;
  long nValue;
  const char* pszText;
};

TEST(OutputExcellonTest, NumberTextOfEachZeroMode) {
  const NumberCase cases[] = {
      {3, 3, 1, 0, 39370, "10000"},    // 10 mm, leading zeros omitted
      {3, 3, 1, 0, -39370, "-10000"},  //
      {2, 4, 0, 0, 5, "1"},            // half a step rounds away from zero
      {2, 4, 0, 1, 150000, "015"},     // 1.5 inch as 015000, trailing zeros gone
      {2, 4, 0, 1, 0, "0"},            // never the first character
      {2, 4, 0, 1, -150000, "-015"},   //
      {2, 4, 0, 3, 150000, "015000"},  // every digit
      {3, 3, 1, 2, 39370, "10.000"},   // decimal point
      {2, 4, 0, 2, 150000, "1.5000"},  //
      {3, 3, 0, 0, 150000, "1500"},    // inch with three decimals
  };
  for (const NumberCase& c : cases) {
    _FILE_FORMAT_INFO format = ExcellonFormat(c.nIntegar, c.nDecimal, c.nUnit, c.nZeroMode);
    COutputExcellon writer(&format, 0, 0);
    EXPECT_STREQ(writer.ToString(c.nValue), c.pszText) << c.nZeroMode << " " << c.nValue;
  }
}

TEST(OutputExcellonTest, PointTextOmitsTheUnchangedCoordinate) {
  _FILE_FORMAT_INFO format = kDefaultFileFormat;
  COutputExcellon omit(&format, 0, 0);
  COutputExcellon keep(&format, 0, 1);
  const POINT absent = {IMath::PEN_UP, IMath::PEN_UP};
  EXPECT_STREQ(omit.OutputPoint({0, 0}, absent), "X0Y0");
  EXPECT_STREQ(omit.OutputPoint({39370, 0}, {0, 0}), "X10000");
  EXPECT_STREQ(omit.OutputPoint({0, 39370}, {0, 0}), "Y10000");
  EXPECT_STREQ(omit.OutputPoint({0, 0}, {0, 0}), "Y0");
  EXPECT_STREQ(keep.OutputPoint({39370, 0}, {0, 0}), "X10000Y0");
}

class ExcellonFileTest : public ::testing::Test {
protected:
  ~ExcellonFileTest() override {
    if (m_pDrl) m_pDrl->Release();
    if (m_pMill) m_pMill->Release();
  }
  void AddTool(int i, int nSize) {
    DRL_TOOL tool;
    tool.nSize = nSize;
    m_pDrl->SetTool(i, tool);
  }
  void Hole(LONG x, LONG y, int nTool) { m_pDrl->AddDrlHole()->Set(POINT{x, y}, nTool); }

  ICreateGraphicObj* m_pFactory = GetICreateGraphicObj();
  IDrlLayer* m_pDrl = m_pFactory->CreateDrlLayer();
  IMillLayer* m_pMill = m_pFactory->CreateMillLayer();
};

// Tools 1, 2 and 4 defined; holes with the omission rule, a drilled slot between holes, drilled
// and routed circles, a routed slot and the mode lines around it; a drill arc, a deleted hole and
// a hole of the undefined tool 3 are left out.
TEST_F(ExcellonFileTest, DrillLayerMatchesGolden) {
  AddTool(1, 3150);
  AddTool(2, kMm);
  AddTool(4, 2 * kMm + 1);
  Hole(39370, 0, 1);
  Hole(78740, 0, 1);
  m_pDrl->AddDrlSlot()->Set(POINT{0, 0}, POINT{39370, 39370}, 0, 1);
  Hole(78740, 39370, 1);
  Hole(78740, 39370, 1);
  m_pDrl->AddDrlCircle()->Set(POINT{0, 0}, 3937, 0, 2);
  m_pDrl->AddDrlCircle()->Set(POINT{39370, 0}, 3937, 1, 2);
  m_pDrl->AddDrlSlot()->Set(POINT{0, 0}, POINT{0, 39370}, 1, 2);
  Hole(0, 0, 2);
  Hole(5, 5, 3);
  Hole(7, 7, 4);
  m_pDrl->GetFeature(m_pDrl->GetFeatureCount() - 1)->SetDeleted(TRUE);
  m_pDrl->AddDrlArc()->SetTool(4);

  _FILE_FORMAT_INFO format = kDefaultFileFormat;
  COutputExcellon writer(&format, 0, 0);
  const std::string sPath = OutputPath("drill-mixed.drl");
  ASSERT_TRUE(writer.Output(sPath.c_str(), m_pDrl));
  EXPECT_TRUE(vx::test::MatchesGolden(ReadExcellonText(sPath), ExcellonGolden("drill-mixed.drl")));
  EXPECT_NE(ReadExcellon(sPath).find("M48\r\n"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(sPath + ".tmp"));
}

// Pass 0 writes the cutter path with a pen lift and a one-point cut; pass 1 starts from an
// absent last point and writes the accurate tool's path.
TEST_F(ExcellonFileTest, MillLayerMatchesGolden) {
  MILL_TOOL tool;
  tool.nSize = 3150;
  m_pMill->SetTool(1, tool);
  tool.nSize = kMm;
  m_pMill->SetTool(2, tool);
  IMillPoly* pPoly = m_pMill->AddMillPoly();
  const POINT outline[] = {{0, 0}, {39370, 0}, {39370, 39370}};
  pPoly->SetOutline(outline, 3, 1, 0);
  const POINT path[] = {{0, 0}, {39370, 0}, {39370, 39370}, {IMath::PEN_UP, IMath::PEN_UP}, {0, 39370}};
  pPoly->SetPath(path, 5);
  const POINT accurate[] = {{0, 0}, {0, 39370}};
  pPoly->SetAccuratePath(accurate, 2);
  pPoly->SetAccurateTool(2);

  _FILE_FORMAT_INFO format = kDefaultFileFormat;
  COutputExcellon writer(&format, 0, 0);
  const std::string sPath = OutputPath("mill-two-passes.drl");
  ASSERT_TRUE(writer.Output(sPath.c_str(), m_pMill));
  EXPECT_TRUE(vx::test::MatchesGolden(ReadExcellonText(sPath), ExcellonGolden("mill-two-passes.drl")));
}

TEST_F(ExcellonFileTest, UnwritableFileFailsWithMessageAndKeepsNothing) {
  AddTool(1, kMm);
  Hole(0, 0, 1);
  _FILE_FORMAT_INFO format = kDefaultFileFormat;
  COutputExcellon writer(&format, 0, 0);
  const std::string sPath = OutputPath("no-such-folder") + "/x.drl";
  Prompts().ExpectMessage(IDOK);
  EXPECT_FALSE(writer.Output(sPath.c_str(), m_pDrl));
  EXPECT_EQ(std::string(Prompts().GetShown().back().sText), "Fail to open file! -- " + sPath);
  EXPECT_FALSE(std::filesystem::exists(sPath));
}

// Inch 2.4 holds under a hundred inches. Where the leading zeros are kept a reader takes the
// digits from the left: a hole or a slot's end at a hundred fails the file, naming the value in
// the format's digits, and an older file of the name is left as it was. Without them, or with the
// point, the value is written whole.
TEST_F(ExcellonFileTest, AValueWiderThanTheFormatFailsTheFileWhereTheLeadingZerosAreKept) {
  const struct {
    int nZeroMode;
    LONG x;
    bool bSlot;
    const char* pszWritten;  // in the file, where it is written
    const char* pszTooWide;  // in the message, where it is not
  } cases[] = {
      {1, 9999990, false, "\nX999999Y0\n", nullptr},   {3, 9999990, true, "G85X999999Y000000\n", nullptr},
      {0, 10000000, false, "\nX1000000Y0\n", nullptr}, {2, -10000000, false, "\nX-100.0000Y0.0000\n", nullptr},
      {1, 10000000, false, nullptr, "1000000"},        {3, -10000000, false, nullptr, "-1000000"},
      {3, 10000000, true, nullptr, "1000000"},
  };
  DRL_TOOL tool;
  tool.nSize = kMm;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.nZeroMode) + " " + std::to_string(c.x) + (c.bSlot ? " slot" : ""));
    const CQvRef<IDrlLayer> layer(m_pFactory->CreateDrlLayer());
    IDrlLayer* pLayer = layer.Get();
    pLayer->SetTool(1, tool);
    if (c.bSlot)
      pLayer->AddDrlSlot()->Set(POINT{0, 0}, POINT{c.x, 0}, 0, 1);
    else
      pLayer->AddDrlHole()->Set(POINT{c.x, 0}, 1);
    const std::string sPath = OutputPath("too-wide.drl");
    std::ofstream(sPath, std::ios::binary) << "older";
    _FILE_FORMAT_INFO format = ExcellonFormat(2, 4, 0, c.nZeroMode);
    COutputExcellon writer(&format, 0, 0);
    Prompts().Reset();
    Prompts().ExpectMessage(IDOK);
    EXPECT_EQ(writer.Output(sPath.c_str(), pLayer), c.pszTooWide == nullptr);
    if (c.pszTooWide == nullptr) {
      EXPECT_TRUE(Prompts().GetShown().empty());
      EXPECT_NE(ReadExcellonText(sPath).find(c.pszWritten), std::string::npos) << ReadExcellonText(sPath);
    } else {
      ASSERT_EQ(Prompts().GetShown().size(), 1u);
      EXPECT_EQ(std::string(Prompts().GetShown()[0].sText),
                "The value " + std::string(c.pszTooWide) + " does not fit the number format 2.4! -- " + sPath);
      EXPECT_EQ(ReadExcellon(sPath), "older");
    }
    Prompts().Reset();
  }
}

// A failed write leaves an older file as it was.
TEST_F(ExcellonFileTest, FailedWriteKeepsTheOldFile) {
  AddTool(1, kMm);
  Hole(0, 0, 1);
  const std::string sPath = OutputPath("kept.drl");
  std::ofstream(sPath) << "old";
  _FILE_FORMAT_INFO format = kDefaultFileFormat;
  COutputExcellon writer(&format, 0, 0);
  Prompts().ExpectMessage(IDOK);
  {
    vx::test::CDiskFull full;
    EXPECT_FALSE(writer.Output(sPath.c_str(), m_pDrl));
  }
  EXPECT_EQ(ReadExcellon(sPath), "old");
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(sPath).parent_path()))
    EXPECT_NE(entry.path().filename().string().rfind("kept.drl.", 0), 0u) << entry.path();  // no temporary left
}

TEST_F(ExcellonFileTest, ToolsOfThreeDigitsAndTwoFeaturesInLayerOrder) {
  AddTool(100, kMm);
  Hole(100000, 0, 100);
  Hole(0, 0, 100);
  _FILE_FORMAT_INFO format = kDefaultFileFormat;
  COutputExcellon writer(&format, 1, 0);
  const std::string sPath = OutputPath("tool-100.drl");
  ASSERT_TRUE(writer.Output(sPath.c_str(), m_pDrl));
  const std::string s = ReadExcellonText(sPath);
  EXPECT_NE(s.find("T100C1.000\n"), std::string::npos);
  EXPECT_NE(s.find("T100\nX25400Y0\nX0\nM30"), std::string::npos);
}

}  // namespace
