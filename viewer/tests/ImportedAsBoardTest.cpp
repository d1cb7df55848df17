// The nails, parts and pins lists of one board built into a board of their own by the command
// that takes test files as PCB data, written as a viewer document and opened in the viewer: the
// copper layers "Top" and "Bot" arrive with their test-point pads and components, and under Xvfb
// the window showing the board is screenshotted.
#include <DialogScript.h>
#include <IFunctionModule.h>
#include <ShotCheck.h>
#include <XvfbRun.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IPartManager.h>
#include <common/QvRef.h>
#include <corekit/IZoom.h>
#include <fixturedesk/IctFunctionModule.h>
#include <strakel/ThreadFunctionModule.h>

#include <cstdlib>
#include <string>

#include "ViewerIds.h"
#include "ViewerFixture.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;

using vwtest::IDC_NAILS_PATH;
using vwtest::IDC_PARTS_PATH;
using vwtest::IDC_PINS_PATH;
using vwtest::IDC_READ_NAILS;
using vwtest::IDC_READ_PARTS;
using vwtest::IDD_INPUT_TEST;
using vwtest::kLists;

namespace {

// "Input Test File as PCB" of the ICT command host.
constexpr UINT IDD_INPUT_AS_PCB = 10061;

/// The number of layers and components the board holds.
std::pair<int, int> Contents(CSystemManager& host) {
  auto* pRoot = dynamic_cast<IIctGraphicData*>(host.GetGraphicData());
  return {pRoot->GetLayerList()->GetLayerCount(), pRoot->GetPartManager()->GetPartCount()};
}

/// Builds the board from the lists through the command's two dialogs and writes it as a viewer
/// document; its layers and components.
std::pair<int, int> WriteBoardOfLists(const vwtest::fs::path& path) {
  CSystemManager host(GetICreateGraphicObj());
  CQvRef<IFunctionModule> module(CreateIctFunctionModule("InputTestAsPcb", 1));
  auto* pCommand = dynamic_cast<CThreadFunctionModule*>(module.Get());
  if (pCommand == nullptr) return {};
  vx::test::Prompts()
      .ExpectDialog(IDD_INPUT_TEST, DriveDialog([](CDialogDriver& d) {
                      d.Check(IDC_READ_NAILS);
                      d.Check(IDC_READ_PARTS);
                      d.Type(IDC_NAILS_PATH, (kLists + "nails.asc").c_str());
                      d.Type(IDC_PARTS_PATH, (kLists + "parts.asc").c_str());
                      d.Type(IDC_PINS_PATH, (kLists + "pins.asc").c_str());
                      d.Press(IDOK);
                    }))
      .ExpectDialog(IDD_INPUT_AS_PCB, IDOK);
  pCommand->OnThreadCommand(&host);
  ILayerList* pList = host.GetGraphicData()->GetLayerList();
  CByteArray checks;
  for (int i = 0; i < pList->GetLayerCount(); ++i) checks.Add(1);
  if (!CFunction_OutputView().WriteViewFile(checks, path.c_str(), &host)) return {};
  return Contents(host);
}

class ImportedAsBoardTest : public vwtest::ViewerFixture {
protected:
  void OpenBoard(const char* pszFolder) {
    const vwtest::fs::path doc = vwtest::TempFolder(pszFolder) / "board.vvw";
    // Top and Bot; U1, R1, C5 and J1 (TP9 has no pins).
    EXPECT_EQ(WriteBoardOfLists(doc), std::make_pair(2, 4));
    ASSERT_TRUE(Start({"/nologo", doc.string()}));
    EXPECT_EQ(Layers()->GetLayerCount(), 2);
  }
};

TEST_F(ImportedAsBoardTest, TheBoardOfTheListsArrivesInTheViewer) {
  OpenBoard("asboard-doc");
  CString sName;
  Layers()->GetLayer(0)->GetName(&sName);
  EXPECT_STREQ(sName, "Top");
  Layers()->GetLayer(1)->GetName(&sName);
  EXPECT_STREQ(sName, "Bot");
}

class ImportedAsBoardScreenshotChild : public ImportedAsBoardTest {};

VX_CHILD_TEST_F(ImportedAsBoardScreenshotChild, BoardOnScreen, vx::test::kScreenshotOutVar) {
  OpenBoard("asboard-shot");
  Frame()->MoveWindow(0, 0, 1024, 768);
  Settle();
  RECT area = {0, 0, 300000, 170000};
  View()->GetZoom()->SetViewRect(&area);
  View()->Invalidate(nullptr, FALSE);
  Settle();
  vx::test::ShootWindow(Frame(), std::getenv(vx::test::kScreenshotOutVar));
  Stop();
}

TEST(ImportedAsBoardScreenshot, BoardUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshot is not taken";
  vx::test::ExpectScreenshotOnXvfb("ImportedAsBoardScreenshotChild.BoardOnScreen", "vexa-viewer-asboard-import");
}

}  // namespace
