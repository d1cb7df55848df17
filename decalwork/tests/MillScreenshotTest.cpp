// Screenshots on Xvfb in the three languages: "DIP pin mill", "Create component outline mill"
// and "Part-mill overlap checking", each checked to show its dialog in its language, and a board
// view with the layers the pin mill and the outline mill made, whose colours are counted where
// the pockets lie.
#include <DialogScript.h>
#include <ShotCheck.h>
#include <XvfbRun.h>
#include <base/Language.h>
#include <corekit/ICorekit.h>
#include <corekit/IZoom.h>
#include <decalwork/MillCommands.h>
#include <gtest/gtest.h>
#include <stagehand/BaseGraphicView.h>
#include <stagehand/SystemManager.h>
#include <stagehand/UndoWndImpl.h>
#include <testing/PromptScript.h>
#include <ui/WinApp.h>

#include <cstdlib>
#include <filesystem>

#include "MillBoard.h"
#include "res/MillResource.h"

using namespace decaltest;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

const char* const kMillShots[] = {"dip", "outline", "overlap", "layers"};
const char* const kMillLanguages[] = {"en", "zh", "zh-tw"};

class CShotView : public CBaseGraphicView {
public:
  using CBaseGraphicView::CBaseGraphicView;
  void ShowContextMenu() override {}
  CString GetViewName() override { return "MillShot"; }
};

struct MillShotPlace {
  std::string out;
  const char* pszLanguage;
  const char* pszCheck;
};

// Two DIP parts on top and a connector on the bottom, every pin holed, with heights.
void Populate(CMillBoard& board) {
  Centres dip;
  for (int i = 0; i < 8; ++i) dip.push_back({(i % 4) * 10000, i < 4 ? 0 : 30000});
  board.Holed("U1", dip, 3500, 3500)->SetHeight(20000);
  board.Holed("U2", Moved(dip, {60000, 0}), 3500, 3500)->SetHeight(20000);
  board.Holed("J1", {{20000, -40000}}, 4000, 4000, board.m_pBottom)->SetHeight(20000);
}

void ShootDialogs(IFunctionModuleInfo* pInfo, const MillShotPlace& place) {
  Prompts().ExpectDialog(IDD_DECALWORK_DIP_PIN_MILL, DriveDialog([&](CDialogDriver& d) {
                           d.Type(IDC_DECALWORK_DIP_INFLATE, "1");
                           vx::test::ShowAndShootDialogIn(
                               d.Dialog(), vx::test::ShotPath(place.out, "dip", place.pszLanguage), place.pszCheck);
                           d.Press(IDOK);
                         }));
  CFunction_CreateFootDrl dip;
  dip.m_iMode = 1;
  dip.OnCommand(pInfo);
  Prompts().ExpectDialog(IDD_DECALWORK_OUTLINE_MILL, DriveDialog([&](CDialogDriver& d) {
                           d.Check(IDC_DECALWORK_MILL_TOP);
                           vx::test::ShowAndShootDialogIn(
                               d.Dialog(), vx::test::ShotPath(place.out, "outline", place.pszLanguage), place.pszCheck);
                           d.Press(IDOK);
                         }));
  CFunction_CreatePartOutlineMill outline;
  outline.OnCommand(pInfo);
  Prompts().ExpectDialog(IDD_DECALWORK_PART_MILL_OVERLAP, DriveDialog([&](CDialogDriver& d) {
                           d.Check(IDC_DECALWORK_OVERLAP_TOP);
                           d.Choose(IDC_DECALWORK_OVERLAP_TOP_LAYER, 0);
                           d.Check(IDC_DECALWORK_OVERLAP_BOTTOM);
                           vx::test::ShowAndShootDialogIn(
                               d.Dialog(), vx::test::ShotPath(place.out, "overlap", place.pszLanguage), place.pszCheck);
                           d.Dialog()->EndDialog(IDCANCEL);
                         }));
  CFunction_PartOutlineMillOverlap().OnThreadCommand(pInfo);
}

// The pixels of rc that differ between two pictures.
int Changed(const vx::test::CShot& a, const vx::test::CShot& b, const CRect& rc) {
  int nCount = 0;
  for (int y = rc.top; y < rc.bottom; ++y) {
    for (int x = rc.left; x < rc.right; ++x) nCount += a.GetPixel(x, y) != b.GetPixel(x, y) ? 1 : 0;
  }
  return nCount;
}

// The view over the board, first without the new layers, then with each alone (its pockets must
// change the picture where they lie), then with all of them: the picture kept.
void ShootLayers(CSystemManager& manager, CMillBoard& board, int nBefore, const MillShotPlace& place) {
  CWnd frame;
  ASSERT_TRUE(frame.CreateEx(0, nullptr, "Board view", WS_POPUP | WS_VISIBLE, CRect(10, 10, 650, 490), nullptr, 0));
  auto* pView = new CShotView(&manager);
  manager.SetGraphicWnd(pView);
  manager.SetUndoWnd(pView->GetUndoWnd());
  ASSERT_TRUE(pView->Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 640, 480), &frame, 1));
  ILayerList* pList = board.Root()->GetLayerList();
  RECT rcBoard = {-15000, -50000, 105000, 40000};
  pView->GetZoom()->SetViewRect(&rcBoard);
  const auto shoot = [&](int nShown, const char* pszShot) {
    for (int i = 0; i < pList->GetLayerCount(); ++i)
      pList->GetLayer(i)->SetVisible(i < nBefore || nShown < 0 || i == nShown);
    pView->Invalidate(nullptr, FALSE);
    EXPECT_TRUE(vx::test::WaitUntilShown(&frame));
    return vx::test::ShootWindow(&frame, vx::test::ShotPath(place.out, pszShot, place.pszLanguage));
  };
  const vx::test::CShot base = shoot(pList->GetLayerCount(), "base");
  // Where each layer has pockets: the pin mill's T layer the bottom connector's circle, its B
  // layer the DIP rows, the outline mill the two DIP parts.
  const RECT pockets[3] = {{16000, -44000, 24000, -36000}, {-4000, -4000, 34000, 4000}, {-2000, -2000, 92000, 32000}};
  for (int k = 0; k < 3; ++k) {
    const vx::test::CShot alone = shoot(nBefore + k, "alone");
    RECT rc = pockets[k];
    pView->GetZoom()->LPtoDP(&rc);
    CRect pixels(rc);
    pixels.NormalizeRect();
    EXPECT_GT(Changed(base, alone, pixels), pixels.Width() * pixels.Height() / 20) << "layer " << nBefore + k;
  }
  shoot(-1, "layers");
  std::filesystem::remove(vx::test::ShotPath(place.out, "base", place.pszLanguage));
  std::filesystem::remove(vx::test::ShotPath(place.out, "alone", place.pszLanguage));
  manager.SetUndoWnd(nullptr);
  manager.SetGraphicWnd(nullptr);
  pView->DestroyWindow();
  frame.DestroyWindow();
}

// Runs only as the child of the test below, on the X server it started.
VX_CHILD_TEST(MillScreenshotChild, DialogsAndLayersOnScreen, vx::test::kScreenshotOutVar) {
  const std::string out = std::getenv(vx::test::kScreenshotOutVar);
  const LCID old = GetThreadLocale();
  const LCID kLocales[] = {vx::kLangEnglish, vx::kLangSimplifiedChinese, vx::kLangTraditionalChinese};
  for (int i = 0; i < 3; ++i) {
    SetThreadLocale(kLocales[i]);
    const MillShotPlace place = {out, kMillLanguages[i], i == 0 ? "en" : "zh"};
    CSystemManager manager(GetICreateGraphicObj());
    auto* pRoot = dynamic_cast<IIctGraphicData*>(manager.GetGraphicData());
    ASSERT_NE(nullptr, pRoot);
    pRoot->AddRef();
    CMillBoard board{CQvRef<IIctGraphicData>(pRoot)};
    Populate(board);
    manager.GetUnitInfo()->SetUnit(UNIT_MM);
    const int nBefore = board.LayerCount();
    ShootDialogs(&manager, place);
    ASSERT_EQ(board.LayerCount(), nBefore + 3);
    ShootLayers(manager, board, nBefore, place);
  }
  SetThreadLocale(old);
  std::filesystem::remove_all(std::filesystem::path(ICorekit::GetAppPath().GetString()) / "Setting" / "MillShot_Draws");
}

TEST(MillScreenshot, DialogsAndLayersUnderXvfbInThreeLanguages) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  vx::test::ExpectShotsOnXvfb("MillScreenshotChild.*", "decalwork-mill", kMillShots, kMillLanguages);
}

}  // namespace
