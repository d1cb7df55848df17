// The test position offset from command to viewer: OffsetTestPt run through its dialog on a
// board whose SMD pins carry test points, the board written as a viewer document and opened in
// the viewer, where every test point sits halfway between its pad's centre and outer end. Under
// Xvfb a picture of the parts is taken to look at.
#include <DialogScript.h>
#include <ShotCheck.h>
#include <WindowGrab.h>
#include <XvfbRun.h>
#include <boardkeep/IPartManager.h>
#include <corekit/IZoom.h>
#include <testforge/OffsetTestPt.h>
#include <ui/ListBox.h>

#include <cstdlib>
#include <string>

#include "SmdBoard.h"
#include "ViewerFixture.h"

using tftest::CSmdBoard;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// The offset dialog of the tester-output library and its controls.
constexpr UINT IDD_OFFSET_TEST_PT = 10005;
constexpr int IDC_OFFSET_PACKAGES = 14031;
constexpr int IDC_OFFSET_TABLE = 10035;

struct PLACED {
  const char* pszName;
  int nKind;
  tftest::Layout layout;
  int nTurn;
  POINT c;
  bool bBottom;
};

const PLACED kParts[] = {
    {"U1", SMD_PACKAGE_SOIC, tftest::Soic8(), 0, {10000, 10000}, false},
    {"U2", SMD_PACKAGE_SOIC, tftest::Soic8(), 30, {22000, 10000}, false},
    {"U3", SMD_PACKAGE_QFP, tftest::Quad(5000, 2000, 4), 0, {38000, 10000}, false},
    {"Q1", SMD_PACKAGE_SOT23, tftest::Sot23Three(), 90, {10000, 24000}, false},
    {"U4", SMD_PACKAGE_SOIC, tftest::Soic8(), 270, {22000, 24000}, true},
    {"U5", SMD_PACKAGE_PLCC, tftest::Quad(3000, 1200, 3), 0, {38000, 24000}, false},
};

// The board with every part's test points moved by the command (table "50%", every package
// type ticked) and written as a viewer document.
bool WriteOffsetDocument(const vwtest::fs::path& path) {
  CSystemManager host(GetICreateGraphicObj());
  auto* pRoot = dynamic_cast<IIctGraphicData*>(host.GetGraphicData());
  CSmdBoard board(CQvRef<IIctGraphicData>::Share(pRoot));
  for (const PLACED& p : kParts) board.AddPart(p.pszName, p.nKind, p.layout, p.nTurn, p.c, p.bBottom);
  CFunction_OffsetTestPt command;
  Prompts().ExpectDialog(IDD_OFFSET_TEST_PT, DriveDialog([](CDialogDriver& d) {
                           auto* pList = static_cast<CCheckListBox*>(d.Item(IDC_OFFSET_PACKAGES));
                           for (int i = 0; i < pList->GetCount(); ++i) pList->SetCheck(i, BST_CHECKED);
                           d.Type(IDC_OFFSET_TABLE, "50%");
                           d.Press(IDOK);
                         }));
  command.OnCommand(&host);
  CFunction_OutputView view;
  CByteArray checks;
  for (int i = 0; i < pRoot->GetLayerList()->GetLayerCount(); ++i) checks.Add(1);
  return view.WriteViewFile(checks, path.c_str(), &host) != FALSE;
}

class OffsetTestPtViewerTest : public vwtest::ViewerFixture {
protected:
  IPartManager* Parts() const {
    return dynamic_cast<IIctGraphicData*>(TheSystemManager().GetGraphicData())->GetPartManager();
  }
};

TEST_F(OffsetTestPtViewerTest, MovedTestPointsArriveInTheViewerDocument) {
  const vwtest::fs::path doc = vwtest::TempFolder("offset") / "offset.vvw";
  ASSERT_TRUE(WriteOffsetDocument(doc));
  ASSERT_TRUE(Start({"/nologo", doc.string()}));
  ASSERT_EQ(Parts()->GetPartCount(), static_cast<int>(std::size(kParts)));
  for (int k = 0; k < Parts()->GetPartCount(); ++k) {
    const PLACED& p = kParts[k];
    IPart* pPart = Parts()->GetPart(Parts()->FindPart(p.pszName));
    SCOPED_TRACE(p.pszName);
    ASSERT_EQ(pPart->GetPinCount(), static_cast<int>(p.layout.size()));
    for (int i = 0; i < pPart->GetPinCount(); ++i) {
      POINT pt{};
      ASSERT_TRUE(static_cast<IPad*>(pPart->GetPin(i, nullptr))->GetTestPoint(&pt));
      const POINT wanted = CSmdBoard::Expected(p.layout[static_cast<size_t>(i)], 50, p.nTurn, p.c);
      EXPECT_LE(std::labs(pt.x - wanted.x), 2) << i;
      EXPECT_LE(std::labs(pt.y - wanted.y), 2) << i;
    }
  }
}

class OffsetTestPtScreenshotChild : public vwtest::ViewerFixture {};

VX_CHILD_TEST_F(OffsetTestPtScreenshotChild, PartsInTheViewer, vx::test::kScreenshotOutVar) {
  const char* pszOut = std::getenv(vx::test::kScreenshotOutVar);
  const vwtest::fs::path doc = vwtest::TempFolder("offset-shot") / "offset.vvw";
  ASSERT_TRUE(WriteOffsetDocument(doc));
  ASSERT_TRUE(Start({"/nologo", doc.string()}));
  Frame()->MoveWindow(0, 0, 1024, 768);
  Settle();
  RECT area = {2000, 2000, 46000, 32000};
  View()->GetZoom()->SetViewRect(&area);
  View()->Invalidate(nullptr, FALSE);
  Settle();
  vx::test::ShootWindow(Frame(), pszOut);
  Stop();
}

TEST(OffsetTestPtScreenshot, PartsUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshot is not taken";
  vx::test::ExpectScreenshotOnXvfb("OffsetTestPtScreenshotChild.*", "vexa-viewer-offset");
}

}  // namespace
