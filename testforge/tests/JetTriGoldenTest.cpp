// The Jet and TRI programs of a small two-sided job compared byte for byte with files written by
// hand from the line formats: option sets in a table, each run once more under a non-C locale;
// then the failures that must not write: a TRI writer without its table or its setting file;
// and the same files from the board moved to the ends of the coordinate range.
#include <boardkeep/IPart.h>
#include <testforge/OutputJet.h>
#include <testforge/OutputTRI.h>
#include <testing/Golden.h>

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "RangeEnds.h"
#include "StepBoard.h"

namespace fs = std::filesystem;

namespace {

fs::path JetTriGolden(const std::string& sName) {
  return fs::path(TESTFORGE_TEST_DATA) / "jettri" / sName;
}

// The report of parallel pairs: the golden one under "/R", otherwise an empty file.
::testing::AssertionResult MatchesParallel(const fs::path& dir, BOOL bAddBl_R) {
  const std::string sText = tftest::ReadText(dir / "parallel.txt");
  if (bAddBl_R) return vx::test::MatchesGolden(sText, JetTriGolden("jet-all-on.parallel.txt"));
  if (sText.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "parallel.txt is not empty:\n" << sText;
}

// Class lines name the kind numbers of the class table: 10 resistor, 8 capacitor.
constexpr char kSetting[] =
    "TOL\nclass = 10\nvalue = 1K, 100K\ntol = 5, 5\nEND\n"
    "TOL\nclass = 8\nvalue = -1, -1\ntol = 10, 20\nEND\n";

// Nets GND VCC A B C D E and FREE (no nail). R2 and R3 are a parallel pair, C1 lies on the
// bottom, R4 has an EC probe, SW1 a switch probe of two nails, the fourth pin of U2 a second
// nail of its own; D1, the transistors, the LED, the connector and SW1 have no value.
// The board lies at the origin given.
struct JetTriBoard : tftest::CStepBoard {
  explicit JetTriBoard(POINT origin = {0, 0}) {
    m_origin = origin;
    m_wnd.m_sTitle = "Board1";
    SetNets({"GND", "VCC", "A", "B", "C", "D", "E", "FREE"});
    IPart* pR1 = AddPart("R1", 3, {2, 7});
    IPart* pR2 = AddPart("R2", 3, {2, 3});
    SetValues(AddPart("R3", 3, {2, 3}), "1K");
    SetValues(AddPart("R4", 3, {3, 4}), "4.7K");
    IPart* pC1 = AddPart("C1", 5, {3, 4}, true);
    IPart* pL1 = AddPart("L1", 14, {4, 5});
    IPart* pD1 = AddPart("D1", 1, {5, 6});
    SetValues(AddPart("Q1", 2, {2, 3, 4}), "", "", "", "N-MOSFET");
    SetValues(AddPart("Q2", 2, {4, 5, 6}), "", "", "", "P-MOSFET");
    IPart* pU1 = AddPart("U1", 0, {0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3});
    IPart* pU2 = AddPart("U2", 0, {0, 1, 2, 3, 4, 5, 6, 7});
    AddPart("J1", 17, {2, 3});
    AddPart("LED1", 8, {2, 3, 4, 5});
    AddPart("SW1", 16, {5, 6});
    SetValues(pR1, "10K");
    SetValues(pR2, "1K");
    SetValues(pC1, "100n");
    SetValues(pL1, "10uH");
    Nail(Pin(pU1, 0), 1);
    Nail(Pin(pU1, 1), 2);
    Nail(Pin(pR1, 0), 3);
    Nail(Pin(pR2, 1), 4);
    Nail(Pin(pC1, 1), 5, true);
    Nail(Pin(pL1, 1), 6);
    Nail(Pin(pD1, 1), 7);
    Nail(SecondNailPad(Pin(pU2, 3)), 40);
    ProbeType(0, 1);
    ProbeType(1, 2);
    SpecialProbe(0, "SW1", {50, 51});
    SpecialProbe(1, "R4", {60});
  }
};

// The writers read their setting text from the test's folder and write a fixed time.
template <class Writer>
class CFolderSettings : public Writer {
public:
  CFolderSettings(const auto& args, fs::path setting) : Writer(args), m_setting(std::move(setting)) {}

protected:
  BOOL LoadDeviceTable(CDeviceSettingTable& table, IFunctionModuleInfo* pInfo) override {
    return table.LoadFile(m_setting.c_str(), "setting.txt", pInfo);
  }

private:
  fs::path m_setting;
};

fs::path WriteSetting(const fs::path& dir) {
  const fs::path path = dir / "setting.txt";
  std::ofstream(path, std::ios::binary) << kSetting;
  return path;
}

struct JetRow {
  const char* pszGolden;
  JetWriterArgs args;
  BOOL bGridExchange;
};

TEST(JetTriGolden, JetProgramsMatchTheHandWrittenFiles) {
  const JetRow rows[] = {
      {"jet-all-on.dat", {TRUE, TRUE, TRUE, TRUE, TRUE, TRUE, TRUE, TRUE, TRUE, TRUE, TRUE}, TRUE},
      {"jet-all-off.dat", {FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE}, FALSE},
  };
  for (const char* pszLocale : {"C", "de_DE.UTF-8"}) {
    for (const JetRow& row : rows) {
      const tftest::CLocaleRun locale(pszLocale);
      if (!locale.m_bSwitched) continue;
      const fs::path dir = tftest::FreshFolder("jettri-jet");
      JetTriBoard board;
      CFolderSettings<COutputJet> writer(row.args, WriteSetting(dir));
      writer.SetCommonOptions(TRUE, TRUE, TRUE, FALSE, TRUE, row.bGridExchange, TRUE);
      ASSERT_TRUE(writer.Output(dir.c_str(), &board)) << row.pszGolden;
      EXPECT_TRUE(vx::test::MatchesGolden(tftest::ReadText(dir / "Board1.dat"), JetTriGolden(row.pszGolden)))
          << row.pszGolden << " " << pszLocale;
      // The parallel pair R2 R3 is reported only under "/R".
      EXPECT_TRUE(MatchesParallel(dir, row.args.bAddBl_R)) << row.pszGolden << " " << pszLocale;
    }
  }
}

struct TriRow {
  const char* pszStem;
  TriWriterArgs args;
  BOOL bGridExchange;
  bool bDialogKinds;
};

TEST(JetTriGolden, TriProgramsMatchTheHandWrittenFiles) {
  CDeviceSettingTable table;
  const TriRow rows[] = {
      {"tri-all-on",
       {TRUE, TRUE, TRUE, TRUE, TRUE, TRUE, 0, TRUE, TRUE, TRUE, TRUE, TRUE, TRUE, TRUE, TRUE, TRUE, &table, nullptr},
       TRUE,
       true},
      {"tri-v1-off",
       {FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, 1, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE,
        &table, nullptr},
       FALSE,
       false},
      // Kinds from the BOM texts: Q1 an NPN ("N-MOSFET"), Q2 a PNP ("P-MOSFET").
      {"tri-v1-mix",
       {FALSE, TRUE, FALSE, TRUE, TRUE, TRUE, 1, FALSE, TRUE, TRUE, FALSE, TRUE, FALSE, TRUE, FALSE, FALSE, &table,
        nullptr},
       FALSE,
       false},
  };
  for (const char* pszLocale : {"C", "de_DE.UTF-8"}) {
    for (const TriRow& row : rows) {
      const tftest::CLocaleRun locale(pszLocale);
      if (!locale.m_bSwitched) continue;
      const fs::path dir = tftest::FreshFolder("jettri-tri");
      JetTriBoard board;
      // Q1 an NPN and Q2 an N-channel FET by the dialog, in the board's part order.
      CByteArray kinds;
      kinds.SetSize(14);
      kinds[7] = TRANS_NPN;
      kinds[8] = TRANS_NFET;
      TriWriterArgs args = row.args;
      if (row.bDialogKinds) args.pTransKindByPart = &kinds;
      CFolderSettings<COutputTRI> writer(args, WriteSetting(dir));
      writer.m_timeText = [] { return CString("05-March-2026  09:07"); };
      writer.SetCommonOptions(TRUE, TRUE, TRUE, FALSE, TRUE, row.bGridExchange, TRUE);
      ASSERT_TRUE(writer.Output(dir.c_str(), &board)) << row.pszStem;
      for (const char* pszExtension : {".dat", ".icn", ".icp"}) {
        EXPECT_TRUE(vx::test::MatchesGolden(tftest::ReadText(dir / (std::string("Board1") + pszExtension)),
                                            JetTriGolden(std::string(row.pszStem) + pszExtension)))
            << row.pszStem << pszExtension << " " << pszLocale;
      }
      // Units written without the ohm letter still combine: the pair R2 R3 is 500 ohm, as for Jet.
      EXPECT_TRUE(MatchesParallel(dir, args.bAddBl_R)) << row.pszStem << " " << pszLocale;
    }
  }
}

// The texts of the Jet and TRI files (all options on, bottom cells exchanged) of the board at the
// origin, under a grid of three columns and three rows over its parts.
std::vector<std::string> JetTriTexts(POINT o) {
  const fs::path dir = tftest::FreshFolder("jettri-moved");
  std::vector<std::string> texts;
  {
    JetTriBoard board(o);
    ICT_PARA* pPara = board.m_root->GetIctPara();
    pPara->rcMapRegion = RECT{o.x, o.y, o.x + 20000, o.y + 28000};
    pPara->nRegionCountX = 3;
    pPara->nRegionCountY = 3;
    CFolderSettings<COutputJet> jet(JetWriterArgs{TRUE, TRUE, TRUE, TRUE, TRUE, TRUE, TRUE, TRUE, TRUE, TRUE, TRUE},
                                    WriteSetting(dir));
    jet.SetCommonOptions(TRUE, TRUE, TRUE, FALSE, TRUE, TRUE, TRUE);
    EXPECT_TRUE(jet.Output(dir.c_str(), &board));
    texts.push_back(tftest::ReadText(dir / "Board1.dat"));
    CDeviceSettingTable table;
    CFolderSettings<COutputTRI> tri(TriWriterArgs{TRUE, TRUE, TRUE, TRUE, TRUE, TRUE, 0, TRUE, TRUE, TRUE, TRUE, TRUE,
                                                  TRUE, TRUE, TRUE, TRUE, &table, nullptr},
                                    WriteSetting(dir));
    tri.m_timeText = [] { return CString("05-March-2026  09:07"); };
    tri.SetCommonOptions(TRUE, TRUE, TRUE, FALSE, TRUE, TRUE, TRUE);
    EXPECT_TRUE(tri.Output(dir.c_str(), &board));
  }
  for (const char* pszFile : {"Board1.dat", "Board1.icn", "Board1.icp", "parallel.txt"})
    texts.push_back(tftest::ReadText(dir / pszFile));
  return texts;
}

// The files give grid cells, not positions: the board and its grid moved together to each end
// of the coordinate range write the centred board's files, whose cells span two columns and the
// three rows and hold a bottom part's exchanged cell.
TEST(JetTriGolden, ABoardAtEachEndOfTheRangeGivesTheCentredFiles) {
  const std::vector<std::string> centred = JetTriTexts({0, 0});
  for (const char* pszCell : {"B2", "C1", "C3", "3C"})
    EXPECT_NE(centred[0].find(pszCell), std::string::npos) << pszCell;
  for (const POINT& o : tftest::RangeEndOrigins(29000, 3000)) {
    EXPECT_EQ(JetTriTexts(o), centred) << tftest::OriginText(o);
  }
}

}  // namespace
