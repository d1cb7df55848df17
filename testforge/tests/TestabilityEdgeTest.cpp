// The testability report's measures and tables at their edges: pad edge distances, grid cell
// names, pin-count classes, stored settings out of range, and the faults it mends: markup in
// names, divisions by zero, a grid step of 0, deleted probes in the probe gap, large parts.
#include <IUnitInfo.h>
#include <boardkeep/IDraw.h>
#include <corekit/IMath.h>
#include <corekit/IReg.h>
#include <testing/PromptScript.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "TestabilityBoard.h"

namespace fs = std::filesystem;
using vx::test::Prompts;

namespace {

// Runs the whole report and returns the file's text. The path must be set before OnThreadCommand,
// because the AskSettings override hands it over from m_sPath. The folder is shared by the tests,
// so each one passes a file name of its own.
std::string Write(trtest::CQuietReport& report, IFunctionModuleInfo* pHost, const char* pszName) {
  const fs::path path = fs::temp_directory_path() / "testability" / pszName;
  fs::create_directories(path.parent_path());
  report.m_sPath = path.c_str();
  report.OnThreadCommand(pHost);
  return tftest::ReadText(path);
}

bool Has(const std::string& text, const std::string& piece) {
  return text.find(piece) != std::string::npos;
}

// A value cell of the report as written.
std::string Cell(const std::string& text) {
  // The text goes in as it stands, so callers pass names already escaped. The closing tags make a
  // match exact: looking for the cell "3" does not find "39".
  return "<td align=left  style='border:solid #339966 1.0pt'><FONT size=1>" + text + "</FONT></td>";
}

// Checks both results of PadEdgeDistance: the return value tells whether the gap is within the
// limit, the limit included, and d receives the gap between the edges, not the centres.
TEST(TestabilityEdgeTest, PadEdgeDistances) {
  trtest::CTestabilityBoard board;
  IDCodeManager* pTable = board.m_pTop->GetDCodeManager();
  // Sizes are in hundredths of a mil, so 5000 is a 50 mil circle. D-codes are handed out from 20
  // upwards, which leaves 99 free to stand for an unknown aperture.
  const int round50 = board.Round(5000);
  const int round20 = board.Round(2000);
  const int rect40x20 = board.Rect(4000, 2000);
  const int rect10 = board.Rect(1000, 1000);
  // An nDistance of -1 means that d was not written. Gaps are rounded: boxes 100 apart both ways
  // give 141.4 and so 141, and circles 4000 apart both ways give 5656.9 - 5000, so 657. That last
  // gap is over its limit of 600 and returns FALSE, yet d is still set.
  struct Case {
    const char* name;
    int nDCodeA;
    POINT a;
    int nDCodeB;
    POINT b;
    int nLimit;
    BOOL bExpected;
    int nDistance;
  } const cases[] = {
      {"circles 60 mil apart", round50, {0, 0}, round50, {6000, 0}, 1000, TRUE, 1000},
      {"circle beside a box at the range's high end",
       round20,
       {2147473000, 2147470000},
       rect40x20,
       {2147470000, 2147470000},
       0,
       TRUE,
       0},
      {"box beside a circle at the range's low end",
       rect40x20,
       {-2147470000, -2147470000},
       round20,
       {-2147467000, -2147470000},
       0,
       TRUE,
       0},
      {"overlapping circles", round50, {0, 0}, round50, {1000, 0}, 0, TRUE, 0},
      {"circle beside a box", round20, {3000, 0}, rect40x20, {0, 0}, 0, TRUE, 0},
      {"box beside a circle", rect40x20, {0, 0}, round20, {3000, 0}, 0, TRUE, 0},
      {"boxes 5 mil apart in x", rect10, {0, 0}, rect10, {1500, 300}, 500, TRUE, 500},
      {"boxes 1 mil apart both ways", rect10, {0, 0}, rect10, {1100, 1100}, 1000, TRUE, 141},
      {"measured beyond the limit", round50, {0, 0}, round50, {4000, 4000}, 600, FALSE, 657},
      {"rejected before the apertures", round50, {0, 0}, 99, {90000, 0}, 1000, FALSE, -1},
      {"unknown aperture", 99, {0, 0}, round50, {0, 0}, 1000, FALSE, -1},
  };
  // Two cases put the pads within about 14,000 units of the ends of the 32-bit range, where sums
  // of coordinates and sizes could overflow. Both must give the same gap as near the origin: 3000
  // between centres less 1000 and 2000 is 0.
  for (const Case& c : cases) {
    IPad* pA = board.Pad(false, c.a, -1, c.nDCodeA);
    IPad* pB = board.Pad(false, c.b, -1, c.nDCodeB);
    // Set anew for each case, so that a pair rejected before measuring is told apart from one with
    // a gap of 0.
    int d = -1;
    EXPECT_EQ(CFunction_TestabilityReport::PadEdgeDistance(pA, pTable, pB, pTable, c.nLimit, d), c.bExpected) << c.name;
    EXPECT_EQ(d, c.nDistance) << c.name;
  }
}

TEST(TestabilityEdgeTest, GridCellsAreNamedByColumnLetterAndRowCharacter) {
  trtest::CTestabilityBoard board;
  board.SetNets({"GND"});
  board.m_view.m_draw->SetPressCheckGridStep(1000);
  board.Pad(true, {0, 0}, -1);
  board.Pad(true, {30000, 11000}, -1);
  // 30000 by 11000 at a step of 1000 gives 30 columns and 11 rows, enough to run past the letter Z
  // and past the digit 9.
  board.m_root->GetIctPara()->rcMapRegion = {0, 0, 30000, 11000};
  auto report = trtest::CQuietReport::Fresh();
  report->AllOff();
  report->m_bFixtureInfo = report->m_bGndTpCount = 1;
  const std::string html = Write(*report.Get(), &board, "grid.htm");
  // The column comes first and runs on through the character set after Z, so columns 27 to 29 are
  // "[", "\" and "]". Rows go from 1 to 9 and then on with letters: "AA" is column A, row 10, and
  // "AB" is row 11.
  for (const char* psz : {"A1", "A9", "AA", "AB", "Z1", "[1", "\\1", "]1"}) EXPECT_TRUE(Has(html, Cell(psz))) << psz;
  EXPECT_FALSE(Has(html, Cell("AC"))) << "11 rows";
}

TEST(TestabilityEdgeTest, AGridStepOfZeroGivesTheHeadingAndAnEmptyTable) {
  trtest::CTestabilityBoard board;
  // A step of 0 cannot divide the region into cells. The report has to leave the rows out and
  // still finish the table.
  board.m_view.m_draw->SetPressCheckGridStep(0);
  board.m_root->GetIctPara()->rcMapRegion = {0, 0, 30000, 11000};
  auto report = trtest::CQuietReport::Fresh();
  report->AllOff();
  report->m_bFixtureInfo = report->m_bGndTpCount = 1;
  const std::string html = Write(*report.Get(), &board, "grid0.htm");
  const size_t at = html.find("<A name=GndTpCount>");
  ASSERT_NE(at, std::string::npos);
  // The last heading cell must be followed at once by the end of the table. The search starts at
  // the anchor so that another table cannot satisfy it.
  EXPECT_NE(html.find(Cell("Testpoint count") + "\r\n</tr>\r\n</Table>", at), std::string::npos);
}

TEST(TestabilityEdgeTest, PinCountClasses) {
  trtest::CTestabilityBoard board;
  // 39 and 45 lie on either side of the limit between two classes, 10000 is a very large part, and
  // 0 is a part without pins. The order is mixed, so the counts cannot rely on sorted parts.
  for (int nPins : {45, 10000, 0, 39}) {
    std::vector<IPad*> pins;
    for (int i = 0; i < nPins; ++i) pins.push_back(board.Pad(false, {i * 10, 0}, -1));
    CString sName;
    sName.Format("P%d", nPins);
    board.Part(sName, 1, false, pins);
  }
  auto report = trtest::CQuietReport::Fresh();
  report->AllOff();
  report->m_bPartInfo = 1;
  const std::string html = Write(*report.Get(), &board, "classes.htm");
  // The cell holds the total, then the top and bottom counts. The parts with 45 and 10000 pins are
  // both on the top side, hence 2[2+0].
  EXPECT_TRUE(Has(html, "Parts with 40 or more pins</FONT></td>\r\n" + Cell("2[2+0]")));
  EXPECT_TRUE(Has(html, "Parts with 16 - 39 pins</FONT></td>\r\n" + Cell("1[1+0]")));
  EXPECT_TRUE(Has(html, "Total component count</FONT></td>\r\n" + Cell("3"))) << "a part without pins is on no side";
}

TEST(TestabilityEdgeTest, NamesFromTheBoardAreEscapedInEveryCell) {
  trtest::CTestabilityBoard board;
  board.SetNets({"<b>&\"x"});
  board.Part("Q<&>", 1, false, {board.Pad(false, {0, 0}, 0), board.Pad(false, {9000, 0}, 0)});
  auto report = trtest::CQuietReport::Fresh();
  const std::string html = Write(*report.Get(), &board, "escape.htm");
  EXPECT_FALSE(Has(html, "<b>&")) << "no raw name";
  // The pads have no test points, so both pins are listed as inaccessible. Each is written as part
  // name, dot and pin, and the part name is escaped while the separators stay as they are.
  EXPECT_TRUE(Has(html, "<p class=MsoNormal>Q&lt;&amp;&gt;.1, Q&lt;&amp;&gt;.2, ")) << "inaccessible pin cell";
  // The board gives the net name back in capitals, so the expected cell has B and X where the test
  // passed b and x.
  EXPECT_TRUE(Has(html, Cell("&lt;B&gt;&amp;&quot;X"))) << "net name cell";
}

TEST(TestabilityEdgeTest, AnEmptyBoardWithoutSidesGivesACompleteReport) {
  trtest::CTestabilityBoard board;
  board.m_pTop->SetLayerType(3);
  board.m_pBottom->SetLayerType(3);
  // A negative step must be handled like a step of 0.
  board.m_view.m_draw->SetPressCheckGridStep(-5);
  auto report = trtest::CQuietReport::Fresh();
  // All these switches are turned on although there is nothing to measure, so that each section
  // has to cope with empty input.
  report->m_bMinPad = report->m_bMinTPToSmdPin = report->m_bGndTpCount = report->m_bGndTpBGA = 1;
  report->m_bNetProbeNumRequest = report->m_bNetsWithOneFoot = 1;
  // Neither 7 nor -3 is the number of a net here. Lists can hold such numbers, and the report must
  // not use them as an index unchecked.
  report->m_aNeedCheckNets.Add(7);
  report->m_aExcludeNets.Add(-3);
  const std::string html = Write(*report.Get(), &board, "empty.htm");
  EXPECT_TRUE(Has(html, "</body>"));
  // With no nets the percentage would divide by zero, so "---" is written in its place. Plain
  // counts still appear as 0.
  EXPECT_TRUE(Has(html, "Accessible Nets percent</FONT></td>\r\n" + Cell("---")));
  EXPECT_TRUE(Has(html, "Nets count no connect</FONT></td>\r\n" + Cell("0") + "\r\n" + Cell("---")));
  EXPECT_TRUE(Has(html, "NC pin count(SMD)</FONT></td>\r\n" + Cell("0(0)") + "\r\n" + Cell("---")));
  // No pad or probe was measured, so a dash is written rather than a starting value of the search.
  // The heading says MM although the board is in mil: the unit comes from the module.
  EXPECT_TRUE(Has(html, "Mini pad size(MM)</FONT></td>\r\n" + Cell("---")));
  EXPECT_TRUE(Has(html, "Min space between probe(MM)</FONT></td>\r\n" + Cell("---")));
  EXPECT_TRUE(Has(html, "Bottom side fixture"));
}

TEST(TestabilityEdgeTest, TheProbeGapLeavesDeletedProbesOut) {
  trtest::CTestabilityBoard board;
  board.ProbeClass(0, 1, 10000);
  auto probe = [&](POINT c, bool bBottom) {
    return board.ProbeOn(trtest::CTestabilityBoard::TestPoint(board.Pad(bBottom, c, -1)), bBottom);
  };
  probe({0, 0}, false);
  // If this probe counted, its neighbours would be 10000 away, and less two radii of 5000 the gap
  // would be 0.
  probe({10000, 0}, false)->SetDeleted(TRUE);
  probe({20000, 0}, false);
  // A probe at the same place as the first one, but on the other side. The sides are measured
  // apart, or this pair would overlap. The bottom gap is 25000 - 10000 = 15000, so the top side's
  // 10000 is the smaller.
  probe({0, 0}, true);
  probe({25000, 0}, true);
  auto report = trtest::CQuietReport::Fresh();
  report->AllOff();
  report->m_bFixtureInfo = 1;
  report->m_nUnit = 2;
  const std::string html = Write(*report.Get(), &board, "gap.htm");
  EXPECT_TRUE(Has(html, "Min space between probe(mil)</FONT></td>\r\n" + Cell("100.00")))
      << "200 mil apart less two radii of 50 mil; the deleted probe between them does not count";
}

TEST(TestabilityEdgeTest, PinsOfLargePartsKeepTheirNamesWithProbeClasses) {
  trtest::CTestabilityBoard board;
  board.SetNets({"N0"});
  board.ProbeClass(0, 3, 5000);
  // 800 is below the default pad limit of 1000, which brings the pad into the small-pad table.
  const int nSmall = board.Rect(800, 800);
  std::vector<IPad*> pins;
  for (int i = 0; i < 4200; ++i) pins.push_back(board.Pad(false, {i * 1000, 0}, i == 4100 ? 0 : -1, nSmall));
  IPart* pBig = board.Part("BIG", 1, false, pins);
  // Pin index 4100 has the number 4101, so finding "Z9" in the report shows that the given name
  // was looked up for just this pin.
  pBig->SetPinName(4100, "Z9");
  board.ProbeOn(trtest::CTestabilityBoard::TestPoint(pins[4100]), false);
  auto report = trtest::CQuietReport::Fresh();
  report->AllOff();
  report->m_bFixtureInfo = report->m_bMinPad = 1;
  const std::string html = Write(*report.Get(), &board, "big.htm");
  EXPECT_TRUE(Has(html, Cell("3") + "\r\n" + Cell("BIG.Z9"))) << "class 3 on the pin of index 4100";
}

// The indexed searches give what comparing every pair gives: the nearest pins of each test
// point (the last of equal distance in list order) and the smallest probe gap.
TEST(TestabilityEdgeTest, IndexedSearchesMatchEveryPair) {
  trtest::CTestabilityBoard board;
  board.SetNets({"N0"});
  board.ProbeClass(0, 1, 3000);
  board.ProbeClass(1, 2, 1000);
  // A fixed seed repeats the same sequence on each run, so a mismatch can be reproduced.
  std::mt19937 random(7);
  auto at = [&] { return POINT{static_cast<LONG>(random() % 60000), static_cast<LONG>(random() % 60000)}; };
  const int apertures[] = {10, board.Round(1500), board.Rect(1200, 700), board.Rect(2000, 600, 30.0f)};
  std::vector<IPart*> parts;
  // Every third part has holes and every fifth sits on the bottom, so all four combinations occur;
  // part 9, for example, has holes and is on the bottom.
  for (int k = 0; k < 60; ++k) {
    std::vector<IPad*> pins;
    const bool bHoles = k % 3 == 0;
    const bool bBottom = k % 5 == 4;
    for (int i = 0; i < 6; ++i) pins.push_back(board.Pad(bBottom, at(), -1, apertures[random() % 4], bHoles ? 500 : 0));
    CString sName;
    sName.Format("P%d", k);
    parts.push_back(board.Part(sName, 1, bBottom, pins));
  }
  std::vector<IPad*> testPoints;
  for (int k = 0; k < 40; ++k) {
    IPad* pPad = trtest::CTestabilityBoard::TestPoint(board.Pad(false, at(), 0, apertures[k % 4]));
    CString sName;
    sName.Format("TP%d", k);
    board.Part(sName, 18, false, {pPad});
    testPoints.push_back(pPad);
    // Probe types 0 and 1 alternate, with sizes 3000 and 1000. The pair with the nearest centres
    // is therefore not always the pair with the smallest gap.
    board.ProbeOn(pPad, false, k % 2);
  }
  auto report = trtest::CQuietReport::Fresh();
  report->AllOff();
  report->m_bFixtureInfo = report->m_bMinTPToSmdPin = 1;
  report->m_nMinTPToSmd = 4000;
  report->m_nMinTPToPin = 2500;
  report->m_nUnit = 2;
  Prompts().ExpectMessage([](const vx::MessagePrompt&) { return IDOK; });
  const std::string html = Write(*report.Get(), &board, "index.htm");
  Prompts().Reset();

  IDCodeManager* pTop = board.m_pTop->GetDCodeManager();
  int nRows = 0;
  for (IPad* pTp : testPoints) {
    if (pTp->IsDeleted()) continue;
    CString texts[2];
    // Pass 0 fills the SMD column and pass 1 the column of pins with holes, each with its own
    // limit.
    for (int k = 0; k < 2; ++k) {
      int nBest = k == 0 ? report->m_nMinTPToSmd : report->m_nMinTPToPin;
      CString sBest;
      for (IPart* pPart : parts) {
        // SMD parts count only when they are on the top side, where the test points are. Parts
        // with holes count from either side, as their pins go through the board.
        if ((k == 0) != (pPart->IsSMD() != 0) || (k == 0 && !pPart->IsOnLayer(board.m_pTop))) continue;
        for (int j = 0; j < pPart->GetPinCount(); ++j) {
          int nNumber = 0;
          auto* pPin = dynamic_cast<IPad*>(pPart->GetPin(j, &nNumber));
          IDCodeManager* pTable = pPart->GetPinLayer(j)->GetDCodeManager();
          if (k == 1 && !pPin->GetHole(nullptr, nullptr, nullptr)) continue;
          int d = 0;
          // The best gap so far is passed as the limit. As the limit is included, a later pin at
          // the same distance replaces the earlier one, which gives the last of equals.
          if (!CFunction_TestabilityReport::PadEdgeDistance(pPin, pTable, pTp, pTop, nBest, d)) continue;
          nBest = d;
          CString sName;
          pPart->GetName(&sName);
          sBest.Format("%s.%d, %s", sName.GetString(), nNumber,
                       board.m_unit.ValueToString(d, 2, kUnitDecimals, FALSE, FALSE).GetString());
        }
      }
      texts[k] = sBest;
    }
    // A test point with no pin inside either limit has no row to look for.
    if (texts[0].IsEmpty() && texts[1].IsEmpty()) continue;
    ++nRows;
    EXPECT_TRUE(Has(html, Cell(texts[0].IsEmpty() ? "---" : texts[0].GetString()) + "\r\n" +
                              Cell(texts[1].IsEmpty() ? "---" : texts[1].GetString())))
        << texts[0] << " | " << texts[1];
  }
  // Keeps the comparison from passing on an empty table if the layout or the limits are changed.
  EXPECT_GT(nRows, 5);

  // Only a starting value: positions lie within 60000 each way, so no gap can exceed about 84,900.
  long long nGap = 10000000;
  IProbeList* pProbes = board.m_pTop->GetProbeList();
  for (int i = 0; i < pProbes->GetProbeCount(); ++i) {
    for (int j = i + 1; j < pProbes->GetProbeCount(); ++j) {
      IProbe* a = pProbes->GetProbe(i);
      IProbe* b = pProbes->GetProbe(j);
      POINT pa{}, pb{};
      a->GetPosition(&pa);
      b->GetPosition(&pb);
      const int ra = board.ProbeDB()->GetProbeSize(a->GetType(), a->GetTypeIndex(), FALSE, -1) / 2;
      const int rb = board.ProbeDB()->GetProbeSize(b->GetType(), b->GetTypeIndex(), FALSE, -1) / 2;
      // The distance between centres less both radii, so overlapping probes give a negative gap.
      // The report must show that value too if it is the smallest.
      nGap = std::min<long long>(nGap, IMath::CalDisp(&pa, &pb) - ra - rb);
    }
  }
  const CString sGap = board.m_unit.ValueToString(static_cast<long>(nGap), 2, kUnitDecimals, FALSE, FALSE);
  EXPECT_TRUE(Has(html, "Min space between probe(mil)</FONT></td>\r\n" + Cell(sGap.GetString()))) << sGap;
}

TEST(TestabilityEdgeTest, StoredSettingsOutOfRange) {
  const CString sKey = CFunction_TestabilityReport::RegistryKey();
  // Clears what earlier tests stored, so that only the values written below are loaded.
  RegDeleteKey(HKEY_CURRENT_USER, "Software\\" + sKey);
  {
    HKEY hKey = IReg::GetRegStoreKey(sKey);
    ASSERT_TRUE(hKey);
    IReg::RegStoreDWord(hKey, "m_nUnit", 5);
    // Negative numbers are stored as unsigned words and become negative again when read as int.
    // They are then replaced by the defaults, 1000 here and 2 for the next value, while the valid
    // 700 is kept.
    IReg::RegStoreDWord(hKey, "m_nMinPadSize", static_cast<DWORD>(-4));
    IReg::RegStoreDWord(hKey, "m_nGndTpCount", static_cast<DWORD>(-1));
    IReg::RegStoreDWord(hKey, "m_nMinTPToSmd", 700);
    IReg::RegStoreRegSz(hKey, "m_sWorkNo", "W\x01\x02");
    RegCloseKey(hKey);
  }
  // Built directly, since CQuietReport::Fresh would delete the key just written.
  CQvRef<CFunction_TestabilityReport> report(new CFunction_TestabilityReport());
  EXPECT_EQ(report->m_nUnit, 5) << "kept; shown and written as mil";
  EXPECT_EQ(report->m_nMinPadSize, 1000);
  EXPECT_EQ(report->m_nGndTpCount, 2);
  EXPECT_EQ(report->m_nMinTPToSmd, 700);
  EXPECT_STREQ(report->m_sWorkNo, "W\x01\x02");
  // Takes the odd values away again, so that a module built later without clearing the key does
  // not load them.
  RegDeleteKey(HKEY_CURRENT_USER, "Software\\" + sKey);
}

}  // namespace
