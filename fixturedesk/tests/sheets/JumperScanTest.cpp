// "DisjoinJumperNet" and "E_ScanChar": lines removed under jumpers, and stroked characters of the
// board's fonts turned back into texts, each with its undo.
#include <DialogScript.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IIctGraphicData.h>
#include <apertory/IDCodeManager.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IText.h>
#include <boardkeep/IVectorFont.h>
#include <common/BoardUnits.h>
#include <common/QvRef.h>
#include <gtest/gtest.h>
#include <strakel/FunctionE_PadToLine.h>
#include <testing/PromptScript.h>
#include <ui/ListBox.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "SheetHost.h"
#include "jumper/DisjoinJumperNet.h"
#include "res/FixturedeskResource.h"
#include "scan/ScanChar.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// Runs two board commands through scripted dialogs and checks the board, the messages shown and
// the undo steps they leave. Each test builds a board, queues the dialog scripts and message
// answers in Prompts(), and only then starts the command, because the script runs while the dialog
// is open. The jumper tests lay lines on or off the first pin of a jumper and count what is
// deleted. The scan tests go a full circle: texts are turned into strokes, the strokes are
// recognised as texts, and undo brings the strokes back. Deleted objects stay in their layer with
// a flag, so results are read through IsDeleted().
ILine* AddLine(IIctPhysicLayer* pLayer, POINT a, POINT b) {
  ILine* pLine = pLayer->GetLogicLayer(0)->AddLine();
  pLine->Set(a, b, 10);
  return pLine;
}

class DisjoinJumperTest : public ::testing::Test {
protected:
  // Builds a two-pin part on the top layer with pin 1 at (x, 200000) and pin 2 at (x + 20000,
  // 200000). The tests place their lines by these coordinates, so moving a pad here changes which
  // lines count as lying under a pin.
  IPart* Jumper(const char* pszName, int x) {
    IPart* pPart = m_board.AddPart(pszName, 9);
    pPart->AddPin(m_board.AddPad(m_board.m_pTop, {x, 200000}, 0, 10), 1, m_board.m_pTop);
    pPart->AddPin(m_board.AddPad(m_board.m_pTop, {x + 20000, 200000}, 1, 10), 2, m_board.m_pTop);
    return pPart;
  }

  // Must stay declared before m_host, whose initialiser reads Root() from it.
  CFindBoard m_board;
  CSheetHost m_host{m_board.Root()};
  CFunction_DisjoinJumperNet m_command;
};

TEST_F(DisjoinJumperTest, LinesUnderFirstPinsGoInOneStep) {
  // Added out of order on purpose: J2 comes first here, while the list in the dialog must start
  // with J1.
  Jumper("J2", 100000);
  Jumper("J1", 200000);
  Jumper("J3", 300000);
  ILine* pFirst = AddLine(m_board.m_pTop, {100000, 200000}, {120000, 200000});
  ILine* pSecond = AddLine(m_board.m_pTop, {200000, 200000}, {220000, 200000});
  // Starts at x = 320000, which is pin 2 of J3 (300000 + 20000), and touches no first pin. It must
  // therefore survive although J3 is ticked.
  ILine* pOnlySecondPin = AddLine(m_board.m_pTop, {320000, 200000}, {320000, 250000});
  bool bOpenWithoutTicks = false;
  // Queued before OnCommand, which opens the dialog and runs this script inside it. The first OK
  // is pressed with no jumper ticked and must leave the dialog open; the second, with all three
  // ticked, ends it.
  Prompts().ExpectDialog(IDD_DISJOIN_JUMPER, DriveDialog([&](CDialogDriver& d) {
                           auto* pList = dynamic_cast<CCheckListBox*>(d.Item(IDC_JUMPER_LIST));
                           ASSERT_NE(pList, nullptr);
                           ASSERT_EQ(pList->GetCount(), 3);
                           CString sFirst;
                           pList->GetText(0, sFirst);
                           EXPECT_STREQ(sFirst, "J1") << "sorted";
                           for (int i = 0; i < 3; ++i) {
                             EXPECT_EQ(pList->GetCheck(i), 1);
                             pList->SetCheck(i, 0);
                           }
                           d.Press(IDOK);
                           bOpenWithoutTicks = !d.Ended();
                           for (int i = 0; i < 3; ++i) pList->SetCheck(i, 1);
                           d.Press(IDOK);
                         }));
  // Answers the closing message that reports how many lines were deleted.
  Prompts().ExpectMessage(IDOK);
  m_command.OnCommand(&m_host);
  EXPECT_TRUE(bOpenWithoutTicks);
  EXPECT_STREQ(Prompts().GetShown().back().sText, "Delete line (count: 2)");
  EXPECT_TRUE(pFirst->IsDeleted());
  EXPECT_TRUE(pSecond->IsDeleted());
  EXPECT_FALSE(pOnlySecondPin->IsDeleted());
  ASSERT_EQ(m_host.m_undo.m_steps.size(), 1u);
  EXPECT_TRUE(m_host.m_view.m_bModified);
  // Both lines went into a single step, so one Undo has to bring back both.
  m_host.m_undo.m_steps[0]->Undo(&m_host);
  EXPECT_FALSE(pFirst->IsDeleted());
  EXPECT_FALSE(pSecond->IsDeleted());
}

TEST_F(DisjoinJumperTest, NothingUnderThePinAddsNoStep) {
  IPart* pJumper = Jumper("J1", 100000);
  // Calls the static Disjoin with its own part list, so no dialog is involved. The pad of pin 1
  // lies exactly at the searched place but is not a line, so the count stays 0, and neither an
  // undo step nor the modified flag may appear.
  CPtrArray parts;
  parts.Add(pJumper);
  Prompts().ExpectMessage(IDOK);
  EXPECT_EQ(CFunction_DisjoinJumperNet::Disjoin(&m_host, parts), 0);
  EXPECT_STREQ(Prompts().GetShown().back().sText, "Delete line (count: 0)");
  EXPECT_FALSE(static_cast<IPad*>(pJumper->GetPin(0, nullptr))->IsDeleted()) << "pads are never deleted";
  EXPECT_TRUE(m_host.m_undo.m_steps.empty());
  EXPECT_FALSE(m_host.m_view.m_bModified);
}

// Texts of the board's first font, turned into strokes by the text-to-line tool.
class ScanCharTest : public ::testing::Test {
protected:
  // The fonts have to be loaded before they are counted. With no fonts the skip leaves SetUp early
  // and the test body is not run. The bottom layer is made current because the helpers below put
  // their texts there and read their results from it.
  void SetUp() override {
    m_pFonts = m_board.Root()->GetVectorFont();
    m_pFonts->Load();
    if (m_pFonts->GetFontCount() == 0) GTEST_SKIP() << "no stroke fonts in the setting folder";
    m_board.SetCurrent(m_board.m_pBottom);
  }
  IText* AddText(const char* pszText, POINT at, int nAngle, int nFont = 0) {
    IText* pText = m_board.m_pBottom->GetLogicLayer(0)->AddText();
    pText->Set(pszText, &at, 50000, 1000, nAngle, nFont, 0, 0, 0);
    return pText;
  }
  /// Every text of the layer as turned into strokes, one step.
  void TextsToLines() {
    ILogicLayer* pLogic = m_board.m_pBottom->GetLogicLayer(0);
    // Selection takes two marks: one on each text and one on the layer. The tool receives no list
    // of objects, only the host, so these marks tell it what to convert.
    for (int i = 0; i < pLogic->GetTextCount(); ++i) pLogic->GetText(i)->SetSelected(TRUE);
    m_board.m_pBottom->SetHasSelection(TRUE);
    CFunctionE_TextToLine tool;
    Prompts().ExpectMessage(IDYES);
    tool.DoFunction(&m_host, nullptr, CPoint());
  }
  // Collects text, angle, x and y of the texts not deleted, from all logic layers of the bottom
  // layer. Sorting makes the result independent of the order in which the texts were created, so a
  // test can compare it with its own sorted list.
  std::vector<std::tuple<std::string, int, int, int>> LiveTexts(int nFrom = 0) {
    std::vector<std::tuple<std::string, int, int, int>> texts;
    for (int l = 0; l < m_board.m_pBottom->GetLogicLayerCount(); ++l) {
      ILogicLayer* pLogic = m_board.m_pBottom->GetLogicLayer(l);
      for (int i = 0; i < pLogic->GetTextCount(); ++i) {
        IText* pText = pLogic->GetText(i);
        if (pText->IsDeleted()) continue;
        TEXT_ATTR attr;
        pText->GetAttr(&attr);
        texts.emplace_back(attr.sText.GetString(), attr.nAngle, attr.x, attr.y);
      }
    }
    std::sort(texts.begin(), texts.end());
    (void)nFrom;
    return texts;
  }
  // Looks at logic layer 0 only and skips lines flagged as deleted, since those remain in the
  // layer's count.
  std::vector<ILine*> LiveLines() {
    std::vector<ILine*> lines;
    ILogicLayer* pLogic = m_board.m_pBottom->GetLogicLayer(0);
    for (int i = 0; i < pLogic->GetLineCount(); ++i)
      if (!pLogic->GetLine(i)->IsDeleted()) lines.push_back(pLogic->GetLine(i));
    return lines;
  }

  CFindBoard m_board;
  CSheetHost m_host{m_board.Root()};
  IVectorFont* m_pFonts = nullptr;
};

TEST_F(ScanCharTest, StrokedCharactersComeBackAsTexts) {
  const struct {
    const char* psz;
    POINT at;
    int nAngle;
  } placed[] = {{"B", {100000, 300000}, 0},
                {"7", {300000, 300000}, 90},
                {"k", {500000, 300000}, 180},
                {"B", {700000, 300000}, 270}};
  // Four texts, each at its own angle and 200000 apart in x, so the strokes of one can be picked
  // out by position alone.
  for (const auto& p : placed) AddText(p.psz, p.at, p.nAngle);
  TextsToLines();
  const std::vector<ILine*> strokes = LiveLines();
  ASSERT_GT(strokes.size(), 8u);
  // Select the strokes of the "7" turned by 90 degrees.
  for (ILine* pLine : strokes) {
    POINT a, b;
    pLine->GetBegin(&a);
    pLine->GetEnd(&b);
    // Keeps the strokes that begin within 100000 of the "7" at x = 300000. The neighbours stand at
    // 100000 and 500000, with a text height of 50000.
    if (a.x < 200000 || a.x > 400000) continue;
    pLine->SetSelected(TRUE);
  }
  m_board.m_pBottom->SetHasSelection(TRUE);
  CFunctionE_ScanChar tool;
  // Two characters are refused and the dialog stays open. The angle is then chosen to match the
  // selected sample, which was placed at 90 degrees.
  Prompts().ExpectDialog(IDD_CHAR_SCAN, DriveDialog([&](CDialogDriver& d) {
                           d.Type(IDC_SCAN_CHARACTER, "77");
                           d.Press(IDOK);
                           EXPECT_FALSE(d.Ended()) << "one character only";
                           d.Type(IDC_SCAN_CHARACTER, "7");
                           d.Choose(IDC_SCAN_ANGLE, "90");
                           d.Press(IDOK);
                         }));
  EXPECT_EQ(tool.DoFunction(&m_host, nullptr, CPoint()), 1);
  std::vector<std::tuple<std::string, int, int, int>> expected;
  for (const auto& p : placed) expected.emplace_back(p.psz, p.nAngle, p.at.x, p.at.y);
  // Sorted as LiveTexts sorts: "7", "B" at 0, "B" at 270, "k". Text and angle already settle the
  // order, so small deviations in x or y cannot swap two entries.
  std::sort(expected.begin(), expected.end());
  const auto found = LiveTexts();
  // Only the strokes of the "7" were selected, yet all four texts are expected back, each with its
  // own angle.
  ASSERT_EQ(found.size(), expected.size());
  for (size_t i = 0; i < found.size(); ++i) {
    EXPECT_EQ(std::get<0>(found[i]), std::get<0>(expected[i]));
    EXPECT_EQ(std::get<1>(found[i]), std::get<1>(expected[i]));
    // Positions are worked out from strokes, so they may differ by up to 200 units, against a text
    // height of 50000.
    EXPECT_NEAR(std::get<2>(found[i]), std::get<2>(expected[i]), 200);
    EXPECT_NEAR(std::get<3>(found[i]), std::get<3>(expected[i]), 200);
  }
  EXPECT_TRUE(LiveLines().empty());
  EXPECT_EQ(m_host.m_output.Texts().front(), "Character scan");
  EXPECT_EQ(m_host.m_output.Texts().back(), "4");
  ASSERT_GE(m_host.m_undo.m_steps.size(), 2u) << "the text-to-line step and one per matching font";
  // Undoes the newest step first and stops before step 0, the text-to-line step. With three steps
  // i takes the values 2 and 1. The strokes are then live again and the recognised texts gone.
  for (size_t i = m_host.m_undo.m_steps.size(); i-- > 1;) m_host.m_undo.m_steps[i]->Undo(&m_host);
  EXPECT_EQ(LiveLines().size(), strokes.size());
  EXPECT_TRUE(LiveTexts().empty());
}

TEST_F(ScanCharTest, CharacterNoFontHoldsIsReported) {
  AddText("A", {100000, 300000}, 0);
  TextsToLines();
  for (ILine* pLine : LiveLines()) pLine->SetSelected(TRUE);
  m_board.m_pBottom->SetHasSelection(TRUE);
  CFunctionE_ScanChar tool;
  Prompts().ExpectDialog(IDD_CHAR_SCAN, DriveDialog([&](CDialogDriver& d) {
                           // A single character, so the dialog accepts it and the failure has to
                           // come from the font search that follows.
                           d.Type(IDC_SCAN_CHARACTER, "\x7f");
                           d.Press(IDOK);
                         }));
  Prompts().ExpectMessage(IDOK);
  tool.DoFunction(&m_host, nullptr, CPoint());
  EXPECT_STREQ(Prompts().GetShown().back().sText, "Fail to find corresponding font.");
  EXPECT_TRUE(LiveTexts().empty());
}

TEST_F(ScanCharTest, GlyphsWithoutWidthOrHeightMatchWithoutDividingByZero) {
  for (const char* psz : {"1", "-"}) {
    // Each round has its own board and calls FindFonts directly, without dialog, selection or
    // undo. The fixture still matters, since its SetUp skips the test when there are no fonts.
    CFindBoard board;
    IVectorFont* pFonts = board.Root()->GetVectorFont();
    pFonts->Load();
    IText* pText = board.m_pTop->GetLogicLayer(0)->AddText();
    const POINT at = {100000, 100000};
    pText->Set(psz, &at, 50000, 1000, 0, 0, 0, 0, 0);
    TEXT_ATTR attr;
    pText->GetAttr(&attr);
    int nCount = 0;
    // Called twice: without a buffer to learn the number of points, then with a buffer of that
    // size.
    pText->GetStrokes(&attr, nullptr, &nCount);
    std::vector<POINT> points(static_cast<size_t>(nCount));
    pText->GetStrokes(&attr, points.data(), &nCount);
    CPtrArray strokes;
    std::vector<CQvRef<ILine>> made;
    for (size_t i = 1; i < points.size(); ++i) {
      // A point whose x is BOARD_UNSET lifts the pen. For P0, P1, unset, P2, P3 the loop makes the
      // lines P0-P1 and P2-P3 and skips the two pairs that touch the marker.
      const bool bUp = points[i].x == BOARD_UNSET || points[i - 1].x == BOARD_UNSET;
      if (bUp) continue;
      CQvRef<ILine> line(GetICreateGraphicObj()->CreateLine());
      line->Set(points[i - 1], points[i], 10);
      strokes.Add(line.Get());
      // The pointer array holds bare pointers, so this vector has to keep the lines alive until
      // FindFonts has returned.
      made.push_back(std::move(line));
    }
    const auto matches = CFunctionE_ScanChar::FindFonts(pFonts, psz[0], strokes, GetICreateGraphicObj(),
                                                        board.m_pTop->GetDCodeManager());
    ASSERT_FALSE(matches.empty()) << psz;
    // Font 0 is the one the text was set in, and it has to be the first match. The height may be
    // off by 500, which is one percent of 50000.
    EXPECT_EQ(matches[0].nFont, 0) << psz;
    EXPECT_NEAR(matches[0].nHeight, 50000, 500) << psz;
  }
}

}  // namespace
