// Tests of the probe edit tools: the type change with its dialogs, spacing question and undo;
// the moves within pads (keys, buttons, staggers, steps, refusals) and their undo; the backup and
// delete signs of pins and of turned hole patterns; the offset tool's spacing check, component
// angles and probe moves.
#include <DialogScript.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IGraphicEdit.h>
#include <boardkeep/ISurface.h>
#include <boardkeep/ITestFoot.h>
#include <boardkeep/ITestLayer.h>
#include <boardkeep/ITestPart.h>
#include <boardkeep/IDrlHole.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <corekit/IReg.h>
#include <gdi/DC.h>
#include <gtest/gtest.h>
#include <nailsmith/ProbeEditTools.h>
#include <testing/PromptScript.h>
#include <ui/Button.h>
#include <ui/ComboBox.h>
#include <ui/ListCtrl.h>

#include <algorithm>
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "ProbeEditBoard.h"
#include "probeedit/ChangeProbesDlg.h"
#include "probeedit/MoveProbeDlg.h"
#include "res/NailsmithResource.h"

using nstest::AddProbeOnPad;
using nstest::AddSquarePad;
using nstest::CEditHost;
using nstest::CNailBoard;
using nstest::PositionOf;
using nstest::TestPointOf;
using nstest::Type;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

using XY = std::pair<long, long>;

// A pair can be compared and printed by the test macros, which a plain POINT cannot.
XY ProbeXy(const POINT& pt) {
  return {pt.x, pt.y};
}

// Returns the text of the most recent prompt. At least one prompt must have been shown before the
// call, since back() on an empty list is undefined.
std::string LastProbe() {
  return std::string(Prompts().GetShown().back().sText.GetString());
}

// A probe type of a nail type and shape.
PROBE_TYPE_ENTRY Sized(const char* pszName, int nNailType, int nShape, int nSpacing = 500) {
  // The first number stays at 500 for these types, so a test that wants a spacing conflict changes
  // nSpacing alone. The nail type goes into nTypeNo, which the change dialog treats as the size.
  PROBE_TYPE_ENTRY entry = Type(pszName, 500, nSpacing);
  entry.nTypeNo = nNailType;
  entry.nShape = nShape;
  return entry;
}

// Common ground of the tool tests: one board, a host that shows it, and the top layer as the
// current one. Tests put probes on pads, select them through the host's view, run a tool against
// the host and read the result from the probes and the undo list.
class ProbeEditTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The shape indexes depend on the order of the database's list, so they are looked up by name.
    // A name that is not found leaves its member at -1.
    CStringArray aShapes;
    m_board.DB()->GetShapeNames(&aShapes);
    for (INT_PTR i = 0; i < aShapes.GetSize(); ++i) {
      if (aShapes[i] == "Square") m_nSquare = static_cast<int>(i);
      if (aShapes[i] == "Round") m_nRound = static_cast<int>(i);
    }
    ILayerList* pLayers = m_board.Root()->GetLayerList();
    pLayers->SetCurrentLayer(pLayers->FindLayerByType(LAYER_TYPE_TOP));
  }
  /// Selects the probes as the selection tool leaves them.
  void Select(const std::vector<IProbe*>& probes) {
    // Selecting adds to what is selected already. A test that goes on with other probes has to
    // clear the old ones with SetSelected(FALSE), or the tool would work on both groups.
    for (IProbe* pProbe : probes) m_host.m_editView.Select(m_board.Root(), pProbe);
  }
  // The pad is centred on c, so a probe starts nPad / 2 from each edge: 1000 with the default
  // side. Move tests pick nPad to set how far a step may go. An nType of -1 makes an unprobed
  // probe.
  IProbe* ProbeAt(POINT c, int nKind, int nType, LONG nPad = 2000) {
    return AddProbeOnPad(m_board, true, AddSquarePad(m_board, true, c, nPad), nKind, nType);
  }

  // The host is built from the board, so the board has to be declared first; members are
  // constructed in the order of their declaration.
  CNailBoard m_board;
  CEditHost m_host{m_board};
  int m_nSquare = -1;
  int m_nRound = -1;
};

// ---- the type change -------------------------------------------------------------------------

class ChangeProbeNoTest : public ProbeEditTest {
protected:
  void SetUp() override {
    ProbeEditTest::SetUp();
    // The SMD types are laid out so that a wrong match shows. From A, size 4 with the shape kept
    // must give C at index 2, although B at index 1 is the first of size 4. No SMD type is round
    // with size 2, and none has size 7.
    m_board.SetType(PROBE_KIND_SMD, 0, Sized("A", 2, m_nSquare));
    m_board.SetType(PROBE_KIND_SMD, 1, Sized("B", 4, m_nRound));
    m_board.SetType(PROBE_KIND_SMD, 2, Sized("C", 4, m_nSquare));
    m_board.SetType(PROBE_KIND_HOLE, 0, Sized("H1", 2, m_nSquare));
    m_board.SetType(PROBE_KIND_HOLE, 1, Sized("H2", 3, m_nSquare));
    m_board.SetType(PROBE_KIND_GUIDE, 0, Sized("G1", 1, m_nRound));
    m_board.SetType(PROBE_KIND_GUIDE, 1, Sized("G2", 1, m_nRound));
  }
  /// Five probes far apart: three SMD probes of type A and two hole probes of type H1.
  void FiveProbes() {
    for (int i = 0; i < 5; ++i)
      m_probes.push_back(ProbeAt({20000 + i * 20000, 20000}, i < 3 ? PROBE_KIND_SMD : PROBE_KIND_HOLE, 0));
    Select(m_probes);
  }
  /// Answers the "Change probes" dialog with the mode and the entry of its list.
  static void Answer(int nMode, int nEntry, bool bDifferent = false) {
    // The script runs later, when the tool opens the dialog, so it captures its arguments by
    // value: Answer has returned by then.
    Prompts().ExpectDialog(IDD_CHANGE_PROBES, DriveDialog([=](CDialogDriver& d) {
                             const int kRadios[] = {IDC_CHANGE_BY_PROBE, IDC_CHANGE_BY_SHAPE, IDC_CHANGE_BY_SIZE};
                             const int kLists[] = {IDC_CHANGE_PROBE_LIST, IDC_CHANGE_SHAPE_LIST, IDC_CHANGE_SIZE_LIST};
                             d.Check(kRadios[nMode]);
                             d.Press(kRadios[nMode]);
                             // The tick comes before the choice because the entry then counts in
                             // the other kind's types: for SMD probes, entry 1 ends as H2 and not
                             // as B.
                             if (bDifferent) d.Check(IDC_CHANGE_DIFFERENT);
                             d.Choose(kLists[nMode], nEntry);
                             d.Press(IDOK);
                           }));
  }
  // Gives (kind, type index) pairs in the order the probes were added. The kinds appear as 0 for
  // SMD, 1 for hole and 2 for guide, so {1, 1} is a hole probe of type H2.
  std::vector<XY> KindsAndTypes() const {
    std::vector<XY> all;
    for (IProbe* pProbe : m_probes) all.emplace_back(pProbe->GetType(), pProbe->GetTypeIndex());
    return all;
  }

  CFunctionE_ChangeProbeNo m_tool;
  std::vector<IProbe*> m_probes;
};

TEST_F(ChangeProbeNoTest, MixedKindsAskForOneKindAndChangeOnlyItsProbesAsOneStep) {
  FiveProbes();
  // Two dialogs follow one another, and their scripts are queued in that order: first the choice
  // of a kind, then the change itself. SMD is preset, so the test ticks the hole kind to show that
  // the choice counts.
  Prompts().ExpectDialog(IDD_PROBE_KIND, DriveDialog([](CDialogDriver& d) {
                           EXPECT_STREQ("3", d.Text(IDC_KIND_COUNT_SMD));
                           EXPECT_STREQ("2", d.Text(IDC_KIND_COUNT_HOLE));
                           EXPECT_EQ(BST_CHECKED, static_cast<CButton*>(d.Item(IDC_KIND_SMD))->GetCheck());
                           d.Check(IDC_KIND_HOLE);
                           d.Press(IDOK);
                         }));
  Answer(0, 1);
  EXPECT_EQ(TRUE, m_tool.DoFunction(&m_host, nullptr, CPoint()));
  const std::vector<XY> changed = {{0, 0}, {0, 0}, {0, 0}, {1, 1}, {1, 1}};
  EXPECT_EQ(changed, KindsAndTypes());
  ASSERT_EQ(1u, m_host.m_undo.m_records.size());
  // The number in the description is the count of probes changed, 2, and not the 5 that were
  // selected.
  EXPECT_EQ("Change probe--2", nstest::Description(m_host.m_undo, 0));
  EXPECT_TRUE(m_host.m_editView.m_bModified);
  m_host.m_undo.m_records[0]->Undo(&m_host);
  EXPECT_EQ((std::vector<XY>{{0, 0}, {0, 0}, {0, 0}, {1, 0}, {1, 0}}), KindsAndTypes());

  // Nothing selected: the click is not the tool's.
  for (IProbe* pProbe : m_probes) pProbe->SetSelected(FALSE);
  EXPECT_EQ(FALSE, m_tool.DoFunction(&m_host, nullptr, CPoint()));
}

// Changing by size keeps the shape of the old type, and changing by shape keeps its size. Where
// the database has no type with both, the probes keep their type, the output gets a line for each
// probe, and one message appears.
TEST_F(ChangeProbeNoTest, SizeAndShapeTakeTheFirstTypeOfTheOtherFieldOrChangeNothing) {
  struct Case {
    int nMode;
    int nEntry;  // shape index, or nail type - 1
    int nType;   // the new type of the A probes; -1: refused
    const char* pszLine;
  };
  const Case cases[] = {
      {2, 3, 2, nullptr},                                                     // size 4, square: C
      {2, 6, -1, "Found no corresponding probe (A): Type[7]-Shape[Square]"},  // no size 7
      {1, m_nRound, -1, "Found no corresponding probe (A): Type[2]-Shape[Round]"},
  };
  for (int i = 0; i < 3; ++i) m_probes.push_back(ProbeAt({20000 + i * 20000, 20000}, PROBE_KIND_SMD, 0));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nEntry);
    Select(m_probes);
    // The first case turns the probes into type C, so they go back to A before each case. The undo
    // list and the output are emptied for the same reason: the counts below are those of one case.
    for (IProbe* pProbe : m_probes) pProbe->SetTypeIndex(0);
    m_host.m_undo.ResetContent();
    m_host.m_output.m_lines.clear();
    Answer(c.nMode, c.nEntry);
    // A refused change ends in a message box, whose answer must be waiting before DoFunction runs.
    if (c.nType < 0) Prompts().ExpectMessage(IDOK);
    m_tool.DoFunction(&m_host, nullptr, CPoint());
    const int nExpected = c.nType >= 0 ? c.nType : 0;
    for (IProbe* pProbe : m_probes) EXPECT_EQ(nExpected, pProbe->GetTypeIndex());
    EXPECT_EQ(c.nType >= 0 ? 1u : 0u, m_host.m_undo.m_records.size());
    if (c.pszLine == nullptr) continue;
    EXPECT_EQ(std::vector<std::string>(3, c.pszLine), m_host.m_output.Texts());
    EXPECT_EQ("Fail to change! Found no corresponding probe.", LastProbe());
  }
}

// The probes start as type C, index 2, while the new index is 1. Undo therefore has to restore
// both the kind and the index; putting back the kind alone would leave {0, 1}.
TEST_F(ChangeProbeNoTest, DifferentTypeMovesSmdProbesToHoleProbesAndUndoBringsTheKindBack) {
  for (int i = 0; i < 2; ++i) m_probes.push_back(ProbeAt({20000 + i * 20000, 20000}, PROBE_KIND_SMD, 2));
  Select(m_probes);
  Answer(0, 1, true);
  m_tool.DoFunction(&m_host, nullptr, CPoint());
  EXPECT_EQ((std::vector<XY>{{1, 1}, {1, 1}}), KindsAndTypes());
  ASSERT_EQ(1u, m_host.m_undo.m_records.size());
  m_host.m_undo.m_records[0]->Undo(&m_host);
  EXPECT_EQ((std::vector<XY>{{0, 2}, {0, 2}}), KindsAndTypes());
  m_host.m_undo.m_records[0]->Redo(&m_host);
  EXPECT_EQ((std::vector<XY>{{1, 1}, {1, 1}}), KindsAndTypes());
}

TEST_F(ChangeProbeNoTest, SmallSpacingAsksAndNoLeavesEverythingAsItWas) {
  // Type B keeps 20000 from other probes: the two probes 10000 apart become too close.
  m_board.SetType(PROBE_KIND_SMD, 1, Sized("B", 4, m_nRound, 20000));
  for (int nAnswer : {IDNO, IDYES}) {
    SCOPED_TRACE(nAnswer);
    m_probes.clear();
    m_host.m_undo.ResetContent();
    // The probes of the first pass stay on the board, for clear() empties only the test's list.
    // IDNO is 7 and IDYES is 6, so the passes lie at y 370000 and 320000; 50000 apart, they do not
    // disturb each other's spacing check.
    for (int i = 0; i < 2; ++i) m_probes.push_back(ProbeAt({20000 + i * 10000, 20000 + nAnswer * 50000}, 0, 0));
    Select(m_probes);
    Answer(0, 1);
    Prompts().ExpectMessage(nAnswer);
    m_tool.DoFunction(&m_host, nullptr, CPoint());
    EXPECT_EQ("Small spacing, continue?", LastProbe());
    const int nType = nAnswer == IDYES ? 1 : 0;
    EXPECT_EQ((std::vector<XY>{{0, nType}, {0, nType}}), KindsAndTypes());
    EXPECT_EQ(nAnswer == IDYES ? 1u : 0u, m_host.m_undo.m_records.size());
    for (IProbe* pProbe : m_probes) {
      // Whatever the answer, the check must leave the probes undeleted. They are then deselected
      // so that the next pass changes its own two and not all four.
      EXPECT_FALSE(pProbe->IsDeleted());
      pProbe->SetSelected(FALSE);
    }
  }
}

TEST_F(ChangeProbeNoTest, GuidePinsOfferOnlyProbeAndOkNeedsAChoiceAndATickedRow) {
  m_probes.push_back(ProbeAt({20000, 20000}, PROBE_KIND_GUIDE, 0));
  m_probes.push_back(ProbeAt({40000, 20000}, PROBE_KIND_GUIDE, 1));
  m_probes.push_back(ProbeAt({60000, 20000}, PROBE_KIND_GUIDE, -1));
  Select(m_probes);
  // The tool starts in size mode, which guide pins do not offer. The dialog has to fall back to
  // the choice by probe, as the first check in the script shows.
  m_tool.m_nMode = 2;
  Prompts().ExpectDialog(IDD_CHANGE_PROBES, DriveDialog([](CDialogDriver& d) {
                           EXPECT_EQ(BST_CHECKED, static_cast<CButton*>(d.Item(IDC_CHANGE_BY_PROBE))->GetCheck());
                           EXPECT_FALSE(d.Item(IDC_CHANGE_BY_SHAPE)->IsWindowEnabled());
                           EXPECT_FALSE(d.Item(IDC_CHANGE_BY_SIZE)->IsWindowEnabled());
                           EXPECT_FALSE(d.Item(IDC_CHANGE_DIFFERENT)->IsWindowEnabled());
                           auto* pList = static_cast<CListCtrl*>(d.Item(IDC_CHANGE_LIST));
                           ASSERT_EQ(3, pList->GetItemCount());
                           EXPECT_STREQ("G1", pList->GetItemText(0, 0));
                           EXPECT_STREQ("unprobed", pList->GetItemText(2, 0));
                           EXPECT_STREQ("0", pList->GetItemText(2, 2));
                           // OK must keep the dialog open while something is missing. The two
                           // refusals are tried one after the other, first without a type and then
                           // without a ticked row, before a valid answer ends the dialog.
                           d.Press(IDOK);  // no type chosen
                           EXPECT_FALSE(d.Ended());
                           d.Choose(IDC_CHANGE_PROBE_LIST, 1);
                           for (int i = 0; i < 3; ++i) pList->SetCheck(i, FALSE);
                           d.Press(IDOK);  // no row ticked
                           EXPECT_FALSE(d.Ended());
                           pList->SetCheck(0, TRUE);
                           pList->SetCheck(2, TRUE);
                           d.Press(IDOK);
                         }));
  m_tool.DoFunction(&m_host, nullptr, CPoint());
  EXPECT_EQ((std::vector<XY>{{2, 1}, {2, 1}, {2, 1}}), KindsAndTypes()) << "G2 stays: its row was not ticked";
  // The second pin had type 1 from the start, so the list of types cannot tell whether it was
  // changed. The count of 2 in the description can.
  EXPECT_EQ("Change probe--2", nstest::Description(m_host.m_undo, 0));
}

// ---- the move within pads --------------------------------------------------------------------

class MoveProbeTest : public ProbeEditTest {
protected:
  void SetUp() override {
    ProbeEditTest::SetUp();
    // The key goes before the tool is used, so a step stored by an earlier test does not become
    // its starting step. TearDown deletes it again for whatever runs next.
    IReg::RegDeleteKeyTree(kMoveProbeKey);
    m_board.SetType(PROBE_KIND_SMD, 0, Sized("A", 2, 0));
    m_tool.OnCommand(&m_host);
  }
  void TearDown() override { IReg::RegDeleteKeyTree(kMoveProbeKey); }
  /// The stored step; -1 without a stored key.
  static int StoredMoveStep() {
    // The stored number is in board units, 100 to the mil: a field of 5 gives 500. The caller's
    // copy of the key handle is closed here, once the value has been read.
    HKEY hKey = IReg::GetRegLoadKey(kMoveProbeKey);
    if (hKey == nullptr) return -1;
    int nStored = -1;
    IReg::RegLoadInt(hKey, "m_nMoveStep", nStored);
    RegCloseKey(hKey);
    return nStored;
  }
  std::vector<XY> Positions() const {
    std::vector<XY> all;
    for (IProbe* pProbe : m_probes) all.push_back(ProbeXy(PositionOf(pProbe)));
    return all;
  }

  CFunctionE_MoveProbe m_tool;
  std::vector<IProbe*> m_probes;
};

// Stagger x orders the probes along y and stagger y orders them along x. Neighbours in that order
// go opposite ways by the step, beginning with plus, and unstagger reverses this. A move is made
// for the whole selection or not at all.
TEST_F(MoveProbeTest, StaggersSplitTheOrderedProbesAndRefuseWhenOneWouldLeaveItsPad) {
  // Two probes 100 apart in y on large pads; then five in a row along x on pads 1000 high.
  for (LONG y : {50050, 49950}) m_probes.push_back(ProbeAt({50000, y}, PROBE_KIND_SMD, 0, 4000));
  IPad* pPad = dynamic_cast<IPad*>(m_probes[0]->GetAttached());
  Select(m_probes);
  EXPECT_TRUE(m_tool.MoveSelected(CFunctionE_MoveProbe::MOVE_STAGGER_X, 50));
  EXPECT_EQ((std::vector<XY>{{50050, 50050}, {49950, 49950}}), Positions());
  // The pad's test point travels with its probe; the two must agree after a move.
  EXPECT_EQ(XY(50050, 50050), ProbeXy(TestPointOf(pPad)));
  EXPECT_TRUE(m_tool.MoveSelected(CFunctionE_MoveProbe::MOVE_UNSTAGGER_X, 50));
  EXPECT_EQ((std::vector<XY>{{50000, 50050}, {50000, 49950}}), Positions());

  // The first two probes are deselected, or they would join the row along x and shift which probe
  // goes up and which goes down.
  for (IProbe* pProbe : m_probes) pProbe->SetSelected(FALSE);
  m_probes.clear();
  // These pads reach 500 from the centre. A stagger of 300 fits, but repeating it would put each
  // probe 600 away, so the second call is refused. The undo list then holds the stagger and
  // unstagger in x and the first stagger in y.
  for (int i = 0; i < 5; ++i) m_probes.push_back(ProbeAt({10000 + i * 3000, 20000}, PROBE_KIND_SMD, 0, 1000));
  Select(m_probes);
  EXPECT_TRUE(m_tool.MoveSelected(CFunctionE_MoveProbe::MOVE_STAGGER_Y, 300));
  EXPECT_EQ((std::vector<XY>{{10000, 20300}, {13000, 19700}, {16000, 20300}, {19000, 19700}, {22000, 20300}}),
            Positions());
  const std::vector<XY> before = Positions();
  EXPECT_FALSE(m_tool.MoveSelected(CFunctionE_MoveProbe::MOVE_STAGGER_Y, 300)) << "600 leaves a pad 1000 high";
  EXPECT_EQ(before, Positions());
  EXPECT_EQ(3u, m_host.m_undo.m_records.size()) << "one step per move that happened";
}

TEST_F(MoveProbeTest, KeysMoveByTheirStepAndEachMoveIsOneStepThatUndoRestoresExactly) {
  m_probes.push_back(ProbeAt({20000, 20000}, PROBE_KIND_SMD, 0, 4000));
  IPad* pPad = dynamic_cast<IPad*>(m_probes[0]->GetAttached());
  // The probe starts 100 off the centre in both axes, so undo has to bring back this very point;
  // returning to the centre would not pass. Test point and probe are set together to keep them in
  // agreement.
  const POINT start = {20100, 19900};
  pPad->SetTestPoint(&start);
  m_probes[0]->SetPosition(start);
  Select(m_probes);
  EXPECT_EQ(1, m_tool.OnChar(&m_host, nullptr, 'a'));
  EXPECT_EQ(XY(19900, 19900), ProbeXy(PositionOf(m_probes[0]))) << "2 mil before the dialog";
  EXPECT_EQ(0, m_tool.OnChar(&m_host, nullptr, 'q'));
  ASSERT_EQ(1, m_tool.DoFunction(&m_host, nullptr, CPoint()));
  EXPECT_EQ(1, m_tool.OnChar(&m_host, nullptr, 'W'));
  EXPECT_EQ(XY(19900, 20200), ProbeXy(PositionOf(m_probes[0]))) << "3 mil once the dialog is open";
  // S centres the probe and does not step down: from (19900, 20200) a step of 300 would end at
  // (19900, 19900), while the centre is (20000, 20000).
  EXPECT_EQ(1, m_tool.OnChar(&m_host, nullptr, 's'));
  EXPECT_EQ(XY(20000, 20000), ProbeXy(PositionOf(m_probes[0])));
  EXPECT_EQ(XY(20000, 20000), ProbeXy(TestPointOf(pPad)));
  EXPECT_TRUE(m_host.m_editView.m_bModified);
  ASSERT_EQ(3u, m_host.m_undo.m_records.size());
  EXPECT_EQ("Move probe--1", nstest::Description(m_host.m_undo, 0));
  // Undo runs from the newest record to the oldest, since each one restores the state just before
  // its own move.
  for (size_t i = 3; i-- > 0;) m_host.m_undo.m_records[i]->Undo(&m_host);
  EXPECT_EQ(ProbeXy(start), ProbeXy(PositionOf(m_probes[0])));
  EXPECT_EQ(ProbeXy(start), ProbeXy(TestPointOf(pPad)));
  m_host.m_undo.m_records[0]->Redo(&m_host);
  EXPECT_EQ(XY(19900, 19900), ProbeXy(TestPointOf(pPad)));
}

// In millimetres the field 0.02 gives 0.02 x 3937.0078740157 = 78.74 board units. The button cuts
// this to 78 and the key rounds it to 79. The shifts are measured as differences, because the key
// moves the probe on from where the button left it.
TEST_F(MoveProbeTest, ButtonStepsAreTruncatedAndKeyStepsRounded) {
  struct Case {
    double fScale;  // board units per display unit
    const char* pszField;
    int nButton;  // x moved by the right button; 0: nothing moves
    int nKey;     // x moved by D after it
  };
  const Case cases[] = {
      {3937.0078740157, "0.02", 78, 79},  // millimetres
      {100.0, "0", 50, 50},               // a field of 0 moves by half a mil
      {100.0, "-3", 50, 50},
      {100.0, "1e300", 0, 0},
      {100.0, "nan", 0, 200},  // the field is refused: the keys keep the step of the last read
      {100.0, "12abc", 0, 200},
  };
  m_probes.push_back(ProbeAt({20000, 20000}, PROBE_KIND_SMD, 0, 4000));
  Select(m_probes);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszField);
    CFunctionE_MoveProbe tool;
    nstest::CScaleUnits units(c.fScale);
    m_host.m_pUnits = &units;
    tool.OnCommand(&m_host);
    ASSERT_EQ(1, tool.DoFunction(&m_host, nullptr, CPoint()));
    CDialogDriver d(tool.GetDialog());
    tool.GetDialog()->m_fStep = 2.0;  // what the keys use until a button reads the field
    d.Type(IDC_MOVE_STEP, c.pszField);
    // This tells two kinds of zero apart. For nan and 12abc the field is refused with a message
    // and the keys go on with 2.0 x 100 = 200. The number 1e300 is read without a message, but it
    // moves nothing by button or key.
    const bool bRefused = c.nButton == 0 && c.nKey != 0;
    if (bRefused) Prompts().ExpectMessage(IDOK);  // "Please enter a number."
    const LONG x0 = PositionOf(m_probes[0]).x;
    d.Press(IDC_MOVE_FIRST + CFunctionE_MoveProbe::MOVE_RIGHT);
    const LONG x1 = PositionOf(m_probes[0]).x;
    EXPECT_EQ(c.nButton, x1 - x0);
    tool.OnChar(&m_host, nullptr, 'd');
    EXPECT_EQ(c.nKey, PositionOf(m_probes[0]).x - x1);
    // The fixture's own tool centres the probe again, so every case has the full 2000 of the pad
    // ahead of it.
    m_tool.MoveSelected(CFunctionE_MoveProbe::MOVE_CENTER, 1);
    // The units object is declared after the tool and so is destroyed before it. The host must
    // drop its pointer first, or it would point to a dead object while the tool and its dialog go.
    m_host.m_pUnits = nullptr;
  }
}

// A probe that could move alone is paired with one that cannot, and neither may move. The last two
// cases need no partner, as the step itself is refused: 0, or one that leaves the pad.
TEST_F(MoveProbeTest, RefusesProbesOffPadsWithoutTestPointsAndMovesBeyondTheBoardRange) {
  IProbe* pFree = m_board.AddProbe(true, PROBE_KIND_SMD, 0, {5000, 5000});
  IProbe* pOnPad = ProbeAt({20000, 20000}, PROBE_KIND_SMD, 0, 4000);
  IProbe* pNoTestPoint = ProbeAt({40000, 20000}, PROBE_KIND_SMD, 0, 4000);
  // A null pointer takes the test point away. The refused centring must not give the pad a new
  // one, which is checked after every case.
  dynamic_cast<IPad*>(pNoTestPoint->GetAttached())->SetTestPoint(nullptr);
  IProbe* pAtEdge = ProbeAt({INT_MAX - 1000, 20000}, PROBE_KIND_SMD, 0, 4000);
  struct Case {
    const char* pszName;
    IProbe* pOther;
    int nDirection;
    int nStep;
  };
  const Case cases[] = {
      {"free probe", pFree, CFunctionE_MoveProbe::MOVE_LEFT, 100},
      {"pad without test point", pNoTestPoint, CFunctionE_MoveProbe::MOVE_CENTER, 100},
      {"past the range", pAtEdge, CFunctionE_MoveProbe::MOVE_RIGHT, INT_MAX},
      {"step 0", nullptr, CFunctionE_MoveProbe::MOVE_LEFT, 0},
      {"step beyond the pad", nullptr, CFunctionE_MoveProbe::MOVE_LEFT, INT_MAX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    std::vector<IProbe*> probes = {pOnPad};
    if (c.pOther != nullptr) probes.push_back(c.pOther);
    Select(probes);
    EXPECT_FALSE(m_tool.MoveSelected(c.nDirection, c.nStep));
    EXPECT_EQ(XY(20000, 20000), ProbeXy(PositionOf(pOnPad)));
    EXPECT_FALSE(dynamic_cast<IPad*>(pNoTestPoint->GetAttached())->GetTestPoint(nullptr));
    for (IProbe* pProbe : probes) pProbe->SetSelected(FALSE);
  }
  // Checked once after all the cases: a refusal adds no undo record and does not mark the view as
  // modified.
  EXPECT_TRUE(m_host.m_undo.m_records.empty());
  EXPECT_FALSE(m_host.m_editView.m_bModified);
}

TEST_F(MoveProbeTest, TheStepOfTheFieldIsStoredWithTheDialogAndOutOfRangeValuesAreNot) {
  // The order of the values matters. The first stores 500; the second is out of range and must
  // leave that 500 in place, so the same number is expected twice.
  for (const char* pszField : {"5", "1e300"}) {
    {
      // The tool lives in a block of its own, so its dialog is gone before the stored step is
      // read.
      CFunctionE_MoveProbe tool;
      tool.OnCommand(&m_host);
      ASSERT_EQ(1, tool.DoFunction(&m_host, nullptr, CPoint()));
      CDialogDriver(tool.GetDialog()).Type(IDC_MOVE_STEP, pszField);
      tool.GetDialog()->ButtonStep();
    }
    EXPECT_EQ(500, StoredMoveStep()) << pszField;
  }
}

TEST_F(MoveProbeTest, AMoveButtonStoresTheStepWhileTheDialogStaysOpen) {
  CFunctionE_MoveProbe tool;
  tool.OnCommand(&m_host);
  ASSERT_EQ(1, tool.DoFunction(&m_host, nullptr, CPoint()));
  CDialogDriver d(tool.GetDialog());
  d.Type(IDC_MOVE_STEP, "7");
  d.Press(IDC_MOVE_FIRST + CFunctionE_MoveProbe::MOVE_RIGHT);
  // The tool is still in scope and its dialog open, so the 700 must come from the button press and
  // not from closing the dialog.
  EXPECT_EQ(700, StoredMoveStep());
}

// ---- the signs ---------------------------------------------------------------------------------

class SignToolsTest : public ProbeEditTest {
protected:
  void SetUp() override {
    ProbeEditTest::SetUp();
    m_board.SetType(PROBE_KIND_GUIDE, 0, Type("G", 3000, 500));
    m_board.SetType(PROBE_KIND_ASSIST, 0, Type("Plain", 3000, 500));
    // Two holes of 1000 on the pattern's x axis, 2000 from the pin on either side.
    PROBE_TYPE_ENTRY pattern = Type("Pattern", 3000, 500);
    // A special hole pattern is a drill layer whose holes are placed relative to the pin. AddTool
    // returns the index by which the holes name their size.
    pattern.pSpecialHole = std::make_unique<PROBE_SPECIAL_HOLE>();
    IDrlLayer* pHoles = GetICreateGraphicObj()->CreateDrlLayer();
    DRL_TOOL tool;
    tool.nSize = 1000;
    const int nTool = pHoles->AddTool(tool);
    for (LONG x : {-2000, 2000}) pHoles->AddDrlHole()->Set(POINT{x, 0}, nTool);
    pattern.pSpecialHole->pDrlLayer.Reset(pHoles);
    // The extent covers the holes with their radius: centres at -2000 and 2000 with 500 around
    // them give -2500 to 2500 in x and -500 to 500 in y.
    pattern.pSpecialHole->rcExtent = RECT{-2500, -500, 2500, 500};
    m_board.SetType(PROBE_KIND_ASSIST, 1, pattern);
  }
  // The probe list makes the pin itself, so unlike ProbeAt there is no pad under it.
  IProbe* Pin(int nKind, int nType, POINT pt) {
    IProbe* pPin = m_board.Side(true)->GetProbeList()->CreateProbe(nKind, nType, pt);
    return pPin;
  }
  // The tools take pixels, so the board point goes through the view's zoom first. The delete sign
  // tool is passed here too, as it derives from the backup sign tool.
  void Click(CFunctionE_ChangeBakSign& tool, POINT at) {
    tool.OnLButtonDown(&m_host, nullptr, m_host.m_editView.Pixel(at), false);
  }
};

TEST_F(SignToolsTest, PointClicksFlipThePinOrTheHoleUnderTheClickOfATurnedPattern) {
  IProbe* pGuide = Pin(PROBE_KIND_GUIDE, 0, {10000, 10000});
  IProbe* pPattern = Pin(PROBE_KIND_ASSIST, 1, {50000, 50000});
  pPattern->SetAngle(90.0f);  // the holes stand at (50000, 48000) and (50000, 52000)
  CFunctionE_ChangeBakSign bak;
  bak.OnCommand(&m_host);
  Click(bak, {10000, 10000});
  EXPECT_EQ(1, pGuide->GetBak());
  Click(bak, {10000, 10000});
  EXPECT_EQ(0, pGuide->GetBak());
  // At 90 degrees the offset (2000, 0) of the second hole becomes (0, 2000), so this click hits
  // hole 1 and must leave hole 0 alone.
  Click(bak, {50000, 52000});
  EXPECT_EQ((std::vector<BOOL>{FALSE, TRUE}), (std::vector<BOOL>{pPattern->GetHoleBak(0), pPattern->GetHoleBak(1)}));
  Click(bak, {52000, 50000});  // where the second hole stands unturned: beside every hole
  EXPECT_EQ(FALSE, pPattern->GetHoleBak(0));
  EXPECT_EQ(0, pPattern->GetBak());
  EXPECT_TRUE(m_host.m_editView.m_bModified);
  EXPECT_TRUE(m_host.m_undo.m_records.empty()) << "signs make no undo step";

  CFunctionE_ChangeDeleteSign del;
  del.OnCommand(&m_host);
  // The delete tool works on its own sign: after its clicks the backup signs of the pin and of
  // hole 0 are still 0.
  Click(del, {10000, 10000});
  EXPECT_EQ(0, pGuide->GetBak());
  Click(del, {50000, 48000});
  EXPECT_EQ(TRUE, pPattern->IsHoleDeleted(0));
  EXPECT_EQ(FALSE, pPattern->GetHoleBak(0));
  // Pins another tool selected are not the delete sign tool's to change.
  pGuide->SetSelected(TRUE);
  EXPECT_EQ(0, del.DoFunction(&m_host, nullptr, CPoint()));
  EXPECT_EQ(0, pGuide->GetBak());
}

// The right click handles whole pins. A pin with a hole pattern is left out, since its signs
// belong to single holes, and so is one whose type cannot be found: hence the two zeros at the
// end.
TEST_F(SignToolsTest, RightClickFlipsEverySelectedPinWithoutAPattern) {
  std::vector<IProbe*> pins;
  for (int i = 0; i < 5; ++i) pins.push_back(Pin(i < 3 ? PROBE_KIND_GUIDE : PROBE_KIND_ASSIST, 0, {10000 * i, 0}));
  pins.push_back(Pin(PROBE_KIND_ASSIST, 1, {80000, 0}));
  pins.push_back(Pin(PROBE_KIND_ASSIST, 7, {90000, 0}));  // a type the database lacks
  Select(pins);
  CFunctionE_ChangeBakSign bak;
  bak.OnCommand(&m_host);
  EXPECT_EQ(1, bak.DoFunction(&m_host, nullptr, CPoint()));
  std::vector<int> signs;
  for (IProbe* pPin : pins) signs.push_back(pPin->GetBak());
  EXPECT_EQ((std::vector<int>{1, 1, 1, 1, 1, 0, 0}), signs);
  for (IProbe* pPin : pins) pPin->SetSelected(FALSE);
  EXPECT_EQ(0, bak.DoFunction(&m_host, nullptr, CPoint()));
}

// ---- the offset tool --------------------------------------------------------------------------

TEST(IctOffsetTest, NewAnglesTurnAndMirrorAndUndoByTheInverse) {
  using Tool = CFunctionE_IctOffsetFeature;
  struct Case {
    int nAngle;
    Tool::OFFSET_PARA para;
    int nExpected;
  };
  // NewAngle turns first and mirrors after. In the third case 30 + 90 = 120, and the first mirror
  // flag makes it 180 - 120 = 60. The second flag gives 360 minus the angle, so 30 becomes 330.
  // Both together add 180. To get from 60 back to 30 with the same mirror the turn must again be
  // 90, for 180 - 150 = 30.
  const Case cases[] = {
      {270, {0, 0, 90, 0, 0, 0, 0}, 0},
      {30, {0, 0, 0, 1, 1, 0, 0}, 210},
      {30, {0, 0, 90, 1, 0, 0, 0}, 60},
      {30, {0, 0, 0, 0, 1, 0, 0}, 330},
  };
  for (const Case& c : cases) {
    const int nNew = Tool::NewAngle(c.nAngle, c.para);
    EXPECT_EQ(c.nExpected, nNew);
    EXPECT_EQ(c.nAngle, Tool::NewAngle(nNew, Tool::InverseOf(c.para))) << "undo gives the angle back";
  }
  // INT_MAX - 10 plus 20 does not fit a coordinate, so the call must fail and leave the point as
  // it was.
  POINT p = {INT_MAX - 10, 0};
  EXPECT_FALSE(Tool::TransformPoint(&p, {20, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(INT_MAX - 10, p.x);
  POINT q = {300, 100};
  // About (100, 100) the point is (200, 0). The turn makes it (0, 200), the mirror in x changes
  // nothing there, and adding the reference and the offset (10, 20) gives (110, 320).
  EXPECT_TRUE(Tool::TransformPoint(&q, {10, 20, 90, 1, 0, 100, 100}));
  EXPECT_EQ(XY(110, 320), ProbeXy(q));
}

class IctOffsetToolTest : public ProbeEditTest {
protected:
  // Exposes the pick-up and the pending turn.
  class CTool : public CFunctionE_IctOffsetFeature {
  public:
    CTool() { m_dc.CreateCompatibleDC(nullptr); }
    void PickUp(IFunctionModuleInfo* pInfo, POINT ref) {
      // The reference point is set before DoFunction, which picks up the selection around it.
      // Later turns and offsets refer to this point, so PickUp comes before Turn and Offset.
      m_ptCur = ref;
      DoFunction(pInfo, &m_dc, CPoint());
    }
    // The Enter key, character 13, adds a turn of 90 degrees that takes effect with the next
    // Offset.
    void Turn() { OnChar(m_pInfo, &m_dc, 13); }

  private:
    CDC m_dc;
  };
};

TEST_F(IctOffsetToolTest, MovedPinsAreCheckedWhereTheMoveWithItsTurnPutsThem) {
  m_board.SetType(PROBE_KIND_GUIDE, 0, Type("G", 1000, 5000));
  IProbeList* pList = m_board.Side(true)->GetProbeList();
  IProbe* pA = pList->CreateProbe(PROBE_KIND_GUIDE, 0, {100000, 100000});
  IProbe* pB = pList->CreateProbe(PROBE_KIND_GUIDE, 0, {103000, 100000});  // too close to A: both move
  pList->CreateProbe(PROBE_KIND_GUIDE, 0, {100000, 130000});               // stays
  // A probe attached to a pad may not be picked up by the offset tool, while a free pin may.
  IProbe* pAttached = ProbeAt({150000, 150000}, PROBE_KIND_SMD, 0);
  EXPECT_FALSE(CFunctionE_IctOffsetFeature::IctOffset_CanSelect(pAttached, nullptr));
  EXPECT_TRUE(CFunctionE_IctOffsetFeature::IctOffset_CanSelect(pA, nullptr));
  struct Case {
    bool bTurn;
    CSize offset;
    bool bMoved;
  };
  // The pins keep 5900 between centres. A turn about A takes B to (100000, 103000); then 23000
  // up brings it 4000 from the pin that stays, which a check of the plain offset would miss. A
  // and B are closer than that to each other: each is hidden from the check.
  const Case cases[] = {
      {false, CSize(0, 23000), true},
      {true, CSize(0, 23000), false},
      {false, CSize(0, 25000), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset.cy);
    // The first case moves the pins, so both go back to their start before each case.
    pA->SetPosition({100000, 100000});
    pB->SetPosition({103000, 100000});
    Select({pA, pB});
    const CQvRef<CTool> tool(new CTool);  // the undo step holds the tool
    tool->OnCommand(&m_host);
    tool->PickUp(&m_host, {100000, 100000});
    if (c.bTurn) tool->Turn();
    if (!c.bMoved) Prompts().ExpectMessage(IDOK);
    EXPECT_EQ(c.bMoved ? 1 : 0, tool->Offset(c.offset));
    if (!c.bMoved) {
      EXPECT_EQ("Fail to move!", LastProbe());
    }
    // A is the point turned about, so its own place depends on the offset alone.
    EXPECT_EQ(c.bMoved ? XY(100000, 123000) : XY(100000, 100000), ProbeXy(PositionOf(pA)));
    // The pins are hidden while the spacing is checked and must be back afterwards, whether the
    // move was made or refused.
    EXPECT_FALSE(pA->IsDeleted());
    EXPECT_FALSE(pB->IsDeleted());
    pA->SetSelected(FALSE);
    pB->SetSelected(FALSE);
  }
}

// The centre lies 10000 to the right of the reference. The turn puts it 10000 above, at (50000,
// 50000), and the offset adds 1000 in x. The angle goes from 270 through 360 to 0.
TEST_F(IctOffsetToolTest, ComponentsTurnAboutTheReferenceAndUndoRestoresThem) {
  IPart* pPart = m_board.AddPart("U1", 0, tftest::Sot23Two(), 270, {60000, 40000});
  m_host.m_editView.Select(m_board.Root(), pPart);
  const CQvRef<CTool> tool(new CTool);
  tool->OnCommand(&m_host);
  tool->PickUp(&m_host, {50000, 40000});
  tool->Turn();
  EXPECT_EQ(1, tool->Offset(CSize(1000, 0)));
  POINT c;
  pPart->GetCenter(&c);
  EXPECT_EQ(XY(51000, 50000), ProbeXy(c));
  EXPECT_EQ(0, pPart->GetAngle());
  ASSERT_EQ(1u, m_host.m_undo.m_records.size());
  m_host.m_undo.m_records[0]->Undo(&m_host);
  pPart->GetCenter(&c);
  EXPECT_EQ(XY(60000, 40000), ProbeXy(c));
  EXPECT_EQ(270, pPart->GetAngle());
}

// A test part's kept component outline turns, mirrors and moves with its feet, and the inverse
// brings both back.
TEST_F(IctOffsetToolTest, ATestPartTakesItsKeptOutlineAlong) {
  using Tool = CFunctionE_IctOffsetFeature;
  auto* pLayer = static_cast<ITestLayer*>(m_board.Root()->GetLayerList()->CreateLayer(LAYER_KIND_TEST));
  ITestPart* pPart = pLayer->CreateTestPart();
  pPart->SetNameAndAngle("T1", 0);
  pPart->CreateFoot()->SetCenter(POINT{12000, 10000});
  const CQvRef<ISurface> outline(GetICreateGraphicObj()->CreateSurface());
  const POINT body[] = {{10000, 9000}, {14000, 9000}, {14000, 11000}, {10000, 11000}};
  outline->SetOutline(body, 4, 0);
  pPart->SetOutline(outline.Get());
  const CQvRef<IGraphicEdit> edit(GetICreateGraphicObj()->CreateGraphicEdit());
  const auto outlineRect = [&] {
    RECT rc;
    pPart->GetOutline()->GetRectByDCode(&rc, nullptr);
    return std::vector<LONG>{rc.left, rc.top, rc.right, rc.bottom};
  };
  const std::vector<LONG> before = outlineRect();
  // Turn by 90, mirror in x, then shift by 1000, all about (10000, 10000). The corner (10000,
  // 9000) goes to (10000, 10000), (14000, 11000) to (12000, 14000), and the foot to (11000,
  // 12000).
  Tool::OFFSET_PARA turn = {1000, 0, 90, 1, 0, 10000, 10000};
  POINT a = body[0], c = body[2], foot = {12000, 10000};
  ASSERT_TRUE(Tool::TransformPoint(&a, turn) && Tool::TransformPoint(&c, turn) && Tool::TransformPoint(&foot, turn));
  Tool tool;
  tool.DoOffset_Feature(pPart, pLayer, turn, edit.Get());
  // Turning and mirroring can swap which corner is the lower one, so the expected rectangle is put
  // in order with min and max.
  EXPECT_EQ((std::vector<LONG>{std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y)}),
            outlineRect());
  POINT moved;
  pPart->GetFoot(0)->GetCenter(&moved);
  EXPECT_EQ(ProbeXy(foot), ProbeXy(moved));
  // The part has been moved in place, so the inverse starts from the moved outline. Equality with
  // the first rectangle shows that nothing is lost on the way there and back.
  Tool::OFFSET_PARA back = Tool::InverseOf(turn);
  tool.DoOffset_Feature(pPart, pLayer, back, edit.Get());
  EXPECT_EQ(before, outlineRect());
}

}  // namespace
