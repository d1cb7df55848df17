// Tests of the component name commands: the grid that finds the component a text names (edges,
// nearest centre, ties, used ones, held to the plain walk on random boards), names taken from a
// reference layer with the texts and components left over listed, clearing every name, and
// renaming picked components in the walking dialog.
#include <DialogScript.h>
#include <decalwork/NameCommands.h>
#include <gtest/gtest.h>
#include <boardkeep/IText.h>
#include <testing/PromptScript.h>
#include <ui/Edit.h>
#include <ui/ListBox.h>

#include <random>
#include <string>

#include "PlainNameReference.h"
#include "StudyBoard.h"
#include "res/DecalworkResource.h"
#include "res/PinNameResource.h"

using namespace decaltest;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// A rectangle is half open: its left and top edges belong to it, its right and bottom edges do
// not. Among the rectangles that hold the point the nearest centre wins, and a miss gives -1.
TEST(NameReferenceIndex, EdgesNearestCentreTiesAndUsedOnes) {
  struct Case {
    std::vector<RECT> rects;
    POINT pt;
    int nExpected;
  };
  // The last case spans 4000000000 units, which does not fit a 32-bit LONG, so widths and centre
  // sums need a wider type.
  const Case cases[] = {
      {{{0, 0, 100, 100}}, {0, 0}, 0},                       // smallest x and y edges: inside
      {{{0, 0, 100, 100}}, {100, 50}, -1},                   // largest x edge: outside
      {{{0, 0, 100, 100}}, {50, 100}, -1},                   // largest y edge: outside
      {{{0, 0, 100, 100}, {40, 0, 240, 100}}, {60, 50}, 0},  // centres 50 and 140 away... nearer
      {{{0, 0, 100, 100}, {40, 0, 240, 100}}, {96, 50}, 1},  // 46 against 44
      {{{0, 0, 100, 100}, {0, 0, 100, 100}}, {10, 10}, 0},   // a tie goes to the earlier one
      {{{0, 0, 0, 100}, {-5, -5, 5, 5}}, {0, 0}, 1},         // an empty rectangle holds nothing
      {{{-2000000000, -2000000000, 2000000000, 2000000000}}, {1999999999, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pt.x);
    EXPECT_EQ(CNameReferenceIndex(c.rects).Find(c.pt), c.nExpected);
  }
  // Identical rectangles tie at each point, so the earlier index answers until it is marked used;
  // then the later one takes over, and with both used the answer is -1.
  CNameReferenceIndex index({{0, 0, 100, 100}, {0, 0, 100, 100}});
  index.MarkUsed(0);
  EXPECT_EQ(index.Find({10, 10}), 1) << "a used candidate is passed over";
  index.MarkUsed(1);
  EXPECT_EQ(index.Find({10, 10}), -1);
}

TEST(NameReferenceIndex, ChoosesAsThePlainWalkOnRandomBoards) {
  std::mt19937 random(7);
  for (int nBoard = 0; nBoard < 20; ++nBoard) {
    std::uniform_int_distribution<LONG> pos(-50000, 50000);
    // Mostly small components, some long connectors reaching over many cells.
    std::uniform_int_distribution<LONG> size(0, nBoard % 4 == 0 ? 60000 : 3000);
    std::vector<RECT> rects;
    for (int i = 0; i < 400; ++i) {
      const LONG x = pos(random), y = pos(random);
      rects.push_back({x, y, x + size(random), y + size(random)});
    }
    CNameReferenceIndex index(rects);
    // Used marks for the plain walk. The index keeps its own, and both are set from the same
    // result below, so that each lookup compares the two under equal state.
    std::vector<char> used(rects.size(), 0);
    for (int t = 0; t < 600; ++t) {
      const POINT pt = {pos(random), pos(random)};
      const int nPlain = FindNamedPlain(rects, used, pt);
      ASSERT_EQ(index.Find(pt), nPlain) << nBoard << " " << t;
      // A miss is -1 and must not reach the subscript below.
      if (nPlain < 0) continue;
      used[static_cast<size_t>(nPlain)] = 1;
      index.MarkUsed(nPlain);
    }
  }
}

/// The output pane that also records where the view was sent.
class CNameOutput : public CStudyOutput {
public:
  // Records the feature and does not pass the call on to the base class. The pointers are borrowed
  // from the board and are later compared by address with the order of the walk.
  void MoveToFeature(ILayerList*, int, IGraphicWnd*, ILayer*, IFeature* pFeature, int, int) override {
    m_moves.push_back(pFeature);
  }
  std::vector<IFeature*> m_moves;
};

class CNameHost : public CStudyHost {
public:
  using CStudyHost::CStudyHost;
  // Hands the commands the recording pane, so both the listed texts and the view moves are found
  // in m_names.
  IOutputWnd* GetOutputWnd() override { return &m_names; }
  CNameOutput m_names;
};

class NameCommandsTest : public ::testing::Test {
protected:
  // The commands take the current layer as the work layer, so Top is made current here and a test
  // that wants none has to switch it off. Names is the layer the texts come from.
  NameCommandsTest() : m_host(m_board) {
    m_pNames = m_board.AddCopper(LAYER_TYPE_SILKSCREEN_TOP, "Names");
    m_board.m_pTop->SetCurrent(TRUE);
  }

  /// A component of one pad per corner of the rectangle.
  IPart* PartOver(const char* pszName, RECT r) {
    // Three pads suffice: left-top, right-top and right-bottom together reach all four sides of
    // the rectangle.
    return m_board.Part(pszName, m_board.m_pTop,
                        m_board.Pads(m_board.m_pTop, {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}}, 100));
  }
  IText* TextAt(const char* pszText, POINT pt, ILogicLayer* pLogic = nullptr) {
    IText* pText = (pLogic != nullptr ? pLogic : m_pNames->GetLogicLayer(0))->AddText();
    // The box is 800 by 400 with pt at its centre.
    RECT box = {pt.x - 400, pt.y - 200, pt.x + 400, pt.y + 200};
    pText->FitToRect(pszText, &box, 0, 0, FALSE);
    return pText;
  }
  CString Name(IPart* pPart) {
    CString s;
    pPart->GetName(&s);
    return s;
  }
  // Queues the answer to the layer dialog, so it has to be called before the command that opens
  // the dialog.
  void ChooseNames() {
    Prompts().ExpectDialog(IDD_DECALWORK_NAME_REFERENCE, DriveDialog([](CDialogDriver& d) {
                             d.Choose(IDC_DECALWORK_REFERENCE_LAYER, "Names");
                             d.Press(IDOK);
                           }));
  }

  // Must stay ahead of m_host, whose constructor takes the board: members are built in the order
  // they are declared.
  CStudyBoard m_board;
  CNameHost m_host;
  IPhysicLayer* m_pNames = nullptr;
};

TEST_F(NameCommandsTest, NoWorkLayerOrNoComponentEndsBeforeTheDialog) {
  m_board.m_pTop->SetCurrent(FALSE);
  Prompts().ExpectMessage([](const vx::MessagePrompt& m) {
    EXPECT_EQ(m.sText, "Please select work layer.");
    return IDOK;
  });
  CFunction_PartNameFrom().OnCommand(&m_host);
  m_board.m_pTop->SetCurrent(TRUE);
  // The sole component on the work layer is deleted, and a deleted one counts as none.
  IPart* pDeleted = PartOver("GONE", {0, 0, 1000, 1000});
  pDeleted->SetDeleted(TRUE);
  Prompts().ExpectMessage([](const vx::MessagePrompt& m) {
    EXPECT_EQ(m.sText, "No component on work layer.");
    return IDOK;
  });
  CFunction_PartNameFrom().OnCommand(&m_host);
}

// Texts are taken in the order they were added, and each match takes a component out of the
// running. A has its centre at x = 5000 and B at 11000. u1 at 9000 is 4000 from A and 2000 from B,
// so it names B; U2 at 8000 is 3000 from both, but B is used, so it names A.
TEST_F(NameCommandsTest, TextsNameTheNearestFreeComponentAndTheRestIsListed) {
  IPart* pA = PartOver("OLD_A", {0, 0, 10000, 4000});
  IPart* pB = PartOver("OLD_B", {6000, 0, 16000, 4000});
  IPart* pC = PartOver("OLD_C", {30000, 0, 34000, 4000});
  // Lies exactly over A and would compete with it if deleted components were candidates.
  IPart* pDeleted = PartOver("DEL", {0, 0, 10000, 4000});
  pDeleted->SetDeleted(TRUE);
  // In both A and B, nearer B's centre; then in both again, only A free; then outside all.
  TextAt("u1", {9000, 2000});
  TextAt("U2", {8000, 2000});
  // At 8500 it lies within both A and B, but both are used by the time its turn comes, so it is
  // listed as left over.
  IText* pLost = TextAt("LOST", {8500, 2000});
  TextAt("GONE", {-9000, 2000})->SetDeleted(TRUE);
  ILogicLayer* pClear = m_pNames->AddLogicLayer();
  pClear->SetPolarity(0);
  // Sits at the centre of C, so C keeping its name shows that the polarity decided and not the
  // position.
  TextAt("CLEAR", {32000, 2000}, pClear);

  // The work layer itself is no choice: the dialog stays.
  Prompts().ExpectDialog(IDD_DECALWORK_NAME_REFERENCE, DriveDialog([](CDialogDriver& d) {
                           auto* pList = static_cast<CListBox*>(d.Item(IDC_DECALWORK_REFERENCE_LAYER));
                           EXPECT_EQ(pList->GetCount(), 3);
                           d.Press(IDOK);
                           EXPECT_FALSE(d.Ended()) << "nothing chosen";
                           d.Choose(IDC_DECALWORK_REFERENCE_LAYER, "Top");
                           d.Press(IDOK);
                           EXPECT_FALSE(d.Ended()) << "the work layer";
                           d.Choose(IDC_DECALWORK_REFERENCE_LAYER, "Names");
                           d.Press(IDOK);
                         }));
  Prompts().ExpectMessage([](const vx::MessagePrompt& m) {
    // The two named are A and B, the component left is C and the text left is LOST. The deleted
    // component, the deleted text and the text of polarity 0 appear in none of the counts.
    EXPECT_EQ(m.sText, "Reference count: 2, Component count (no name): 1, Name count (unrefered): 1.");
    return IDOK;
  });
  CFunction_PartNameFrom().OnCommand(&m_host);
  EXPECT_EQ(Name(pB), "U1") << "small letters give capitals";
  EXPECT_EQ(Name(pA), "U2");
  EXPECT_EQ(Name(pC), "OLD_C") << "a text of polarity 0 names nothing";
  EXPECT_EQ(Name(pDeleted), "DEL");
  // A heading comes first, then the texts that found no component, then the components that got no
  // name.
  const std::vector<std::string> expected = {"Component name reference", "Can not refer name:LOST",
                                             "Name has no been refered:OLD_C"};
  EXPECT_EQ(m_host.m_names.m_texts, expected);
  EXPECT_EQ(m_host.m_names.m_features[1], pLost);
  EXPECT_EQ(m_host.m_names.m_features[2], pC);
  // The component window is refreshed once for the whole run, not once per name.
  EXPECT_EQ(m_host.m_partWnd.m_nUpdates, 1);
  EXPECT_FALSE(m_host.m_progress.m_bShown) << "the bar is hidden again";
}

TEST_F(NameCommandsTest, TextsBecomeNamesAsTheyAre) {
  IPart* pPart = PartOver("R1", {0, 0, 10000, 4000});
  // The percent signs would be read as conversions if the name passed through a format string, and
  // 3000 characters outgrow a small fixed buffer. Letters become capitals, so %s%n turns into
  // %S%N.
  const std::string sOdd = "%s%n\t" + std::string(3000, 'X');
  TextAt(sOdd.c_str(), {5000, 2000});
  ChooseNames();
  Prompts().ExpectMessage(IDOK);
  CFunction_PartNameFrom().OnCommand(&m_host);
  EXPECT_EQ(std::string(Name(pPart).GetString()), "%S%N\t" + std::string(3000, 'X'));
}

TEST_F(NameCommandsTest, ClearingRedrawsOnlyForAShownComponent) {
  IPart* pPart = PartOver("R1", {0, 0, 1000, 1000});
  Prompts().ExpectMessage(IDNO);
  CFunction_ClearAllPartNames().OnCommand(&m_host);
  EXPECT_EQ(Name(pPart), "R1");
  for (BOOL bVisible : {FALSE, TRUE}) {
    m_board.m_pTop->SetVisible(bVisible);
    // The first pass has emptied the name, so it is set again for the second.
    pPart->SetName("R1");
    const int nRedraws = m_host.m_view.m_nInvalidates;
    Prompts().ExpectMessage([](const vx::MessagePrompt& m) {
      EXPECT_EQ(m.sText, "Clear all component name?");
      return IDYES;
    });
    CFunction_ClearAllPartNames().OnCommand(&m_host);
    EXPECT_EQ(Name(pPart), "");
    EXPECT_TRUE(m_host.m_view.m_bModified);
    EXPECT_EQ(m_host.m_view.m_nInvalidates - nRedraws, bVisible ? 1 : 0);
  }
}

// Leaving a component with Enter or with either button stores its field in capitals, empty text
// included.
TEST_F(NameCommandsTest, RenamingWalksThroughThePickedComponents) {
  CFunctionE_ChangePartNameInRect tool;
  EXPECT_EQ(tool.DoFunction(&m_host, nullptr, CPoint(0, 0)), 0) << "nothing picked: no dialog";
  IPart* parts[3] = {PartOver("A1", {0, 0, 1000, 1000}), PartOver("A2", {3000, 0, 4000, 1000}),
                     PartOver("A3", {6000, 0, 7000, 1000})};
  RECT dirty;
  // The rectangle takes in the pads as well, so it is the tool's own filter that keeps the pins
  // unselected.
  m_host.m_view.GetDraw()->SelectInRect(m_board.Root(), {-500, -500, 7500, 1500}, tool.GetFunction_CanSelect(), nullptr,
                                        TRUE, &dirty);
  for (IPart* pPart : parts) ASSERT_TRUE(pPart->IsSelected());
  EXPECT_FALSE(static_cast<IFeature*>(parts[0]->GetPin(0, nullptr))->IsSelected()) << "components only";
  Prompts().ExpectDialog(IDD_DECALWORK_CHANGE_PART_NAME, DriveDialog([&](CDialogDriver& d) {
                           auto enabled = [&](int nId) { return d.Item(nId)->IsWindowEnabled() != FALSE; };
                           EXPECT_EQ(d.Text(IDC_DECALWORK_RENAME_NAME), "A1");
                           int nStart = -1, nEnd = -1;
                           static_cast<CEdit*>(d.Item(IDC_DECALWORK_RENAME_NAME))->GetSel(nStart, nEnd);
                           EXPECT_EQ(nStart, 0);
                           EXPECT_EQ(nEnd, 2) << "the whole name selected";
                           EXPECT_FALSE(enabled(IDC_DECALWORK_RENAME_PREVIOUS));
                           EXPECT_TRUE(enabled(IDC_DECALWORK_RENAME_NEXT));
                           d.Type(IDC_DECALWORK_RENAME_NAME, "r7");
                           EXPECT_EQ(d.Text(IDC_DECALWORK_RENAME_NAME), "r7") << "the field keeps what was typed";
                           // Enter presses ">>".
                           d.Dialog()->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
                           EXPECT_EQ(d.Text(IDC_DECALWORK_RENAME_NAME), "A2");
                           d.Type(IDC_DECALWORK_RENAME_NAME, "");
                           d.Press(IDC_DECALWORK_RENAME_NEXT);
                           d.Type(IDC_DECALWORK_RENAME_NAME, "R7");
                           EXPECT_TRUE(enabled(IDC_DECALWORK_RENAME_PREVIOUS));
                           EXPECT_FALSE(enabled(IDC_DECALWORK_RENAME_NEXT));
                           d.Press(IDC_DECALWORK_RENAME_PREVIOUS);
                           EXPECT_EQ(d.Text(IDC_DECALWORK_RENAME_NAME), "");
                           d.Dialog()->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
                         }));
  EXPECT_EQ(tool.DoFunction(&m_host, nullptr, CPoint(0, 0)), 1);
  EXPECT_EQ(Name(parts[0]), "R7");
  EXPECT_EQ(Name(parts[1]), "");
  EXPECT_EQ(Name(parts[2]), "R7") << "nothing checks for doubles";
  for (IPart* pPart : parts) EXPECT_FALSE(pPart->IsSelected());
  EXPECT_TRUE(m_host.m_view.m_bModified);
  // One move per component shown: A1 on opening, A2 after Enter, A3 after next, A2 again after
  // previous.
  const std::vector<IFeature*> moves = {parts[0], parts[1], parts[2], parts[1]};
  EXPECT_EQ(m_host.m_names.m_moves, moves);
  EXPECT_TRUE(m_host.m_undo.m_records.empty()) << "renaming makes no undo record";

  // One picked component: both buttons disabled.
  parts[0]->SetSelected(TRUE);
  Prompts().ExpectDialog(IDD_DECALWORK_CHANGE_PART_NAME, DriveDialog([](CDialogDriver& d) {
                           EXPECT_FALSE(d.Item(IDC_DECALWORK_RENAME_PREVIOUS)->IsWindowEnabled());
                           EXPECT_FALSE(d.Item(IDC_DECALWORK_RENAME_NEXT)->IsWindowEnabled());
                           d.Dialog()->SendMessage(WM_CLOSE, 0, 0);
                         }));
  EXPECT_EQ(tool.DoFunction(&m_host, nullptr, CPoint(0, 0)), 1);
}

}  // namespace

namespace {

TEST_F(NameCommandsTest, AMillionTextsOverAFewComponents) {
  std::vector<IPart*> parts;
  for (int i = 0; i < 100; ++i) parts.push_back(PartOver("P", {i * 20000, 0, i * 20000 + 10000, 4000}));
  ILogicLayer* pLogic = m_pNames->GetLogicLayer(0);
  for (int i = 0; i < 1000000; ++i) {
    // There are 2000 texts to a row and the rows are 100 apart: text 2001 stands at {1500, 100}.
    // Ten texts of a row fall within each component, over 40 rows, so about 400 compete for each
    // and a single one wins.
    const POINT pt = {(i % 2000) * 1000 + 500, (i / 2000) * 100};
    pLogic->AddText()->Set("N" + CString(std::to_string(i).c_str()), &pt, 50, 5, 0, 0, 0, 1, 1);
  }
  // Called without the command around it, so no dialog or message has to be scripted.
  const PART_NAME_REFERENCE_COUNT count =
      ReferPartNames(m_board.Parts(), m_board.m_pTop, m_pNames, &m_host.m_progress, nullptr);
  EXPECT_EQ(count.nNamed, 100);
  EXPECT_EQ(count.nUnnamedParts, 0);
  EXPECT_EQ(count.nUnreferredTexts, 1000000 - 100);
  EXPECT_GE(m_host.m_progress.m_nSteps, 99);
}

}  // namespace
