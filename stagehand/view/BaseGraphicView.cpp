// The board view of every host.
#include "host/UiHandOver.h"
#include "res/StagehandResource.h"

#include <IFunctionModule.h>
#include <IFunctionModuleInfo.h>
#include <IPreviewWnd.h>
#include <base/Archive.h>
#include <base/FileLock.h>
#include <base/Language.h>
#include <base/LoadError.h>
#include <base/MemFile.h>
#include <base/Path.h>
#include <base/Prompt.h>
#include <base/ResourceModule.h>
#include <base/ResourceScope.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/DrawLimits.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IDrawInfoKeeper.h>
#include <boardkeep/IFeature.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayer.h>
#include <common/QvRef.h>
#include <corekit/ICorekit.h>
#include <corekit/IMath.h>
#include <corekit/IReg.h>
#include <corekit/IZoom.h>
#include <corekit/WorkerBusy.h>
#include <gdi/Pen.h>
#include <stagehand/BaseGraphicView.h>
#include <stagehand/BaseFrameWnd.h>
#include <ui/WinApp.h>
#include <stagehand/UndoWndImpl.h>
#include <ui/ClientDC.h>
#include <ui/CmdTarget.h>
#include <ui/Document.h>
#include <ui/WinDefs.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// Draws the board, passes mouse, keys and commands to function modules, and keeps the view and
// draw settings. An edit module's command makes it the current tool, which then receives input
// with an XOR device context. While CWorkerBusy reports a worker, tools get no input, painting
// repeats the last finished frame and a resize waits for WM_WORKERDONE. Many setters pass
// themselves to the user-interface thread first. The zoom, snap, origin and focus state are shared
// by all views. Draw settings are compared as serialized bytes, stored when they change and
// retried by a timer after a failed store.
constexpr UINT_PTR kBlinkTimer = 100;
// Tries again to save draw settings whose file's lock could not be had, until they are saved.
constexpr UINT_PTR kSaveDrawsTimer = 101;
constexpr UINT kSaveDrawsEveryMs = 500;
constexpr int kBlinkTicks = 80;  // 40 seconds of 500 ms ticks
// Stands in both coordinates of m_ptFocus until MoveToXY sets a point.
constexpr LONG kNoFocus = BOARD_UNSET;
constexpr COLORREF kOriginColor = 0x00FFFF;  // yellow
// 10 mm; also taken when the stored page space is negative.
constexpr long kDefaultPageSpace = static_cast<long>(10 * UNITS_PER_MM);

// The view's cursor: the program's own cursor 153, else the framework's, else the cross. A
// program without a cursor of its own is no fault, so it is looked for before it is loaded.
HCURSOR LoadViewCursor() {
  const CResourceModule* pProgram = AfxGetResourceModule();
  HCURSOR hCursor = nullptr;
  // The resource is looked up in the language of the thread's locale before LoadCursor is called.
  if (pProgram != nullptr &&
      pProgram->FindResource(RT_CURSOR, IDC_STAGEHAND_VIEW, vx::ResourceLanguageOf(GetThreadLocale())) != nullptr)
    hCursor = ::LoadCursor(nullptr, MAKEINTRESOURCE(IDC_STAGEHAND_VIEW));
  if (hCursor != nullptr) return hCursor;
  {
    // The braces end the resource scope right after this one load, before the cross is tried.
    CResourceScope scope(StagehandResources());
    hCursor = ::LoadCursor(nullptr, MAKEINTRESOURCE(IDC_STAGEHAND_VIEW));
  }
  return hCursor != nullptr ? hCursor : ::LoadCursor(nullptr, IDC_CROSS);
}

// One length of the drawing engine, the largest it can draw, and its name.
struct DRAW_LENGTH {
  int nMax;
  std::function<int(IDraw*)> get;
  std::function<void(IDraw*, int)> set;
};

// The order is a contract: entry i is named by the string IDS_STAGEHAND_SETTING_NAME_FIRST + i.
// Entries 0 to 3 are the line widths, 4 the grid step, 5 the press check grid step and 6 the
// backup sign size. A new length goes at the end together with its string.
std::vector<DRAW_LENGTH> DrawLengths() {
  std::vector<DRAW_LENGTH> lengths;
  for (int i = 0; i < 4; ++i)
    lengths.push_back({DRAW_MAX_LINE_WIDTH, [i](IDraw* p) { return p->GetLineWidth(i); },
                       [i](IDraw* p, int n) { p->SetLineWidth(i, n); }});
  lengths.push_back(
      {DRAW_MAX_GRID_STEP, [](IDraw* p) { return p->GetGridStep(); }, [](IDraw* p, int n) { p->SetGridStep(n); }});
  lengths.push_back({DRAW_MAX_GRID_STEP, [](IDraw* p) { return p->GetPressCheckGridStep(); },
                     [](IDraw* p, int n) { p->SetPressCheckGridStep(n); }});
  lengths.push_back({DRAW_MAX_SIGN_SIZE, [](IDraw* p) { return p->GetBackupTpSignSize(); },
                     [](IDraw* p, int n) { p->SetBackupTpSignSize(n); }});
  return lengths;
}

// Puts every length of pDraw the view cannot use back at its value in pDefaults; the names of
// those it put back, separated by commas.
CString ResetUnusableLengths(IDraw* pDraw, IDraw* pDefaults) {
  CString sNames;
  const std::vector<DRAW_LENGTH> lengths = DrawLengths();
  for (size_t i = 0; i < lengths.size(); ++i) {
    const int n = lengths[i].get(pDraw);
    // 0 and nMax are both usable; a negative or larger value is replaced.
    if (n >= 0 && n <= lengths[i].nMax) continue;
    lengths[i].set(pDraw, lengths[i].get(pDefaults));
    if (!sNames.IsEmpty()) sNames += ", ";
    sNames += StagehandString(IDS_STAGEHAND_SETTING_NAME_FIRST + static_cast<UINT>(i));
  }
  return sNames;
}

// The zoom every board view shares, made when the library loads.
IZoom* ShareZoom() {
  // The static local is made once, at the first call, and later calls return the same zoom. A zoom
  // or mirror change in one view therefore reaches the others.
  static IZoom* const pZoom = CreateZoom();
  return pZoom;
}

}  // namespace

using vx::HandedToUiThread;

// These settings and the focus belong to all views together. Each view that loads its settings
// overwrites them, so the last one loaded counts.
UINT CBaseGraphicView::m_nXYType = 0;
int CBaseGraphicView::m_bSnapGrid = 1;
UINT CBaseGraphicView::m_nSnapMode = 0;
int CBaseGraphicView::m_bOriginVisible = 1;
long CBaseGraphicView::m_nPageSpace = kDefaultPageSpace;
// Atomic because a worker may read it while the user-interface thread sets it.
std::atomic<int> CBaseGraphicView::m_bStopDoing{0};
IFeature* CBaseGraphicView::m_pFocusFeature = nullptr;
ILayer* CBaseGraphicView::m_pFocusLayer = nullptr;
int CBaseGraphicView::m_bOldFocusSelect = 0;

// pInfo and its object factory are used at once and must not be null. Printing has a zoom of its
// own, so fitting a page leaves the shared screen zoom alone.
CBaseGraphicView::CBaseGraphicView(IFunctionModuleInfo* pInfo)
    : CZoomWndImpl(ShareZoom()), m_pInfo(pInfo), m_ptFocus{kNoFocus, kNoFocus}, m_pPrintZoom(CreateZoom()) {
  m_pDraw = pInfo->GetCreateGraphicObj()->CreateDraw();
  m_pUndoWnd = new CUndoWndImpl(pInfo);
  m_bOriginVisible = 1;
}

CBaseGraphicView::~CBaseGraphicView() {
  if (m_pDraw != nullptr) m_pDraw->Release();
  m_pPrintZoom->Release();
  m_pUndoWnd->Release();
  // The modules were taken over by AddFunctionModule, so their references end here.
  for (IFunctionModule* pModule : m_modules) pModule->Release();
  m_modules.clear();
  // The focus is shared, so the end of any view gives the focused feature its old selection back
  // and drops it.
  ResetFocusFeature();
}

void CBaseGraphicView::AddFunctionModule(IFunctionModule* pModule) {
  // No AddRef: the caller's reference passes to the view, and the destructor releases it.
  m_modules.push_back(pModule);
}

// The first module with the ID wins; an unknown ID gives nullptr.
IFunctionModule* CBaseGraphicView::FindFunctionModule(UINT nID) {
  auto it = std::find_if(m_modules.begin(), m_modules.end(), [nID](IFunctionModule* p) { return p->GetID() == nID; });
  return it != m_modules.end() ? *it : nullptr;
}

BOOL CBaseGraphicView::IsFunctionDoing(CString& sDescription) {
  // Stops at the first module that is busy, so sDescription keeps what that module wrote.
  return std::any_of(m_modules.begin(), m_modules.end(),
                     [&sDescription](IFunctionModule* p) { return p->IsDoing(sDescription) != 0; });
}

IFunctionModule* CBaseGraphicView::CurrentTool() {
  // An ID of 0 means that no tool is active.
  return m_nCurEditCommand != 0 ? FindFunctionModule(m_nCurEditCommand) : nullptr;
}

BOOL CBaseGraphicView::CanZoom() const {
  return m_bZoomEnabled && !CWorkerBusy::IsBusy();
}

// Runs f with a device context set to an XOR pen and a hollow brush, so drawing the same shape
// twice removes it. Without a tool or a window f does not run, and results the caller captured
// keep their initial values. The old objects go back before the context ends.
template <class F>
void CBaseGraphicView::WithToolDC(IFunctionModule* pTool, F f, BOOL bBackground) {
  if (pTool == nullptr || GetSafeHwnd() == nullptr) return;
  CClientDC dc(this);
  CGdiObject* pOldPen = dc.SelectStockObject(WHITE_PEN);
  CGdiObject* pOldBrush = dc.SelectStockObject(NULL_BRUSH);
  const int nOldRop = dc.SetROP2(R2_XORPEN);
  // Without bBackground the present color is only read, so putting it back below changes nothing.
  const COLORREF crOldBk = bBackground ? dc.SetBkColor(m_crBkColor) : dc.GetBkColor();
  f(pTool, &dc);
  dc.SetBkColor(crOldBk);
  dc.SetROP2(nOldRop);
  dc.SelectObject(pOldBrush);
  dc.SelectObject(pOldPen);
}

// Overridable parts.

IPreviewWnd* CBaseGraphicView::GetPreviewWnd() {
  return nullptr;
}
void CBaseGraphicView::SetStatusBarXY(CPoint&) {}
CDocument* CBaseGraphicView::GetParentDocument() {
  return GetDocument();
}
CString CBaseGraphicView::GetKeyPath() {
  return "Vexa-Cam\\BasicGraphicView";
}
void CBaseGraphicView::SetEditStatusStr(CString&, CString&) {}
void CBaseGraphicView::ShowContextMenu() {}
CString CBaseGraphicView::GetViewName() {
  return "View";
}

void CBaseGraphicView::Draw(CDC* pDC) {
  m_pDraw->DrawLayers(pDC, ZoomOf(pDC), m_pInfo->GetGraphicData(), nullptr);
  // A fresh screen picture holds no focus marker. Clearing the flag keeps it in step with the XOR
  // drawing: the next blink shows the marker instead of counting as its removal.
  if (!pDC->IsPrinting()) m_bMarkerDrawn = FALSE;
}

IZoom* CBaseGraphicView::ZoomOf(CDC* pDC) {
  return pDC->IsPrinting() ? m_pPrintZoom : GetShareZoom();
}

void CBaseGraphicView::DoGetDrawRect(CRect& rect) {
  if (m_pDraw->GetDrawRect(m_pInfo->GetGraphicData(), &rect)) return;
  // With no extent to draw, the view falls back to a square of 1000000 units.
  rect.SetRect(0, 0, 1000000, 1000000);
}

void CBaseGraphicView::GetDrawRect(RECT* pRect) {
  CRect rect;
  DoGetDrawRect(rect);
  if (m_pDraw->GetBrowseNetMode() == 1) {
    constexpr LONG kMinSide = 40000;
    // While browsing nets, a small extent is widened evenly to 40000 units: a width of 10000 gains
    // 15000 on each side.
    if (rect.Width() < kMinSide) rect.InflateRect((kMinSide - rect.Width()) / 2, 0);
    if (rect.Height() < kMinSide) rect.InflateRect(0, (kMinSide - rect.Height()) / 2);
  }
  // A margin of one fortieth of the longer side goes on all four sides: 400000 by 300000 gains
  // 10000 each way and becomes 420000 by 320000.
  const LONG nGrow = std::max(rect.Width(), rect.Height()) / 40;
  rect.InflateRect(nGrow, nGrow);
  *pRect = rect;
}

CWnd* CBaseGraphicView::GetZoomWnd() {
  return this;
}

// The graphic window.

IDraw* CBaseGraphicView::GetDraw() {
  return m_pDraw;
}
IZoom* CBaseGraphicView::GetZoom() {
  return GetShareZoom();
}
CWnd* CBaseGraphicView::GetWnd() {
  return this;
}

// A null rectangle repaints the whole window. With bWorld the rectangle is in board units,
// otherwise in pixels. The caller's rectangle is not changed, since a copy is converted.
void CBaseGraphicView::Invalidate(RECT* pRect, BOOL bWorld) {
  if (GetSafeHwnd() == nullptr) return;
  if (pRect == nullptr) {
    CWnd::Invalidate(TRUE);
    return;
  }
  CRect rect(*pRect);
  if (bWorld) GetShareZoom()->LPtoDP(&rect);
  // The conversion can swap edges on a flipped axis, and inflating a swapped rectangle would
  // shrink it. So the edges are sorted first.
  rect.NormalizeRect();
  // The extra pixels cover rounding, with one more on the right and bottom, where a rectangle's
  // edge is exclusive.
  rect.InflateRect(1, 1, 2, 2);
  InvalidateRect(&rect, TRUE);
}

void CBaseGraphicView::ZoomHome() {
  // HandedToUiThread returns true when the call was passed on, and this one then ends; on the
  // user-interface thread it returns false and the body runs. The lambdas hold references to the
  // caller's arguments, so the passed call has to finish before the hand-over returns.
  if (HandedToUiThread([&] { ZoomHome(); })) return;
  CZoomWndImpl::ZoomHome();
}
void CBaseGraphicView::ZoomIn() {
  if (HandedToUiThread([&] { ZoomIn(); })) return;
  CZoomWndImpl::ZoomIn();
}
void CBaseGraphicView::ZoomOut() {
  if (HandedToUiThread([&] { ZoomOut(); })) return;
  CZoomWndImpl::ZoomOut();
}

void CBaseGraphicView::SetModifiedFlag(BOOL bModified) {
  if (HandedToUiThread([&] { SetModifiedFlag(bModified); })) return;
  CDocument* pDoc = GetParentDocument();
  if (pDoc != nullptr) pDoc->SetModifiedFlag(bModified);
}

void CBaseGraphicView::RefreshPreviewWnd(BOOL bBoard, CRect* pBoard) {
  if (HandedToUiThread([&] { RefreshPreviewWnd(bBoard, pBoard); })) return;
  IPreviewWnd* pPreview = GetPreviewWnd();
  if (pPreview == nullptr) return;
  CRect view;
  // Without a window the view rectangle stays empty, yet the preview is still told.
  if (GetSafeHwnd() != nullptr) GetClientRect(&view);
  GetShareZoom()->DPtoLP(&view);
  // The board extent is sent only outside net browsing; the frame of the current view follows in
  // both cases.
  if (bBoard && m_pDraw->GetBrowseNetMode() == 0) {
    CRect board;
    CRect extent;
    if (!m_pDraw->GetDrawRect(m_pInfo->GetGraphicData(), &extent)) {
      // An empty board has no extent to show, whatever rectangle the view zooms to.
      board = BOARD_EMPTY_EXTENT;
    } else if (pBoard != nullptr) {
      // A rectangle given by the caller spares working the extent out again.
      board = *pBoard;
    } else {
      GetDrawRect(&board);
    }
    pPreview->ViewLocateAll(&board);
  }
  pPreview->ViewLocateCur(&view);
}

UINT CBaseGraphicView::GetSelectMode() {
  return m_nSelectMode;
}
void CBaseGraphicView::SetStatusText(const char*) {}
COLORREF CBaseGraphicView::GetBkColor() {
  return m_crBkColor;
}
void CBaseGraphicView::SetBkColor(COLORREF cr) {
  if (HandedToUiThread([&] { SetBkColor(cr); })) return;
  // Nothing is repainted here; the new color shows at the next paint.
  m_crBkColor = cr;
}

void CBaseGraphicView::MoveToXY(POINT* pPt) {
  if (HandedToUiThread([&] { MoveToXY(pPt); })) return;
  // The zoom moves first, because the preview refresh below reads the new view from it.
  GetShareZoom()->CenterAt(pPt);
  // The preview's frame follows the view wherever it goes, off the board too.
  RefreshPreviewWnd(FALSE, nullptr);
  Invalidate(nullptr, FALSE);
  m_ptFocus = *pPt;
  // A running blink is prolonged by starting its count again, so a second move neither sets
  // another timer nor cuts the blinking short.
  m_nBlinkTicks = 0;
  if (m_bBlinkRunning || GetSafeHwnd() == nullptr) return;
  SetTimer(kBlinkTimer, 500);
  m_bBlinkRunning = TRUE;
}

void CBaseGraphicView::NormalEditState() {}

CString CBaseGraphicView::DocumentTitle() {
  CDocument* pDoc = GetParentDocument();
  CString sTitle = pDoc != nullptr ? pDoc->GetTitle() : CString();
  // Titles shorter than an extension stay as they are. The ending is compared in lower case, so
  // "Board.VEX" becomes "Board", while other endings are kept.
  if (sTitle.GetLength() < 4) return sTitle;
  CString sExt = sTitle.Right(4);
  sExt.MakeLower();
  if (sExt == ".vex" || sExt == ".vgt") sTitle = sTitle.Left(sTitle.GetLength() - 4);
  return sTitle;
}

CString CBaseGraphicView::GetTitle() {
  // Sent so that a worker thread reads the title on the user-interface thread; the handler
  // fills the caller's own string.
  CString sTitle;
  // SendMessage returns after the handler has run, so the pointer to the local string stays valid.
  // Without a window the title is empty.
  if (GetSafeHwnd() != nullptr) SendMessage(WM_GETVIEWTITLE, 0, reinterpret_cast<LPARAM>(&sTitle));
  return sTitle;
}

void CBaseGraphicView::SetTitle(CString& sTitle) {
  if (GetSafeHwnd() != nullptr) SendMessage(WM_SETVIEWTITLE, 0, reinterpret_cast<LPARAM>(sTitle.GetString()));
}

void CBaseGraphicView::ResetFocusFeature() {
  if (m_pFocusFeature != nullptr) {
    // The selection is put back only where it differs from the noted one. The layer is still
    // needed for the repaint rectangle, so it is released after this.
    if ((m_pFocusFeature->IsSelected() != 0) != (m_bOldFocusSelect != 0)) {
      m_pFocusFeature->SetSelected(m_bOldFocusSelect);
      RECT rect;
      Invalidate(m_pFocusFeature->GetRect(&rect, m_pFocusLayer), TRUE);
    }
    m_pFocusFeature->Release();
  }
  if (m_pFocusLayer != nullptr) m_pFocusLayer->Release();
  m_pFocusFeature = nullptr;
  m_pFocusLayer = nullptr;
}

void CBaseGraphicView::SetFocusFeature(IFeature* pFeature, ILayer* pLayer, BOOL bSelect) {
  if (HandedToUiThread([&] { SetFocusFeature(pFeature, pLayer, bSelect); })) return;
  // The old focus goes first, because it needs m_bOldFocusSelect, which is overwritten below.
  // Focusing the same feature again thus notes its state from before the focus.
  ResetFocusFeature();
  m_pFocusFeature = pFeature;
  // A null feature just clears the focus; the layer has already been dropped.
  if (pFeature == nullptr) return;
  // Noted before the selection is changed, as ResetFocusFeature returns to this value.
  m_bOldFocusSelect = pFeature->IsSelected();
  pFeature->AddRef();
  if ((pFeature->IsSelected() != 0) != (bSelect != 0)) {
    pFeature->SetSelected(bSelect);
    RECT rect;
    Invalidate(pFeature->GetRect(&rect, pLayer), TRUE);
  }
  m_pFocusLayer = pLayer;
  if (pLayer != nullptr) pLayer->AddRef();
}

// Both pointers are lent without a reference, so a caller that keeps them past the next focus
// change needs its own AddRef.
IFeature* CBaseGraphicView::GetFocusFeature(ILayer** ppLayer) {
  if (ppLayer != nullptr) *ppLayer = m_pFocusLayer;
  return m_pFocusFeature;
}

BOOL CBaseGraphicView::OnNewDocument() {
  return FALSE;
}
void CBaseGraphicView::SetSnapMode(UINT nMode) {
  if (HandedToUiThread([&] { SetSnapMode(nMode); })) return;
  m_nSnapMode = nMode;
}
UINT CBaseGraphicView::GetSnapMode() {
  return m_nSnapMode;
}

void CBaseGraphicView::SetAbsUserXY(UINT nType) {
  if (HandedToUiThread([&] { SetAbsUserXY(nType); })) return;
  // The marker may sit at another point for each type, so its place is invalidated before and
  // after the switch.
  InvalidateOrigin();
  m_nXYType = nType;
  if (CBaseFrameWnd* pFrame = MainFrame()) pFrame->UpdateXYTypeStr();
  InvalidateOrigin();
}

CBaseFrameWnd* CBaseGraphicView::MainFrame() {
  // Null when the main window is of another kind, so callers test the result.
  return dynamic_cast<CBaseFrameWnd*>(AfxGetMainWnd());
}

UINT CBaseGraphicView::GetAbsUserXY() {
  return m_nXYType;
}
CString CBaseGraphicView::GetCustomName() {
  return CString();
}
void CBaseGraphicView::SetSnapGrid(BOOL bSnap) {
  if (HandedToUiThread([&] { SetSnapGrid(bSnap); })) return;
  m_bSnapGrid = bSnap;
}
BOOL CBaseGraphicView::IsSnapGrid() {
  return m_bSnapGrid;
}
void CBaseGraphicView::StopDoing(BOOL bStop) {
  // Stored directly, without a hand-over, so a stop request needs no turn of the message loop.
  m_bStopDoing.store(bStop);
}
BOOL CBaseGraphicView::IsStopDoing() {
  return m_bStopDoing.load();
}

// Returns FALSE and leaves both outputs untouched until MoveToXY has set a point. The point
// remains available after the blinking ends.
BOOL CBaseGraphicView::GetFocusPoint(POINT* pPt, BOOL* pbBlinking) {
  BOOL bFound = FALSE;
  // The passed call writes its result into this frame's bFound, which is returned once it has run.
  if (HandedToUiThread([&] { bFound = GetFocusPoint(pPt, pbBlinking); })) return bFound;
  if (m_ptFocus.x == kNoFocus && m_ptFocus.y == kNoFocus) return FALSE;
  *pPt = m_ptFocus;
  if (pbBlinking != nullptr) *pbBlinking = m_bBlinkRunning;
  return TRUE;
}

CString CBaseGraphicView::GetProductName() {
  return "Vexa-ICT";
}
void CBaseGraphicView::EnableZoom(BOOL bEnable) {
  if (HandedToUiThread([&] { EnableZoom(bEnable); })) return;
  m_bZoomEnabled = bEnable;
}
void CBaseGraphicView::SetCursorType(UINT nType) {
  if (HandedToUiThread([&] { SetCursorType(nType); })) return;
  m_nCursorType = nType;
}
UINT CBaseGraphicView::GetCursorType() {
  return m_nCursorType;
}

// Command routing.

namespace {

// A tool's name for the command pane and its prompt for the message pane: its command text
// "name:prompt", or the name alone; both empty for a tool without one.
void SplitCommandStr(IFunctionModule* pModule, CString& sName, CString& sPrompt) {
  sPrompt.Empty();
  if (!pModule->GetCommandStr(sName)) {
    sName.Empty();
    return;
  }
  const int nColon = sName.Find(':');
  if (nColon < 0) return;
  // The prompt is cut out before sName is shortened, as both come from the same text. "Move:Pick a
  // part" gives "Move" and "Pick a part"; only the first colon splits.
  sPrompt = sName.Mid(nColon + 1);
  sName = sName.Left(nColon);
}

}  // namespace

std::vector<CString> CBaseGraphicView::EditCommandNames() {
  std::vector<CString> names;
  for (IFunctionModule* pModule : m_modules) {
    if (!pModule->IsEditFunction()) continue;
    CString sName;
    CString sPrompt;
    // A tool without a command text still adds an empty name, so the list has one entry for each
    // edit module.
    SplitCommandStr(pModule, sName, sPrompt);
    names.push_back(sName);
  }
  return names;
}

// Shows the module's name and prompt even if it is already current, then switches tools. An ID
// without a module, such as 0, still ends the old tool and leaves none active.
void CBaseGraphicView::StateChange(UINT nID) {
  IFunctionModule* pModule = FindFunctionModule(nID);
  if (pModule != nullptr) {
    CString sName;
    CString sPrompt;
    SplitCommandStr(pModule, sName, sPrompt);
    SetEditStatusStr(sName, sPrompt);
  }
  if (m_nCurEditCommand == nID) return;
  // The old tool must take its feedback off the screen while CurrentTool still finds it, so this
  // comes before the new ID is stored.
  WithToolDC(CurrentTool(), [this](IFunctionModule* pTool, CDC* pDC) { pTool->OnExitEdit(m_pInfo, pDC); });
  m_nCurEditCommand = nID;
}

void CBaseGraphicView::OnCommandRange(UINT nID) {
  // One run at a time: while a worker command owns the board no other command starts.
  if (CWorkerBusy::IsBusy()) return;
  IFunctionModule* pModule = FindFunctionModule(nID);
  if (pModule == nullptr) return;
  // The module becomes the current tool before its command runs; other modules run without ending
  // the active tool.
  if (pModule->IsEditFunction()) StateChange(nID);
  pModule->OnCommand(m_pInfo);
}

void CBaseGraphicView::OnUpdateCommandRange(CCmdUI* pCmdUI) {
  IFunctionModule* pModule = FindFunctionModule(pCmdUI->m_nID);
  if (pModule == nullptr || CWorkerBusy::IsBusy()) {
    // During a run the items are disabled, but the active tool keeps its check mark.
    pCmdUI->SetCheck(pModule != nullptr && pModule->IsEditFunction() && pCmdUI->m_nID == m_nCurEditCommand);
    pCmdUI->Enable(FALSE);
    return;
  }
  if (!pModule->IsEditFunction()) {
    // A plain command sets its own state, while an edit tool is only checked when current.
    pModule->OnUpdateCommand(m_pInfo, pCmdUI);
    return;
  }
  pCmdUI->SetCheck(pCmdUI->m_nID == m_nCurEditCommand ? 1 : 0);
}

void CBaseGraphicView::OnZoomHome() {
  if (CanZoom()) ZoomHome();
}

void CBaseGraphicView::OnZoomPrev() {
  if (CanZoom()) ZoomPrev();
}

void CBaseGraphicView::OnSnapMode() {
  // Any mode other than 0 goes back to 0.
  m_nSnapMode = m_nSnapMode == 0 ? 1 : 0;
  if (CBaseFrameWnd* pFrame = MainFrame()) pFrame->UpdateSnapStr();
}
void CBaseGraphicView::OnUpdateSnapMode(CCmdUI* pCmdUI) {
  pCmdUI->SetCheck(m_nSnapMode != 0);
}
void CBaseGraphicView::OnSnapGrid() {
  m_bSnapGrid = !m_bSnapGrid;
}

void CBaseGraphicView::OnUpdateSnapGrid(CCmdUI* pCmdUI) {
  // The grid setting is offered only while snapping is on, though its check mark still shows the
  // kept value.
  pCmdUI->Enable(m_nSnapMode != 0);
  pCmdUI->SetCheck(m_bSnapGrid != 0);
}

void CBaseGraphicView::OnShowOrigin() {
  m_bOriginVisible = !m_bOriginVisible;
  Invalidate(nullptr, FALSE);
}

void CBaseGraphicView::OnUpdateShowOrigin(CCmdUI* pCmdUI) {
  pCmdUI->SetCheck(m_bOriginVisible != 0);
}

void CBaseGraphicView::OnCursorType() {
  // Cycles through 0, 1 and 2; type 0 is the one for which OnSetCursor uses the view's own cursor.
  m_nCursorType = (m_nCursorType + 1) % 3;
  Invalidate(nullptr, FALSE);
}

// Flips one on/off setting of the drawing engine through its getter and setter. Callers pass FALSE
// for bRepaint where the setting steers selection or editing rather than the picture.
void CBaseGraphicView::ToggleDraw(BOOL (IDraw::*pfnGet)(), void (IDraw::*pfnSet)(BOOL), BOOL bRepaint) {
  (m_pDraw->*pfnSet)(!(m_pDraw->*pfnGet)());
  if (bRepaint) Invalidate(nullptr, FALSE);
}

void CBaseGraphicView::OnDrlColor() {
  m_pDraw->SetDrillColorMode(m_pDraw->GetDrillColorMode() == 0);
  Invalidate(nullptr, FALSE);
}

void CBaseGraphicView::OnUpdateDrlColor(CCmdUI* pCmdUI) {
  pCmdUI->SetCheck(m_pDraw->GetDrillColorMode());
}
void CBaseGraphicView::OnDrawTransparent() {
  ToggleDraw(&IDraw::GetDrawTransparent, &IDraw::SetDrawTransparent, TRUE);
}
void CBaseGraphicView::OnUpdateDrawTransparent(CCmdUI* pCmdUI) {
  pCmdUI->SetCheck(m_pDraw->GetDrawTransparent());
}
void CBaseGraphicView::OnDrawInverseShow() {
  ToggleDraw(&IDraw::GetInverseShow, &IDraw::SetInverseShow, TRUE);
}
void CBaseGraphicView::OnUpdateDrawInverseShow(CCmdUI* pCmdUI) {
  pCmdUI->SetCheck(m_pDraw->GetInverseShow());
}
void CBaseGraphicView::OnEditableLine() {
  ToggleDraw(&IDraw::GetLineEditable, &IDraw::SetLineEditable, FALSE);
}
void CBaseGraphicView::OnUpdateEditableLine(CCmdUI* pCmdUI) {
  pCmdUI->SetCheck(m_pDraw->GetLineEditable());
}
void CBaseGraphicView::OnEditablePad() {
  ToggleDraw(&IDraw::GetPadEditable, &IDraw::SetPadEditable, FALSE);
}
void CBaseGraphicView::OnUpdateEditablePad(CCmdUI* pCmdUI) {
  pCmdUI->SetCheck(m_pDraw->GetPadEditable());
}
void CBaseGraphicView::OnSelectPoint() {
  m_nSelectMode = 0;
}
void CBaseGraphicView::OnUpdateSelectPoint(CCmdUI* pCmdUI) {
  pCmdUI->SetCheck(m_nSelectMode == 0);
}
void CBaseGraphicView::OnSelectRect() {
  m_nSelectMode = 1;
}
void CBaseGraphicView::OnUpdateSelectRect(CCmdUI* pCmdUI) {
  pCmdUI->SetCheck(m_nSelectMode == 1);
}
void CBaseGraphicView::OnSelectPoly() {
  m_nSelectMode = 2;
}
void CBaseGraphicView::OnUpdateSelectPoly(CCmdUI* pCmdUI) {
  pCmdUI->SetCheck(m_nSelectMode == 2);
}
void CBaseGraphicView::OnSelectNet() {
  m_nSelectMode = 3;
}
void CBaseGraphicView::OnUpdateSelectNet(CCmdUI* pCmdUI) {
  pCmdUI->SetCheck(m_nSelectMode == 3);
}
void CBaseGraphicView::OnSelectTouch() {
  ToggleDraw(&IDraw::GetSelectTouch, &IDraw::SetSelectTouch, FALSE);
}
void CBaseGraphicView::OnUpdateSelectTouch(CCmdUI* pCmdUI) {
  pCmdUI->SetCheck(!m_pDraw->GetSelectTouch());
}

void CBaseGraphicView::OnResetSelect() {
  RECT dirty;
  // The rectangle is used only when ClearSelection reports a change, so an empty selection costs
  // no repaint.
  if (m_pDraw->ClearSelection(m_pInfo->GetGraphicData(), &dirty)) Invalidate(&dirty, TRUE);
}

// Exchanges a with b and c with d, and leaves any other mode as it is. Mode 1 is X alone, 3 is Y
// alone and 2 is both: from 0, X gives 1 and then Y gives 2, while Y gives 3 and then X gives 2.
// The order of the two commands does not matter.
void CBaseGraphicView::SwapMirror(UINT a, UINT b, UINT c, UINT d) {
  const UINT nMode = GetShareZoom()->GetMirrorMode();
  const UINT nNew = nMode == a ? b : nMode == b ? a : nMode == c ? d : nMode == d ? c : nMode;
  GetShareZoom()->SetMirrorMode(nNew);
  Invalidate(nullptr, FALSE);
}

void CBaseGraphicView::OnDrawMirrorX() {
  SwapMirror(0, 1, 2, 3);
}

void CBaseGraphicView::OnUpdateDrawMirrorX(CCmdUI* pCmdUI) {
  const UINT nMode = GetShareZoom()->GetMirrorMode();
  pCmdUI->SetCheck(nMode == 1 || nMode == 2);
}

void CBaseGraphicView::OnDrawMirrorY() {
  SwapMirror(0, 3, 1, 2);
}

void CBaseGraphicView::OnUpdateDrawMirrorY(CCmdUI* pCmdUI) {
  const UINT nMode = GetShareZoom()->GetMirrorMode();
  pCmdUI->SetCheck(nMode == 2 || nMode == 3);
}

// Mouse and keys: the board has one owner at a time, so tools get nothing while a worker runs.

void CBaseGraphicView::DoLButtonDown(UINT, CPoint point, bool bDblClk) {
  if (CWorkerBusy::IsBusy()) return;
  // Presses are the one input that also gets the view's background color set in the device
  // context.
  WithToolDC(
      CurrentTool(),
      [this, point, bDblClk](IFunctionModule* pTool, CDC* pDC) { pTool->OnLButtonDown(m_pInfo, pDC, point, bDblClk); },
      TRUE);
}

void CBaseGraphicView::OnLButtonDown(UINT nFlags, CPoint point) {
  DoLButtonDown(nFlags, point, false);
  CView::OnLButtonDown(nFlags, point);
}

void CBaseGraphicView::OnLButtonDblClk(UINT nFlags, CPoint point) {
  DoLButtonDown(nFlags, point, true);
  CView::OnLButtonDblClk(nFlags, point);
}

void CBaseGraphicView::OnRButtonDown(UINT nFlags, CPoint point) {
  if (CWorkerBusy::IsBusy()) return;
  int nHandled = 0;
  WithToolDC(CurrentTool(), [this, point, &nHandled](IFunctionModule* pTool, CDC* pDC) {
    nHandled = pTool->OnRButtonDown(m_pInfo, pDC, point);
  });
  // The count stays 0 when no tool is active, so the context menu opens then as well as when the
  // tool declines the click.
  if (nHandled == 0) ShowContextMenu();
  CView::OnRButtonDown(nFlags, point);
}

void CBaseGraphicView::OnRButtonDblClk(UINT nFlags, CPoint point) {
  OnRButtonDown(nFlags, point);
}

void CBaseGraphicView::OnMButtonDown(UINT nFlags, CPoint point) {
  // The pan is left out while zooming is disabled or a worker runs, but the base class still gets
  // the message.
  if (CanZoom()) MButtonDown(point);
  CView::OnMButtonDown(nFlags, point);
}

void CBaseGraphicView::OnMButtonUp(UINT nFlags, CPoint point) {
  if (CanZoom()) MButtonUp(point);
  CView::OnMButtonUp(nFlags, point);
}

BOOL CBaseGraphicView::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) {
  if (CanZoom()) MouseWheel(zDelta);
  return CView::OnMouseWheel(nFlags, zDelta, pt);
}

void CBaseGraphicView::OnMouseMove(UINT nFlags, CPoint point) {
  if (CWorkerBusy::IsBusy()) return;
  WithToolDC(CurrentTool(),
             [this, point](IFunctionModule* pTool, CDC* pDC) { pTool->OnMouseMove(m_pInfo, pDC, point); });
  // Windows can send mouse moves without any movement, so the status bar is written only for a new
  // point. The tool above gets every message.
  if (point.x != m_ptLastMouse.x || point.y != m_ptLastMouse.y) {
    m_ptLastMouse = point;
    CPoint ptWorld = point;
    GetShareZoom()->DPtoLP(&ptWorld);
    // Type 1 counts from the board's origin: at (300, 200) with the origin at (100, 50) the status
    // bar shows (200, 150).
    if (m_nXYType == 1) {
      POINT ptOrigin = {0, 0};
      m_pInfo->GetGraphicData()->GetOrigin(&ptOrigin);
      ptWorld.x -= ptOrigin.x;
      ptWorld.y -= ptOrigin.y;
    }
    SetStatusBarXY(ptWorld);
  }
  CView::OnMouseMove(nFlags, point);
}

// The tool has the first claim on a key; the zoom and pan keys come second and only while zooming
// is allowed. FALSE lets the caller pass the key on.
BOOL CBaseGraphicView::DoChar(UINT nChar) {
  if (CWorkerBusy::IsBusy()) return FALSE;
  int nUsed = 0;
  WithToolDC(CurrentTool(),
             [this, nChar, &nUsed](IFunctionModule* pTool, CDC* pDC) { nUsed = pTool->OnChar(m_pInfo, pDC, nChar); });
  if (nUsed != 0) return TRUE;
  return CanZoom() && Char(nChar);
}

void CBaseGraphicView::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (DoChar(nChar)) return;
  CView::OnChar(nChar, nRepCnt, nFlags);
}

void CBaseGraphicView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // Esc asks a running worker command to stop.
  if (nChar == VK_ESCAPE && CWorkerBusy::IsBusy()) StopDoing(TRUE);
  // Arrow keys produce no WM_CHAR, so the pan keys have to be caught on key-down.
  if (CanZoom() && Char(nChar)) return;
  CView::OnKeyDown(nChar, nRepCnt, nFlags);
}

BOOL CBaseGraphicView::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN) {
    const UINT nKey = static_cast<UINT>(pMsg->wParam);
    // Key-down carries virtual key codes, so letters arrive as 'A' to 'Z' whatever the shift
    // state. Other keys reach the tool later through OnChar.
    const bool bOffered = (nKey >= 'A' && nKey <= 'Z') || nKey == VK_RETURN || nKey == VK_SPACE;
    // A key that was used ends here and makes no WM_CHAR, so the tool does not get it twice.
    if (bOffered && DoChar(nKey)) return TRUE;
  }
  return CView::PreTranslateMessage(pMsg);
}

BOOL CBaseGraphicView::OnCmdMsg(UINT nID, int nCode, void* pExtra) {
  // The view and its document take no command while a worker command owns the board; the
  // frame decides what remains.
  if (CWorkerBusy::IsBusy() && (nCode == CN_COMMAND || nCode == CN_UPDATE_COMMAND_UI)) return FALSE;
  return CView::OnCmdMsg(nID, nCode, pExtra);
}

// Painting.

void CBaseGraphicView::OnSize(UINT nType, int cx, int cy) {
  CView::OnSize(nType, cx, cy);
  // Workers read the shared zoom (world rectangles they invalidate): it changes only between runs.
  if (CWorkerBusy::IsBusy()) {
    // Only the fact is noted. WM_WORKERDONE reads the client area then, so several resizes during
    // one run end as a single Size call.
    m_bSizePending = TRUE;
    return;
  }
  Size(cx, cy);
}

BOOL CBaseGraphicView::OnEraseBkgnd(CDC*) {
  // RenderFrame and the busy paint cover the window from a bitmap, so erasing first would only
  // flicker.
  return TRUE;
}

// Draws the board and origin into m_lastFrame and copies it to the screen in one step. The bitmap
// outlives the paint, because OnDraw shows it again while a worker owns the board.
void CBaseGraphicView::RenderFrame(CDC* pDC, const CRect& client) {
  CDC memDC;
  memDC.CreateCompatibleDC(pDC);
  // The bitmap is reused while the client size is the same and made anew otherwise.
  if (m_lastFrameSize.cx != client.Width() || m_lastFrameSize.cy != client.Height() ||
      m_lastFrame.GetSafeHandle() == nullptr) {
    m_lastFrame.DeleteObject();
    m_lastFrame.CreateCompatibleBitmap(pDC, client.Width(), client.Height());
    m_lastFrameSize = CSize(client.Width(), client.Height());
  }
  CBitmap* pOld = memDC.SelectObject(&m_lastFrame);
  memDC.FillSolidRect(&client, m_crBkColor);
  memDC.SetBkColor(m_crBkColor);
  Draw(&memDC);
  if (m_bOriginVisible) DrawOrigin(&memDC);
  pDC->BitBlt(0, 0, client.Width(), client.Height(), &memDC, 0, 0, SRCCOPY);
  // A bitmap can be selected into one device context at a time, so it is let go here for the next
  // paint to select it again.
  memDC.SelectObject(pOld);
}

void CBaseGraphicView::OnDraw(CDC* pDC) {
  if (pDC->IsPrinting()) {
    // Paper gets the board on white, without the tool's feedback or the origin marker.
    const COLORREF crOldBk = pDC->SetBkColor(RGB(255, 255, 255));
    Draw(pDC);
    pDC->SetBkColor(crOldBk);
    return;
  }
  CRect client;
  GetClientRect(&client);
  // A minimized window has no client area and needs no bitmap.
  if (client.IsRectEmpty()) return;
  if (CWorkerBusy::IsBusy()) {
    // A worker owns the board: show the last finished picture, without tool feedback.
    if (m_lastFrame.GetSafeHandle() == nullptr) {
      pDC->FillSolidRect(&client, m_crBkColor);
      return;
    }
    CDC memDC;
    memDC.CreateCompatibleDC(pDC);
    CBitmap* pOld = memDC.SelectObject(&m_lastFrame);
    // Copies the size of the kept frame, which can differ from the client area after a resize
    // during the run.
    pDC->BitBlt(0, 0, m_lastFrameSize.cx, m_lastFrameSize.cy, &memDC, 0, 0, SRCCOPY);
    memDC.SelectObject(pOld);
    return;
  }
  const COLORREF crOldBk = pDC->SetBkColor(m_crBkColor);
  RenderFrame(pDC, client);
  IFunctionModule* pTool = CurrentTool();
  // Tool feedback goes on the screen after the copy, never into m_lastFrame, so a frame shown
  // during a run is free of it.
  if (pTool != nullptr) pTool->OnDraw(m_pInfo, pDC);
  pDC->SetBkColor(crOldBk);
}

void CBaseGraphicView::DrawOrigin(CDC* pDC) {
  POINT pt = {0, 0};
  // Type 1 marks the board's own origin; otherwise the marker stands at (0, 0).
  if (m_nXYType == 1) m_pInfo->GetGraphicData()->GetOrigin(&pt);
  GetShareZoom()->LPtoDP(&pt);
  const int x = pt.x;
  const int y = pt.y;
  CPen pen(PS_SOLID, 1, kOriginColor);
  CPen* pOldPen = pDC->SelectObject(&pen);
  if (m_nXYType == 1) {
    // Each row holds the start and end of one stroke as pixel offsets from the marker's point, so
    // the marker keeps its size at any zoom.
    static const int kSegments[][4] = {{-5, 5, 7, -7}, {-5, -6, 7, 6}, {-5, -1, 1, -7},
                                       {1, -6, 7, 0},  {6, 0, 0, 6},   {0, 5, -6, -1}};
    for (const auto& s : kSegments) {
      pDC->MoveTo(x + s[0], y + s[1]);
      pDC->LineTo(x + s[2], y + s[3]);
    }
  } else {
    // LineTo leaves out its end pixel: from x - 8 to x + 9 draws 17 pixels, 8 on each side of the
    // center.
    pDC->MoveTo(x - 8, y);
    pDC->LineTo(x + 9, y);
    pDC->MoveTo(x, y + 9);
    pDC->LineTo(x, y - 8);
    CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
    pDC->Ellipse(x - 4, y - 4, x + 5, y + 5);
    pDC->SelectObject(pOldBrush);
  }
  pDC->SelectObject(pOldPen);
}

void CBaseGraphicView::InvalidateOrigin() {
  if (GetSafeHwnd() == nullptr) return;
  POINT pt = {0, 0};
  if (m_nXYType == 1) m_pInfo->GetGraphicData()->GetOrigin(&pt);
  GetShareZoom()->LPtoDP(&pt);
  // The box has to cover both marker shapes of DrawOrigin, which reach up to 8 pixels from the
  // point. A larger marker needs a larger box.
  CRect rect(pt.x - 10, pt.y - 10, pt.x + 10, pt.y + 10);
  InvalidateRect(&rect, TRUE);
}

// Inverts a cross at the focus point, so one call shows it and the next removes it. m_bMarkerDrawn
// follows each call and must agree with the screen, or the blinking would end with the cross left
// visible.
void CBaseGraphicView::DrawFocusMarker() {
  if (GetSafeHwnd() == nullptr) return;
  CClientDC dc(this);
  CGdiObject* pOldPen = dc.SelectStockObject(WHITE_PEN);
  const int nOldRop = dc.SetROP2(R2_XORPEN);
  POINT pt = m_ptFocus;
  GetShareZoom()->LPtoDP(&pt);
  // Each arm is 10000 board units long but at least 8 pixels, so the cross can still be found when
  // zoomed far out.
  const int h = std::max<int>(8, GetShareZoom()->LPtoDP(10000));
  dc.MoveTo(pt.x - h, pt.y);
  dc.LineTo(pt.x + h + 1, pt.y);
  dc.MoveTo(pt.x, pt.y + h + 1);
  dc.LineTo(pt.x, pt.y - h);
  dc.SetROP2(nOldRop);
  dc.SelectObject(pOldPen);
  m_bMarkerDrawn = !m_bMarkerDrawn;
}

void CBaseGraphicView::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kSaveDrawsTimer) {
    RetryUnsavedDraws();
    return;
  }
  if (nIDEvent != kBlinkTimer) {
    CView::OnTimer(nIDEvent);
    return;
  }
  ++m_nBlinkTicks;
  // The timer ends only with the marker off the screen. If it is still shown at tick 80, that tick
  // removes it and tick 81 stops.
  if (m_nBlinkTicks >= kBlinkTicks && !m_bMarkerDrawn) {
    KillTimer(kBlinkTimer);
    m_bBlinkRunning = FALSE;
    return;
  }
  // During a run the ticks go on without drawing, since the window then shows a kept frame.
  if (!CWorkerBusy::IsBusy()) DrawFocusMarker();
}

// Messages, creation and settings.

LRESULT CBaseGraphicView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETVIEWTITLE: {
      CDocument* pDoc = GetParentDocument();
      // The text belongs to the sender and is valid during this call, which is why titles are sent
      // and not posted.
      if (pDoc != nullptr) pDoc->SetTitle(reinterpret_cast<const char*>(lParam));
      return 0;
    }
    case WM_GETVIEWTITLE: *reinterpret_cast<CString*>(lParam) = DocumentTitle(); return lParam;
    case WM_WORKERDONE:
      // The delayed size goes into the zoom first, because the repaint and the preview frame below
      // both read it.
      if (m_bSizePending) {
        m_bSizePending = FALSE;
        CRect client;
        GetClientRect(&client);
        Size(client.Width(), client.Height());
      }
      CWnd::Invalidate(TRUE);
      RefreshPreviewWnd(FALSE, nullptr);
      return 0;
    case WM_IDLEUPDATECMDUI:
      // A setting changed is kept at once, or its loss told while the user can still act.
      KeepChangedSettings();
      return CView::WindowProc(message, wParam, lParam);
    default: return CView::WindowProc(message, wParam, lParam);
  }
}

BOOL CBaseGraphicView::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                              CWnd* pParentWnd, UINT nID, LPVOID lpParam) {
  // The draw settings live in a file of their own: they are read whatever state the settings
  // store is in.
  HKEY hKey = IReg::GetRegLoadKey(GetKeyPath());
  // LoadEnvionment reads the draw file as well, so the other branch is left with just that part.
  if (hKey != nullptr) {
    LoadEnvionment(hKey);
    RegCloseKey(hKey);
  } else {
    SerializeDraw(FALSE);
  }
  // The values of the settings store applied over the file change no setting: the file is
  // written when one changes (or at the first chance, over lengths put back at their defaults).
  NoteKeptDraws();
  // Must follow NoteKeptDraws, which reads m_bPutBack; this call clears the flag.
  NoteKeptSettings();
  return CView::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, lpParam);
}

void CBaseGraphicView::PostNcDestroy() {
  // The window is gone with its timers: what is still unsaved has its last try here.
  m_bRetryingDraws = FALSE;
  // TRUE marks the close: the store may wait for the lock once more, and a loss is told for good.
  KeepChangedSettings(TRUE);
  // MFC's view deletes itself in this call, so nothing may use the object after it.
  CView::PostNcDestroy();
}

void CBaseGraphicView::OnInitialUpdate() {
  CView::OnInitialUpdate();
  m_hViewCursor = LoadViewCursor();
  // Sets the type to its own value, for the sake of the frame's text and the marker's repaint.
  SetAbsUserXY(m_nXYType);
  if (CBaseFrameWnd* pFrame = MainFrame()) pFrame->UpdateSnapStr();
}

BOOL CBaseGraphicView::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  // A NoCursor file in the program's folder turns the view's cursors off. It is looked for at each
  // call, so no restart is needed.
  if (PathFileExists(ICorekit::GetAppPath() + "\\NoCursor")) return CView::OnSetCursor(pWnd, nHitTest, message);
  IFunctionModule* pTool = CurrentTool();
  // The tool's cursor comes first, then the view's own for cursor type 0, and last the
  // framework's.
  HICON hToolCursor = pTool != nullptr && pTool->IsEditFunction() ? pTool->GetHcursor() : nullptr;
  if (hToolCursor != nullptr) {
    ::SetCursor(hToolCursor);
    return TRUE;
  }
  if (m_nCursorType == 0 && m_hViewCursor != nullptr) {
    ::SetCursor(m_hViewCursor);
    return TRUE;
  }
  return CView::OnSetCursor(pWnd, nHitTest, message);
}

// A value the store lacks keeps the one in use, so a partly filled key is enough. The names must
// match those in CollectEnvionment.
void CBaseGraphicView::LoadEnvionment(HKEY hKey) {
  DWORD crBkColor = m_crBkColor;
  if (IReg::RegLoadDWord(hKey, "m_crBkColor", crBkColor)) m_crBkColor = crBkColor;
  LONG nPageSpace = m_nPageSpace;
  // Zero is a valid page space; a negative one gives the default.
  if (IReg::RegLoadLong(hKey, "m_nPageSpace", nPageSpace))
    m_nPageSpace = nPageSpace >= 0 ? nPageSpace : kDefaultPageSpace;
  IReg::RegLoadInt(hKey, "m_bOriginVisible", m_bOriginVisible);
  IReg::RegLoadUInt(hKey, "m_nSnapMode", m_nSnapMode);
  IReg::RegLoadInt(hKey, "m_bSnapGrid", m_bSnapGrid);
  IReg::RegLoadUInt(hKey, "m_nXYType", m_nXYType);
  SerializeDraw(FALSE);
}

// Lists what is both written to the store and compared to find changes. A setting missing here
// would be neither saved nor noticed as changed.
void CBaseGraphicView::CollectEnvionment(ENV_VALUES& values) {
  values.emplace_back("m_crBkColor", m_crBkColor);
  values.emplace_back("m_bOriginVisible", static_cast<DWORD>(m_bOriginVisible));
  values.emplace_back("m_nSnapMode", m_nSnapMode);
  values.emplace_back("m_bSnapGrid", static_cast<DWORD>(m_bSnapGrid));
  values.emplace_back("m_nXYType", m_nXYType);
  values.emplace_back("m_nPageSpace", static_cast<DWORD>(m_nPageSpace));
}

void CBaseGraphicView::SaveEnvionment(HKEY hKey) {
  for (const auto& [sName, nValue] : CollectedValues()) IReg::RegStoreDWord(hKey, sName, nValue);
  SerializeDraw(TRUE);
}

CString CBaseGraphicView::DrawPath() {
  // The view's name is part of the file name, so views with the same name share one draw file.
  return ICorekit::GetAppPath() + "\\Setting\\" + GetViewName() + "_Draws";
}

void CBaseGraphicView::SerializeDraw(BOOL bStore) {
  const CString sPath = DrawPath();
  if (bStore) {
    StoreDraw(sPath);
  } else {
    LoadDraw(sPath);
  }
}

void CBaseGraphicView::LoadDraw(const CString& sPath) {
  const CString sFile = vx::NormalizePath(sPath);
  // Each load starts afresh: a file that has become readable may be written again.
  m_sLeftDraws.Empty();
  const CString sProblem = FileReadProblem(sFile);
  if (!sProblem.IsEmpty()) {
    // Named and left as it is, as the settings store does with its own file.
    m_sLeftDraws = sFile;
    CString sText;
    sText.Format(StagehandString(IDS_STAGEHAND_SETTINGS_UNREADABLE), sFile.GetString(), sProblem.GetString());
    AfxMessageBox(sText, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  // A view without its file yet keeps the engine's defaults without a word.
  CString sWhere;
  const FileLoadResult eLoaded = m_pDraw->LoadDrawInfo(sPath, sWhere);
  // After a failed load the engine's present settings count as kept, so the file is not written
  // until one of them changes.
  if (eLoaded == FileLoadResult::Failed) {
    AfxMessageBox(StagehandString(IDS_STAGEHAND_FAIL_OPEN_FILE) + "\n" + sWhere, MB_OK);
    NoteKeptDraws();
    return;
  }
  // Comes before NoteKeptDraws, which has to know whether any length was put back.
  PutBackUnusableLengths(sFile);
  NoteKeptDraws();
}

// A stored length the view cannot draw is not used: it goes back to the engine's default, and
// the user is told which.
void CBaseGraphicView::PutBackUnusableLengths(const CString& sWhere) {
  // A newly made engine supplies the default values and goes away with this reference.
  CQvRef<IDraw> pDefaults(m_pInfo->GetCreateGraphicObj()->CreateDraw());
  const CString sReset = ResetUnusableLengths(m_pDraw, pDefaults.Get());
  if (sReset.IsEmpty()) return;
  // The defaults put back are kept at the first chance, over the values that cannot be used.
  m_bPutBack = TRUE;
  CString sText;
  sText.Format(StagehandString(IDS_STAGEHAND_SETTINGS_RESET), sWhere.GetString(), sReset.GetString());
  AfxMessageBox(sText, MB_OK | MB_ICONEXCLAMATION);
}

std::string CBaseGraphicView::DrawBytes() {
  CMemFile memory;
  {
    // The archive ends with the block and flushes into the memory file there; the length read
    // below would otherwise fall short.
    CArchive ar(&memory, CArchive::store);
    m_pDraw->SerializeDrawInfo(ar);
  }
  const auto nLength = static_cast<size_t>(memory.GetLength());
  // Detach hands over the buffer, so it is freed here once its bytes are copied.
  BYTE* pBytes = memory.Detach();
  std::string bytes(reinterpret_cast<const char*>(pBytes), nLength);
  free(pBytes);
  return bytes;
}

CBaseGraphicView::ENV_VALUES CBaseGraphicView::CollectedValues() {
  ENV_VALUES values;
  CollectEnvionment(values);
  return values;
}

void CBaseGraphicView::NoteKeptDraws() {
  // Lengths put back at their defaults are written at the first chance.
  m_sKeptDraws = m_bPutBack ? std::string() : DrawBytes();
  m_sKeptDrawsPath = vx::NormalizePath(DrawPath());
  // Kept is what the file holds, tried is what was last offered to it. They start equal and part
  // when a store fails.
  m_sTriedDraws = m_sKeptDraws;
}

void CBaseGraphicView::NoteKeptSettings() {
  // A value put back at its default is written over the stored one at the first chance: the
  // store holds another value than the view.
  m_bPutBack = FALSE;
  m_keptValues.Note(GetKeyPath(), CollectedValues());
}

// Changes a setting without making it count as the user's. If nothing was waiting to be saved, the
// new state becomes the kept one; otherwise the baseline stays, so that the user's change is still
// written.
void CBaseGraphicView::SetByProgram(void (IDraw::*pfnSet)(BOOL), BOOL bOn) {
  const bool bAsKept = DrawBytes() == m_sKeptDraws;
  (m_pDraw->*pfnSet)(bOn);
  if (bAsKept) m_sKeptDraws = m_sTriedDraws = DrawBytes();
}

// Runs when the program is idle and once at the close. The settings store and the draw file are
// handled separately, each by its own comparison.
void CBaseGraphicView::KeepChangedSettings(BOOL bLeaving) {
  m_keptValues.Keep(CollectedValues(), bLeaving);
  const std::string draws = DrawBytes();
  // Settings not saved yet are tried again by the timer until saved, and a last time at the close.
  const bool bLastTry = bLeaving && !m_sUnsavedDraws.IsEmpty();
  // A state already tried is not offered again at each idle moment, which would repeat the message
  // of a failed store. The timer makes the further tries.
  if (draws == m_sTriedDraws && !bLastTry) return;
  // Set before the store, so a failure also counts as tried.
  m_sTriedDraws = draws;
  StoreDraw(DrawPath(), bLeaving);
  if (bLeaving && !m_sUnsavedDraws.IsEmpty()) TellDrawSettingsLost(m_sUnsavedDraws);
}

void CBaseGraphicView::StoreDraw(const CString& sPath, BOOL bLeaving) {
  const CString sFile = vx::NormalizePath(sPath);
  // A file named unreadable at the start stays as it is.
  if (sFile == m_sLeftDraws) return;
  const std::string draws = DrawBytes();
  // The file already holds this state. If the user changed a setting back after a failed store,
  // this also ends the retries.
  if (draws == m_sKeptDraws && sFile == m_sKeptDrawsPath) {
    NoteDrawsSaved(bLeaving);
    return;
  }
  // Once a store of the file failed, its lock is only tried until it is had: the window never
  // waits again, and no thread is left waiting for it. The close waits a last time.
  const DWORD nWaitMs = sFile == m_sUnsavedDraws && !bLeaving ? 0 : CFileLock::kWaitMs;
  // Only what this view changed since it read or wrote the file goes over what the file holds
  // now: another program's changes stay; another file gets the settings whole. A failed store
  // leaves the good settings there; the view closes regardless.
  auto* pKeeper = dynamic_cast<IDrawInfoKeeper*>(m_pDraw);
  const BOOL bStored =
      pKeeper != nullptr
          ? pKeeper->StoreDrawInfoChanges(sPath, sFile == m_sKeptDrawsPath ? m_sKeptDraws : std::string(), nWaitMs)
          : m_pDraw->StoreDrawInfo(sPath);
  if (!bStored) {
    m_sUnsavedDraws = sFile;
    // One timer is enough, and only a live window can have it. The flag follows SetTimer's result,
    // so a refused timer is asked for again at the next failure.
    if (!bLeaving && !m_bRetryingDraws && GetSafeHwnd() != nullptr)
      m_bRetryingDraws = SetTimer(kSaveDrawsTimer, kSaveDrawsEveryMs) != 0;
    TellDrawSettingsUnsaved(sFile);
    return;
  }
  // The baseline moves only after a successful store, so a failed change is still seen as
  // different next time.
  m_sKeptDraws = draws;
  m_sKeptDrawsPath = sFile;
  NoteDrawsSaved(bLeaving);
}

void CBaseGraphicView::NoteDrawsSaved(BOOL bLeaving) {
  m_sUnsavedDraws.Empty();
  if (!m_bRetryingDraws) return;
  m_bRetryingDraws = FALSE;
  // At the close the window is gone and its timer with it, so there is nothing to stop.
  if (!bLeaving && GetSafeHwnd() != nullptr) KillTimer(kSaveDrawsTimer);
}

void CBaseGraphicView::RetryUnsavedDraws() {
  // A tick that finds nothing unsaved stops the timer.
  if (m_sUnsavedDraws.IsEmpty()) {
    NoteDrawsSaved(FALSE);
    return;
  }
  // The path is worked out anew and the present settings are stored, so changes made since the
  // failure go along.
  StoreDraw(DrawPath());
}
