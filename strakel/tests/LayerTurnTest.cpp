// The layer mirror and turn commands on a small board: where the work layer's pads land, the
// question and the undo step of each, the common centre of the ticked layers, and the two
// dialogs driven as a person would, with undo after the check marks changed.
#include <DialogScript.h>
#include <RecordingHost.h>
#include <base/Archive.h>
#include <base/MemFile.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <common/QvRef.h>
#include <gtest/gtest.h>
#include <stagehand/SystemManager.h>
#include <stagehand/UndoWndImpl.h>
#include <stagehand/UnitInfo.h>
#include <strakel/MirrorRotateLayer.h>
#include <strakel/PhysicLayerEditor.h>
#include <testing/PromptScript.h>
#include <ui/CmdTarget.h>
#include <ui/ListBox.h>

#include <string>
#include <vector>
#include <testing/StoredBytes.h>

#include "res/StrakelResource.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// Runs the mirror and turn commands against a system manager with working undo stacks, while a
// recording view and scripted prompts stand in for the person. The fixture builds layers and pads,
// and CUndoNames sits between the commands and the stacks to note what each command recorded. A
// prompt has to be scripted before the command that raises it, because the command waits for the
// answer. Undo is judged by serialising the graphic data before the command and comparing the
// bytes afterwards.
class CEnableLog : public CCmdUI {
public:
  void Enable(BOOL bOn) override { m_nEnabled = bOn ? 1 : 0; }
  // Stays -1 until Enable is called, which tells a command that never answered from one that
  // disabled itself.
  int m_nEnabled = -1;
};

// Keeps the description of every record and hands it on to the real undo stacks.
class CUndoNames : public IQvUnknownImpl<IUndoWnd> {
public:
  explicit CUndoNames(IFunctionModuleInfo* pInfo) : m_stacks(new CUndoWndImpl(pInfo)) {}
  // The description is copied out before the record is handed on, so the log doesn't depend on
  // what the stacks later do with the record.
  void Add(IUndo* p) override {
    CString s;
    p->GetDescription(s);
    m_names.emplace_back(s.GetString());
    m_stacks->Add(p);
  }
  // Empties the stacks only. The names stay, so a test that starts over has to clear m_names
  // itself.
  void ResetContent() override { m_stacks->ResetContent(); }
  void FillWndContent(CListBox* pList, BOOL bUndo) override { m_stacks->FillWndContent(pList, bUndo); }
  void SetWndSelCount(int n) override { m_stacks->SetWndSelCount(n); }
  void OnEditUndo() override { m_stacks->OnEditUndo(); }
  void OnUpdateEditUndo(CCmdUI* p) override { m_stacks->OnUpdateEditUndo(p); }
  void OnEditRedo() override { m_stacks->OnEditRedo(); }
  void OnUpdateEditRedo(CCmdUI* p) override { m_stacks->OnUpdateEditRedo(p); }

  // Descriptions in the order the records were added. Undo and redo are merely forwarded and take
  // nothing out, so the size counts the records ever added since the last clear.
  std::vector<std::string> m_names;

private:
  CQvRef<CUndoWndImpl> m_stacks;
};

POINT CenterOf(IPad* pPad) {
  POINT pt;
  pPad->GetCenter(&pt);
  return pt;
}

// A mirror module that records the centres it was called with.
class CCentreLog : public CFunction_MirrorLayer {
public:
  CCentreLog() : CFunction_MirrorLayer(0) {}
  // The centre is logged before the base call because it comes as a non-const reference, which the
  // base could change. The base still does the mirroring, so the command behaves as usual.
  void MirrorLayer(IFunctionModuleInfo* pInfo, ILayer* pLayer, CPoint& ptCenter) override {
    m_centres.push_back(ptCenter);
    CFunction_MirrorLayer::MirrorLayer(pInfo, pLayer, ptCenter);
  }
  std::vector<CPoint> m_centres;
};

class LayerTurnTest : public ::testing::Test {
protected:
  // The manager can be passed on here because it is declared before m_pUndo and so is already
  // constructed. The view and the undo window have to be attached before a test runs a command.
  LayerTurnTest() : m_pUndo(new CUndoNames(&m_manager)) {
    m_manager.SetGraphicWnd(&m_view);
    m_manager.SetUndoWnd(m_pUndo.Get());
  }
  // Members are destroyed in reverse order, so m_view goes before m_manager. Detaching it first
  // keeps the manager from holding a pointer to a destroyed view.
  ~LayerTurnTest() override { m_manager.SetGraphicWnd(nullptr); }

  ILayerList* List() { return m_manager.GetGraphicData()->GetLayerList(); }
  IPhysicLayer* AddGraphic(const char* pszName) {
    auto* pLayer = static_cast<IPhysicLayer*>(List()->CreateLayer(LAYER_KIND_GRAPHIC));
    pLayer->SetName(pszName);
    return pLayer;
  }
  // With the default size of 1000 a pad reaches 500 units beyond its centre on each side. The
  // extents in the dialog test rest on this: a pad at x 10000 covers 9500 to 10500.
  IPad* AddPad(IPhysicLayer* pLayer, POINT pt, LONG nSize = 1000) {
    CPhysicLayerEditor editor(pLayer, m_manager.GetCreateGraphicObj());
    return editor.AddPad_Circle(&pt, nSize);
  }
  // Clears the mark on every other layer as well, so at most one layer is the work layer
  // afterwards.
  void MakeWork(ILayer* pLayer) {
    for (int i = 0; i < List()->GetLayerCount(); ++i) List()->GetLayer(i)->SetCurrent(List()->GetLayer(i) == pLayer);
  }
  // A snapshot of the whole graphic data as bytes, so a comparison also catches changes outside
  // the pad a test looks at.
  std::vector<BYTE> Store() {
    return vx::test::StoredBytes([this](CArchive& ar) { m_manager.GetGraphicData()->Serialize(ar, nullptr); });
  }
  void Undo() { m_pUndo->OnEditUndo(); }
  void Redo() { m_pUndo->OnEditRedo(); }
  /// Answers the question of a single-layer command and records its text.
  void Answer(int nAnswer) {
    // Queues one answer for one message box. A test that expects no question leaves the queue
    // empty and checks the size of m_questions.
    Prompts().ExpectMessage([this, nAnswer](const vx::MessagePrompt& m) {
      m_questions.emplace_back(m.sText.GetString());
      return nAnswer;
    });
  }

  // Declared first because the undo window is built from it, and therefore destroyed last.
  CSystemManager m_manager{GetICreateGraphicObj()};
  CRecordingGraphicWnd m_view;
  CQvRef<CUndoNames> m_pUndo;
  std::vector<std::string> m_questions;
};

// ---- The single-layer commands

struct SingleCase {
  bool bMirror;
  int nValue;  // mirror type or angle
  // Where the pad that starts at (10000, 20000) has to end up.
  POINT ptMoved;
  const char* pszQuestion;
  const char* pszRecord;
};

// Mirroring reflects about the centre: type 0 takes x to 2 * 20000 - 10000 = 30000, type 1 takes y
// to 2 * 40000 - 20000 = 60000, and type 2 does both. For the turns, the pad lies at (-10000,
// -20000) from the centre; 90 degrees counterclockwise makes that (20000, -10000), so it lands on
// (40000, 30000).
TEST_F(LayerTurnTest, WorkLayerTurnsAboutItsCentreInOneUndoStep) {
  // Pads at (10000, 20000) and (30000, 60000): the layer's centre is (20000, 40000).
  const SingleCase cases[] = {
      {true, 0, {30000, 20000}, "Mirror layer top?", "Mirror layer--top"},
      {true, 1, {10000, 60000}, "Mirror layer top?", "Mirror layer--top"},
      {true, 2, {30000, 60000}, "Mirror layer top?", "Mirror layer--top"},
      {false, 90, {40000, 30000}, "Rotate layer top?", "Rotate layer--top"},
      {false, 180, {30000, 60000}, "Rotate layer top?", "Rotate layer--top"},
      {false, 270, {0, 50000}, "Rotate layer top?", "Rotate layer--top"},
  };
  for (const SingleCase& c : cases) {
    SCOPED_TRACE(std::string(c.bMirror ? "mirror " : "rotate ") + std::to_string(c.nValue));
    // The cases share one manager, so layers, undo stacks and both logs are emptied before each
    // one.
    List()->RemoveAll();
    m_pUndo->ResetContent();
    m_pUndo->m_names.clear();
    m_questions.clear();
    IPhysicLayer* pLayer = AddGraphic("top");
    IPad* pPad = AddPad(pLayer, {10000, 20000});
    AddPad(pLayer, {30000, 60000});
    IPad* pGone = AddPad(pLayer, {90000, 90000});
    // The deleted pad must not count towards the centre either. If it did, the extent would reach
    // to (90000, 90000) and the centre would move to (50000, 55000), which would break the
    // expected points.
    pGone->SetDeleted(TRUE);
    MakeWork(pLayer);
    // Cleared after the board is built, so a set flag at the end can come only from the command.
    m_view.m_bModified = FALSE;
    const std::vector<BYTE> before = Store();
    // One branch is cast to the common base because the conditional operator can't find a common
    // type for two unrelated derived pointers.
    CQvRef<CFunctionModuleBase> pModule(
        c.bMirror ? static_cast<CFunctionModuleBase*>(new CFunction_MirrorLayer(static_cast<UINT>(c.nValue)))
                  : new CFunction_RotateLayer(c.nValue));
    Answer(IDYES);
    pModule->OnCommand(&m_manager);
    EXPECT_EQ(m_questions, std::vector<std::string>{c.pszQuestion});
    EXPECT_EQ(CenterOf(pPad).x, c.ptMoved.x);
    EXPECT_EQ(CenterOf(pPad).y, c.ptMoved.y);
    EXPECT_EQ(CenterOf(pGone).x, 90000) << "a deleted pad stays where it was";
    EXPECT_TRUE(m_view.m_bModified);
    EXPECT_EQ(m_pUndo->m_names, std::vector<std::string>{c.pszRecord});
    // Undo turns by what was recorded, whatever the module holds by then.
    if (!c.bMirror) static_cast<CFunction_RotateLayer*>(pModule.Get())->SetAngle(45);
    Undo();
    EXPECT_EQ(Store(), before) << "undo";
    // Redo has to bring back the same point even though the angle held by the rotate module is now
    // 45.
    Redo();
    EXPECT_EQ(CenterOf(pPad).x, c.ptMoved.x) << "redo";
    EXPECT_EQ(CenterOf(pPad).y, c.ptMoved.y) << "redo";
  }
}

// Covers both ways a command can end early: there is no work layer, or the person answers No.
// Neither may move a pad, mark the board modified or leave an undo record.
TEST_F(LayerTurnTest, NoWorkLayerOrNoChangesNothing) {
  IPhysicLayer* pLayer = AddGraphic("top");
  IPad* pPad = AddPad(pLayer, {10000, 20000});
  AddPad(pLayer, {30000, 20000});
  CFunction_MirrorLayer mirror(0);
  CFunction_RotateLayer rotate(90);
  CEnableLog ui;
  mirror.OnUpdateCommand(&m_manager, &ui);
  EXPECT_EQ(ui.m_nEnabled, 0);
  rotate.OnCommand(&m_manager);  // no question without a work layer
  MakeWork(pLayer);
  rotate.OnUpdateCommand(&m_manager, &ui);
  EXPECT_EQ(ui.m_nEnabled, 1);
  Answer(IDNO);
  mirror.OnCommand(&m_manager);
  Answer(IDNO);
  rotate.OnCommand(&m_manager);
  // One question from each of the two refused commands. A third would mean that the turn without a
  // work layer had asked as well.
  EXPECT_EQ(m_questions.size(), 2u);
  EXPECT_EQ(CenterOf(pPad).x, 10000);
  EXPECT_FALSE(m_view.m_bModified);
  EXPECT_TRUE(m_pUndo->m_names.empty());
}

// The only pad is deleted, so there is no extent to take a centre from and (0, 0) is used. The
// module logs its centres, as no live pad could show where the mirror axis lay.
TEST_F(LayerTurnTest, LayerWithoutLiveFeaturesTurnsAboutTheOrigin) {
  IPhysicLayer* pLayer = AddGraphic("empty");
  AddPad(pLayer, {50000, 50000})->SetDeleted(TRUE);
  MakeWork(pLayer);
  CQvRef<CCentreLog> pModule(new CCentreLog);
  Answer(IDYES);
  pModule->OnCommand(&m_manager);
  Undo();
  // Undo calls MirrorLayer on the module again, so a derived class sees both passes, each with the
  // same centre.
  ASSERT_EQ(pModule->m_centres.size(), 2u) << "the command and its undo go through the override";
  for (const CPoint& pt : pModule->m_centres) EXPECT_EQ(pt, CPoint(0, 0));
}

// ---- The common centre

TEST_F(LayerTurnTest, LayersCenterUnitesTheCheckedLayersThatHoldFeatures) {
  IPhysicLayer* pA = AddGraphic("a");
  AddPad(pA, {10000, 10000}, 2000);
  IPhysicLayer* pB = AddGraphic("b");
  AddPad(pB, {50000, 30000}, 2000);
  IPhysicLayer* pEmpty = AddGraphic("empty");
  IPhysicLayer* pFar = AddGraphic("far");
  AddPad(pFar, {-2000000000, -2000000000}, 2000);
  AddPad(pFar, {2000000000, 2000000000}, 2000);
  // For a and b the pads span x 9000 to 51000 and y 9000 to 31000, which gives (30000, 20000). The
  // empty layer must add nothing: counting it as a point at the origin would pull the centre of a
  // away from (10000, 10000).
  struct {
    std::vector<ILayer*> checked;
    CPoint ptCenter;
  } cases[] = {
      {{pA, pB}, CPoint(30000, 20000)}, {{pA, pEmpty}, CPoint(10000, 10000)},
      {{pEmpty}, CPoint(0, 0)},         {{}, CPoint(0, 0)},
      {{pFar}, CPoint(0, 0)},  // the sum of the far corners leaves 32 bits
  };
  for (const auto& c : cases) {
    // All marks are cleared first, since the layers are shared and the ticks of the previous case
    // would otherwise join in.
    for (int i = 0; i < List()->GetLayerCount(); ++i) List()->GetLayer(i)->SetChecked(0);
    for (ILayer* p : c.checked) p->SetChecked(1);
    EXPECT_EQ(CFunction_RotateLayers::GetLayersCenter(List()), c.ptCenter) << c.checked.size();
  }
}

// ---- The dialogs

TEST_F(LayerTurnTest, MirrorLayersDialogRefusesBadPointsAndMirrorsAboutTheTypedOne) {
  IPhysicLayer* pTop = AddGraphic("top");
  IPad* pPad = AddPad(pTop, {10000, 20000});
  IPhysicLayer* pOther = AddGraphic("other");
  IPad* pStill = AddPad(pOther, {10000, 20000});
  // Taken before the dialog opens, to be compared with the bytes after undo.
  const std::vector<BYTE> before = Store();
  CQvRef<CFunction_MirrorLayers> pModule(new CFunction_MirrorLayers);
  std::vector<std::string> refused;
  Prompts().ExpectDialog(IDD_MIRROR_LAYERS, DriveDialog([&](CDialogDriver& d) {
                           auto* pList = dynamic_cast<CCheckListBox*>(d.Item(IDC_TURN_LAYER_LIST));
                           ASSERT_NE(pList, nullptr);
                           EXPECT_EQ(pList->GetCheck(0), 1) << "every layer ticked at first";
                           EXPECT_EQ(pList->GetCheck(1), 1);
                           EXPECT_EQ(d.Item(IDC_TURN_MIRROR_X)->SendMessage(BM_GETCHECK), BST_CHECKED);
                           EXPECT_FALSE(d.Item(IDC_TURN_X)->IsWindowEnabled()) << "the layers' centre is chosen";
                           d.Press(IDC_TURN_SET_TO);
                           EXPECT_TRUE(d.Item(IDC_TURN_X)->IsWindowEnabled());
                           d.Type(IDC_TURN_X, "x1");
                           // Queued before OK is pressed, because the message box comes up inside
                           // that press.
                           Prompts().ExpectMessage([&](const vx::MessagePrompt& m) {
                             refused.emplace_back(m.sText.GetString());
                             return IDOK;
                           });
                           d.Press(IDOK);
                           EXPECT_FALSE(d.Ended());
                           d.Type(IDC_TURN_X, "-99999999999");
                           // Too large for a 32-bit coordinate, so it has to be refused by range
                           // and not wrapped into some valid value.
                           refused.push_back(d.PressRefused(IDOK));
                           EXPECT_FALSE(d.Ended());
                           EXPECT_EQ(d.Focused(), d.Item(IDC_TURN_X)) << "the refused field has the focus";
                           // A number beyond what a double holds is a number too large, not no number.
                           d.Type(IDC_TURN_X, "100");
                           for (const std::string& sHuge : {std::string(400, '9'), std::string("1e400")}) {
                             d.Type(IDC_TURN_Y, sHuge.c_str());
                             refused.push_back(d.PressRefused(IDOK));
                             EXPECT_FALSE(d.Ended());
                             EXPECT_EQ(d.Focused(), d.Item(IDC_TURN_Y)) << sHuge;
                             EXPECT_STREQ(d.Text(IDC_TURN_Y), sHuge.c_str()) << "kept as typed";
                           }
                           // The dialog shows this layer ticked, yet the layer's own flag is still
                           // 0: the ticks live in the list box until an accepted OK.
                           EXPECT_EQ(List()->GetLayer(1)->IsChecked(), 0) << "nothing is written before a good OK";
                           // A centre off the board is refused with the board's extent.
                           d.Type(IDC_TURN_X, "200");
                           // Y = 200 lies within 195 to 205, so only X is at fault here, and Y can
                           // stay for the accepted OK below.
                           d.Type(IDC_TURN_Y, "200");
                           refused.push_back(d.PressRefused(IDOK));
                           EXPECT_EQ(d.Focused(), d.Item(IDC_TURN_X));
                           d.Type(IDC_TURN_X, "105");  // mil: 10500 board units, the board's right edge
                           // Leaves only the first layer to be mirrored; the pad on the other one
                           // has to stay put.
                           pList->SetCheck(1, 0);
                           d.Press(IDOK);
                         }));
  pModule->OnCommand(&m_manager);
  // Asserted, not just expected, because the lines below index into the vector.
  ASSERT_EQ(refused.size(), 5u);
  EXPECT_EQ(refused[1], "-99999999999 is outside the board: its X runs from 95 to 105 mil.") << "the value as typed";
  EXPECT_EQ(refused[2], std::string(400, '9') + " is outside the board: its Y runs from 195 to 205 mil.");
  EXPECT_EQ(refused[3], "1e400 is outside the board: its Y runs from 195 to 205 mil.");
  EXPECT_EQ(refused[4], "200 is outside the board: its X runs from 95 to 105 mil.");
  // The axis is at 10500, so the pad at 10000 goes to 2 * 10500 - 10000 = 11000.
  EXPECT_EQ(CenterOf(pPad).x, 11000);
  EXPECT_EQ(CenterOf(pStill).x, 10000);
  EXPECT_EQ(pModule->m_ptReference.x, 10500);
  EXPECT_EQ(m_pUndo->m_names, std::vector<std::string>{"Mirror Layers--1"});
  // Undo mirrors the recorded layer again, whatever is ticked now.
  pOther->SetChecked(1);
  pTop->SetChecked(0);
  Undo();
  EXPECT_EQ(Store(), before);
  EXPECT_EQ(pOther->IsChecked(), 1) << "the marks are the user's again";
}

// With no direction ticked the pads stay, but each ticked layer still goes through OnMirror, so a
// derived class can do its own work there. The two pads have their centre at x 20000; a mirror
// would have taken the first one to 30000.
TEST_F(LayerTurnTest, MirrorLayersWithoutDirectionStillCallsTheHookAndMarksModified) {
  IPhysicLayer* pTop = AddGraphic("top");
  IPad* pPad = AddPad(pTop, {10000, 20000});
  AddPad(pTop, {30000, 20000});
  struct CHooked : CFunction_MirrorLayers {
    void OnMirror(IFunctionModuleInfo*, ILayer*) override { ++m_nHooks; }
    int m_nHooks = 0;
  };
  CQvRef<CHooked> pModule(new CHooked);
  Prompts().ExpectDialog(IDD_MIRROR_LAYERS, DriveDialog([](CDialogDriver& d) {
                           d.Check(IDC_TURN_MIRROR_X, BST_UNCHECKED);
                           d.Press(IDOK);
                         }));
  pModule->OnCommand(&m_manager);
  EXPECT_EQ(pModule->m_nHooks, 1);
  EXPECT_EQ(CenterOf(pPad).x, 10000);
  EXPECT_TRUE(m_view.m_bModified);
  EXPECT_EQ(pModule->m_bMirrorX, 0) << "the dialog's choice is kept";
}

// The module is given a layers' centre and a far reference point beforehand, to show that the
// dialog opens on the typed point (0, 0) whatever was left in it.
TEST_F(LayerTurnTest, RotateLayersDialogOpensOnTheOriginAndUndoTurnsTheRecordedLayers) {
  std::vector<IPad*> pads;
  for (const char* pszName : {"a", "b", "c", "d"}) pads.push_back(AddPad(AddGraphic(pszName), {10000, 0}));
  const std::vector<BYTE> before = Store();
  // User coordinates on, with the user origin at (5000, 0): the typed (0, 0) is that point.
  m_view.SetAbsUserXY(1);
  m_manager.GetGraphicData()->SetOrigin(POINT{5000, 0});
  CQvRef<CFunction_RotateLayers> pModule(new CFunction_RotateLayers);
  pModule->m_nCenterMode = CFunction_MirrorLayers::CENTER_LAYERS;
  pModule->m_ptReference = {70000, 70000};
  bool bOpenWithNone = false;
  Prompts().ExpectDialog(IDD_ROTATE_LAYERS, DriveDialog([&](CDialogDriver& d) {
                           auto* pList = dynamic_cast<CCheckListBox*>(d.Item(IDC_TURN_LAYER_LIST));
                           ASSERT_NE(pList, nullptr);
                           EXPECT_EQ(pList->GetCheck(0), 0) << "no layer ticked at first";
                           EXPECT_EQ(d.Item(IDC_TURN_SET_TO)->SendMessage(BM_GETCHECK), BST_CHECKED);
                           EXPECT_EQ(atof(d.Text(IDC_TURN_X)), 0.0);
                           EXPECT_TRUE(d.Item(IDC_TURN_X)->IsWindowEnabled());
                           d.Press(IDOK);
                           // Pressing OK with nothing ticked has to leave the dialog open. The
                           // result is kept in a flag and checked once the command is over.
                           bOpenWithNone = !d.Ended();
                           d.Press(IDC_ALL_ON);
                           // Unticks the last row, so three of the four layers turn and the fourth
                           // serves as the control.
                           pList->SetCheck(3, 0);
                           d.Press(IDC_TURN_270);
                           d.Press(IDOK);
                         }));
  pModule->OnCommand(&m_manager);
  EXPECT_TRUE(bOpenWithNone);
  // 270 degrees about (5000, 0): (10000, 0) goes to (5000, -5000).
  for (int i = 0; i < 3; ++i) EXPECT_EQ(CenterOf(pads[static_cast<size_t>(i)]).y, -5000) << i;
  EXPECT_EQ(CenterOf(pads[3]).y, 0);
  EXPECT_EQ(m_pUndo->m_names, std::vector<std::string>{"Rotate Layers--3"});
  EXPECT_EQ(pModule->m_nAngleChoice, 2);
  // Ticks only the layer that was not turned, so undo has to go by its record and not by the
  // marks.
  for (int i = 0; i < 4; ++i) List()->GetLayer(i)->SetChecked(i == 3);
  Undo();
  // The origin was moved after the snapshot, so it has to be put back before the bytes can match.
  m_manager.GetGraphicData()->SetOrigin(POINT{0, 0});
  EXPECT_EQ(Store(), before);
  // The next run shows the remembered angle and again the point (0, 0).
  Prompts().ExpectDialog(IDD_ROTATE_LAYERS, DriveDialog([](CDialogDriver& d) {
                           EXPECT_EQ(d.Item(IDC_TURN_270)->SendMessage(BM_GETCHECK), BST_CHECKED);
                           EXPECT_EQ(d.Item(IDC_TURN_SET_TO)->SendMessage(BM_GETCHECK), BST_CHECKED);
                           EXPECT_EQ(atof(d.Text(IDC_TURN_X)), 0.0);
                           d.Press(IDCANCEL);
                         }));
  pModule->OnCommand(&m_manager);
  // Still the one record of the first run.
  EXPECT_EQ(m_pUndo->m_names.size(), 1u) << "Cancel changes nothing";
}

}  // namespace
