// The add-panel tool: the dialog, the file, the panel on the cursor and its addition.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <base/LoadError.h>
#include <base/Prompt.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IPanel.h>
#include <boardkeep/IPanelLayer.h>
#include <common/QvRef.h>
#include <corekit/IReg.h>
#include <corekit/OptionValues.h>
#include <strakel/FunctionE_AddPanel.h>

#include "draw/AddToolSupport.h"
#include "panel/AddPanelDlg.h"
#include "panel/PanelFile.h"
#include "res/PanelResource.h"
#include "res/StrakelResource.h"

namespace {

// Loads a panel from a file, lets it follow the cursor and adds it to the current panel layer.
// ShowDlg fills m_pPanel through CreatePanel, Moving carries it along, OnLButtonDown pins it and
// OnExitEdit adds it if it was pinned. The state is the pair m_pPanel and m_bFollowing: a held
// panel with m_bFollowing FALSE is a placed one. DropPanel clears both, so m_pPanel has to be
// tested before m_bFollowing means anything.
constexpr const char* kAddPanelRegKey = "Vexa-Cam\\Strakel\\AddPanel";
constexpr COLORREF kPreview = 255;  // red
constexpr UINT kEnter = 13;

}  // namespace

CFunctionE_AddPanel::CFunctionE_AddPanel() {
  HKEY hKey = IReg::GetRegLoadKey(kAddPanelRegKey);
  if (hKey != nullptr) {
    IReg::RegLoadRegSz(hKey, "m_sPath", m_sPath);
    ::RegCloseKey(hKey);
  }
  m_bGrid = TRUE;
  // Taken after the load, so the snapshot holds the path the tool started with.
  m_startOptions = Options();
}

CFunctionE_AddPanel::~CFunctionE_AddPanel() {
  DropPanel();
  Options().StoreChanged(m_startOptions);
}

COptionValues CFunctionE_AddPanel::Options() const {
  COptionValues options(kAddPanelRegKey);
  options.Text("m_sPath", m_sPath);
  return options;
}

int CFunctionE_AddPanel::GetCommandStr(CString& sText) {
  sText = StrakelString(IDS_ADD_PANEL);
  return TRUE;
}

void CFunctionE_AddPanel::OnCommand(IFunctionModuleInfo* pInfo) {
  CMoveFunctionModule::OnCommand(pInfo);
  // There is no DC here, so ShowDlg takes a panel still held off the screen by invalidating it.
  ShowDlg(pInfo, nullptr);
}

void CFunctionE_AddPanel::ShowDlg(IFunctionModuleInfo* pInfo, CDC* pDC) {
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  CAddPanelDlg dlg(pWnd != nullptr ? pWnd->GetWnd() : nullptr);
  dlg.m_sPath = m_sPath;
  // Cancel leaves the path and a panel already on the cursor as they were.
  if (dlg.DoModal() != IDOK) return;
  m_sPath = dlg.m_sPath;
  Options().StoreConfirmed(m_startOptions);
  if (m_pPanel) {
    if (pDC != nullptr)
      DrawMove(pInfo, pDC);
    else
      InvalidatePanel(pInfo);
    // Must follow the redraw above, since DrawMove and InvalidatePanel both need m_pPanel.
    DropPanel();
  }
  // A failed load leaves m_pPanel null, and the other handlers then do nothing with the panel.
  m_pPanel.Reset(CreatePanel(pInfo, dlg.m_sPath, dlg.m_sName));
  // Until a real position replaces kUnset, the panel is neither drawn nor placed by a click.
  m_ptCur = {kUnset, kUnset};
  m_bFollowing = TRUE;
}

// Returns a reference the caller owns, or null after a failure; on the early returns the local
// CQvRef lets the half-loaded panel go.
IPanel* CFunctionE_AddPanel::CreatePanel(IFunctionModuleInfo* pInfo, CString& sPath, CString& sName) {
  CQvRef<IPanel> panel(pInfo->GetCreateGraphicObj()->CreatePanel());
  if (!panel) return nullptr;
  m_bReported = false;
  CString sWhere;
  const FileLoadResult result = LoadArchiveFile(
      sPath, [&](CArchive& ar) { return LoadPanel(ar, panel.Get()); }, sWhere);
  if (result == FileLoadResult::CannotOpen) {
    AfxMessageBox(StrakelString(IDS_FAIL_TO_OPEN_FILE) + "\n" + sPath);
    return nullptr;
  }
  if (result == FileLoadResult::Failed) {
    // LoadPanel has already shown a message for a wrong file type or a higher version; m_bReported
    // prevents a second one.
    if (!m_bReported) AfxMessageBox(StrakelString(IDS_PANEL_DAMAGED) + "\n" + sWhere);
    return nullptr;
  }
  // Set after the load, so that the name from the dialog is the one that stands.
  panel->SetName(sName);
  return panel.Detach();
}

BOOL CFunctionE_AddPanel::LoadPanel(CArchive& ar, IPanel* pPanel) {
  switch (panelfile::Load(ar, pPanel)) {
    case panelfile::LoadResult::Done: return TRUE;
    case panelfile::LoadResult::NotPanelFile: AfxMessageBox(StrakelString(IDS_NOT_PANEL_FILE)); break;
    case panelfile::LoadResult::VersionHigher: AfxMessageBox(StrakelString(IDS_PANEL_VERSION_HIGHER)); break;
    // Returns without a message or m_bReported, so CreatePanel reports the damage together with
    // its place.
    case panelfile::LoadResult::Damaged: return FALSE;
  }
  m_bReported = true;
  return FALSE;
}

void CFunctionE_AddPanel::Moving(IFunctionModuleInfo* pInfo, CPoint pt) {
  CMoveFunctionModule::Moving(pInfo, pt);
  // Once placed, the panel keeps its position while the cursor moves on.
  if (m_pPanel && m_bFollowing && !IsUnset(m_ptCur)) m_pPanel->SetPosition(m_ptCur);
}

void CFunctionE_AddPanel::DrawMove(IFunctionModuleInfo* pInfo, CDC* pDC) {
  CMoveFunctionModule::DrawMove(pInfo, pDC);
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  if (!m_pPanel || IsUnset(m_ptCur) || pWnd == nullptr || pWnd->GetDraw() == nullptr) return;
  pWnd->GetDraw()->DrawPanel(pDC, pWnd->GetZoom(), m_pPanel.Get(), nullptr, kPreview);
}

void CFunctionE_AddPanel::InvalidatePanel(IFunctionModuleInfo* pInfo) {
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  if (!m_pPanel || pWnd == nullptr) return;
  RECT rect;
  if (m_pPanel->GetOutline() == nullptr) {
    pWnd->Invalidate(nullptr, FALSE);
    return;
  }
  m_pPanel->GetRect(&rect, nullptr);
  pWnd->Invalidate(&rect, TRUE);
}

void CFunctionE_AddPanel::OnLButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint, bool) {
  if (!m_pPanel || IsUnset(m_ptCur)) return;
  DrawMove(pInfo, pDC);
  // Invalidated before and after SetPosition, so both the old and the new place are repainted.
  InvalidatePanel(pInfo);
  m_pPanel->SetPosition(m_ptCur);
  InvalidatePanel(pInfo);
  m_bFollowing = FALSE;
  DrawMove(pInfo, pDC);
}

int CFunctionE_AddPanel::OnChar(IFunctionModuleInfo* pInfo, CDC* pDC, UINT nChar) {
  switch (nChar) {
    case ' ':
      if (m_pPanel) {
        DrawMove(pInfo, pDC);
        // Quarter turns that wrap: 270 + 90 = 360 becomes 0. The draws on either side show the old
        // and the new angle.
        m_pPanel->SetAngle((m_pPanel->GetAngle() + 90) % 360);
        DrawMove(pInfo, pDC);
      }
      return 1;
    case kEnter: ShowDlg(pInfo, pDC); return 1;
    case 'X': SnapRectSwitch(pInfo); return 1;
    default: return 0;
  }
}

void CFunctionE_AddPanel::OnExitEdit(IFunctionModuleInfo* pInfo, CDC* pDC) {
  CEditFunctionModuleObj::OnExitEdit(pInfo, pDC);
  if (!m_pPanel) return;
  // A panel still following was never placed and is discarded. DropPanel resets m_bFollowing, so
  // this test has to come before it.
  if (!m_bFollowing) DoAddPanel(pInfo, m_pPanel.Get());
  InvalidatePanel(pInfo);
  DropPanel();
}

int CFunctionE_AddPanel::OnRButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint) {
  if (!m_pPanel) {
    m_ptCur = {kUnset, kUnset};
    return 0;
  }
  OnExitEdit(pInfo, pDC);
  DrawMove(pInfo, pDC);
  ResetContent(pInfo);
  return 1;
}

int CFunctionE_AddPanel::HasContent() {
  return m_pPanel ? 1 : 0;
}

int CFunctionE_AddPanel::ResetContent(IFunctionModuleInfo*) {
  if (!m_pPanel) return 0;
  DropPanel();
  return 1;
}

void CFunctionE_AddPanel::DropPanel() {
  m_pPanel.Reset();
  m_bFollowing = FALSE;
}

BOOL CFunctionE_AddPanel::DoAddPanel(IFunctionModuleInfo* pInfo, IPanel* pPanel) {
  ILayer* pLayer = addtool::CurrentLayer(pInfo);
  if (addtool::KindOf(pLayer) != LAYER_KIND_PANEL) {
    AfxMessageBox(StrakelString(IDS_PANEL_NOT_ADDED));
    return FALSE;
  }
  // DropPanel soon releases the tool's own reference; this one keeps the panel alive in the layer.
  pPanel->AddRef();
  // The cast holds only because the kind was checked above.
  static_cast<IPanelLayer*>(pLayer)->AddPanel(pPanel);
  addtool::CommitOne(pInfo, pPanel);
  return TRUE;
}
