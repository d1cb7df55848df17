// The layer preview hosted by a dialog: a corpus layer painted with the copies of its live step
// units, the home view, zooming by two clicks and by keys, the callback's view of the cursor and
// of the drawing order, the view tools run without host services, and the services forwarded
// from a host.
#include <DialogScript.h>
#include <MouseScript.h>
#include <RecordingHost.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IPhysicLayer.h>
#include <common/BoardUnits.h>
#include <corekit/IZoom.h>
#include <gtest/gtest.h>
#include <stagehand/UnitInfo.h>
#include <strakel/FunctionE_MoveScreen.h>
#include <strakel/FunctionE_Ruler.h>
#include <strakel/FunctionE_ZoomArea.h>
#include <strakel/FunctionE_ZoomInOut.h>
#include <strakel/PhysicLayerEditor.h>
#include <testing/PromptScript.h>
#include <ui/ClientDC.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <vector>

#include "PreviewHost.h"

using previewtest::CCorpusBoard;
using previewtest::CLogCallBack;
using previewtest::CPreviewHostDlg;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// Opens the host dialog, runs the test's actions on it and closes it.
void WithHost(const std::function<void(CPreviewHostDlg&)>& actions) {
  // The script is registered first because DoModal blocks until the dialog closes. The actions run
  // inside DoModal, on the live dialog, and the cancel press afterwards is what lets it return.
  // Capturing `actions` by reference is fine, as the script ends before this function does.
  CPreviewHostDlg dlg;
  Prompts().ExpectDialog(previewtest::IDD_PREVIEW_HOST, DriveDialog([&actions](CDialogDriver& d) {
                           actions(*d.As<CPreviewHostDlg>());
                           d.Press(IDCANCEL);
                         }));
  dlg.DoModal();
}

// The part of the board now in view, in board units. The client rectangle is converted from pixels
// through the current zoom, so the result changes with each zoom or pan and must be read again
// afterwards.
CRect Visible(CLayerPreviewCtrl& preview) {
  RECT rc;
  preview.GetZoom()->GetClientRect(&rc);
  preview.GetZoom()->DPtoLP(&rc);
  CRect visible(rc);
  // The conversion may swap the edges when the axes run in opposite directions; PtInRect and the
  // width comparisons need left < right and top < bottom.
  visible.NormalizeRect();
  return visible;
}

// The home rectangle expected for some content: a fortieth of the longer side is added on all four
// sides, by integer division. For 1000 x 400 the margin is 25, giving 1050 x 450.
CRect Grown(const CRect& rc) {
  CRect grown(rc);
  const LONG nMargin = std::max(rc.Width(), rc.Height()) / 40;
  grown.InflateRect(nMargin, nMargin);
  return grown;
}

// What DoDraw paints into a bitmap of the client size, black at first.
class CRendered {
public:
  // Takes a snapshot: the pixels are copied once and do not follow later changes of the preview.
  // The zoom is borrowed, not copied, so Count converts with the zoom of the moment; changing the
  // view between taking the picture and counting would look in the wrong place.
  explicit CRendered(CLayerPreviewCtrl& preview) : m_pZoom(preview.GetZoom()) {
    CRect client;
    preview.GetClientRect(&client);
    m_nWidth = client.Width();
    m_nHeight = client.Height();
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = m_nWidth;
    // A negative height makes the bitmap top-down, so row 0 is the top line and pixel (x, y) is at
    // y * width + x, which is how Count indexes it.
    bmi.bmiHeader.biHeight = -m_nHeight;
    bmi.bmiHeader.biPlanes = 1;
    // With 32 bits a pixel fills one uint32_t and rows need no padding, so the whole image can be
    // copied in one block.
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    void* pBits = nullptr;
    HBITMAP hBitmap = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    // The previous bitmap is kept and selected back before the deletion, because GDI does not
    // delete a bitmap that is still selected into a device context.
    HGDIOBJ hOld = ::SelectObject(memory.m_hDC, hBitmap);
    memory.FillSolidRect(&client, RGB(0, 0, 0));
    preview.DoDraw(&memory);
    m_pixels.resize(static_cast<size_t>(m_nWidth) * m_nHeight);
    // The pixel memory belongs to the bitmap and goes away with it, so the copy has to come before
    // DeleteObject.
    std::memcpy(m_pixels.data(), pBits, m_pixels.size() * sizeof(uint32_t));
    ::SelectObject(memory.m_hDC, hOld);
    ::DeleteObject(hBitmap);
  }
  /// Pixels of the colour inside the board rectangle.
  int Count(COLORREF cr, const RECT& rcBoard) const {
    // Works on a copy, converted from board units to pixels and then normalized, since a flipped
    // axis would leave top below bottom and the loops would find nothing.
    RECT rc = rcBoard;
    m_pZoom->LPtoDP(&rc);
    CRect device(rc);
    device.NormalizeRect();
    // COLORREF stores red in the low byte while the bitmap stores blue there, so the channels are
    // swapped: RGB(255, 0, 0) is 0x0000FF as a COLORREF but 0xFF0000 as a pixel. The unused top
    // byte is masked off in the comparison.
    const uint32_t want = (GetRValue(cr) << 16) | (GetGValue(cr) << 8) | GetBValue(cr);
    int n = 0;
    // The bounds are clipped to the bitmap, so a rectangle partly outside the view counts its
    // visible part and one wholly outside counts 0.
    for (int y = std::max(0, static_cast<int>(device.top)); y < std::min(m_nHeight, static_cast<int>(device.bottom));
         ++y)
      for (int x = std::max(0, static_cast<int>(device.left)); x < std::min(m_nWidth, static_cast<int>(device.right));
           ++x)
        n += (m_pixels[static_cast<size_t>(y) * m_nWidth + x] & 0xFFFFFF) == want ? 1 : 0;
    return n;
  }

private:
  IZoom* m_pZoom;
  int m_nWidth = 0;
  int m_nHeight = 0;
  std::vector<uint32_t> m_pixels;
};

// A module that logs its drawing into the callback's log and may use the characters.
class CLoggingModule : public CFunctionModuleBase {
public:
  // Holds a reference to the log, so the log's owner must outlive the module. The tests declare
  // the callback before the module for that reason: locals are destroyed in reverse order.
  explicit CLoggingModule(std::vector<std::string>& log) : m_log(log) {}
  void OnDraw(IFunctionModuleInfo*, CDC*) override { m_log.push_back("module"); }
  int OnChar(IFunctionModuleInfo*, CDC*, UINT) override { return m_nUseChars; }
  // The answer OnChar gives: 0 leaves the character to the preview, nonzero claims it and stops
  // the preview from zooming with it.
  int m_nUseChars = 0;

private:
  std::vector<std::string>& m_log;
};

class LayerPreviewTest : public ::testing::Test {
protected:
  void SetUp() override {
    // A missing corpus skips the tests instead of failing them. A board that is there but does not
    // load is a fatal failure, and in both cases the test body does not run.
    if (!std::filesystem::exists(STRAKEL_CORPUS_DIR "/boards/geda")) GTEST_SKIP() << "no corpus";
    ASSERT_TRUE(m_board.Load());
  }
  CCorpusBoard m_board;
};

TEST_F(LayerPreviewTest, PaintsTheLayerThenOneCopyPerLiveUnitAndFramesThemAtHome) {
  CLogCallBack callBack;
  CQvRef<CLoggingModule> pModule(new CLoggingModule(callBack.m_log));
  callBack.m_pModule = pModule.Get();
  WithHost([&](CPreviewHostDlg& dlg) {
    CLayerPreviewCtrl& preview = dlg.m_preview;
    preview.SetCallBack(&callBack);
    preview.SetLayer(m_board.Layer(), m_board.List(), GetICreateGraphicObj());
    // Index -1 is the layer's own rectangle, while 0 and 1 are its live copies. Unit 2 is deleted
    // and left out, so a home view that still included it could fail the comparison below.
    CRect united(m_board.At(-1));
    for (int i : {0, 1}) {
      const RECT rcUnit = m_board.At(i);
      united.UnionRect(&united, &rcUnit);
    }
    RECT home;
    preview.GetDrawRect(&home);
    EXPECT_EQ(Grown(united), CRect(home));
    EXPECT_TRUE(Visible(preview).PtInRect(united.TopLeft()));
    // Drops whatever was logged while the layer was being shown, so that the entries checked next
    // come from the one DoDraw call in CRendered.
    callBack.m_log.clear();
    const CRendered picture(preview);
    // The module draws last, after both callback steps, and so on top of them.
    EXPECT_EQ((std::vector<std::string>{"before", "after", "module"}), callBack.m_log);
    const COLORREF cr = CCorpusBoard::LAYER_COLOR;
    const int nOwn = picture.Count(cr, m_board.At(-1));
    // More than 100 pixels rules out an empty picture, where 0 would match 0, and keeps the
    // tolerance nOwn / 100 below at 1 or more despite integer division.
    EXPECT_GT(nOwn, 100);
    // The copies land on other pixel phases, which moves a few edge pixels.
    EXPECT_NEAR(nOwn, picture.Count(cr, m_board.At(0)), nOwn / 100);
    EXPECT_NEAR(nOwn, picture.Count(cr, m_board.At(1)), nOwn / 100);
    EXPECT_EQ(0, picture.Count(cr, m_board.At(2))) << "the deleted unit is drawn";
    // SetLayer is not called again: the check state must be read when drawing, not remembered from
    // when the layer was shown.
    m_board.Layer()->SetChecked(0);
    const CRendered unchecked(preview);
    EXPECT_EQ(0, unchecked.Count(cr, m_board.At(0))) << "an unchecked layer has no copies";
  });
}

TEST_F(LayerPreviewTest, WithoutCallBackTwoLeftClicksZoomToTheirRectangle) {
  WithHost([&](CPreviewHostDlg& dlg) {
    CLayerPreviewCtrl& preview = dlg.m_preview;
    preview.SetLayer(m_board.Layer(), nullptr, GetICreateGraphicObj());
    const CRect before = Visible(preview);
    POINT corners[] = {{40, 30}, {140, 100}};
    // The corners are converted before the clicks, because the second click changes the zoom and
    // the same pixels then mean other board points.
    for (POINT& pt : corners) preview.GetZoom()->DPtoLP(&pt);
    vx::test::CMouseScript mouse(&preview);
    // Two separate clicks, not a drag. They span 100 x 70 pixels.
    mouse.MoveTo(CPoint(40, 30)).LeftClick().MoveTo(CPoint(140, 100)).LeftClick();
    const CRect after = Visible(preview);
    EXPECT_LT(after.Width(), before.Width() / 2);
    CRect spanned(corners[0], corners[1]);
    spanned.NormalizeRect();
    EXPECT_TRUE(after.PtInRect(spanned.CenterPoint())) << "the view is not on the spanned rectangle";
  });
}

TEST_F(LayerPreviewTest, ZoomKeysHomeKeyAndCharactersTheModuleUses) {
  CLogCallBack callBack;
  CQvRef<CLoggingModule> pModule(new CLoggingModule(callBack.m_log));
  callBack.m_pModule = pModule.Get();
  WithHost([&](CPreviewHostDlg& dlg) {
    CLayerPreviewCtrl& preview = dlg.m_preview;
    preview.SetCallBack(&callBack);
    preview.SetLayer(m_board.Layer(), nullptr, GetICreateGraphicObj());
    const CRect home = Visible(preview);
    preview.SendMessage(WM_CHAR, '+', 0);
    EXPECT_LT(Visible(preview).Width(), home.Width());
    preview.SendMessage(WM_KEYDOWN, VK_HOME, 0);
    EXPECT_EQ(home, Visible(preview));
    // '%' is character 37, the same number as the key code VK_LEFT, and the preview handles it as
    // a pan to the left.
    preview.SendMessage(WM_CHAR, '%', 0);
    EXPECT_LT(Visible(preview).left, home.left) << "the character 37 pans left";
    // Back to the home view, so the next comparison with `home` can show whether '+' zoomed.
    preview.SendMessage(WM_KEYDOWN, VK_HOME, 0);
    pModule->m_nUseChars = 1;
    preview.SendMessage(WM_CHAR, '+', 0);
    EXPECT_EQ(home, Visible(preview)) << "a character the module used also zoomed";
    // The wheel distance sits in the high word of wParam; -120 is one notch towards the user and
    // zooms out. The module still claims characters here, which must not affect the wheel.
    preview.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
    EXPECT_GT(Visible(preview).Width(), home.Width());
  });
}

TEST_F(LayerPreviewTest, CursorReachesTheCallBackInBoardUnitsOncePerPixel) {
  CLogCallBack callBack;
  WithHost([&](CPreviewHostDlg& dlg) {
    CLayerPreviewCtrl& preview = dlg.m_preview;
    preview.SetCallBack(&callBack);
    preview.SetLayer(m_board.Layer(), nullptr, GetICreateGraphicObj());
    vx::test::CMouseScript mouse(&preview);
    // The second move stays on the same pixel and must not be reported, so three moves give two
    // entries. Moving does not change the view, so converting the pixels afterwards still gives
    // the points the callback received.
    mouse.MoveTo(CPoint(50, 60)).MoveTo(CPoint(50, 60)).MoveTo(CPoint(51, 60));
    POINT first = {50, 60};
    POINT second = {51, 60};
    preview.GetZoom()->DPtoLP(&first);
    preview.GetZoom()->DPtoLP(&second);
    ASSERT_EQ(2u, callBack.m_moves.size());
    EXPECT_EQ(CPoint(first), CPoint(callBack.m_moves[0]));
    EXPECT_EQ(CPoint(second), CPoint(callBack.m_moves[1]));
  });
}

TEST_F(LayerPreviewTest, HomeViewOfNothingOfHiddenLayersAndOfTheCallBacksRectangle) {
  // A far pad on a hidden layer of its own colour.
  CQvRef<IPhysicLayer> pHidden(GetICreateGraphicObj()->CreatePhysicLayer());
  // Lies away from the corpus layer, so whether this point is in the home rectangle tells whether
  // the hidden layer, or later the callback's rectangle, was counted.
  POINT far = {-900000, -900000};
  CPhysicLayerEditor(pHidden.Get(), GetICreateGraphicObj()).AddPad_Circle(&far, 50000);
  pHidden->SetPadColor(RGB(255, 0, 0));
  pHidden->SetVisible(FALSE);
  CLogCallBack callBack;
  WithHost([&](CPreviewHostDlg& dlg) {
    CLayerPreviewCtrl& preview = dlg.m_preview;
    RECT rc;
    // Asked before any layer was set: the answer is the fixed empty extent, without the margin
    // that Grown adds around real content.
    preview.GetDrawRect(&rc);
    EXPECT_EQ(CRect(BOARD_EMPTY_EXTENT), CRect(rc)) << "nothing shown";
    // The first show call gives the zoom the control's size.
    preview.SetLayer(nullptr, nullptr, GetICreateGraphicObj());
    preview.ZoomHome();
    EXPECT_TRUE(Visible(preview).PtInRect(CPoint(250000, 250000)));
    EXPECT_GE(Visible(preview).Width(), 500000);

    // Leaves the home view on purpose. If showing nothing went home again, the visible area would
    // differ from `zoomed`.
    preview.SendMessage(WM_CHAR, '+', 0);
    const CRect zoomed = Visible(preview);
    preview.SetLayer(nullptr, nullptr, GetICreateGraphicObj());
    EXPECT_EQ(zoomed, Visible(preview)) << "showing nothing moved the view";
    preview.SetLayers(CPtrArray(), nullptr, GetICreateGraphicObj(), TRUE);
    EXPECT_EQ(zoomed, Visible(preview)) << "an empty array moved the view";

    CPtrArray layers;
    layers.Add(pHidden.Get());
    layers.Add(m_board.Layer());
    // With TRUE as the last argument the hidden layer does not count towards the home view. The
    // FALSE call below passes the same array and must include the far pad.
    preview.SetLayers(layers, nullptr, GetICreateGraphicObj(), TRUE);
    preview.GetDrawRect(&rc);
    EXPECT_EQ(Grown(m_board.At(-1)), CRect(rc)) << "the hidden layer widened the home view";
    preview.SetLayers(layers, nullptr, GetICreateGraphicObj(), FALSE);
    preview.GetDrawRect(&rc);
    EXPECT_TRUE(CRect(rc).PtInRect(far));

    preview.SetCallBack(&callBack);
    // A 10 x 10 rectangle at the far point. The hidden layer is not shown this time, so the point
    // can get into the home view only through the callback.
    callBack.m_rcExtra = {far.x, far.y, far.x + 10, far.y + 10};
    preview.SetLayer(m_board.Layer(), nullptr, GetICreateGraphicObj());
    preview.GetDrawRect(&rc);
    EXPECT_TRUE(CRect(rc).PtInRect(far)) << "the callback's rectangle is not in the home view";
  });
}

TEST_F(LayerPreviewTest, ViewToolsRunWithoutHostServices) {
  CLogCallBack callBack;
  CQvRef<IFunctionModule> tools[] = {
      CQvRef<IFunctionModule>(new CFunctionE_ZoomArea), CQvRef<IFunctionModule>(new CFunctionE_ZoomInOut),
      CQvRef<IFunctionModule>(new CFunctionE_MoveScreen), CQvRef<IFunctionModule>(new CFunctionE_Ruler)};
  WithHost([&](CPreviewHostDlg& dlg) {
    CLayerPreviewCtrl& preview = dlg.m_preview;
    preview.SetCallBack(&callBack);
    preview.SetLayer(m_board.Layer(), m_board.List(), GetICreateGraphicObj());
    // Each tool becomes the callback's current module and is started with the preview itself as
    // its host. It then gets the same input: two clicks, a right click, a character and a drag, so
    // tools driven by clicks and by dragging are both exercised.
    for (CQvRef<IFunctionModule>& pTool : tools) {
      callBack.m_pModule = pTool.Get();
      pTool->OnCommand(&preview);
      vx::test::CMouseScript mouse(&preview);
      mouse.MoveTo(CPoint(30, 30)).LeftClick().MoveTo(CPoint(120, 90)).LeftClick().RightClick().Char('a');
      mouse.LeftDown().MoveTo(CPoint(60, 40)).LeftUp();
      // The picture is not examined; it makes the preview draw with the tool active, before
      // OnExitEdit ends the tool.
      const CRendered picture(preview);
      CClientDC dc(&preview);
      pTool->OnExitEdit(&preview, &dc);
    }
  });
  // Checked once after all four tools, since the status text is collected in the one callback they
  // share.
  EXPECT_FALSE(callBack.m_status.empty()) << "the ruler's distance did not reach the callback";
}

// A host whose board view has its own drawing engine with a grid step of its own.
class CGridHost : public CRecordingHost {
public:
  class CView : public CRecordingGraphicWnd {
  public:
    IDraw* GetDraw() override { return m_pDraw.Get(); }
    CQvRef<IDraw> m_pDraw{GetICreateGraphicObj()->CreateDraw()};
  };
  // Points the base class at this object's own view, so the preview reaches the drawing engine
  // through the host. The view is a member and lives as long as the host does.
  CGridHost() { m_pGraphicWnd = &m_view; }
  IUnitInfo* GetUnitInfo() override { return &m_unit; }
  CView m_view;
  CUnitInfo m_unit{nullptr};
};

TEST(LayerPreviewHostTest, ServicesComeFromTheHostInfoOrAreNull) {
  CGridHost host;
  // Set before the hosted preview is first shown, because the step is expected to be taken over
  // from the host's engine by then.
  host.m_view.m_pDraw->SetGridStep(2540);
  CLayerPreviewCtrl alone;
  EXPECT_EQ(nullptr, alone.GetUnitInfo());
  EXPECT_EQ(nullptr, alone.GetProgressBar());
  EXPECT_EQ(nullptr, alone.GetOutputWnd());
  EXPECT_EQ(nullptr, alone.GetGraphicData());
  EXPECT_EQ(nullptr, alone.GetCreateGraphicObj());
  // With no host the preview is its own graphic window. The cast matters because the interface may
  // sit at a different address within the control.
  EXPECT_EQ(static_cast<IGraphicWnd*>(&alone), alone.GetGraphicWnd());
  EXPECT_EQ(CString("Vexa-ICT"), alone.GetProductName());
  EXPECT_EQ(nullptr, alone.GetDraw()) << "the drawing engine exists before the first show call";
  // Even a call with a null layer counts as showing and creates the drawing engine. Its grid step
  // must differ from 2540, or the hosted check below would prove nothing.
  alone.SetLayer(nullptr, nullptr, GetICreateGraphicObj());
  ASSERT_NE(nullptr, alone.GetDraw());
  EXPECT_NE(2540, alone.GetDraw()->GetGridStep());

  CLayerPreviewCtrl hosted;
  // The host is attached before the first SetLayer, which creates the engine. `host` is declared
  // before both previews and so outlives them.
  hosted.SetFunctionInfo(&host);
  hosted.SetSelectMode(2);
  hosted.SetLayer(nullptr, nullptr, GetICreateGraphicObj());
  EXPECT_EQ(&host.m_unit, hosted.GetUnitInfo());
  EXPECT_EQ(2540, hosted.GetDraw()->GetGridStep());
  EXPECT_EQ(2u, hosted.GetSelectMode());
  EXPECT_EQ(nullptr, hosted.GetUndoWnd()) << "the preview has no undo window of its own";
}

}  // namespace
