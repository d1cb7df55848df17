// Screenshots on Xvfb of "Probes -> drills" in three languages, and of the drill layers it makes
// over a board in a board view: every hole is drawn in its layer's colour where it stands.
#include <DialogScript.h>
#include <ShotCheck.h>
#include <XvfbRun.h>
#include <base/Language.h>
#include <base/Registry.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IDrlFeature.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IFixtureSetting.h>
#include <boardkeep/IIctGraphicData.h>
#include <corekit/IReg.h>
#include <corekit/IZoom.h>
#include <gtest/gtest.h>
#include <nailsmith/CreateDrlFromProbe.h>
#include <testing/PromptScript.h>
#include <ui/WinApp.h>

#include <cstdlib>
#include <vector>

#include "PlacementBoard.h"
#include "ProbeEditBoard.h"
#include "ShotBoardView.h"
#include "drill/CreateDrlFromProbeDlg.h"
#include "res/NailsmithResource.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// Draws the drill command's dialog and its result on a real X server. Both TESTs skip when Xvfb is
// absent; otherwise they start their child test by name, which finds the output path in
// kScreenshotOutVar. The children share BuildDrlBoard, so dialog and view show the same plates and
// probes. One child scripts the dialog and cancels it in three locales; the other bypasses the
// dialog, calling CheckProbeTools and then ConvertSides, and counts coloured pixels around the
// holes. Stored settings are cleared before and after use, so no run starts from another's
// choices.
constexpr RECT kDrlBoard = {0, 0, 100000, 80000};
// Must differ from the green of the probe type, because the view test attributes pixels of this
// colour to the drill layer.
constexpr COLORREF kDrlHoleColor = RGB(255, 0, 255);
const char* const kCreateDrlShots[] = {"drills"};
const char* const kCreateDrlLanguages[] = {"en", "zh", "zh-tw"};

void AddDrlPlate(IFixtureSetting* pSetting, const char* pszName, const char* pszSuffix) {
  auto* pItem = new FIXTURE_ITEM;
  // The item comes from new and is not deleted here: the setting takes it over.
  pItem->sText1 = pszName;
  pItem->sText2 = pszSuffix;
  pSetting->AddItem(pItem);
}

/// Plates on both sides, an SMD type of 40 mil (green) with holes of 40 and 25 mil, and a grid
/// of top probes.
void BuildDrlBoard(nstest::CPlacementBoard& board) {
  IIctGraphicData* pRoot = board.Root();
  AddDrlPlate(pRoot->GetFixtureSetting(TRUE), "Probe plate", "PP");
  AddDrlPlate(pRoot->GetFixtureSetting(TRUE), "Top plate", "TP");
  AddDrlPlate(pRoot->GetFixtureSetting(FALSE), "Bottom plate", "BP");
  PROBE_TYPE_ENTRY entry = nstest::Type("SMD-40", 4000, 5000);
  // Sizes are in hundredths of a mil, so 4000 is the 40 mil hole. The two top tools match the two
  // top plates in number, the one bottom tool the single bottom plate.
  entry.topTools.Add({0, 4000});
  entry.topTools.Add({0, 2500});
  entry.crColor = RGB(0, 200, 0);
  entry.bottomTools.Add({0, 4000});
  board.SetType(PROBE_KIND_SMD, 0, entry);
  // Five x positions (10000 to 90000) by four y positions (10000 to 70000) give the 20 probes
  // whose holes the view test counts.
  for (LONG x = 10000; x < 100000; x += 20000)
    for (LONG y = 10000; y < 80000; y += 20000) board.AddProbe(true, PROBE_KIND_SMD, 0, {x, y});
}

void ForgetDrlSettings() {
  HKEY hKey = IReg::GetRegLoadKey("Vexa-ICT\\Nailsmith");
  if (hKey == nullptr) return;
  RegDeleteKey(hKey, "CreateDrlFromProbe");
  RegCloseKey(hKey);
}

// Runs only as the child of the test below, on the X server it started.
VX_CHILD_TEST(CreateDrlScreenshotChild, ShowDialogOnScreen, vx::test::kScreenshotOutVar) {
  const char* out = std::getenv(vx::test::kScreenshotOutVar);
  nstest::CPlacementBoard board{kDrlBoard};
  BuildDrlBoard(board);
  nstest::CScaleUnits units(1000.0);
  nstest::CEditHost host(board);
  host.m_pUnits = &units;
  const LCID old = GetThreadLocale();
  // Same order as kCreateDrlLanguages, since one index picks both the locale and the file name.
  const LCID kLocales[] = {vx::kLangEnglish, vx::kLangSimplifiedChinese, vx::kLangTraditionalChinese};
  for (int i = 0; i < 3; ++i) {
    SetThreadLocale(kLocales[i]);
    // Queued before OnCommand, because the script runs while that call is inside the dialog.
    Prompts().ExpectDialog(IDD_CREATE_DRL_FROM_PROBE, DriveDialog([&](CDialogDriver& d) {
                             d.As<CCreateDrlFromProbeDlg>()->m_topList.SetCheck(0, 1);
                             d.Check(IDC_CDP_BIG_HOLE);
                             vx::test::ShowAndShootDialogIn(d.Dialog(),
                                                            vx::test::ShotPath(out, "drills", kCreateDrlLanguages[i]),
                                                            i == 0 ? "en" : "zh");
                             d.Press(IDCANCEL);
                           }));
    ForgetDrlSettings();
    CFunction_CreateDrlFromProbe().OnCommand(&host);
  }
  ForgetDrlSettings();
  SetThreadLocale(old);
}

TEST(CreateDrlScreenshot, DialogUnderXvfbInThreeLanguages) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  vx::test::ExpectShotsOnXvfb("CreateDrlScreenshotChild.*", "vexa-create-drl", kCreateDrlShots, kCreateDrlLanguages);
}

// Runs only as the child of the test below, on the X server it started.
VX_CHILD_TEST(CreateDrlViewScreenshotChild, LayersOverTheBoard, vx::test::kScreenshotOutVar) {
  CSystemManager manager(GetICreateGraphicObj());
  auto* pRoot = dynamic_cast<IIctGraphicData*>(manager.GetGraphicData());
  ASSERT_NE(nullptr, pRoot);
  // The manager goes on using this data, so the CQvRef built next gets a reference of its own to
  // release.
  pRoot->AddRef();
  nstest::CPlacementBoard board{CQvRef<IIctGraphicData>(pRoot), kDrlBoard};
  BuildDrlBoard(board);
  ILayerList* pLayers = pRoot->GetLayerList();
  nstest::CShotBoardView shown(manager, "CreateDrlShot", 800, 640);
  ASSERT_TRUE(shown.IsOpen());
  CBaseGraphicView* pView = shown.View();
  RECT rcView = {kDrlBoard.left - 5000, kDrlBoard.top - 5000, kDrlBoard.right + 5000, kDrlBoard.bottom + 5000};
  pView->GetZoom()->SetViewRect(&rcView);
  pView->GetDraw()->SetProbeVisible(TRUE);
  ForgetDrlSettings();
  CFunction_CreateDrlFromProbe module;
  // One entry for the top and an empty list for the bottom, hence the single layer expected from
  // ConvertSides.
  CArray<int, int> top;
  top.Add(1);
  ASSERT_TRUE(module.CheckProbeTools(&manager));
  ASSERT_EQ(module.ConvertSides(&manager, top, CArray<int, int>()), 1);
  // The new layer is looked for at the end of the list; the cast gives null if something other
  // than a drill layer is there.
  auto* pDrill = dynamic_cast<IDrlLayer*>(pLayers->GetLayer(pLayers->GetLayerCount() - 1));
  ASSERT_NE(nullptr, pDrill);
  pDrill->SetPadColor(kDrlHoleColor);
  pDrill->SetVisible(TRUE);
  pLayers->SetCurrentLayer(pLayers->GetLayerCount() - 1);
  pView->Invalidate(nullptr, FALSE);
  EXPECT_TRUE(vx::test::WaitUntilShown(shown.Frame()));
  const vx::test::CShot shot = vx::test::ShootWindow(shown.Frame(), std::getenv(vx::test::kScreenshotOutVar));
  int nInside = 0;
  for (int i = 0; i < pDrill->GetFeatureCount(); ++i) {
    POINT pt;
    pDrill->GetFeature(i)->GetCenter(&pt);
    pView->GetZoom()->LPtoDP(&pt);
    // Reaches 30 pixels to either side of the centre; the 31 allows for a right and bottom edge
    // that are exclusive, giving a 61 pixel square.
    const int nCount = shot.Count(kDrlHoleColor, CRect(pt.x - 30, pt.y - 30, pt.x + 31, pt.y + 31));
    EXPECT_GE(nCount, 20) << "hole " << i;
    nInside += nCount;
  }
  EXPECT_EQ(pDrill->GetFeatureCount(), 20);
  // The whole window can hold more of the colour than the squares together only if some of it lies
  // outside them. Overlapping squares would count pixels twice and weaken this check.
  EXPECT_LE(shot.Count(kDrlHoleColor), nInside) << "the layer's colour away from its holes";
  ForgetDrlSettings();
}

TEST(CreateDrlViewScreenshot, DrillLayerOverTheBoardUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshot is not taken";
  vx::test::ExpectScreenshotOnXvfb("CreateDrlViewScreenshotChild.*", "vexa-create-drl-view");
}

}  // namespace
