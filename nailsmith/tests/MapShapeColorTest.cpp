// "MiscMapShapeAndColor": the symbol sizes of a map, the restyling by ticked size, the dialog run
// by a script, and its screenshots in three languages.
#include <DialogScript.h>
#include <ShotCheck.h>
#include <XvfbRun.h>
#include <base/Language.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <gtest/gtest.h>
#include <nailsmith/MapShapeAndColor.h>
#include <testing/PromptScript.h>

#include <cstdlib>

#include "ProbeEditBoard.h"
#include "mapstyle/MapShapeColorDlg.h"
#include "res/NailsmithResource.h"

using nstest::CEditHost;
using nstest::CScaleUnits;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// These tests drive the map restyling command on two levels. First they call its static steps
// directly: CollectMapPtSizes fills the size list, and ApplyMapPtStyles takes that list with
// parallel arrays of ticks, shapes and colours. Then they run OnCommand with a scripted dialog,
// which must be queued in Prompts beforehand because the dialog opens inside that call. Points
// start with style 7 and kBefore, values that the dialog's untouched rows (shape 0, kRed) do not
// share, so a changed point always shows.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBefore = RGB(1, 2, 3);

/// A board whose current layer is a Document layer with a map.
class CMapStyleBoard : public nstest::CNailBoard {
public:
  CMapStyleBoard() {
    m_pDoc = static_cast<IPhysicLayer*>(List()->CreateLayer(LAYER_KIND_GRAPHIC));
    m_pDoc->SetLayerType(LAYER_TYPE_DOCUMENT);
    m_pDoc->SetName("Map");
    // The command works on the current layer, so the new layer is made current by its index in the
    // list.
    List()->SetCurrentLayer(List()->IndexOf(m_pDoc));
  }
  ILayerList* List() const { return Root()->GetLayerList(); }
  IMapManager* Map() const { return dynamic_cast<IIctPhysicLayer*>(static_cast<ILayer*>(m_pDoc))->GetMapManager(); }
  /// A free map point of the symbol size, style 7 and colour kBefore.
  IMapPt* Point(int nSize, bool bSecond = false, bool bDeleted = false) const {
    IMapPt* pPt = GetICreateGraphicObj()->CreateMapPt();
    // The position depends on the size alone: points of 2000 all stand at x = 6000, while other
    // sizes stand apart.
    pPt->SetPosition({nSize * 3, 0});
    pPt->SetSymbolSize(nSize);
    pPt->SetSymbolStyle(7);
    pPt->SetColor(kBefore);
    if (bDeleted) pPt->SetDeleted(TRUE);
    // The map manager has two point lists, and a second-list point must stay out of both the size
    // list and the restyling.
    bSecond ? Map()->AddMapPt2(pPt) : Map()->AddMapPt(pPt);
    return pPt;
  }
  IPhysicLayer* m_pDoc;
};

struct Style {
  int nShape;
  COLORREF cr;
  bool operator==(const Style&) const = default;
};
Style StyleOf(IMapPt* p) {
  return {p->GetSymbolStyle(), p->GetColor()};
}

// In order of adding, the sizes are 2000, 3000, 2000, 5000 (deleted), 2000 (second list) and 1000.
// The repeat, the deleted point and the second list add no entry, which leaves 2000, 3000, 1000.
// That order is not sorted, so a sorting collector would fail here.
TEST(MapShapeColor, SizesInOrderOfAppearanceAndOnlyTickedSizesRestyled) {
  CMapStyleBoard board;
  IMapPt* a = board.Point(2000);
  IMapPt* b = board.Point(3000);
  IMapPt* c = board.Point(2000);
  IMapPt* gone = board.Point(5000, false, true);
  IMapPt* second = board.Point(2000, true);
  IMapPt* d = board.Point(1000);
  CArray<int, int> sizes;
  CFunction_MiscMapShapeAndColor::CollectMapPtSizes(sizes, board.Map());
  ASSERT_EQ(sizes.GetSize(), 3);
  EXPECT_EQ(sizes[0], 2000);
  EXPECT_EQ(sizes[1], 3000);
  EXPECT_EQ(sizes[2], 1000);

  CByteArray ticked;
  CArray<int, int> shapes;
  CArray<COLORREF, COLORREF> colors;
  // Entry i of each array belongs to sizes[i]. The ticks come out as 1, 0, 1, the shapes as 2, 3,
  // 4 and the blues as 0, 10, 20, so size 3000 is the one left out.
  for (int i = 0; i < 3; ++i) {
    ticked.Add(i != 1);
    shapes.Add(i + 2);
    colors.Add(RGB(0, 0, 10 * i));
  }
  // The result counts changed points, not sizes: a and c share 2000 and d has 1000, which makes 3.
  EXPECT_EQ(CFunction_MiscMapShapeAndColor::ApplyMapPtStyles(board.Map(), sizes, ticked, shapes, colors), 3);
  EXPECT_EQ(StyleOf(a), (Style{2, RGB(0, 0, 0)}));
  EXPECT_EQ(StyleOf(c), (Style{2, RGB(0, 0, 0)}));
  EXPECT_EQ(StyleOf(d), (Style{4, RGB(0, 0, 20)}));
  // Each point is spared for its own reason: b has an unticked size, gone is deleted, and second
  // sits in the other list although its size 2000 is ticked.
  for (IMapPt* p : {b, gone, second}) EXPECT_EQ(StyleOf(p), (Style{7, kBefore}));
  // Styles already as asked change nothing.
  EXPECT_EQ(CFunction_MiscMapShapeAndColor::ApplyMapPtStyles(board.Map(), sizes, ticked, shapes, colors), 0);
}

// The host keeps hold of the board and the units, so both are declared before it and outlive it.
class MapShapeColorRun : public ::testing::Test {
protected:
  MapShapeColorRun() { m_host.m_pUnits = &m_units; }
  void Run() { CFunction_MiscMapShapeAndColor().OnCommand(&m_host); }
  bool Modified() const { return m_host.m_editView.m_bModified != FALSE; }

  CMapStyleBoard m_board;
  // Lengths are shown divided by 1000, so a symbol size of 3000 reads "3.000" in the list.
  CScaleUnits m_units{1000.0};
  CEditHost m_host{m_board};
};

TEST_F(MapShapeColorRun, NothingHappensWithoutAMapOnADocumentLayer) {
  Run();  // no map point: no dialog
  m_board.Point(2000);
  // The document layer now has a point, so the layer type is the one thing left to stop the
  // command.
  m_board.List()->SetCurrentLayer(m_board.List()->IndexOf(static_cast<ILayer*>(m_board.m_pTop)));
  Run();  // a Top layer
  // With index -1 no layer is current, and the command must return without using one.
  m_board.List()->SetCurrentLayer(-1);
  Run();
  EXPECT_FALSE(Modified());
}

// OK without a tick stays open; the focused row takes the shape list's choice and the colour;
// a ticked row never edited applies shape 0 and red; the map counts as modified.
TEST_F(MapShapeColorRun, ScriptEditsRowsAndAppliesTheTickedOnes) {
  IMapPt* a = m_board.Point(2000);
  IMapPt* b = m_board.Point(3000);
  IMapPt* c = m_board.Point(4000);
  // Rows follow the order of the points: row 0 is a (2000), row 1 is b (3000) and row 2 is c
  // (4000).
  Prompts().ExpectDialog(IDD_MAP_SHAPE_COLOR, DriveDialog([](CDialogDriver& d) {
                           auto* pDlg = d.As<CMapShapeColorDlg>();
                           ASSERT_EQ(pDlg->m_list.GetItemCount(), 3);
                           EXPECT_STREQ(pDlg->m_list.GetItemText(1, 0), "3.000");
                           EXPECT_EQ(pDlg->m_list.GetItemColor(2, 2), kRed);
                           EXPECT_GT(pDlg->m_shape.GetCount(), 5);
                           d.Press(IDOK);
                           EXPECT_FALSE(d.Ended());
                           // The shape list and the colour button edit the focused row, so the
                           // click must come before both.
                           pDlg->m_list.Click(1);
                           EXPECT_EQ(pDlg->m_shape.GetCurSel(), 0);
                           d.Choose(IDC_MSC_SHAPE, 5);
                           pDlg->m_color.SetColor(RGB(0, 128, 0));
                           // Setting the button's colour is followed by the click notice a user
                           // would cause, with the control id in the low word and BN_CLICKED in
                           // the high word. SendMessage returns after the dialog has handled it,
                           // so the row can be checked at once.
                           pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MSC_COLOR, BN_CLICKED), 0);
                           EXPECT_EQ(pDlg->m_list.GetItemColor(1, 2), RGB(0, 128, 0));
                           EXPECT_STREQ(pDlg->m_list.GetItemText(1, 2), "");
                           CString sShape;
                           pDlg->m_shape.GetLBText(5, sShape);
                           EXPECT_EQ(pDlg->m_list.GetItemText(1, 1), sShape);
                           pDlg->m_list.Click(0);  // the button follows the focused row
                           EXPECT_EQ(pDlg->m_color.GetColor(), kRed);
                           // Focus and tick are separate: row 0 has the focus but no tick, so a
                           // keeps its style, while rows 1 and 2 are applied.
                           pDlg->m_list.SetCheck(1);
                           pDlg->m_list.SetCheck(2);
                           d.Press(IDOK);
                           EXPECT_TRUE(d.Ended());
                         }));
  Run();
  EXPECT_EQ(StyleOf(a), (Style{7, kBefore}));
  EXPECT_EQ(StyleOf(b), (Style{5, RGB(0, 128, 0)}));
  EXPECT_EQ(StyleOf(c), (Style{0, kRed}));
  EXPECT_TRUE(Modified());
}

TEST_F(MapShapeColorRun, CancelChangesNothing) {
  IMapPt* a = m_board.Point(2000);
  Prompts().ExpectDialog(IDD_MAP_SHAPE_COLOR, DriveDialog([](CDialogDriver& d) {
                           // With OK this tick would give the point shape 0 and red, so an
                           // unchanged style proves that Cancel discards it.
                           d.As<CMapShapeColorDlg>()->m_list.SetCheck(0);
                           d.Press(IDCANCEL);
                         }));
  Run();
  EXPECT_EQ(StyleOf(a), (Style{7, kBefore}));
  EXPECT_FALSE(Modified());
}

const char* const kMapShapeColorShots[] = {"mapstyle"};
// The order must match kLocales in the child test, since one index picks both the locale and the
// name in the picture's path.
const char* const kMapShapeColorLanguages[] = {"en", "zh", "zh-tw"};

// Runs only as the child of the test below, on the X server it started.
VX_CHILD_TEST(MapShapeColorScreenshotChild, ShowDialogOnScreen, vx::test::kScreenshotOutVar) {
  const char* out = std::getenv(vx::test::kScreenshotOutVar);
  CMapStyleBoard board;
  for (int nSize : {2000, 3500, 5000}) board.Point(nSize);
  CScaleUnits units(1000.0);
  CEditHost host(board);
  host.m_pUnits = &units;
  // The thread locale outlasts the dialogs, so the old one is kept and put back at the end.
  const LCID old = GetThreadLocale();
  const LCID kLocales[] = {vx::kLangEnglish, vx::kLangSimplifiedChinese, vx::kLangTraditionalChinese};
  for (int i = 0; i < 3; ++i) {
    SetThreadLocale(kLocales[i]);
    // The script captures i and out by reference. That holds because OnCommand runs it within the
    // same pass of the loop.
    Prompts().ExpectDialog(IDD_MAP_SHAPE_COLOR, DriveDialog([&](CDialogDriver& d) {
                             auto* pDlg = d.As<CMapShapeColorDlg>();
                             pDlg->m_list.Click(1);
                             d.Choose(IDC_MSC_SHAPE, 2);
                             pDlg->m_color.SetColor(RGB(0, 0, 255));
                             pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MSC_COLOR, BN_CLICKED), 0);
                             pDlg->m_list.SetCheck(1);
                             vx::test::ShowAndShootDialogIn(
                                 d.Dialog(), vx::test::ShotPath(out, "mapstyle", kMapShapeColorLanguages[i]),
                                 i == 0 ? "en" : "zh");
                             // Cancel leaves the points unstyled, so each language starts from the
                             // same board.
                             d.Press(IDCANCEL);
                           }));
    CFunction_MiscMapShapeAndColor().OnCommand(&host);
  }
  SetThreadLocale(old);
}

TEST(MapShapeColorScreenshot, DialogUnderXvfbInThreeLanguages) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  // One picture name in three languages makes three pictures expected from a single child run.
  vx::test::ExpectShotsOnXvfb("MapShapeColorScreenshotChild.*", "vexa-mapstyle", kMapShapeColorShots,
                              kMapShapeColorLanguages);
}

}  // namespace
