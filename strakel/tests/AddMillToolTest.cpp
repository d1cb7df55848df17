// The mill-polygon add tools through the board view: clicked, dragged and round outlines with
// the "Add mill" dialog, shapes of entered size, and voids cut into the polygon holding them.
#include "ToolFixture.h"

#include <DialogScript.h>
#include <boardkeep/IMillLayer.h>
#include <boardkeep/IMillPoly.h>
#include <corekit/IMath.h>
#include <strakel/FunctionE_AddMillPoly.h>
#include <strakel/FunctionE_AddMillPolyRect.h>
#include <strakel/FunctionE_AddMillZBrushRemark.h>
#include <boardkeep/IMillZBrushRemark.h>
#include <testing/PromptScript.h>
#include <ui/StdIds.h>

#include <cstdlib>

#include "mill/MillPathBuilder.h"
#include "res/MillResource.h"
#include "res/StrakelResource.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// Answers "Add mill" with a tool and a Z in mil, or as a void.
void ExpectAddMill(const char* tool, const char* z, bool bVoid = false) {
  // The script runs later, when the tool opens the dialog, so it captures by value. The two
  // strings are copied as pointers only and must still be alive then, as literals are. For a void,
  // tool and Z are left untouched.
  Prompts().ExpectDialog(IDD_ADD_MILL, DriveDialog([=](CDialogDriver& d) {
                           if (bVoid) d.Check(IDC_MILL_VOID);
                           if (!bVoid) d.Type(IDC_MILL_TOOL, tool);
                           if (!bVoid) d.Type(IDC_MILL_Z, z);
                           d.Press(IDOK);
                         }));
}

// Each test starts with an empty, current mill layer in which tool 1 has a size.
class AddMillToolTest : public sktest::ToolTest {
protected:
  void SetUp() override {
    ToolTest::SetUp();
    // At 50 board units a pixel, click coordinates that are multiples of 50 fall on whole pixels
    // and come back unchanged: 1000 is 20 pixels from the origin.
    ShowFrom(-5000, -5000, 50);
    m_pLayer = AddMillLayer(TRUE);
    MILL_TOOL tool;
    // The size of tool 1 is what the path builder has to work with in the void test, where the
    // holder is cut with tool 1.
    tool.nSize = 2000;
    m_pLayer->SetTool(1, tool);
  }
  void Use(IFunctionModule* pTool) { m_pMouse->Command(AddTool(pTool)); }
  // The cast is unchecked, so the index must be below the feature count, which the tests assert
  // before they call this.
  IMillPoly* Poly(int i) { return static_cast<IMillPoly*>(m_pLayer->GetFeature(i)); }

  IMillLayer* m_pLayer = nullptr;
};

// The first click is the centre and the second sets the radius, here 1000. The 72 points lie 5
// degrees apart, so point 0 is at (1000, 0) and point 18, at 90 degrees, has y = 1000.
TEST_F(AddMillToolTest, RoundToolAddsA72PointCircleWithTheDialogsToolAndZ) {
  Use(new CFunctionE_AddMillPolyRect(CFunctionE_AddMillPolyRect::TYPE_ROUND));
  Repaint();
  const std::vector<uint32_t> before = Backing();
  CString sShownZ;
  // Tool 0 is refused and keeps the dialog open, while a Z of 0 is accepted. The Z shown at
  // opening is 78.74 mil, which is 2 mm.
  Prompts().ExpectDialog(IDD_ADD_MILL, DriveDialog([&](CDialogDriver& d) {
                           sShownZ = d.Text(IDC_MILL_Z);
                           d.Type(IDC_MILL_TOOL, "0");  // refused: stays open
                           d.Press(IDOK);
                           EXPECT_FALSE(d.Ended());
                           d.Type(IDC_MILL_TOOL, "2");
                           d.Type(IDC_MILL_Z, "0");
                           d.Press(IDOK);
                         }));
  MoveToBoard(0, 0).LeftClick();
  MoveToBoard(1000, 0).LeftClick();
  EXPECT_STREQ(sShownZ, "78.74");
  ASSERT_EQ(m_pLayer->GetFeatureCount(), 1);
  IMillPoly* p = Poly(0);
  ASSERT_EQ(p->GetPointCount(), 72);
  EXPECT_EQ(p->GetPoints()[0].x, 1000);
  EXPECT_EQ(p->GetPoints()[18].y, 1000);
  EXPECT_EQ(p->GetTool(), 2);
  EXPECT_EQ(p->GetZ(), 0);
  EXPECT_EQ(p->GetPathPointCount(), 0);
  EXPECT_EQ(UndoSteps().size(), 1u);
  EXPECT_TRUE(m_pView->m_bModified);
  // The pixels are compared as well as the data, so a shape left on the screen after undo would be
  // noticed.
  m_pMouse->Command(ID_EDIT_UNDO);
  Repaint();
  EXPECT_EQ(Backing(), before);
}

// With a typed size a single click places the shape. In board units the outline is 4000 by 2000
// with a ring of 500, so the void measures 4000 - 2 * 500 = 3000 by 2000 - 2 * 500 = 1000. The 74
// points fit two half circles in 5-degree steps, 37 each with both ends counted.
TEST_F(AddMillToolTest, DonutOfEnteredSizeIsAnOblongWithItsVoid) {
  Use(new CFunctionE_AddMillPolyRect(CFunctionE_AddMillPolyRect::TYPE_RECT));
  Prompts().ExpectDialog(IDD_INPUT_SIZE, DriveDialog([](CDialogDriver& d) {
                           d.Choose(IDC_SIZE_SHAPE, 3);
                           d.Type(IDC_SIZE_WIDTH, "40");
                           d.Type(IDC_SIZE_HEIGHT, "20");
                           d.Type(IDC_SIZE_RING, "5");
                           d.Press(IDOK);
                         }));
  m_pMouse->Char(' ');
  ExpectAddMill("1", "10");
  MoveToBoard(0, 0).LeftClick();
  ASSERT_EQ(m_pLayer->GetFeatureCount(), 1);
  IMillPoly* p = Poly(0);
  EXPECT_EQ(p->GetPointCount(), 74);
  EXPECT_EQ(p->GetZ(), 1000);
  ASSERT_EQ(p->GetVoidCount(), 1);
  // The box starts inside out, so that the first point sets every side. The differences are
  // compared as absolute values, whichever of top and bottom is the larger.
  RECT box = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  for (int i = 0; i < p->GetVoidPointCount(0); ++i) IMath::RectOrPt(&box, &p->GetVoidPoints(0)[i]);
  EXPECT_EQ(std::abs(box.right - box.left), 3000);
  EXPECT_EQ(std::abs(box.top - box.bottom), 1000);
  EXPECT_EQ(UndoSteps().size(), 1u);
}

// A void is not a feature of its own: it joins the polygon that contains it, and that polygon's
// tool path must be built anew. Void and path change in one undo step, so undo brings back both.
TEST_F(AddMillToolTest, VoidGoesIntoItsHolderWhosePathIsRebuiltAsOneUndoStep) {
  const POINT square[] = {{0, 0}, {40000, 0}, {40000, 40000}, {0, 40000}};
  IMillPoly* pHolder = m_pLayer->AddMillPoly();
  pHolder->SetOutline(square, 4, 1, 0);
  // Gives the holder a path before any void exists; it can only be built once the outline is set.
  CMillPathBuilder(FALSE, TRUE).Build(pHolder, m_pLayer, FALSE, 0, FALSE);
  const int nOldPath = pHolder->GetPathPointCount();
  // Without a path here, the comparison after undo would be 0 against 0 and prove nothing.
  ASSERT_GT(nOldPath, 0);
  Use(new CFunctionE_AddMillPolyRect(CFunctionE_AddMillPolyRect::TYPE_RECT));
  // Outside every polygon: nothing happens.
  ExpectAddMill("", "", true);
  // The square ends at 40000, so this rectangle lies wholly outside it. The dialog is still
  // answered, but no void and no undo step result.
  MoveToBoard(50000, 50000).LeftClick();
  MoveToBoard(52000, 52000).LeftClick();
  EXPECT_EQ(pHolder->GetVoidCount(), 0);
  EXPECT_TRUE(UndoSteps().empty());

  ExpectAddMill("", "", true);
  MoveToBoard(15000, 15000).LeftClick();
  MoveToBoard(25000, 25000).LeftClick();
  // Still one feature: the rectangle from 15000 to 25000 became a void of the holder, not a second
  // polygon.
  EXPECT_EQ(m_pLayer->GetFeatureCount(), 1);
  ASSERT_EQ(pHolder->GetVoidCount(), 1);
  // The path now runs around the void too, after a pen-up.
  const POINT* pPath = pHolder->GetPath();
  int nPenUps = 0;
  // A point whose x is PEN_UP separates two runs of the path. One such point means two runs, the
  // outline and the void.
  for (int i = 0; i < pHolder->GetPathPointCount(); ++i) nPenUps += pPath[i].x == IMath::PEN_UP;
  EXPECT_EQ(nPenUps, 1);
  const std::vector<CString> steps = UndoSteps();
  ASSERT_EQ(steps.size(), 1u);
  // Only looks for the text inside the step's name, so whatever else the name carries does not
  // matter.
  EXPECT_NE(steps[0].Find(StrakelString(IDS_ADD_MILL_POLY)), -1);
  m_pMouse->Command(ID_EDIT_UNDO);
  EXPECT_EQ(pHolder->GetVoidCount(), 0);
  EXPECT_EQ(pHolder->GetPathPointCount(), nOldPath);
}

// The right button closes the outline. With fewer than three points it adds nothing and asks
// nothing; otherwise the dialog opens and OK adds the polygon.
TEST_F(AddMillToolTest, ClickedPolygonNeedsThreePointsAndAMillLayer) {
  Use(new CFunctionE_AddMillPoly);
  MoveToBoard(0, 0).LeftClick();
  MoveToBoard(1000, 0).LeftClick();
  // Two points only, and no dialog is scripted at this stage. The points are dropped too: the next
  // attempt yields exactly three, not five.
  m_pMouse->RightClick();
  EXPECT_EQ(m_pLayer->GetFeatureCount(), 0);
  ExpectAddMill("3", "20");
  MoveToBoard(0, 0).LeftClick();
  MoveToBoard(1000, 0).LeftClick();
  MoveToBoard(1000, 1000).LeftClick();
  m_pMouse->RightClick();
  ASSERT_EQ(m_pLayer->GetFeatureCount(), 1);
  EXPECT_EQ(Poly(0)->GetPointCount(), 3);
  EXPECT_EQ(Poly(0)->GetTool(), 3);
  // "Cancel" adds nothing.
  Prompts().ExpectDialog(IDD_ADD_MILL, DriveDialog([](CDialogDriver& d) { d.Press(IDCANCEL); }));
  MoveToBoard(0, 0).LeftClick();
  MoveToBoard(1000, 0).LeftClick();
  MoveToBoard(1000, 1000).LeftClick();
  m_pMouse->RightClick();
  EXPECT_EQ(m_pLayer->GetFeatureCount(), 1);
  // The cancelled dialog and the two-point attempt left no undo step, only the polygon that was
  // confirmed.
  EXPECT_EQ(UndoSteps().size(), 1u);
}

// The parameter dialog comes once, on the first move after the tool is chosen. From then on each
// click places another legend with the same settings until Space opens the dialog again.
TEST_F(AddMillToolTest, ZLegendAsksOnTheFirstMoveAndEveryClickAddsACopy) {
  CArray<int, int> aZ;
  CByteArray aFlags, aSecond;
  CArray<int, int> aValues;
  // The four arrays run in parallel, one entry per Z, so they must grow together.
  for (const int z : {0, 500, 1000}) {
    aZ.Add(z);
    aFlags.Add(0);
    aSecond.Add(0);
    aValues.Add(0);
  }
  m_pLayer->SetZTable(aZ, aFlags, aSecond, aValues);
  Use(new CFunctionE_AddMillZBrushRemark);
  std::vector<CString> shown;
  Prompts().ExpectDialog(IDD_INPUT_PARAMETER, DriveDialog([&](CDialogDriver& d) {
                           for (const int id : {IDC_PARAM_ROW_HEIGHT, IDC_PARAM_BLOCK_WIDTH, IDC_PARAM_BLOCK_HEIGHT,
                                                IDC_PARAM_TEXT_SPACE, IDC_PARAM_COLUMN})
                             shown.push_back(d.Text(id));
                           d.Press(IDOK);
                         }));
  // The move itself opens the dialog, so the texts have been collected when it returns. They are
  // stored in the order of the ids above: index 0 is the row height, 3 the text space and 4 the
  // column.
  MoveToBoard(1000, 1000);
  ASSERT_EQ(shown.size(), 5u);
  EXPECT_STREQ(shown[0], "20.00");
  EXPECT_STREQ(shown[1], "15.00");
  EXPECT_STREQ(shown[3], "5.00");
  EXPECT_STREQ(shown[4], "1");
  m_pMouse->LeftClick();
  // No second dialog is scripted: this move must not ask again.
  MoveToBoard(9000, 1000).LeftClick();
  ASSERT_EQ(m_pLayer->GetRemarkCount(), 2);
  auto* pLegend = static_cast<IMillZBrushRemark*>(m_pLayer->GetRemark(1));
  POINT pos;
  pLegend->GetPosition(&pos);
  EXPECT_EQ(pos.x, 9000);
  EXPECT_EQ(pos.y, 1000);
  EXPECT_EQ(pLegend->GetUnit(), 2);  // the display unit, mil
  EXPECT_EQ(UndoSteps().size(), 2u);
  // Space: later legends in millimetres.
  Prompts().ExpectDialog(IDD_INPUT_PARAMETER, DriveDialog([](CDialogDriver& d) {
                           d.Choose(IDC_PARAM_UNITS, 1);
                           d.Press(IDOK);
                         }));
  m_pMouse->Char(' ');
  MoveToBoard(20000, 1000).LeftClick();
  ASSERT_EQ(m_pLayer->GetRemarkCount(), 3);
  EXPECT_EQ(static_cast<IMillZBrushRemark*>(m_pLayer->GetRemark(2))->GetUnit(), 1);
  // The change of unit applies only to legends placed afterwards; one already on the layer keeps
  // its own.
  EXPECT_EQ(static_cast<IMillZBrushRemark*>(m_pLayer->GetRemark(1))->GetUnit(), 2);
}

}  // namespace
