// The board reports compared byte for byte with files written by hand from their layouts (the
// clock set by the test), with the edge cases of each: D-codes outside the counted range and
// apertures that cannot be read, grid cells and assistant nails, probes that count as
// unassigned, press-bar distances and limits, and the relation sections; and failed saves.
#include <DialogScript.h>
#include <apertory/IDCodeManager.h>
#include <base/Registry.h>
#include <corekit/IReg.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <testforge/BoardReports.h>
#include <testing/Golden.h>

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include "ReportBoard.h"

using vx::test::Prompts;
namespace fs = std::filesystem;

namespace {

// 1 March 2024, 9:05:07.
std::tm Stamp() {
  // tm_year counts from 1900 and tm_mon from 0, hence 124 and 2 for the year and month named
  // above.
  std::tm t = {};
  t.tm_year = 124;
  t.tm_mon = 2;
  t.tm_mday = 1;
  t.tm_hour = 9;
  t.tm_min = 5;
  t.tm_sec = 7;
  return t;
}

// Wraps a report module so that its time comes from Stamp instead of the clock, which lets whole
// files be compared. With override the build fails if a module's GetStamp stops being virtual or
// changes its signature.
template <class T>
class CStamped : public T {
public:
  std::tm GetStamp() const override { return Stamp(); }
};

// Modules are held by CQvRef, so one ends with the scope of the test that made it. The option test
// of the press bars builds on that.
template <class T>
CQvRef<CStamped<T>> ReportModule() {
  return CQvRef<CStamped<T>>(new CStamped<T>());
}

fs::path ReportGolden(const char* pszName) {
  return fs::path(TESTFORGE_TEST_DATA) / "boardreport" / pszName;
}

// Gives the pins D-codes in pin order. The centre is read first because the setter takes place and
// code together, and the pad must not move. There must be no more codes than pins, as the pads are
// used without a check.
void SetDCodes(IPart* pPart, std::initializer_list<int> dcodes) {
  int j = 0;
  for (int d : dcodes) {
    auto* pPad = dynamic_cast<IPad*>(pPart->GetPin(j++, nullptr));
    POINT c;
    pPad->GetCenter(&c);
    pPad->SetCenterAndDCode(c, d);
  }
}

}  // namespace

// Codes 12, 15 and 20 have apertures on top. Pins of U1 also use 13, which has none, and 9 and
// 10000, which lie outside the counted range. Code 12 is defined again on the bottom with half the
// size, so the two sides cannot share one lookup.
TEST(PadReportTest, GroupsBySideAndMountingAsLaidOut) {
  const fs::path dir = tftest::FreshFolder("pad-report");
  rptest::CReportBoard board;
  IDCodeManager* pTop = board.m_pTop->GetDCodeManager();
  pTop->AddCircle(50000, 12, 0);
  pTop->AddRect(100000, 50000, 0, 15, 0);
  pTop->AddDonut(40000, 20000, 20, 0);
  board.m_pBottom->GetDCodeManager()->AddCircle(25000, 12, 0);
  IPart* pU1 = board.Part("U1", -1, 0, {0, 0}, 0, false,
                          {{{0, 0}}, {{100, 0}}, {{200, 0}}, {{300, 0}}, {{400, 0}}, {{500, 0}}, {{600, 0}, 3000}});
  SetDCodes(pU1, {12, 15, 13, 9, 10000, 12, 20});
  IPart* pJ1 = board.Part("J1", -1, 0, {0, 0}, 0, true, {{{0, 0}, 3000}, {{100, 0}, 3000}});
  SetDCodes(pJ1, {12, 12});
  IPart* pGone = board.Part("X1", -1, 0, {0, 0}, 0, false, {{{0, 900}}});
  SetDCodes(pGone, {12});
  // X1 uses the valid code 12, so counting a deleted part would raise the number of that code. The
  // codes are set while the part is still live.
  pGone->SetDeleted(TRUE);
  auto module = ReportModule<CFunction_OutputPadReport>();
  ASSERT_TRUE(module->WritePadReport((dir / "pads.txt").c_str(), &board));
  EXPECT_TRUE(vx::test::MatchesGolden(tftest::ReadText(dir / "pads.txt"), ReportGolden("pads.txt")));
}

namespace {

// A work layer whose map holds points in both lists, on a 4 x 3 grid counted from the far end.
struct CMapPointBoard : rptest::CReportBoard {
  CMapPointBoard() {
    IDCodeManager* pApertures = m_pTop->GetDCodeManager();
    pApertures->AddCircle(50000, 12, 0);
    pApertures->AddRect(100000, 50000, 0, 15, 0);
    ICT_PARA* pPara = m_root->GetIctPara();
    // Four columns and three rows over 40000 by 30000 make cells of 10000 units a side. With both
    // directions set to 0 the cells are counted from the right and from the top: the point at
    // 15000, 25000 lies in the third column from the right and in the top row. The points at 0, 0
    // and 40000, 30000 sit on corners of the region, and the one at x -5000 lies outside it.
    pPara->rcMapRegion = {0, 0, 40000, 30000};
    pPara->nRegionCountX = 4;
    pPara->nRegionCountY = 3;
    pPara->bLeftToRight = 0;
    pPara->bBottomToTop = 0;
    // The points are added with the numbers 5, 2, 9 and -1, in no order, and 2 goes into the
    // second list. The report has to merge the lists and sort them itself.
    Point({0, 0}, 5, 12)->SetCustomTip("T%n");
    Point({15000, 25000}, 2, 0, true);
    // No aperture was added for D-code 77, so this point has a pad whose size cannot be looked up.
    Point({-5000, 5000}, 9, 77);
    Point({1, 1}, 1, 12)->SetDeleted(TRUE);
    Point({40000, 30000}, -1, 15)->SetCustomTip("a\nb");
    // OnCommand works on the current layer, so the top is made current once it is filled.
    m_root->GetLayerList()->SetCurrentLayer(0);
  }
  // A point at c on a pad of the D-code (none for 0), in the first or the assistant list.
  IMapPt* Point(POINT c, int nNumber, int nDCode, bool bSecond = false) {
    // With a D-code the point is owned by a new pad at the same place. Without one it has a
    // position only, which gives the report a point that has no pad to describe.
    IMapPt* pPoint = GetICreateGraphicObj()->CreateMapPt();
    if (nDCode != 0) {
      IPad* pPad = bktest::CDrawBoard::AddPad(m_pTop, c);
      pPad->SetCenterAndDCode(c, nDCode);
      pPoint->SetOwner(pPad, c);
    } else {
      pPoint->SetPosition(c);
    }
    pPoint->SetNumber(nNumber);
    if (bSecond) {
      m_pTop->GetMapManager()->AddMapPt2(pPoint);
    } else {
      m_pTop->GetMapManager()->AddMapPt(pPoint);
    }
    return pPoint;
  }
};

}  // namespace

TEST(MapPointReportTest, ListsBothMapListsByNumberAsLaidOut) {
  const fs::path dir = tftest::FreshFolder("map-points");
  CMapPointBoard board;
  board.m_unit.SetUnit(1);
  auto module = ReportModule<CFunction_OutputMapPtInfo>();
  // The answer has to be queued before OnCommand, since the dialog opens inside that call. The
  // lambda also checks that it is a save dialog with the right filter.
  Prompts().ExpectFileDialog([&](const vx::FilePrompt& prompt) {
    EXPECT_FALSE(prompt.bOpen);
    EXPECT_STREQ(prompt.sFilter, "Text Files(*.txt)|*.txt|All files (*.*)|*.*||");
    vx::FileAnswer answer;
    answer.bOk = TRUE;
    answer.paths.push_back((dir / "nails.txt").c_str());
    return answer;
  });
  module->OnCommand(&board);
  EXPECT_TRUE(vx::test::MatchesGolden(tftest::ReadText(dir / "nails.txt"), ReportGolden("mappoints.txt")));
}

// Three commands but only one expected message: with no current layer the user is asked to select
// one. The second command finds a current layer of a type that is not a work layer, and the third
// runs on layer 1. Both must end without a prompt.
TEST(MapPointReportTest, AsksForAWorkLayerAndIsSilentWithoutAMap) {
  CMapPointBoard board;
  auto module = ReportModule<CFunction_OutputMapPtInfo>();
  board.m_pTop->SetCurrent(FALSE);
  Prompts().ExpectMessage(IDOK);
  module->OnCommand(&board);
  EXPECT_STREQ(Prompts().GetShown().back().sText, "Please select work layer.");
  board.m_pTop->SetLayerType(LAYER_TYPE_DOCUMENT + 7);
  board.m_root->GetLayerList()->SetCurrentLayer(0);
  module->OnCommand(&board);
  board.m_root->GetLayerList()->SetCurrentLayer(1);
  module->OnCommand(&board);
  // Fails if the expected message was never shown.
  Prompts().CheckAllUsed();
}

TEST(MapPointReportTest, AFailedSaveKeepsTheOldFileAndNamesIt) {
  const fs::path dir = tftest::FreshFolder("map-points-fail");
  // A folder with the name of the target makes the save fail. The message must name the file, and
  // the folder must still be there afterwards.
  fs::create_directories(dir / "busy.txt");
  CMapPointBoard board;
  auto module = ReportModule<CFunction_OutputMapPtInfo>();
  Prompts().ExpectMessage(IDOK);
  EXPECT_FALSE(module->WriteMapPtInfo((dir / "busy.txt").c_str(), board.m_pTop->GetMapManager(), board.m_pTop, &board));
  EXPECT_NE(Prompts().GetShown().back().sText.Find("busy.txt"), -1);
  EXPECT_TRUE(fs::is_directory(dir / "busy.txt"));
}

namespace {

// U1 on top with probes of every sort under it from the bottom; J2 on the bottom with none;
// P3 without an outline.
struct CBalanceBoard : rptest::CReportBoard {
  // A static constexpr member is implicitly inline, so its address can be passed to SetTestPoint
  // without a separate definition.
  static constexpr POINT kBackupAt = {1500, 1500};
  CBalanceBoard() {
    // The weights 1.5, 0.75 and 2.25 are exact in binary, so sums of them bring no rounding into
    // the compared file. Only P100 names a maker, index 0 of the list set below.
    Type(0, 0, "P100", 1.5f, 0);
    Type(0, 2, "P75", 0.75f);
    Type(1, 1, "H50", 2.25f);
    CStringArray makers;
    makers.Add("ACME");
    ProbeDB()->SetMakerList(makers);
    // The outline reaches 5000 units to each side of the part's position, so U1 covers -5000 to
    // 5000 in both directions.
    const int nBox = Decal("BOX", {{-5000, -5000}, {5000, -5000}, {5000, 5000}, {-5000, 5000}});
    Part("U1", nBox, 0, {0, 0}, 0, false, {{{0, 0}}});
    Part("J2", nBox, 0, {50000, 0}, 0, true, {{{50000, 0}}});
    Part("P3", -1, 0, {100000, 0}, 0, false, {{{100000, 0}}});
    // U1 is on top, so the probes that count for it are on the bottom: two of P100 here, then one
    // each of P75 and H50.
    for (POINT c : {POINT{1000, 1000}, POINT{2000, 1000}}) Attached(true, 0, 0, c);
    Attached(true, 0, 2, {3000, 1000});
    Attached(true, 1, 1, {-1000, -1000});
    // No type was set for index 4 of this kind, and the probe after it has the type -1.
    Attached(true, 1, 4, {-2000, 2000});
    Attached(true, 0, -1, {0, 0});
    // At x 8000 this probe lies outside the outline of U1. The next one is inside it but on U1's
    // own side.
    Attached(true, 0, 0, {8000, 0});
    Attached(false, 0, 0, {1000, 1000});
    IPad* pBackup = Attached(true, 0, 0, {1500, 1500});
    pBackup->SetTestPoint(&kBackupAt);
    pBackup->SetExtInt(3);
    // Attached returns the pad, so it is the pad that is marked deleted here and not the probe.
    Attached(true, 0, 0, {2500, 2500})->SetDeleted(TRUE);
  }
  void Type(int nKind, int nIndex, const char* pszName, float fWeight, int nMaker = -1) {
    PROBE_TYPE_ENTRY entry;
    entry.sName = pszName;
    entry.fPress = fWeight;
    entry.nMakerIndex = nMaker;
    ProbeDB()->SetProbeType(nKind, nIndex, &entry);
  }
  // A probe of the kind and type on a pad of its own; the pad.
  IPad* Attached(bool bBottom, int nKind, int nType, POINT c) {
    // The probe is attached to a pad on its own side at the same place, and the pad is returned so
    // that a test can change it.
    IPad* pPad = bktest::CDrawBoard::AddPad(bBottom ? m_pBottom : m_pTop, c);
    Probe(bBottom, nKind, nType, c)->SetAttachedObject(pPad);
    return pPad;
  }
};

// Parts are chosen by index in the order they were created: U1, J2 and P3.
CArray<int, int> AllParts() {
  CArray<int, int> parts;
  for (int i : {0, 1, 2}) parts.Add(i);
  return parts;
}

}  // namespace

// The second run writes over the first file with parts without probes left out. J2 goes because no
// probe lies under it, and P3 goes because it has no outline to hold one. U1 must remain, or an
// empty report would pass the two checks for absence.
TEST(BalanceReportTest, CountsTheOtherSidesProbesPerTypeAsLaidOut) {
  const fs::path dir = tftest::FreshFolder("balance");
  CBalanceBoard board;
  auto module = ReportModule<CFunction_OutputBalanceTestReport>();
  ASSERT_TRUE(module->WriteBalanceReport(&board, (dir / "balance.txt").c_str(), AllParts()));
  EXPECT_TRUE(vx::test::MatchesGolden(tftest::ReadText(dir / "balance.txt"), ReportGolden("balance.txt")));
  module->m_bIgnoreNoPin = TRUE;
  ASSERT_TRUE(module->WriteBalanceReport(&board, (dir / "balance.txt").c_str(), AllParts()));
  const std::string text = tftest::ReadText(dir / "balance.txt");
  EXPECT_NE(text.find("Part U1"), std::string::npos);
  EXPECT_EQ(text.find("Part J2"), std::string::npos);
  EXPECT_EQ(text.find("Part P3"), std::string::npos);
}

namespace {

// Press bars on both sides, numbered by map points (one unlinked, one linked twice), with an
// SMD and a DIP component on top, a test-point component the report ignores, and an SMD
// component on the bottom.
struct CPressBarBoard : rptest::CReportBoard {
  CPressBarBoard() {
    // The last argument sets the two types apart: only the type BAR makes press bars. The probe of
    // type PIN at 5000, 5000 must not be measured.
    ProbeType(PROBE_KIND_ASSIST, 0, "BAR", 1000, 3);
    ProbeType(PROBE_KIND_ASSIST, 1, "PIN", 1000, 1);
    const int nBox = Decal("BOX", {{-1000, -1000}, {1000, -1000}, {1000, 1000}, {-1000, 1000}});
    const int nSmall = Decal("SMALL", {{-500, -500}, {500, -500}, {500, 500}, {-500, 500}});
    Part("SMD_PART_LONG_NAME_1", nBox, 0, {10000, 0}, 0, false, {{{10000, 0}}});
    Part("D1", nBox, 0, {0, 10000}, 0, false, {{{0, 10000}, 300}});
    Part("T1", nSmall, 0, {2000, 0}, 0, false, {{{2000, 0}}})->SetPartClass(18);
    Part("B1", nBox, 0, {4000, 0}, 0, true, {{{4000, 0}}});
    // A bar without a map point is listed with the number 0.
    Probe(false, PROBE_KIND_ASSIST, 0, {3000, 0});
    // Two map points, 9 and 3, lead to this bar. The report must give it a single number, which
    // the limits test expects to be 3.
    Link(false, Probe(false, PROBE_KIND_ASSIST, 0, {10000, 500}), {9, 3});
    Link(false, Probe(false, PROBE_KIND_ASSIST, 0, {16224, 0}), {7});
    Probe(false, PROBE_KIND_ASSIST, 0, {5000, 5000})->SetDeleted(TRUE);
    Probe(false, PROBE_KIND_ASSIST, 1, {5000, 5000});
    Link(true, Probe(true, PROBE_KIND_ASSIST, 0, {0, 0}), {4});
  }
  // Adds one map point for each number, at the position of the bar, to the map of the side named
  // by the caller. Side and bar must match.
  void Link(bool bBottom, IProbe* pBar, std::initializer_list<int> numbers) {
    for (int n : numbers) {
      IMapPt* pPoint = GetICreateGraphicObj()->CreateMapPt();
      POINT c;
      pBar->GetPosition(&c);
      pPoint->SetTarget(pBar, c, 0);
      pPoint->SetNumber(n);
      (bBottom ? m_pBottom : m_pTop)->GetMapManager()->AddMapPt(pPoint);
    }
  }
};

// Deletes the stored options before the module is made, because it reads them when it is
// constructed. A test starting here is thus free of what an earlier test or a user has saved. If
// the key does not exist the call fails, which does no harm.
CQvRef<CStamped<CFunction_OutputPressBarReport>> PressBarModule() {
  RegDeleteKey(HKEY_CURRENT_USER, "Software\\Vexa-ICT\\Testforge\\OutputPressBarReport");
  return ReportModule<CFunction_OutputPressBarReport>();
}

}  // namespace

// Two programs with the report's options read, each changing another option: both are kept when
// they end, in either order, and the options neither changed are not written.
TEST(PressBarReportTest, TwoRunsChangingDifferentOptionsKeepBoth) {
  {
    auto first = PressBarModule();
    // Made with ReportModule, so the key is not deleted again. Both modules have read the options
    // before either of them changes one.
    auto second = ReportModule<CFunction_OutputPressBarReport>();
    first->m_nUnit = 2;
    second->m_bIgnoreMH = TRUE;
  }
  // The options are saved when the modules end at the brace above, the second before the first.
  // Only after that can the stored values be read.
  HKEY hKey = IReg::GetRegLoadKey("Vexa-ICT\\Testforge\\OutputPressBarReport");
  ASSERT_NE(hKey, nullptr);
  UINT nUnit = 0;
  BOOL bIgnoreMH = FALSE;
  BOOL bIgnoreTP = FALSE;
  EXPECT_TRUE(IReg::RegLoadUInt(hKey, "m_nUnit", nUnit));
  EXPECT_TRUE(IReg::RegLoadInt(hKey, "m_bIgnoreMH", bIgnoreMH));
  // The load returns FALSE when there is no such value, which shows that an option nobody changed
  // was not written.
  EXPECT_FALSE(IReg::RegLoadInt(hKey, "m_bIgnoreTP", bIgnoreTP));
  RegCloseKey(hKey);
  EXPECT_EQ(nUnit, 2u);
  EXPECT_TRUE(bIgnoreMH);
  // A third module reads back both changes. The key stays in the registry after this test, so
  // other tests of this report get their module from PressBarModule.
  auto next = ReportModule<CFunction_OutputPressBarReport>();
  EXPECT_EQ(next->m_nUnit, 2u);
  EXPECT_TRUE(next->m_bIgnoreMH);
}

TEST(PressBarReportTest, MeasuresEveryBarOfBothSidesAsLaidOut) {
  const fs::path dir = tftest::FreshFolder("press-bars");
  CPressBarBoard board;
  auto module = PressBarModule();
  module->m_nUnit = 2;
  ASSERT_TRUE(module->WriteReport(&board, (dir / "bars.txt").c_str()));
  EXPECT_TRUE(vx::test::MatchesGolden(tftest::ReadText(dir / "bars.txt"), ReportGolden("pressbars.txt")));
}

TEST(PressBarReportTest, LimitsLeaveOutFartherBarsAndIgnoringDrilledPartsMeasuresNeither) {
  const fs::path dir = tftest::FreshFolder("press-bars-limits");
  CPressBarBoard board;
  auto module = PressBarModule();
  // One millimetre as the limit for SMD parts. The bar numbered 7 at x 16224 is 5224 units from
  // the edge of the SMD part at 11000. Less half the bar's size of 1000 that leaves 4724 units,
  // about 1.2 mm, so it is left out.
  module->m_nSmdDist = board.m_unit.ValueFromUnit(1.0, 1);
  ASSERT_TRUE(module->WriteReport(&board, (dir / "bars.txt").c_str()));
  std::string text = tftest::ReadText(dir / "bars.txt");
  EXPECT_EQ(text.find("    7 "), std::string::npos);
  // The bar at 10000, 500 lies inside the SMD outline, hence 0.000. To the near corner of D1 at
  // 1000, 9000 it is 9000 across and 8500 up, 12379 units in all. Less the half size of 500, 11879
  // units are 3.017 mm.
  EXPECT_NE(text.find("    3     0.000 [ SMD_PART_LONG_NAME_1 ]    3.017 [              D1 ] T"), std::string::npos);
  module->m_nSmdDist = 0;
  // D1 is the only drilled part on top, so its column is left with no name and 0.000. With test
  // points no longer ignored T1 becomes the nearest SMD part to the first bar: its edge is at 2500
  // and the bar at 3000, and the half size of 500 uses up the gap.
  module->m_bIgnorePinPart = TRUE;
  module->m_bIgnoreTP = FALSE;
  ASSERT_TRUE(module->WriteReport(&board, (dir / "bars.txt").c_str()));
  text = tftest::ReadText(dir / "bars.txt");
  EXPECT_NE(text.find("    0     0.000 [              T1 ]    0.000 [                 ] T"), std::string::npos);
}

// The boxes end at x -2000 and 2000, so both are 2000 from the origin. An equal distance does not
// replace the part found first, and so the order of the list decides. With an empty list the
// result is -1, and the part pointer left from the call before is reset to null.
TEST(PressBarReportTest, NearestOutlineTiesGoToTheFirstAndNothingMeasuredIsMinusOne) {
  rptest::CReportBoard board;
  const int nBox = board.Decal("BOX", {{-1000, -1000}, {1000, -1000}, {1000, 1000}, {-1000, 1000}});
  IPart* pLeft = board.Part("L", nBox, 0, {-3000, 0}, 0, false);
  IPart* pRight = board.Part("R", nBox, 0, {3000, 0}, 0, false);
  IPart* pNearest = nullptr;
  EXPECT_EQ(CFunction_OutputPressBarReport::GetNearestDistance({pRight, pLeft}, {0, 0}, &pNearest), 2000);
  EXPECT_EQ(pNearest, pRight);
  EXPECT_EQ(CFunction_OutputPressBarReport::GetNearestDistance({pLeft, pRight}, {0, 0}, &pNearest), 2000);
  EXPECT_EQ(pNearest, pLeft);
  EXPECT_EQ(CFunction_OutputPressBarReport::GetNearestDistance({}, {0, 0}, &pNearest), -1);
  EXPECT_EQ(pNearest, nullptr);
}

namespace {

// Switches, an EC, TestJet parts with keys 3, 1 and none, a jumper with one nailed pin, a part
// whose probe has another use, and a deleted switch.
struct CPartNailBoard : rptest::CReportBoard {
  CPartNailBoard() {
    m_root->SetNetCount(4);
    // Maps probe types to uses: type 0 is for switches (use 1), type 1 for the EC (use 2) and type
    // 2 for TestJet parts (use 5). Type 3 has use 4, which belongs to none of these, so X1 and its
    // nail 51 serve as the part that does not fit.
    Special(0, 1);
    Special(1, 2);
    Special(2, 5);
    Special(3, 4);
    m_nBox = Decal("BOX", {{-1000, -1000}, {1000, -1000}, {1000, 1000}, {-1000, 1000}});
    // Related returns the part it was given, so height or deletion can be set in the same
    // statement.
    Related(0, Placed("SW1", {10000, 10000}, false, {0, 1}), {11, 12})->SetHeight(2540);
    Related(0, Placed("SW2", {20000, 0}, true, {1}), {});
    Related(1, Placed("C1", {0, 20000}, false, {0, 2}), {21});
    const int keys[] = {3, 1, -1};
    const char* names[] = {"U1", "U2", "U3"};
    for (int i = 0; i < 3; ++i) {
      IPart* pPart = Placed(names[i], {10000 * i, -10000}, false, {0});
      Related(2, pPart, i < 2 ? std::initializer_list<int>{31 + i} : std::initializer_list<int>{});
      // The key is the tag of the probe that Related has just created, so this line must follow it
      // directly. The keys 3 and 1 run against the order of the parts, and -1 stands for none. U3
      // has no nail either.
      m_probes.back()->SetTag(keys[i]);
    }
    IPart* pJumper = Part("J1", m_nBox, 0, {30000, 0}, 0, false, {{{29000, 0}}, {{31000, 0}}});
    for (int j = 0; j < 2; ++j) {
      auto* pPin = dynamic_cast<IPad*>(pJumper->GetPin(j, nullptr));
      pPin->SetNet(j == 0 ? 1 : 3);
      POINT c;
      pPin->GetCenter(&c);
      pPin->SetTestPoint(&c);
      pPin->SetExtInt(2);
      // Both pins of the jumper are set up as test points on different nets, but only the first is
      // given a nail.
      if (j == 0) Nail(pPin, 41);
    }
    Related(3, Placed("X1", {40000, 0}, false, {0}), {51});
    // The part is marked deleted while its probe and nail 61 stay in place, so the report can drop
    // it only by looking at the part.
    Related(0, Placed("D9", {50000, 0}, false, {0}), {61})->SetDeleted(TRUE);
    // Nails 5 and 6 sit on pads that belong to no part, on nets 0 and 1, which parts above also
    // use.
    Nail(bktest::CDrawBoard::AddPad(m_pTop, {60000, 0}, 0), 5);
    Nail(bktest::CDrawBoard::AddPad(m_pTop, {60000, 5000}, 1), 6);
  }
  void Special(int nType, int nUse) {
    PROBE_TYPE_ENTRY entry;
    entry.sName = "SP";
    entry.nAssistTestType = static_cast<BYTE>(nUse);
    entry.bConnectedComponent = 1;
    ProbeDB()->SetProbeType(PROBE_KIND_ASSIST, nType, &entry);
  }
  // Places a part with one pin for each net, 100 units apart from c to the right. The nets are set
  // afterwards, in the same order as the pins.
  IPart* Placed(const char* pszName, POINT c, bool bBottom, std::initializer_list<int> nets) {
    std::vector<rptest::PIN> pins;
    for (size_t i = 0; i < nets.size(); ++i) pins.push_back({{c.x + static_cast<LONG>(i) * 100, c.y}});
    IPart* pPart = Part(pszName, m_nBox, 0, c, 0, bBottom, pins);
    int j = 0;
    for (int nNet : nets) dynamic_cast<IPad*>(pPart->GetPin(j++, nullptr))->SetNet(nNet);
    return pPart;
  }
  // Ties a probe to the part by name and gives it one map point for each nail. Probe and points go
  // to the side the part is on. As the name is the only link, each part here needs a name of its
  // own.
  IPart* Related(int nType, IPart* pPart, std::initializer_list<int> nails) {
    const bool bBottom = pPart->IsOnBottom() != FALSE;
    CString sName;
    pPart->GetName(&sName);
    IProbe* pProbe = (bBottom ? m_pBottom : m_pTop)->GetProbeList()->CreateProbe(PROBE_KIND_ASSIST, nType, {0, 0});
    pProbe->SetRelateComponent(sName);
    for (int n : nails) {
      IMapPt* pPoint = GetICreateGraphicObj()->CreateMapPt();
      pPoint->SetTarget(pProbe, POINT{0, 0}, 0);
      pPoint->SetNumber(n);
      (bBottom ? m_pBottom : m_pTop)->GetMapManager()->AddMapPt(pPoint);
    }
    m_probes.push_back(pProbe);
    return pPart;
  }
  // Puts a nail on a pad. It goes to the top map whatever the pad's side, so only top pads may be
  // passed.
  void Nail(IPad* pPad, int nNumber) {
    IMapPt* pPoint = GetICreateGraphicObj()->CreateMapPt();
    POINT c;
    pPad->GetCenter(&c);
    pPoint->SetOwner(pPad, c);
    pPoint->SetNumber(nNumber);
    m_pTop->GetMapManager()->AddMapPt(pPoint);
  }
  int m_nBox = -1;
  std::vector<IProbe*> m_probes;
};

}  // namespace

TEST(PartNailReportTest, ListsTheFourSectionsAsLaidOut) {
  const fs::path dir = tftest::FreshFolder("part-nails");
  CPartNailBoard board;
  auto module = ReportModule<CFunction_OutputRelatePartNail>();
  ASSERT_TRUE(module->WritePartNailReport((dir / "nails.txt").c_str(), &board));
  EXPECT_TRUE(vx::test::MatchesGolden(tftest::ReadText(dir / "nails.txt"), ReportGolden("partnails.txt")));
  // Fatal, because front and back may not be called on an empty list.
  ASSERT_FALSE(board.m_output.m_lines.empty());
  EXPECT_EQ(board.m_output.m_lines.front(), "Output...");
  EXPECT_EQ(board.m_output.m_lines.back(), "End");
}

// The first line is put out before the save is tried and "End" only after it has succeeded, so a
// failed run leaves exactly one line. An empty board is enough, since the save fails whatever the
// content.
TEST(PartNailReportTest, AFailedSaveKeepsOutputWithoutEnd) {
  const fs::path dir = tftest::FreshFolder("part-nails-fail");
  fs::create_directories(dir / "busy.txt");
  rptest::CReportBoard board;
  auto module = ReportModule<CFunction_OutputRelatePartNail>();
  Prompts().ExpectMessage(IDOK);
  EXPECT_FALSE(module->WritePartNailReport((dir / "busy.txt").c_str(), &board));
  EXPECT_NE(Prompts().GetShown().back().sText.Find("busy.txt"), -1);
  ASSERT_EQ(board.m_output.m_lines.size(), 1u);
  EXPECT_EQ(board.m_output.m_lines.front(), "Output...");
}
