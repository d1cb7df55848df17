// The graphic tool routines: the table file against a hand-written golden file, the unit count,
// the marks, the move by the user origin and the pad query with the view's editable flags.
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/IUnit.h>
#include <gtest/gtest.h>
#include <testing/Golden.h>
#include <strakel/GraphicTool.h>
#include <ui/GridCtrl.h>

#include "RecordingHost.h"
#include "ScratchDir.h"
#include "ToolFixture.h"

using vx::test::CScratchDir;
using vx::test::ReadBytes;

namespace {

// The title and job carry &, < and >, so the golden file also fixes how those characters are
// written into the table. Cell (2, 1) is left unset, which covers a cell without text.
TEST(GraphicTool, TableFileMatchesTheGoldenFile) {
  CGridCtrl grid;
  const CString headers[] = {"Net", "Pins"};
  ASSERT_TRUE(grid.InitGrid(3, 2, nullptr, headers, 16, nullptr, 1, 0));
  grid.SetItemText(1, 0, "GND");
  grid.SetItemText(1, 1, "12");
  grid.SetItemText(2, 0, "VCC");
  CScratchDir dir("table");
  CString path = dir.Path("table.html"), title = "Nets & parts", job = "demo<1>";
  // The time is passed in as a constant because the output is compared with a stored file and must
  // be the same on every run.
  ASSERT_TRUE(IGraphicTool::SaveTableToFile(path, grid, title, job, CTime(2026, 12, 1, 9, 5, 7)));
  EXPECT_TRUE(
      vx::test::MatchesGolden(ReadBytes(static_cast<const char*>(path)), STRAKEL_TEST_DATA_DIR "/report/table.html"));

  // The test never creates the gone folder, so the save has to report failure and leave no file
  // behind.
  CString missing = dir.Path("gone/table.html");
  EXPECT_FALSE(IGraphicTool::SaveTableToFile(missing, grid, title, job));
  EXPECT_FALSE(vx::test::Exists(missing));
}

class GraphicToolViewTest : public sktest::ToolTest {
protected:
  IFunctionModuleInfo* Info() { return &m_manager; }
  IGraphicData* Data() { return m_manager.GetGraphicData(); }
};

TEST_F(GraphicToolViewTest, UnitsCountByMirroringWithoutDeletedOnes) {
  ILayerList* pList = Data()->GetLayerList();
  // The four units cover each pairing of mirrored and deleted. The second and fourth drop out as
  // deleted, which leaves the first as the one mirrored unit and the third as the one normal unit.
  const struct { bool bMirrored, bDeleted; } aUnits[] = {{true, false}, {false, true}, {false, false}, {true, true}};
  for (const auto& u : aUnits) {
    IUnit* pUnit = GetICreateGraphicObj()->CreateUnit();
    const int nMirrorX = 1;
    if (u.bMirrored) pUnit->Apply(POINT{0, 0}, &nMirrorX, 1, POINT{0, 0});
    pUnit->SetDeleted(u.bDeleted);
    pList->AddUnit(pUnit);
  }
  // Starting at -1 catches a count that is never written, and also one that is only added to,
  // since -1 + 1 gives 0 and not 1.
  int nNormal = -1, nMirrored = -1;
  IGraphicTool::GetUnitCount(pList, nNormal, nMirrored);
  EXPECT_EQ(nNormal, 1);
  EXPECT_EQ(nMirrored, 1);
}

TEST_F(GraphicToolViewTest, MarksOfEveryLayerAreCleared) {
  // Two layers are marked so that clearing just one of them fails the test.
  const Layer a = AddGraphicLayer(1000), b = AddGraphicLayer(1000);
  a.pLayer->AddMark(POINT{1, 2});
  b.pLayer->AddMark(POINT{3, 4});
  IGraphicTool::ResetMarks(Data()->GetLayerList());
  EXPECT_EQ(a.pLayer->GetMarkCount(), 0);
  EXPECT_EQ(b.pLayer->GetMarkCount(), 0);
}

TEST_F(GraphicToolViewTest, LayerMovesByTheOriginOnlyInUserCoordinates) {
  // With user coordinates on, the origin is added to the centre: 10000 + 1000 = 11000 and 10000 -
  // 2000 = 8000. With the flag at 0, or with a zero origin, the pad stays at 10000, 10000.
  const struct {
    UINT nXY;
    POINT origin;
    POINT expected;
  } aCases[] = {
      {1, {1000, -2000}, {11000, 8000}},
      {0, {1000, -2000}, {10000, 10000}},
      {1, {0, 0}, {10000, 10000}},
  };
  for (const auto& c : aCases) {
    // Each case gets its own layer and pad, so a move made by an earlier case cannot shift the
    // start of the next. The view flag and the origin are shared and are therefore set again on
    // each pass, before the move.
    const Layer layer = AddGraphicLayer(1000);
    IPad* pPad = AddPad(layer, 10000, 10000);
    m_pView->SetAbsUserXY(c.nXY);
    Data()->SetOrigin(c.origin);
    IGraphicTool::MoveLayerByUserOrigin(Info(), layer.pLayer);
    POINT pt{};
    pPad->GetCenter(&pt);
    EXPECT_EQ(pt.x, c.expected.x) << c.nXY << " " << c.origin.x;
    EXPECT_EQ(pt.y, c.expected.y) << c.nXY << " " << c.origin.x;
  }
}

// A command run without a view (a batch host) leaves the layer where it is.
TEST_F(GraphicToolViewTest, LayerStaysWithoutAView) {
  const Layer layer = AddGraphicLayer(1000);
  IPad* pPad = AddPad(layer, 10000, 10000);
  Data()->SetOrigin(POINT{5000, 5000});
  CRecordingHost host;
  IGraphicTool::MoveLayerByUserOrigin(&host, layer.pLayer);
  POINT pt{};
  pPad->GetCenter(&pt);
  EXPECT_EQ(pt.x, 10000);
  EXPECT_EQ(pt.y, 10000);
}

TEST_F(GraphicToolViewTest, PadQueryKeepsTheEditableFlags) {
  const Layer layer = AddGraphicLayer(20000, TRUE);
  IPad* pPad = AddPad(layer, 100000, 100000);
  IDraw* pDraw = m_pView->GetDraw();
  // The flags are deliberately mixed, so a query that left all three at one value would be
  // noticed.
  pDraw->SetPadEditable(TRUE);
  pDraw->SetLineEditable(FALSE);
  pDraw->SetProbeEditable(TRUE);
  // Both a hit and a miss are tried, because the flags must survive either outcome.
  const struct {
    POINT board;
    BOOL bFound;
  } aCases[] = {{{100000, 100000}, TRUE}, {{300000, 250000}, FALSE}};
  for (const auto& c : aCases) {
    CPoint pt = PixelOf(c.board);
    IDraw::PT_OBJ_INFO info;
    EXPECT_EQ(IGraphicTool::PtInPad(Info(), pt, &info), c.bFound) << c.board.x;
    EXPECT_EQ(info.pObject == pPad, c.bFound == TRUE) << c.board.x;
    EXPECT_EQ(pt, PixelOf(c.board)) << "the caller's point is not converted";
    EXPECT_TRUE(pDraw->GetPadEditable());
    EXPECT_FALSE(pDraw->GetLineEditable());
    EXPECT_TRUE(pDraw->GetProbeEditable());
  }
  // The same pixel found the pad above, so the changed flag alone accounts for the miss here.
  pDraw->SetPadEditable(FALSE);
  CPoint pt = PixelOf(POINT{100000, 100000});
  IDraw::PT_OBJ_INFO info;
  EXPECT_FALSE(IGraphicTool::PtInPad(Info(), pt, &info));
  EXPECT_EQ(info.pObject, nullptr);
}

}  // namespace
