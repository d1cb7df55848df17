// The Jet and TRI writers on the cases their golden job does not reach: a TRI run without its
// device table or setting file, a Jet run without its setting file, the IC files of two ICs with
// long names, a step between two pins on one nail, and names longer than their columns.
#include <boardkeep/IPart.h>
#include <testforge/OutputJet.h>
#include <testforge/OutputTRI.h>
#include <testing/PromptScript.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "StepBoard.h"

namespace fs = std::filesystem;
using vx::test::Prompts;

namespace {

template <class Writer>
class CMissingSettings : public Writer {
public:
  explicit CMissingSettings(const auto& args) : Writer(args) {}

protected:
  BOOL LoadDeviceTable(CDeviceSettingTable& table, IFunctionModuleInfo* pInfo) override {
    return table.LoadFile("/nonexistent/vexa/setting.txt", "setting.txt", pInfo);
  }
};

TriWriterArgs TriOptions(CDeviceSettingTable* pTable) {
  return {FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, 0,     FALSE,  FALSE,
          FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, pTable, nullptr};
}

// A TRI writer whose setting file holds no records.
class CTriInFolder : public COutputTRI {
public:
  explicit CTriInFolder(const TriWriterArgs& args) : COutputTRI(args) {}

protected:
  BOOL LoadDeviceTable(CDeviceSettingTable& table, IFunctionModuleInfo*) override {
    table.m_aTolRecords.clear();
    return TRUE;
  }
};

JetWriterArgs JetOptions() {
  return {FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE};
}

struct SmallBoard : tftest::CStepBoard {
  SmallBoard() {
    m_wnd.m_sTitle = "Small";
    SetNets({"A", "B"});
    pR1 = AddPart("R1", 3, {0, 1});
    SetValues(pR1, "10K", "1", "2");
    Nail(Pin(pR1, 0), 17);
  }
  IPart* pR1;
};

TEST(JetTriSteps, TriRunWithoutTableOrSettingFileFailsWithItsMessageAndWritesNothing) {
  CDeviceSettingTable table;
  for (bool bTable : {false, true}) {
    const fs::path dir = tftest::FreshFolder("jettri-tri-fail");
    SmallBoard board;
    Prompts().Reset();
    Prompts().ExpectMessage(IDOK);
    CMissingSettings<COutputTRI> writer(TriOptions(bTable ? &table : nullptr));
    EXPECT_FALSE(writer.Output(dir.c_str(), &board));
    ASSERT_EQ(Prompts().GetShown().size(), 1u);
    EXPECT_STREQ(Prompts().GetShown()[0].sText, "Fail to load setting file!");
    EXPECT_TRUE(fs::is_empty(dir));
  }
}

TEST(JetTriSteps, JetRunWithoutSettingFileKeepsThePartTolerances) {
  const fs::path dir = tftest::FreshFolder("jettri-jet-nosetting");
  SmallBoard board;
  CMissingSettings<COutputJet> writer(JetOptions());
  ASSERT_TRUE(writer.Output(dir.c_str(), &board));
  EXPECT_EQ(writer.m_pDeviceTable, nullptr);
  const std::string sText = tftest::ReadText(dir / "Small.dat");
  EXPECT_NE(sText.find("     1 R1           A1      0     10Ko   1   2  0  0  0   17   00"), std::string::npos)
      << sText;
}

// Two ICs of 14 and 8 pins with long names, and R1 between two pins on the nail 17.
struct IcBoard : tftest::CStepBoard {
  IcBoard() {
    m_wnd.m_sTitle = "Ics";
    SetNets({"A", "B"});
    AddPart("CONTROLLER_MAIN1", 0, std::vector<int>(14, 0));
    AddPart("U2", 0, std::vector<int>(8, 1), true);
    IPart* pR1 = AddPart("R1", 3, {0, 0});
    SetValues(pR1, "1K");
    Nail(Pin(pR1, 0), 17);
  }
};

TEST(JetTriSteps, IcFilesNumberTheirLinesAcrossIcsAndCutNamesOnlyWhenAsked) {
  CDeviceSettingTable table;
  for (BOOL bNoLimit : {FALSE, TRUE}) {
    const fs::path dir = tftest::FreshFolder("jettri-tri-ic");
    IcBoard board;
    TriWriterArgs args = TriOptions(&table);
    args.bAddSP = args.bSetSkipSign = TRUE;
    args.bAddTB = TRUE;
    args.bNoLimitPartName = bNoLimit;
    CTriInFolder writer(args);
    ASSERT_TRUE(writer.Output(dir.c_str(), &board));
    const std::string sIcn = tftest::ReadText(dir / "Ics.icn");
    const char* pszFirst =
        bNoLimit ? "    1 CONTROLLER_MAIN1_T    A1    14     0     0     1     0    30    30     0     0\r\n"
                 : "    1 CONTRO    A1    14     0     0     1     0    30    30     0     0\r\n";
    const char* pszSecond = bNoLimit
                                ? "    2         U2_B    A1     8     0     0    15     0    30    30     0     0\r\n"
                                : "    2   U2_B    A1     8     0     0    15     0    30    30     0     0\r\n";
    EXPECT_EQ(sIcn, std::string(pszFirst) + pszSecond);
    const std::string sIcp = tftest::ReadText(dir / "Ics.icp");
    EXPECT_EQ(sIcp.find("ICP /   1 = 17\r\n"), 0u);
    EXPECT_NE(sIcp.find("ICP /  15 = 0\r\nICP /  16 = 0\r\n"), std::string::npos);
    EXPECT_EQ(sIcp.substr(sIcp.size() - 15), "ICP /  22 = 0\r\n");
    // Both ends on nail 17: "/SP" and the Skip flag 1.
    const std::string sDat = tftest::ReadText(dir / "Ics.dat");
    EXPECT_NE(sDat.find("   1 R1_T/SP         1Ko    A1   17   17     0      0     0     0     0     1\r\n"),
              std::string::npos)
        << sDat;
  }
}

}  // namespace
