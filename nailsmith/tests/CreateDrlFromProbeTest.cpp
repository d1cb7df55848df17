// "CreateDrlFromProbe": the not-probed check, the tool check of the probe database against the
// plates, and the drill layers of ticked plates against hand-made golden lists: holes, circles,
// tools and sizes per layer, with backups, big holes, around holes, patterns and step units.
#include <DialogScript.h>
#include <boardkeep/IDrlCircle.h>
#include <boardkeep/IDrlFeature.h>
#include <boardkeep/IDrlHole.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IFixtureSetting.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <gtest/gtest.h>
#include <nailsmith/CreateDrlFromProbe.h>
#include <base/Registry.h>
#include <corekit/IReg.h>
#include <testing/PromptScript.h>

#include <memory>

#include <algorithm>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "FixturePlate.h"
#include "NailBoard.h"
#include "ProbeEditBoard.h"
#include "drill/CreateDrlFromProbeDlg.h"
#include "drill/ProbeToolCheck.h"
#include "res/NailsmithResource.h"

using nstest::AddPlate;
using nstest::CEditHost;
using nstest::CNailBoard;
using nstest::CScaleUnits;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

/// One drilled feature: centre, tool number, tool size, and the radius of a circle (0: a hole).
struct HOLE {
  LONG x;
  LONG y;
  int nTool;
  int nSize;
  int nRadius = 0;
  auto operator<=>(const HOLE&) const = default;
};

struct LAYER {
  std::string sName;
  std::vector<HOLE> holes;
  bool operator==(const LAYER&) const = default;
};

std::ostream& operator<<(std::ostream& os, const LAYER& layer) {
  os << layer.sName << ":";
  for (const HOLE& h : layer.holes)
    os << " (" << h.x << "," << h.y << " T" << h.nTool << "=" << h.nSize << (h.nRadius ? " r" : "")
       << (h.nRadius ? std::to_string(h.nRadius) : "") << ")";
  return os;
}

LAYER Read(IDrlLayer* pLayer) {
  CString sName;
  pLayer->GetName(&sName);
  LAYER layer{sName.GetString(), {}};
  for (int i = 0; i < pLayer->GetFeatureCount(); ++i) {
    IDrlFeature* pFeature = pLayer->GetFeature(i);
    if (pFeature->IsDeleted()) continue;
    POINT c;
    pFeature->GetCenter(&c);
    auto* pCircle = dynamic_cast<IDrlCircle*>(pFeature);
    layer.holes.push_back(
        {c.x, c.y, pFeature->GetTool(), pLayer->GetToolSize(pFeature->GetTool()), pCircle ? pCircle->GetRadius() : 0});
  }
  std::sort(layer.holes.begin(), layer.holes.end());
  return layer;
}

DRL_TOOL DrlTool(int nSize) {
  DRL_TOOL tool;
  tool.nSize = nSize;
  return tool;
}

/// A drill layer of one tool of the size, with holes at the points.
IDrlLayer* Holes(int nTool, int nSize, std::initializer_list<POINT> points) {
  IDrlLayer* pLayer = GetICreateGraphicObj()->CreateDrlLayer();
  pLayer->SetTool(nTool, DrlTool(nSize));
  for (const POINT& pt : points) pLayer->AddDrlHole()->Set(pt, nTool);
  return pLayer;
}

CProbeToolList Tools(std::initializer_list<PROBE_TOOL_PAIR> pairs) {
  CProbeToolList tools;
  for (const PROBE_TOOL_PAIR& pair : pairs) tools.Add(pair);
  return tools;
}

PROBE_TYPE_ENTRY Entry(const char* pszName, CProbeToolList top, CProbeToolList bottom = {}, int nUsage = 0) {
  PROBE_TYPE_ENTRY entry;
  entry.sName = pszName;
  entry.nUsage = nUsage;
  entry.topTools.Copy(top);
  entry.bottomTools.Copy(bottom);
  return entry;
}

/// Removes the command's stored settings.
void ForgetSettings() {
  HKEY hKey = IReg::GetRegLoadKey("Vexa-ICT\\Nailsmith");
  if (hKey == nullptr) return;
  RegDeleteKey(hKey, "CreateDrlFromProbe");
  RegCloseKey(hKey);
}

class CTitledView : public CRecordingGraphicWnd {
public:
  CString GetTitle() override { return "job"; }
};

/// Two top plates (the first with around holes) and one bottom plate; an SMD type of 30 mil on
/// every plate, a DIP hole type of 40 and 50 mil, and a hole type of another usage (SMD class).
class CreateDrlFromProbe : public ::testing::Test {
protected:
  CreateDrlFromProbe() {
    m_host.m_pGraphicWnd = &m_view;
    m_host.m_pUnits = &m_units;
    IIctGraphicData* pRoot = m_board.Root();
    AddPlate(pRoot->GetFixtureSetting(TRUE), "Plate1", "P1", Holes(1, 12500, {{-20000, -20000}, {90000, -20000}}));
    AddPlate(pRoot->GetFixtureSetting(TRUE), "Plate2", "P2");
    AddPlate(pRoot->GetFixtureSetting(FALSE), "Base", "B");
    m_board.SetType(PROBE_KIND_SMD, 0, Entry("S30", Tools({{0, 3000}, {0, 3000}}), Tools({{0, 3000}})));
    m_board.SetType(PROBE_KIND_HOLE, 0, Entry("H40", Tools({{0, 4000}, {0, 5000}}), Tools({{0, 4000}})));
    m_board.SetType(PROBE_KIND_HOLE, 1, Entry("HN", Tools({{0, 3000}}), Tools({}), 1));
  }

  void TearDown() override {
    m_pModule.reset();
    ForgetSettings();
  }

  std::vector<LAYER> Added() {
    std::vector<LAYER> layers;
    ILayerList* pLayers = m_board.Root()->GetLayerList();
    for (int i = m_nBefore; i < pLayers->GetLayerCount(); ++i)
      layers.push_back(Read(dynamic_cast<IDrlLayer*>(pLayers->GetLayer(i))));
    return layers;
  }
  int Convert(std::vector<int> top, std::vector<int> bottom = {}) {
    CArray<int, int> aTop, aBottom;
    for (int n : top) aTop.Add(n);
    for (int n : bottom) aBottom.Add(n);
    EXPECT_TRUE(m_module.CheckProbeTools(&m_host));
    return m_module.ConvertSides(&m_host, aTop, aBottom);
  }

  CNailBoard m_board;
  CEditHost m_host{m_board};
  CTitledView m_view;
  CScaleUnits m_units{1000.0};
  /// Made with no stored settings.
  std::unique_ptr<CFunction_CreateDrlFromProbe> m_pModule{[] {
    ForgetSettings();
    return std::make_unique<CFunction_CreateDrlFromProbe>();
  }()};
  CFunction_CreateDrlFromProbe& m_module = *m_pModule;
  int m_nBefore = m_board.Root()->GetLayerList()->GetLayerCount();
};

// Without database tools: tools by size, DIP holes first, the SMD holes sharing their sizes, the
// around holes after them, then renumbered by size; backups in their own layer before the main.
TEST_F(CreateDrlFromProbe, SizeToolsBackupLayerAndAroundHoles) {
  m_board.AddProbe(true, PROBE_KIND_SMD, 0, {1000, 0});
  m_board.AddProbe(true, PROBE_KIND_SMD, 0, {2000, 0});
  m_board.AddProbe(true, PROBE_KIND_HOLE, 0, {5000, 0});
  m_board.AddProbe(true, PROBE_KIND_HOLE, 1, {6000, 0});
  m_board.AddProbe(true, PROBE_KIND_SMD, 0, {7000, 0})->SetBak(1);
  m_board.AddProbe(false, PROBE_KIND_SMD, 0, {8000, 0});
  m_board.AddProbe(true, PROBE_KIND_SMD, 0, {9000, 0})->SetDeleted(TRUE);
  EXPECT_EQ(Convert({0}), 2);
  const std::vector<LAYER> expected = {
      {"job_P1_bak", {{7000, 0, 1, 3000}}},
      {"job_P1",
       {{-20000, -20000, 3, 12500},
        {1000, 0, 1, 3000},
        {2000, 0, 1, 3000},
        {5000, 0, 2, 4000},
        {6000, 0, 1, 3000},
        {90000, -20000, 3, 12500}}},
  };
  EXPECT_EQ(Added(), expected);
  EXPECT_TRUE(m_view.m_bModified);
}

// The threshold itself stays a hole; a bigger hole is a circle of half its size cut with the
// small tool. SMD and DIP holes kept apart give the same size two tools. Two runs give two
// layers of each name; a plate without probe holes gives no layer, around holes or not.
TEST_F(CreateDrlFromProbe, BigHolesSeparateClassesAndRepeatedRuns) {
  m_board.AddProbe(true, PROBE_KIND_SMD, 0, {1000, 0});
  m_board.AddProbe(true, PROBE_KIND_HOLE, 0, {5000, 0});
  m_board.AddProbe(true, PROBE_KIND_HOLE, 1, {6000, 0});
  m_board.SetType(PROBE_KIND_HOLE, 0, Entry("H40", Tools({{0, 3000}, {0, 5000}})));
  m_module.m_bBigHoleToCircle = TRUE;
  m_module.m_nBigHoleThreshold = 3000;
  m_module.m_nCircleToolSize = 1000;
  m_module.m_bSmdHoleToolDetach = TRUE;
  m_module.m_bCreateAround = FALSE;
  EXPECT_EQ(Convert({0, 1}), 2);
  const std::vector<LAYER> expected = {
      {"job_P1", {{1000, 0, 2, 3000}, {5000, 0, 1, 3000}, {6000, 0, 2, 3000}}},
      {"job_P2", {{1000, 0, 2, 3000}, {5000, 0, 1, 1000, 2500}}},
  };
  EXPECT_EQ(Added(), expected);
  EXPECT_EQ(Convert({0, 1}), 2);
  const std::vector<LAYER> twice = Added();
  ASSERT_EQ(twice.size(), 4u);
  EXPECT_EQ(twice[2], expected[0]);
  EXPECT_EQ(twice[3], expected[1]);
}

TEST_F(CreateDrlFromProbe, NoProbeHolesNoLayer) {
  m_board.AddProbe(false, PROBE_KIND_SMD, 0, {1000, 0});
  EXPECT_EQ(Convert({0}), 0);  // the around holes alone make no layer
  EXPECT_FALSE(m_view.m_bModified);
}

// A free backup probe whose main layer stays empty still gets its "_bak" layer; without the
// option the backups join the main layer and share its tools when asked to.
TEST_F(CreateDrlFromProbe, BackupLayerEvenWhenTheMainIsEmpty) {
  m_board.AddProbe(true, PROBE_KIND_SMD, 0, {7000, 0})->SetBak(1);
  EXPECT_EQ(Convert({0}), 1);
  EXPECT_EQ(Added(), (std::vector<LAYER>{{"job_P1_bak", {{7000, 0, 1, 3000}}}}));
  m_nBefore = m_board.Root()->GetLayerList()->GetLayerCount();
  m_board.AddProbe(true, PROBE_KIND_SMD, 0, {1000, 0});
  m_module.m_bBakTestToOther = FALSE;
  m_module.m_bMixBakTestTool = TRUE;
  m_module.m_bCreateAround = FALSE;
  EXPECT_EQ(Convert({0}), 1);
  EXPECT_EQ(Added(), (std::vector<LAYER>{{"job_P1", {{1000, 0, 1, 3000}, {7000, 0, 1, 3000}}}}));
}

// A probe on a backup test point is a backup; on an ordinary one it is not, whatever its sign.
TEST_F(CreateDrlFromProbe, AttachedProbesFollowTheirPads) {
  const POINT at = {0, 0};
  IPad* pBackup = m_board.m_pTop->GetLogicLayer(0)->AddPad();
  pBackup->SetTestPoint(&at);
  pBackup->SetExtInt(3);
  IPad* pNormal = m_board.m_pTop->GetLogicLayer(0)->AddPad();
  pNormal->SetTestPoint(&at);
  IProbe* a = m_board.AddProbe(true, PROBE_KIND_SMD, 0, {1000, 0});
  a->SetAttachedObject(pBackup);
  IProbe* b = m_board.AddProbe(true, PROBE_KIND_SMD, 0, {2000, 0});
  b->SetAttachedObject(pNormal);
  b->SetBak(1);
  m_module.m_bCreateAround = FALSE;
  EXPECT_EQ(Convert({0}), 2);
  EXPECT_EQ(Added(), (std::vector<LAYER>{{"job_P1_bak", {{1000, 0, 1, 3000}}}, {"job_P1", {{2000, 0, 1, 3000}}}}));
}

// Every probe once at its place, every in-unit probe once more per live unit; a mirrored unit
// drills the other side's in-unit probes. The fixture offset moves only the around holes' copy.
TEST_F(CreateDrlFromProbe, StepUnitsMirroredUnitsAndFixtureOffset) {
  m_board.AddProbe(true, PROBE_KIND_SMD, 0, {1000, 0}, true);
  m_board.AddProbe(true, PROBE_KIND_SMD, 0, {2000, 0}, false);
  m_board.AddProbe(false, PROBE_KIND_SMD, 0, {3000, 500}, true);
  m_board.AddUnit(100000, 0);
  m_board.AddUnit(0, 100000, true);
  m_board.AddUnit(50000, 50000)->SetDeleted(TRUE);
  m_board.Root()->SetMapRegionPoint2({10, -10});
  EXPECT_EQ(Convert({0}), 1);
  const std::vector<LAYER> expected = {{"job_P1",
                                        {{-19990, -20010, 2, 12500},
                                         {-3000, 100500, 1, 3000},
                                         {1000, 0, 1, 3000},
                                         {2000, 0, 1, 3000},
                                         {90010, -20010, 2, 12500},
                                         {101000, 0, 1, 3000}}}};
  EXPECT_EQ(Added(), expected);
  FIXTURE_ITEM item;
  m_board.Root()->GetFixtureSetting(TRUE)->GetItem(0, &item);
  EXPECT_EQ(Read(item.pLayer).holes.front(), (HOLE{-20000, -20000, 1, 12500}));
}

/// An assistant type with a pattern: tool 1 two holes across, tool 2 one hole above, of sizes
/// 20 and 0 mil on the first top plate; the frame as given.
PROBE_TYPE_ENTRY PatternType(RECT rcFrame, CProbeToolList tool1, CProbeToolList tool2) {
  PROBE_TYPE_ENTRY entry = Entry("Assist", Tools({}));
  entry.pSpecialHole = std::make_unique<PROBE_SPECIAL_HOLE>();
  IDrlLayer* pLayer = Holes(1, 100, {{-1000, 0}, {1000, 0}});
  pLayer->SetTool(2, DrlTool(100));
  pLayer->AddDrlHole()->Set({0, 1000}, 2);
  entry.pSpecialHole->pDrlLayer.Reset(pLayer);
  entry.pSpecialHole->rcExtent = rcFrame;
  PROBE_SPECIAL_ITEM item1;
  item1.nNumber = 1;
  item1.topTools.Copy(tool1);
  PROBE_SPECIAL_ITEM item2;
  item2.nNumber = 2;
  item2.topTools.Copy(tool2);
  entry.pSpecialHole->items.Add(item1);
  entry.pSpecialHole->items.Add(item2);
  return entry;
}

// Turned by the probe's angle about the origin and moved to it; holes of size 0, deleted holes
// and holes of the other backup state are dropped; an empty frame is never turned, nor is a
// turn that is no number.
TEST_F(CreateDrlFromProbe, PatternsTurnMoveAndFilterTheirHoles) {
  m_board.SetType(PROBE_KIND_ASSIST, 0,
                  PatternType(RECT{-1500, -500, 1500, 1500}, Tools({{0, 2000}}), Tools({{0, 0}})));
  m_board.SetType(PROBE_KIND_ASSIST, 1, PatternType(RECT{0, 0, 0, 0}, Tools({{0, 2000}}), Tools({{0, 2500}})));
  IProbe* turned = m_board.AddProbe(true, PROBE_KIND_ASSIST, 0, {10000, 10000});
  turned->SetAngle(90.0f);
  turned->SetHoleDeleted(1, TRUE);
  IProbe* plain = m_board.AddProbe(true, PROBE_KIND_ASSIST, 1, {20000, 0});
  plain->SetAngle(90.0f);
  plain->SetHoleBak(0, TRUE);
  m_board.AddProbe(true, PROBE_KIND_ASSIST, 0, {40000, 0})->SetAngle(std::numeric_limits<float>::quiet_NaN());
  m_module.m_bCreateAround = FALSE;
  EXPECT_EQ(Convert({0}), 2);
  const std::vector<LAYER> expected = {
      {"job_P1_bak", {{19000, 0, 1, 2000}}},
      {"job_P1",
       {{10000, 9000, 1, 2000}, {20000, 1000, 2, 2500}, {21000, 0, 1, 2000}, {39000, 0, 1, 2000}, {41000, 0, 1, 2000}}},
  };
  EXPECT_EQ(Added(), expected);
}

// With database tools the numbers are the database's, unsorted; patterns map theirs.
TEST_F(CreateDrlFromProbe, DatabaseToolNumbersAreKept) {
  m_board.SetType(PROBE_KIND_SMD, 0, Entry("S30", Tools({{7, 3000}, {7, 3000}}), Tools({{7, 3000}})));
  m_board.SetType(PROBE_KIND_HOLE, 0, Entry("H40", Tools({{2, 4000}, {2, 5000}}), Tools({{2, 4000}})));
  m_board.SetType(PROBE_KIND_HOLE, 1, Entry("HN", Tools({{7, 3000}}), Tools({}), 1));
  m_board.SetType(PROBE_KIND_ASSIST, 0,
                  PatternType(RECT{0, 0, 0, 0}, Tools({{9, 2000}, {9, 2000}}), Tools({{9, 2000}, {9, 2000}})));
  m_board.AddProbe(true, PROBE_KIND_SMD, 0, {1000, 0});
  m_board.AddProbe(true, PROBE_KIND_HOLE, 0, {5000, 0});
  m_board.AddProbe(true, PROBE_KIND_ASSIST, 0, {30000, 0});
  m_module.m_bCopyToolIndex = TRUE;
  m_module.m_bCreateAround = FALSE;
  EXPECT_EQ(Convert({1}), 1);
  EXPECT_TRUE(m_module.m_bDbTools);
  const std::vector<LAYER> expected = {
      {"job_P2",
       {{1000, 0, 7, 3000}, {5000, 0, 2, 5000}, {29000, 0, 9, 2000}, {30000, 1000, 9, 2000}, {31000, 0, 9, 2000}}}};
  EXPECT_EQ(Added(), expected);
}

// The first offender names itself, top setting before bottom, kinds and types in order, around
// holes last; numbers beyond the drill layer's limit and unnumbered entries fail too.
TEST_F(CreateDrlFromProbe, ToolCheckNamesTheFirstOffender) {
  struct Case {
    const char* pszWhat;
    CProbeToolList smd;
    CProbeToolList hole;
    CProbeToolList holeBottom;
    const char* pszError;
  };
  const Case cases[] = {
      {"one tool, two sizes", Tools({{1, 3000}}), Tools({{1, 4000}}), Tools({}), "H40:T-Plate1"},
      {"clash with the around holes", Tools({{1, 12500}}), Tools({{1, 12500}}), Tools({{2, 4000}}), ""},
      {"clash with the around holes' size", Tools({{3, 3000}, {1, 3000}}), Tools({{2, 4000}}), Tools({}),
       "T-Plate2:Around holes[1]"},
      {"an entry of size 0 without a number", Tools({{1, 3000}}), Tools({{0, 0}}), Tools({}), "H40:T-Plate1"},
      {"beyond the limit", Tools({{1, 3000}}), Tools({{10001, 4000}}), Tools({}), "H40:T-Plate1"},
      {"bottom side", Tools({{1, 3000}}), Tools({{2, 4000}}), Tools({{1, 5000}}), "H40:B-Base"},
  };
  FIXTURE_ITEM plate2;
  IFixtureSetting* pTop = m_board.Root()->GetFixtureSetting(TRUE);
  m_board.SetType(PROBE_KIND_HOLE, 1, Entry("HN", Tools({}), Tools({}), 1));
  for (const Case& c : cases) {
    m_board.SetType(PROBE_KIND_SMD, 0, Entry("S30", c.smd, Tools({{1, 4000}})));
    m_board.SetType(PROBE_KIND_HOLE, 0, Entry("H40", c.hole, c.holeBottom));
    if (std::string(c.pszWhat) == "clash with the around holes' size") {
      pTop->RemoveAll();
      AddPlate(pTop, "Plate1", "P1");
      AddPlate(pTop, "Plate2", "P2", Holes(1, 12500, {{0, 0}}));
    }
    nailsmith::CProbeToolCheck check(FALSE, 0, 0);
    BOOL bDbTools = FALSE;
    const BOOL bPassed = check.Check(m_board.DB(), pTop, m_board.Root()->GetFixtureSetting(FALSE), bDbTools);
    EXPECT_TRUE(bDbTools) << c.pszWhat;
    EXPECT_EQ(bPassed, *c.pszError == 0) << c.pszWhat;
    if (!bPassed) {
      EXPECT_STREQ(check.GetErrorText(), c.pszError) << c.pszWhat;
    }
  }
  // The big-hole rule turns both sizes into the circle tool's: no clash then.
  m_board.SetType(PROBE_KIND_SMD, 0, Entry("S30", Tools({{1, 5000}}), Tools({})));
  m_board.SetType(PROBE_KIND_HOLE, 0, Entry("H40", Tools({{1, 6000}}), Tools({})));
  nailsmith::CProbeToolCheck big(TRUE, 4000, 1000);
  BOOL bDbTools = FALSE;
  EXPECT_TRUE(big.Check(m_board.DB(), pTop, m_board.Root()->GetFixtureSetting(FALSE), bDbTools));
}

// Probes without a type, and probes whose type the database no longer has, are listed and stop
// the command before its dialog.
TEST_F(CreateDrlFromProbe, UnprobedProbesAreListedAndStopTheCommand) {
  IProbe* a = m_board.AddProbe(true, PROBE_KIND_SMD, -1, {1000, 0});
  m_board.AddProbe(true, PROBE_KIND_SMD, 0, {2000, 0});
  IProbe* lost = m_board.AddProbe(false, PROBE_KIND_HOLE, 5, {3000, 0});
  m_board.AddProbe(false, PROBE_KIND_SMD, -1, {4000, 0})->SetDeleted(TRUE);
  Prompts().ExpectMessage(IDOK);
  m_module.OnCommand(&m_host);
  const auto& lines = m_host.m_output.m_lines;
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].sText, "Check Probe...");
  EXPECT_EQ(lines[1].sText, "   Probe1");
  EXPECT_EQ(lines[1].pFeature, a);
  EXPECT_EQ(lines[2].sText, "   Probe1");
  EXPECT_EQ(lines[2].pFeature, lost);
  EXPECT_EQ(lines[2].pLayer, static_cast<ILayer*>(m_board.m_pBottom));
  EXPECT_EQ(m_board.Root()->GetLayerList()->GetLayerCount(), m_nBefore);
}

// A host without a display unit has no sizes to show: the command does nothing.
TEST_F(CreateDrlFromProbe, NoDisplayUnitNoRun) {
  m_board.AddProbe(true, PROBE_KIND_SMD, 0, {1000, 0});
  m_host.m_pUnits = nullptr;
  m_module.OnCommand(&m_host);
  EXPECT_TRUE(Added().empty());
}

// The dialog: plates unticked, the enabling rules, OK refused without a tick or with bad big-hole
// sizes; OK takes the settings and runs.
TEST_F(CreateDrlFromProbe, DialogRulesAndRun) {
  m_board.AddProbe(true, PROBE_KIND_SMD, 0, {1000, 0});
  m_module.m_bCopyToolInfo = FALSE;
  Prompts().ExpectDialog(IDD_CREATE_DRL_FROM_PROBE, DriveDialog([](CDialogDriver& d) {
                           auto* pDlg = d.As<CCreateDrlFromProbeDlg>();
                           ASSERT_EQ(pDlg->m_topList.GetCount(), 2);
                           EXPECT_EQ(pDlg->m_bottomList.GetCount(), 1);
                           EXPECT_EQ(pDlg->m_topList.GetCheck(0), 0);
                           const auto enabled = [&d](int nId) { return d.Item(nId)->IsWindowEnabled() != FALSE; };
                           EXPECT_FALSE(enabled(IDC_CDP_THRESHOLD));
                           EXPECT_FALSE(enabled(IDC_CDP_TOOL_TABLE));
                           EXPECT_FALSE(enabled(IDC_CDP_COPY_TOOL_INDEX));
                           EXPECT_FALSE(enabled(IDC_CDP_MIX_BAK));  // backups go to their own layer
                           EXPECT_TRUE(enabled(IDC_CDP_MIX_AROUND));
                           d.Check(IDC_CDP_COPY_TOOL_INFO);
                           d.Check(IDC_CDP_BAK_TO_OTHER, BST_UNCHECKED);
                           EXPECT_TRUE(enabled(IDC_CDP_TOOL_TABLE));
                           EXPECT_TRUE(enabled(IDC_CDP_COPY_TOOL_INDEX));
                           EXPECT_TRUE(enabled(IDC_CDP_MIX_BAK));
                           d.Press(IDOK);
                           EXPECT_FALSE(d.Ended());  // no plate ticked
                           pDlg->m_topList.SetCheck(1, 1);
                           d.Check(IDC_CDP_BIG_HOLE);
                           EXPECT_TRUE(enabled(IDC_CDP_THRESHOLD));
                           d.Type(IDC_CDP_THRESHOLD, "4");
                           d.Type(IDC_CDP_CIRCLE_TOOL, "4");
                           d.Press(IDOK);
                           EXPECT_FALSE(d.Ended());  // the small tool is not smaller
                           d.Type(IDC_CDP_CIRCLE_TOOL, "1.5");
                           d.Press(IDOK);
                           EXPECT_TRUE(d.Ended());
                         }));
  Prompts().ExpectMessage(IDOK);  // the empty NC tool table lacks the size
  m_module.OnCommand(&m_host);
  EXPECT_EQ(m_host.m_output.Texts(),
            (std::vector<std::string>{"Tool sizes missing from the NC tool table: 1", "3.000"}));
  EXPECT_EQ(m_module.m_nBigHoleThreshold, 4000);
  EXPECT_EQ(m_module.m_nCircleToolSize, 1500);
  EXPECT_FALSE(m_module.m_bBakTestToOther);
  EXPECT_TRUE(m_module.m_bCopyToolInfo);
  EXPECT_EQ(Added(), (std::vector<LAYER>{{"job_P2", {{1000, 0, 1, 3000}}}}));
  // Kept when confirmed, however the program ends later.
  const CFunction_CreateDrlFromProbe confirmed;
  EXPECT_EQ(confirmed.m_nBigHoleThreshold, 4000);
  EXPECT_FALSE(confirmed.m_bBakTestToOther);
}

// Database tools disable the sharing and numbering choices.
TEST_F(CreateDrlFromProbe, DatabaseToolsDisableTheSharingChoices) {
  m_board.SetType(PROBE_KIND_SMD, 0, Entry("S30", Tools({{7, 3000}}), Tools({})));
  m_board.AddProbe(true, PROBE_KIND_SMD, 0, {1000, 0});
  Prompts().ExpectDialog(IDD_CREATE_DRL_FROM_PROBE, DriveDialog([](CDialogDriver& d) {
                           d.Check(IDC_CDP_COPY_TOOL_INFO);
                           d.Check(IDC_CDP_BAK_TO_OTHER, BST_UNCHECKED);
                           for (int nId : {IDC_CDP_COPY_TOOL_INDEX, IDC_CDP_MIX_BAK, IDC_CDP_MIX_AROUND})
                             EXPECT_FALSE(d.Item(nId)->IsWindowEnabled()) << nId;
                           d.Press(IDCANCEL);
                         }));
  m_module.OnCommand(&m_host);
  EXPECT_EQ(Added(), std::vector<LAYER>());
}

}  // namespace
