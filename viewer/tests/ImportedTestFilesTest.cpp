// The nails, parts and pins lists of one board imported through the test-file command and its
// dialog, written as a viewer document and opened in the viewer: both test layers arrive with
// their parts, feet and nails, and under Xvfb a test part is queried in a zoomed view of the
// board and the window is screenshotted.
#include <DialogScript.h>
#include <IFunctionModule.h>
#include <MouseScript.h>
#include <ShotCheck.h>
#include <WindowGrab.h>
#include <XvfbRun.h>
#include <boardkeep/ITestFoot.h>
#include <boardkeep/ITestLayer.h>
#include <boardkeep/ITestPart.h>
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

using vwtest::ID_QUERY;
using vwtest::IDC_NAILS_PATH;
using vwtest::IDC_PARTS_PATH;
using vwtest::IDC_PINS_PATH;
using vwtest::IDC_READ_NAILS;
using vwtest::IDC_READ_PARTS;
using vwtest::IDD_INPUT_TEST;
using vwtest::kLists;

namespace {

/// What the two test layers hold.
struct TestSides {
  // The counts start at -1, which no real count can be, so a missing layer differs from an empty
  // one, whose counts are 0.
  int nTopParts = -1;
  int nTopNails = -1;
  int nBottomParts = -1;
  int nBottomNails = -1;
  bool operator==(const TestSides&) const = default;
};

// Lets a failed EXPECT_EQ print the counts readably: {3, 1, 1, 2} comes out as "3/1 top, 1/2
// bottom".
std::ostream& operator<<(std::ostream& out, const TestSides& s) {
  return out << s.nTopParts << "/" << s.nTopNails << " top, " << s.nBottomParts << "/" << s.nBottomNails << " bottom";
}

// Returns the first layer of that name. Null means either that no layer bears it or that the one
// found is not a test layer.
ITestLayer* TestLayerNamed(ILayerList* pList, const char* pszName) {
  for (int i = 0; i < pList->GetLayerCount(); ++i) {
    CString sName;
    pList->GetLayer(i)->GetName(&sName);
    if (sName == pszName) return dynamic_cast<ITestLayer*>(pList->GetLayer(i));
  }
  return nullptr;
}

// Needs both layers: if either is missing, all four counts stay at -1, even for the side that is
// there. The braces at the end fill the fields by position, so their order must match the struct.
TestSides SidesOf(ILayerList* pList) {
  TestSides sides;
  ITestLayer* pTop = TestLayerNamed(pList, "Top_Test");
  ITestLayer* pBottom = TestLayerNamed(pList, "Bot_Test");
  if (pTop == nullptr || pBottom == nullptr) return sides;
  return {pTop->GetTestPartCount(), pTop->GetTestPadCount(), pBottom->GetTestPartCount(), pBottom->GetTestPadCount()};
}

/// Imports the lists through the command's dialog and writes the job as a viewer document.
TestSides WriteImportedLists(const vwtest::fs::path& path) {
  CSystemManager host(GetICreateGraphicObj());
  CQvRef<IFunctionModule> module(CreateIctFunctionModule("InputTest", 1));
  // OnThreadCommand is called through CThreadFunctionModule, hence the cast. If it fails, the -1
  // counts returned here make the comparison in OpenImported fail.
  auto* pCommand = dynamic_cast<CThreadFunctionModule*>(module.Get());
  if (pCommand == nullptr) return {};
  // The answers are queued before the command runs, since the dialog comes up inside
  // OnThreadCommand and the script has to be waiting for it. The paths are joined by plain +, so
  // kLists must bring its own trailing separator.
  vx::test::Prompts().ExpectDialog(IDD_INPUT_TEST, DriveDialog([](CDialogDriver& d) {
                                     d.Check(IDC_READ_NAILS);
                                     d.Check(IDC_READ_PARTS);
                                     d.Type(IDC_NAILS_PATH, (kLists + "nails.asc").c_str());
                                     d.Type(IDC_PARTS_PATH, (kLists + "parts.asc").c_str());
                                     d.Type(IDC_PINS_PATH, (kLists + "pins.asc").c_str());
                                     d.Press(IDOK);
                                   }));
  // Queued second, for the message box that the command shows besides its dialog.
  vx::test::Prompts().ExpectMessage(IDOK);
  pCommand->OnThreadCommand(&host);
  ILayerList* pList = host.GetGraphicData()->GetLayerList();
  CByteArray checks;
  for (int i = 0; i < pList->GetLayerCount(); ++i) checks.Add(1);
  if (!CFunction_OutputView().WriteViewFile(checks, path.c_str(), &host)) return {};
  // Counted from the imported job, not from the document, and returned by value because the host
  // ends here.
  return SidesOf(pList);
}

class ImportedTestFilesTest : public vwtest::ViewerFixture {
protected:
  void OpenImported(const char* pszFolder) {
    const vwtest::fs::path doc = vwtest::TempFolder(pszFolder) / "tests.vvw";
    const TestSides imported = WriteImportedLists(doc);
    // Three parts and one nail on top, one part and two nails at the bottom. Checking the import
    // against fixed numbers first tells an import error from one made in writing or opening the
    // document; it also rules out that two results of -1 pass as equal below.
    EXPECT_EQ(imported, (TestSides{3, 1, 1, 2}));
    ASSERT_TRUE(Start({"/nologo", doc.string()}));
    EXPECT_EQ(SidesOf(Layers()), imported);
  }
};

TEST_F(ImportedTestFilesTest, TestLayersArriveInTheViewer) {
  OpenImported("testfiles-doc");
  ITestLayer* pTop = TestLayerNamed(Layers(), "Top_Test");
  ASSERT_NE(pTop, nullptr);
  // Relies on the import order: U1 is the first part of the top layer.
  ITestPart* pU1 = pTop->GetTestPart(0);
  CString sName;
  EXPECT_STREQ(*pU1->GetName(&sName), "U1");
  ASSERT_EQ(pU1->GetFootCount(), 4);
  EXPECT_EQ(pU1->GetFoot(0)->GetNo(), 1);
  // A foot's number is not its index plus one: the fourth foot, index 3, bears number 7.
  EXPECT_EQ(pU1->GetFoot(3)->GetNo(), 7) << "the bottom nail of the top part's far-side pin";
}

class ImportedTestFilesScreenshotChild : public ImportedTestFilesTest {};

VX_CHILD_TEST_F(ImportedTestFilesScreenshotChild, TestPartQuery, vx::test::kScreenshotOutVar) {
  OpenImported("testfiles-shot");
  Frame()->MoveWindow(0, 0, 1024, 768);
  Settle();
  ITestLayer* pTop = TestLayerNamed(Layers(), "Top_Test");
  ASSERT_NE(pTop, nullptr);
  // The top test layer is made current before the click, so that the query meets the layer holding
  // U1.
  Layers()->SetCurrentLayer(Layers()->IndexOf(pTop));
  // In board units, 320000 wide and 200000 high, with a margin left and below the origin.
  RECT area = {-20000, -30000, 300000, 170000};
  View()->GetZoom()->SetViewRect(&area);
  View()->Invalidate(nullptr, FALSE);
  Settle();
  // Inside U1's extent, away from its feet: the part itself is queried.
  RECT extent{};
  pTop->GetTestPart(0)->GetRect(&extent);
  // Halving the sums gives the middle whichever of top and bottom is the larger.
  POINT centre = {(extent.left + extent.right) / 2, (extent.top + extent.bottom) / 2};
  // Converts the point in place from board to view coordinates. It depends on the zoom, so it has
  // to follow SetViewRect.
  View()->GetZoom()->LPtoDP(&centre);
  // SendMessage returns only after the command is handled, so the query tool is on before the
  // mouse script clicks.
  Frame()->SendMessage(WM_COMMAND, ID_QUERY);
  vx::test::CMouseScript(View(), Frame()).MoveTo(CPoint(centre)).LeftClick();
  Settle();
  vx::test::ShootWindow(Frame(), std::getenv(vx::test::kScreenshotOutVar));
  Stop();
}

// Runs the child test by the name given below; the fixture and test names there must match it
// exactly.
TEST(ImportedTestFilesScreenshot, TestPartQueryUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshot is not taken";
  vx::test::ExpectScreenshotOnXvfb("ImportedTestFilesScreenshotChild.TestPartQuery", "vexa-viewer-testfiles-import");
}

}  // namespace
