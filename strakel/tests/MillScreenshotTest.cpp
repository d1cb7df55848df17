// Screenshots on a fresh X server: a mill layer with pockets in ring and parallel mode, a donut
// and a Z legend, and the mill commands' dialogs in English and simplified Chinese.
#include "ToolFixture.h"

#include <DialogScript.h>
#include <ShotCheck.h>
#include <WindowGrab.h>
#include <XvfbRun.h>
#include <base/Language.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IMillLayer.h>
#include <boardkeep/IMillPoly.h>
#include <boardkeep/IMillZBrushRemark.h>
#include <stagehand/UnitInfo.h>
#include <strakel/FunctionE_AddMillPolyRect.h>
#include <testing/PromptScript.h>
#include <ui/WinApp.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "mill/AddMillDlg.h"
#include "mill/ChangeMillDlg.h"
#include "mill/CreateToolPathDlg.h"
#include "mill/InflateRegionDlg.h"
#include "mill/MillPathBuilder.h"
#include "res/MillResource.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// The parent test builds its eight file names from these four shots and two languages, while the
// child test spells the same names in its ShotPath calls. A name changed in one place only leaves
// the parent looking for a file that the child did not write.
const char* const kMillShots[] = {"addmill", "inflate", "changemill", "toolpath"};
const char* const kMillLanguages[] = {"en", "zh"};

using vx::test::ShotPath;

// The lambda holds its own copy of the path because it runs later, inside DoModal, when this
// function has already returned. Pressing Cancel after the shot ends the dialog, so DoModal can
// return and the next dialog can open.
vx::test::CPromptScript::DialogAnswer GrabMillDialog(const std::string& path, const char* pszLanguage) {
  return DriveDialog([path, pszLanguage](CDialogDriver& d) {
    vx::test::ShowAndShootDialogIn(d.Dialog(), path, pszLanguage);
    d.Press(IDCANCEL);
  });
}

// These tests are run by MillScreenshot.MillUnderXvfb below, which starts them on an X server and
// hands them the output path through the environment variable.
class MillScreenshotChild : public sktest::ToolTest {
protected:
  // Adds a pocket cut with tool 1 and builds its path from the outer ring inwards,
  // counter-clockwise. Tool 1 must already be in the layer's table, and the void must be added
  // before Build, because the path keeps clear of it.
  IMillPoly* Pocket(const std::vector<POINT>& outline, int nZ, BOOL bParallel, const std::vector<POINT>& hole = {}) {
    IMillPoly* p = m_pLayer->AddMillPoly();
    p->SetOutline(outline.data(), static_cast<int>(outline.size()), 1, nZ);
    if (!hole.empty()) p->AddVoid(hole.data(), static_cast<int>(hole.size()));
    CMillPathBuilder(FALSE, TRUE).Build(p, m_pLayer, FALSE, 0, bParallel);
    return p;
  }

  IMillLayer* m_pLayer = nullptr;
};

VX_CHILD_TEST_F(MillScreenshotChild, MillLayerOnScreen, vx::test::kScreenshotOutVar) {
  const char* out = std::getenv(vx::test::kScreenshotOutVar);
  m_pLayer = AddMillLayer(TRUE);
  MILL_TOOL tool;
  // A 6000 tool has a radius of 3000, and with a cover of 0 the rings step by that radius, so the
  // first ring lies 3000 inside the outline and the next one 6000.
  tool.nSize = 6000;
  m_pLayer->SetTool(1, tool);
  Pocket({{20000, 20000}, {150000, 20000}, {150000, 90000}, {100000, 90000}, {100000, 150000}, {20000, 150000}}, 1000,
         FALSE, {{50000, 50000}, {80000, 50000}, {80000, 70000}, {50000, 70000}});
  Pocket({{180000, 20000}, {330000, 20000}, {330000, 150000}, {180000, 150000}}, 2000, TRUE);
  CArray<POINT, POINT> outer, inner;
  // Both oblongs share a centre and differ by 40000 in each dimension, which leaves a band 20000
  // wide on every side. The depth is 0, so this mill-through shape gets one ring inside the
  // outline and one around the void instead of filled rings.
  CFunctionE_AddMillPolyRect::OblongToPts(CPoint(90000, 230000), 140000, 60000, outer);
  CFunctionE_AddMillPolyRect::OblongToPts(CPoint(90000, 230000), 100000, 20000, inner);
  IMillPoly* pDonut = m_pLayer->AddMillPoly();
  pDonut->SetOutline(outer.GetData(), static_cast<int>(outer.GetSize()), 1, 0);
  pDonut->AddVoid(inner.GetData(), static_cast<int>(inner.GetSize()));
  CMillPathBuilder(FALSE, TRUE).Build(pDonut, m_pLayer, FALSE, 0, FALSE);
  CArray<int, int> aZ;
  CByteArray aFlags, aSecond;
  CArray<int, int> aValues;
  m_pLayer->ResetZTable(aZ);
  const COLORREF colours[] = {RGB(230, 80, 60), RGB(60, 170, 230), RGB(240, 200, 40)};
  // The table runs over the depths 0, 1000 and 2000 in ascending order, so the donut takes
  // colours[0], the ring pocket colours[1] and the parallel pocket colours[2]. The modulo keeps
  // the index inside the three colours.
  for (INT_PTR i = 0; i < aZ.GetSize(); ++i) {
    aFlags.Add(1);
    aSecond.Add(0);
    aValues.Add(static_cast<int>(colours[i % 3]));
  }
  m_pLayer->SetZTable(aZ, aFlags, aSecond, aValues);
  IMillZBrushRemark* pLegend = m_manager.GetCreateGraphicObj()->CreateMillZBrushRemark();
  const POINT at{200000, 280000};
  const POINT pane{12000, 8000};
  pLegend->Set(&at, 12000, &pane, 3000, 2, 1, 0);
  m_pLayer->AddRemark(pLegend);
  m_pView->GetDraw()->SetShowMillPath(1);
  m_pView->GetDraw()->SetLineWidthStyle(2);  // outlines with the tool paths
  ShowFrom(0, 0, 1000);
  m_pView->Invalidate(nullptr, FALSE);
  EXPECT_TRUE(vx::test::WaitUntilShown(&m_frame));
  const vx::test::CShot shot = vx::test::ShootWindow(&m_frame, out);
  // Each depth's outlines and legend in its colour of the Z table, the tool paths in half of
  // it: the many rings of the first pocket and the parallel lines of the second.
  const CRect view = vx::test::AreaInShot(&m_frame, m_pView);
  vx::test::ExpectBoardIn(shot, view, RGB(0, 0, 94), {colours[0], colours[1], colours[2]}, 400);
  // Halving colours[1], 60/170/230, gives 30/85/115 for the rings at depth 1000, and halving
  // colours[2], 240/200/40, gives 120/100/20 for the strokes at depth 2000. Changing a colour
  // above means changing these too.
  EXPECT_GT(shot.Count(RGB(30, 85, 115), view), 3000) << "the rings";
  EXPECT_GT(shot.Count(RGB(120, 100, 20), view), 4000) << "the parallel lines";
}

VX_CHILD_TEST_F(MillScreenshotChild, DialogsOnScreen, vx::test::kScreenshotOutVar) {
  const char* out = std::getenv(vx::test::kScreenshotOutVar);
  CUnitInfo unit(nullptr);
  unit.SetUnit(UNIT_MIL);
  IMillLayer* pLayer = GetICreateGraphicObj()->CreateMillLayer();
  MILL_TOOL tool;
  tool.nSize = 2000;
  pLayer->SetTool(3, tool);
  tool.nSize = 1000;
  pLayer->SetTool(5, tool);
  IMillPoly* a = pLayer->AddMillPoly();
  IMillPoly* b = pLayer->AddMillPoly();
  const POINT square[] = {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}};
  a->SetOutline(square, 4, 3, 0);
  b->SetOutline(square, 4, 5, 1000);
  CPtrArray features;
  // The array stores untyped pointers, so the cast to IFeature must happen before the pointer goes
  // in. With several base classes the address of the base can differ from that of the IMillPoly.
  features.Add(static_cast<IFeature*>(a));
  features.Add(static_cast<IFeature*>(b));
  std::map<int, int> covers;
  const std::string base = std::string(out);
  const LCID old = GetThreadLocale();
  for (const char* pszLanguage : kMillLanguages) {
    // The locale is set before the dialogs of this round are constructed, and the old one is put
    // back after the loop. Wrapping the text in CString compares characters, not pointer
    // addresses.
    SetThreadLocale(CString(pszLanguage) == "en" ? vx::kLangEnglish : vx::kLangSimplifiedChinese);
    CAddMillDlg add;
    add.m_pUnitInfo = &unit;
    add.m_fZ = 78.74;
    // The answer has to be queued before DoModal, which blocks until the queued driver has taken
    // the shot and pressed Cancel.
    Prompts().ExpectDialog(IDD_ADD_MILL, GrabMillDialog(ShotPath(base, "addmill", pszLanguage), pszLanguage));
    add.DoModal();
    CInflateRegionDlg inflate;
    inflate.m_pUnitInfo = &unit;
    inflate.m_fInflateSize = -5;
    Prompts().ExpectDialog(IDD_INFLATE_REGION, GrabMillDialog(ShotPath(base, "inflate", pszLanguage), pszLanguage));
    inflate.DoModal();
    CChangeMillDlg change;
    change.m_pUnitInfo = &unit;
    change.m_pLayer = pLayer;
    change.m_bTool = TRUE;
    for (const int n : {3, 5}) change.m_aTools.Add(n);
    for (const int n : {0, 1000}) change.m_aZ.Add(n);
    change.m_aTrimTools.Add(-1);
    Prompts().ExpectDialog(IDD_CHANGE_MILL, GrabMillDialog(ShotPath(base, "changemill", pszLanguage), pszLanguage));
    change.DoModal();
    CCreateToolPathDlg path;
    path.m_pUnitInfo = &unit;
    path.m_pLayer = pLayer;
    path.m_pFeatures = &features;
    path.m_pCoverMap = &covers;
    Prompts().ExpectDialog(IDD_CREATE_TOOL_PATH, GrabMillDialog(ShotPath(base, "toolpath", pszLanguage), pszLanguage));
    path.DoModal();
  }
  SetThreadLocale(old);
  pLayer->Release();
}

TEST(MillScreenshot, MillUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  bool bKeep = false;
  const std::string path = vx::test::ScreenshotPath("vexa-mill", bKeep);
  ASSERT_EQ(vx::test::RunOnXvfb("MillScreenshotChild.*", path), 0) << vx::test::ChildFailed(path);
  ASSERT_TRUE(std::filesystem::exists(path));
  EXPECT_GT(std::filesystem::file_size(path), 1000u);
  for (const char* pszLanguage : kMillLanguages)
    for (const char* pszShot : kMillShots) {
      // A failed assertion leaves the function here, so the remaining images and the log stay on
      // disk for a look at what went wrong.
      const std::string shot = ShotPath(path, pszShot, pszLanguage);
      ASSERT_TRUE(std::filesystem::exists(shot)) << shot;
      if (!bKeep) std::filesystem::remove(shot);
    }
  if (!bKeep) {
    std::filesystem::remove(path);
    std::filesystem::remove(path + ".log");
  }
}

}  // namespace
