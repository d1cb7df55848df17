// The mill-layer editor: copying polygons and remarks with tool reconciliation, step-unit
// conversion and moving the layer.
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IMillLayer.h>
#include <boardkeep/IMillPoly.h>
#include <boardkeep/IMillZBrushRemark.h>
#include <boardkeep/IUnit.h>
#include <gtest/gtest.h>
#include <strakel/MillLayerEditor.h>
#include <strakel/UndoAddOrDeleteFeature.h>
#include <testing/AllocationWatch.h>

namespace {

// Copies polygons and remarks from one mill layer to another and checks which tool number each
// copy ends up with, then checks unit conversion and moving a layer. The tests fill a source
// layer, run a CMillLayerEditor built on the target layer, and read the result back from the
// target by index. The last test works on the source layer itself, because conversion and moving
// change polygons in place.
MILL_TOOL MillTool(int nSize, float fFeed = 0) {
  MILL_TOOL tool;
  tool.nSize = nSize;
  tool.fValue[0] = fFeed;
  return tool;
}

// Floats are compared exactly, as a tool record is expected to be carried over unchanged and not
// recalculated.
bool SameTool(const MILL_TOOL& a, const MILL_TOOL& b) {
  return a.nSize == b.nSize && a.fValue[0] == b.fValue[0] && a.fValue[1] == b.fValue[1] && a.fValue[2] == b.fValue[2] &&
         a.nValue == b.nValue;
}

class MillLayerEditorTest : public ::testing::Test {
protected:
  ~MillLayerEditorTest() override {
    m_pSource->Release();
    m_pTarget->Release();
  }
  IMillPoly* SourcePoly(int nTool) {
    IMillPoly* p = m_pSource->AddMillPoly();
    const POINT square[] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    p->SetOutline(square, 4, nTool, 0);
    return p;
  }
  // The cast relies on the target's features being polygons, which holds because remarks are
  // counted and fetched separately through GetRemark.
  IMillPoly* Copy(int i) { return static_cast<IMillPoly*>(m_pTarget->GetFeature(i)); }
  MILL_TOOL TargetTool(int i) {
    MILL_TOOL tool;
    EXPECT_TRUE(m_pTarget->GetTool(i, &tool)) << "tool " << i;
    return tool;
  }

  // The factory must stay declared before the two layers, since their initialisers use it and
  // members are initialised in declaration order.
  ICreateGraphicObj* m_pFactory = GetICreateGraphicObj();
  IMillLayer* m_pSource = m_pFactory->CreateMillLayer();
  IMillLayer* m_pTarget = m_pFactory->CreateMillLayer();
};

TEST_F(MillLayerEditorTest, ToolsAreSharedKeptOrRenumbered) {
  // c and d have the same size and differ only in the first value, so a match by size alone would
  // wrongly share tool 4.
  const MILL_TOOL a = MillTool(100), b = MillTool(200), c = MillTool(300), d = MillTool(300, 1.5f);
  m_pSource->SetTool(1, a);
  m_pSource->SetTool(2, a);
  m_pSource->SetTool(3, b);
  m_pSource->SetTool(4, c);
  m_pTarget->SetTool(2, a);
  m_pTarget->SetTool(4, d);
  // 7 has no record in the source, while 0 and -5 are expected to come through unchanged.
  const int aTools[] = {1, 2, 3, 4, 7, 0, -5};
  for (int nTool : aTools) SourcePoly(nTool);

  CMillLayerEditor(m_pTarget).CopyFeatureToMillLayer(m_pSource);
  ASSERT_EQ(m_pTarget->GetFeatureCount(), 7);
  // Identical records share the destination's tool; a free number is kept; a number taken by
  // another record moves to the first free one; a missing tool becomes the 5-mil default.
  const int aExpected[] = {2, 2, 3, 1, 7, 0, -5};
  // Source tools 1 and 2 both equal the target's tool 2, so number 1 is still free when tool 4 (c)
  // finds its number held by d. That is why the fourth copy expects 1.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(Copy(i)->GetTool(), aExpected[i]) << "copy " << i;
  EXPECT_TRUE(SameTool(TargetTool(1), c));
  EXPECT_TRUE(SameTool(TargetTool(3), b));
  EXPECT_TRUE(SameTool(TargetTool(4), d));
  EXPECT_TRUE(SameTool(TargetTool(7), MillTool(500)));
}

TEST_F(MillLayerEditorTest, OnlyLiveFeaturesAndRemarksAreCopiedUnselected) {
  // Each call adds a new polygon, so one is live and selected and the other is deleted.
  SourcePoly(0)->SetSelected(TRUE);
  SourcePoly(0)->SetDeleted(TRUE);
  IMillZBrushRemark* pRemark = m_pFactory->CreateMillZBrushRemark();
  pRemark->SetSelected(TRUE);
  pRemark->SetRowHeight(1234);
  m_pSource->AddRemark(pRemark);
  IMillZBrushRemark* pGone = m_pFactory->CreateMillZBrushRemark();
  pGone->SetDeleted(TRUE);
  m_pSource->AddRemark(pGone);

  CMillLayerEditor(m_pTarget).CopyFeatureToMillLayer(m_pSource);
  ASSERT_EQ(m_pTarget->GetFeatureCount(), 1);
  EXPECT_FALSE(Copy(0)->IsSelected());
  EXPECT_EQ(Copy(0)->GetTool(), 0);
  // A null second argument only asks whether the tool exists; a polygon with tool 0 must not bring
  // the default tool into the target.
  for (int i = 0; i < m_pTarget->GetToolCount(); ++i) EXPECT_FALSE(m_pTarget->GetTool(i, nullptr)) << i;
  ASSERT_EQ(m_pTarget->GetRemarkCount(), 1);
  auto* pCopy = static_cast<IMillZBrushRemark*>(m_pTarget->GetRemark(0));
  EXPECT_NE(pCopy, pRemark);
  EXPECT_EQ(pCopy->GetRowHeight(), 1234);
  EXPECT_FALSE(pCopy->IsSelected());
  EXPECT_TRUE(pRemark->IsSelected());
}

TEST_F(MillLayerEditorTest, ListCopiesArePushedAndDamagedToolNumbersStaySmall) {
  IMillPoly* pHuge = SourcePoly(2000000000);
  IMillPoly* pNegative = SourcePoly(-2000000000);
  IMillZBrushRemark* pRemark = m_pFactory->CreateMillZBrushRemark();
  m_pSource->AddRemark(pRemark);
  CPtrArray list;
  list.Add(pHuge);
  list.Add(pRemark);
  list.Add(pNegative);
  auto* pUndo = new CUndoAddOrDeleteFeature(true);
  // The watch spans the copy alone. A tool table grown to reach number 2000000000 would go far
  // beyond the 64 KB limit.
  vx::test::BeginAllocationWatch();
  CMillLayerEditor(m_pTarget).CopyFeatureToMillLayer(list, m_pSource, pUndo);
  EXPECT_LT(vx::test::EndAllocationWatch(), 64u * 1024);
  // Both polygons and the remark are pushed, although the remark does not count among the target's
  // features.
  EXPECT_EQ(pUndo->GetFeatureCount(), 3);
  ASSERT_EQ(m_pTarget->GetFeatureCount(), 2);
  EXPECT_EQ(m_pTarget->GetRemarkCount(), 1);
  // The huge number is beyond the table, so the default tool goes to the first free number.
  EXPECT_EQ(Copy(0)->GetTool(), 1);
  EXPECT_TRUE(SameTool(TargetTool(1), MillTool(500)));
  EXPECT_EQ(Copy(1)->GetTool(), -2000000000);
  pUndo->Release();
}

TEST_F(MillLayerEditorTest, StepUnitCarriesTheOutlineOnlyAndMoveLayerOffsets) {
  IMillPoly* pPoly = SourcePoly(1);
  const POINT path[] = {{10, 10}, {90, 10}};
  const POINT hole[] = {{20, 20}, {40, 20}, {40, 40}};
  pPoly->SetPath(path, 2);
  pPoly->AddVoid(hole, 3);
  IUnit* pUnit = m_pFactory->CreateUnit();
  const int mirrorX = 1;
  pUnit->Apply(POINT{5000, 0}, &mirrorX, 1, POINT{0, 0});
  CMillLayerEditor::ConvertByUnit(pPoly, pUnit);
  for (int i = 0; i < 4; ++i) {
    // Corners 1 and 2 have x = 100, corners 2 and 3 have y = 100. The same unit transforms them,
    // so the check does not depend on how mirroring and offset are combined.
    POINT expected = {i == 1 || i == 2 ? 100 : 0, i >= 2 ? 100 : 0};
    pUnit->TransformPoint(&expected);
    EXPECT_EQ(pPoly->GetPoints()[i].x, expected.x) << i;
    EXPECT_EQ(pPoly->GetPoints()[i].y, expected.y) << i;
  }
  // Guards the loop above: with a unit that changed nothing, it would pass even if no conversion
  // took place.
  EXPECT_NE(pPoly->GetPoints()[1].x, 100);
  ASSERT_EQ(pPoly->GetPathPointCount(), 2);
  EXPECT_EQ(pPoly->GetPath()[1].x, 90);
  EXPECT_EQ(pPoly->GetVoidPoints(0)[1].x, 40);
  pUnit->Release();

  POINT offset = {7, -3};
  CMillLayerEditor(m_pSource).MoveLayer(m_pFactory, &offset);
  // The path was left unconverted, so its second point moves from (90, 10) by (7, -3) to (97, 7).
  EXPECT_EQ(pPoly->GetPath()[1].x, 97);
  EXPECT_EQ(pPoly->GetPath()[1].y, 7);
}

}  // namespace
