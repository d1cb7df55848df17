// The viewer's view, query and check commands on the sample board under Xvfb, in English and
// simplified and traditional Chinese: a corner zoomed into, a pad queried (property pane with its
// other information), a net browsed, the bottom side, a measurement, the DRC dialog and its run,
// and the testability report.
// The pictures go to a query-shots folder, named <language>-<what>.png: in $VX_SCREENSHOT_KEEP
// when it names a folder (kept), else in a temporary one.
#include <DialogScript.h>
#include <MouseScript.h>
#include <ShotCheck.h>
#include <WindowGrab.h>
#include <XvfbRun.h>
#include <base/Language.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IVectorFont.h>
#include <corekit/IZoom.h>
#include <stagehand/PaneNotify.h>
#include <strakel/ThreadFunctionModule.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "ViewerIds.h"
#include "SyntheticBoard.h"
#include "ViewerFixture.h"
#include "res/ViewerResource.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

using vwtest::ID_QUERY;
using vwtest::ID_TEST_PT_REPORT;
using vwtest::IDD_TEST_PT_REPORT;

namespace {

namespace fs = std::filesystem;

// Command ids of the viewer's menus and tool bars.
constexpr UINT ID_BROWSE_NET_MODE = 33007;
constexpr UINT ID_RULER = 33234;
constexpr UINT ID_VIEW_BOTTOM = 34058;
constexpr UINT ID_DRC = 34007;
constexpr UINT IDD_DRC = 10014;

int HighestPadNet(IGraphicData* pRoot) {
  int nHighest = -1;
  ILayerList* pList = pRoot->GetLayerList();
  for (int n = 0; n < pList->GetLayerCount(); ++n) {
    auto* pLayer = dynamic_cast<IPhysicLayer*>(pList->GetLayer(n));
    for (int k = 0; pLayer != nullptr && k < pLayer->GetLogicLayerCount(); ++k)
      for (int i = 0; i < pLayer->GetLogicLayer(k)->GetPadCount(); ++i)
        nHighest = std::max(nHighest, pLayer->GetLogicLayer(k)->GetPad(i)->GetNet());
  }
  return nHighest;
}

class QueryScreenshotChild : public vwtest::ViewerFixture {
protected:
  void Shoot(const fs::path& folder, const char* pszLanguage, LCID lcid) {
    SetThreadLocale(lcid);
    const fs::path doc = vwtest::TempFolder("query-shots") / "synthetic-board.vvw";
    ASSERT_TRUE(vwtest::WriteDocument(doc, [](IIctGraphicData* pRoot) {
      pRoot->GetVectorFont()->Load();
      bktest::BuildSyntheticBoard(pRoot);
      // As the net analysis leaves a board: every net counted.
      pRoot->SetNetCount(HighestPadNet(pRoot) + 1);
    }));
    ASSERT_TRUE(Start({"/nologo", doc.string()}));
    Frame()->MoveWindow(0, 0, 1024, 768);
    Settle();
    const std::string stem = (folder / pszLanguage).string() + "-";
    auto grab = [&](const char* pszWhat) {
      Settle();
      return vx::test::ShootWindow(Frame(), stem + pszWhat + ".png");
    };
    auto command = [&](UINT nID) { Frame()->SendMessage(WM_COMMAND, nID); };
    IZoom* pZoom = View()->GetZoom();
    auto pixel = [&](POINT pt) {
      pZoom->LPtoDP(&pt);
      return CPoint(pt);
    };

    // A corner of the board, around the first top pad.
    ILayerList* pList = Layers();
    const int nTop = pList->FindLayerByType(1);
    auto* pTop = dynamic_cast<IPhysicLayer*>(pList->GetLayer(nTop));
    ASSERT_NE(pTop, nullptr);
    pList->SetCurrentLayer(nTop);
    // A test point of a net, so that the pane shows the pad's other information.
    IPad* pPad = nullptr;
    for (int k = 0; k < pTop->GetLogicLayerCount() && pPad == nullptr; ++k) {
      ILogicLayer* pLogic = pTop->GetLogicLayer(k);
      for (int i = 0; i < pLogic->GetPadCount() && pPad == nullptr; ++i)
        if (pLogic->GetPad(i)->GetNet() >= 0 && pLogic->GetPad(i)->GetTestPoint(nullptr)) pPad = pLogic->GetPad(i);
    }
    ASSERT_NE(pPad, nullptr);
    POINT centre{};
    pPad->GetCenter(&centre);
    RECT corner = {centre.x - 150000, centre.y - 110000, centre.x + 150000, centre.y + 110000};
    pZoom->SetViewRect(&corner);
    View()->Invalidate(nullptr, FALSE);
    const vx::test::CShot zoom = grab("zoom");
    const CRect view = vx::test::AreaInShot(Frame(), View());
    EXPECT_GT(zoom.Count(RGB(0, 0, 94), view), view.Width() * view.Height() / 4) << "the view's background";

    vx::test::CMouseScript mouse(View(), Frame());
    command(ID_QUERY);
    mouse.MoveTo(pixel(centre)).LeftClick();
    // The queried pad is marked: beside its centre's cross it changes colour.
    const CPoint pad = view.TopLeft() + pixel(centre) + CPoint(4, 4);
    EXPECT_NE(grab("query").GetPixel(pad.x, pad.y), zoom.GetPixel(pad.x, pad.y));

    command(ID_BROWSE_NET_MODE);
    grab("browse");
    command(ID_BROWSE_NET_MODE);

    command(ID_VIEW_BOTTOM);
    grab("bottom");
    command(34057);  // back to the top side

    command(ID_RULER);
    RECT visible;
    pZoom->GetClientRect(&visible);
    mouse.MoveTo(CPoint(visible.right / 4, visible.bottom / 3)).LeftClick();
    mouse.MoveTo(CPoint(visible.right * 3 / 4, visible.bottom * 2 / 3));
    grab("measure");
    mouse.RightClick();

    auto* pDrc = dynamic_cast<CThreadFunctionModule*>(Frame()->FindFunctionModule(ID_DRC));
    ASSERT_NE(pDrc, nullptr);
    Prompts().ExpectDialog(IDD_DRC, DriveDialog([&](CDialogDriver& d) {
                             d.Check(10228);
                             d.Check(10229);
                             Settle();
                             vx::test::ShowAndShootDialogIn(d.Dialog(), stem + "drc-dialog.png",
                                                            lcid == LANG_ENGLISH ? "en" : "zh");
                             d.Press(IDOK);
                           }));
    Prompts().ExpectMessage(IDOK);
    pDrc->OnThreadCommand(&TheSystemManager());
    // The output pane asks to be shown, as a worker's output does.
    NMHDR header{Frame()->GetOutputBar().GetSafeHwnd(), ID_OUTPUT_BAR, static_cast<UINT>(PANE_NOTIFY_SHOW)};
    Frame()->SendMessage(WM_NOTIFY, ID_OUTPUT_BAR, reinterpret_cast<LPARAM>(&header));
    grab("drc");
    EXPECT_TRUE(vx::test::GrabWindowToPng(&Frame()->GetOutputBar(), (stem + "drc-output.png").c_str()));

    // The testability report from the frame's menu.
    Prompts().ExpectDialog(IDD_TEST_PT_REPORT, DriveDialog([&](CDialogDriver& d) {
                             Settle();
                             vx::test::ShowAndShootDialogIn(d.Dialog(), stem + "testpt-report.png",
                                                            lcid == LANG_ENGLISH ? "en" : "zh");
                             d.Press(IDOK);
                           }));
    command(ID_TEST_PT_REPORT);
    Stop();
  }
};

VX_CHILD_TEST_F(QueryScreenshotChild, CommandsOnTheSample, vx::test::kScreenshotOutVar) {
  const char* pszOut = std::getenv(vx::test::kScreenshotOutVar);
  const fs::path folder(pszOut);
  fs::create_directories(folder);
  Shoot(folder, "English", LANG_ENGLISH);
  Shoot(folder, "Simplified", vx::kLangSimplifiedChinese);
  Shoot(folder, "Traditional", vx::kLangTraditionalChinese);
  SetThreadLocale(LANG_ENGLISH);
}

TEST(QueryScreenshot, UnderXvfb) {
  vwtest::ExpectShotFolderOnXvfb("QueryScreenshotChild.*", "query",
                                 {"Simplified-drc.png", "Traditional-testpt-report.png"});
}

}  // namespace
