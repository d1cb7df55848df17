// The display toggles and the net browsing commands on the tool tests' board view: what each
// does to the view's engine, the preview pane and the layers, their check marks and enable rules,
// and the browsed net's status text.
#include "ToolFixture.h"

#include <DialogScript.h>
#include <IPreviewWnd.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IPhysicLayer.h>
#include <corekit/IZoom.h>
#include <strakel/BrowseNet.h>
#include <strakel/DisplayToggles.h>
#include <testing/PromptScript.h>

#include <memory>
#include <vector>

#include "res/StrakelResource.h"

namespace {

using sktest::ToolTest;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

// What an update handler set.
class CRecordedCmdUI : public CCmdUI {
public:
  // Nothing is passed on to the base class; the call is only noted. The fields start at -1, so an
  // expected 0 is met only if the handler really called Enable or SetCheck, not if it left the
  // item alone.
  void Enable(BOOL bOn) override { m_nEnabled = bOn ? 1 : 0; }
  void SetCheck(int nCheck) override { m_nCheck = nCheck; }
  int m_nEnabled = -1;
  int m_nCheck = -1;
};

// Stands in for the preview pane. It owns a drawing engine separate from the view's, so a test can
// tell whether a command reached both, and it counts repaints instead of painting.
class CPreviewStub : public IPreviewWnd {
public:
  CPreviewStub() : m_pDraw(GetICreateGraphicObj()->CreateDraw()) {}
  ~CPreviewStub() { m_pDraw->Release(); }
  void ViewLocateAll(RECT*) override {}
  void ViewLocateCur(RECT*) override {}
  void ViewFeatures(CPtrArray*, ILayer*) override {}
  IDraw* GetDraw() override { return m_pDraw; }
  void Invalidate() override { ++m_nInvalidated; }
  IDraw* m_pDraw;
  int m_nInvalidated = 0;
};

class DisplayCommandTest : public ToolTest {
protected:
  void SetUp() override {
    ToolTest::SetUp();
    m_manager.SetPreviewWnd(&m_preview);
    // The browse state is shared by every engine of the process.
    Draw()->SetBrowseNetMode(0);
    // Setting a net also switches browse mode on, so the mode has to be cleared once more after
    // this line. Otherwise the tests would start while browsing.
    Draw()->SetBrowseNet(0);
    Draw()->SetBrowseNetMode(0);
    Draw()->SetShowBrowseBk(FALSE);
  }
  // The manager holds a plain pointer to the m_preview member, so it is taken away before the
  // fixture and the stub go.
  void TearDown() override {
    m_manager.SetPreviewWnd(nullptr);
    ToolTest::TearDown();
  }

  IDraw* Draw() { return m_pView->GetDraw(); }
  IGraphicData* Data() { return m_manager.GetGraphicData(); }

  void Run(IFunctionModule& module) { module.OnCommand(&m_manager); }
  // Each call uses a new recorder, so a result left over from an earlier update cannot satisfy a
  // check.
  CRecordedCmdUI Update(IFunctionModule& module) {
    CRecordedCmdUI ui;
    module.OnUpdateCommand(&m_manager, &ui);
    return ui;
  }
  // Layers start visible, so one found hidden afterwards was hidden by the command under test. The
  // order of the calls is the order in the layer list, which decides which bottom layer is the
  // last.
  ILayer* AddTypedLayer(int nType, int nKind = LAYER_KIND_GRAPHIC) {
    ILayer* pLayer = Data()->GetLayerList()->CreateLayer(nKind);
    pLayer->SetLayerType(nType);
    pLayer->SetVisible(TRUE);
    return pLayer;
  }
  // Nets are numbered from 0, so a count of 5 allows nets 0 to 4.
  void SetNets(int nCount) { Data()->SetNetCount(nCount); }

  CPreviewStub m_preview;
};

TEST_F(DisplayCommandTest, VisibilityTogglesInvertAndCheckTheEngineSwitch) {
  struct Case {
    std::unique_ptr<IFunctionModule> pModule;
    // Pairs each command with the engine getter it should flip, so one loop covers all three.
    BOOL (IDraw::*pfnGet)();
  };
  std::vector<Case> cases;
  cases.push_back({std::make_unique<CFunctionD_ShowLine>(), &IDraw::GetLineVisible});
  cases.push_back({std::make_unique<CFunctionD_ShowPad>(), &IDraw::GetPadVisible});
  cases.push_back({std::make_unique<CFunctionD_ShowUnitGraphic>(), &IDraw::GetShowUnitGraphic});
  for (auto& c : cases) {
    // Works from whatever state the engine is in. If the switch starts on, the check mark goes 1,
    // 0, 1 over the two runs, and the engine ends as it began.
    const BOOL bStart = (Draw()->*c.pfnGet)();
    EXPECT_EQ(Update(*c.pModule).m_nCheck, bStart ? 1 : 0);
    Run(*c.pModule);
    EXPECT_EQ((Draw()->*c.pfnGet)(), !bStart);
    EXPECT_EQ(Update(*c.pModule).m_nCheck, bStart ? 0 : 1);
    Run(*c.pModule);
    EXPECT_EQ((Draw()->*c.pfnGet)(), bStart);
    EXPECT_EQ(Update(*c.pModule).m_nCheck, bStart ? 1 : 0);
  }
}

TEST_F(DisplayCommandTest, WidthStyleCyclesInTheViewAndThePreview) {
  // The argument is the width style that the command sets; -1 instead steps to the next one, going
  // from 2 back to 0.
  CFunctionD_OptionWidthStyle on(0), outline(1), off(2), cycle(-1);
  Run(on);
  EXPECT_EQ(Draw()->GetLineWidthStyle(), 0);
  for (int nExpected : {1, 2, 0}) {
    Run(cycle);
    EXPECT_EQ(Draw()->GetLineWidthStyle(), nExpected);
    EXPECT_EQ(m_preview.m_pDraw->GetLineWidthStyle(), nExpected);
  }
  // One repaint for the first command and one for each of the three steps of the cycle.
  EXPECT_EQ(m_preview.m_nInvalidated, 4);
  // The outline item is checked only while the style is 1; the cycle is never checked.
  EXPECT_EQ(Update(outline).m_nCheck, 0);
  Run(outline);
  EXPECT_EQ(Update(outline).m_nCheck, 1);
  EXPECT_EQ(Update(on).m_nCheck, 0);
  EXPECT_EQ(Update(cycle).m_nCheck, 0);
  Run(off);
  EXPECT_EQ(m_preview.m_pDraw->GetLineWidthStyle(), 2);
  EXPECT_EQ(Update(off).m_nCheck, 1);
}

// The bottom layers stand on both sides of the others in the list, and the top layer starts as
// current. The command therefore has to pick the later of the two bottoms and also take the
// current mark from the top.
TEST_F(DisplayCommandTest, BottomSideShowsItsLayersMakesTheLastBottomCurrentAndMirrors) {
  ILayer* pTop = AddTypedLayer(LAYER_TYPE_TOP);
  ILayer* pBottom1 = AddTypedLayer(LAYER_TYPE_BOTTOM);
  ILayer* pSignal = AddTypedLayer(LAYER_TYPE_SIGNAL);
  ILayer* pDrill = AddTypedLayer(LAYER_TYPE_DRILL, LAYER_KIND_DRILL);
  ILayer* pMask = AddTypedLayer(LAYER_TYPE_SOLDERMASK_BOTTOM);
  ILayer* pSilkTop = AddTypedLayer(LAYER_TYPE_SILKSCREEN_TOP);
  ILayer* pSilkBottom = AddTypedLayer(LAYER_TYPE_SILKSCREEN_BOTTOM);
  ILayer* pBottom2 = AddTypedLayer(LAYER_TYPE_BOTTOM);
  pTop->SetCurrent(TRUE);

  CFunctionD_ViewSides bottom(1), top(0);
  Run(bottom);
  for (ILayer* pShown : {pBottom1, pBottom2, pDrill, pSilkBottom}) EXPECT_TRUE(pShown->IsVisible());
  // The bottom solder mask is hidden too: belonging to the bottom side is not enough, and only the
  // copper, silkscreen and drill layers are shown.
  for (ILayer* pHidden : {pTop, pSignal, pMask, pSilkTop}) EXPECT_FALSE(pHidden->IsVisible());
  EXPECT_TRUE(pBottom2->IsCurrent());
  EXPECT_FALSE(pBottom1->IsCurrent());
  EXPECT_FALSE(pTop->IsCurrent());
  EXPECT_EQ(m_pView->GetZoom()->GetMirrorMode(), 1u);

  // Run straight after the bottom view, without a reset, so it must bring back layers that the
  // other command hid and also clear the mirroring.
  Run(top);
  EXPECT_TRUE(pTop->IsCurrent());
  EXPECT_TRUE(pSilkTop->IsVisible());
  EXPECT_FALSE(pBottom2->IsVisible());
  EXPECT_EQ(m_pView->GetZoom()->GetMirrorMode(), 0u);
}

// The old current layer is not kept as a fallback. With no top layer to take over, the list
// reports -1, so code that follows a side change has to cope with having no current layer.
TEST_F(DisplayCommandTest, TopSideWithoutTopLayerLeavesNoLayerCurrent) {
  ILayer* pBottom = AddTypedLayer(LAYER_TYPE_BOTTOM);
  pBottom->SetCurrent(TRUE);
  CFunctionD_ViewSides top(0);
  Run(top);
  EXPECT_FALSE(pBottom->IsCurrent());
  EXPECT_FALSE(pBottom->IsVisible());
  EXPECT_EQ(Data()->GetLayerList()->GetCurrentLayerIndex(), -1);
}

TEST_F(DisplayCommandTest, BrowseModeNeedsANetAndFallsBackToNetZero) {
  CFunctionD_BrowseNetMode mode;
  // No net count has been set yet, so there is nothing to browse and the command is disabled.
  EXPECT_EQ(Update(mode).m_nEnabled, 0);
  SetNets(5);
  EXPECT_EQ(Update(mode).m_nEnabled, 1);
  EXPECT_EQ(Update(mode).m_nCheck, 0);
  // The engine still remembers net 7 of an earlier, larger board.
  Draw()->SetBrowseNet(7);
  // Setting the net turned the mode on. It is switched off again so that the next run turns
  // browsing on and has to deal with the remembered number.
  Draw()->SetBrowseNetMode(0);
  Run(mode);
  EXPECT_EQ(Draw()->GetBrowseNetMode(), 1);
  // Net 7 is outside 0 to 4, so browsing starts at 0 instead. That net has no name, so the status
  // text shows the bare number.
  EXPECT_EQ(Draw()->GetBrowseNet(), 0);
  EXPECT_EQ(Update(mode).m_nCheck, 1);
  EXPECT_STREQ(m_pView->m_sStatus, "Current net: 0");
}

TEST_F(DisplayCommandTest, BrowseModeOffKeepsTheNetForTheNextTimeOn) {
  SetNets(5);
  Data()->SetNetName(3, "GND");
  CFunctionD_BrowseNetMode mode;
  // This also turns browse mode on, which is why the first run below switches it off and the
  // second switches it on again. Net 3 is still within the 5 nets, so it is kept.
  Draw()->SetBrowseNet(3);
  Run(mode);
  EXPECT_EQ(Draw()->GetBrowseNetMode(), 0);
  EXPECT_EQ(Draw()->GetBrowseNet(), 3);
  Run(mode);
  EXPECT_EQ(Draw()->GetBrowseNetMode(), 1);
  EXPECT_EQ(Draw()->GetBrowseNet(), 3);
  // A named net shows its name with the number in brackets, where an unnamed one shows only the
  // number.
  EXPECT_STREQ(m_pView->m_sStatus, "Current net: GND(3)");
}

TEST_F(DisplayCommandTest, SteppingThroughNetsAndTheirEnableRules) {
  SetNets(13);
  CFunctionD_BrowseNetFirst first;
  CFunctionD_BrowseNetPrev prev;
  CFunctionD_BrowseNetNext next;
  CFunctionD_BrowseNetLast last;
  CFunctionD_BrowseNetTo to;
  CFunctionD_ShowBrowseBk background;
  // Browsing off: everything but the mode is disabled.
  for (IFunctionModule* pModule :
       std::initializer_list<IFunctionModule*>{&first, &prev, &next, &last, &to, &background})
    EXPECT_EQ(Update(*pModule).m_nEnabled, 0);

  // Run calls the handler directly, whatever the enable state. Going to the first net turns
  // browsing on, and from here the rules depend on the position: at net 0 there is no way back,
  // only forward.
  Run(first);
  EXPECT_EQ(Draw()->GetBrowseNet(), 0);
  EXPECT_EQ(Update(prev).m_nEnabled, 0);
  EXPECT_EQ(Update(first).m_nEnabled, 0);
  EXPECT_EQ(Update(next).m_nEnabled, 1);
  EXPECT_EQ(Update(to).m_nEnabled, 1);
  Run(next);
  EXPECT_EQ(Draw()->GetBrowseNet(), 1);
  Run(prev);
  EXPECT_EQ(Draw()->GetBrowseNet(), 0);
  Run(last);
  // The last of 13 nets is 12. The rules are now the reverse of those at net 0.
  EXPECT_EQ(Draw()->GetBrowseNet(), 12);
  EXPECT_EQ(Update(next).m_nEnabled, 0);
  EXPECT_EQ(Update(last).m_nEnabled, 0);
  EXPECT_EQ(Update(prev).m_nEnabled, 1);
  EXPECT_STREQ(m_pView->m_sStatus, "Current net: 12");

  EXPECT_EQ(Update(background).m_nCheck, 0);
  Run(background);
  EXPECT_TRUE(Draw()->GetShowBrowseBk());
  EXPECT_EQ(Update(background).m_nCheck, 1);
}

TEST_F(DisplayCommandTest, BrowsingToTheBrowsedNetChangesNothing) {
  SetNets(5);
  Draw()->SetBrowseNet(2);
  // A marker text the command would never write. If it survives, the call returned before touching
  // the status line.
  m_pView->m_sStatus = "untouched";
  CFunctionD_BrowseNetTo::DoBrowseNetTo(2, &m_manager, TRUE);
  EXPECT_STREQ(m_pView->m_sStatus, "untouched");
  // A different net goes through to the engine and the status text; 4 is the highest that a board
  // of 5 nets has.
  CFunctionD_BrowseNetTo::DoBrowseNetTo(4, &m_manager, FALSE);
  EXPECT_EQ(Draw()->GetBrowseNet(), 4);
  EXPECT_STREQ(m_pView->m_sStatus, "Current net: 4");
}

TEST_F(DisplayCommandTest, BrowseNetDialogClosesOnlyForAnExistingNet) {
  SetNets(5);
  Draw()->SetBrowseNet(0);
  // Noted inside the dialog and compared after it has closed, one entry for each refused text.
  std::vector<bool> openAfter;
  Prompts().ExpectDialog(IDD_BROWSE_NET, DriveDialog([&](CDialogDriver& d) {
                           // 5 is one past the last net, -1 is below the first, and x is not a
                           // number. The message box opens during the press of OK, so its answer
                           // has to be queued before that press in every round.
                           for (const char* pszTyped : {"5", "-1", "x"}) {
                             // Each is refused with a message: the board's range of nets, or the
                             // standard prompt for a text that is no integer.
                             Prompts().ExpectMessage(IDOK);
                             d.Type(IDC_BROWSE_NET_NO, pszTyped);
                             d.Press(IDOK);
                             openAfter.push_back(!d.Ended());
                           }
                           // The highest valid net is accepted, closes the dialog and becomes the
                           // browsed net.
                           d.Type(IDC_BROWSE_NET_NO, "4");
                           d.Press(IDOK);
                         }));
  CFunctionD_BrowseNetTo to;
  Run(to);
  EXPECT_EQ(openAfter, (std::vector<bool>{true, true, true}));
  EXPECT_EQ(Draw()->GetBrowseNet(), 4);
}

// Without nets even 0 is out of range, so OK leaves the dialog open and Cancel is the only way to
// end the modal loop. Cancelling must not turn browsing on.
TEST_F(DisplayCommandTest, BrowseNetDialogOfABoardWithoutNetsOnlyCancels) {
  bool bOpen = false;
  Prompts().ExpectDialog(IDD_BROWSE_NET, DriveDialog([&](CDialogDriver& d) {
                           d.Type(IDC_BROWSE_NET_NO, "0");
                           d.Press(IDOK);
                           bOpen = !d.Ended();
                           d.Press(IDCANCEL);
                         }));
  CFunctionD_BrowseNetTo to;
  Run(to);
  EXPECT_TRUE(bOpen);
  EXPECT_EQ(Draw()->GetBrowseNetMode(), 0);
}

}  // namespace
