// "DeleteSmallMillVoid" and "MillPathCheck": voids measured on the canvas and removed in one
// undo step; tool paths whose first loop does not match the outline.
#include <common/BoardUnits.h>
#include <common/QvRef.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/ISurface.h>
#include <corekit/IDib.h>
#include <corekit/IMath.h>
#include <corekit/IZoom.h>
#include <gdi/Brush.h>
#include <gdi/DC.h>
#include <gdi/Pen.h>
#include <corekit/WorkerBusy.h>
#include <strakel/Function_DeleteSmallMillVoid.h>
#include <testing/HangGuard.h>
#include <strakel/Function_MillPathCheck.h>
#include <strakel/Function_PolyLineToMillPoly.h>
#include <ui/ListCtrl.h>
#include <ui/WinApp.h>

#include <cmath>
#include <random>

#include "MillToolFixture.h"

using milltool_test::MillToolTest;
using milltool_test::Points;
using milltool_test::Rect;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// Turns millimetres into whole board units. Ten millimetres come to 39370 units, which the
// command's output prints as 393.70 mil, so 100 units make one mil.
LONG Mm(double f) {
  return IMath::Long(f * UNITS_PER_MM);
}

/// A void of w by h millimetres about a centre given in millimetres.
Points VoidMm(double cx, double cy, double w, double h) {
  // Each edge is converted on its own from the centre and half the size: centre 50 with width 2
  // gives edges at 49 and 51 mm.
  return Rect(Mm(cx - w / 2), Mm(cy - h / 2), Mm(cx + w / 2), Mm(cy + h / 2));
}

// Fixture for both commands. The base supplies the host, the board helpers and the captured output
// lines; this class adds the void command and a shortcut that runs it directly, without its
// dialog.
class SmallMillVoidTest : public MillToolTest {
protected:
  // Runs the removal on one layer and returns the number of voids it removed. The command ends by
  // showing a message with that count, even when it is zero, so an answer has to be queued before
  // each call.
  int Delete(IMillLayer* pMill, double fArea = 9.0) {
    Prompts().ExpectMessage(IDOK);
    return m_command.DeleteSmallMillVoid(pMill, fArea, &m_host);
  }

  CFunction_DeleteSmallMillVoid m_command;
};

TEST_F(SmallMillVoidTest, TheDefaultLimitMeasuresOnAThirtyMillimetreWindow) {
  // The side follows ten times the square root of the area: 9 mm2 gives 30 mm, or 118110 units,
  // and 100 mm2 gives 100 mm, or 393700 units.
  EXPECT_EQ(CFunction_DeleteSmallMillVoid::WindowSide(9.0), 118110);
  // The canvas has 0.005 pixels per unit. A 3 mm side is 11811 units or about 59.06 pixels, and
  // its square, about 3487.5, becomes 3488.
  EXPECT_EQ(CFunction_DeleteSmallMillVoid::PixelLimit(9.0), 3488);
  EXPECT_EQ(CFunction_DeleteSmallMillVoid::WindowSide(100.0), 393700);
}

// Which voids go with the default 9 mm2: by the area they cover and the window they must fit.
TEST_F(SmallMillVoidTest, VoidsAreRemovedByTheirPaintedArea) {
  // The cases split area from length. 0.1 by 25 mm covers 2.5 mm2 and fits the 30 mm window, so it
  // goes. 0.1 by 31 mm covers only 3.1 mm2 but is longer than the window, so it stays.
  const struct {
    const char* pszWhat;
    double w, h;
    bool bRemoved;
  } cases[] = {
      {"2 by 2 mm", 2, 2, true},    {"4 by 4 mm", 4, 4, false},       {"0.1 by 25 mm", 0.1, 25, true},
      {"1 by 25 mm", 1, 25, false}, {"0.1 by 31 mm", 0.1, 31, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    // Each case gets a mill layer of its own, so the returned count covers this one void alone.
    IMillLayer* pMill = Mill();
    IMillPoly* pPoly = Poly(pMill, Rect(0, 0, Mm(100), Mm(100)), {VoidMm(50, 50, c.w, c.h)});
    EXPECT_EQ(Delete(pMill), c.bRemoved ? 1 : 0);
    EXPECT_EQ(pPoly->GetVoidCount(), c.bRemoved ? 0 : 1);
  }
}

// Covers the whole result of one run: what goes, what stays, how the output numbers it, and that a
// single undo brings everything back.
TEST_F(SmallMillVoidTest, ThreeSmallVoidsAreNumberedLastFirstAndUndoneTogether) {
  IMillLayer* pMill = Mill();
  IMillPoly* pPoly = Poly(pMill, Rect(0, 0, Mm(100), Mm(100)),
                          {VoidMm(10, 10, 1, 1), VoidMm(50, 50, 10, 10), VoidMm(20, 10, 1, 1), VoidMm(30, 10, 1, 1)});
  // A deleted polygon with a void small enough to go. It must be left alone: the count below stays
  // at 3 and this polygon keeps its void.
  IMillPoly* pDeleted = Poly(pMill, Rect(0, 0, Mm(100), Mm(100)), {VoidMm(10, 10, 1, 1)});
  pDeleted->SetDeleted(TRUE);
  // Held as an undo record would hold it, so that storing the layer keeps it.
  const CQvRef<IMillPoly> hold = CQvRef<IMillPoly>::Share(pDeleted);
  // The stored bytes are taken before the run, so that the comparison after the undo covers the
  // whole layer as stored and not just the void count.
  const std::vector<BYTE> before = Stored(pMill);
  EXPECT_EQ(Delete(pMill), 3);
  EXPECT_EQ(pPoly->GetVoidCount(), 1);
  // The void of the deleted polygon is still there, although the same void in the live polygon was
  // removed.
  EXPECT_EQ(pDeleted->GetVoidCount(), 1);
  // In mil: the voids at 30, 20 and 10 mm.
  EXPECT_EQ(Lines(), (std::vector<std::string>{"---Delete small-void---", "---1. X1181.10 Y393.70",
                                               "---2. X787.40 Y393.70", "---3. X393.70 Y393.70"}));
  // Three removals share one undo record. The check is an assertion because the undo further down
  // relies on that record.
  ASSERT_EQ(m_host.undo.records.size(), 1u);
  EXPECT_TRUE(m_host.view.m_bModified.load());
  const std::vector<CString> messages = boardcheck_test::Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "Delete: 3");
  Undo();
  EXPECT_EQ(pPoly->GetVoidCount(), 4);
  EXPECT_EQ(Stored(pMill), before);
}

// A 10 by 10 mm void is far above 9 mm2. With nothing removed, no undo record is added and the
// view is not marked as modified, but the message with the count is still shown.
TEST_F(SmallMillVoidTest, NothingSmallRecordsNoUndoStep) {
  IMillLayer* pMill = Mill();
  Poly(pMill, Rect(0, 0, Mm(100), Mm(100)), {VoidMm(50, 50, 10, 10)});
  EXPECT_EQ(Delete(pMill), 0);
  EXPECT_TRUE(m_host.undo.records.empty());
  EXPECT_FALSE(m_host.view.m_bModified.load());
  EXPECT_EQ(boardcheck_test::Messages().back(), "Delete: 0");
}

TEST_F(SmallMillVoidTest, AVoidOfManyPointsIsMeasured) {
  IMillLayer* pMill = Mill();
  Points ring;
  // A circle of 1 mm radius, about 3.14 mm2 and so below the limit. Its circumference is some
  // 24700 units, so 100000 points rounded to whole units give many neighbours with equal
  // coordinates, which the measure has to cope with.
  for (int i = 0; i < 100000; ++i) {
    const double a = i * 2 * PI_DOUBLE / 100000;
    ring.push_back({Mm(50 + std::cos(a)), Mm(50 + std::sin(a))});
  }
  IMillPoly* pPoly = Poly(pMill, Rect(0, 0, Mm(100), Mm(100)), {ring});
  EXPECT_EQ(Delete(pMill), 1);
  EXPECT_EQ(pPoly->GetVoidCount(), 0);
}

// The plain measure: each void drawn on a freshly cleared canvas of the whole window and every
// byte counted.
bool PlainSmall(const Points& v, double fArea) {
  const auto nSide = static_cast<LONG>(CFunction_DeleteSmallMillVoid::WindowSide(fArea));
  // Uses the same scale as the pixel limit: 118110 units give 590 pixels, with the fraction cut
  // off.
  const int nPixels = static_cast<int>(nSide * 0.005);
  CQvRef<IDib> pDib(CreateIDib());
  const COLORREF colors[2] = {0xFFFFFF, 0};
  pDib->SetLayerPalette(colors, 2);
  // The width is rounded up to a multiple of four, 590 to 592, because rows of a DIB are aligned
  // to four bytes. The height needs no rounding.
  pDib->Create((nPixels + 3) / 4 * 4, nPixels, 8);
  CQvRef<ISurface> pSurface(GetICreateGraphicObj()->CreateSurface());
  pSurface->SetOutline(v.data(), static_cast<int>(v.size()), 0);
  RECT rc;
  pSurface->GetRectByDCode(&rc, nullptr);
  // A void whose box is wider or higher than the window counts as not small, whatever its area.
  // Without this test, only the part inside the window would be measured.
  if (rc.right - rc.left > nSide || rc.bottom - rc.top > nSide) return false;
  const POINT c{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
  // The far edges are the near edges plus the full side. Adding half the side to the centre
  // instead would lose one unit when the side is odd.
  RECT view{c.x - nSide / 2, c.y - nSide / 2, c.x - nSide / 2 + nSide, c.y - nSide / 2 + nSide};
  CQvRef<IZoom> pZoom(CreateZoom());
  SIZE client{nPixels, nPixels};
  pZoom->SetClientSize(&client);
  pZoom->SetViewRect(&view);
  CQvRef<IDraw> pDraw(GetICreateGraphicObj()->CreateDraw());
  CDC* pDC = pDib->GetDC(0, TRUE);
  CPen pen(PS_SOLID, 1, 0xFFFFFF);
  CBrush brush(0xFFFFFF);
  CPen* pOldPen = pDC->SelectObject(&pen);
  CBrush* pOldBrush = pDC->SelectObject(&brush);
  pDraw->DrawSurface(pDC, pZoom.Get(), pSurface.Get(), 0xFFFFFF);
  // The old pen and brush go back before the new ones are destroyed at the end of the function,
  // since a GDI object must not be deleted while it is selected. The context is released before
  // the pixels are counted.
  pDC->SelectObject(pOldPen);
  pDC->SelectObject(pOldBrush);
  pDib->ReleaseDC();
  return CFunction_DeleteSmallMillVoid::AreaSmallThan(pDib.Get(), CFunction_DeleteSmallMillVoid::PixelLimit(fArea)) !=
         FALSE;
}

// The command counts only each void's box on one reused canvas; it removes exactly the voids the
// plain measure finds small, on random voids near the limit.
TEST_F(SmallMillVoidTest, RemovesWhatThePlainMeasureFindsSmall) {
  // The fixed seed gives the same voids on every run, so a failure can be repeated.
  std::mt19937 random(230);
  IMillLayer* pMill = Mill();
  std::vector<Points> voids;
  for (int i = 0; i < 60; ++i) {
    // The voids sit on a grid eight to a row and 12 mm apart. No side exceeds 5.15 mm, so
    // neighbours never touch and all of them lie inside the 120 mm outline.
    const double x = 10 + (i % 8) * 12;
    const double y = 10 + (i / 8) * 12;
    // Sides run from 0.2 to 5.15 mm in steps of 0.05, so areas fall on both sides of 9 mm2.
    const double w = 0.2 + (random() % 100) / 20.0;
    const double h = 0.2 + (random() % 100) / 20.0;
    // About one void in three is a right triangle. It covers only half its box, so a measure that
    // took the box for the area would give a different answer.
    voids.push_back(random() % 3 == 0 ? Points{{Mm(x), Mm(y)}, {Mm(x + w), Mm(y)}, {Mm(x), Mm(y + h)}}
                                      : VoidMm(x, y, w, h));
  }
  IMillPoly* pPoly = Poly(pMill, Rect(0, 0, Mm(120), Mm(120)), voids);
  std::vector<Points> kept;
  for (const Points& v : voids) {
    // The expected survivors are worked out from the source points before the command touches the
    // polygon.
    if (!PlainSmall(v, 9.0)) kept.push_back(v);
  }
  // At least six voids must stay and at least six must go; otherwise the comparison would prove
  // little about either outcome.
  ASSERT_GT(kept.size(), 5u);
  ASSERT_LT(kept.size(), voids.size() - 5);
  Delete(pMill);
  std::vector<Points> left;
  for (int v = 0; v < pPoly->GetVoidCount(); ++v)
    left.emplace_back(pPoly->GetVoidPoints(v), pPoly->GetVoidPoints(v) + pPoly->GetVoidPointCount(v));
  // Compares points as well as order, so the survivors must keep their original sequence and
  // shape.
  EXPECT_EQ(left, kept);
}

TEST_F(SmallMillVoidTest, DialogTakesOnlyAMillLayerAndAnAreaUpToOneHundred) {
  // The graphic layer is created first, yet entry 0 of the dialog's layer list turns out to be the
  // mill layer, as the last case shows by removing its void.
  Graphic();
  IMillLayer* pMill = Mill();
  IMillPoly* pPoly = Poly(pMill, Rect(0, 0, Mm(100), Mm(100)), {VoidMm(50, 50, 2, 2)});
  // An area of 0 and one just above 100 are refused with a layer chosen. The usual 9 is refused
  // when no layer is chosen. Exactly 100 is still accepted.
  const struct {
    const char* pszArea;
    bool bChoose;
    bool bCloses;
  } cases[] = {{"0", true, false}, {"100.001", true, false}, {"9", false, false}, {"100", true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszArea);
    bool bClosed = false;
    CString sShown;
    Prompts().ExpectDialog(IDD_DELETE_SMALL_VOID, DriveDialog([&](CDialogDriver& d) {
                             sShown = d.Text(IDC_SMALL_VOID_AREA);
                             if (c.bChoose) d.Choose(IDC_SMALL_VOID_LAYER, 0);
                             d.Type(IDC_SMALL_VOID_AREA, c.pszArea);
                             d.Press(IDOK);
                             bClosed = d.Ended();
                             // A refused OK leaves the dialog open, so the script has to cancel it
                             // or the modal call would not return.
                             if (!bClosed) d.Press(IDCANCEL);
                           }));
    // Only an accepted dialog goes on to the removal and its closing message; a cancelled one
    // shows none.
    if (c.bCloses) Prompts().ExpectMessage(IDOK);
    m_command.OnThreadCommand(&m_host);
    // Every opening offers 9, so what was typed into a cancelled dialog is not carried over to the
    // next one.
    EXPECT_EQ(sShown, "9");
    EXPECT_EQ(bClosed, c.bCloses);
  }
  EXPECT_EQ(pPoly->GetVoidCount(), 0);
}

// The path check: a polygon passes when its path's first loop has as many vertices as its
// outline.
TEST_F(SmallMillVoidTest, PathCheckReportsPolygonsWhosePathMissesTheOutline) {
  // A point with this value in both coordinates is no vertex: it lifts the pen and so separates
  // the loops of a path.
  const POINT penUp{IMath::PEN_UP, IMath::PEN_UP};
  // The outline has four vertices. A last point equal to the first only closes the loop, so five
  // points can still count as four. A pen-up after three vertices ends the loop at three, and the
  // later point does not make up for it.
  const struct {
    const char* pszWhat;
    Points path;
    bool bReported;
  } cases[] = {
      {"corners then the first again", {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}, false},
      {"five distinct vertices", {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {50, 50}}, true},
      {"no path", {}, true},
      {"a first stroke ended by a pen-up", {{0, 0}, {100, 0}, {100, 100}, {0, 100}, penUp, {5, 5}, {6, 6}}, false},
      {"a pen-up after three", {{0, 0}, {100, 0}, {100, 100}, penUp, {0, 100}}, true},
      {"a pen-up first, then four vertices", {penUp, {0, 0}, {100, 0}, {100, 100}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    IMillLayer* pMill = Mill();
    IMillPoly* pPoly = Poly(pMill, Rect(0, 0, 100, 100));
    pPoly->SetPath(c.path.data(), static_cast<int>(c.path.size()));
    CFunction_MillPathCheck().DoCheck(&m_host, pMill);
    EXPECT_EQ(Lines().back(), c.bReported ? "Total 1" : "OK");
    if (c.bReported) {
      // The line after the heading gives the polygon's position: the middle of a square from 0 to
      // 100 units is 50 units, printed as 0.50 mil.
      EXPECT_EQ(Lines()[1], "X0.50 Y0.50");
    }
  }
}

TEST_F(SmallMillVoidTest, PathCheckSkipsDeletedPolygonsAndNeedsAMillLayer) {
  IMillLayer* pMill = Mill();
  // This polygon has no path, which the table above shows is reported on a live polygon. The OK
  // therefore comes from skipping it.
  Poly(pMill, Rect(0, 0, 100, 100))->SetDeleted(TRUE);
  CFunction_MillPathCheck().DoCheck(&m_host, pMill);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Checking...", "OK"}));
  IPhysicLayer* pGraphic = Graphic();
  // With a graphic layer current, the menu command stops at its message instead of starting a
  // check.
  List()->SetCurrentLayer(IndexOf(pGraphic));
  Prompts().ExpectMessage(IDOK);
  CFunction_MillPathCheck().OnCommand(&m_host);
  EXPECT_EQ(boardcheck_test::Messages(), (std::vector<CString>{"Select working layer please."}));
}

// Both worker commands ask through their dialogs and change the board on the worker thread while
// the process is busy; once they return the busy state is lowered and the run is one undo step.
TEST_F(SmallMillVoidTest, WorkerCommandsRunTheirDialogsAndChangesOnTheWorker) {
  IPhysicLayer* pLayer = Graphic();
  Polyline(pLayer, Rect(0, 0, Mm(10), Mm(10)));
  IMillLayer* pMill = Mill();
  IMillPoly* pPoly = Poly(pMill, Rect(0, 0, Mm(100), Mm(100)), {VoidMm(50, 50, 2, 2)});
  Prompts().ExpectDialog(IDD_DELETE_SMALL_VOID, DriveDialog([](CDialogDriver& d) {
                           d.Choose(IDC_SMALL_VOID_LAYER, 0);
                           d.Press(IDOK);
                         }));
  Prompts().ExpectMessage(IDOK);
  m_command.OnCommand(&m_host);
  // The command returns while its worker may still be running. Messages are pumped until the busy
  // state drops, with a time limit, and only then is the polygon read.
  ASSERT_TRUE(AfxPumpMessagesUntil([] { return !CWorkerBusy::IsBusy(); }, vx::test::kHangGuardMs));
  EXPECT_EQ(pPoly->GetVoidCount(), 0);
  Prompts().ExpectDialog(IDD_POLYLINE_TO_MILL, DriveDialog([](CDialogDriver& d) {
                           static_cast<CListCtrl*>(d.Item(IDC_TO_MILL_LAYERS))->SetCheck(0, TRUE);
                           d.Press(IDC_TO_MILL_EXISTING);
                           d.Check(IDC_TO_MILL_EXISTING);
                           // The target is the existing mill layer, so the converted outline joins
                           // the polygon already there and the count below is two.
                           d.Choose(IDC_TO_MILL_LAYER, 0);
                           d.Type(IDC_TO_MILL_TOOL_SIZE, "10");
                           d.Press(IDOK);
                         }));
  CFunction_PolyLineToMillPoly toMill;
  toMill.OnCommand(&m_host);
  ASSERT_TRUE(AfxPumpMessagesUntil([] { return !CWorkerBusy::IsBusy(); }, vx::test::kHangGuardMs));
  EXPECT_EQ(Polys(pMill).size(), 2u);
  // One record from each of the two commands.
  EXPECT_EQ(m_host.undo.records.size(), 2u);
  Prompts().CheckAllUsed();
}

}  // namespace
