// Screenshots on a fresh X server: the dialogs of the polyline conversion, the default Z show
// setting, the small void removal and the drill spacing check in three languages, and the mill
// polygons traced from a drawn layer, with the outlines inside others as their voids.
#include "ToolFixture.h"

#include <DialogScript.h>
#include <ShotCheck.h>
#include <XvfbRun.h>
#include <base/Language.h>
#include <boardkeep/IArc.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IMillLayer.h>
#include <boardkeep/IMillPoly.h>
#include <boardkeep/IPhysicLayer.h>
#include <stagehand/UnitInfo.h>
#include <strakel/Function_DeleteSmallMillVoid.h>
#include <strakel/Function_DrlCollisionCheck.h>
#include <strakel/Function_PolyLineToMillPoly.h>
#include <testing/PromptScript.h>
#include <ui/ListCtrl.h>
#include <ui/WinApp.h>

#include <cstdlib>
#include <string>

#include "boardcheck/DrillSpacingDlg.h"
#include "mill/DeleteSmallVoidDlg.h"
#include "mill/MillZShowSettingDlg.h"
#include "mill/PolyLineToMillDlg.h"
#include "res/StrakelResource.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;
using vx::test::ShotPath;

namespace {

// Works in two layers: the plain tests at the end start the child tests by name on an X server,
// and the child tests open the windows and write one picture per shot and language. The tables
// here tell the parent which pictures to expect, so the shot names must match those the children
// pass to ShotPath. A child puts its layers and tables in place first, then shows a window, shoots
// it and closes or leaves it.
const char* const kMillDrillDialogShots[] = {"tomill", "zsetting", "smallvoid", "drillspacing"};
const char* const kMillDrillLanguages[] = {"en", "zh", "zh-tw"};
const char* const kLayerShots[] = {"traced"};
const char* const kEnglishOnly[] = {"en"};

// The path is captured by value because the driver runs later, inside DoModal, when the caller's
// temporary string is gone. The pointer may stay a pointer, as the callers pass literals. The
// final cancel ends the modal loop, so DoModal returns and the test goes on.
vx::test::CPromptScript::DialogAnswer GrabMillDrillDialog(const std::string& path, const char* pszCheck) {
  return DriveDialog([path, pszCheck](CDialogDriver& d) {
    vx::test::ShowAndShootDialogIn(d.Dialog(), path, pszCheck);
    d.Press(IDCANCEL);
  });
}

// Adds nothing to the fixture but a suite name of its own, which the parent tests use to pick the
// children.
class MillDrillScreenshotChild : public sktest::ToolTest {};

VX_CHILD_TEST_F(MillDrillScreenshotChild, DialogsOnScreen, vx::test::kScreenshotOutVar) {
  // A std::string cannot be built from a null pointer, so the output variable has to be set
  // whenever this body runs.
  const std::string base = std::getenv(vx::test::kScreenshotOutVar);
  CUnitInfo unit(nullptr);
  unit.SetUnit(UNIT_MIL);
  AddGraphicLayer(100).pLayer->SetName("Board outline");
  AddGraphicLayer(100).pLayer->SetName("Keep out");
  AddMillLayer()->SetName("Mill");
  AddDrillLayer(1000)->SetName("Drill");
  IDraw* pDraw = m_pView->GetDraw();
  CArray<int, int> aOldZ, aOldColors;
  CByteArray aOldFill;
  pDraw->GetMillZStyleTable(aOldZ, aOldFill, aOldColors);
  CArray<int, int> aZ, aColors;
  CByteArray aFill;
  const int depths[] = {0, 1000, 2500};
  // Each pass adds one entry to all three arrays, so an index means the same depth in each: 0, 10
  // and 25 mil with the fill values 1, 3 and 5.
  for (int i = 0; i < 3; ++i) {
    aZ.Add(depths[i]);
    aFill.Add(static_cast<BYTE>(i * 2 + 1));
    aColors.Add(static_cast<int>(RGB(60 * i + 40, 200 - 50 * i, 90)));
  }
  pDraw->SetMillZStyleTable(aZ, aFill, aColors);
  ILayerList* pList = m_manager.GetGraphicData()->GetLayerList();
  const LCID old = GetThreadLocale();
  // Keeps the order of kMillDrillLanguages, since one index picks both the locale and the file
  // name.
  const LCID kLocales[] = {vx::kLangEnglish, vx::kLangSimplifiedChinese, vx::kLangTraditionalChinese};
  for (int i = 0; i < 3; ++i) {
    SetThreadLocale(kLocales[i]);
    const char* pszCheck = i == 0 ? "en" : "zh";
    CPolyLineToMillDlg toMill;
    toMill.m_pLayerList = pList;
    toMill.m_pUnitInfo = &unit;
    // The answer is queued before DoModal, which blocks until the driver has closed the dialog.
    Prompts().ExpectDialog(IDD_POLYLINE_TO_MILL,
                           GrabMillDrillDialog(ShotPath(base, "tomill", kMillDrillLanguages[i]), pszCheck));
    toMill.DoModal();
    CMillZShowSettingDlg zSetting;
    zSetting.m_pUnitInfo = &unit;
    zSetting.m_pDraw = pDraw;
    Prompts().ExpectDialog(IDD_MILL_Z_SHOW_SETTING,
                           GrabMillDrillDialog(ShotPath(base, "zsetting", kMillDrillLanguages[i]), pszCheck));
    zSetting.DoModal();
    CDeleteSmallVoidDlg smallVoid;
    smallVoid.m_pLayerList = pList;
    Prompts().ExpectDialog(IDD_DELETE_SMALL_VOID,
                           GrabMillDrillDialog(ShotPath(base, "smallvoid", kMillDrillLanguages[i]), pszCheck));
    smallVoid.DoModal();
    CDrillSpacingDlg spacing;
    spacing.m_pUnitInfo = &unit;
    spacing.m_pLayerList = pList;
    spacing.m_dSpacing = 3.94;
    Prompts().ExpectDialog(IDD_DRILL_SPACING,
                           GrabMillDrillDialog(ShotPath(base, "drillspacing", kMillDrillLanguages[i]), pszCheck));
    spacing.DoModal();
  }
  SetThreadLocale(old);
  pDraw->SetMillZStyleTable(aOldZ, aOldFill, aOldColors);
}

// A board outline with a keep-out rectangle, a round keep-out drawn as one arc and two pads
// inside it, traced with contained outlines as voids: one polygon with four voids.
VX_CHILD_TEST_F(MillDrillScreenshotChild, TracedLayerOnScreen, vx::test::kScreenshotOutVar) {
  const std::string base = std::getenv(vx::test::kScreenshotOutVar);
  const Layer drawn = AddGraphicLayer(2000);
  const POINT corners[] = {{20000, 20000}, {380000, 20000}, {380000, 280000}, {20000, 280000}};
  // The modulo closes the ring: the last line runs from corner 3 back to corner 0.
  for (int i = 0; i < 4; ++i) drawn.pLogic->AddLine()->Set(corners[i], corners[(i + 1) % 4], 10);
  const POINT keepOut[] = {{60000, 60000}, {160000, 60000}, {160000, 200000}, {60000, 200000}};
  // Draws the corners as 0-3-2-1-0, against 0-1-2-3-0 for the outline, so the trace meets both
  // directions.
  for (int i = 3; i >= 0; --i) drawn.pLogic->AddLine()->Set(keepOut[(i + 1) % 4], keepOut[i], 10);
  // The circle spans x from 200000 to 340000, clear of the rectangle, which ends at 160000. The
  // pads sit 20000 to either side of its centre.
  drawn.pLogic->AddArc()->Set(POINT{270000, 150000}, 70000, 0.0f, 360.0f, 10);
  AddPad(drawn, 250000, 150000);
  AddPad(drawn, 290000, 150000);
  IMillLayer* pMill = AddMillLayer(TRUE);
  MILL_TOOL tool;
  tool.nSize = 4000;
  pMill->SetTool(1, tool);
  CArray<int, int> aLayers;
  CArray<long, long> aZ;
  // Layer index and depth are parallel arrays: entry 0 asks for the drawn layer at 1000 units,
  // which is 10 mil.
  aLayers.Add(m_manager.GetGraphicData()->GetLayerList()->IndexOf(drawn.pLayer));
  aZ.Add(1000);
  CFunction_PolyLineToMillPoly command;
  command.m_bContainedToVoid = 1;
  command.DoConvert(&m_manager, aLayers, aZ, 1, pMill);
  ASSERT_EQ(pMill->GetFeatureCount(), 1);
  auto* pPoly = static_cast<IMillPoly*>(pMill->GetFeature(0));
  // Rectangle, circle and two pads make four: the pads count as voids of the outline too, although
  // they lie within the circle.
  ASSERT_EQ(pPoly->GetVoidCount(), 4);
  // Hides the source lines, so they cannot cover or stand in for the traced polygon in the
  // picture.
  drawn.pLayer->SetVisible(FALSE);
  CArray<int, int> aDepths;
  CByteArray aShown, aSecond;
  CArray<int, int> aColors;
  pMill->ResetZTable(aDepths);
  const COLORREF crMill = RGB(230, 80, 60);
  // Every depth of the layer needs an entry at the same index in each of the three arrays.
  for (INT_PTR i = 0; i < aDepths.GetSize(); ++i) {
    aShown.Add(1);
    aSecond.Add(0);
    aColors.Add(static_cast<int>(crMill));
  }
  pMill->SetZTable(aDepths, aShown, aSecond, aColors);
  ShowFrom(0, 0, 1000);
  m_pView->Invalidate(nullptr, FALSE);
  EXPECT_TRUE(vx::test::WaitUntilShown(&m_frame));
  const vx::test::CShot shot = vx::test::ShootWindow(&m_frame, ShotPath(base, "traced", "en"));
  const CRect view = vx::test::AreaInShot(&m_frame, m_pView);
  // The outline and the four voids' edges in the depth's colour.
  EXPECT_GT(shot.Count(crMill, view), 1500);
}

TEST(MillDrillScreenshot, DialogsUnderXvfbInThreeLanguages) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  vx::test::ExpectShotsOnXvfb("MillDrillScreenshotChild.DialogsOnScreen", "vexa-mill-drill-dialogs",
                              kMillDrillDialogShots, kMillDrillLanguages);
}

TEST(MillDrillScreenshot, TracedLayerUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  vx::test::ExpectShotsOnXvfb("MillDrillScreenshotChild.TracedLayerOnScreen", "vexa-traced-mill", kLayerShots,
                              kEnglishOnly);
}

}  // namespace
