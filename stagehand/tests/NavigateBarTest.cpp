// The navigator pane on a small board: the texts of its five modes, the via reduction, choosing
// entries (the view moves through the output pane), the search box and the browsing options.
#include "PaneHost.h"

#include <IOutputWnd.h>
#include <apertory/IDCodeManager.h>
#include <base/Registry.h>
#include <boardkeep/IDecalTable.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <corekit/IReg.h>
#include <panes/NavigateCtrls.h>
#include <panes/OutputListBox.h>
#include <stagehand/NavigateBar.h>
#include <testing/PromptScript.h>
#include <ui/Edit.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using shtest::CNotifyOwner;
using shtest::CPaneHost;
using shtest::FindItem;
using shtest::TreeText;

// Runs CNavigateBar in an owner window over a small board built in memory and checks what its tree
// shows and what a choice in it causes. SetUp connects the recording output pane to the manager,
// builds the board and then creates the navigator. A test picks a mode with OnMode, which refills
// the tree, and reads it with TreeText or clicks an entry. The moves that follow end in
// CRecordingOutput, which keeps features and nets in separate lists. The options live in the
// registry and outlast a pane, so they are reset around the tests.
constexpr UINT ID_MODE_PART = 35014, ID_MODE_NET = 35015, ID_MODE_OUTLINE = 35016, ID_MODE_PROBE = 35017,
               ID_MODE_NAIL = 35018;

struct CRecordingOutput : IOutputWnd {
  void OutputText(const char*, ILayer*, IFeature*) override {}
  void OutputNet(const char*, int) override {}
  void ResetContent() override {}
  void NextSel(int) override {}
  void OutputPos(const char*, ILayer*, POINT*) override {}
  // Activates the layer as the output pane does.
  void MoveToFeature(ILayerList* pList, int bCloseOther, IGraphicWnd*, ILayer* pLayer, IFeature* pFeature,
                     int bSetFocus, int bPanOnly) override {
    // The shared activation code really changes the layer list, so a test can compare the current
    // layer before and after a move.
    COutputListBox::ActivateLayer(pList, nullptr, pLayer, bCloseOther);
    // The braces fill Move in its field order, so a new field has to be added in both places. The
    // pointers are kept without a reference and serve for comparison by address.
    m_moves.push_back({pLayer, pFeature, bCloseOther, bSetFocus, bPanOnly});
  }
  void MoveToNet(int nNet) override { m_nets.push_back(nNet); }

  struct Move {
    ILayer* pLayer;
    IFeature* pFeature;
    int bCloseOther, bSetFocus, bPanOnly;
  };
  std::vector<Move> m_moves;
  std::vector<int> m_nets;
};

class NavigateBarTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_host.m_manager.SetOutputWnd(&m_output);
    BuildBoard();
    ASSERT_TRUE(m_owner.Make());
    IReg::RegDeleteKeyTree("Vexa-Cam\\Stagehand");  // the options start at their defaults
    // The constructor alone loads the options, as the last test shows with a pane that has no
    // window. The registry key must therefore be gone before this line.
    m_bar = std::make_unique<CNavigateBar>();
    m_bar->SetFunctionModuleInfo(&m_host.m_manager);
    ASSERT_TRUE(m_bar->Create("Navigator", &m_owner, CRect(0, 0, 300, 500), TRUE, 5004, WS_CHILD | WS_VISIBLE));
  }
  void TearDown() override {
    // The pane is a child of m_owner, so it goes first, while its parent window still exists.
    m_bar.reset();
    m_owner.DestroyWindow();
  }

  IIctGraphicData* Data() { return static_cast<IIctGraphicData*>(m_host.Data()); }
  IIctPhysicLayer* AddLayer(const char* name, int nType) {
    auto* p = static_cast<IIctPhysicLayer*>(Data()->GetLayerList()->CreateLayer(LAYER_KIND_GRAPHIC));
    p->SetName(name);
    p->SetLayerType(nType);
    // AddPad uses code 10 and logic layer 0, so a layer needs both this circle and the logic layer
    // added next.
    p->GetDCodeManager()->AddCircle(1000, 10, 0);
    p->AddLogicLayer()->SetPolarity(1);
    return p;
  }
  IPad* AddPad(IIctPhysicLayer* pLayer, POINT pt, int nNet, bool bHole) {
    IPad* p = pLayer->GetLogicLayer(0)->AddPad();
    p->SetCenterAndDCode(pt, 10);
    p->SetNet(nNet);
    if (bHole) p->SetHole(&pt, 500, 500);
    return p;
  }
  // Places a nail at the centre of its owner pad and hands it back, so that the caller can change
  // it further, as BuildBoard does to delete nail 7.
  IMapPt* AddNail(IIctPhysicLayer* pLayer, IPad* pOwner, int nNumber) {
    IMapPt* p = GetICreateGraphicObj()->CreateMapPt();
    POINT pt{};
    pOwner->GetCenter(&pt);
    p->SetOwner(pOwner, pt);
    p->SetNumber(nNumber);
    pLayer->GetMapManager()->AddMapPt(p);
    return p;
  }

  // Nets: 0 GND (a pin, a through via and a pin at the same place as a via), 1 unnamed (a top
  // via and a bottom via), 2 "VCC%s" (a bottom pin), 3 INNER (pads on an inner layer only).
  void BuildBoard() {
    // The tree shows coordinates divided by 100: a pad at 5000 reads X50.00.
    m_pTop = AddLayer("TOP", LAYER_TYPE_TOP);
    m_pBottom = AddLayer("BOTTOM", LAYER_TYPE_BOTTOM);
    IIctPhysicLayer* pInner = AddLayer("INNER", LAYER_TYPE_SIGNAL);
    Data()->SetNetCount(4);
    // Net 1 is left without a name and is listed as Net1. Net names come out in upper case and a %
    // in them stays plain text, so VCC%s reads VCC%S.
    Data()->SetNetName(0, "GND");
    Data()->SetNetName(2, "VCC%s");
    Data()->SetNetName(3, "INNER");
    m_pPin1 = AddPad(m_pTop, {9000, 1000}, 0, false);
    IPad* pPin2 = AddPad(m_pBottom, {7000, 7000}, 2, false);
    IPad* pPin3 = AddPad(m_pTop, {4000, 4000}, 0, true);
    AddPad(m_pBottom, {4000, 4000}, 0, true);  // a pin's hole seen from the other side
    // Two pads with holes at one place on opposite sides make a single entry, VIA1 O. Pads on one
    // side read T or B instead, and the pad on the inner layer gives its net no entry below the
    // heading.
    m_pVia = AddPad(m_pTop, {5000, 5000}, 0, true);
    AddPad(m_pBottom, {5000, 5000}, 0, true);
    AddPad(m_pTop, {2000, 2000}, 1, false);
    AddPad(m_pBottom, {3000, 3000}, 1, false);
    AddPad(pInner, {6000, 6000}, 3, false);

    IPartManager* pParts = Data()->GetPartManager();
    IPart* pU1 = pParts->CreatePart(nullptr);
    pU1->SetName("U1");
    pU1->AddPin(m_pPin1, 1, m_pTop);
    pU1->AddPin(pPin2, 2, m_pBottom);
    pU1->AddPin(pPin3, 3, m_pTop);
    // Index 0 is the pin added first. Pins without a name show their number, so U1 lists A%d, 3
    // and 2; unlike net names, pin names keep their case.
    pU1->SetPinName(0, "A%d");
    pU1->SetDecal(0);
    IPart* pR1 = pParts->CreatePart(nullptr);
    pR1->SetName("R1");
    // The decal is an index into the table filled below, which holds SO8 at 0 and DIP at 1. Index
    // 7 finds nothing, so outline mode lists R1 under Undefined.
    pR1->SetDecal(7);
    IPart* pGone = pParts->CreatePart(nullptr);
    pGone->SetName("GONE");
    pGone->SetDeleted(TRUE);
    Data()->GetDecalTable()->AddDecal("SO8");
    Data()->GetDecalTable()->AddDecal("DIP");

    // The nail number shown belongs to the whole net: pin 3 has no nail of its own and still reads
    // Nail:12, because pin 1 is on GND too.
    AddNail(m_pTop, m_pPin1, 12);
    AddNail(m_pTop, m_pVia, 7)->SetDeleted(TRUE);  // deleted: no nail number, still a nail entry
    AddNail(m_pBottom, pPin2, 105);

    PROBE_TYPE_ENTRY type;
    type.sName = "P100";
    Data()->GetProbeDB()->SetProbeType(0, 0, &type);
    m_pProbe = m_pTop->GetProbeList()->CreateProbe(0, 0, POINT{9000, 1000});
    m_pProbe->AttachTo(m_pPin1);
    m_pProbe->SetTypeIndex(0);
    // Attached to no pad, this probe has no net in its text and comes under Undefined as X30.00
    // Y30.00 B.
    m_pBottom->GetProbeList()->CreateProbe(0, 5, POINT{3000, 3000});
    IPad* pBackup = AddPad(m_pTop, {8000, 8000}, 1, false);
    const POINT tp{8000, 8000};
    // The probe on this pad is left out of probe mode: P100 and Undefined count one probe each,
    // although three are created. In net mode the pad still appears, as VIA3 T(X80.00 Y80.00).
    pBackup->SetTestPoint(&tp);
    pBackup->SetExtInt(3);
    m_pTop->GetProbeList()->CreateProbe(0, 0, tp)->AttachTo(pBackup);
  }

  CPaneHost m_host;
  CRecordingOutput m_output;
  CNotifyOwner m_owner;
  std::unique_ptr<CNavigateBar> m_bar;
  IIctPhysicLayer* m_pTop = nullptr;
  IIctPhysicLayer* m_pBottom = nullptr;
  IPad* m_pPin1 = nullptr;
  IPad* m_pVia = nullptr;
  IProbe* m_pProbe = nullptr;
};

TEST_F(NavigateBarTest, EachModeListsItsEntriesWithTheirTexts) {
  const struct {
    UINT nMode;
    // Siblings are parted by a bar and children follow their parent in brackets. The brackets in
    // "[Nail: 12]" and "[1]" belong to the text of the entry itself; -1 means that the net has no
    // nail number.
    const char* tree;
  } cases[] = {
      {ID_MODE_PART, "R1 | U1[CP A%d(GND)(Nail:12) | CP 3(GND)(Nail:12) | CP 2(VCC%S)(Nail:105)]"},
      {ID_MODE_NET,
       "GND [Nail: 12][U1.A%d | U1.3 | VIA1 O(X50.00 Y50.00)] | INNER [Nail: -1] | Net1 [Nail: -1][VIA1 "
       "T(X20.00 Y20.00) | VIA2 B(X30.00 Y30.00) | VIA3 T(X80.00 Y80.00)] | VCC%S [Nail: 105][U1.2]"},
      {ID_MODE_OUTLINE, "DIP | SO8[U1] | Undefined[R1]"},
      {ID_MODE_PROBE, "P100 [1][X90.00 Y10.00 T [GND]] | Undefined [1][X30.00 Y30.00 B]"},
      {ID_MODE_NAIL, "    7.GND |    12.GND |   105.VCC%S"},
  };
  // One pane runs through the five modes, so entries left over from the mode before would show up
  // in the next text.
  for (const auto& c : cases) {
    m_bar->OnMode(c.nMode);
    EXPECT_EQ(TreeText(m_bar->GetTree()), c.tree) << c.nMode;
  }
}

TEST_F(NavigateBarTest, ChoosingAnEntryMovesTheViewThroughTheOutputPane) {
  m_bar->OnMode(ID_MODE_PART);
  m_pPin1->SetDeleted(TRUE);  // after the refill: the pane still holds it
  m_bar->GetTree().Click(FindItem(m_bar->GetTree(), "CP A%d(GND)(Nail:12)"));
  ASSERT_EQ(m_output.m_moves.size(), 1u);
  EXPECT_EQ(m_output.m_moves[0].pFeature, m_pPin1);
  EXPECT_EQ(m_output.m_moves[0].pLayer, m_pTop);
  // The pane hands its options over with the move; by default pan only is on and the other two are
  // off.
  EXPECT_EQ(m_output.m_moves[0].bCloseOther, 0);
  EXPECT_EQ(m_output.m_moves[0].bSetFocus, 0);
  EXPECT_EQ(m_output.m_moves[0].bPanOnly, 1);

  m_bar->OnMode(ID_MODE_NET);
  m_bar->GetTree().Click(FindItem(m_bar->GetTree(), "GND [Nail: 12]"));
  m_bar->GetTree().Click(FindItem(m_bar->GetTree(), "VCC%S [Nail: 105]"));
  // A heading passes on the index of its net, not its place in the tree: VCC%S is the fourth
  // heading but net 2.
  EXPECT_EQ(m_output.m_nets, (std::vector<int>{0, 2}));

  m_bar->OnMode(ID_MODE_OUTLINE);
  m_bar->GetTree().Click(FindItem(m_bar->GetTree(), "DIP"));  // a plain heading does nothing
  EXPECT_EQ(m_output.m_moves.size(), 1u);
  EXPECT_EQ(m_output.m_nets.size(), 2u);
}

TEST_F(NavigateBarTest, TheSearchSelectsTheFirstTopLevelEntryThatBeginsWithTheText) {
  m_bar->OnMode(ID_MODE_NAIL);
  CTreeCtrl& tree = m_bar->GetTree();
  // Setting the text starts the search. Nail numbers are right-aligned to five characters, so 12
  // has three blanks before it, and the search must skip them to match.
  m_bar->GetSearchBox().SetWindowText("12");
  ASSERT_NE(tree.GetSelectedItem(), nullptr);
  EXPECT_EQ(tree.GetItemText(tree.GetSelectedItem()), "   12.GND");
  ASSERT_EQ(m_output.m_moves.size(), 1u);
  EXPECT_EQ(m_output.m_moves[0].pLayer, m_pTop);
  m_bar->GetSearchBox().SetWindowText("x");  // no match: the selection stays
  EXPECT_EQ(tree.GetItemText(tree.GetSelectedItem()), "   12.GND");
  m_bar->GetSearchBox().SetWindowText("");  // empty: the first entry
  EXPECT_EQ(tree.GetItemText(tree.GetSelectedItem()), "    7.GND");

  m_bar->OnMode(ID_MODE_NET);
  m_bar->GetSearchBox().SetWindowText("vcc%");  // case-insensitive; children are not searched
  EXPECT_EQ(tree.GetItemText(tree.GetSelectedItem()), "VCC%S [Nail: 105]");
  // Just the pins below the nets begin with this text, so nothing matches and the earlier
  // selection stands.
  m_bar->GetSearchBox().SetWindowText("U1.");
  EXPECT_EQ(tree.GetItemText(tree.GetSelectedItem()), "VCC%S [Nail: 105]");
}

// The search moves the view to what it finds and leaves the work layer the user chose; choosing
// the entry in the tree makes its layer the work layer.
TEST_F(NavigateBarTest, TheSearchKeepsTheWorkLayerAndChoosingAnEntryTakesIts) {
  ILayerList* pList = Data()->GetLayerList();
  const int nBottom = pList->IndexOf(m_pBottom);
  const int nTop = pList->IndexOf(m_pTop);
  // Nails 7 and 12 both lie on TOP, so with BOTTOM as the work layer any switch shows in the
  // index.
  pList->SetCurrentLayer(nBottom);
  m_bar->OnMode(ID_MODE_NAIL);
  m_bar->GetSearchBox().SetWindowText("12");
  ASSERT_EQ(m_output.m_moves.size(), 1u);
  EXPECT_EQ(m_output.m_moves[0].pLayer, m_pTop);
  // MoveToFeature has activated TOP during the search, so the old work layer must be back by the
  // time the search returns.
  EXPECT_EQ(pList->GetCurrentLayerIndex(), nBottom);
  m_bar->GetTree().Click(FindItem(m_bar->GetTree(), "    7.GND"));
  EXPECT_EQ(pList->GetCurrentLayerIndex(), nTop);
}

TEST_F(NavigateBarTest, TheBrowsingOptionsToggleFromTheTreeMenuAndAreKept) {
  // The answer is queued first, because the menu is answered while the click is being handled. The
  // returned id is the chosen command: 35001 toggles closing the other layers, and 35019 below
  // toggles pan only.
  vx::test::Prompts().ExpectMenu([](const vx::MenuPrompt& p) {
    EXPECT_EQ(p.items.size(), 3u);
    // EXPECT does not end the test, so the size is checked again before item 2 is read.
    EXPECT_TRUE(p.items.size() == 3 && p.items[2].bChecked);  // pan only is on
    return 35001u;
  });
  CRect rc;
  m_bar->GetTree().GetClientRect(&rc);
  m_bar->GetTree().SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(rc.CenterPoint().x, rc.CenterPoint().y));
  EXPECT_TRUE(m_bar->IsCloseOtherLayer());
  vx::test::Prompts().ExpectMenu(35019u);
  m_bar->ShowTreeMenu(CPoint(0, 0));
  EXPECT_FALSE(m_bar->IsPanOnly());

  {
    CNavigateBar again;  // kept when chosen, while the pane still lives
    EXPECT_TRUE(again.IsCloseOtherLayer());
    EXPECT_FALSE(again.IsSetFocusFeature());
    EXPECT_FALSE(again.IsPanOnly());
    EXPECT_EQ(again.GetMode(), ID_MODE_PART);  // the mode is not kept
  }
  // Test processes share the settings, so the options toggled here are removed again.
  IReg::RegDeleteKeyTree("Vexa-Cam\\Stagehand");
}

}  // namespace
