// Tests of the add-probe tool on a two-sided board: the kind and component choices, the force
// question of one and both sides, the component text of a refusal, matrices in one undo step,
// line alignment, the matrix dialog's limits and the bulk placements by components and drills.
#include <DialogScript.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IDrlHole.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IDrlSlot.h>
#include <boardkeep/IPart.h>
#include <gtest/gtest.h>
#include <nailsmith/FunctionE_AddOtherProbe.h>
#include <nailsmith/ProbeRecords.h>
#include <nailsmith/ProbeSpacingChecker.h>
#include <stagehand/UndoWndImpl.h>
#include <strakel/PhysicLayerEditor.h>
#include <testing/PromptScript.h>
#include <ui/ComboBox.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "NailBoard.h"
#include "addprobe/AddProbeDlg.h"
#include "addprobe/AddProbeSubDlgs.h"
#include "probe/ProbeKindDlg.h"
#include "res/NailsmithResource.h"

using nstest::CNailBoard;
using nstest::CNailHost;
using nstest::Type;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

using Tool = CFunctionE_AddOtherProbe;
using XY = std::pair<long, long>;

// Pairs can be compared and printed by the test macros, which a plain POINT cannot.
XY Xy(const POINT& pt) {
  return {pt.x, pt.y};
}

// A view with a real drawing engine, for the hit tests and the visibility of type names.
class CDrawingView : public CRecordingGraphicWnd {
public:
  CDrawingView() : m_pDraw(GetICreateGraphicObj()->CreateDraw()) {}
  // The view owns one reference to the engine. Copying is deleted below because two views would
  // release it twice.
  ~CDrawingView() { m_pDraw->Release(); }
  CDrawingView(const CDrawingView&) = delete;
  CDrawingView& operator=(const CDrawingView&) = delete;
  IDraw* GetDraw() override { return m_pDraw; }
  IDraw* m_pDraw;
};

// The tool with its cursor set by hand: the host has no zoom to turn mouse pixels into board
// points.
class CTestTool : public Tool {
public:
  // Sets both cursor points, so a key or click handler sees the same place whichever of them it
  // reads.
  void At(POINT pt) {
    m_ptLogic = pt;
    m_ptCur = pt;
  }
};

// The text of the latest prompt shown. At least one must have been shown before, as back() needs
// an element.
std::string Last() {
  return std::string(Prompts().GetShown().back().sText.GetString());
}

class AddOtherProbeTest : public ::testing::Test {
protected:
  void SetUp() override {
    // One guide and one assistant type fill the type list in that order, so Choose(0) picks the
    // guide pin and Choose(1) the assistant pin in the tests below.
    m_board.SetType(PROBE_KIND_GUIDE, 0, Type("G1", 1000, 1000));
    m_board.SetType(PROBE_KIND_ASSIST, 0, Type("A1", 1000, 1000));
    m_host.m_pGraphicWnd = &m_view;
    m_pUndo = new CUndoWndImpl(&m_host);
    m_host.m_pUndoWnd = m_pUndo;
    // The view, undo window and work side are in place before OnCommand starts the tool. The tests
    // reach the dialog through Dlg(), which dereferences it, so a missing dialog ends the set-up
    // at once.
    SetWorkSide(true);
    m_tool.OnCommand(&m_host);
    ASSERT_NE(nullptr, m_tool.GetDialog());
  }
  void TearDown() override {
    // The host forgets the undo window before its reference is released, so it is not left with a
    // dangling pointer while the members are destroyed.
    m_host.m_pUndoWnd = nullptr;
    m_pUndo->Release();
  }
  void SetWorkSide(bool bTop) {
    ILayerList* pLayers = m_board.Root()->GetLayerList();
    pLayers->SetCurrentLayer(pLayers->FindLayerByType(bTop ? LAYER_TYPE_TOP : LAYER_TYPE_BOTTOM));
  }
  CAddProbeDlg& Dlg() { return *m_tool.GetDialog(); }
  /// Chooses entry i of the type list and reads the dialog as a mouse move would.
  void Choose(int i) {
    CDialogDriver(&Dlg()).Choose(IDC_ADD_TYPE, i);
    // The tool takes over the dialog's settings in Moving. A test that changes the matrix or
    // another setting after Choose has to call Moving again before it adds.
    m_tool.Moving(&m_host, CPoint(0, 0));
  }
  /// The live fixture probes of a side.
  std::vector<XY> Pins(bool bTop) {
    std::vector<XY> pins;
    IProbeList* pList = m_board.Side(bTop)->GetProbeList();
    // Probes come in list order. Undone ones stay in the list marked as deleted, so they are
    // filtered out here rather than counted.
    for (int i = 0; i < pList->GetProbe2Count(); ++i) {
      IProbe* pProbe = pList->GetProbe2(i);
      POINT pt;
      if (!pProbe->IsDeleted()) pins.push_back(Xy(*pProbe->GetPosition(&pt)));
    }
    return pins;
  }
  // Goes straight to the tool's placement with angle 0, without a mouse click, so the error,
  // cancel and force results can be read back.
  IProbe* Add(POINT pos, int* pErr, BOOL* pCancelled = nullptr, BOOL* pForced = nullptr) {
    return m_tool.AddProbeAt(&m_host, &pos, 0.0f, pErr, pCancelled, pForced, -1, -1);
  }

  CNailBoard m_board;
  // Built from m_board, so it has to be declared after it. m_tool stands last and is therefore
  // destroyed first, while the host, view and board still exist.
  CNailHost m_host{m_board};
  CDrawingView m_view;
  // Released in TearDown instead of being a plain member, as its lifetime goes by reference count.
  CUndoWndImpl* m_pUndo = nullptr;
  CTestTool m_tool;
};

}  // namespace

TEST(ProbeKindDlgTest, ZeroCountsAreDisabledAndTheFirstKindInOrderIsChosen) {
  struct Case {
    int nGuide, nHole, nSmd, nAssist;
    // In the second case SMD wins with a count of 1 over guide with 4: the choice follows the
    // order of the kinds, not the size of the counts. With all counts zero nothing is chosen and
    // -1 remains.
    int nChosen;
  } cases[] = {{0, 3, 0, 2, PROBE_KIND_HOLE}, {4, 0, 1, 0, PROBE_KIND_SMD}, {0, 0, 0, 0, -1}};
  for (const Case& c : cases) {
    CProbeKindDlg dlg;
    dlg.m_nGuideCount = c.nGuide;
    dlg.m_nHoleCount = c.nHole;
    dlg.m_nSmdCount = c.nSmd;
    dlg.m_nAssistCount = c.nAssist;
    // Listed in the order of the kind values, SMD, hole, guide, assistant, because the loop below
    // uses k both as index and as offset to the control ids.
    const int counts[] = {c.nSmd, c.nHole, c.nGuide, c.nAssist};
    Prompts().ExpectDialog(IDD_PROBE_KIND, DriveDialog([&](CDialogDriver& d) {
                             for (int k = 0; k < PROBE_KIND_COUNT; ++k) {
                               EXPECT_EQ(counts[k] != 0, d.Item(IDC_KIND_SMD + k)->IsWindowEnabled() != 0) << k;
                               EXPECT_EQ(std::to_string(counts[k]), d.Text(IDC_KIND_COUNT_SMD + k).GetString());
                             }
                             d.Press(IDOK);
                             // Without a chosen kind OK leaves the dialog open, so Cancel has to
                             // end it or DoModal would not return.
                             EXPECT_EQ(c.nChosen != -1, d.Ended() != 0);
                             if (!d.Ended()) d.Press(IDCANCEL);
                           }));
    CResourceScope scope(NailsmithResources());
    EXPECT_EQ(c.nChosen != -1 ? IDOK : IDCANCEL, dlg.DoModal());
    EXPECT_EQ(c.nChosen, dlg.m_nKind);
  }
}

TEST(ConnectPartDlgTest, NamesAreTrimmedAndUpperCasedAndUnknownNamesKeepTheDialogOpen) {
  CNailBoard board;
  // U7 is the one part on the board, so u8 is unknown and u7 is found once trimmed and
  // upper-cased.
  board.AddPart("U7", 0, tftest::Soic8(), 0, {0, 0});
  CConnectPartDlg dlg;
  dlg.m_pParts = board.Parts();
  Prompts().ExpectDialog(IDD_CONNECT_PART, DriveDialog([](CDialogDriver& d) {
                           d.Type(IDC_CONNECT_NAME, "  u8 ");
                           d.Press(IDOK);
                           EXPECT_FALSE(d.Ended());
                           // A refused name stays as it was typed, spaces included; the trimmed
                           // form shows up in m_sName after a successful OK.
                           EXPECT_STREQ("  u8 ", d.Text(IDC_CONNECT_NAME));
                           d.Type(IDC_CONNECT_NAME, "  u7 ");
                           d.Press(IDOK);
                         }));
  CResourceScope scope(NailsmithResources());
  EXPECT_EQ(IDOK, dlg.DoModal());
  EXPECT_STREQ("U7", dlg.m_sName);
}

// The other side is checked first; its message is bracketed after the work side's.
TEST_F(AddOtherProbeTest, ForceQuestionNamesTheFailingSidesAndEachAnswerActsAsItSays) {
  Choose(0);
  CDialogDriver(&Dlg()).Check(IDC_ADD_BOTH_SIDES);
  // Blocks the bottom alone: the probe tried next stands 100 away from this one, while the top is
  // still empty.
  m_board.AddProbe(false, PROBE_KIND_GUIDE, 0, {0, 0});
  const std::string sProbes = "Fail to add: small spacing with other probes.";
  // Both outputs start with values the call must overwrite, so the checks below prove that No
  // reports neither an error nor a cancel.
  int nErr = -1;
  BOOL bCancelled = TRUE;
  Prompts().ExpectMessage(IDNO);
  EXPECT_EQ(nullptr, Add({100, 0}, &nErr, &bCancelled));
  EXPECT_EQ("[the other side]" + sProbes + "Force to add?", Last());
  EXPECT_EQ(Tool::ADD_ERR_NONE, nErr);
  EXPECT_FALSE(bCancelled);

  // Now both sides fail, and the question joins the two messages with a comma, the work side
  // first.
  m_board.AddProbe(true, PROBE_KIND_GUIDE, 0, {0, 0});
  Prompts().ExpectMessage(IDCANCEL);
  EXPECT_EQ(nullptr, Add({100, 0}, &nErr, &bCancelled));
  EXPECT_EQ(sProbes + ",[the other side]" + sProbes + "Force to add?", Last());
  EXPECT_TRUE(bCancelled);
  // The single pin is the one the test put there: cancelling adds nothing and leaves the view
  // unmodified.
  EXPECT_EQ(1u, Pins(true).size());
  EXPECT_FALSE(m_view.m_bModified);

  BOOL bForced = FALSE;
  Prompts().ExpectMessage(IDYES);
  EXPECT_NE(nullptr, Add({100, 0}, &nErr, &bCancelled, &bForced));
  EXPECT_TRUE(bForced);
  // Yes forces the pin onto both sides, giving each side its blocking probe and the new one.
  EXPECT_EQ(2u, Pins(true).size());
  EXPECT_EQ(2u, Pins(false).size());
  EXPECT_TRUE(m_view.m_bModified);
}

TEST_F(AddOtherProbeTest, ComponentRefusalsNameThreeComponentsAndTheirKinds) {
  // The 90000 spacings reach all parts from (20000, 20000): the farthest, J1 at (60000, 0), is
  // about 44700 away.
  m_board.SetType(PROBE_KIND_ASSIST, 0, Type("Wide", 1000, 1000, 90000, 90000));
  for (int i = 0; i < 5; ++i) {
    const std::string sName = "U" + std::to_string(i + 1);
    m_board.AddPart(sName.c_str(), 0, tftest::Soic8(), 0, {i * 10000, 0});
  }
  struct Case {
    bool bDip;
    const char* pszText;
  } cases[] = {{false, "U1,U2,U3,...[SMD]"}, {true, "U1,U2,U3,...[SMD,DIP]"}};
  for (const Case& c : cases) {
    // The parts of the first case stay on the board, so the second has six hits. J1 comes after
    // the three names shown, yet its drilled pins still add DIP to the kinds: these are gathered
    // from all hits and not just from the named ones.
    if (c.bDip) m_board.AddPart("J1", 0, tftest::Soic8(), 0, {60000, 0}, false, true);
    int nErr = 0;
    CString sNames;
    const POINT pos = {20000, 20000};
    EXPECT_FALSE(m_tool.CheckPlacement(PROBE_KIND_ASSIST, 0, &pos, FALSE, TRUE, m_board.Root(), GetICreateGraphicObj(),
                                       &nErr, &sNames));
    EXPECT_EQ(Tool::ADD_ERR_COMPONENTS, nErr);
    EXPECT_STREQ(c.pszText, sNames);
  }
  CString sText;
  // A single component gives the singular wording, with its kind directly behind the name.
  EXPECT_STREQ("Fail to add: small spacing with component J1[DIP].",
               *Tool::FormatAddError(&sText, Tool::ADD_ERR_COMPONENTS, "J1[DIP]"));
}

TEST_F(AddOtherProbeTest, MatrixOnBothSidesIsOneUndoStepThatUndoesAndRedoesExactly) {
  Choose(0);
  CDialogDriver d(&Dlg());
  d.Check(IDC_ADD_BOTH_SIDES);
  // Checking the matrix box is what enables the button that opens the matrix dialog.
  d.Check(IDC_ADD_MATRIX_CHECK);
  EXPECT_TRUE(d.Item(IDC_ADD_MATRIX)->IsWindowEnabled());
  Prompts().ExpectDialog(IDD_PROBE_MATRIX, DriveDialog([](CDialogDriver& m) {
                           m.Type(IDC_MATRIX_COUNT_X, "3");
                           m.Type(IDC_MATRIX_COUNT_Y, "2");
                           m.Type(IDC_MATRIX_STEP_X, "5000");
                           m.Type(IDC_MATRIX_STEP_Y, "3000");
                           m.Press(IDOK);
                         }));
  d.Press(IDC_ADD_MATRIX);
  // Takes the counts and steps just entered over into the tool; Choose read the dialog before they
  // were set.
  m_tool.Moving(&m_host, CPoint(0, 0));
  int nErr = -1;
  IProbe* pFirst = Add({100000, 50000}, &nErr);
  ASSERT_NE(nullptr, pFirst);
  // The matrix starts at the given position and runs through y within each x: both rows at 100000,
  // then at 105000 and 110000. The order is compared as well, so redo must bring the pins back in
  // the same sequence.
  const std::vector<XY> expected = {{100000, 50000}, {100000, 53000}, {105000, 50000},
                                    {105000, 53000}, {110000, 50000}, {110000, 53000}};
  EXPECT_EQ(expected, Pins(true));
  EXPECT_EQ(expected, Pins(false));
  // A single undo must clear twelve pins, six on each side.
  m_pUndo->OnEditUndo();
  EXPECT_TRUE(Pins(true).empty());
  EXPECT_TRUE(Pins(false).empty());
  m_pUndo->OnEditRedo();
  EXPECT_EQ(expected, Pins(true));
  EXPECT_EQ(expected, Pins(false));
}

TEST_F(AddOtherProbeTest, MatrixDialogRefusesCountsBelowOneAndMatricesBeyondTheLimit) {
  // The script is queued before the button is pressed, since the press runs the dialog to its end.
  Prompts().ExpectDialog(IDD_PROBE_MATRIX, DriveDialog([](CDialogDriver& m) {
                           // Zero breaks the lower bound, and 101 by 100 makes 10100 probes, past
                           // the limit of 10000. Each refusal shows a message, so one is expected
                           // before every OK.
                           for (const char* pszCounts : {"0", "101"}) {
                             Prompts().ExpectMessage(IDOK);
                             m.Type(IDC_MATRIX_COUNT_X, pszCounts);
                             m.Type(IDC_MATRIX_COUNT_Y, "100");
                             m.Press(IDOK);
                             EXPECT_FALSE(m.Ended()) << pszCounts;
                           }
                           EXPECT_EQ("Each count must be at least 1, and the matrix at most 10000 probes.", Last());
                           // 100 by 100 is exactly 10000 and is accepted, so the limit itself is
                           // allowed.
                           m.Type(IDC_MATRIX_COUNT_X, "100");
                           m.Press(IDOK);
                         }));
  CDialogDriver d(&Dlg());
  d.Check(IDC_ADD_MATRIX_CHECK);
  d.Press(IDC_ADD_MATRIX);
  EXPECT_EQ(100, Dlg().m_nMatrixCountX);
}

TEST_F(AddOtherProbeTest, MatricesLeavingTheBoardRangeAreRefusedBeforeAnythingIsMade) {
  Choose(0);
  Dlg().m_bMatrix = 1;
  Dlg().m_nMatrixCountX = 3;
  // The columns would stand at 0, 2000000000 and 4000000000. The last is beyond the 2147483647 a
  // 32-bit coordinate can hold, and the whole matrix is refused, including the two columns that
  // would fit.
  Dlg().m_nMatrixStepX = 2000000000;
  m_tool.Moving(&m_host, CPoint(0, 0));
  int nErr = 0;
  EXPECT_EQ(nullptr, Add({0, 0}, &nErr));
  EXPECT_EQ(Tool::ADD_ERR_RANGE, nErr);
  EXPECT_TRUE(Pins(true).empty());
}

// The data model reads probe types from the last board made: this test's board stands alone.
TEST(AddOtherProbeClickTest, ClickWithoutPinTypesSaysSo) {
  // No SetType call is made, so the database offers neither kind and the click has nothing to
  // place.
  CNailBoard empty;
  CNailHost host(empty);
  CDrawingView view;
  host.m_pGraphicWnd = &view;
  CTestTool tool;
  tool.OnCommand(&host);
  tool.At({0, 0});
  Prompts().ExpectMessage(IDOK);
  tool.OnLButtonDown(&host, nullptr, CPoint(0, 0), false);
  EXPECT_EQ("The probe database has no guide-pin or assistant-pin type.", Last());
  EXPECT_EQ(0, empty.Side(true)->GetProbeList()->GetProbe2Count());
}

TEST_F(AddOtherProbeTest, PinsTiedToComponentsAreSingleAndOneSided) {
  PROBE_TYPE_ENTRY tied = Type("Tied", 1000, 1000);
  // Marks the type as one whose pin is tied to a component, which is what makes the tool ask for
  // the part when the pin is added.
  tied.bConnectedComponent = 1;
  m_board.SetType(PROBE_KIND_ASSIST, 0, tied);
  Choose(0);
  CDialogDriver d(&Dlg());
  // Both options are checked while the guide type is chosen and enabled. Switching to the tied
  // type must disable them and also make the tool ignore the checks that are still set.
  d.Check(IDC_ADD_BOTH_SIDES);
  d.Check(IDC_ADD_MATRIX_CHECK);
  Choose(1);
  EXPECT_FALSE(d.Item(IDC_ADD_BOTH_SIDES)->IsWindowEnabled());
  EXPECT_FALSE(d.Item(IDC_ADD_MATRIX_CHECK)->IsWindowEnabled());
  // A count left over from a matrix must not matter: the check below finds one pin, not four.
  Dlg().m_nMatrixCountX = 4;
  m_tool.Moving(&m_host, CPoint(0, 0));
  // Cancelling the part question does not cancel the pin. It is made without a related component,
  // as the empty name at the end shows.
  Prompts().ExpectDialog(IDD_CONNECT_PART, IDCANCEL);
  int nErr = 0;
  IProbe* pPin = Add({200000, 0}, &nErr);
  ASSERT_NE(nullptr, pPin);
  EXPECT_EQ(1u, Pins(true).size());
  EXPECT_TRUE(Pins(false).empty());
  CString sName;
  EXPECT_STREQ("", *pPin->GetRelateComponent(&sName));
}

TEST_F(AddOtherProbeTest, SpaceBarAlignsPatternsToTheLineUnderTheCursor) {
  PROBE_TYPE_ENTRY pattern = Type("Pattern", 100, 100);
  pattern.pSpecialHole = std::make_unique<PROBE_SPECIAL_HOLE>();
  // The pattern reaches 200 to either side and 100 up and down. These half sizes explain the
  // placed positions below.
  pattern.pSpecialHole->rcExtent = RECT{-200, -100, 200, 100};
  m_board.SetType(PROBE_KIND_ASSIST, 0, pattern);
  CPhysicLayerEditor editor(m_board.m_pTop, GetICreateGraphicObj());
  // A horizontal, a vertical and a slanting line on the top layer, which is the work side, far
  // enough apart that each cursor position meets one of them.
  editor.AddLine({0, 1000}, {10000, 1000}, 100, 1, -1);
  editor.AddLine({50000, 0}, {50000, 9000}, 100, 1, -1);
  editor.AddLine({80000, 0}, {79000, 1000}, 100, 1, -1);

  Choose(0);  // a guide pin has no pattern: the key is consumed, nothing aligns
  m_tool.At({5000, 1000});
  EXPECT_EQ(1, m_tool.OnChar(&m_host, nullptr, ' '));
  EXPECT_FALSE(m_tool.IsAligned());
  // Any key but the space bar is left to others, so the tool returns 0 for A.
  EXPECT_EQ(0, m_tool.OnChar(&m_host, nullptr, 'A'));

  Choose(1);
  m_tool.At({5000, 1000});
  EXPECT_EQ(1, m_tool.OnChar(&m_host, nullptr, ' '));
  ASSERT_TRUE(m_tool.IsAligned());
  EXPECT_FLOAT_EQ(0.0f, m_tool.GetAlignAngle());
  const RECT frame = {-200, -100, 200, 100};
  // Across the line the pattern's near edge is set on the centre line at y 1000: a cursor above
  // gives 1000 + 100, one below gives 1000 - 100. Along the line, x is held 200 inside both ends,
  // so 12000 becomes 9800 and -50 becomes 200.
  struct Case {
    POINT cursor;
    POINT placed;
  } cases[] = {{{5000, 1500}, {5000, 1100}},
               {{5000, 400}, {5000, 900}},
               {{12000, 1500}, {9800, 1100}},
               {{-50, 400}, {200, 900}}};
  for (const Case& c : cases) {
    POINT pos = c.cursor;
    m_tool.AlignPoint(&pos, &frame);
    EXPECT_EQ(Xy(c.placed), Xy(pos)) << c.cursor.x << "," << c.cursor.y;
  }
  // The space bar is a toggle: pressed while aligned, it ends the alignment.
  m_tool.OnChar(&m_host, nullptr, ' ');
  EXPECT_FALSE(m_tool.IsAligned());

  // The slanting line runs from (80000, 0) to (79000, 1000), 1000 left and 1000 up, hence 135
  // degrees. (79500, 500) is its middle.
  for (auto [cursor, fAngle] : {std::pair{POINT{50000, 4000}, 90.0f}, std::pair{POINT{79500, 500}, 135.0f}}) {
    m_tool.At(cursor);
    m_tool.OnChar(&m_host, nullptr, ' ');
    ASSERT_TRUE(m_tool.IsAligned());
    EXPECT_FLOAT_EQ(fAngle, m_tool.GetAlignAngle());
    m_tool.OnChar(&m_host, nullptr, ' ');
  }
}

TEST_F(AddOtherProbeTest, ComponentListPlacesPinsAtCentresAndPairMidpointsOnEachPartsSide) {
  // A second guide type, so that the type passed to AddByComponents can be told from type 0 chosen
  // in the dialog.
  m_board.SetType(PROBE_KIND_GUIDE, 1, Type("Under", 1000, 1000));
  m_board.AddPart("U1", 0, tftest::Soic8(), 0, {0, 0});
  m_board.AddPart("U2", 0, tftest::Soic8(), 0, {20000, 0});
  // U3 is on the bottom and has an odd y, so its pair with U2 checks both the side taken and the
  // rounding.
  m_board.AddPart("U3", 0, tftest::Soic8(), 0, {40000, 10001}, true);
  m_board.AddPart("R1", 0, tftest::Sot23Two(), 0, {0, 50000});
  m_board.AddPart("R2", 0, tftest::Sot23Two(), 0, {0, 60000}, true);
  m_board.AddPart("R3", 0, tftest::Sot23Two(), 0, {0, 70000}, false, true);
  Choose(0);
  CArray<int, int> entries;
  ASSERT_TRUE(ParsePressBarPartList("U1, U2&U3, R*/S", entries, m_board.Parts()));
  m_tool.AddByComponents(&m_host, entries, PROBE_KIND_GUIDE, 1);
  // The pair counts as one pin, so four are reported, followed by a blank line and the totals.
  EXPECT_EQ((std::vector<std::string>{"Add probe by component", "Added:U1", "Added:U2&U3", "Added:R1", "Added:R2", "",
                                      "Added: 4, Unadd: 0"}),
            m_host.m_output.Texts());
  // The midpoint of (20000, 0) and (40000, 10001) is (30000, 5000.5), cut to 5000. The pair's pin
  // goes to the top, where U2 is.
  EXPECT_EQ((std::vector<XY>{{0, 0}, {30000, 5000}, {0, 50000}}), Pins(true));
  EXPECT_EQ((std::vector<XY>{{0, 60000}}), Pins(false));
  // The bottom pin has the passed type 1, while the top pin has type 0 from the dialog.
  EXPECT_EQ(1, m_board.Side(false)->GetProbeList()->GetProbe2(0)->GetTypeIndex());
  EXPECT_EQ(0, m_board.Side(true)->GetProbeList()->GetProbe2(0)->GetTypeIndex());
}

TEST_F(AddOtherProbeTest, DrillRunSkipsDeletedHolesPutsSlotsAtTheirMiddleAndStopsOnCancel) {
  auto* pDrills = dynamic_cast<IDrlLayer*>(m_board.Root()->GetLayerList()->CreateLayer(LAYER_KIND_DRILL));
  ASSERT_NE(nullptr, pDrills);
  // Ten holes at x 0 to 90000. The second is deleted next, and the slot from (0, 20000) to (4000,
  // 26000) becomes the eleventh feature, with its middle at (2000, 23000).
  for (int i = 0; i < 10; ++i) pDrills->AddDrlHole()->Set({i * 10000, 0}, 0);
  pDrills->GetFeature(1)->SetDeleted(TRUE);
  pDrills->AddDrlSlot()->Set({0, 20000}, {4000, 26000}, 0, 0);
  Choose(0);

  SetWorkSide(true);
  // The drill layer was created last, so this makes it the current layer. It is no work side, and
  // the run stops at the message with just its heading written.
  m_board.Root()->GetLayerList()->SetCurrentLayer(m_board.Root()->GetLayerList()->GetLayerCount() - 1);
  Prompts().ExpectMessage(IDOK);
  m_tool.AddByDrills(&m_host, pDrills);
  EXPECT_EQ("Select working layer please.", Last());
  EXPECT_EQ(std::vector<std::string>{"Add probe by drill"}, m_host.m_output.Texts());

  SetWorkSide(true);
  // Stands in the way of the fourth hole, so the run has to ask there.
  m_board.AddProbe(true, PROBE_KIND_GUIDE, 0, {30000, 0});
  Prompts().ExpectMessage(IDCANCEL);
  m_tool.AddByDrills(&m_host, pDrills);
  // The deleted hole at 10000 is skipped without a line and is not counted. Cancel at 30000 counts
  // as one not added and ends the run, so the later holes and the slot appear nowhere. The output
  // holds this run alone, without the heading of the one before.
  EXPECT_EQ((std::vector<std::string>{"Add probe by drill", "Added:X0 Y0", "Added:X20000 Y0",
                                      "Fail to add(User confirm):X30000 Y0", "", "Added: 2, Unadd: 1"}),
            m_host.m_output.Texts());
  // The blocking probe was in the list before the run and so comes first.
  EXPECT_EQ((std::vector<XY>{{30000, 0}, {0, 0}, {20000, 0}}), Pins(true));

  // With all ten holes deleted the slot is the one feature left, and its pin must be the newest in
  // the list.
  for (int i = 0; i < 10; ++i) pDrills->GetFeature(i)->SetDeleted(TRUE);
  m_tool.AddByDrills(&m_host, pDrills);
  EXPECT_EQ("Added:X2000 Y23000", m_host.m_output.Texts()[1]);
  EXPECT_EQ(XY(2000, 23000), Pins(true).back());
}

TEST_F(AddOtherProbeTest, ClickOnAHiddenTypeAddsNothingAndAClickElsewhereAddsOnePin) {
  Choose(0);
  m_tool.At({50000, 50000});
  // Visibility goes by the type's name in the drawing engine, which is why the fixture's view
  // carries a real one.
  m_view.m_pDraw->SetNameVisible2("G1", FALSE);
  Prompts().ExpectMessage(IDOK);
  m_tool.OnLButtonDown(&m_host, nullptr, CPoint(0, 0), false);
  EXPECT_EQ("Prboe not visible.", Last());
  EXPECT_TRUE(Pins(true).empty());
  m_view.m_pDraw->SetNameVisible2("G1", TRUE);
  m_tool.OnLButtonDown(&m_host, nullptr, CPoint(0, 0), false);
  // The position is the same as in the refused click, so the type's visibility alone made the
  // difference, and one click makes exactly one pin.
  EXPECT_EQ(std::vector<XY>{XY(50000, 50000)}, Pins(true));

  ILayerList* pLayers = m_board.Root()->GetLayerList();
  pLayers->CreateLayer(LAYER_KIND_DRILL);
  // Makes the new drill layer current, so a click no longer has a work side to add to.
  pLayers->SetCurrentLayer(pLayers->GetLayerCount() - 1);
  Prompts().ExpectMessage(IDOK);
  m_tool.OnLButtonDown(&m_host, nullptr, CPoint(0, 0), false);
  EXPECT_EQ("Please select work layer.", Last());
}

// The pad clearance is the library's: the setting dialog changes it and the tool stores it.
TEST_F(AddOtherProbeTest, PadClearanceIsSetInTheDisplayUnitAndStoredByTheTool) {
  Prompts().ExpectDialog(IDD_ADD_PROBE_SETTING, DriveDialog([](CDialogDriver& s) {
                           // A number far outside the integer range must be refused with a message
                           // while the dialog stays open for another try.
                           s.Type(IDC_SETTING_PAD_SAFETY, "1e30");
                           Prompts().ExpectMessage(IDOK);
                           s.Press(IDOK);
                           EXPECT_FALSE(s.Ended());
                           s.Type(IDC_SETTING_PAD_SAFETY, "650");
                           s.Press(IDOK);
                         }));
  CDialogDriver(&Dlg()).Press(IDC_ADD_SETTING);
  // The getter is static: the confirmed value belongs to the tool class and not to this one
  // instance.
  EXPECT_EQ(650, Tool::GetFootPadSafty());
  EXPECT_EQ(650, LoadFootPadSafty()) << "kept when confirmed, however the program ends later";
  auto pOther = std::make_unique<Tool>();  // loads the stored value, then stores the current one
  Tool::SetFootPadSafty(650);
  pOther.reset();
  EXPECT_EQ(650, LoadFootPadSafty());
  // Puts the default back, as the static value would otherwise carry over into the tests that run
  // after this one.
  Tool::SetFootPadSafty(kDefaultFootPadSafty);
}
