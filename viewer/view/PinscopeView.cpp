// The viewer's board view.
#include "view/PinscopeView.h"

#include <IFunctionModule.h>
#include <IUnitInfo.h>
#include <ViewNote.h>
#include <boardkeep/IDraw.h>
#include <corekit/IReg.h>
#include <corekit/IZoom.h>
#include <corekit/WorkerBusy.h>
#include <fixturedesk/IctFunctionModule.h>
#include <gdi/DC.h>
#include <stagehand/BaseFrameWnd.h>
#include <stagehand/SystemManager.h>
#include <stagehand/UndoWndImpl.h>
#include <ui/CmdTarget.h>
#include <ui/StdIds.h>
#include <ui/WinApp.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/PinscopeApp.h"
#include "app/StartTiming.h"
#include "frame/MainFrame.h"
#include "res/ViewerResource.h"

namespace {

// The name goes to CreateIctFunctionModule and the ID is the command that module answers to, so
// the two must stay paired.
struct ModuleName {
  const char* pszName;
  UINT nID;
};

// Shared by the module table, the constructor, NormalEditState and the drag test in OnLButtonUp;
// they must all see the same value.
constexpr UINT kZoomArea = 33200;
/// A press and release farther apart than this, in pixels on either axis, is a drag.
constexpr int kDragDistance = 4;

// The view's commands, made in this order.
constexpr ModuleName kViewModules[] = {
    {"D_ShowLine", 33001},        {"D_ShowPad", 33002},
    {"D_ShowPart", 33003},        {"D_ShowPartFoot", 33014},
    {"D_ShowPartName", 33015},    {"D_WidthStyleOn", 33004},
    {"D_WidthStyleOff", 33005},   {"D_WidthStyleOutline", 33006},
    {"D_WidthStyle", 33019},      {"D_BrowseNetMode", 33007},
    {"D_BrowseNetFirst", 33008},  {"D_BrowseNetPrev", 33009},
    {"D_BrowseNetNext", 33010},   {"D_BrowseNetLast", 33011},
    {"D_BrowseNetTo", 33012},     {"D_ShowUnitGraphic", 33016},
    {"D_BrowseUnTestNet", 33017}, {"D_ShowBrowseBk", 33018},
    {"E_ZoomArea", kZoomArea},    {"E_ZoomInOut", 33201},
    {"E_Query", 33202},           {"E_Ruler", 33234},
    {"E_SelectNet", 33237},       {"E_SelectNetBrowse", 33243},
    {"FindGraphic", 33720},       {"EditableInView", 33706},
    {"BrowseFeature", 33731},     {"OutputPressBarReport", 33756},
};

// Indexed by command ID minus ID_PAN_80, so the order must follow the IDs: ID_PAN_80 + 1 picks
// 0.6.
constexpr double kPanSteps[] = {0.8, 0.6, 0.4, 0.2};

/// Posted by the first picture of a board, so that its work runs once the picture is shown.
constexpr UINT WM_AFTER_FIRST_PICTURE = WM_APP + 1;

// The drawing engine's colours and switches the viewer keeps, by their registry names.
struct ColourValue {
  // The same name is used for reading and writing, so renaming one loses the setting users have
  // already stored.
  const char* pszName;
  COLORREF (IDraw::*pfnGet)();
  void (IDraw::*pfnSet)(COLORREF);
};

constexpr ColourValue kColours[] = {
    {"m_crPartColor", &IDraw::GetPartColor, &IDraw::SetPartColor},
    {"m_crPartFrameColor", &IDraw::GetPartFrameColor, &IDraw::SetPartFrameColor},
    {"m_crPartNameColor", &IDraw::GetPartNameColor, &IDraw::SetPartNameColor},
    {"m_crRegionFrame", &IDraw::GetRegionFrameColor, &IDraw::SetRegionFrameColor},
    {"m_crMapText", &IDraw::GetMapTextColor, &IDraw::SetMapTextColor},
    {"m_crMapSecondText", &IDraw::GetMapSecondTextColor, &IDraw::SetMapSecondTextColor},
    {"m_crMapTextLine", &IDraw::GetMapTextLineColor, &IDraw::SetMapTextLineColor},
    {"m_crMapAssistLink", &IDraw::GetMapAssistLinkColor, &IDraw::SetMapAssistLinkColor},
    {"m_crUnMapPt", &IDraw::GetUnMapPtColor, &IDraw::SetUnMapPtColor},
};

// Kept apart from ColourValue because these accessors take BOOL, and a member pointer must match
// its signature exactly.
struct FlagValue {
  const char* pszName;
  BOOL (IDraw::*pfnGet)();
  void (IDraw::*pfnSet)(BOOL);
};

constexpr FlagValue kFlags[] = {
    {"m_bBakPtSignVisible", &IDraw::GetBackupTpSignVisible, &IDraw::SetBackupTpSignVisible},
    {"m_bShowAllPartBrowseNet", &IDraw::GetShowAllPartBrowseNet, &IDraw::SetShowAllPartBrowseNet},
    {"m_bProbeVisible", &IDraw::GetProbeVisible, &IDraw::SetProbeVisible},
    {"m_bMapVisible", &IDraw::GetMapVisible, &IDraw::SetMapVisible},
    {"m_bMapAssistLinkVisible", &IDraw::GetMapAssistLinkVisible, &IDraw::SetMapAssistLinkVisible},
};

// Test-point colours: the registry name and the kind of test point.
struct TestPointColour {
  const char* pszName;
  // Stored explicitly because the rows are not in numeric order: the second row is kind 2 and the
  // third is kind 1.
  int nKind;
};

constexpr TestPointColour kTestPointColours[] = {
    {"m_crTestPt", 0}, {"m_crSecondTestPt", 2}, {"m_crAssistantTestPt", 1}, {"m_crBakTestPt", 3}};

// A name's position is the index given to SetLineWidth and GetLineWidth. The loops that load and
// collect them count to 4 by hand, so a new name needs both changed.
constexpr const char* kLineWidths[] = {"m_nMapLineWidth", "m_nMapTextLineWidth", "m_nShapeLineWidth",
                                       "m_nFrameLineWidth"};

// Builds the value name for one element of a series: "m_crMapLines" with 3 gives
// "m_crMapLines[3]".
CString Indexed(const char* pszName, int i) {
  CString s;
  s.Format("%s[%d]", pszName, i);
  return s;
}

// A DWORD value applied to the engine only when present.
template <class F>
void LoadValue(HKEY hKey, const char* pszName, F apply) {
  DWORD n = 0;
  // When the value is absent the engine keeps its present setting. The functor runs before this
  // returns, which is why callers can capture loop variables by reference.
  if (IReg::RegLoadDWord(hKey, pszName, n)) apply(n);
}

}  // namespace

IMPLEMENT_DYNCREATE(CPinscopeView, CView)

BEGIN_MESSAGE_MAP(CPinscopeView, CBaseGraphicView)
ON_COMMAND_RANGE(ID_VIEW_COMMAND_FIRST, ID_VIEW_COMMAND_LAST, OnCommandRange)
ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_COMMAND_FIRST, ID_VIEW_COMMAND_LAST, OnUpdateCommandRange)
ON_COMMAND(ID_SHOW_PROBE, OnShowProbe)
ON_UPDATE_COMMAND_UI(ID_SHOW_PROBE, OnUpdateShowProbe)
ON_COMMAND(ID_SHOW_MAP, OnShowMap)
ON_UPDATE_COMMAND_UI(ID_SHOW_MAP, OnUpdateShowMap)
ON_COMMAND(ID_BAK_TP, OnBakTp)
ON_UPDATE_COMMAND_UI(ID_BAK_TP, OnUpdateBakTp)
ON_COMMAND(ID_SHOW_NET_PART_ONLY, OnShowNetPartOnly)
ON_UPDATE_COMMAND_UI(ID_SHOW_NET_PART_ONLY, OnUpdateShowNetPartOnly)
ON_COMMAND_RANGE(ID_PAN_80, ID_PAN_20, OnPanStep)
ON_UPDATE_COMMAND_UI_RANGE(ID_PAN_80, ID_PAN_20, OnUpdatePanStep)
ON_COMMAND(ID_ZOOM_HOME, OnZoomHome)
ON_COMMAND(ID_ZOOM_PREV, OnZoomPrev)
ON_COMMAND(ID_SNAP_MODE, OnSnapMode)
ON_UPDATE_COMMAND_UI(ID_SNAP_MODE, OnUpdateSnapMode)
ON_COMMAND(ID_DRAW_MIRROR_X, OnDrawMirrorX)
ON_UPDATE_COMMAND_UI(ID_DRAW_MIRROR_X, OnUpdateDrawMirrorX)
ON_COMMAND(ID_DRL_COLOR, OnDrlColor)
ON_UPDATE_COMMAND_UI(ID_DRL_COLOR, OnUpdateDrlColor)
ON_COMMAND(ID_SHOW_ORIGIN, OnShowOrigin)
ON_UPDATE_COMMAND_UI(ID_SHOW_ORIGIN, OnUpdateShowOrigin)
ON_COMMAND(ID_DRAW_TRANSPARENT, OnDrawTransparent)
ON_UPDATE_COMMAND_UI(ID_DRAW_TRANSPARENT, OnUpdateDrawTransparent)
ON_COMMAND(ID_DRAW_INVERSE, OnDrawInverseShow)
ON_UPDATE_COMMAND_UI(ID_DRAW_INVERSE, OnUpdateDrawInverseShow)
ON_COMMAND(ID_RESET_SELECT, OnResetSelect)
ON_COMMAND(ID_FILE_PRINT, OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_DIRECT, OnFilePrintDirect)
ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnFilePrintPreview)
END_MESSAGE_MAP()

CPinscopeView::CPinscopeView() : CBaseGraphicView(&TheSystemManager()) {
  // Starts in the same command that NormalEditState later returns to. No module exists yet;
  // OnCreate makes them.
  StateChange(kZoomArea);
  m_nSnapMode = 1;
}

CPinscopeView::~CPinscopeView() {
  // The downcast relies on the constructor having handed TheSystemManager() to the base class.
  auto* pManager = static_cast<CSystemManager*>(m_pInfo);
  // Another view may have registered itself since, and its registration must survive this one's
  // destruction.
  if (pManager->GetGraphicWnd() == this) pManager->SetGraphicWnd(nullptr);
}

int CPinscopeView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // Returning -1 from OnCreate makes the window creation fail, so nothing is registered with the
  // manager in that case.
  if (CBaseGraphicView::OnCreate(lpCreateStruct) == -1) return -1;
  for (const ModuleName& m : kViewModules) {
    IFunctionModule* pModule = CreateIctFunctionModule(m.pszName, m.nID);
    // A module that cannot be made is skipped, leaving the remaining commands available.
    if (pModule == nullptr) continue;
    AddFunctionModule(pModule);
    m_modules.Add(pModule);
  }
  CSystemManager& manager = TheSystemManager();
  manager.SetGraphicWnd(this);
  manager.SetUndoWnd(GetUndoWnd());
  return 0;
}

void CPinscopeView::OnInitialUpdate() {
  CBaseGraphicView::OnInitialUpdate();
  SetByProgram(&IDraw::SetViewerMode, TRUE);
}

CString CPinscopeView::GetKeyPath() {
  return "Vexa-Cam\\Pinscope\\GraphicView";
}

// Mirrors CollectEnvionment: names, index ranges and the fixed arguments 1 and -1 must agree in
// both, or a setting is stored and never restored. The base class loads first, then these values
// are laid over the engine's state.
void CPinscopeView::LoadEnvionment(HKEY hKey) {
  CBaseGraphicView::LoadEnvionment(hKey);
  IDraw* pDraw = GetDraw();
  for (const ColourValue& v : kColours) LoadValue(hKey, v.pszName, [&](DWORD n) { (pDraw->*v.pfnSet)(n); });
  for (const TestPointColour& v : kTestPointColours)
    LoadValue(hKey, v.pszName, [&](DWORD n) { pDraw->SetTestPointColor(v.nKind, 1, n); });
  for (const FlagValue& v : kFlags)
    LoadValue(hKey, v.pszName, [&](DWORD n) { (pDraw->*v.pfnSet)(static_cast<BOOL>(n)); });
  for (int i = 0; i < 6; ++i)
    LoadValue(hKey, Indexed("m_crMapLines", i), [&](DWORD n) { pDraw->SetMapLineColor(i, n); });
  for (int i = 0; i < 20; ++i)
    LoadValue(hKey, Indexed("m_crMapTexts", i), [&](DWORD n) { pDraw->SetMapTextSectionColor(i, n); });
  for (int i = 0; i < 4; ++i)
    LoadValue(hKey, kLineWidths[i], [&](DWORD n) { pDraw->SetLineWidth(i, static_cast<int>(n)); });
  LoadValue(hKey, "m_bMapTextColorSection", [&](DWORD n) { pDraw->SetMapTextColorSection(static_cast<int>(n)); });
  LoadValue(hKey, "m_nMapTextColorSectionLength",
            [&](DWORD n) { pDraw->SetMapTextSectionLength(-1, static_cast<int>(n)); });
  // The widths kept here apply over the settings file: one the view cannot draw is put back too.
  PutBackUnusableLengths(GetKeyPath());
}

// Appends to the values the base class collected, reading the live engine state, so changes made
// through Toggle are included without being recorded separately.
void CPinscopeView::CollectEnvionment(ENV_VALUES& values) {
  CBaseGraphicView::CollectEnvionment(values);
  IDraw* pDraw = GetDraw();
  for (const ColourValue& v : kColours) values.emplace_back(v.pszName, (pDraw->*v.pfnGet)());
  for (const TestPointColour& v : kTestPointColours)
    values.emplace_back(v.pszName, pDraw->GetTestPointColor(v.nKind, 1));
  for (const FlagValue& v : kFlags) values.emplace_back(v.pszName, static_cast<DWORD>((pDraw->*v.pfnGet)()));
  for (int i = 0; i < 6; ++i) values.emplace_back(Indexed("m_crMapLines", i), pDraw->GetMapLineColor(i));
  for (int i = 0; i < 20; ++i) values.emplace_back(Indexed("m_crMapTexts", i), pDraw->GetMapTextSectionColor(i));
  // Signed widths survive the trip through DWORD: -1 is stored as 0xFFFFFFFF and the cast in
  // LoadEnvionment turns it back into -1.
  for (int i = 0; i < 4; ++i) values.emplace_back(kLineWidths[i], static_cast<DWORD>(pDraw->GetLineWidth(i)));
  values.emplace_back("m_bMapTextColorSection", static_cast<DWORD>(pDraw->GetMapTextColorSection()));
  values.emplace_back("m_nMapTextColorSectionLength", static_cast<DWORD>(pDraw->GetMapTextSectionLength(-1)));
}

IPreviewWnd* CPinscopeView::GetPreviewWnd() {
  return TheSystemManager().GetPreviewWnd();
}

void CPinscopeView::SetStatusBarXY(CPoint& pt) {
  // Posting is enough here because the coordinates travel by value, and the mouse handling need
  // not wait for the status bar.
  if (CWnd* pMain = AfxGetMainWnd(); pMain != nullptr) pMain->PostMessage(WM_SHOWXY, pt.x, pt.y);
}

void CPinscopeView::SetEditStatusStr(CString& sName, CString& sPrompt) {
  CWnd* pMain = AfxGetMainWnd();
  if (pMain == nullptr) return;
  // Sent, not posted: the message carries a pointer into the caller's string, which must still be
  // alive when the frame reads it.
  pMain->SendMessage(WM_SETPANETEXT, ID_INDICATOR_COMMAND, reinterpret_cast<LPARAM>(sName.GetString()));
  // An empty prompt leaves the message pane as it is, while an empty name is still passed on
  // above.
  if (!sPrompt.IsEmpty())
    pMain->SendMessage(WM_SETPANETEXT, ID_INDICATOR_MESSAGE, reinterpret_cast<LPARAM>(sPrompt.GetString()));
}

void CPinscopeView::SetStatusText(const char* pszText) {
  if (CWnd* pMain = AfxGetMainWnd(); pMain != nullptr)
    pMain->SendMessage(WM_SETPANETEXT, ID_INDICATOR_MESSAGE, reinterpret_cast<LPARAM>(pszText));
}

void CPinscopeView::ShowContextMenu() {
  CPoint pt;
  ::GetCursorPos(&pt);
  ShowViewerPopup(POPUP_GRAPHIC_VIEW, this, pt.x, pt.y);
}

void CPinscopeView::NormalEditState() {
  // Posted so that the switch happens after the current handler has returned. The zero high word
  // and zero lParam make it look like a menu command.
  PostMessage(WM_COMMAND, kZoomArea);
}

BOOL CPinscopeView::OnNewDocument() {
  AfxGetApp()->OnFileNew();
  return TRUE;
}

// Arms the first-picture sequence: the next OnDraw with no worker busy posts
// WM_AFTER_FIRST_PICTURE, and AfterFirstPicture then builds the indexes deferred here. Until that
// draw, OnSize also refits the board on each resize.
void CPinscopeView::OnBoardRead() {
  GetDraw()->DeferIndexes();
  m_bFirstPicture = TRUE;
}

void CPinscopeView::ZoomHome() {
  // A request made before the window has a real size is dropped; the first usable OnSize makes up
  // for it by calling this itself.
  if (m_bSized) CBaseGraphicView::ZoomHome();
}

void CPinscopeView::OnSize(UINT nType, int cx, int cy) {
  CBaseGraphicView::OnSize(nType, cx, cy);
  // Empty sizes, such as those of a minimised window, are ignored. Later resizes keep the user's
  // zoom, except while a new board still awaits its first picture.
  if (cx <= 0 || cy <= 0 || (m_bSized && !m_bFirstPicture)) return;
  // Must be set before the call below, because ZoomHome does nothing while it is false.
  m_bSized = TRUE;
  ZoomHome();
}

void CPinscopeView::OnLButtonDown(UINT nFlags, CPoint point) {
  m_ptPressed = point;
  m_bPressed = TRUE;
  CBaseGraphicView::OnLButtonDown(nFlags, point);
}

void CPinscopeView::OnLButtonUp(UINT nFlags, CPoint point) {
  // Without a press recorded by this view, a release is never a drag. Pressed at x = 100, a
  // release at 104 is still a click and one at 105 is a drag, given the same y.
  const bool bDragged = m_bPressed && (std::abs(point.x - m_ptPressed.x) > kDragDistance ||
                                       std::abs(point.y - m_ptPressed.y) > kDragDistance);
  m_bPressed = FALSE;
  // In the zoom command a drag's release point is passed on as a further press, so dragging
  // supplies the second point that would otherwise take another click.
  if (bDragged && GetCurrentEditCommand() == kZoomArea) DoLButtonDown(nFlags, point, false);
  CBaseGraphicView::OnLButtonUp(nFlags, point);
}

void CPinscopeView::OnDraw(CDC* pDC) {
  CBaseGraphicView::OnDraw(pDC);
  // Skipped when printing, since the note belongs to what the window shows.
  if (!pDC->IsPrinting()) DropStaleViewNote();
  // While a worker owns the board the last picture is shown, not the board's.
  if (!m_bSized || pDC->IsPrinting() || CWorkerBusy::IsBusy()) return;
  StartTiming::PictureDone();
  if (!m_bFirstPicture) return;
  // Cleared before posting so that further paints do not queue the same work again.
  m_bFirstPicture = FALSE;
  PostMessage(WM_AFTER_FIRST_PICTURE);
}

LRESULT CPinscopeView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The text pointer only has to live for this call, because SetViewNote copies it into
  // m_sViewNote.
  if (message == WM_SETVIEWNOTE) return SetViewNote(reinterpret_cast<const char*>(lParam));
  if (message != WM_AFTER_FIRST_PICTURE) return CBaseGraphicView::WindowProc(message, wParam, lParam);
  AfterFirstPicture();
  return 0;
}

CPinscopeView::CShownPlace CPinscopeView::ShownPlace() {
  CRect shown;
  GetClientRect(&shown);
  GetZoom()->DPtoLP(&shown);
  // The scale is the logical length of 1000 pixels, which keeps more precision in an integer than
  // the length of one pixel would.
  return {shown.TopLeft(), GetZoom()->DPtoLP(1000L)};
}

bool CPinscopeView::CShownPlace::Differs(const CShownPlace& other) const {
  // nScale covers 1000 pixels, so nScale / 500 is two pixels. With nScale 50000 the corner may
  // move 100 units and the scale may change by 500, or one percent. The minimum of 1 absorbs
  // rounding at strong magnification, and long long keeps the subtractions from overflowing.
  const long long nPixels = std::max<long long>(nScale / 500, 1);
  return std::abs(static_cast<long long>(ptCorner.x) - other.ptCorner.x) > nPixels ||
         std::abs(static_cast<long long>(ptCorner.y) - other.ptCorner.y) > nPixels ||
         std::abs(static_cast<long long>(nScale) - other.nScale) > std::max<long long>(nScale / 100, 1);
}

LRESULT CPinscopeView::SetViewNote(const char* pszNote) {
  // The previous note goes first, so a null or empty text simply clears it.
  DropViewNote();
  m_sViewNote = pszNote != nullptr ? pszNote : "";
  if (m_sViewNote.IsEmpty()) return TRUE;
  SetStatusText(m_sViewNote);
  // The place and unit are remembered so that DropStaleViewNote can tell at each draw whether the
  // note still fits the picture.
  m_noted = ShownPlace();
  m_nNotedUnit = m_pInfo->GetUnitInfo()->GetUnit();
  return TRUE;
}

void CPinscopeView::DropViewNote() {
  if (m_sViewNote.IsEmpty()) return;
  auto* pFrame = dynamic_cast<CMainFrame*>(GetParentFrame());
  if (pFrame != nullptr) {
    CBCGPStatusBar& bar = pFrame->GetStatusBar();
    // The pane is shared with prompts and other status text, so it is blanked only if it still
    // shows this note.
    if (bar.GetPaneText(bar.CommandToIndex(ID_INDICATOR_MESSAGE)) == m_sViewNote) SetStatusText("");
  }
  // Emptied last, because the comparison above needs the text.
  m_sViewNote.Empty();
}

void CPinscopeView::DropStaleViewNote() {
  if (m_sViewNote.IsEmpty()) return;
  // A change of unit drops the note even when the view has not moved.
  if (ShownPlace().Differs(m_noted) || m_pInfo->GetUnitInfo()->GetUnit() != m_nNotedUnit) DropViewNote();
}

void CPinscopeView::AfterFirstPicture() {
  // A worker that took the board meanwhile leaves the work to the first picture after it.
  if (CWorkerBusy::IsBusy()) {
    // Rearms the flag instead of posting again: OnDraw ignores it while the worker is busy, so the
    // message does not circle in the queue.
    m_bFirstPicture = TRUE;
    return;
  }
  GetDraw()->BuildIndexes(m_pInfo->GetGraphicData());
  if (auto* pFrame = dynamic_cast<CMainFrame*>(GetParentFrame()); pFrame != nullptr) pFrame->ListNavigator();
}

// Flips one engine flag through its getter and setter; any nonzero value counts as on. The whole
// window is then repainted without erasing the background first.
void CPinscopeView::Toggle(BOOL (IDraw::*pfnGet)(), void (IDraw::*pfnSet)(BOOL)) {
  IDraw* pDraw = GetDraw();
  (pDraw->*pfnSet)(!(pDraw->*pfnGet)());
  Invalidate(nullptr, FALSE);
}

void CPinscopeView::OnShowProbe() {
  Toggle(&IDraw::GetProbeVisible, &IDraw::SetProbeVisible);
}

void CPinscopeView::OnUpdateShowProbe(CCmdUI* pCmdUI) {
  pCmdUI->SetCheck(GetDraw()->GetProbeVisible() ? 1 : 0);
}

void CPinscopeView::OnShowMap() {
  Toggle(&IDraw::GetMapVisible, &IDraw::SetMapVisible);
}

void CPinscopeView::OnUpdateShowMap(CCmdUI* pCmdUI) {
  pCmdUI->SetCheck(GetDraw()->GetMapVisible() ? 1 : 0);
}

void CPinscopeView::OnBakTp() {
  Toggle(&IDraw::GetBackupTpSignVisible, &IDraw::SetBackupTpSignVisible);
}

void CPinscopeView::OnUpdateBakTp(CCmdUI* pCmdUI) {
  pCmdUI->SetCheck(GetDraw()->GetBackupTpSignVisible() ? 1 : 0);
}

void CPinscopeView::OnShowNetPartOnly() {
  Toggle(&IDraw::GetShowAllPartBrowseNet, &IDraw::SetShowAllPartBrowseNet);
}

void CPinscopeView::OnUpdateShowNetPartOnly(CCmdUI* pCmdUI) {
  // The check is inverted because the engine flag means showing all parts, while the command
  // stands for the restricted display.
  pCmdUI->SetCheck(GetDraw()->GetShowAllPartBrowseNet() ? 0 : 1);
}

void CPinscopeView::OnPanStep(UINT nID) {
  // The message map's ID range keeps the index within the table, provided the four pan IDs stay
  // consecutive.
  GetZoom()->SetPanStep(kPanSteps[nID - ID_PAN_80]);
}

void CPinscopeView::OnUpdatePanStep(CCmdUI* pCmdUI) {
  // Compared with a tolerance because the step is a floating-point value. A step matching none of
  // the four leaves every pan command unchecked.
  pCmdUI->SetCheck(std::fabs(GetZoom()->GetPanStep() - kPanSteps[pCmdUI->m_nID - ID_PAN_80]) < 1e-9 ? 1 : 0);
}
