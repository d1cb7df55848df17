// The ICT layer mirror and turn commands on a small ICT board (a component on each side, a probe
// and a wiring-map point with its tip on the top layer, a test layer with a live and a deleted
// test part and a test probe): where each object lands, the map parameters and layer sides of
// the multi-layer commands, and every command undone and redone back to the stored bytes.
#include <DialogScript.h>
#include <IPartWnd.h>
#include <RecordingHost.h>
#include <base/Archive.h>
#include <base/MemFile.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeList.h>
#include <boardkeep/ITestFoot.h>
#include <boardkeep/ITestLayer.h>
#include <boardkeep/ITestPart.h>
#include <boardkeep/ITestProbe.h>
#include <common/QvRef.h>
#include <gtest/gtest.h>
#include <stagehand/SystemManager.h>
#include <stagehand/UndoWndImpl.h>
#include <strakel/PhysicLayerEditor.h>
#include <strakel/UndoAddOrDeleteFeature.h>
#include <testing/PromptScript.h>
#include <ui/ListBox.h>

#include <functional>
#include <vector>
#include <testing/StoredBytes.h>

#include "command/IctLayerTurn.h"
#include "PartPaneCounter.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

using icttest::CPartPaneCounter;

namespace {

// The dialogs of the base commands, from the editing library's resources.
constexpr UINT IDD_ROTATE_LAYERS = 3015;
constexpr UINT IDD_MIRROR_LAYERS = 14033;
constexpr int IDC_TURN_LAYER_LIST = 3038;
constexpr int IDC_TURN_90 = 3040;
constexpr int IDC_TURN_180 = 3041;
constexpr int IDC_TURN_X = 3043;
constexpr int IDC_TURN_Y = 3044;
constexpr int IDC_TURN_SET_TO = 3046;
constexpr int IDC_TURN_MIRROR_Y = 3048;

// The returned pointer is dereferenced while the local point still exists, so callers get a copy
// they can keep across a command and compare with later.
POINT CenterOf(IPart* p) {
  POINT pt;
  return *p->GetCenter(&pt);
}
POINT CenterOf(IPad* p) {
  POINT pt;
  return *p->GetCenter(&pt);
}
POINT CenterOf(ITestProbe* p) {
  POINT pt;
  return *p->GetCenter(&pt);
}
POINT WhereIs(IProbe* p) {
  POINT pt;
  return *p->GetPosition(&pt);
}
POINT WhereIs(IMapPt* p) {
  POINT pt;
  return *p->GetPosition(&pt);
}
POINT FootOf(ITestPart* p) {
  POINT pt;
  return *p->GetFoot(0)->GetCenter(&pt);
}
// Halves with integer division, so an odd sum drops half a unit. The test-layer checks use this
// value instead of fixed numbers, because that layer's extent follows from its objects.
POINT LayerCentre(ILayer* p) {
  RECT rc = {0, 0, 0, 0};
  p->GetRect(&rc, FALSE, nullptr, TRUE, TRUE);
  return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}
RECT TipOf(IMapPt* p) {
  RECT rc;
  return *p->GetTipRect(&rc);
}

// Uses EXPECT, so a wrong x does not hide a wrong y. A failure is reported at these lines and not
// at the caller, which is why the loop over mirror cases sets a trace.
void ExpectPoint(const POINT& pt, LONG x, LONG y) {
  EXPECT_EQ(pt.x, x);
  EXPECT_EQ(pt.y, y);
}

class IctLayerTurnTest : public ::testing::Test {
protected:
  // The undo window is built on the manager, so the manager has to be constructed first; the
  // member order below sees to that. The windows are attached before Build() fills the board.
  IctLayerTurnTest() : m_pUndo(new CUndoWndImpl(&m_manager)) {
    m_manager.SetGraphicWnd(&m_view);
    m_manager.SetUndoWnd(m_pUndo.Get());
    m_manager.SetPartWnd(&m_pane);
    Build();
  }
  // The view and the pane are declared after the manager and so are destroyed before it. Detaching
  // them here keeps the manager from holding pointers to dead windows.
  ~IctLayerTurnTest() override {
    m_manager.SetPartWnd(nullptr);
    m_manager.SetGraphicWnd(nullptr);
  }

  IIctGraphicData* Data() { return dynamic_cast<IIctGraphicData*>(m_manager.GetGraphicData()); }
  ILayerList* List() { return m_manager.GetGraphicData()->GetLayerList(); }
  ICreateGraphicObj* Factory() { return m_manager.GetCreateGraphicObj(); }

  // The order of these calls sets the layer indices that RunDialog ticks: top is 0, bottom 1, and
  // a layer added by a test comes after the test layer at 2.
  IIctPhysicLayer* AddGraphic(const char* pszName, int nType) {
    auto* pLayer = static_cast<IIctPhysicLayer*>(List()->CreateLayer(LAYER_KIND_GRAPHIC));
    pLayer->SetName(pszName);
    pLayer->SetLayerType(nType);
    return pLayer;
  }
  // A two-pin component on the layer, pins 4000 apart in x about the point.
  IPart* AddPart(IIctPhysicLayer* pLayer, const char* pszName, POINT pt, int nAngle) {
    CPhysicLayerEditor editor(pLayer, Factory());
    IPart* pPart = Data()->GetPartManager()->CreatePart(nullptr);
    pPart->SetName(pszName);
    // The pin positions ignore nAngle: U2 at 30 degrees still gets its pins level in y. Being
    // symmetric about pt, they put the component's centre on pt.
    for (LONG dx : {-2000, 2000}) {
      POINT pin = {pt.x + dx, pt.y};
      pPart->AddPin(editor.AddPad_Circle(&pin, 1000), 0, pLayer);
    }
    pPart->SetAngle(nAngle);
    // Comes after the pins and the angle are set, since the rectangles are derived from them.
    pPart->CalcRects();
    return pPart;
  }
  // The board: "top" with pads from (0, 0) to (100000, 60000), so its centre is (50000, 30000).
  void Build() {
    m_pTop = AddGraphic("top", LAYER_TYPE_TOP);
    CPhysicLayerEditor editor(m_pTop, Factory());
    for (POINT pt : {POINT{0, 0}, POINT{100000, 60000}}) editor.AddPad_Circle(&pt, 1000);
    m_pTopPart = AddPart(m_pTop, "U1", {20000, 10000}, 0);
    m_pProbe = m_pTop->GetProbeList()->CreateProbe(2, 0, POINT{30000, 50000});
    m_pMapPt = Factory()->CreateMapPt();
    m_pMapPt->SetPosition(POINT{60000, 20000});
    // The tip is 4000 wide and 2000 high, so a quarter turn shows as swapped sides, which a square
    // tip would hide.
    const RECT tip = {70000, 20000, 74000, 22000};
    m_pMapPt->SetTipRect(&tip);
    m_pTop->GetMapManager()->AddMapPt(m_pMapPt);
    m_pBottom = AddGraphic("bottom", LAYER_TYPE_BOTTOM);
    m_pBottomPart = AddPart(m_pBottom, "U2", {40000, 20000}, 30);
    m_pTest = static_cast<ITestLayer*>(List()->CreateLayer(LAYER_KIND_TEST));
    m_pTest->SetName("test");
    m_pTest->CreateTestPad()->SetCenter(POINT{10000, 0});
    // Creates T1 live with its foot at (10000, 0), then T2 deleted with its foot at (10000, 5000).
    // m_testParts therefore holds the live part at index 0 and the deleted one at index 1, which
    // the tests rely on.
    for (bool bDeleted : {false, true}) {
      ITestPart* pPart = m_pTest->CreateTestPart();
      pPart->SetNameAndAngle(bDeleted ? "T2" : "T1", 10);
      pPart->CreateFoot()->SetCenter(POINT{10000, bDeleted ? 5000 : 0});
      pPart->CalcRect(m_pTest->GetDCodeManager());
      pPart->SetDeleted(bDeleted);
      m_testParts.push_back(pPart);
    }
    m_pTestProbe = m_pTest->CreateTestProbe();
    m_pTestProbe->Init(POINT{0, 10000});
    // The region is 40000 by 20000 with 4 by 2 cells, and the two digit flags differ. The unequal
    // pairs make an exchange of the axes visible after a quarter turn.
    ICT_PARA* pPara = Data()->GetIctPara();
    ::SetRect(&pPara->rcMapRegion, 0, 0, 40000, 20000);
    pPara->nRegionCountX = 4;
    pPara->nRegionCountY = 2;
    pPara->bLeftToRight = 0;
    pPara->bBottomToTop = 0;
    pPara->bDigitsAcross = 1;
    pPara->bDigitsDown = 0;
  }
  // Sets the flag on every layer, so exactly one is current. OnCommand receives just the manager,
  // and the current layer is how RunOn tells a command where to work.
  void MakeWork(ILayer* pLayer) {
    for (int i = 0; i < List()->GetLayerCount(); ++i) List()->GetLayer(i)->SetCurrent(List()->GetLayer(i) == pLayer);
  }
  /// Runs a single-layer command on the layer, answering Yes.
  void RunOn(ILayer* pLayer, IFunctionModule* pModule) {
    MakeWork(pLayer);
    CQvRef<IFunctionModule> module(pModule);
    // The answer has to be queued before OnCommand, which asks its question while it runs.
    Prompts().ExpectMessage(IDYES);
    module->OnCommand(&m_manager);
  }
  /// Runs a multi-layer command whose dialog ticks exactly the named layers.
  void RunDialog(IFunctionModule* pModule, UINT nDialog, std::vector<int> ticked,
                 const std::function<void(CDialogDriver&)>& choose) {
    CQvRef<IFunctionModule> module(pModule);
    Prompts().ExpectDialog(nDialog, DriveDialog([&](CDialogDriver& d) {
                             auto* pList = dynamic_cast<CCheckListBox*>(d.Item(IDC_TURN_LAYER_LIST));
                             // Clears the ticks the dialog opened with, so that the result depends
                             // on the given indices alone. The test's own choices follow, and OK
                             // comes last because it closes the dialog.
                             for (int i = 0; i < pList->GetCount(); ++i) pList->SetCheck(i, 0);
                             for (int i : ticked) pList->SetCheck(i, 1);
                             choose(d);
                             d.Press(IDOK);
                           }));
    module->OnCommand(&m_manager);
  }
  // Serialises the whole board. Comparing these bytes before a command and after its undo also
  // catches changes in objects that no test looks at by name.
  std::vector<BYTE> Store() {
    return vx::test::StoredBytes([this](CArchive& ar) { m_manager.GetGraphicData()->Serialize(ar, nullptr); });
  }

  // The declaration order matters: the manager comes before the view, the pane and the undo
  // window, so it is constructed first and destroyed last.
  CSystemManager m_manager{GetICreateGraphicObj()};
  CRecordingGraphicWnd m_view;
  CPartPaneCounter m_pane;
  CQvRef<CUndoWndImpl> m_pUndo;
  // Plain pointers into the board that the manager holds; the fixture does not release them.
  IIctPhysicLayer* m_pTop = nullptr;
  IIctPhysicLayer* m_pBottom = nullptr;
  ITestLayer* m_pTest = nullptr;
  IPart* m_pTopPart = nullptr;
  IPart* m_pBottomPart = nullptr;
  IProbe* m_pProbe = nullptr;
  IMapPt* m_pMapPt = nullptr;
  std::vector<ITestPart*> m_testParts;
  ITestProbe* m_pTestProbe = nullptr;
};

// Every case is undone at the end of its pass, so each starts from the same board and the expected
// positions need not build on one another.
TEST_F(IctLayerTurnTest, MirrorsMoveComponentsProbesAndTheMapAboutTheLayerCentre) {
  // About (50000, 30000): the component at (20000, 10000), the probe at (30000, 50000), the map
  // point at (60000, 20000) with its tip centred on (72000, 21000).
  const struct {
    // Type 0 takes x to 100000 - x, type 1 takes y to 60000 - y, and type 2 does both. The
    // component at (20000, 10000) thus lands on (80000, 10000), (20000, 50000) and (80000, 50000).
    // Its angle of 0 becomes 180 whenever y is mirrored.
    UINT nType;
    POINT ptPart;
    int nAngle;
    POINT ptProbe, ptMap, ptTip;
  } cases[] = {
      {0, {80000, 10000}, 0, {70000, 50000}, {40000, 20000}, {28000, 21000}},
      {1, {20000, 50000}, 180, {30000, 10000}, {60000, 40000}, {72000, 39000}},
      {2, {80000, 50000}, 180, {70000, 10000}, {40000, 40000}, {28000, 39000}},  // a half turn
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nType);
    const std::vector<BYTE> before = Store();
    m_pane.m_nUpdates = 0;
    RunOn(m_pTop, new CFunction_IctMirrorLayer(c.nType));
    ExpectPoint(CenterOf(m_pTopPart), c.ptPart.x, c.ptPart.y);
    EXPECT_EQ(m_pTopPart->GetAngle(), c.nAngle);
    ExpectPoint(WhereIs(m_pProbe), c.ptProbe.x, c.ptProbe.y);
    ExpectPoint(WhereIs(m_pMapPt), c.ptMap.x, c.ptMap.y);
    const RECT tip = TipOf(m_pMapPt);
    ExpectPoint(POINT{(tip.left + tip.right) / 2, (tip.top + tip.bottom) / 2}, c.ptTip.x, c.ptTip.y);
    // The width has to stay positive: mirroring exchanges the left and right edges, so a tip
    // rectangle left unordered would give -4000 here.
    EXPECT_EQ(tip.right - tip.left, 4000);
    // The component on the other layer must stay where it was.
    ExpectPoint(CenterOf(m_pBottomPart), 40000, 20000);
    // One refresh per command, however many components it moves. The count is read before the
    // undo, which may refresh the pane as well.
    EXPECT_EQ(m_pane.m_nUpdates, 1);
    m_pUndo->OnEditUndo();
    EXPECT_EQ(Store(), before) << "undo";
  }
}

TEST_F(IctLayerTurnTest, TurnsCarryAnglesByTheirSideAndTheMapOnce) {
  const std::vector<BYTE> before = Store();
  // The bottom layer's centre is its component's: (40000, 20000).
  RunOn(m_pBottom, new CFunction_IctRotateLayer(90));
  // The net effect on the bottom side is 30 - 90 = -60, kept as 300: the angle falls by the turn,
  // while on the top side it rises by it.
  EXPECT_EQ(m_pBottomPart->GetAngle(), 300) << "180 - 30 = 150, + 90 = 240, 180 - 240 = -60";
  EXPECT_EQ(m_pTopPart->GetAngle(), 0);
  RunOn(m_pTop, new CFunction_IctRotateLayer(90));
  EXPECT_EQ(m_pTopPart->GetAngle(), 90);
  // About (50000, 30000): (20000, 10000) to (70000, 0); the map point (60000, 20000) to
  // (60000, 40000) once; its 4000 x 2000 tip stands up and its label turns.
  ExpectPoint(CenterOf(m_pTopPart), 70000, 0);
  ExpectPoint(WhereIs(m_pProbe), 30000, 10000);
  // Turning the map point twice, say once as an object of the layer and once with the map, would
  // put it at (40000, 40000).
  ExpectPoint(WhereIs(m_pMapPt), 60000, 40000);
  const RECT tip = TipOf(m_pMapPt);
  EXPECT_EQ(tip.right - tip.left, 2000);
  EXPECT_EQ(tip.bottom - tip.top, 4000);
  EXPECT_EQ(m_pMapPt->IsTipHorizontal(), 0);
  // Undo runs backwards: the first call takes back the turn of the top layer, the second that of
  // the bottom layer.
  m_pUndo->OnEditUndo();
  m_pUndo->OnEditUndo();
  EXPECT_EQ(Store(), before);
}

TEST_F(IctLayerTurnTest, LoadedAnglesAndFarPointsStayInRange) {
  // 725 + 90 = 815, and taking off two full turns leaves the 95 expected below.
  m_pTopPart->SetAngle(725);  // as an old job may hold it
  CPoint ptFar(-200000000, 0);
  m_pProbe->SetPosition(POINT{2000000000, 0});
  m_pMapPt->SetDeleted(TRUE);
  // Calls the layer step directly, without question or dialog, so that the test can choose a
  // centre far outside the board.
  CFunction_IctRotateLayer(90).RotateLayer(&m_manager, m_pTop, ptFar);
  EXPECT_EQ(m_pTopPart->GetAngle(), 95);
  // 2,200,000,000 units from the centre, more than 32 bits hold: the turn lands held at the end.
  ExpectPoint(WhereIs(m_pProbe), -200000000, 2147483647);
  // Type 1 mirrors y about 0, so the held 2147483647 becomes -2147483647, which still fits in 32
  // bits. The x stays as it was.
  CFunction_IctMirrorLayer(1).MirrorLayer(&m_manager, m_pTop, ptFar);
  ExpectPoint(WhereIs(m_pProbe), -200000000, -2147483647);
}

TEST_F(IctLayerTurnTest, TestLayerTurnsDeletedTestPartsButMirrorsOnlyLiveOnes) {
  // Has to be read before the turn, because the turn moves the objects that define the layer's
  // extent.
  const POINT c = LayerCentre(m_pTest);
  RunOn(m_pTest, new CFunction_IctRotateLayer(90));
  EXPECT_EQ(m_testParts[0]->GetAngle(), 100);
  EXPECT_EQ(m_testParts[1]->GetAngle(), 100) << "deleted, turned all the same";
  // A quarter turn about c takes (x, y) to (c.x - (y - c.y), c.y + (x - c.x)).
  const POINT ptTurned = {c.x - (5000 - c.y), c.y + (10000 - c.x)};
  ExpectPoint(FootOf(m_testParts[1]), ptTurned.x, ptTurned.y);
  // The same formula for the probe, which starts at (0, 10000): its x of 0 leaves c.y - c.x as the
  // new y.
  ExpectPoint(CenterOf(m_pTestProbe), c.x - (10000 - c.y), c.y - c.x);
  // Measured again, since the turned layer need not have its old centre. The live positions are
  // also taken now, so the mirror is checked apart from the turn before it.
  const POINT c2 = LayerCentre(m_pTest);
  const POINT ptLive = FootOf(m_testParts[0]);
  const POINT ptProbe = CenterOf(m_pTestProbe);
  RunOn(m_pTest, new CFunction_IctMirrorLayer(0));
  ExpectPoint(FootOf(m_testParts[0]), 2 * c2.x - ptLive.x, ptLive.y);
  // The deleted part keeps its turned place: the mirror passes over it, although the turn did not.
  ExpectPoint(FootOf(m_testParts[1]), ptTurned.x, ptTurned.y);
  ExpectPoint(CenterOf(m_pTestProbe), 2 * c2.x - ptProbe.x, ptProbe.y);
}

TEST_F(IctLayerTurnTest, MultiLayerCommandsCarryTheMapParametersAndTheSides) {
  // These two become rows 3 and 4 of the dialog's list, after top, bottom and test.
  IIctPhysicLayer* pDoc = AddGraphic("doc", LAYER_TYPE_DOCUMENT);
  IIctPhysicLayer* pSilk = AddGraphic("silk", LAYER_TYPE_SILKSCREEN_TOP);
  ICT_PARA* pPara = Data()->GetIctPara();
  // Taken after the two layers are added, since adding them is not one of the steps undone below.
  const std::vector<BYTE> before = Store();
  // X only about the typed point (100 mil, 0): top and silkscreen change sides.
  RunDialog(new CFunction_IctMirrorLayers, IDD_MIRROR_LAYERS, {0, 3, 4}, [](CDialogDriver& d) {
    d.Press(IDC_TURN_SET_TO);
    d.Type(IDC_TURN_X, "100");
    d.Type(IDC_TURN_Y, "0");
  });
  EXPECT_EQ(m_pTop->GetLayerType(), LAYER_TYPE_BOTTOM);
  EXPECT_EQ(pSilk->GetLayerType(), LAYER_TYPE_SILKSCREEN_BOTTOM);
  // A document layer belongs to neither side, so it is ticked and mirrored but keeps its type.
  EXPECT_EQ(pDoc->GetLayerType(), LAYER_TYPE_DOCUMENT);
  EXPECT_EQ(pPara->bLeftToRight, 1);
  EXPECT_EQ(pPara->bBottomToTop, 0);
  // 100 mil are 10000 units here, so x goes to 20000 - x: the edges 0 and 40000 become 20000 and
  // -20000, then change places so that left stays the smaller.
  EXPECT_EQ(pPara->rcMapRegion.left, -20000);
  EXPECT_EQ(pPara->rcMapRegion.right, 20000);
  // Both axes: a half turn, the sides stay.
  RunDialog(new CFunction_IctMirrorLayers, IDD_MIRROR_LAYERS, {0},
            [](CDialogDriver& d) { d.Check(IDC_TURN_MIRROR_Y, BST_CHECKED); });
  // Still the bottom type from the first command; a side change for each axis would be no change
  // either, but a single one would bring back the top type.
  EXPECT_EQ(m_pTop->GetLayerType(), LAYER_TYPE_BOTTOM);
  // A quarter turn about the origin: counts, labels and orders turn with the board.
  RunDialog(new CFunction_IctRotateLayers, IDD_ROTATE_LAYERS, {1}, [](CDialogDriver&) {});
  // The counts go from 4 by 2 to 2 by 4, although just the bottom layer is ticked: the map
  // parameters belong to the board and turn with the command.
  EXPECT_EQ(pPara->nRegionCountX, 2);
  EXPECT_EQ(pPara->nRegionCountY, 4);
  EXPECT_EQ(pPara->bDigitsDown, 1);
  // Kept for the check after the redo, which must arrive at the same orders again.
  const BYTE bLeftToRight = pPara->bLeftToRight, bBottomToTop = pPara->bBottomToTop;
  EXPECT_EQ(pPara->rcMapRegion.right - pPara->rcMapRegion.left, 20000);
  // Three commands, three undos: a dialog command is one undo step even when it changes several
  // layers and the map parameters.
  for (int i = 0; i < 3; ++i) m_pUndo->OnEditUndo();
  EXPECT_EQ(pPara->bLeftToRight, 0);
  EXPECT_EQ(Store(), before);
  for (int i = 0; i < 3; ++i) m_pUndo->OnEditRedo();
  EXPECT_EQ(pPara->bLeftToRight, bLeftToRight);
  EXPECT_EQ(pPara->bBottomToTop, bBottomToTop);
}

TEST_F(IctLayerTurnTest, QuarterTurnOfUnmirroredBoardSetsTheAcrossOrder) {
  ICT_PARA* pPara = Data()->GetIctPara();
  RunDialog(new CFunction_IctRotateLayers, IDD_ROTATE_LAYERS, {0}, [](CDialogDriver& d) { d.Press(IDC_TURN_90); });
  // Both orders start at 0. The quarter turn sets the across order and leaves the other at 0.
  EXPECT_EQ(pPara->bLeftToRight, 1);
  EXPECT_EQ(pPara->bBottomToTop, 0);
}

TEST_F(IctLayerTurnTest, DeletionBeforeAMirrorComesBackInPlace) {
  IPad* pPin = static_cast<IPad*>(m_pTopPart->GetPin(0, nullptr));
  const POINT ptPin = CenterOf(pPin);
  const std::vector<BYTE> before = Store();
  CQvRef<CUndoAddOrDeleteFeature> pDelete(new CUndoAddOrDeleteFeature("Delete feature"));
  // The test marks the objects deleted itself; the undo step just records them so that they can be
  // brought back.
  pPin->SetDeleted(TRUE);
  m_pMapPt->SetDeleted(TRUE);
  pDelete->PushFeature(pPin);
  pDelete->PushFeature(m_pMapPt);
  // Detach hands the test's reference to the undo window, so pDelete must not be used after this
  // line.
  m_pUndo->Add(pDelete.Detach());
  RunOn(m_pTop, new CFunction_IctMirrorLayer(0));
  // The mirror is undone first, while the pin and the map point are still deleted, and the second
  // undo restores them. If the mirror and its undo treated deleted objects differently, the pin
  // would come back in the wrong place.
  m_pUndo->OnEditUndo();
  m_pUndo->OnEditUndo();
  ExpectPoint(CenterOf(pPin), ptPin.x, ptPin.y);
  EXPECT_FALSE(pPin->IsDeleted());
  EXPECT_EQ(Store(), before);
}

TEST_F(IctLayerTurnTest, EveryCommandUndoneAndRedoneGivesTheBytesBack) {
  // Runs eight commands, each of them one undo step. The loops below count to eight, so a command
  // added here needs both of them changed.
  const auto run = [this] {
    RunOn(m_pTop, new CFunction_IctMirrorLayer(0));
    RunOn(m_pTop, new CFunction_IctMirrorLayer(1));
    RunOn(m_pBottom, new CFunction_IctRotateLayer(90));
    RunOn(m_pTop, new CFunction_IctRotateLayer(180));
    RunOn(m_pTest, new CFunction_IctRotateLayer(270));
    RunOn(m_pTest, new CFunction_IctMirrorLayer(0));
    RunDialog(new CFunction_IctMirrorLayers, IDD_MIRROR_LAYERS, {0, 1, 2}, [](CDialogDriver&) {});
    RunDialog(new CFunction_IctRotateLayers, IDD_ROTATE_LAYERS, {0, 1, 2},
              [](CDialogDriver& d) { d.Press(IDC_TURN_180); });
  };
  const std::vector<BYTE> before = Store();
  run();
  // The state the redo must reach again, byte for byte.
  const std::vector<BYTE> after = Store();
  for (int i = 0; i < 8; ++i) m_pUndo->OnEditUndo();
  EXPECT_EQ(Store(), before) << "undo all";
  for (int i = 0; i < 8; ++i) m_pUndo->OnEditRedo();
  EXPECT_EQ(Store(), after) << "redo all";
}

}  // namespace
