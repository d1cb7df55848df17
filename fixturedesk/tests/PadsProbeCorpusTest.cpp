// Fixture pins on the PADS design of the corpus brought in through "InputPads": guide pins at
// components named in an "Add refer to component" list, and press bars with their shores after
// the test-point selection with the shipped rules and probe types has put probes on the test
// points (no probe assignment yet: the selection's own probes stand).
#include <IFunctionModule.h>
#include <IUndo.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <boardkeep/ISelectTestPtRules.h>
#include <common/QvRef.h>
#include <fixturedesk/IctFunctionModule.h>
#include <fixturedesk/SelectTestPt.h>
#include <gtest/gtest.h>
#include <nailsmith/AutoAddBalancePin.h>
#include <nailsmith/FunctionE_AddOtherProbe.h>
#include <nailsmith/PressReports.h>
#include <nailsmith/ProbeSpacingChecker.h>
#include <testing/PromptScript.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ImportHost.h"
#include "NetTestHost.h"
#include "cadimport/Function_InputPcb.h"
#include "testpt/TestPtRuleFile.h"

namespace {

const std::filesystem::path kPadsProbeDesign =
    std::filesystem::path(FIXTUREDESK_CORPUS_DIR) / "cad/pads/ClaySight_MK2.asc";

struct PIN {
  LONG x;
  LONG y;
  bool operator==(const PIN& o) const { return x == o.x && y == o.y; }
};

// The design imported into a host of its own, with an undo list.
class CPadsHost : public importtest::CImportHost {
public:
  CPadsHost() { m_pUndoWnd = &undo; }
  bool Import() { return ImportDesign("InputPads", kPadsProbeDesign.string()); }
  IIctPhysicLayer* Side(bool bTop) const {
    const int nIndex = Layers()->FindLayerByType(bTop ? LAYER_TYPE_TOP : LAYER_TYPE_BOTTOM);
    return nIndex < 0 ? nullptr : dynamic_cast<IIctPhysicLayer*>(Layers()->GetLayer(nIndex));
  }
  std::vector<PIN> Pins(bool bTop) const {
    std::vector<PIN> pins;
    IProbeList* pList = Side(bTop)->GetProbeList();
    for (int i = 0; i < pList->GetProbe2Count(); ++i) {
      IProbe* pProbe = pList->GetProbe2(i);
      POINT pt;
      if (!pProbe->IsDeleted()) pins.push_back({pProbe->GetPosition(&pt)->x, pt.y});
    }
    return pins;
  }

  nettest::CUndoLog undo;
};

// The selection's stages with the shipped rules and probe types; the probes it leaves.
int SelectPadsTestPoints(CPadsHost& host) {
  EXPECT_TRUE(host.Root()->GetProbeDB()->LoadDefault());
  const CQvRef<ISelectTestPtRules> rules(GetICreateGraphicObj()->CreateRecordList());
  EXPECT_TRUE(
      CFunction_SelectTestPt::LoadRuleFile(CTestPtRuleFile::GetDefaultPath(), rules.Get(), GetICreateGraphicObj()));
  CFunction_SelectTestPt command;
  CPtrArray working;
  CPtrArray setAside;
  EXPECT_TRUE(command.PrepareRun(&host, rules.Get()));
  command.InitializePads(working, setAside, FALSE);
  command.InitializeProbes(working, setAside, FALSE);
  command.BeginSelect(working);
  command.FirstSelect(working);
  command.Optimize(working);
  command.SetTestPoints(working);
  command.UpdateProbes(working);
  CFunction_SelectTestPt::FreeNets(working);
  CFunction_SelectTestPt::FreeNets(setAside);
  return host.Side(true)->GetProbeList()->GetProbeCount() + host.Side(false)->GetProbeList()->GetProbeCount();
}

// A press-bar type with a board spacing of 2000; a top size of 0 leaves the size on both sides.
void SetPressBarType(IProbeDB* pDB, int nIndex, const char* pszName, int nSize, int nTopSize, int nSpacing) {
  PROBE_TYPE_ENTRY type;
  type.sName = pszName;
  type.nSize = nSize;
  type.nTopSize = nTopSize;
  type.nProbeSpacing = nSpacing;
  type.nBoardSpacing = 2000;
  type.nAssistTestType = 3;
  pDB->SetProbeType(PROBE_KIND_ASSIST, nIndex, &type);
}

// The pins of one list with no pin of the other within 200 units in X and in Y.
size_t Unpartnered(const std::vector<PIN>& pins, const std::vector<PIN>& others) {
  return static_cast<size_t>(std::count_if(pins.begin(), pins.end(), [&](const PIN& pin) {
    return std::none_of(others.begin(), others.end(),
                        [&](const PIN& o) { return std::abs(o.x - pin.x) < 200 && std::abs(o.y - pin.y) < 200; });
  }));
}

double Distance(const PIN& a, const PIN& b) {
  return std::hypot(static_cast<double>(a.x - b.x), static_cast<double>(a.y - b.y));
}

}  // namespace

TEST(PadsProbeCorpusTest, ListedComponentsGetGuidePinsOnTheirOwnSide) {
  if (!std::filesystem::exists(kPadsProbeDesign)) GTEST_SKIP() << "no corpus file " << kPadsProbeDesign;
  CPadsHost host;
  ASSERT_TRUE(host.Import());
  IPartManager* pParts = host.Root()->GetPartManager();
  ASSERT_GE(pParts->GetPartCount(), 4);
  PROBE_TYPE_ENTRY guide;
  guide.sName = "Guide";
  guide.nSize = 1000;
  host.Root()->GetProbeDB()->SetProbeType(PROBE_KIND_GUIDE, 0, &guide);
  host.Layers()->SetCurrentLayer(host.Layers()->FindLayerByType(LAYER_TYPE_TOP));

  // Every component by name, and the first two as a pair, whose pin stands between them.
  CString sList;
  CString sName;
  for (int i = 0; i < pParts->GetPartCount(); ++i)
    sList += CString(i > 0 ? "," : "") + *pParts->GetPart(i)->GetName(&sName);
  CString sFirst;
  CString sSecond;
  sList += "," + *pParts->GetPart(0)->GetName(&sFirst) + "&" + *pParts->GetPart(1)->GetName(&sSecond);
  CArray<int, int> aEntries;
  ASSERT_TRUE(ParsePressBarPartList(sList, aEntries, pParts));
  ASSERT_EQ(aEntries.GetSize(), pParts->GetPartCount() + 1);

  CQvRef<IFunctionModule> module(CreateIctFunctionModule("E_AddOtherProbe", 33001));
  auto* pTool = dynamic_cast<CFunctionE_AddOtherProbe*>(module.Get());
  ASSERT_NE(nullptr, pTool);
  pTool->OnCommand(&host);
  pTool->AddByComponents(&host, aEntries, PROBE_KIND_GUIDE, 0);

  const std::vector<PIN> top = host.Pins(true);
  const std::vector<PIN> bottom = host.Pins(false);
  const int nAdded = static_cast<int>(top.size() + bottom.size());
  char szSummary[64];
  std::snprintf(szSummary, sizeof szSummary, "Added: %d, Unadd: %d", nAdded,
                static_cast<int>(aEntries.GetSize()) - nAdded);
  ASSERT_FALSE(host.output.lines.empty());
  EXPECT_EQ(host.output.lines.back(), szSummary);
  EXPECT_GT(nAdded, pParts->GetPartCount() / 2);
  EXPECT_EQ(host.undo.records.size(), static_cast<size_t>(nAdded));
  // Each pin stands at its component's centre, on the component's side.
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    POINT c;
    pPart->GetCenter(&c);
    const std::vector<PIN>& side = pPart->IsOnBottom() ? bottom : top;
    const std::vector<PIN>& other = pPart->IsOnBottom() ? top : bottom;
    const bool bHere = std::find(side.begin(), side.end(), PIN{c.x, c.y}) != side.end();
    const bool bThere = std::find(other.begin(), other.end(), PIN{c.x, c.y}) != other.end();
    EXPECT_FALSE(bThere && !bHere) << pPart->GetName(&sName)->GetString() << " got its pin on the other side";
  }
  // Undone one by one, the lists hold no live pin.
  for (auto it = host.undo.records.rbegin(); it != host.undo.records.rend(); ++it) (*it)->Undo(&host);
  EXPECT_TRUE(host.Pins(true).empty());
  EXPECT_TRUE(host.Pins(false).empty());
}

class PadsPressBarTest : public ::testing::Test {
protected:
  static constexpr int kBarType = 0;
  static constexpr int kShoreType = 1;
  static constexpr long kBarGap = 39370;
  static constexpr long kShoreGap = 19685;

  // Selected, probed and placed on; the pins of each side.
  static bool Place(CPadsHost& host, std::vector<PIN>& bars, std::vector<PIN>& shores) {
    if (!host.Import() || SelectPadsTestPoints(host) == 0) return false;
    IProbeDB* pDB = host.Root()->GetProbeDB();
    SetPressBarType(pDB, kBarType, "Bar", 2000, 5000, 1000);
    SetPressBarType(pDB, kShoreType, "Shore", 3000, 0, 800);
    CFunction_AutoAddBalancePin module;
    module.m_iTopProbeNo = kBarType;
    module.m_iBotProbeNo = kShoreType;
    module.m_nTopBalanceToBalance = kBarGap;
    module.m_nBotBalanceToBalance = kShoreGap;
    module.m_nNearRadio = kMostNearRadio;
    module.Place(&host, TRUE);
    bars = host.Pins(true);
    shores = host.Pins(false);
    return true;
  }
};

TEST_F(PadsPressBarTest, BarsAndShoresAfterTheSelectionAreSpacedNearAndRepeatable) {
  if (!std::filesystem::exists(kPadsProbeDesign)) GTEST_SKIP() << "no corpus file " << kPadsProbeDesign;
  CPadsHost host;
  std::vector<PIN> bars;
  std::vector<PIN> shores;
  ASSERT_TRUE(Place(host, bars, shores));
  ASSERT_FALSE(host.output.lines.empty());
  char szDone[64];
  std::snprintf(szDone, sizeof szDone, "Done.(T%zu, B%zu)", bars.size(), shores.size());
  EXPECT_EQ(host.output.lines.back(), szDone);
  ASSERT_FALSE(bars.empty());
  // Bars keep their gap edge to edge and shores theirs, to within a cell's diagonal.
  for (size_t i = 0; i < bars.size(); ++i)
    for (size_t j = i + 1; j < bars.size(); ++j) EXPECT_GE(Distance(bars[i], bars[j]), kBarGap + 5000 - 566);
  for (size_t i = 0; i < shores.size(); ++i)
    for (size_t j = i + 1; j < shores.size(); ++j) EXPECT_GE(Distance(shores[i], shores[j]), kShoreGap + 3000 - 566);
  // Each shore line follows its bar's line (in inches, to the board unit) and stands within the
  // stencil's reach of it.
  PIN bar{};
  size_t nShores = 0;
  for (const std::string& line : host.output.lines) {
    double x = 0;
    double y = 0;
    const bool bShore = line.rfind("   --X", 0) == 0;
    if (std::sscanf(line.c_str() + (bShore ? 3 : 0), "--X%lf Y%lf", &x, &y) != 2) continue;
    const PIN pin{static_cast<LONG>(std::lround(x * 100000)), static_cast<LONG>(std::lround(y * 100000))};
    if (!bShore) {
      bar = pin;
      continue;
    }
    EXPECT_LE(Distance(pin, bar), kMostNearRadio + 566) << line;
    ++nShores;
  }
  EXPECT_EQ(nShores, shores.size());
  // The listing of bars without a partner across names exactly the bars whose shore moved.
  host.output.lines.clear();
  CFunction_ListDiffXYPress().OnCommand(&host);
  const std::vector<std::string>& listed = host.output.lines;
  const std::string sTop = "Top layer -- " + std::to_string(Unpartnered(bars, shores));
  const std::string sBottom = "Bottom layer -- " + std::to_string(Unpartnered(shores, bars));
  EXPECT_NE(std::find(listed.begin(), listed.end(), sTop), listed.end()) << sTop;
  EXPECT_NE(std::find(listed.begin(), listed.end(), sBottom), listed.end()) << sBottom;
  EXPECT_EQ(listed.size(), 3 + Unpartnered(bars, shores) + Unpartnered(shores, bars));
  // One undo step takes every pin away.
  ASSERT_EQ(host.undo.records.size(), 1u);
  host.undo.records[0]->Undo(&host);
  EXPECT_TRUE(host.Pins(true).empty());
  EXPECT_TRUE(host.Pins(false).empty());
  // A fresh copy of the design gets the same pins.
  CPadsHost again;
  std::vector<PIN> bars2;
  std::vector<PIN> shores2;
  ASSERT_TRUE(Place(again, bars2, shores2));
  EXPECT_EQ(bars2, bars);
  EXPECT_EQ(shores2, shores);
}
