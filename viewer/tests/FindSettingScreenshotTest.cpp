// The viewer's find command and display settings on the synthetic board under Xvfb: a search
// by net lists the net's pins in the output pane and brings the first one into view; a new
// background colour shows in the view.
// The pictures go to a find-shots folder: in $VX_SCREENSHOT_KEEP when it names a folder (kept),
// else in a temporary one.
#include <DialogScript.h>
#include <ShotCheck.h>
#include <XvfbRun.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IVectorFont.h>
#include <corekit/IZoom.h>
#include <ui/BCGPColorButton.h>
#include <ui/PropertySheet.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ViewerIds.h"
#include "SyntheticBoard.h"
#include "ViewerFixture.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

using vwtest::ID_FIND;

namespace {

namespace fs = std::filesystem;

constexpr UINT ID_ENVIRONMENT = 34048;
constexpr int IDC_FIND_BY_NET = 10391;
constexpr int IDC_FIND_NET = 10162;
constexpr int IDC_BACKGROUND = 3017;
constexpr COLORREF kNewBackground = RGB(40, 90, 40);

// Reads the saved output pane line by line and cuts each line at its first carriage return, so
// "Find:\r" becomes "Find:". A line without one is kept whole, because substr then gets npos as
// its length. A file that cannot be opened gives an empty vector.
std::vector<std::string> Lines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string s; std::getline(in, s);) lines.push_back(s.substr(0, s.find('\r')));
  return lines;
}

class FindSettingScreenshotChild : public vwtest::ViewerFixture {};

// Runs as a child test whose output folder comes from the environment variable, which must be set
// because a path cannot be built from a null pointer. The search has to come first: its visibility
// checks rely on the view rectangle set here.
VX_CHILD_TEST_F(FindSettingScreenshotChild, FindAndBackground, vx::test::kScreenshotOutVar) {
  const fs::path folder(std::getenv(vx::test::kScreenshotOutVar));
  fs::create_directories(folder);
  const fs::path doc = vwtest::TempFolder("find-shots") / "synthetic-board.vvw";
  ASSERT_TRUE(vwtest::WriteDocument(doc, [](IIctGraphicData* pRoot) {
    pRoot->GetVectorFont()->Load();
    bktest::BuildSyntheticBoard(pRoot);
    IPart* pPart = pRoot->GetPartManager()->GetPart(0);
    auto* pPin = dynamic_cast<IGraphicFeature*>(pPart->GetPin(0, nullptr));
    ASSERT_NE(pPin, nullptr);
    if (pPin->GetNet() < 0) pPin->SetNet(0);
    // The count must exceed the highest net index in use before the name is set: with 5 nets and a
    // pin on net 7 it grows to 8, while a larger count stays as it is.
    pRoot->SetNetCount(std::max(pRoot->GetNetCount(), pPin->GetNet() + 1));
    pRoot->SetNetName(pPin->GetNet(), "FINDME");
  }));
  ASSERT_TRUE(Start({"/nologo", doc.string()}));
  Frame()->MoveWindow(0, 0, 1024, 768);
  Settle();
  IZoom* pZoom = View()->GetZoom();
  auto* pRoot = dynamic_cast<IIctGraphicData*>(TheSystemManager().GetGraphicData());
  auto* pPin = dynamic_cast<IPad*>(pRoot->GetPartManager()->GetPart(0)->GetPin(0, nullptr));
  ASSERT_NE(pPin, nullptr);
  POINT centre{};
  pPin->GetCenter(&centre);
  // Away from the pin first, so that the search has to bring it into view.
  RECT away = {centre.x + 5000000, centre.y + 5000000, centre.x + 5100000, centre.y + 5100000};
  pZoom->SetViewRect(&away);
  View()->Invalidate(nullptr, FALSE);
  Settle();
  const RECT pinBefore = {centre.x, centre.y, centre.x + 1, centre.y + 1};
  // Without this check the later visibility test would also pass if the search moved nothing.
  ASSERT_FALSE(pZoom->IsRectVisible(&pinBefore));

  // The script is registered before the command is sent, since SendMessage returns only once the
  // command has been handled. The controls are reached through the active page, but OK belongs to
  // the sheet itself.
  Prompts().ExpectDialog(0, DriveDialog([&](CDialogDriver& d) {
                           CDialogDriver page(d.As<CPropertySheet>()->GetActivePage());
                           page.Press(IDC_FIND_BY_NET);
                           page.Choose(IDC_FIND_NET, "FINDME");
                           Settle();
                           vx::test::ShowAndShootDialogIn(d.Dialog(), (folder / "find-sheet.png").string(), "en");
                           d.Press(IDOK);
                         }));
  Frame()->SendMessage(WM_COMMAND, ID_FIND);
  Settle();
  const fs::path saved = folder / "find-lines.txt";
  ASSERT_TRUE(Frame()->GetOutputBar().SaveLines(saved.string().c_str()));
  const std::vector<std::string> lines = Lines(saved);
  // The shortest accepted listing is the heading, one entry, an empty line and the total. This
  // also keeps the size() - 2 index below in range.
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines.front(), "Find:");
  EXPECT_EQ(lines[lines.size() - 2], "");
  // rfind from position 0 is a prefix test; the number after it is not checked.
  EXPECT_EQ(lines.back().rfind("Found: ", 0), 0u);
  const RECT pin = {centre.x, centre.y, centre.x + 1, centre.y + 1};
  EXPECT_TRUE(pZoom->IsRectVisible(&pin)) << "the first pin is brought into view";
  vx::test::ShootWindow(Frame(), (folder / "find.png").string());

  Prompts().ExpectDialog(0, DriveDialog([&](CDialogDriver& d) {
                           CDialogDriver page(d.As<CPropertySheet>()->GetActivePage());
                           dynamic_cast<CBCGPColorButton*>(page.Item(IDC_BACKGROUND))->SetColor(kNewBackground);
                           d.Press(IDOK);
                         }));
  Frame()->SendMessage(WM_COMMAND, ID_ENVIRONMENT);
  Settle();
  const vx::test::CShot shot = vx::test::ShootWindow(Frame(), (folder / "background.png").string());
  // The shot covers the whole frame, so the count is limited to the view's part of it.
  const CRect view = vx::test::AreaInShot(Frame(), View());
  // A quarter is enough because the board covers some of the background: an 800 by 600 view needs
  // more than 120000 matching pixels.
  EXPECT_GT(shot.Count(kNewBackground, view), view.Width() * view.Height() / 4) << "the new background";
  Stop();
}

TEST(FindSettingScreenshot, UnderXvfb) {
  // The child writes background.png last, after both dialogs have been driven.
  vwtest::ExpectShotFolderOnXvfb("FindSettingScreenshotChild.*", "find", {"background.png"});
}

}  // namespace
