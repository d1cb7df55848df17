// The select-then-act mill-polygon tools through the board view: inflate, merge and change, each
// one undo step, and the Space key that selects the polygons without path.
#include "ToolFixture.h"

#include <DialogScript.h>
#include <boardkeep/IMillLayer.h>
#include <boardkeep/IMillPoly.h>
#include <corekit/IMath.h>
#include <strakel/FunctionE_CreatePolyMillPath.h>
#include <strakel/FunctionE_InflateMillPoly.h>
#include <strakel/FunctionE_MergeMillPoly.h>
#include <strakel/FunctionE_ModifyMill.h>
#include <testing/PromptScript.h>
#include <ui/StdIds.h>

#include <vector>

#include "mill/CreateToolPathDlg.h"
#include "mill/MillPathBuilder.h"
#include "res/MillResource.h"
#include "res/StrakelResource.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// Checks tools that work on the selection: a test lays rectangles on one mill layer, starts a
// tool, queues the answers to its dialogs and message boxes, and then sends a right click or a
// key. The answers must be queued first, because the dialogs run inside that click. Results are
// read from the same polygon pointers or, after a merge, from the last feature of the layer, and
// in several tests an undo shows that a single step brings the old state back. Board units are
// hundredths of a mil, so "5" typed in a dialog moves an edge by 500.
std::vector<POINT> Rect(LONG x0, LONG y0, LONG x1, LONG y1) {
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

class MillEditToolTest : public sktest::ToolTest {
protected:
  // Tools 1 and 4 are 20 and 10 mil wide. Tests that need further tools add them, and a number not
  // added, such as 7 or 9, stands for a tool missing from the table.
  void SetUp() override {
    ToolTest::SetUp();
    ShowFrom(-5000, -5000, 100);
    m_pLayer = AddMillLayer(TRUE);
    MILL_TOOL tool;
    tool.nSize = 2000;
    m_pLayer->SetTool(1, tool);
    tool.nSize = 1000;
    m_pLayer->SetTool(4, tool);
  }
  // The outline goes in before the path is built, since the builder works from the polygon's
  // outline and tool. The polygon ends up selected, ready for the next right click; a test that
  // wants it unselected clears the flag on the returned pointer.
  IMillPoly* Add(const std::vector<POINT>& outline, int nTool = 1, int nZ = 0, bool bPath = false) {
    IMillPoly* p = m_pLayer->AddMillPoly();
    p->SetOutline(outline.data(), static_cast<int>(outline.size()), nTool, nZ);
    if (bPath) CMillPathBuilder(FALSE, TRUE).Build(p, m_pLayer, FALSE, 0, FALSE);
    p->SetSelected(TRUE);
    return p;
  }
  // Returns a copy, so a value taken before an edit can still be compared after the polygon's own
  // points have changed.
  static std::vector<POINT> Outline(IMillPoly* p) { return {p->GetPoints(), p->GetPoints() + p->GetPointCount()}; }
  static std::vector<POINT> Path(IMillPoly* p) { return {p->GetPath(), p->GetPath() + p->GetPathPointCount()}; }
  // Deleted polygons stay in the layer, which lets an undo bring them back, so GetFeatureCount
  // alone would count too many.
  int LiveCount() {
    int n = 0;
    for (int i = 0; i < m_pLayer->GetFeatureCount(); ++i) n += !m_pLayer->GetFeature(i)->IsDeleted();
    return n;
  }
  void Use(IFunctionModule* pTool) { m_pMouse->Command(AddTool(pTool)); }

  IMillLayer* m_pLayer = nullptr;
};

// Compares point by point from the first one: the same shape starting at another corner, or
// running the other way, counts as different.
bool SameMillOutline(const std::vector<POINT>& a, const std::vector<POINT>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].x != b[i].x || a[i].y != b[i].y) return false;
  return true;
}

// Queues the answer for the next inflate dialog; nothing is typed until the tool opens it. The
// refused "0" is tried each time, so every use also proves that the dialog stays open and then
// accepts a good size.
void ExpectInflate(const char* size, bool bRing) {
  Prompts().ExpectDialog(IDD_INFLATE_REGION, DriveDialog([=](CDialogDriver& d) {
                           d.Type(IDC_INFLATE_SIZE, "0");  // refused: stays open
                           d.Press(IDOK);
                           EXPECT_FALSE(d.Ended());
                           d.Type(IDC_INFLATE_SIZE, size);
                           if (bRing) d.Check(IDC_INFLATE_RING);
                           d.Press(IDOK);
                         }));
}

TEST_F(MillEditToolTest, InflateToRingDropsVoidsAndPathsAndKeepsTheOldOutlineAsVoid) {
  IMillPoly* p = Add(Rect(0, 0, 30000, 30000), 1, 0, true);
  for (int i = 0; i < 3; ++i) {
    const std::vector<POINT> hole = Rect(2000 + i * 9000, 2000, 8000 + i * 9000, 8000);
    p->AddVoid(hole.data(), 4);
  }
  const std::vector<POINT> old = Outline(p);
  Use(new CFunctionE_InflateMillPoly);
  ExpectInflate("5", true);
  // With polygons selected the tool uses the right click itself, which is why the menu count stays
  // 0.
  m_pMouse->RightClick();
  EXPECT_EQ(m_pView->m_nContextMenus, 0);
  // The three holes are gone and the one void left is the outline from before, so the polygon is
  // now a ring 500 units wide.
  ASSERT_EQ(p->GetVoidCount(), 1);
  EXPECT_EQ(p->GetVoidPoints(0)[0].x, old[0].x);
  EXPECT_EQ(p->GetPathPointCount(), 0);
  EXPECT_EQ(p->GetAccuratePathPointCount(), 0);
  // The box starts inside out, with its low sides at INT_MAX and its high sides at INT_MIN, so the
  // first point sets all four sides. Growing 0..30000 by 5 mil gives -500..30500.
  RECT box = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  for (const POINT& q : Outline(p)) IMath::RectOrPt(&box, &q);
  EXPECT_EQ(box.left, -500);
  EXPECT_EQ(box.right, 30500);
  ASSERT_EQ(UndoSteps().size(), 1u);
  m_pMouse->Command(ID_EDIT_UNDO);
  EXPECT_EQ(p->GetVoidCount(), 3);
  EXPECT_TRUE(SameMillOutline(Outline(p), old));
  EXPECT_GT(p->GetPathPointCount(), 0);
}

TEST_F(MillEditToolTest, ShrinkingRebuildsThePathAndCollapsedPolygonsAreSkipped) {
  IMillPoly* p = Add(Rect(0, 0, 30000, 30000), 1, 0, true);
  // The square is 800 units wide and shrinking takes 500 from each side, 1000 in all, so nothing
  // would be left of it.
  IMillPoly* pSmall = Add(Rect(40000, 0, 40800, 800));
  const std::vector<POINT> oldPath = Path(p);
  const std::vector<POINT> small = Outline(pSmall);
  Use(new CFunctionE_InflateMillPoly);
  ExpectInflate("-5", false);
  m_pMouse->RightClick();
  EXPECT_EQ(Outline(p)[0].x, 500);
  // The ring now lies a tool radius inside the new outline, not the old one.
  ASSERT_GT(p->GetPathPointCount(), 0);
  // Tool 1 has a radius of 1000, so the path's first x goes from 1000 to 500 + 1000 = 1500.
  EXPECT_EQ(Path(p)[0].x, oldPath[0].x + 500);
  EXPECT_TRUE(SameMillOutline(Outline(pSmall), small));
  const std::vector<CString> steps = UndoSteps();
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_NE(steps[0].Find(StrakelString(IDS_INFLATE_REGION)), -1);
  m_pMouse->Command(ID_EDIT_UNDO);
  EXPECT_TRUE(SameMillOutline(Path(p), oldPath));

  // Only collapsing polygons: nothing changes, no undo step.
  p->SetSelected(FALSE);
  pSmall->SetSelected(TRUE);
  ExpectInflate("-5", false);
  m_pMouse->RightClick();
  EXPECT_TRUE(SameMillOutline(Outline(pSmall), small));
  // The undo above emptied the list, so a count of 0 shows that the second run added no step.
  EXPECT_EQ(UndoSteps().size(), 0u);
}

TEST_F(MillEditToolTest, SpaceSelectsThePolygonsWithoutPath) {
  Add(Rect(0, 0, 30000, 30000), 1, 0, true)->SetSelected(FALSE);
  Add(Rect(40000, 0, 50000, 10000))->SetSelected(FALSE);
  Add(Rect(60000, 0, 70000, 10000));
  Add(Rect(80000, 0, 90000, 10000))->SetSelected(FALSE);
  Use(new CFunctionE_InflateMillPoly);
  CString sReport;
  // Messages are answered in the order they are queued: first the question is confirmed, then the
  // report is caught so that its text can be compared.
  Prompts().ExpectMessage(IDYES);
  Prompts().ExpectMessage([&](const vx::MessagePrompt& m) {
    sReport = m.sText;
    return IDOK;
  });
  m_pMouse->Char(' ');
  // The third polygon was selected before the key and is counted too, so the report gives all
  // polygons without path, not just the newly selected ones. The first has a path and stays out.
  EXPECT_STREQ(sReport, "Selected 3 mill.");
  int nSelected = 0;
  for (int i = 0; i < m_pLayer->GetFeatureCount(); ++i) nSelected += m_pLayer->GetFeature(i)->IsSelected() != 0;
  EXPECT_EQ(nSelected, 3);
}

TEST_F(MillEditToolTest, MergeUnitesTouchingPolygonsOfOneToolAndZAsOneStep) {
  // Three in a row, only the middle one overlapping the others; a fourth apart; a fifth of
  // another Z over the first.
  Add(Rect(0, 0, 10000, 5000));
  Add(Rect(20000, 0, 30000, 5000));
  // Spans x from 9000 to 21000, so it overlaps each neighbour by 1000. It is added last, so the
  // first two only become connected through a later polygon.
  Add(Rect(9000, 1000, 21000, 4000));
  Add(Rect(50000, 0, 60000, 5000));
  Add(Rect(0, 0, 5000, 5000), 1, 700);
  Use(new CFunctionE_MergeMillPoly);
  // None of these polygons has a path, so the tool asks first; the yes lets them take part.
  Prompts().ExpectMessage(IDYES);
  m_pMouse->RightClick();
  // The union, the polygon apart and the one at Z 700 remain. The last overlaps the first but has
  // another depth, so it is not merged.
  EXPECT_EQ(LiveCount(), 3);
  IMillPoly* pMerged = static_cast<IMillPoly*>(m_pLayer->GetFeature(m_pLayer->GetFeatureCount() - 1));
  EXPECT_FALSE(pMerged->IsDeleted());
  RECT box = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  for (const POINT& q : Outline(pMerged)) IMath::RectOrPt(&box, &q);
  EXPECT_EQ(box.left, 0);
  EXPECT_EQ(box.right, 30000);
  EXPECT_EQ(pMerged->GetPathPointCount(), 0);
  // No intermediate union is left in the layer.
  EXPECT_EQ(m_pLayer->GetFeatureCount(), 6);
  const std::vector<CString> steps = UndoSteps();
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_NE(steps[0].Find(StrakelString(IDS_MERGE_POLYGON)), -1);
  int nSelected = 0;
  for (int i = 0; i < m_pLayer->GetFeatureCount(); ++i) nSelected += m_pLayer->GetFeature(i)->IsSelected() != 0;
  EXPECT_EQ(nSelected, 0);
  m_pMouse->Command(ID_EDIT_UNDO);
  EXPECT_EQ(LiveCount(), 5);
}

TEST_F(MillEditToolTest, MergeKeepsTheUncoveredPartOfAVoidAndCanLeavePolygonsWithoutPath) {
  IMillPoly* pHoled = Add(Rect(0, 0, 20000, 20000), 1, 0, true);
  const std::vector<POINT> hole = Rect(5000, 5000, 15000, 15000);
  pHoled->AddVoid(hole.data(), 4);
  // Covers the void from x = 10000 on, so of 5000..15000 only 5000..10000 stays open.
  Add(Rect(10000, 0, 30000, 20000), 1, 0, true);
  Add(Rect(25000, 0, 40000, 20000));  // no path: left out after "No"
  Use(new CFunctionE_MergeMillPoly);
  Prompts().ExpectMessage(IDNO);
  m_pMouse->RightClick();
  // The union and the third polygon are left. The third overlaps the second from 25000 to 30000,
  // so only the answer "No" keeps it out.
  EXPECT_EQ(LiveCount(), 2);
  IMillPoly* pMerged = static_cast<IMillPoly*>(m_pLayer->GetFeature(m_pLayer->GetFeatureCount() - 1));
  ASSERT_FALSE(pMerged->IsDeleted());
  ASSERT_EQ(pMerged->GetVoidCount(), 1);
  RECT box = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  for (int i = 0; i < pMerged->GetVoidPointCount(0); ++i) IMath::RectOrPt(&box, &pMerged->GetVoidPoints(0)[i]);
  EXPECT_EQ(box.left, 5000);
  EXPECT_EQ(box.right, 10000);
  EXPECT_EQ(pMerged->GetVoidPointCount(0), 4);
  // The sources have corners at x = 10000 and 20000 on the top and bottom edges. None may remain
  // in the outline, because they lie inside straight runs.
  for (const POINT& q : Outline(pMerged)) EXPECT_TRUE(q.x == 0 || q.x == 30000) << q.x;
}

TEST(MergePointsTest, DropsRepeatsAndPointsInsideStraightRuns) {
  struct Case {
    std::vector<POINT> in;
    std::vector<POINT> out;
  };
  // The outlines are closed without repeating the first point. In the third case (0, 5) is dropped
  // because it lies on the closing edge from (0, 10) back to (0, 0). A single point must come
  // through unchanged.
  const Case cases[] = {
      {{{0, 0}, {5, 0}, {10, 0}, {10, 10}, {10, 10}, {0, 10}}, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
      {{{0, 0}, {0, 0}, {0, 0}, {10, 5}, {0, 10}}, {{0, 0}, {10, 5}, {0, 10}}},
      {{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 5}}, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
      {{{3, 3}}, {{3, 3}}},
  };
  for (const Case& c : cases) {
    CArray<POINT, POINT> points;
    for (const POINT& p : c.in) points.Add(p);
    // Works in place: the array passed in holds the cleaned points afterwards.
    CFunctionE_MergeMillPoly::MergePoints(points);
    EXPECT_TRUE(SameMillOutline(std::vector<POINT>(points.GetData(), points.GetData() + points.GetSize()), c.out))
        << c.in.size();
  }
}

TEST_F(MillEditToolTest, MergeOfAGridOfTouchingSquaresGivesOnePolygon) {
  // One hundred squares that share edges but do not overlap, so touching alone has to be enough to
  // join them.
  for (int i = 0; i < 10; ++i)
    for (int j = 0; j < 10; ++j) Add(Rect(i * 2000, j * 2000, i * 2000 + 2000, j * 2000 + 2000));
  Use(new CFunctionE_MergeMillPoly);
  Prompts().ExpectMessage(IDYES);
  m_pMouse->RightClick();
  ASSERT_EQ(LiveCount(), 1);
  IMillPoly* pMerged = static_cast<IMillPoly*>(m_pLayer->GetFeature(m_pLayer->GetFeatureCount() - 1));
  // Four points mean that the corners of the inner squares along the border, every 2000 units,
  // have been cleaned away.
  EXPECT_EQ(pMerged->GetPointCount(), 4);
}

TEST_F(MillEditToolTest, ChangeMillListsTheSelectionAndRebuildsPathsAfterAllChanges) {
  MILL_TOOL tool;
  tool.nSize = 3000;
  // Tools 3 and 5 have the same size but different numbers, and the dialog still has to list them
  // as two.
  m_pLayer->SetTool(3, tool);
  m_pLayer->SetTool(5, tool);
  IMillPoly* a = Add(Rect(0, 0, 30000, 30000), 3, 0, true);
  IMillPoly* b = Add(Rect(40000, 0, 70000, 30000), 5, 1000, true);
  const std::vector<POINT> oldPath = Path(a);
  Use(new CFunctionE_ModifyMill);
  CString sTools, sZ;
  Prompts().ExpectDialog(IDD_CHANGE_MILL, DriveDialog([&](CDialogDriver& d) {
                           sTools = d.Text(IDC_CHANGE_TOOL);
                           sZ = d.Text(IDC_CHANGE_Z);
                           d.Check(IDC_CHANGE_TOOL_ON);
                           // The mixed value "3,5" cannot be applied, so ticking the box without
                           // typing a number is refused.
                           d.Press(IDOK);  // still "3,5": no number, stays open
                           EXPECT_FALSE(d.Ended());
                           d.Type(IDC_CHANGE_TOOL, "4x");
                           d.Press(IDOK);
                           EXPECT_FALSE(d.Ended());
                           d.Type(IDC_CHANGE_TOOL, "7");  // not in the table
                           d.Press(IDOK);
                           EXPECT_FALSE(d.Ended());
                           d.Type(IDC_CHANGE_TOOL, "4");
                           d.Check(IDC_CHANGE_Z_ON);
                           d.Type(IDC_CHANGE_Z, "10");
                           d.Press(IDOK);
                         }));
  // Only two messages are queued for three refusals: "7" is a valid integer and is turned down
  // without this message.
  Prompts().ExpectMessage(IDOK).ExpectMessage(IDOK);  // "Please enter an integer." for "3,5" and "4x"
  m_pMouse->RightClick();
  // Fails if an expected message did not appear, so it also proves that both bad numbers were
  // reported.
  Prompts().CheckAllUsed();
  EXPECT_STREQ(sTools, "3,5");
  EXPECT_STREQ(sZ, "0.00,10.00");
  EXPECT_EQ(a->GetTool(), 4);
  EXPECT_EQ(b->GetTool(), 4);
  EXPECT_EQ(a->GetZ(), 1000);
  // A pocket with the 10 mil tool now: rings 500 apart from 500 inside.
  ASSERT_GT(a->GetPathPointCount(), 5);
  EXPECT_EQ(Path(a)[0].x, 500);
  // A closed square ring takes five points, so index 5 starts the second ring. With a 1000-unit
  // tool the first ring lies at its radius, 500, and the next one 500 further in.
  EXPECT_EQ(Path(a)[5].x, 1000);
  const std::vector<CString> steps = UndoSteps();
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_NE(steps[0].Find(StrakelString(IDS_CHANGE_MILL)), -1);
  m_pMouse->Command(ID_EDIT_UNDO);
  // Tool, depth and path were changed together, so one undo has to bring back all three.
  EXPECT_EQ(a->GetTool(), 3);
  EXPECT_EQ(a->GetZ(), 0);
  EXPECT_TRUE(SameMillOutline(Path(a), oldPath));
}

TEST_F(MillEditToolTest, TrimWithTheOwnToolRemovesTheTrimAndCancelChangesNothing) {
  IMillPoly* a = Add(Rect(0, 0, 30000, 30000), 1, 0, true);
  a->SetAccurateTool(4);
  // The third argument is TRUE here, unlike in Add, and this call fills the accurate path that the
  // test later expects to be gone.
  CMillPathBuilder(FALSE, TRUE).Build(a, m_pLayer, TRUE, 0, FALSE);
  ASSERT_GT(a->GetAccuratePathPointCount(), 0);
  Use(new CFunctionE_ModifyMill);
  Prompts().ExpectDialog(IDD_CHANGE_MILL, DriveDialog([](CDialogDriver& d) { d.Press(IDCANCEL); }));
  m_pMouse->RightClick();
  EXPECT_EQ(a->GetAccurateTool(), 4);
  // A cancel keeps the selection, so the next right click opens the dialog for the same polygon
  // again.
  EXPECT_TRUE(a->IsSelected());
  Prompts().ExpectDialog(IDD_CHANGE_MILL, DriveDialog([](CDialogDriver& d) {
                           d.Check(IDC_CHANGE_TRIM_ON);
                           d.Type(IDC_CHANGE_TRIM, "1");
                           d.Press(IDOK);
                         }));
  m_pMouse->RightClick();
  // The polygon's own tool is number 1. Choosing it for the trim as well stores -1, meaning no
  // trim tool, and clears the accurate path.
  EXPECT_EQ(a->GetAccurateTool(), -1);
  EXPECT_EQ(a->GetAccuratePathPointCount(), 0);
  // The cancelled run left no step, so the one counted here belongs to the second run.
  EXPECT_EQ(UndoSteps().size(), 1u);
}

TEST_F(MillEditToolTest, CreateToolPathOffersACoverPerToolAndReportsPolygonsLeftWithoutPath) {
  MILL_TOOL tool;
  tool.nSize = 4000;
  m_pLayer->SetTool(3, tool);
  tool.nSize = 3000;
  m_pLayer->SetTool(5, tool);
  IMillPoly* a = Add(Rect(0, 0, 30000, 30000), 3, 1000);
  IMillPoly* b = Add(Rect(40000, 0, 70000, 30000), 5, 1000);
  IMillPoly* c = Add(Rect(80000, 0, 90000, 10000), 9, 1000);  // no such tool
  Use(new CFunctionE_CreatePolyMillPath);
  std::vector<CString> rows;
  Prompts().ExpectDialog(IDD_CREATE_TOOL_PATH, DriveDialog([&](CDialogDriver& d) {
                           CGridCtrl& grid = d.As<CCreateToolPathDlg>()->Grid();
                           // Row 0 is the header, so the tools start at row 1.
                           for (int r = 1; r < grid.GetRowCount(); ++r)
                             rows.push_back(grid.GetItemText(r, 0) + "/" + grid.GetItemText(r, 2));
                           grid.SetItemText(1, 2, "35");  // tool 3: cover 35 mil, step 5 mil
                           d.Check(IDC_PATH_MODE_TWO);
                           d.Check(IDC_PATH_TRIM, BST_UNCHECKED);
                           d.Check(IDC_PATH_NORMAL, BST_UNCHECKED);
                           d.Press(IDOK);  // no path kind: stays open
                           EXPECT_FALSE(d.Ended());
                           d.Check(IDC_PATH_NORMAL);
                           d.Press(IDOK);
                         }));
  CString sReport;
  Prompts().ExpectMessage([&](const vx::MessagePrompt& m) {
    sReport = m.sText;
    return IDOK;
  });
  m_pMouse->RightClick();
  ASSERT_EQ(rows.size(), 3u);  // tools 3, 5 and 9 (of size 0)
  // The cover offered is half the tool size: 4000 units are 40 mil, which gives 20.00. Tool 9 has
  // no size, so it is listed with 0.00 and its polygon is the one reported without path.
  EXPECT_STREQ(rows[0], "3/20.00");
  EXPECT_STREQ(rows[2], "9/0.00");
  EXPECT_STREQ(sReport, "1 mill got no tool path.");
  EXPECT_GT(a->GetPathPointCount(), 0);
  EXPECT_GT(b->GetPathPointCount(), 0);
  EXPECT_EQ(c->GetPathPointCount(), 0);
  EXPECT_EQ(a->GetParam4(), 1);
  // The 35 mil typed in the grid are stored on the polygon as 3500 board units.
  EXPECT_EQ(a->GetParam3(), 3500);
  EXPECT_EQ(b->GetParam3(), 1500);  // the half size the grid offered
  ASSERT_EQ(UndoSteps().size(), 1u);
  m_pMouse->Command(ID_EDIT_UNDO);
  EXPECT_EQ(a->GetPathPointCount(), 0);
  // The cover typed for the size is offered again.
  a->SetSelected(TRUE);
  b->SetSelected(TRUE);
  c->SetSelected(FALSE);
  rows.clear();
  Prompts().ExpectDialog(IDD_CREATE_TOOL_PATH, DriveDialog([&](CDialogDriver& d) {
                           CGridCtrl& grid = d.As<CCreateToolPathDlg>()->Grid();
                           for (int r = 1; r < grid.GetRowCount(); ++r) rows.push_back(grid.GetItemText(r, 2));
                           d.Press(IDCANCEL);
                         }));
  m_pMouse->RightClick();
  ASSERT_EQ(rows.size(), 2u);
  // The undo took the path away but not the typed cover: 35.00 comes back for the 40 mil tool,
  // while the 30 mil tool still gets its half size.
  EXPECT_STREQ(rows[0], "35.00");
  EXPECT_STREQ(rows[1], "15.00");
}

}  // namespace
