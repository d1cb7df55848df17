// The output pane: lines and their targets, next with its wrap, double clicks, the moves of the
// view, the context menu and its options, saving, marking and highlighting, lines from workers.
#include "PaneFixture.h"
#include "ViewFixture.h"
#include "panes/OutputListBox.h"
#include "res/StagehandResource.h"

#include <boardkeep/IGraphicFeature.h>
#include <boardkeep/ILayerListCallBack.h>
#include <boardkeep/IPhysicLayer.h>
#include <corekit/IMath.h>
#include <corekit/IReg.h>
#include <gdi/DC.h>
#include <stagehand/OutputBar.h>
#include <stagehand/PaneNotify.h>
#include <stagehand/SystemManager.h>
#include <testing/DiskFull.h>
#include <testing/PromptScript.h>
#include <ui/WinApp.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <fstream>
#include <sstream>
#include <thread>

using vx::test::Prompts;

namespace {

// Drives COutputBar, docked in a frame, over a small board and a view that records the moves asked
// of it. Tests write lines through the Output calls, then act through NextSel, double clicks, the
// context menu or direct calls, and check the list, the layers and the view. Answers to menus,
// message boxes and file dialogs are queued in Prompts before the action that opens them. The list
// is touched on the user interface thread alone: lines from a worker wait until that thread takes
// them in.
constexpr UINT kPaneId = 0xE805;

/// Stands for the layer pane: counts the notifications of the layer list.
class CCountingListener : public ILayerListCallBack {
public:
  void OnLayerListChange(ILayerList*) override { ++m_nChanges; }
  int m_nChanges = 0;
};

class OutputBarTest : public ::testing::Test {
protected:
  void SetUp() override {
    shtest::BuildSmallBoard(m_manager.GetGraphicData());
    m_manager.SetGraphicWnd(&m_view);
    m_pBar = new COutputBar;
    // Test processes share the settings: every test starts from the default options and leaves
    // them behind.
    SetDefaultOptions(List());
    // The pane gets its manager before its window is created, and the manager learns of the pane
    // as output window once that window exists.
    m_pBar->SetFunctionModuleInfo(&m_manager);
    m_pFrame = new shtest::CPaneFrame;
    ASSERT_TRUE(m_pFrame->CreateWithPane(*m_pBar, "Output", kPaneId));
    m_manager.SetOutputWnd(m_pBar);
  }

  void TearDown() override {
    SetDefaultOptions(List());
    // The manager must let go of the pane before the pane is deleted.
    m_manager.SetOutputWnd(nullptr);
    // A frame window deletes itself when it is destroyed, so m_pFrame lives on the heap and has no
    // delete here. The pane does need one, and it comes after its window has gone with the frame.
    m_pFrame->DestroyWindow();
    delete m_pBar;
    // m_view is declared after m_manager and so is destroyed before it; the manager must not keep
    // the pointer.
    m_manager.SetGraphicWnd(nullptr);
  }

  // Takes the list as a parameter because the options test also resets a second pane.
  static void SetDefaultOptions(COutputListBox& list) {
    list.m_bCloseOtherLayer = FALSE;
    list.m_bSetFocusFeature = FALSE;
    list.m_bPanOnly = TRUE;
  }

  COutputListBox& List() { return *m_pBar->GetList(); }
  ILayerList* Layers() { return m_manager.GetGraphicData()->GetLayerList(); }
  ILayer* Layer(int i) { return Layers()->GetLayer(i); }
  /// The pad of layer i (each of the first eleven layers holds one).
  IFeature* Pad(int i) { return static_cast<IPhysicLayer*>(Layer(i))->GetFeatureAt(0, 0); }
  POINT PadCenter(int i) {
    RECT rc;
    Pad(i)->GetRect(&rc, Layer(i));
    return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
  }
  std::vector<CString> ShownTexts() {
    std::vector<CString> texts;
    for (const auto& shown : Prompts().GetShown()) texts.push_back(shown.sText);
    return texts;
  }
  std::string Path(const char* name) { return (m_dir / name).string(); }

  CSystemManager m_manager{GetICreateGraphicObj()};
  shtest::CMoveRecordingView m_view;
  shtest::CPaneFrame* m_pFrame = nullptr;
  COutputBar* m_pBar = nullptr;
  // The process id keeps test processes that run side by side out of each other's files. An
  // existing directory is no error for create_directories.
  std::filesystem::path m_dir = [] {
    auto dir = std::filesystem::temp_directory_path() / ("vexa-output-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
  }();
};

TEST_F(OutputBarTest, LinesKeepTheirTargetsAndShowLiveOnesInGreen) {
  const POINT pt{1000, 2000};
  // A feature needs its layer to be a target; with a null layer the line stays plain text. A
  // position is the other way round: it needs its point, and the layer may be null.
  m_pBar->OutputText("plain text", nullptr, Pad(0));
  m_pBar->OutputNet("net 7", 7);
  m_pBar->OutputNet("no net", -1);
  m_pBar->OutputPos("position", nullptr, const_cast<POINT*>(&pt));
  m_pBar->OutputPos("nowhere", Layer(0), nullptr);
  // The percent signs check that the text is stored as it is and not used as a format.
  m_pBar->OutputText("100% pad %s", Layer(1), Pad(1));
  m_pBar->RunPending();
  ASSERT_EQ(List().GetCount(), 6);
  const struct {
    int nLine;
    bool bTarget;
    bool bGreen;
  } cases[] = {{0, false, false}, {1, true, true},   {2, false, false},
               {3, true, true},   {4, false, false}, {5, true, true}};
  for (const auto& c : cases) {
    EXPECT_EQ(List().GetTarget(c.nLine) != nullptr, c.bTarget) << c.nLine;
    EXPECT_EQ(List().GetLineColor(c.nLine) == RGB(0, 128, 0), c.bGreen) << c.nLine;
  }
  CString sText;
  List().GetText(5, sText);
  EXPECT_EQ(sText, "100% pad %s");
  EXPECT_EQ(List().GetCurSel(), 5) << "a feature line is selected";

  // A feature taken off the board is held by the line alone: drawn plain, skipped by next.
  IFeature* pPad = Pad(1);
  // This reference keeps the pad alive while the board gives up its own. The count of 2 is then
  // this one and the one held by the line, and Release leaves the line as the last holder.
  pPad->AddRef();
  static_cast<IPhysicLayer*>(Layer(1))->GetLogicLayer(0)->RemovePad(0);
  EXPECT_EQ(pPad->GetRefCount(), 2);
  pPad->Release();
  EXPECT_EQ(List().GetLineColor(5), ::GetSysColor(COLOR_WINDOWTEXT));
  m_pBar->ResetContent();
  EXPECT_EQ(List().GetCount(), 0);
}

TEST_F(OutputBarTest, NextGoesToTargetsInOrderAndWrapsAfterTheMessage) {
  const POINT pt{5000, 6000};
  m_pBar->OutputNet("heading", -1);
  m_pBar->OutputPos("first", nullptr, const_cast<POINT*>(&pt));
  m_pBar->OutputNet("plain", -1);
  m_pBar->OutputText("second", Layer(2), Pad(2));
  m_pBar->OutputNet("tail", -1);
  m_pBar->RunPending();
  // A feature line selects itself when it arrives, so the selection is cleared after the output to
  // make next start from the top.
  List().SetCurSel(-1);
  m_pBar->NextSel(1);
  EXPECT_EQ(List().GetCurSel(), 1);
  m_pBar->NextSel(1);
  EXPECT_EQ(List().GetCurSel(), 3);
  Prompts().ExpectMessage(IDOK);
  m_pBar->NextSel(1);
  EXPECT_EQ(List().GetCurSel(), 1);
  EXPECT_EQ(ShownTexts(), std::vector<CString>{"Find to the end."});
  m_pBar->NextSel(0);
  m_pBar->NextSel(0);
  EXPECT_EQ(List().GetCurSel(), 1) << "wraps silently without the message flag";
  // Five calls of NextSel found a target, and each moved the view once, the wrapped ones included.
  ASSERT_EQ(m_view.m_moves.size(), 5u);
  EXPECT_EQ(m_view.m_moves[0].x, 5000);
  EXPECT_EQ(m_view.m_moves[1].x, PadCenter(2).x);
}

TEST_F(OutputBarTest, NextWithoutTargetsShowsTheMessageOnceAndClearsTheSelection) {
  m_pBar->OutputNet("a", -1);
  m_pBar->OutputNet("b", -1);
  // Starting in the middle makes the search cross the end and come back. It has to stop after one
  // turn, with a single message, when no line has a target.
  List().SetCurSel(1);
  Prompts().ExpectMessage(IDOK);
  m_pBar->NextSel(1);
  EXPECT_EQ(List().GetCurSel(), -1);
  EXPECT_EQ(Prompts().GetShown().size(), 1u);
  EXPECT_TRUE(m_view.m_moves.empty());
}

TEST_F(OutputBarTest, DoubleClickOnAPositionActivatesItsLayerAndCentresOnly) {
  const POINT pt{12345, 67890};
  m_pBar->OutputPos("no layer", nullptr, const_cast<POINT*>(&pt));
  m_pBar->OutputPos("layer 3", Layer(3), const_cast<POINT*>(&pt));
  List().m_bCloseOtherLayer = TRUE;
  CCountingListener listener;
  // The listener is a local object, so it must be removed from the layer list before the test
  // ends.
  Layers()->AddCallBack(&listener);
  const CRect before = m_view.Visible();
  CRect row;
  List().GetItemRect(0, &row);
  // The click lands two pixels inside the row, since the list finds the line from the position of
  // the mouse.
  List().SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(row.left + 2, row.top + 2));
  ASSERT_EQ(m_view.m_moves.size(), 1u);
  EXPECT_EQ(m_view.m_moves[0].y, 67890);
  EXPECT_TRUE(Layer(0)->IsVisible()) << "a position without a layer leaves the layers alone";

  List().GetItemRect(1, &row);
  List().SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(row.left + 2, row.top + 2));
  EXPECT_EQ(m_view.m_moves.size(), 2u);
  // With close-other on, layer 3 alone stays visible and becomes current. That touches many
  // layers, yet the listener hears of it once.
  for (int i = 0; i < Layers()->GetLayerCount(); ++i) {
    EXPECT_EQ(Layer(i)->IsVisible() != 0, i == 3) << i;
    EXPECT_EQ(Layer(i)->IsCurrent() != 0, i == 3) << i;
  }
  EXPECT_EQ(m_view.Visible(), before) << "a position never zooms";
  EXPECT_EQ(listener.m_nChanges, 1) << "the layer pane rebuilds once";
  List().SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(row.left + 2, row.top + 2));
  EXPECT_EQ(listener.m_nChanges, 1) << "nothing changed, nothing told";
  Layers()->RemoveCallBack(&listener);
}

TEST_F(OutputBarTest, MovingToAFeaturePansOrFitsItsRectangleGrownBy20000) {
  CRect pad;
  Pad(4)->GetRect(&pad, Layer(4));
  // Pan only keeps the scale and moves the centre; otherwise the view also zooms to the pad with
  // 20000 added on every side.
  for (const BOOL bPanOnly : {TRUE, FALSE}) {
    m_view.m_moves.clear();
    const CRect before = m_view.Visible();
    m_pBar->MoveToFeature(Layers(), 0, &m_view, Layer(4), Pad(4), 1, bPanOnly);
    ASSERT_EQ(m_view.m_moves.size(), 1u);
    EXPECT_EQ(m_view.m_moves[0].x, (pad.left + pad.right) / 2);
    EXPECT_EQ(m_view.m_pFocus, Pad(4));
    const CRect after = m_view.Visible();
    if (bPanOnly) {
      EXPECT_EQ(after, before);
    } else {
      CRect fit = pad;
      fit.InflateRect(20000, 20000);
      EXPECT_TRUE(IMath::RectInRect(&after, &fit));
      // The upper limit shows that the view did not stay zoomed out. A pad 1000 wide gives a
      // rectangle of 41000, so the shorter side of the view may be 43000 at most.
      EXPECT_LE(std::min(after.Width(), after.Height()), fit.Width() + 2000);
    }
  }
  // One preview refresh for each pass of the loop.
  EXPECT_EQ(m_view.m_nPreviews, 2);
  EXPECT_TRUE(Layer(4)->IsCurrent());
  EXPECT_TRUE(Layer(0)->IsVisible()) << "other layers stay shown without close-other";
}

TEST_F(OutputBarTest, AFeatureOnALayerOutsideTheBoardDoesNothing) {
  ILayer* pStray = GetICreateGraphicObj()->CreateLayer(LAYER_KIND_GRAPHIC);
  // Close-other is set, so the board layers would be hidden if the layer were not looked up in the
  // list first.
  m_pBar->MoveToFeature(Layers(), 1, &m_view, pStray, Pad(0), 1, 1);
  EXPECT_TRUE(m_view.m_moves.empty());
  EXPECT_TRUE(Layer(0)->IsVisible());
  // No layer list took this layer, so the test gives up the reference itself.
  pStray->Release();
}

TEST_F(OutputBarTest, MovingToANetZoomsHomeOnlyWhenItLiesOutsideTheView) {
  static_cast<IGraphicFeature*>(Pad(0))->SetNet(3);
  static_cast<IGraphicFeature*>(Pad(1))->SetNet(3);
  m_pBar->MoveToNet(3);
  EXPECT_EQ(m_view.GetDraw()->GetBrowseNetMode(), 1);
  EXPECT_EQ(m_view.GetDraw()->GetBrowseNet(), 3);
  EXPECT_EQ(m_view.m_nZoomHome, 0) << "the net lies inside the shown area";
  ASSERT_EQ(m_view.m_moves.size(), 1u);

  RECT tiny{0, 0, 1000, 1000};
  // The view now shows a square of 1000, too small to hold the pads of net 3, whereas the fixture
  // starts with 400000.
  m_view.m_pZoom->SetViewRect(&tiny);
  m_pBar->MoveToNet(3);
  EXPECT_EQ(m_view.m_nZoomHome, 1);
  m_pBar->MoveToNet(99);
  EXPECT_EQ(m_view.m_nZoomHome, 2) << "a net with nothing drawn zooms home";
}

TEST_F(OutputBarTest, ContextMenuOptionsToggleShowTheirChecksAndPersist) {
  vx::MenuPrompt shown;
  Prompts().ExpectMenu([&](const vx::MenuPrompt& p) {
    // The menu is copied and checked after the call. It shows the state before the choice, so item
    // 9 is still unchecked although the option ends up on.
    shown = p;
    return ID_OUTPUT_CLOSE_OTHER_LAYER;
  });
  m_pBar->SendMessage(WM_CONTEXTMENU, 0, MAKELPARAM(10, 10));
  ASSERT_EQ(shown.items.size(), 12u);
  EXPECT_EQ(shown.items[0].sText, "Clear all");
  EXPECT_FALSE(shown.items[1].bEnabled) << "Clear one row needs a selected line";
  EXPECT_TRUE(shown.items[11].bChecked);
  EXPECT_FALSE(shown.items[9].bChecked);
  EXPECT_TRUE(List().m_bCloseOtherLayer);

  Prompts().ExpectMenu(ID_OUTPUT_PAN_ONLY);
  m_pBar->SendMessage(WM_CONTEXTMENU, 0, MAKELPARAM(10, 10));
  EXPECT_FALSE(List().m_bPanOnly);
  {
    // The second pane has no window: the constructor alone loads the options, so they must have
    // been written when they were chosen.
    COutputBar other;  // kept when chosen, while the pane still lives
    EXPECT_TRUE(other.GetList()->m_bCloseOtherLayer);
    EXPECT_FALSE(other.GetList()->m_bPanOnly);
    EXPECT_FALSE(other.GetList()->m_bSetFocusFeature);
    SetDefaultOptions(*other.GetList());
  }
  // With the stored values deleted, the next pane can take its options from nowhere but its own
  // defaults.
  HKEY hKey = IReg::GetRegStoreKey("Vexa-Cam\\Stagehand\\OutputBar");
  for (const char* pszName : {"m_bCloseOtherLayer", "m_bSetFocusFeature", "m_bPanOnly"}) RegDeleteValue(hKey, pszName);
  RegCloseKey(hKey);
  COutputBar fresh;
  EXPECT_FALSE(fresh.GetList()->m_bCloseOtherLayer) << "the defaults stand without settings";
  EXPECT_FALSE(fresh.GetList()->m_bSetFocusFeature);
  EXPECT_TRUE(fresh.GetList()->m_bPanOnly);
}

TEST_F(OutputBarTest, ClearOneRowRemovesTheSelectedLineAndReleasesItsTarget) {
  // The line holds a reference of its own to the pad. Comparing with the count from before shows
  // that it is taken once and given back when the line goes.
  const LONG nBefore = Pad(0)->GetRefCount();
  m_pBar->OutputText("a", Layer(0), Pad(0));
  m_pBar->OutputNet("b", 2);
  EXPECT_EQ(Pad(0)->GetRefCount(), nBefore + 1);
  m_pBar->RunPending();
  List().SetCurSel(0);
  Prompts().ExpectMenu(ID_OUTPUT_CLEAR_ONE);
  m_pBar->SendMessage(WM_CONTEXTMENU, 0, MAKELPARAM(10, 10));
  EXPECT_EQ(List().GetCount(), 1);
  EXPECT_EQ(Pad(0)->GetRefCount(), nBefore);
}

TEST_F(OutputBarTest, SaveAsWritesTheTextsWithCrLfAndReportsAFileItCannotWrite) {
  m_pBar->OutputText("first 50%", Layer(0), Pad(0));
  m_pBar->OutputNet("第二", 4);
  const std::string path = Path("lines.txt");
  // The two answers are used in turn: first the menu command, then the file dialog it opens.
  Prompts().ExpectMenu(ID_OUTPUT_SAVE_AS).ExpectFileSave(path.c_str());
  m_pBar->SendMessage(WM_CONTEXTMENU, 0, MAKELPARAM(10, 10));
  // Binary mode keeps the line ends as they were written, so the comparison sees the real CR LF.
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  EXPECT_EQ(bytes.str(), "first 50%\r\n第二\r\n");

  Prompts().ExpectMessage(IDOK);
  // The folder does not exist and is not created, so opening fails and the message appears.
  EXPECT_FALSE(m_pBar->SaveLines(Path("missing/folder/lines.txt").c_str()));
  EXPECT_EQ(ShownTexts().back(), "Fail to open file!");
  Prompts().ExpectMessage(IDOK);
  {
    // The disk counts as full until this object leaves the block. The size check after it shows
    // that the earlier content was not cut short.
    vx::test::CDiskFull full;  // a save that cannot be written whole keeps the old file
    EXPECT_FALSE(m_pBar->SaveLines(path.c_str()));
  }
  EXPECT_EQ(std::filesystem::file_size(path), bytes.str().size());

  m_pBar->ResetContent();
  // An empty list is no failure: it replaces the old lines with an empty file.
  EXPECT_TRUE(m_pBar->SaveLines(path.c_str()));
  EXPECT_EQ(std::filesystem::file_size(path), 0u);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir), std::filesystem::directory_iterator()), 1)
      << "no temporary file is left";
  std::filesystem::remove_all(m_dir);
}

TEST_F(OutputBarTest, MarkAllMarksLiveFeaturesAndPositionsAndCancelRemovesThem) {
  const POINT pt{7000, 8000};
  // This mark comes from no output line. It shows that Mark all clears every layer first, not just
  // the layers named in the list.
  Layer(5)->AddMark(POINT{1, 1});
  m_pBar->OutputText("pad", Layer(0), Pad(0));
  m_pBar->OutputPos("pos", Layer(1), const_cast<POINT*>(&pt));
  // Without a layer there is nowhere to put a mark, and a net line gives none either, so layers 0
  // and 1 end with one mark each.
  m_pBar->OutputPos("pos without layer", nullptr, const_cast<POINT*>(&pt));
  m_pBar->OutputNet("net", 1);
  Prompts().ExpectMenu(ID_OUTPUT_MARK_ALL);
  m_pBar->SendMessage(WM_CONTEXTMENU, 0, MAKELPARAM(10, 10));
  ASSERT_EQ(Layer(0)->GetMarkCount(), 1);
  POINT mark;
  Layer(0)->GetMark(&mark, 0);
  EXPECT_EQ(mark.x, PadCenter(0).x);
  EXPECT_EQ(mark.y, PadCenter(0).y);
  ASSERT_EQ(Layer(1)->GetMarkCount(), 1);
  Layer(1)->GetMark(&mark, 0);
  EXPECT_EQ(mark.x, 7000);
  EXPECT_EQ(Layer(5)->GetMarkCount(), 0) << "marking starts by cancelling every mark";

  Prompts().ExpectMenu(ID_OUTPUT_CANCEL_MARK_ALL);
  m_pBar->SendMessage(WM_CONTEXTMENU, 0, MAKELPARAM(10, 10));
  EXPECT_EQ(Layer(0)->GetMarkCount() + Layer(1)->GetMarkCount(), 0);
}

TEST_F(OutputBarTest, HighlightAllSelectsFeaturesAndTheNetsOnCopperLayers) {
  Layer(0)->SetLayerType(LAYER_TYPE_TOP);
  Layer(1)->SetLayerType(LAYER_TYPE_SILKSCREEN_TOP);
  Layer(2)->SetLayerType(LAYER_TYPE_BOTTOM);
  // The three pads share net 9 and differ in the type of their layer, so the type alone decides
  // which of them the net line selects. Pad 4 is selected through its own line.
  for (int i : {0, 1, 2}) static_cast<IGraphicFeature*>(Pad(i))->SetNet(9);
  m_pBar->OutputNet("net 9", 9);
  m_pBar->OutputText("pad 4", Layer(4), Pad(4));
  m_pBar->DoSelectAll(TRUE);
  EXPECT_TRUE(Pad(0)->IsSelected());
  EXPECT_FALSE(Pad(1)->IsSelected()) << "silkscreen is no copper";
  EXPECT_TRUE(Pad(2)->IsSelected());
  EXPECT_TRUE(Pad(4)->IsSelected());
  m_pBar->DoSelectAll(FALSE);
  EXPECT_FALSE(Pad(0)->IsSelected() || Pad(2)->IsSelected() || Pad(4)->IsSelected());
}

TEST_F(OutputBarTest, LinesFromAWorkerArriveOnTheUserInterfaceThreadInOrder) {
  std::thread worker([this] {
    // Output and reset keep their order across threads: this line is dropped by the reset, and the
    // lines after it stay.
    m_pBar->OutputNet("stale", 1);
    m_pBar->ResetContent();
    for (int i = 0; i < 50; ++i) m_pBar->OutputText(std::to_string(i).c_str(), Layer(0), Pad(0));
  });
  // After the join all calls of the worker are over, so an empty list means that its lines are
  // waiting, not that they are still to come.
  worker.join();
  EXPECT_EQ(List().GetCount(), 0) << "nothing touches the list off its thread";
  // A call on the user interface thread first takes in the waiting lines and then adds its own: 50
  // and 1 make 51, with this one last.
  m_pBar->OutputNet("last", -1);
  ASSERT_EQ(List().GetCount(), 51);
  CString sText;
  List().GetText(0, sText);
  EXPECT_EQ(sText, "0");
  List().GetText(50, sText);
  EXPECT_EQ(sText, "last");
  EXPECT_EQ(AfxGetOffThreadWidgetAccessCount(), 0);
}

TEST_F(OutputBarTest, AHiddenPaneAsksItsParentToShowIt) {
  // The fixture leaves the frame hidden, and a pane in a hidden frame is not visible either.
  // Without this call the first line would already ask for the pane to be shown.
  m_pFrame->ShowWindow(SW_SHOW);
  m_pBar->OutputNet("shown", -1);
  EXPECT_TRUE(m_pFrame->m_notifications.empty());
  m_pBar->ShowWindow(SW_HIDE);
  m_pBar->OutputNet("hidden", -1);
  EXPECT_EQ(m_pFrame->m_notifications, std::vector<int>{PANE_NOTIFY_SHOW});
}

TEST_F(OutputBarTest, RowsDrawLiveTargetsGreenAndSelectionInTheHighlightColours) {
  m_pBar->OutputNet("NNNNNNNN", 1);
  // Both rows have the same text, so the target alone accounts for a difference in colour.
  m_pBar->OutputNet("NNNNNNNN", -1);
  CBitmap bitmap;
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  bitmap.CreateBitmap(120, 20, 1, 32, nullptr);
  CBitmap* pOld = dc.SelectObject(&bitmap);
  // Draws one row and returns the set of colours found in it. The bitmap is not cleared between
  // calls, so DrawItem must paint the whole rectangle, or colours of the previous row would turn
  // up in the set.
  const auto colours = [&](int nLine, UINT nState) {
    DRAWITEMSTRUCT dis{};
    dis.itemID = static_cast<UINT>(nLine);
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = nState;
    dis.pDC = &dc;
    dis.rcItem = CRect(0, 0, 120, 20);
    List().DrawItem(&dis);
    std::set<COLORREF> seen;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 120; ++x) seen.insert(dc.GetPixel(x, y));
    return seen;
  };
  const std::set<COLORREF> green{::GetSysColor(COLOR_WINDOW), RGB(0, 128, 0)};
  const std::set<COLORREF> plain{::GetSysColor(COLOR_WINDOW), ::GetSysColor(COLOR_WINDOWTEXT)};
  const std::set<COLORREF> selected{::GetSysColor(COLOR_HIGHLIGHT), ::GetSysColor(COLOR_HIGHLIGHTTEXT)};
  EXPECT_EQ(colours(0, 0), green);
  EXPECT_EQ(colours(1, 0), plain);
  // The selection overrides the green of a live target.
  EXPECT_EQ(colours(0, ODS_SELECTED), selected);
  // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
  // back first.
  dc.SelectObject(pOld);
}

}  // namespace
