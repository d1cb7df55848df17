// The hand-editing map tools on an X server (Xvfb): "Map orient" with both picture sets,
// "Show/Hide lines", "Copy map", "Mirror" and "Input parameter" in the three languages, and a
// board view after a chain was drawn and exchanged, a tip moved and turned, a nail description
// dropped and a map copied.
#include <DialogScript.h>
#include <ShotCheck.h>
#include <XvfbRun.h>
#include <base/Language.h>
#include <base/ResourceScope.h>
#include <boardkeep/IMapPtRemark.h>
#include <stagehand/UnitInfo.h>
#include <ui/WinApp.h>
#include <wireweave/AddMapPtRemark.h>
#include <wireweave/CopyMap.h>
#include <wireweave/IMapTool.h>
#include <wireweave/MapDrawTools.h>
#include <wireweave/MapLineTools.h>
#include <wireweave/MapViewTools.h>
#include <wireweave/TipTools.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "MapToolView.h"
#include "copy/CopyMapDlg.h"
#include "draw/MirrorMapDlg.h"
#include "lines/MapOrientDlg.h"
#include "lines/ShowHideDlg.h"
#include "remark/RemarkParameterDlg.h"
#include "res/MapToolResource.h"
#include "res/WireweaveResource.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// These names have to agree with the ones passed to shoot() in the child test, since the parent
// looks for one picture for each name and language.
const char* const kDialogShots[] = {"orient-tall", "orient-wide", "show-hide", "copy-map", "mirror", "remark"};
const char* const kMapToolLanguages[] = {"en", "zh", "zh-tw"};

class MapToolDialogShotChild : public wwtest::MapToolTest {};

VX_CHILD_TEST_F(MapToolDialogShotChild, ShowDialogsOnScreen, vx::test::kScreenshotOutVar) {
  const char* out = std::getenv(vx::test::kScreenshotOutVar);
  // Lives outside the loop because the mirror and remark dialogs take its address.
  CUnitInfo unit(nullptr);
  unit.SetUnit(UNIT_MIL);
  Nail(50000, 50000, 1);
  const LCID old = GetThreadLocale();
  const LCID kLocales[] = {vx::kLangEnglish, vx::kLangSimplifiedChinese, vx::kLangTraditionalChinese};
  for (int i = 0; i < 3; ++i) {
    SetThreadLocale(kLocales[i]);
    const char* pszLanguage = kMapToolLanguages[i];
    const char* pszScript = i == 0 ? "en" : "zh";
    // Has to be called just before the matching DoModal(): it queues the script that takes the
    // picture and closes the dialog with Cancel. The script copies its captures, as it runs after
    // this lambda has returned.
    auto shoot = [&](UINT nId, const char* pszShot) {
      Prompts().ExpectDialog(nId, DriveDialog([=](CDialogDriver& d) {
                               vx::test::ShowAndShootDialogIn(d.Dialog(), vx::test::ShotPath(out, pszShot, pszLanguage),
                                                              pszScript);
                               d.Press(IDCANCEL);
                             }));
    };
    // The first pass (1) gives "orient-tall" with the start at the left, the second (0) gives
    // "orient-wide" with the start at the right. The start is at the bottom in both.
    for (int bColumns : {1, 0}) {
      CResourceScope orientScope(WireweaveResources());
      CMapOrientDlg dlg;
      dlg.bColumns = bColumns;
      dlg.bLeftStart = bColumns;
      dlg.bBottomStart = 1;
      shoot(IDD_MAP_ORIENT, bColumns ? "orient-tall" : "orient-wide");
      dlg.DoModal();
    }
    CResourceScope scope(WireweaveResources());
    shoot(IDD_SHOW_HIDE_LINES, "show-hide");
    CShowHideDlg(SHOW_HIDE_SETTING()).DoModal();
    shoot(IDD_COPY_MAP, "copy-map");
    CCopyMapDlg().DoModal();
    shoot(IDD_MIRROR_MAP, "mirror");
    MAP_MIRROR_SETTING mirror;
    mirror.m_iRelPointType = 1;
    // Board units: at 100 a mil this is 1500 and 250 mil.
    mirror.m_ptRel = {150000, 25000};
    CMirrorMapDlg(mirror, &unit).DoModal();
    shoot(IDD_REMARK_PARAMETER, "remark");
    CRemarkParameterDlg(MAP_REMARK_SETTING(), &unit).DoModal();
  }
  // Puts back the thread's locale, which the loop left at Traditional Chinese.
  SetThreadLocale(old);
}

const char* const kViewShots[] = {"chain", "tip", "description", "copied"};
const char* const kEnglishOnly[] = {"en"};

class MapToolViewShotChild : public wwtest::MapToolTest {
protected:
  // The view is invalidated and the window waited for first, so that the picture shows the state
  // after the latest tool and not an earlier painting. The language is fixed to "en" to match
  // kEnglishOnly.
  void Shoot(const char* out, const char* pszShot) {
    m_pView->Invalidate(nullptr, FALSE);
    EXPECT_TRUE(vx::test::WaitUntilShown(&m_frame));
    vx::test::ShootWindow(&m_frame, vx::test::ShotPath(out, pszShot, "en"));
  }
};

// Eight nails in two rows, drawn into one chain with the mouse, the stretch between two nails of
// the two rows exchanged (reversed); then a
// tip moved and turned, a nail description dropped and the chain copied to a second unit.
VX_CHILD_TEST_F(MapToolViewShotChild, ToolsOnScreen, vx::test::kScreenshotOutVar) {
  const char* out = std::getenv(vx::test::kScreenshotOutVar);
  std::vector<IMapPt*> nails;
  // Four columns and two rows, 40000 and 60000 apart. For i = 5 the nail is at (80000, 120000)
  // with number 6 and net 5.
  for (int i = 0; i < 8; ++i) nails.push_back(Nail(40000 + (i % 4) * 40000, 60000 + (i / 4) * 60000, i + 1, i));
  Data()->SetNetCount(8);
  // The option is static and outlasts this fixture, which is why the test sets it to 1 at its end.
  IMapTool::SetMapLineOrientOption(0);
  m_pView->OnSelectPoint();
  m_pMouse->Command(AddTool(new CFunctionE_AddMapLine));
  // Runs along the first row and back along the second, so nail 3 is joined to nail 7 right above
  // it in y and no line crosses the board.
  for (int i : {0, 1, 2, 3, 7, 6, 5, 4}) Click(40000 + (i % 4) * 40000, 60000 + (i / 4) * 60000);
  m_pMouse->Command(AddTool(new CFunctionE_ExchangeMapLine));
  // The two clicks hit nails 1 and 5, one in each row, which bound the stretch to exchange.
  Click(80000, 60000);
  Click(80000, 120000);
  // Eight clicked nails make seven lines, each with its own undo step, and the exchange adds the
  // eighth.
  EXPECT_EQ(UndoSteps().size(), 8u);
  Shoot(out, "chain");

  const RECT rcTip = {40000, 10000, 70000, 25000};
  nails[0]->SetTipRect(&rcTip);
  m_pMouse->Command(AddTool(new CFunctionE_MoveStepText));
  Click(40000, 60000);
  // The keys are sent between the click on the nail and the click at the new place, while the move
  // is still going on.
  m_pMouse->Char(' ').Char('.');
  Click(20000, 100000);
  Shoot(out, "tip");

  auto* pRemark = new CFunctionE_AddMapPtRemark;
  m_pMouse->Command(AddTool(pRemark));
  // Queued before the mouse moves, because the dialog opens during the events that follow.
  Prompts().ExpectDialog(IDD_REMARK_PARAMETER, DriveDialog([](CDialogDriver& d) { d.Press(IDOK); }));
  MoveToBoard(220000, 280000);
  Click(220000, 280000);
  EXPECT_EQ(Map()->GetRemarkCount(), 1);
  Shoot(out, "description");

  m_pView->GetDraw()->SetMapEditable(TRUE);
  m_pView->OnSelectRect();
  m_pMouse->Command(AddTool(new CFunctionE_CopyMap));
  // The rectangle from (20000, 40000) to (180000, 140000) encloses all eight nails, whose
  // positions run from (40000, 60000) to (160000, 120000). The description at (220000, 280000)
  // stays outside.
  Click(20000, 40000);
  Click(180000, 140000);
  Prompts().ExpectDialog(IDD_COPY_MAP, DriveDialog([](CDialogDriver& d) {
                           d.Type(IDC_COPYMAP_UNIT, "2");
                           d.Type(IDC_COPYMAP_ADD, "100");
                           d.Press(IDOK);
                         }));
  // The pointer is put on nail 0 before the right click. The final click has the same x and a y
  // that is 150000 larger, so the copy lies clear of both original rows.
  MoveToBoard(40000, 60000);
  m_pMouse->RightClick();
  MoveToBoard(40000, 210000).LeftClick();
  // Eight original nails and their eight copies.
  EXPECT_EQ(Map()->GetMapPtCount(), 16);
  Shoot(out, "copied");
  IMapTool::SetMapLineOrientOption(1);
}

TEST(MapToolScreenshot, ToolsInABoardViewUnderXvfb) {
  // The child needs a real X server, so a machine without Xvfb skips the test and does not fail
  // it.
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  vx::test::ExpectShotsOnXvfb("MapToolViewShotChild.*", "vexa-map-tool-view", kViewShots, kEnglishOnly);
}

TEST(MapToolScreenshot, DialogsUnderXvfbInThreeLanguages) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  vx::test::ExpectShotsOnXvfb("MapToolDialogShotChild.*", "vexa-map-tools", kDialogShots, kMapToolLanguages);
}

}  // namespace
