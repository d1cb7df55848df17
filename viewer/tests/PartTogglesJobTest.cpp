// A corpus PADS design imported through "InputPads" and written as a viewer document: in the
// viewer the component toggles "D_ShowPart", "D_ShowPartFoot" and "D_ShowPartName" turn the
// components' drawing off and on again, and under Xvfb the window is screenshotted both ways.
#include <IFunctionModule.h>
#include <ShotCheck.h>
#include <XvfbRun.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <corekit/IZoom.h>
#include <fixturedesk/IctFunctionModule.h>
#include <strakel/ThreadFunctionModule.h>

#include <cstdlib>
#include <string>

#include "ViewerFixture.h"

namespace {

// Checks that three view commands each flip one drawing flag and that the picture changes with
// them. The design is imported in a host of its own and reaches the viewer only through a written
// document, so the tests see what that document carries. One test reads the flags from the view's
// IDraw around two rounds of toggling. The child test shoots the frame with the flags on and off
// and compares pixels near the component centres; the last test launches that child under Xvfb and
// names the shots it must leave.
const char kDesign[] = VIEWER_CORPUS_DIR "/cad/pads/ClaySight_MK1/ClaySight_MK1.asc";
// The view's commands of the three toggles.
constexpr UINT kShowPart = 33003;
constexpr UINT kShowPartFoot = 33014;
constexpr UINT kShowPartName = 33015;
// These names and the language below must agree with what the child passes to ShotPath.
const char* const kPartTogglesShots[] = {"on", "off"};
const char* const kPartTogglesLanguages[] = {"en"};

class PartTogglesJobTest : public vwtest::ViewerFixture {
protected:
  /// Imports the design, writes it as a viewer document and opens it.
  void OpenDesign(const char* pszFolder) {
    const vwtest::fs::path doc = vwtest::TempFolder(pszFolder) / "toggles.vvw";
    {
      // Host and module live only in this block, so both are gone before Start opens the viewer on
      // the file.
      CSystemManager host(GetICreateGraphicObj());
      // The answer is queued before the import runs, because the command asks for its file while
      // it is running.
      vx::test::Prompts().ExpectFileDialog([](const vx::FilePrompt&) {
        return vx::FileAnswer{TRUE, {CString(kDesign)}};
      });
      CQvRef<IFunctionModule> module(CreateIctFunctionModule("InputPads", 1));
      auto* pImport = dynamic_cast<CThreadFunctionModule*>(module.Get());
      ASSERT_NE(pImport, nullptr);
      pImport->OnThreadCommand(&host);
      CByteArray checks;
      // One entry per layer, in list order; 1 has the layer written.
      for (int i = 0; i < host.GetGraphicData()->GetLayerList()->GetLayerCount(); ++i) checks.Add(1);
      ASSERT_TRUE(CFunction_OutputView().WriteViewFile(checks, doc.c_str(), &host));
    }
    ASSERT_TRUE(Start({"/nologo", doc.string()}));
  }

  void Toggle() {
    // SendMessage returns after the command is handled, so all three flags have changed before
    // Settle. A second call restores the first state.
    for (UINT nId : {kShowPart, kShowPartFoot, kShowPartName}) View()->SendMessage(WM_COMMAND, nId);
    Settle();
  }

  IDraw* Draw() { return View()->GetDraw(); }
};

TEST_F(PartTogglesJobTest, TogglesFlipTheViewersFlags) {
  if (!vwtest::fs::exists(kDesign)) GTEST_SKIP() << "no corpus file " << kDesign;
  OpenDesign("toggles-doc");
  // Reduced to 1 or 0 so that the negation below is the exact opposite: a getter answering 2 gives
  // 1 here, and !1 is 0.
  const BOOL bPart = Draw()->GetComponentVisible() ? TRUE : FALSE;
  const BOOL bFoot = Draw()->GetPartFootVisible() ? TRUE : FALSE;
  const BOOL bName = Draw()->GetPartNameVisible() ? TRUE : FALSE;
  Toggle();
  EXPECT_EQ(Draw()->GetComponentVisible() ? TRUE : FALSE, !bPart);
  EXPECT_EQ(Draw()->GetPartFootVisible() ? TRUE : FALSE, !bFoot);
  EXPECT_EQ(Draw()->GetPartNameVisible() ? TRUE : FALSE, !bName);
  Toggle();
  EXPECT_EQ(Draw()->GetComponentVisible() ? TRUE : FALSE, bPart);
  EXPECT_EQ(Draw()->GetPartFootVisible() ? TRUE : FALSE, bFoot);
  EXPECT_EQ(Draw()->GetPartNameVisible() ? TRUE : FALSE, bName);
}

class PartTogglesScreenshotChild : public PartTogglesJobTest {};

VX_CHILD_TEST_F(PartTogglesScreenshotChild, OnAndOff, vx::test::kScreenshotOutVar) {
  OpenDesign("toggles-shot");
  Frame()->MoveWindow(0, 0, 1024, 768);
  Settle();
  // The flags are set outright, so the first shot is the "on" state whatever the viewer started
  // with, and one Toggle then leads to "off".
  Draw()->SetComponentVisible(TRUE);
  Draw()->SetPartFootVisible(TRUE);
  Draw()->SetPartNameVisible(TRUE);
  ShowAll();
  const std::string sOut = std::getenv(vx::test::kScreenshotOutVar);
  const vx::test::CShot on = vx::test::ShootWindow(Frame(), vx::test::ShotPath(sOut, "on", "en"));
  Toggle();
  ASSERT_FALSE(Draw()->GetComponentVisible());
  View()->Invalidate(nullptr, FALSE);
  Settle();
  const vx::test::CShot off = vx::test::ShootWindow(Frame(), vx::test::ShotPath(sOut, "off", "en"));
  ASSERT_FALSE(on.IsEmpty());
  ASSERT_FALSE(off.IsEmpty());
  // Around every component's centre the two views differ.
  IPartManager* pParts = dynamic_cast<IIctGraphicData*>(TheSystemManager().GetGraphicData())->GetPartManager();
  // LPtoDP gives pixels of the view while the shots cover the whole frame, so the view's place in
  // the shot is added to each point. The zoom is not changed between the shots, so one position
  // serves both.
  const CRect view = vx::test::AreaInShot(Frame(), View());
  int nDrawn = 0;
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    POINT pt{};
    pParts->GetPart(i)->GetCenter(&pt);
    View()->GetZoom()->LPtoDP(&pt);
    int nChanged = 0;
    // A square of 13 x 13 pixels, 169 in all; a single differing pixel counts the component as
    // drawn.
    for (int y = pt.y - 6; y <= pt.y + 6; ++y) {
      for (int x = pt.x - 6; x <= pt.x + 6; ++x)
        nChanged += on.GetPixel(view.left + x, view.top + y) != off.GetPixel(view.left + x, view.top + y) ? 1 : 0;
    }
    nDrawn += nChanged > 0 ? 1 : 0;
  }
  // Multiplying first keeps the integer division close: 50 components need 150 / 4 = 37, where 50
  // * (3 / 4) would need none.
  EXPECT_GE(nDrawn, pParts->GetPartCount() * 3 / 4);
  Stop();
}

TEST(PartTogglesScreenshot, OnAndOffUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  if (!vwtest::fs::exists(kDesign)) GTEST_SKIP() << "no corpus file " << kDesign;
  vx::test::ExpectShotsOnXvfb("PartTogglesScreenshotChild.*", "vexa-viewer-part-toggles", kPartTogglesShots,
                              kPartTogglesLanguages);
}

}  // namespace
