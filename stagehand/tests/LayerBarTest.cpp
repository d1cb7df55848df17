// The layer pane driven as a person does: presses on the boxes of its rows, its toolbar and the
// delete question, checked against the board's layers; its rebuilds on layer-list changes; and
// the pixels of one drawn row.
#include "PaneHost.h"
#include "ViewFixture.h"

#include <IDCodeManagerWnd.h>
#include <MouseScript.h>

#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/ILayerList.h>
#include <gdi/DC.h>
#include <gdi/GdiApi.h>
#include <panes/LayerListBox.h>
#include <stagehand/LayerBar.h>
#include <testing/PromptScript.h>
#include <ui/BCGPToolBar.h>
#include <ui/WinApp.h>

#include <gtest/gtest.h>
#include <testing/HangGuard.h>

#include <string>
#include <thread>

namespace {

using shtest::CNotifyOwner;
using shtest::CPaneHost;

constexpr int h = CLayerListBox::kRowHeight;

struct CRecordingDCodeWnd : IDCodeManagerWnd {
  void SetFocusLayer(ILayer* pLayer) override { m_layers.push_back(pLayer); }
  ILayer* GetFocusLayer() override { return m_layers.empty() ? nullptr : m_layers.back(); }
  void Update() override {}
  int GetSelNo() override { return -1; }
  void UpdateSelNo() override {}
  std::vector<ILayer*> m_layers;
};

class LayerBarTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(m_owner.Make());
    for (const char* name : {"TOP", "GND", "BOTTOM"}) AddLayer(name, FALSE);
    m_host.m_manager.SetDCodeManagerWnd(&m_dcode);
    m_bar.SetFunctionModuleInfo(&m_host.m_manager);
    ASSERT_TRUE(m_bar.Create("Layer", &m_owner, CRect(0, 0, 300, 400), TRUE, 5001, WS_CHILD | WS_VISIBLE));
    Layers()->NotifyCallBacks(nullptr);
  }
  void TearDown() override { m_owner.DestroyWindow(); }

  ILayerList* Layers() { return m_host.Data()->GetLayerList(); }
  ILayer* Layer(int i) { return Layers()->GetLayer(i); }
  ILayer* AddLayer(const char* name, BOOL bVisible) {
    ILayer* p = Layers()->CreateLayer(LAYER_KIND_GRAPHIC);
    p->SetName(name);
    p->SetVisible(bVisible);
    return p;
  }
  void Press(UINT message, int nRow, int x) {
    m_bar.GetList().SendMessage(message, 0, MAKELPARAM(x, nRow * h + h / 2));
  }
  // The model's flags of every layer as one text: V visible, C current, L locked, - none.
  std::string Flags() {
    std::string s;
    for (int i = 0; i < Layers()->GetLayerCount(); ++i) {
      if (!s.empty()) s += ' ';
      s += Layer(i)->IsVisible() ? "V" : "-";
      s += Layer(i)->IsCurrent() ? "C" : "-";
      s += Layer(i)->IsLocked() ? "L" : "-";
    }
    return s;
  }

  CPaneHost m_host;
  CRecordingDCodeWnd m_dcode;
  CNotifyOwner m_owner;
  CLayerBar m_bar;
};

TEST_F(LayerBarTest, PressesOnTheBoxesChangeTheBoardAsTheRulesSay) {
  constexpr int kWork = 5, kShow = h + 5, kName = 60;
  struct Case {
    const char* name;
    std::vector<std::pair<UINT, std::pair<int, int>>> presses;  // message, row, x
    const char* flags;
  } cases[] = {
      {"work box makes the only work layer and shows it", {{WM_LBUTTONDOWN, {1, kWork}}}, "--- VC- ---"},
      {"showing the only shown layer makes it work", {{WM_LBUTTONDOWN, {2, kShow}}}, "--- --- VC-"},
      {"hiding the work layer moves work to the first shown",
       {{WM_LBUTTONDOWN, {0, kShow}}, {WM_LBUTTONDOWN, {2, kShow}}, {WM_LBUTTONDOWN, {0, kShow}}},
       "--- --- VC-"},
      {"hiding the only shown work layer leaves none",
       {{WM_LBUTTONDOWN, {1, kShow}}, {WM_LBUTTONDOWN, {1, kShow}}},
       "--- --- ---"},
      {"double click on a display box inverts it twice",
       {{WM_LBUTTONDOWN, {1, kShow}}, {WM_LBUTTONDOWN, {2, kShow}}, {WM_LBUTTONDBLCLK, {2, kShow}}},
       "--- VC- ---"},
      {"double click on a work box keeps it the work layer",
       {{WM_LBUTTONDOWN, {2, kWork}}, {WM_LBUTTONDBLCLK, {2, kWork}}},
       "--- --- VC-"},
      {"double click on a name shows only that layer as work",
       {{WM_LBUTTONDOWN, {0, kWork}},
        {WM_LBUTTONDOWN, {2, kShow}},
        {WM_LBUTTONDOWN, {1, kName}},
        {WM_LBUTTONDBLCLK, {1, kName}}},
       "--- VC- ---"},
      {"right press on a work box locks", {{WM_RBUTTONDOWN, {2, kWork}}}, "--- --- --L"},
      {"making a locked layer work unlocks it",
       {{WM_RBUTTONDOWN, {2, kWork}}, {WM_LBUTTONDOWN, {2, kWork}}},
       "--- --- VC-"},
      {"right press on the work layer's box does not lock",
       {{WM_LBUTTONDOWN, {0, kWork}}, {WM_RBUTTONDOWN, {0, kWork}}},
       "VC- --- ---"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int i = 0; i < 3; ++i) {
      Layer(i)->SetVisible(FALSE);
      Layer(i)->SetCurrent(FALSE);
      Layer(i)->SetLocked(FALSE);
    }
    Layers()->NotifyCallBacks(nullptr);
    for (const auto& [message, at] : c.presses) Press(message, at.first, at.second);
    EXPECT_EQ(Flags(), c.flags);
    for (int i = 0; i < 3; ++i) {
      const LAYER_ROW* row = m_bar.GetList().GetRow(i);
      EXPECT_EQ(row->bShown != FALSE, Layer(i)->IsVisible() != 0);
      EXPECT_EQ(row->bWork != FALSE, Layer(i)->IsCurrent() != 0);
    }
  }
}

// A person's clicks land in the list's view; they change the layers as the pane's own presses do.
TEST_F(LayerBarTest, APersonsClicksOnARowShowAndHideThatLayer) {
  m_owner.ShowWindow(SW_SHOW);
  AfxPumpMessagesUntil([] { return false; }, 30);
  vx::test::CMouseScript mouse(&m_bar.GetList());
  const CPoint showBox(h + 6, h + h / 2);
  mouse.MoveTo(showBox).LeftClick();
  EXPECT_EQ(Flags(), "--- VC- ---");
  mouse.LeftClick();
  EXPECT_EQ(Flags(), "--- --- ---");
  mouse.MoveTo(CPoint(60, 2 * h + h / 2)).DoubleClick();
  EXPECT_EQ(Flags(), "--- --- VC-");
  EXPECT_EQ(m_bar.GetList().GetCurSel(), 2);
}

TEST_F(LayerBarTest, ARightPressAwayFromTheWorkBoxSelectsTheRowAndAsksTheOwnerForTheMenu) {
  Press(WM_RBUTTONDOWN, 1, 60);
  EXPECT_EQ(m_bar.GetList().GetCurSel(), 1);
  EXPECT_EQ(m_owner.m_codes, std::vector<int>{-100});
  EXPECT_TRUE(m_host.m_grid.m_objects.empty());  // selected without a selection notification
}

TEST_F(LayerBarTest, AllOffClearsEveryWorkFlagAndAllOnMakesTheSelectedRowWork) {
  Press(WM_LBUTTONDOWN, 0, 5);
  m_bar.GetToolBar().OnClickButton(3);  // "All off": the toolbar's commands reach the pane
  EXPECT_EQ(Flags(), "--- --- ---");
  EXPECT_EQ(Layers()->GetCurrentLayerIndex(), -1);
  Press(WM_LBUTTONDOWN, 2, 60);
  m_bar.OnLayerAllOn();
  EXPECT_EQ(Flags(), "V-- V-- VC-");
  EXPECT_EQ(m_dcode.GetFocusLayer(), Layer(2));  // the new work layer's table in the D-code pane
  m_bar.OnLayerAllOff();
  m_bar.GetList().SetCurSel(-1);
  m_bar.OnLayerAllOn();
  EXPECT_EQ(Flags(), "VC- V-- V--");
}

TEST_F(LayerBarTest, SelectingARowShowsItsLayerAndARebuildKeepsTheSameLayerSelected) {
  Press(WM_LBUTTONDOWN, 1, 60);
  ASSERT_EQ(m_host.m_grid.m_objects.size(), 1u);
  EXPECT_EQ(m_host.m_grid.m_objects[0], Layer(1));
  ILayer* pNew = Layers()->CreateLayer(LAYER_KIND_DRILL);
  pNew->AddRef();
  Layers()->RemoveLayer(Layers()->IndexOf(pNew));
  Layers()->InsertLayer(0, pNew);
  Layers()->NotifyCallBacks(nullptr);
  EXPECT_EQ(m_bar.GetList().GetCount(), 4);
  EXPECT_EQ(m_bar.GetList().GetCurSel(), 2);
  EXPECT_EQ(m_bar.GetList().GetRow(2)->sName, "GND");
  EXPECT_EQ(m_host.m_grid.m_objects.size(), 1u);

  Layers()->RemoveLayer(2);
  Layers()->NotifyCallBacks(nullptr);
  EXPECT_EQ(m_bar.GetList().GetCurSel(), -1);
  EXPECT_EQ(m_host.m_grid.m_objects.size(), 1u);
}

TEST_F(LayerBarTest, AnEditInThePropertyPaneUpdatesTheRowAndRedrawsOnlyForAShownLayer) {
  Press(WM_LBUTTONDOWN, 1, 60);
  for (BOOL bShown : {FALSE, TRUE}) {
    Layer(1)->SetVisible(bShown);
    m_bar.GetList().SetShown(1, bShown);
    const int nBefore = m_host.m_view.m_nInvalidates;
    Layer(1)->SetPadColor(bShown ? RGB(1, 2, 3) : RGB(4, 5, 6));
    Layer(1)->SetName(bShown ? "SHOWN" : "HIDDEN");
    m_host.m_grid.Edited();
    EXPECT_EQ(m_bar.GetList().GetRow(1)->crPad, Layer(1)->GetPadColor());
    EXPECT_EQ(m_bar.GetList().GetRow(1)->sName, bShown ? "SHOWN" : "HIDDEN");
    EXPECT_EQ(m_host.m_view.m_nInvalidates - nBefore, bShown ? 1 : 0);
  }
}

TEST_F(LayerBarTest, DeletingTheWorkLayerAsksFirstAndMarksTheDocument) {
  Layer(1)->SetName("G%s%d");
  Press(WM_LBUTTONDOWN, 1, 5);
  vx::test::Prompts().ExpectMessage(IDNO);
  m_bar.OnDeleteLayer();
  EXPECT_EQ(Layers()->GetLayerCount(), 3);
  EXPECT_FALSE(m_host.m_view.m_bModified);
  ASSERT_EQ(vx::test::Prompts().GetShown().size(), 1u);
  EXPECT_EQ(vx::test::Prompts().GetShown()[0].sText, "Delete Layer G%s%d? (cannot undo)");
  EXPECT_EQ(vx::test::Prompts().GetShown()[0].nType & 0xF, static_cast<UINT>(MB_YESNO));

  vx::test::Prompts().ExpectMessage(IDYES);
  m_bar.OnDeleteLayer();
  ASSERT_EQ(Layers()->GetLayerCount(), 2);
  EXPECT_EQ(m_bar.GetList().GetCount(), 2);
  EXPECT_EQ(m_bar.GetList().GetRow(1)->sName, "BOTTOM");
  EXPECT_TRUE(m_host.m_view.m_bModified);

  shtest::CStateCmdUI ui;
  m_bar.OnUpdateDeleteLayer(&ui);
  EXPECT_EQ(ui.m_nEnabled, 0);  // no work layer is left
  m_bar.OnDeleteLayer();        // and nothing is asked
}

TEST_F(LayerBarTest, NotificationsFromAWorkerRebuildOnTheUserInterfaceThreadInCallOrder) {
  std::thread worker([this] {
    for (int i = 0; i < 20; ++i) {
      Layer(0)->SetName(("TOP" + std::to_string(i)).c_str());
      Layers()->NotifyCallBacks(nullptr);
    }
  });
  worker.join();
  EXPECT_EQ(m_bar.GetList().GetRow(0)->sName, "TOP");  // nothing rebuilt off the UI thread
  Layer(0)->SetName("LAST");
  m_bar.OnLayerListChange(Layers());  // a UI-thread call waits behind the queued ones
  EXPECT_EQ(m_bar.GetList().GetRow(0)->sName, "TOP");
  ASSERT_TRUE(
      AfxPumpMessagesUntil([this] { return m_bar.GetList().GetRow(0)->sName == "LAST"; }, vx::test::kHangGuardMs));
}

// A bitmap of one row's size that a list draws rows into.
class CRowCanvas {
public:
  static constexpr int w = 200;
  CRowCanvas() : m_bits(static_cast<size_t>(w * h), 0), m_hBitmap(::CreateBitmap(w, h, 1, 32, m_bits.data())) {
    m_dc.CreateCompatibleDC(nullptr);
    m_hOld = ::SelectObject(m_dc.m_hDC, m_hBitmap);
  }
  ~CRowCanvas() {
    ::SelectObject(m_dc.m_hDC, m_hOld);
    ::DeleteObject(m_hBitmap);
  }
  void Draw(const LAYER_ROW& row) {
    DRAWITEMSTRUCT dis{};
    dis.itemAction = ODA_DRAWENTIRE;
    dis.pDC = &m_dc;
    dis.rcItem = CRect(0, 0, w, h);
    dis.itemData = reinterpret_cast<ULONG_PTR>(&row);
    m_list.DrawItem(&dis);
  }
  COLORREF Pixel(int x, int y) { return m_dc.GetPixel(x, y); }
  // The pixels of the name's part of the row in the colour cr.
  int NameInk(COLORREF cr) {
    int n = 0;
    for (int x = 3 * h + 8; x < w; ++x)
      for (int y = 0; y < h; ++y) n += Pixel(x, y) == cr;
    return n;
  }

private:
  CLayerListBox m_list;
  std::vector<DWORD> m_bits;
  HBITMAP m_hBitmap;
  CDC m_dc;
  HGDIOBJ m_hOld = nullptr;
};

// One row drawn into a bitmap: the work layer, shown, lines and pads in their colours, with a
// selection; then the same row hidden and locked.
TEST(LayerRowPixels, WorkBoxDisplayBoxArrowAndLockAreWhereTheRowPutsThem) {
  CRowCanvas canvas;
  auto pixel = [&canvas](int x, int y) { return canvas.Pixel(x, y); };
  LAYER_ROW row;
  row.crLine = RGB(200, 0, 0);
  row.crPad = RGB(0, 0, 200);
  row.bWork = row.bShown = row.bHasSelection = row.bLinesShown = row.bPadsShown = TRUE;
  row.sName = "TOP";
  row.nType = LAYER_TYPE_TOP;
  canvas.Draw(row);

  EXPECT_EQ(pixel(0, 0), RGB(0, 0, 255));  // outer work frame
  EXPECT_EQ(pixel(1, 7), RGB(0, 0, 255));  // inner work frame
  EXPECT_EQ(pixel(7, 7), RGB(0, 255, 0));  // work square
  EXPECT_EQ(pixel(3, 3), ::GetSysColor(COLOR_WINDOW));
  const int bx = h + 2 + 1;                       // the display box's inner square
  EXPECT_EQ(pixel(bx, 1), RGB(0, 0, 0));          // its frame
  EXPECT_EQ(pixel(bx + 10, 11), RGB(0, 0, 200));  // pads below the diagonal
  EXPECT_EQ(pixel(bx + 1, 9), RGB(200, 0, 0));    // lines above it
  EXPECT_EQ(pixel(bx + 4, 5), RGB(255, 255, 0));  // the selection arrow
  EXPECT_GT(canvas.NameInk(RGB(139, 0, 0)), 0);

  row.bWork = row.bShown = FALSE;
  row.bLocked = TRUE;
  canvas.Draw(row);
  EXPECT_EQ(pixel(bx + 10, 11), ::GetSysColor(COLOR_WINDOW));  // a hidden layer's box is empty
  EXPECT_EQ(pixel(bx + 4, 5), RGB(192, 192, 0));               // the dimmed arrow
  EXPECT_NE(pixel(7, 7), RGB(0, 255, 0));
  EXPECT_NE(pixel(7, 7), ::GetSysColor(COLOR_WINDOW));  // the lock icon
}

// The name fits the row: underscores and descenders, which sit below the baseline, are drawn
// inside it.
TEST(LayerRowPixels, UnderscoresOfANameAreDrawnInsideTheRow) {
  CRowCanvas canvas;
  LAYER_ROW row;
  row.sName = "____";
  row.nType = LAYER_TYPE_TOP;
  canvas.Draw(row);
  EXPECT_GE(canvas.NameInk(RGB(139, 0, 0)), 10);
}

}  // namespace
