// The small view and layer commands: the coordinate switch and its check, adding a layer through
// its dialog, centring macro apertures (pads of every logic layer follow, the count is that of
// live pads, bad extents are left alone), and browsing the selection or the browsed net's pads.
#include <DialogScript.h>
#include <apertory/IDCodeManager.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/ILayerListCallBack.h>
#include <boardkeep/ILogicLayer.h>
#include <common/QvRef.h>
#include <gtest/gtest.h>
#include <strakel/FunctionE_Query.h>
#include <strakel/SmallLayerCommands.h>
#include <testing/PromptScript.h>
#include <ui/CmdTarget.h>
#include <ui/ComboBox.h>

#include <climits>
#include <string>
#include <vector>

#include "NetBoard.h"
#include "NetTestHost.h"
#include "res/NetLayerResource.h"

using nettest::CNetBoard;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;
using XY = std::pair<LONG, LONG>;

namespace {

// Keeps the last check state it was given. The start value of -1 differs from both 0 and 1, so a
// command that never reports a state is noticed.
class CCheckUI : public CCmdUI {
public:
  void SetCheck(int nCheck) override { m_nCheck = nCheck; }
  int m_nCheck = -1;
};

// A view with a drawing engine and a focus feature.
class CBrowseView : public CRecordingGraphicWnd {
public:
  IDraw* GetDraw() override { return m_pDraw; }
  IFeature* GetFocusFeature(ILayer**) override { return m_pFocus; }
  CQvRef<IDraw> m_draw{GetICreateGraphicObj()->CreateDraw()};
  // Must be declared after the reference above, since members are initialised in the order of
  // declaration and this one reads it.
  IDraw* m_pDraw = m_draw.Get();
  IFeature* m_pFocus = nullptr;
};

// Keeps every feature the browse command moves to, in order. It records the request only; the
// view's focus stays as the test set it.
class CMoveLog : public nettest::COutputLog {
public:
  void MoveToFeature(ILayerList*, int, IGraphicWnd*, ILayer*, IFeature* pFeature, int, int) override {
    moves.push_back(pFeature);
  }
  std::vector<IFeature*> moves;
};

// Keeps the features handed to the query, so a test can check that it was shown the same ones the
// output pane moved to.
class CShownQuery : public CFunctionE_Query {
public:
  void PreFeatureQuery(IGraphicData*, ILayer*, IFeature* pFeature) override { shown.push_back(pFeature); }
  std::vector<IFeature*> shown;
};

class CBrowseHost : public nettest::CNetTestHost {
public:
  // Replaces the window set up by the base class with the browsing one, which is a member and so
  // lives as long as the host.
  CBrowseHost() { m_pGraphicWnd = &browseView; }
  IOutputWnd* GetOutputWnd() override { return &moveLog; }
  CBrowseView browseView;
  CMoveLog moveLog;
};

class CListenerCount : public ILayerListCallBack {
public:
  void OnLayerListChange(ILayerList*) override { ++nCalls; }
  int nCalls = 0;
};

class SmallLayerCommandsTest : public ::testing::Test {
protected:
  // The prompt script is shared between tests. Clearing it before and after keeps leftover answers
  // and shown messages out of the next test.
  void SetUp() override { Prompts().Reset(); }
  void TearDown() override { Prompts().Reset(); }
  ILayerList* Layers() { return m_host.m_pData->GetLayerList(); }

  CBrowseHost m_host;
  // Built on the host's data, so it must come after the host in this class; it is also destroyed
  // first.
  CNetBoard m_board{m_host.m_pData};
};

TEST_F(SmallLayerCommandsTest, ExactlyOneCoordinateCommandIsChecked) {
  CFunction_AbsUserXY abs(0);
  CFunction_AbsUserXY user(1);
  // Uses fresh check objects on every call, so a state left over from an earlier call cannot pass
  // for a new one.
  auto checks = [&] {
    CCheckUI a;
    CCheckUI u;
    abs.OnUpdateCommand(&m_host, &a);
    user.OnUpdateCommand(&m_host, &u);
    return std::make_pair(a.m_nCheck, u.m_nCheck);
  };
  // Run twice on purpose: the command sets its mode and does not toggle it, so the second run must
  // change nothing.
  user.OnCommand(&m_host);
  user.OnCommand(&m_host);
  EXPECT_EQ(m_host.browseView.GetAbsUserXY(), 1u);
  EXPECT_EQ(checks(), std::make_pair(0, 1));
  abs.OnCommand(&m_host);
  EXPECT_EQ(m_host.browseView.GetAbsUserXY(), 0u);
  EXPECT_EQ(checks(), std::make_pair(1, 0));
}

TEST_F(SmallLayerCommandsTest, AddLayerCopiesADrillLayerAsADocumentLayer) {
  m_board.AddGraphic(LAYER_TYPE_TOP, "Top");
  IDrlLayer* pDrill = m_board.AddDrill(0, 1, 1000);
  CNetBoard::Hole(pDrill, 100, 200);
  // A second drill layer, so the dialog has more than one to offer. There are now three layers,
  // and the new one will be at index 3.
  m_board.AddDrill(0, 1, 1000)->SetName("Drill2");
  CListenerCount listener;
  // The listener is a local object, so it is taken off the list again before the test goes out of
  // scope.
  Layers()->AddCallBack(&listener);
  std::vector<std::string> offered;
  Prompts().ExpectDialog(IDD_ADD_LAYER, DriveDialog([&](CDialogDriver& d) {
                           EXPECT_EQ(d.Text(IDC_ADD_LAYER_NAME), "New");
                           EXPECT_FALSE(d.Item(IDC_ADD_LAYER_COPY_COMBO)->IsWindowEnabled());
                           d.Press(IDC_ADD_LAYER_COPY);
                           EXPECT_TRUE(d.Item(IDC_ADD_LAYER_COPY_COMBO)->IsWindowEnabled());
                           // Copying is ticked but no layer is chosen, so OK must be refused.
                           d.Press(IDOK);
                           EXPECT_FALSE(d.Ended()) << "a copy of nothing";
                           // Switching to drill fills the combo with drill layers only, which is
                           // why the graphic layer "Top" is absent from the offered names.
                           d.Press(IDC_ADD_LAYER_DRILL);
                           auto* pCombo = dynamic_cast<CComboBox*>(d.Item(IDC_ADD_LAYER_COPY_COMBO));
                           for (int i = 0; i < pCombo->GetCount(); ++i) {
                             CString s;
                             pCombo->GetLBText(i, s);
                             offered.emplace_back(s.GetString());
                           }
                           d.Choose(IDC_ADD_LAYER_COPY_COMBO, "Drill");
                           d.Type(IDC_ADD_LAYER_NAME, "   ");
                           d.Press(IDOK);
                           EXPECT_FALSE(d.Ended()) << "a name of spaces";
                           // Leading blanks are cut from an otherwise good name: "  Holes" becomes
                           // "Holes". A name of blanks alone was refused just before.
                           d.Type(IDC_ADD_LAYER_NAME, "  Holes");
                           d.Press(IDOK);
                         }));
  CFunction_AddLayer command;
  command.OnCommand(&m_host);
  Layers()->RemoveCallBack(&listener);
  EXPECT_EQ(offered, (std::vector<std::string>{"Drill", "Drill2"}));
  ASSERT_EQ(Layers()->GetLayerCount(), 4);
  auto* pCopy = dynamic_cast<IDrlLayer*>(Layers()->GetLayer(3));
  ASSERT_NE(pCopy, nullptr);
  CString sName;
  EXPECT_EQ(*pCopy->GetName(&sName), "Holes");
  // The copy becomes a document layer although its source is a drill layer, but it keeps the hole,
  // as the count below shows.
  EXPECT_EQ(pCopy->GetLayerType(), LAYER_TYPE_DOCUMENT);
  EXPECT_EQ(pCopy->GetFeatureCount(), 1);
  // At least one notice is required; how many the adding takes is left open.
  EXPECT_GE(listener.nCalls, 1);
  EXPECT_TRUE(m_host.browseView.m_bModified.load());
}

TEST_F(SmallLayerCommandsTest, AddLayerKeepsTheChoiceOrMovesItToTheLastEntryAndCancelAddsNothing) {
  for (const char* psz : {"A", "B", "C"}) m_board.AddGraphic(LAYER_TYPE_SIGNAL, psz);
  m_board.AddDrill(0, 1, 1000);
  Prompts().ExpectDialog(IDD_ADD_LAYER, DriveDialog([&](CDialogDriver& d) {
                           d.Press(IDC_ADD_LAYER_COPY);
                           // C is the third of three graphic layers. Coming back to graphic keeps
                           // that position, but the drill list has a single entry, so the choice
                           // falls back to the last one there.
                           d.Choose(IDC_ADD_LAYER_COPY_COMBO, "C");
                           d.Press(IDC_ADD_LAYER_GRAPHIC);
                           EXPECT_EQ(d.Text(IDC_ADD_LAYER_COPY_COMBO), "C") << "refilled, choice kept";
                           d.Press(IDC_ADD_LAYER_DRILL);
                           EXPECT_EQ(d.Text(IDC_ADD_LAYER_COPY_COMBO), "Drill") << "moved to the last entry";
                           d.Press(IDCANCEL);
                         }));
  CFunction_AddLayer command;
  command.OnCommand(&m_host);
  EXPECT_EQ(Layers()->GetLayerCount(), 4);
  EXPECT_FALSE(m_host.browseView.m_bModified.load());
}

class AdjustPadCenterTest : public SmallLayerCommandsTest {
protected:
  void SetUp() override {
    SmallLayerCommandsTest::SetUp();
    m_pLayer = m_board.AddGraphic(LAYER_TYPE_TOP, "Top");
    // A second logic layer of the opposite polarity, at index 1, for pads that clear copper and do
    // not draw it.
    m_pLayer->AddLogicLayer()->SetPolarity(0);
    m_nCircle = CNetBoard::Round(m_pLayer, 500);
    // A rectangle of 400 by 50 around (100, 25), so its extent runs from -100 to 300 and from 0 to
    // 50. Centring it takes a shift of exactly (100, 25).
    m_nMacro = Macro(POINT{100, 25}, 400, 50);
  }
  // Defines a macro aperture of one rectangle, off its origin by the given centre, and returns the
  // D-code it was stored under.
  int Macro(POINT centre, LONG nWidth, LONG nHeight) {
    IDCodeManager* pApertures = m_pLayer->GetDCodeManager();
    pApertures->BeginMacro("M");
    pApertures->MacroAddRect(&centre, nWidth, nHeight, 0.0f, 1);
    return pApertures->EndMacro(-1, 0);
  }
  IPad* Pad(int nDCode, POINT pt, int nLogic = 0) {
    IPad* pPad = m_pLayer->GetLogicLayer(nLogic)->AddPad();
    pPad->SetCenterAndDCode(pt, nDCode);
    return pPad;
  }
  static XY Centre(IPad* pPad) {
    POINT pt{};
    pPad->GetCenter(&pt);
    return XY(pt.x, pt.y);
  }
  // Returns the aperture's extent relative to the pad's position, so a centred aperture has left
  // equal to minus right.
  RECT Extent(int nDCode) {
    LONG w = 0, h = 0, extra = 0;
    int nShape = 0;
    float fAngle = 0;
    RECT rc{};
    m_pLayer->GetDCodeManager()->GetDCodeInfo(nDCode, &w, &h, &nShape, &rc, &extra, &fAngle);
    return rc;
  }

  IPhysicLayer* m_pLayer = nullptr;
  int m_nCircle = 0;
  int m_nMacro = 0;
};

// Aperture and pads move against each other so that the picture stays put: the pad at 1000 covered
// 900 to 1300 and, now at 1100 with an extent of -200 to 200, still does. The deleted pad moves as
// well but is not counted, so the count is 2.
TEST_F(AdjustPadCenterTest, MacroCentredAndEveryPadOfItFollows) {
  IPad* pLive = Pad(m_nMacro, POINT{1000, 1000});
  IPad* pClearance = Pad(m_nMacro, POINT{2000, 2000}, 1);
  IPad* pDeleted = Pad(m_nMacro, POINT{3000, 3000});
  pDeleted->SetDeleted(TRUE);
  IPad* pRound = Pad(m_nCircle, POINT{4000, 4000});
  Prompts().ExpectMessage(IDOK);
  CFunction_AdjustPadCenter command;
  EXPECT_EQ(command.DoAdjust(m_pLayer, &m_host), 2);
  EXPECT_EQ(Prompts().GetShown().back().sText, "Adjusted PAD count: 2.");
  const RECT rc = Extent(m_nMacro);
  EXPECT_EQ((std::vector<LONG>{rc.left, rc.top, rc.right, rc.bottom}), (std::vector<LONG>{-200, -25, 200, 25}));
  EXPECT_EQ(Centre(pLive), XY(1100, 1025));
  EXPECT_EQ(Centre(pClearance), XY(2100, 2025)) << "a clearance keeps covering what it covered";
  EXPECT_EQ(Centre(pDeleted), XY(3100, 3025)) << "an undone deletion brings it back in place";
  EXPECT_EQ(Centre(pRound), XY(4000, 4000));
  EXPECT_TRUE(m_host.browseView.m_bModified.load());

  Prompts().ExpectMessage(IDOK);
  // Cleared between the runs, so the check after the second one can only see what that run did.
  m_host.browseView.m_bModified = FALSE;
  EXPECT_EQ(command.DoAdjust(m_pLayer, &m_host), 0) << "a second run finds everything centred";
  EXPECT_FALSE(m_host.browseView.m_bModified.load());
}

TEST_F(AdjustPadCenterTest, APadTheMoveWouldTakeBeyondTheRangeKeepsItsAperture) {
  // Adding the shift of 100 to this position would pass the largest int. The aperture is then left
  // alone altogether, since moving only some of its pads would displace the others.
  IPad* pFar = Pad(m_nMacro, POINT{INT_MAX - 10, 0});
  Prompts().ExpectMessage(IDOK);
  CFunction_AdjustPadCenter command;
  EXPECT_EQ(command.DoAdjust(m_pLayer, &m_host), 0);
  EXPECT_EQ(Centre(pFar), XY(INT_MAX - 10, 0));
  EXPECT_EQ(Extent(m_nMacro).left, -100);
  // The aperture that was left alone is reported by one line in the output.
  EXPECT_EQ(m_host.moveLog.lines.size(), 1u);
}

TEST_F(AdjustPadCenterTest, TheCommandAsksOnAGraphicWorkLayerOnly) {
  IPad* pPad = Pad(m_nMacro, POINT{1000, 1000});
  CFunction_AdjustPadCenter command;
  // No layer is current yet, so the command only asks for one.
  Prompts().ExpectMessage(IDOK);
  command.OnCommand(&m_host);
  EXPECT_EQ(Prompts().GetShown().back().sText, "Select working layer please.");

  Layers()->SetCurrentLayer(0);
  // The answer No must leave the pad where it is.
  Prompts().ExpectMessage(IDNO);
  command.OnCommand(&m_host);
  EXPECT_EQ(Prompts().GetShown().back().sText, "Adjust pad center -- Layer Top?");
  EXPECT_EQ(Centre(pPad), XY(1000, 1000));

  m_board.AddDrill(0, 1, 1000);
  Layers()->SetCurrentLayer(1);
  // The count is taken first, because silence can only be shown by the number of prompts staying
  // the same.
  const size_t nShown = Prompts().GetShown().size();
  command.OnCommand(&m_host);
  EXPECT_EQ(Prompts().GetShown().size(), nShown) << "a drill work layer: silence";
}

class BrowseFeatureTest : public SmallLayerCommandsTest {
protected:
  // Puts four live pads in a row at x 0, 1000, 2000 and 3000 with nets 0, 1, 0 and 1. Net 1
  // therefore has the pads at index 1 and 3.
  void SetUp() override {
    SmallLayerCommandsTest::SetUp();
    m_pLayer = m_board.AddGraphic(LAYER_TYPE_TOP, "Top");
    m_pLayer->AddLogicLayer()->SetPolarity(0);
    for (int i = 0; i < 4; ++i) {
      m_pads.push_back(CNetBoard::Pad(m_pLayer, 1000 * i, 0, 500));
      m_pads.back()->SetNet(i % 2);
    }
    // A fifth pad on net 1, but on the logic layer of the opposite polarity, so browsing the net
    // must pass it by.
    CNetBoard::Pad(m_pLayer, 9000, 0, 500, 1)->SetNet(1);
    // The command holds the reference; this pointer only looks on and is valid as long as the
    // command exists.
    m_pQuery = new CShownQuery();
    m_pCommand = std::make_unique<CFunction_BrowseFeature>(CQvRef<CFunctionE_Query>(m_pQuery));
    Layers()->SetCurrentLayer(0);
  }
  // Sets the layer's own selection mark along with the pads' flags.
  void Select(std::initializer_list<int> pads) {
    for (int i : pads) m_pads[static_cast<size_t>(i)]->SetSelected(TRUE);
    m_pLayer->SetHasSelection(TRUE);
  }
  // Runs the command and returns the latest move. The list is kept between calls, so when the
  // command does nothing this returns the move of an earlier call unless the list was cleared.
  IFeature* Browse() {
    m_pCommand->OnCommand(&m_host);
    return m_host.moveLog.moves.empty() ? nullptr : m_host.moveLog.moves.back();
  }

  IPhysicLayer* m_pLayer = nullptr;
  std::vector<IPad*> m_pads;
  CShownQuery* m_pQuery = nullptr;
  std::unique_ptr<CFunction_BrowseFeature> m_pCommand;
};

TEST_F(BrowseFeatureTest, StepsThroughTheSelectionAndWrapsAfterTheLast) {
  Select({0, 1, 2});
  EXPECT_EQ(Browse(), m_pads[0]) << "no focus: the first";
  // The focus is moved by hand, since the recording pane does not pass the move on to the view.
  m_host.browseView.m_pFocus = m_pads[0];
  EXPECT_EQ(Browse(), m_pads[1]);
  EXPECT_TRUE(Prompts().GetShown().empty());
  // With the focus on the last selected pad the next step wraps to the first, and a message tells
  // the user so.
  m_host.browseView.m_pFocus = m_pads[2];
  Prompts().ExpectMessage(IDOK);
  EXPECT_EQ(Browse(), m_pads[0]);
  EXPECT_EQ(Prompts().GetShown().back().sText, "Passed the end");
  EXPECT_EQ(m_pQuery->shown, (std::vector<IFeature*>{m_pads[0], m_pads[1], m_pads[0]}));
}

TEST_F(BrowseFeatureTest, WithoutASelectionTheBrowsedNetsLivePadsAreTheCandidates) {
  // Of the pads on net 1 only index 1 is left: index 3 is now deleted and the fifth has the wrong
  // polarity.
  m_pads[3]->SetDeleted(TRUE);
  m_host.browseView.m_pDraw->SetBrowseNet(1);
  EXPECT_EQ(Browse(), m_pads[1]) << "only live pads of positive logic layers";
  m_host.browseView.m_pFocus = m_pads[1];
  Prompts().ExpectMessage(IDOK);
  EXPECT_EQ(Browse(), m_pads[1]) << "the only candidate wraps to itself";

  // Only the focused pad is selected, which gives nowhere to step to, so the command falls back to
  // the browsed net and wraps as before.
  Select({1});
  Prompts().ExpectMessage(IDOK);
  EXPECT_EQ(Browse(), m_pads[1]) << "the focus alone selected counts as no selection";

  m_host.browseView.m_pDraw->SetBrowseNetMode(0);
  // Needed here because Browse would otherwise return the last move of the steps above.
  m_host.moveLog.moves.clear();
  // Only the pad's flag is cleared; the layer's mark set by Select stays on, so the command must
  // find out from the pads that nothing is selected.
  m_pads[1]->SetSelected(FALSE);
  EXPECT_EQ(Browse(), nullptr) << "no net browsed, nothing selected: nothing happens";
}

}  // namespace
