// The panel result layers: one new layer per ticked name and kind holding every live entry's
// copy, the around holes moved by their offset with and without shared tools, and the
// "Panel->result" dialog driven as a user would, with the offset dialog answered by script.
#include <DialogScript.h>
#include <boardkeep/IDrlFeature.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <common/QvRef.h>
#include <gtest/gtest.h>
#include <strakel/AroundOffsetDlg.h>
#include <strakel/Function_CreatePanelResult.h>
#include <testing/PromptScript.h>
#include <ui/StdIds.h>

#include "PanelResultHost.h"
#include "panelresult/PanelResultDlg.h"
#include "res/PanelResultResource.h"
#include "res/StrakelResource.h"

using panelresult::CPanelResultHost;
using panelresult::ENTRY_LAYERS;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

int LivePads(ILayer* pLayer) {
  auto* pPhysic = static_cast<IPhysicLayer*>(pLayer);
  int n = 0;
  for (int l = 0; l < pPhysic->GetLogicLayerCount(); ++l) {
    ILogicLayer* pLogic = pPhysic->GetLogicLayer(l);
    for (int i = 0; i < pLogic->GetPadCount(); ++i) n += pLogic->GetPad(i)->IsDeleted() ? 0 : 1;
  }
  return n;
}

POINT HoleAt(IDrlLayer* pLayer, int i) {
  POINT pt = {0, 0};
  pLayer->GetFeature(i)->GetCenter(&pt);
  return pt;
}

class PanelResultTest : public ::testing::Test {
protected:
  void Row(const char* pszName, int nKind, bool bTicked = true, IDrlLayer* pAround = nullptr) {
    m_rows.names.Add(pszName);
    m_rows.kinds.Add(static_cast<DWORD>(nKind));
    m_rows.checked.Add(bTicked ? 1 : 0);
    m_rows.around.Add(pAround);
  }
  ILayer* Last() { return m_host.Layers()->GetLayer(m_host.Layers()->GetLayerCount() - 1); }

  CPanelResultHost m_host;
  CFunction_CreatePanelResult m_command;
  PANEL_RESULT_ROWS m_rows;
};

TEST_F(PanelResultTest, EachTickedRowGivesOneLayerWithEveryLiveEntrysCopy) {
  const struct {
    const char* pszWhat;
    int nEntries;
    int nDeleted;  // index of a deleted entry, -1 none
    int nPads;
  } cases[] = {{"four entries", 4, -1, 4}, {"a deleted entry", 4, 2, 3}, {"one entry", 1, -1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    CPanelResultHost host;
    IPanelLayer* pPanel = host.AddPanel(c.nEntries);
    if (c.nDeleted >= 0) pPanel->GetPanel(c.nDeleted)->SetDeleted(TRUE);
    PANEL_RESULT_ROWS rows;
    for (const char* pszName : {"TOP", "NONE"}) {
      rows.names.Add(pszName);
      rows.kinds.Add(LAYER_KIND_GRAPHIC);
      rows.checked.Add(1);
      rows.around.Add(nullptr);
    }
    const int nBefore = host.Layers()->GetLayerCount();
    CFunction_CreatePanelResult command;
    EXPECT_EQ(command.CreateResultLayers(&host, pPanel, rows), 2);
    ASSERT_EQ(host.Layers()->GetLayerCount(), nBefore + 2);
    ILayer* pTop = host.Layers()->GetLayer(nBefore);
    CString sName;
    EXPECT_STREQ(*pTop->GetName(&sName), "TOP");
    EXPECT_EQ(LivePads(pTop), c.nPads);
    POINT centre;
    static_cast<IPhysicLayer*>(pTop)->GetLogicLayer(0)->GetPad(0)->GetCenter(&centre);
    EXPECT_EQ(centre.x, 1000);  // the entries' placed copies, not moved by any offset
    EXPECT_EQ(pTop->GetLineColor(), pTop->GetPadColor());
    // A name no entry has still gives its (empty) layer.
    EXPECT_EQ(LivePads(host.Layers()->GetLayer(nBefore + 1)), 0);
    EXPECT_TRUE(host.m_titled.m_bModified);
  }
}

TEST_F(PanelResultTest, OnlyLayersOfTheRowsKindAreTaken) {
  // Each entry has a graphic and a drill layer both named TOP.
  IPanelLayer* pPanel = m_host.AddPanel(2, ENTRY_LAYERS{"TOP", "TOP", "MILL"});
  Row("TOP", LAYER_KIND_GRAPHIC);
  Row("TOP", LAYER_KIND_DRILL);
  Row("MILL", LAYER_KIND_MILL);
  Row("TOP", LAYER_KIND_GRAPHIC, false);
  const int nBefore = m_host.Layers()->GetLayerCount();
  EXPECT_EQ(m_command.CreateResultLayers(&m_host, pPanel, m_rows), 3);
  ILayer* pGraphic = m_host.Layers()->GetLayer(nBefore);
  auto* pDrill = static_cast<IDrlLayer*>(m_host.Layers()->GetLayer(nBefore + 1));
  auto* pMill = static_cast<IMillLayer*>(m_host.Layers()->GetLayer(nBefore + 2));
  EXPECT_EQ(pGraphic->GetLayerKind(), LAYER_KIND_GRAPHIC);
  EXPECT_EQ(LivePads(pGraphic), 2);
  ASSERT_EQ(pDrill->GetLayerKind(), LAYER_KIND_DRILL);
  EXPECT_EQ(pDrill->GetFeatureCount(), 2);
  EXPECT_EQ(pDrill->GetToolCount(), 2);  // the entries' equal tools shared
  ASSERT_EQ(pMill->GetLayerKind(), LAYER_KIND_MILL);
  EXPECT_EQ(pMill->GetThickness(), 160000);
}

TEST_F(PanelResultTest, AroundHolesMoveByTheOffsetAndShareToolsOnlyWhenComposing) {
  // The around layer: tool 1 of the entries' size and tool 3 of its own.
  const struct {
    int bCompose;
    int nSharedTool;  // the tool the around hole of the entries' size ends on
    int nTools;       // the result's table length
  } cases[] = {{1, 1, 4}, {0, 2, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bCompose);
    CPanelResultHost host;
    IPanelLayer* pPanel = host.AddPanel(2, ENTRY_LAYERS{nullptr, "DRL", nullptr});
    const CQvRef<IDrlLayer> around(host.Drill("HOLES", 1000, POINT{5000, 6000}));
    CPanelResultHost::AddHole(around.Get(), 3000, POINT{7000, 6000}, 3);
    PANEL_RESULT_ROWS rows;
    rows.names.Add("DRL");
    rows.kinds.Add(LAYER_KIND_DRILL);
    rows.checked.Add(1);
    rows.around.Add(around.Get());
    CFunction_CreatePanelResult command;
    command.m_bAddAroundHoles = 1;
    command.m_bComposeTool = c.bCompose;
    command.m_ptAroundOffset = {100, -200};
    ASSERT_EQ(command.CreateResultLayers(&host, pPanel, rows), 1);
    auto* pResult = static_cast<IDrlLayer*>(host.Layers()->GetLayer(host.Layers()->GetLayerCount() - 1));
    ASSERT_EQ(pResult->GetFeatureCount(), 4);
    EXPECT_EQ(HoleAt(pResult, 0).x, 1000);  // the entries' holes stay where they are
    EXPECT_EQ(HoleAt(pResult, 1).x, 301000);
    EXPECT_EQ(HoleAt(pResult, 2).x, 5100);
    EXPECT_EQ(HoleAt(pResult, 2).y, 5800);
    EXPECT_EQ(pResult->GetFeature(2)->GetTool(), c.nSharedTool);
    EXPECT_EQ(pResult->GetFeature(3)->GetTool(), 3);
    EXPECT_EQ(pResult->GetToolCount(), c.nTools);
    EXPECT_EQ(HoleAt(around.Get(), 0).x, 5000);  // the chosen layer itself is not moved
  }
}

TEST_F(PanelResultTest, AroundHolesCountOnlyWhenAskedForAndOnlyOnDrillResults) {
  IPanelLayer* pPanel = m_host.AddPanel(1);
  const CQvRef<IDrlLayer> around(m_host.Drill("TOP", 1000, POINT{5000, 6000}));
  Row("DRL", LAYER_KIND_DRILL, true, around.Get());
  m_command.m_bAddAroundHoles = 0;
  m_command.CreateResultLayers(&m_host, pPanel, m_rows);
  EXPECT_EQ(static_cast<IDrlLayer*>(Last())->GetFeatureCount(), 1);
  m_rows = PANEL_RESULT_ROWS();
  Row("TOP", LAYER_KIND_GRAPHIC, true, around.Get());
  m_command.m_bAddAroundHoles = 1;
  m_command.CreateResultLayers(&m_host, pPanel, m_rows);
  EXPECT_EQ(LivePads(Last()), 1);
}

TEST_F(PanelResultTest, WithoutAPanelWorkLayerOnlyTheMessageShows) {
  m_host.MakeBoard();
  m_host.Layers()->SetCurrentLayer(0);
  const int nBefore = m_host.Layers()->GetLayerCount();
  Prompts().ExpectMessage([](const vx::MessagePrompt& prompt) {
    EXPECT_STREQ(prompt.sText, "Please selet step-reapeat layer  a workin layer.");
    return IDOK;
  });
  m_command.OnCommand(&m_host);
  EXPECT_EQ(m_host.Layers()->GetLayerCount(), nBefore);
  EXPECT_FALSE(m_host.m_titled.m_bModified);
  Prompts().CheckAllUsed();
}

// The dialog: two entries with TOP (graphic), DRL (drill) and, in both, a drill layer named like
// the fixture's hole layer; the top fixture offers "TOP" and "DRL_AROUND", the bottom "DRL".
class PanelResultDialogTest : public PanelResultTest {
protected:
  void SetUp() override {
    m_pPanel = m_host.AddPanel(2);
    m_pTopHoles = m_host.AddFixtureItem(TRUE, "TOP", POINT{90000, 90000});
    m_host.AddFixtureItem(TRUE, "DRL_AROUND", POINT{80000, 80000});
    m_host.AddFixtureItem(FALSE, "DRL", POINT{70000, 70000});
    m_host.AddTopRegion(POINT{40000, 20000});
  }
  void Run(std::function<void(CDialogDriver&)> script) {
    Prompts().ExpectDialog(IDD_PANEL_RESULT, DriveDialog(std::move(script)));
    m_command.OnCommand(&m_host);
  }
  static CPanelResultDlg* Dlg(CDialogDriver& d) { return d.As<CPanelResultDlg>(); }
  static CString Selected(CComboBox& combo) {
    CString s;
    if (combo.GetCurSel() >= 0) combo.GetLBText(combo.GetCurSel(), s);
    return s;
  }

  IPanelLayer* m_pPanel = nullptr;
  IDrlLayer* m_pTopHoles = nullptr;
};

TEST_F(PanelResultDialogTest, RowsSourcesAndAroundHolesFollowTheUser) {
  const int nBefore = m_host.Layers()->GetLayerCount();
  Run([&](CDialogDriver& d) {
    CPanelResultDlg* pDlg = Dlg(d);
    CListCtrl& list = pDlg->m_list;
    ASSERT_EQ(list.GetItemCount(), 2);  // one row per name and kind, whatever the entries
    EXPECT_STREQ(list.GetItemText(0, 0), "TOP");
    EXPECT_STREQ(list.GetItemText(0, 1), "TOP");   // the hole layer of the same name
    EXPECT_STREQ(list.GetItemText(1, 1), "DRL");   // offered by the bottom side
    EXPECT_EQ(pDlg->m_comboAround.GetCount(), 4);  // the empty entry, then top, then bottom
    EXPECT_FALSE(d.Item(IDC_RESULT_COMPOSE)->IsWindowEnabled());
    EXPECT_FALSE(d.Item(IDC_RESULT_ADJUST)->IsWindowEnabled());
    list.Click(0);
    ASSERT_EQ(pDlg->m_comboSources.GetCount(), 2);
    EXPECT_STREQ(Selected(pDlg->m_comboSources), "P1.TOP");
    EXPECT_STREQ(Selected(pDlg->m_comboAround), "TOP");
    list.Click(1);
    // "DRL" selects by prefix: the first entry beginning with it.
    EXPECT_STREQ(Selected(pDlg->m_comboAround), "DRL_AROUND");
    d.Choose(IDC_RESULT_AROUND, 0);
    EXPECT_STREQ(list.GetItemText(1, 1), "");
    d.Choose(IDC_RESULT_AROUND, "DRL_AROUND");
    EXPECT_STREQ(list.GetItemText(1, 1), "DRL_AROUND");
    d.Press(IDOK);
    EXPECT_FALSE(d.Ended());  // nothing ticked
    d.Check(IDC_RESULT_ADD_AROUND);
    EXPECT_TRUE(d.Item(IDC_RESULT_COMPOSE)->IsWindowEnabled());
    EXPECT_TRUE(d.Item(IDC_RESULT_ADJUST)->IsWindowEnabled());
    list.SetCheck(0);
    list.SetCheck(1);
    d.Press(IDOK);
  });
  ASSERT_EQ(m_host.Layers()->GetLayerCount(), nBefore + 2);
  EXPECT_EQ(m_command.m_bAddAroundHoles, 1);
  // TOP is a graphic row: its hole layer is not added; DRL takes the around holes.
  EXPECT_EQ(LivePads(m_host.Layers()->GetLayer(nBefore)), 2);
  EXPECT_EQ(static_cast<IDrlLayer*>(m_host.Layers()->GetLayer(nBefore + 1))->GetFeatureCount(), 3);
}

TEST_F(PanelResultDialogTest, AdjustPositionKeepsTheAdjustmentOnlyOnOk) {
  // Panel outlines (0, 0)-(500001, 100001), centre truncated to (250000, 50000); region centre
  // (100000, 100000).
  const CPoint automatic(150000, -50000);
  Run([&](CDialogDriver& d) {
    CPanelResultDlg* pDlg = Dlg(d);
    EXPECT_EQ(pDlg->m_ptPanelOffset, automatic);
    EXPECT_STREQ(d.Text(IDC_RESULT_ADJUSTMENT), "0.000,0.000");
    d.Check(IDC_RESULT_ADD_AROUND);
    Prompts().ExpectDialog(IDD_AROUND_OFFSET, DriveDialog([&](CDialogDriver& o) {
                             auto* pOffset = o.As<CAroundOffsetDlg>();
                             ASSERT_NE(pOffset->m_pDrlLayer1, nullptr);
                             ASSERT_NE(pOffset->m_pDrlLayer2, nullptr);
                             EXPECT_EQ(pOffset->m_pDrlLayer2->GetPadColor(), 0xFF00FFu);
                             EXPECT_EQ(pOffset->m_pBackLayer, static_cast<ILayer*>(m_pPanel));
                             EXPECT_EQ(pOffset->m_pDrlLayer1->GetLineColor(), 0x00FFFFu);
                             // The hole and the fixture rectangle's four slots, round the moved centre.
                             ASSERT_EQ(pOffset->m_pDrlLayer1->GetFeatureCount(), 5);
                             EXPECT_EQ(HoleAt(pOffset->m_pDrlLayer1, 0).x, 90000 + automatic.x);
                             RECT rect;
                             pOffset->m_pDrlLayer1->GetRect(&rect, TRUE, nullptr, TRUE, TRUE);
                             EXPECT_NEAR(rect.right, 100000 + automatic.x + 20000, 1);  // a point box is a unit wider
                             EXPECT_STREQ(o.Text(IDC_OFFSET_STEP), "2.540");
                             o.Press(IDC_OFFSET_RIGHT);
                             o.Press(IDC_OFFSET_UP);
                             o.Press(IDOK);
                           }));
    d.Press(IDC_RESULT_ADJUST);
    EXPECT_EQ(pDlg->m_ptAdjust, CPoint(10000, 10000));
    EXPECT_STREQ(d.Text(IDC_RESULT_ADJUSTMENT), "2.540,2.540");
    Prompts().ExpectDialog(IDD_AROUND_OFFSET, DriveDialog([&](CDialogDriver& o) {
                             EXPECT_EQ(o.As<CAroundOffsetDlg>()->m_ptOffset, CPoint(10000, 10000));
                             o.Type(IDC_OFFSET_STEP, "5");
                             o.Press(IDC_OFFSET_LEFT);
                             o.Press(IDCANCEL);
                           }));
    d.Press(IDC_RESULT_ADJUST);
    EXPECT_EQ(pDlg->m_ptAdjust, CPoint(10000, 10000));
    EXPECT_EQ(pDlg->m_nStep, 10000);
    pDlg->m_list.SetCheck(1);
    d.Press(IDOK);
  });
  EXPECT_EQ(m_command.m_ptAroundOffset.x, automatic.x + 10000);
  EXPECT_EQ(m_command.m_ptAroundOffset.y, automatic.y + 10000);
  EXPECT_EQ(HoleAt(m_pTopHoles, 0).x, 90000);  // the fixture's own layer never moves
}

TEST_F(PanelResultDialogTest, CancelStoresNothing) {
  Run([&](CDialogDriver& d) {
    d.Check(IDC_RESULT_ADD_AROUND);
    d.Check(IDC_RESULT_COMPOSE, BST_UNCHECKED);
    Dlg(d)->m_list.SetCheck(0);
    d.Press(IDCANCEL);
  });
  EXPECT_EQ(m_command.m_bAddAroundHoles, 0);
  EXPECT_EQ(m_command.m_bComposeTool, 1);
  EXPECT_FALSE(m_host.m_titled.m_bModified);
}

TEST(PanelResultOffsetTest, MissingOrEmptyExtentsGiveNoOffset) {
  CPanelResultHost host;
  IPanelLayer* pPanel = host.AddPanel(2);
  EXPECT_EQ(CPanelResultDlg::AutoOffset(host.m_pData, pPanel), CPoint(0, 0));  // no map region
  EXPECT_EQ(CPanelResultDlg::AutoOffset(host.m_pData, nullptr), CPoint(0, 0));
  host.AddFixtureItem(TRUE, "TOP", POINT{90000, 90000});
  host.AddTopRegion(POINT{0, 0});
  EXPECT_EQ(CPanelResultDlg::AutoOffset(host.m_pData, pPanel), CPoint(0, 0));  // an empty region
  CPanelResultHost empty;
  IPanelLayer* pEmpty = empty.AddPanel(0);
  empty.AddFixtureItem(TRUE, "TOP", POINT{90000, 90000});
  empty.AddTopRegion(POINT{40000, 20000});
  EXPECT_EQ(CPanelResultDlg::AutoOffset(empty.m_pData, pEmpty), CPoint(0, 0));
}

}  // namespace
