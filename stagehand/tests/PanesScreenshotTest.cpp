// The seven docking panes (output, property, preview, layer, navigator, part and help) docked
// around a board view on an X server (Xvfb), one screenshot per language.
#include "FrameFixture.h"
#include "ViewFixture.h"

#include <ShotCheck.h>
#include <WindowGrab.h>
#include <XvfbRun.h>
#include <base/Language.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IPhysicLayer.h>
#include <stagehand/DynamicHelpViewBar.h>
#include <stagehand/LayerBar.h>
#include <stagehand/NavigateBar.h>
#include <stagehand/OutputBar.h>
#include <stagehand/PartBar.h>
#include <stagehand/PreviewBar.h>
#include <stagehand/PropertyGridBar.h>
#include <strakel/FeaturePropertyObjView.h>
#include <panes/LayerListBox.h>
#include <ui/TreeCtrl.h>
#include <ui/WinApp.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Runs one child process per language on a virtual X server; the child builds a small board with
// parts, docks seven panes round a view in one frame, gives the panes something to show and checks
// the grabbed picture by colours and areas. The parent passes the language in an environment
// variable and judges by the child's exit code and the picture file it leaves. In the child the
// order matters: manager and board come first, then the frame with its view, then the panes, which
// are created, docked and registered with the manager before the frame is shown. At the end they
// are unregistered before the frame is destroyed.
class CPanesView : public shtest::CTestView {
  DECLARE_DYNCREATE(CPanesView)

public:
  // The settings file removed at the end of the child test has a name beginning with this view
  // name, so change both together.
  CPanesView() : shtest::CTestView(s_pManager) { m_sViewName = "PanesScreenshot"; }
  // Must be set before the frame is created: the framework makes the view through its runtime
  // class with the default constructor, which takes no argument, so the manager can only reach it
  // this way.
  static CSystemManager* s_pManager;
};

CSystemManager* CPanesView::s_pManager = nullptr;
IMPLEMENT_DYNCREATE(CPanesView, CView)

// The captions a host gives the panes, in its own language.
const struct {
  // Becomes part of the screenshot's file name, so it has to differ between languages.
  const char* pszName;
  // Travels to the child as decimal text and is compared there to pick the captions.
  LCID lcid;
  // In the order output, property, preview, layer, navigator, part; the child picks them by index
  // when it creates the panes.
  const char* pszCaptions[6];
} kPaneLanguages[] = {{"english", 1033, {"Output", "Property", "Preview", "Layer", "Navigator", "Part"}},
                      {"simplified", 2052, {"输出", "属性", "预览", "层", "导航", "元件"}},
                      {"traditional", 1028, {"輸出", "屬性", "預覽", "圖層", "導覽", "元件"}}};

// Parts on the small board: U1 to U5, each with the pads of two of its pad layers as pins, on
// nets named in the board; the first two layers are the top and bottom copper.
void AddParts(IGraphicData* pData) {
  auto* pIct = static_cast<IIctGraphicData*>(pData);
  ILayerList* pLayers = pData->GetLayerList();
  // Names such as GND%d, and CLK%s among the nets, hold format specifiers: a pane that used a name
  // as a printf format would not show it as it stands.
  const char* const layerNames[] = {"TOP",      "BOTTOM",   "SIGNAL-2", "SIGNAL-3", "GND%d", "POWER",
                                    "MASK-TOP", "MASK-BOT", "SILK-TOP", "SILK-BOT", "DRILL", "ROUT"};
  const int layerTypes[] = {LAYER_TYPE_TOP,
                            LAYER_TYPE_BOTTOM,
                            LAYER_TYPE_SIGNAL,
                            LAYER_TYPE_SIGNAL,
                            LAYER_TYPE_POWERGROUND,
                            LAYER_TYPE_POWERGROUND,
                            LAYER_TYPE_SOLDERMASK_TOP,
                            LAYER_TYPE_SOLDERMASK_BOTTOM,
                            LAYER_TYPE_SILKSCREEN_TOP,
                            LAYER_TYPE_SILKSCREEN_BOTTOM,
                            LAYER_TYPE_DOCUMENT,
                            LAYER_TYPE_DOCUMENT};
  // Stops at the shorter of the board's layers and the 12 entries of the two tables, which must
  // stay the same length and order.
  for (int i = 0; i < pLayers->GetLayerCount() && i < 12; ++i) {
    pLayers->GetLayer(i)->SetName(layerNames[i]);
    pLayers->GetLayer(i)->SetLayerType(layerTypes[i]);
  }
  // One locked and one hidden layer give the layer pane rows in differing states.
  pLayers->GetLayer(3)->SetLocked(TRUE);
  pLayers->GetLayer(5)->SetVisible(FALSE);
  pData->SetNetCount(5);
  const char* const names[] = {"GND", "VCC", "CLK%s", "RESET", "数据"};
  for (int n = 0; n < 5; ++n) pData->SetNetName(n, names[n]);
  for (int i = 0; i < 5; ++i) {
    IPart* pPart = pIct->GetPartManager()->CreatePart(nullptr);
    pPart->SetName(("U" + std::to_string(i + 1)).c_str());
    pPart->SetKind(i);
    for (int j = 0; j < 2; ++j) {
      // Part i takes layers 2i and 2i+1: U1 gets 0 and 1, U5 gets 8 and 9. The board therefore
      // needs at least ten layers, and the first feature of each must be a pad, since neither cast
      // is checked.
      auto* pLayer = static_cast<IPhysicLayer*>(pLayers->GetLayer(2 * i + j));
      auto* pPad = static_cast<IPad*>(pLayer->GetFeatureAt(0, 0));
      pPad->SetNet(i);
      // Pins are numbered from 1, and both pads of a part are on the net with the part's own
      // index.
      pPart->AddPin(pPad, j + 1, pLayer);
    }
    pPart->CalcRects();
  }
}

// A help folder with a small index.
std::string MakeHelpFolder() {
  // The process id keeps the folders of runs at the same time apart.
  const auto folder = std::filesystem::temp_directory_path() / ("vexa-panes-help-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  // A B line is a heading whose entries follow in braces; an X line gives a title and its page,
  // split by bars. The stream is a temporary, so the file is closed and complete at the end of
  // this statement.
  std::ofstream(folder / "index.txt") << "B|User manual||\n{\nX|Getting started|start.htm\nX|Layers|layers.htm\n"
                                         "X|Navigator|navigator.htm\n}\nB|Fixture output||\n{\nX|Nails|nails.htm\n}\n";
  // The closing slash lets a file name be appended directly.
  return folder.string() + "/";
}

// Runs only as the child of the test below, on the X server it started.
VX_CHILD_TEST(PanesScreenshotChild, ShowPanesOnScreen, vx::test::kScreenshotOutVar) {
  const char* out = std::getenv(vx::test::kScreenshotOutVar);
  const char* lang = std::getenv("VX_PANES_LCID");
  // Checked before atoi, which must not be given a null pointer.
  ASSERT_NE(lang, nullptr) << "the parent names the language";
  const LCID lcid = static_cast<LCID>(std::atoi(lang));
  // Set before the manager and panes are made, so that text they choose by locale while being
  // created is in this language.
  SetThreadLocale(lcid);
  // English stays the choice when the number matches no entry.
  const char* const* pszCaptions = kPaneLanguages[0].pszCaptions;
  for (const auto& language : kPaneLanguages)
    if (language.lcid == lcid) pszCaptions = language.pszCaptions;
  CSystemManager manager(GetICreateGraphicObj());
  IGraphicData* pData = manager.GetGraphicData();
  shtest::BuildSmallBoard(pData);
  AddParts(pData);
  CPanesView::s_pManager = &manager;
  CCreateContext context;
  // Create builds a view of this class inside the frame under the id AFX_IDW_PANE_FIRST, by which
  // it is fetched below.
  context.m_pNewViewClass = RUNTIME_CLASS(CPanesView);
  auto* pFrame = new shtest::CTestFrame(&manager);
  ASSERT_TRUE(
      pFrame->Create(nullptr, "Board", WS_OVERLAPPEDWINDOW, CRect(10, 10, 1010, 750), nullptr, nullptr, 0, &context));
  auto* pView = dynamic_cast<CPanesView*>(pFrame->GetDlgItem(AFX_IDW_PANE_FIRST));
  ASSERT_NE(pView, nullptr);
  manager.SetGraphicWnd(pView);
  pFrame->SetActiveView(pView);

  // Declared after the manager, so the panes are destroyed before it when the test returns.
  COutputBar output;
  CPropertyGridBar property;
  CPreviewBar preview;
  CLayerBar layer;
  CNavigateBar navigator;
  CPartBar part;
  CDynamicHelpViewBar help;
  output.SetFunctionModuleInfo(&manager);
  property.SetFunctionModuleInfo(&manager);
  preview.SetFunctionModuleInfo(&manager);
  layer.SetFunctionModuleInfo(&manager);
  navigator.SetFunctionModuleInfo(&manager);
  part.SetFunctionModuleInfo(&manager);
  help.SetFunctionModuleInfo(&manager);
  const std::string helpFolder = MakeHelpFolder();
  help.SetHelpFolder(helpFolder.c_str());
  // Both sides have to allow docking before DockControlBar is called: the frame here, and each
  // pane in the loop below.
  pFrame->EnableDocking(CBRS_ALIGN_ANY);
  const DWORD dwStyle = WS_CHILD | WS_VISIBLE;
  ASSERT_TRUE(output.Create(pszCaptions[0], pFrame, CSize(600, 160), TRUE, 0xE805, dwStyle | CBRS_BOTTOM));
  ASSERT_TRUE(property.Create(pszCaptions[1], pFrame, CSize(260, 300), TRUE, 0xE806, dwStyle | CBRS_RIGHT));
  ASSERT_TRUE(preview.Create(pszCaptions[2], pFrame, CSize(260, 200), TRUE, 0xE807, dwStyle | CBRS_RIGHT));
  ASSERT_TRUE(layer.Create(pszCaptions[3], pFrame, CSize(220, 300), TRUE, 0xE808, dwStyle | CBRS_LEFT));
  ASSERT_TRUE(navigator.Create(pszCaptions[4], pFrame, CSize(220, 300), TRUE, 0xE809, dwStyle | CBRS_LEFT));
  ASSERT_TRUE(part.Create(pszCaptions[5], pFrame, CSize(600, 160), TRUE, 0xE80A, dwStyle | CBRS_BOTTOM));
  ASSERT_TRUE(help.Create("", pFrame, CSize(260, 200), TRUE, 0xE80B, dwStyle | CBRS_RIGHT));
  // The casts give the list one element type, as the seven panes are of different classes.
  for (CBCGPDockingControlBar* p :
       {static_cast<CBCGPDockingControlBar*>(&output), static_cast<CBCGPDockingControlBar*>(&property),
        static_cast<CBCGPDockingControlBar*>(&preview), static_cast<CBCGPDockingControlBar*>(&layer),
        static_cast<CBCGPDockingControlBar*>(&navigator), static_cast<CBCGPDockingControlBar*>(&part),
        static_cast<CBCGPDockingControlBar*>(&help)}) {
    p->EnableDocking(CBRS_ALIGN_ANY);
    pFrame->DockControlBar(p);
  }
  // The layer and help panes are not registered here; the test drives them directly through their
  // list and tree.
  manager.SetOutputWnd(&output);
  manager.SetPropertyGrid(&property);
  manager.SetPreviewWnd(&preview);
  manager.SetPartWnd(&part);
  manager.SetNavigateWnd(&navigator);
  pFrame->ShowWindow(SW_SHOW);
  pFrame->RecalcLayout();
  // Comes after the layout, as the zoom depends on the size the view was given.
  pView->ZoomHome();

  ILayerList* pLayers = pData->GetLayerList();
  auto* pLayer = static_cast<IPhysicLayer*>(pLayers->GetLayer(2));
  IFeature* pPad = pLayer->GetFeatureAt(0, 0);
  output.OutputText("Pad spacing 0.008 below the rule 0.010 (50% of nets checked)", pLayer, pPad);
  output.OutputNet("Net GND: 12 pads, 10 tracks", 3);
  // There are 100000 board units to one unit of the text, so 160000 reads 1.600 and 130000 reads
  // 1.300.
  POINT pt{160000, 130000};
  output.OutputPos("Test point at (1.600, 1.300) on the track layer", pLayers->GetLayer(10), &pt);
  output.OutputText("Plain note without a target: 焊盘 / 銲墊", nullptr, nullptr);
  // Set before the focus, because the pane reads the object's rows as soon as it takes it.
  pPad->SetPropContext(pLayer, pData);
  // The pane takes over the new view object's reference, so the test keeps no pointer to release.
  property.SetFocusObject(pPad, new CFeaturePropertyObjView(&manager, pLayer, pPad), nullptr);
  RECT board{0, 0, 340000, 260000};
  preview.ViewLocateAll(&board);
  // Lies wholly within the board, 160000 by 120000 of its 340000 by 260000, so the preview shows
  // both the outline and the red area.
  RECT visible{40000, 40000, 200000, 160000};
  preview.ViewLocateCur(&visible);
  pLayers->NotifyCallBacks(nullptr);
  layer.GetList().SetCurSel(2);
  navigator.OnMode(35015);
  part.Update(nullptr);
  help.GetTree().Expand(help.GetTree().GetRootItem(), TVE_EXPAND);
  // Grabbing before the frame is on screen could catch an unfinished picture.
  EXPECT_TRUE(vx::test::WaitUntilShown(pFrame));
  const vx::test::CShot shot = vx::test::ShootWindow(pFrame, out);
  vx::test::ExpectBoardIn(shot, vx::test::AreaInShot(pFrame, pView), RGB(0, 0, 94),
                          {RGB(220, 40, 40), RGB(230, 200, 40), RGB(40, 200, 40)}, 2000);
  // The preview: the board's outline in white, the visible part in red, on black.
  vx::test::ExpectBoardIn(shot, vx::test::AreaInShot(pFrame, &preview), RGB(0, 0, 0),
                          {RGB(255, 0, 0), RGB(255, 255, 255)}, 300);
  // Every pane docked inside the frame with room to show itself.
  for (CWnd* p : std::initializer_list<CWnd*>{&output, &property, &preview, &layer, &navigator, &part, &help}) {
    const CRect area = vx::test::AreaInShot(pFrame, p);
    CRect inside;
    inside.IntersectRect(&area, shot.GetRect());
    // A pane that sticks out of the picture loses that part in the intersection and no longer
    // equals its own area.
    EXPECT_EQ(inside, area);
    // The least sizes asked for above are 220 wide and 160 high, so the limits leave the docking
    // some room to shrink a pane.
    EXPECT_GT(area.Width(), 150);
    EXPECT_GT(area.Height(), 100);
  }
  // The manager outlives the panes and the view, so its pointers to them are cleared before their
  // windows go.
  manager.SetOutputWnd(nullptr);
  manager.SetPropertyGrid(nullptr);
  manager.SetPreviewWnd(nullptr);
  manager.SetPartWnd(nullptr);
  manager.SetNavigateWnd(nullptr);
  manager.SetGraphicWnd(nullptr);
  std::filesystem::remove_all(helpFolder);
  pFrame->DestroyWindow();
  std::filesystem::remove(std::filesystem::path(ICorekit::GetAppPath().GetString()) / "Setting" /
                          "PanesScreenshot_Draws");
}

TEST(PanesScreenshot, PanesUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  for (const auto& language : kPaneLanguages) {
    bool bKeep = false;
    std::string path = vx::test::ScreenshotPath((std::string("vexa-panes-") + language.pszName).c_str(), bKeep);
    // A kept picture gets the language in its name; otherwise the three runs would overwrite one
    // another.
    if (bKeep) path += std::string("-") + language.pszName + ".png";
    // The child inherits the environment, so this precedes the run; the last argument lets each
    // language replace the one before.
    setenv("VX_PANES_LCID", std::to_string(language.lcid).c_str(), 1);
    // The filter has to match the suite name of the child test above.
    ASSERT_EQ(vx::test::RunOnXvfb("PanesScreenshotChild.*", path), 0)
        << language.pszName << ": " << vx::test::ChildFailed(path);
    ASSERT_TRUE(std::filesystem::exists(path));
    // Catches an empty or broken-off picture file.
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
    if (!bKeep) {
      std::filesystem::remove(path);
      std::filesystem::remove(path + ".log");
    }
  }
  // Keeps the variable from reaching later tests in this process.
  unsetenv("VX_PANES_LCID");
}

}  // namespace
