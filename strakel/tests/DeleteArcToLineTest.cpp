// The delete tool and the arc-to-line tool: one question, one undo step, the modified flag, and
// for arcs the 5-degree chains, the skipped arcs and the aperture table after undo.
#include <apertory/IDCodeManager.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IArc.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <strakel/FunctionE_ArcToLine.h>
#include <strakel/FunctionE_DeleteFeature.h>
#include <testing/PromptScript.h>
#include <ui/StdIds.h>
#include <ui/WinDefs.h>

#include <cmath>

#include "EditStepFixture.h"

namespace {

using vx::test::Prompts;

// Deleted features stay in the layer's list with a flag set, so a plain count would include them.
// The walk ends when GetNext sets pos.nIndex to -1, and a null entry is passed over.
int LiveCount(ILogicLayer* pLogic) {
  int n = 0;
  FEATURE_POS pos;
  pLogic->GetHeadPosition(&pos);
  while (pos.nIndex != -1) {
    IFeature* pFeature = pLogic->GetNext(&pos);
    n += pFeature && !pFeature->IsDeleted() ? 1 : 0;
  }
  return n;
}

// Returns the live lines in index order. The chain test relies on this order: front() has to be
// the line at the arc's start and back() the one at its end. The layer keeps ownership of the
// pointers.
std::vector<ILine*> LiveArcLines(ILogicLayer* pLogic) {
  std::vector<ILine*> lines;
  for (int i = 0; i < pLogic->GetLineCount(); ++i) {
    if (!pLogic->GetLine(i)->IsDeleted()) lines.push_back(pLogic->GetLine(i));
  }
  return lines;
}

class DeleteFeatureTest : public sktest::EditStepTest {};

// The Cancel round comes first and has to leave the selection alone, because the OK round acts on
// the same two pads without selecting them again.
TEST_F(DeleteFeatureTest, DeletesOnEveryLayerInOneStep) {
  Layer work = AddGraphicLayer(20000, TRUE);
  Layer other = AddGraphicLayer(20000);
  IPad* pA = AddPad(work, 100000, 100000);
  IPad* pB = AddPad(other, 200000, 100000);
  const UINT nTool = AddTool(new CFunctionE_DeleteFeature);
  // Taken before the selection and the delete, so the undo at the end has to give back exactly
  // these bytes, not just clear the deleted flags.
  const std::vector<BYTE> before = Store();
  SelectAllWith(nTool);
  ASSERT_TRUE(pA->IsSelected() && pB->IsSelected());

  Prompts().ExpectMessage(IDCANCEL);
  Act();
  EXPECT_FALSE(pA->IsDeleted());
  EXPECT_TRUE(m_pRecorder->m_added.empty());

  Prompts().ExpectMessage(IDOK);
  Act();
  // The 2 counts one pad on each of the two layers. Both go into a single undo step, whose name
  // carries the same count.
  EXPECT_EQ("Delete feature(2)?", std::string(Prompts().GetShown().back().sText.GetString()));
  EXPECT_TRUE(pA->IsDeleted() && pB->IsDeleted());
  EXPECT_FALSE(pA->IsSelected());
  EXPECT_EQ(std::vector<std::string>{"Delete feature--2"}, m_pRecorder->m_added);
  EXPECT_TRUE(m_pView->m_bModified);

  Undo();
  EXPECT_FALSE(pA->IsDeleted() || pB->IsDeleted());
  EXPECT_EQ(before, Store());
}

// With nothing selected the tool asks no question, so no answer is scripted, and the click ends in
// the view's context menu.
TEST_F(DeleteFeatureTest, NothingSelectedLeavesTheRightClickToTheView) {
  AddGraphicLayer(20000, TRUE);
  const UINT nTool = AddTool(new CFunctionE_DeleteFeature);
  m_pMouse->Command(nTool);
  Act();
  EXPECT_EQ(1, m_pView->m_nContextMenus);
  EXPECT_FALSE(m_pView->m_bModified);
}

class ArcToLineTest : public sktest::EditStepTest {
protected:
  void SetUp() override {
    EditStepTest::SetUp();
    m_work = AddGraphicLayer(20000, TRUE);
    m_nTool = AddTool(new CFunctionE_ArcToLine);
  }
  // The arc only refers to its aperture by number and nothing is defined here. Tests that need
  // code 11 add it to the layer's table themselves.
  IArc* AddArc(float fStart, float fSweep, int nDCode = 11) {
    IArc* pArc = m_work.pLogic->AddArc();
    pArc->Set(POINT{200000, 150000}, 100000, fStart, fSweep, nDCode);
    return pArc;
  }
  Layer m_work{};
  UINT m_nTool = 0;
};

TEST_F(ArcToLineTest, ChainsOfFiveDegreesEndOnTheArcsEnd) {
  struct Case {
    float fStart, fSweep;
    size_t nLines;
  };
  // Lines per case are the sweep divided by 5, rounded up: 90 gives 18, and 7 gives one full step
  // plus a 2-degree rest, so 2. A zero sweep gives no line although the arc is still deleted. The
  // 350 + 20 case runs past 360 degrees and must still give 4.
  for (const Case& c : {Case{0, 90, 18}, Case{10, 7, 2}, Case{30, 0, 0}, Case{350, 20, 4}}) {
    SCOPED_TRACE(c.fSweep);
    // Clears the lines of the case before, which would otherwise be counted with this one's.
    m_work.pLogic->RemoveAll();
    m_work.pLayer->GetDCodeManager()->AddCircle(3000, 11, 0);
    IArc* pArc = AddArc(c.fStart, c.fSweep);
    // The ends are read before the conversion, as the arc is deleted by it.
    POINT start, end;
    pArc->GetStartPoint(&start);
    pArc->GetEndPoint(&end);
    CPtrArray arcs;
    arcs.Add(pArc);
    CFunctionE_ArcToLine tool;
    // Called directly with its own list of arcs, so there is no selection, question or view
    // involved in this test.
    tool.DoArcToLines(arcs, m_work.pLayer, &m_manager);
    EXPECT_TRUE(pArc->IsDeleted());
    const std::vector<ILine*> lines = LiveArcLines(m_work.pLogic);
    ASSERT_EQ(c.nLines, lines.size());
    // The zero-sweep case stops here, since front() and back() need at least one line.
    if (lines.empty()) continue;
    POINT first, last;
    lines.front()->GetBegin(&first);
    lines.back()->GetEnd(&last);
    // Points are whole numbers, so one unit of rounding is allowed at either end.
    EXPECT_NEAR(start.x, first.x, 1);
    EXPECT_NEAR(start.y, first.y, 1);
    EXPECT_NEAR(end.x, last.x, 1);
    EXPECT_NEAR(end.y, last.y, 1);
    LONG nWidth = 0;
    // The lines need not keep code 11. What counts is that the aperture they use is as wide as the
    // arc's, 3000. The outputs that are not wanted are passed as null.
    m_work.pLayer->GetDCodeManager()->GetDCodeInfo(lines[0]->GetDCode(), &nWidth, nullptr, nullptr, nullptr, nullptr,
                                                   nullptr);
    EXPECT_EQ(3000, nWidth);
  }
}

TEST_F(ArcToLineTest, UndoRestoresArcsAndTheApertureTable) {
  // A 3000 by 1000 rectangle rather than a circle, so the conversion has to add a round aperture
  // to the table, and undo has something to take out again.
  m_work.pLayer->GetDCodeManager()->AddRect(3000, 1000, 0, 11, 0);
  AddArc(0, 45);
  const int nCount = m_work.pLayer->GetDCodeManager()->GetDCodeCount();
  const std::vector<BYTE> before = Store();
  SelectAllWith(m_nTool);
  Prompts().ExpectMessage(IDYES);
  Act();
  EXPECT_EQ("Convert 1 Arc to line?", std::string(Prompts().GetShown().back().sText.GetString()));
  // 45 degrees in steps of 5 make 9 lines. The converted arc is flagged as deleted and so is not
  // counted.
  EXPECT_EQ(9, LiveCount(m_work.pLogic));
  EXPECT_GT(m_work.pLayer->GetDCodeManager()->GetDCodeCount(), nCount) << "a round aperture of the width";
  EXPECT_TRUE(m_pView->m_bModified);
  ASSERT_EQ(1u, m_pRecorder->m_added.size());

  Undo();
  EXPECT_EQ(nCount, m_work.pLayer->GetDCodeManager()->GetDCodeCount());
  EXPECT_EQ(before, Store());
}

TEST_F(ArcToLineTest, UndoAndRedoOfSeveralStepsRoundTrip) {
  // The first function builds the board and the second edits it. The builder replaces m_work, so
  // the later AddArc works on the new layer and not on the one from SetUp.
  CheckUndoRoundTrips(
      [&] {
        m_work = AddGraphicLayer(20000, TRUE);
        m_work.pLayer->GetDCodeManager()->AddCircle(3000, 11, 0);
        AddArc(0, 45);
        AddArc(90, 33)->SetCenter(POINT{100000, 100000});
      },
      [&] {
        SelectAllWith(m_nTool);
        Prompts().ExpectMessage(IDYES);
        Act();
        // The second round starts with the first round's lines already on the layer: 9 from the
        // 45-degree arc and 7 from the 33-degree one, as 33 / 5 is rounded up.
        AddArc(180, 60);
        SelectAllWith(m_nTool);
        Prompts().ExpectMessage(IDYES);
        Act();
      });
}

TEST_F(ArcToLineTest, SkipsUndefinedAperturesAndNonGraphicLayers) {
  // Code 77 is not in the layer's table. The question is still asked, and only after Yes is the
  // arc passed over, which must leave neither an undo step nor a modified flag.
  IArc* pArc = AddArc(0, 90, 77);
  SelectAllWith(m_nTool);
  Prompts().ExpectMessage(IDYES);
  Act();
  EXPECT_FALSE(pArc->IsDeleted());
  EXPECT_TRUE(m_pRecorder->m_added.empty());
  EXPECT_FALSE(m_pView->m_bModified);

  m_work.pLayer->SetCurrent(FALSE);
  ILayer* pDrill = m_manager.GetGraphicData()->GetLayerList()->CreateLayer(LAYER_KIND_DRILL);
  pDrill->SetCurrent(TRUE);
  Act();
  // The count runs over the whole test, so 1 also shows that the first Act(), which skipped its
  // arc, opened no menu. On the drill layer the tool asks nothing and leaves the click to the
  // view.
  EXPECT_EQ(1, m_pView->m_nContextMenus);
}

// Answering No still uses up the click. This differs from having nothing to convert, where the
// view gets it and opens its menu.
TEST_F(ArcToLineTest, NoSelectsNothingButKeepsTheContextMenuAway) {
  IArc* pArc = AddArc(0, 90, 10);
  SelectAllWith(m_nTool);
  Prompts().ExpectMessage(IDNO);
  Act();
  EXPECT_FALSE(pArc->IsDeleted());
  EXPECT_EQ(0, m_pView->m_nContextMenus);
}

}  // namespace
