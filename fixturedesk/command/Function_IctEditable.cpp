// The ICT visibility and editability commands.
#include "command/Function_IctEditable.h"

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IProbeDB.h>

#include "command/AssistHoleTypes.h"
#include "dialog/MapShowDlg.h"
#include "dialog/ViewShowDlg.h"
#include "res/FixturedeskResource.h"

namespace {

using Getter = BOOL (IDraw::*)();
using Setter = void (IDraw::*)(BOOL);

/// A row over a plain switch of the drawing engine.
template <class RowT>
RowT Plain(UINT nText, Getter get, Setter set) {
  // The lambdas keep only the member pointers and receive the engine at each call, so a row is not
  // tied to one view. The row type is a template parameter because Row is private to the class and
  // cannot be named here.
  return {FixturedeskString(nText), [get](IDraw* p) { return (p->*get)(); }, [set](IDraw* p, BOOL b) { (p->*set)(b); }};
}

// Null without a host, without a board, or when the board holds no ICT data.
IIctGraphicData* IctData(IFunctionModuleInfo* pInfo) {
  return pInfo != nullptr ? dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData()) : nullptr;
}

}  // namespace

// Builds the rows afresh on each call. States are matched to rows by position alone, so
// GetVisibles and SetVisibles must see the same order and number of rows. A new row needs nothing
// more than an entry here.
std::vector<CFunction_IctEditable::Row> CFunction_IctEditable::VisibleRows() {
  const bool bGeneral = m_nMode == MODE_GENERAL;
  std::vector<Row> rows;
  rows.push_back(Plain<Row>(IDS_COMPONENT, &IDraw::GetComponentVisible, &IDraw::SetComponentVisible));
  if (bGeneral) {
    rows.push_back(Plain<Row>(IDS_BACKUP_TP, &IDraw::GetBackupTpSignVisible, &IDraw::SetBackupTpSignVisible));
    rows.push_back(Plain<Row>(IDS_PROBE, &IDraw::GetProbeVisible, &IDraw::SetProbeVisible));
    rows.push_back(Plain<Row>(IDS_MAP_LINE, &IDraw::GetMapVisible, &IDraw::SetMapVisible));
  } else {
    // The same switch as the backup row of the general mode, under another text.
    rows.push_back(Plain<Row>(IDS_BACKUP_PROBE, &IDraw::GetBackupTpSignVisible, &IDraw::SetBackupTpSignVisible));
    rows.push_back(Plain<Row>(IDS_FIXTURE_HOLES, &IDraw::GetFixtureHolesVisible, &IDraw::SetFixtureHolesVisible));
    rows.push_back(Plain<Row>(IDS_GRID, &IDraw::GetGridVisible, &IDraw::SetGridVisible));
  }
  rows.push_back(Plain<Row>(IDS_PROBE_SPACE, &IDraw::GetProbeSpaceVisible, &IDraw::SetProbeSpaceVisible));
  rows.push_back(Plain<Row>(IDS_PRESS_BAR_SPACE, &IDraw::GetPressBarSpaceVisible, &IDraw::SetPressBarSpaceVisible));
  IIctGraphicData* pData = IctData(m_pInfo);
  IProbeDB* pProbeDB = pData != nullptr ? pData->GetProbeDB() : nullptr;
  // A probe database implies a board, so pData can be used below without another test.
  if (bGeneral || pProbeDB == nullptr) return rows;
  for (int nType : AssistHoleTypesInUse(pData->GetLayerList(), pProbeDB->GetProbeCount(ASSIST_HOLE_KIND))) {
    CString sType;
    pProbeDB->GetProbeTypeName(&sType, ASSIST_HOLE_KIND, nType);
    // The type name is captured by value because sType ends with each pass of the loop. The switch
    // is keyed by that name, so types of the same name share it.
    rows.push_back({FixturedeskString(IDS_ASSISTANT_HOLE) + ": " + sType,
                    [sType](IDraw* p) { return p->GetNameVisible2(sType); },
                    [sType](IDraw* p, BOOL b) { p->SetNameVisible2(sType, b); }});
  }
  return rows;
}

std::vector<CFunction_IctEditable::Row> CFunction_IctEditable::EditableRows() {
  std::vector<Row> rows;
  rows.push_back(Plain<Row>(IDS_COMPONENT, &IDraw::GetComponentEditable, &IDraw::SetComponentEditable));
  // Outside the probe mode the component row is the only one added.
  if (m_nMode != MODE_PROBE) return rows;
  rows.push_back(Plain<Row>(IDS_TEST_PROBE, &IDraw::GetProbeEditable, &IDraw::SetProbeEditable));
  rows.push_back(Plain<Row>(IDS_GUIDE_PIN, &IDraw::GetGuidePinEditable, &IDraw::SetGuidePinEditable));
  rows.push_back(Plain<Row>(IDS_ASSISTANT_HOLE, &IDraw::GetAssistHoleEditable, &IDraw::SetAssistHoleEditable));
  return rows;
}

void CFunction_IctEditable::AppendRows(IDraw* pDraw, const std::vector<Row>& rows, CStringArray& names,
                                       CArray<int, int>& states) {
  for (const Row& row : rows) {
    names.Add(row.sText);
    // Brings the engine's BOOL to 0 or 1 for the list.
    states.Add(row.get(pDraw) ? 1 : 0);
  }
}

// Takes states from the front, one per row, and removes them, leaving any surplus for a further
// consumer. With three rows and two states left, the third switch keeps its setting.
void CFunction_IctEditable::TakeRows(IDraw* pDraw, const std::vector<Row>& rows, CArray<int, int>& states) {
  for (const Row& row : rows) {
    if (states.GetSize() == 0) return;
    row.set(pDraw, states[0] != 0);
    states.RemoveAt(0);
  }
}

void CFunction_IctEditable::GetVisibles(IDraw* pDraw, CStringArray& names, CArray<int, int>& states) {
  // The base rows come first, and SetVisibles keeps to the same order.
  CFunction_Editable::GetVisibles(pDraw, names, states);
  AppendRows(pDraw, VisibleRows(), names, states);
}

void CFunction_IctEditable::GetEditables(IDraw* pDraw, CStringArray& names, CArray<int, int>& states) {
  CFunction_Editable::GetEditables(pDraw, names, states);
  AppendRows(pDraw, EditableRows(), names, states);
}

void CFunction_IctEditable::SetVisibles(IDraw* pDraw, CArray<int, int>& states) {
  // The base must take its own states off the front first, or TakeRows would apply them to the ICT
  // rows.
  CFunction_Editable::SetVisibles(pDraw, states);
  TakeRows(pDraw, VisibleRows(), states);
}

void CFunction_IctEditable::SetEditables(IDraw* pDraw, CArray<int, int>& states) {
  CFunction_Editable::SetEditables(pDraw, states);
  TakeRows(pDraw, EditableRows(), states);
}

// Relies on OnCommand having found the host, window and engine. The board may be missing, and the
// dialog then gets null pointers for its data.
void CFunction_IctEditable::ShowMapDialog(IDraw* pDraw) {
  IIctGraphicData* pData = IctData(m_pInfo);
  CMapShowDlg dlg;
  dlg.m_pDraw = pDraw;
  dlg.m_pProbeDB = pData != nullptr ? pData->GetProbeDB() : nullptr;
  dlg.m_pLayerList = m_pInfo->GetGraphicData() != nullptr ? m_pInfo->GetGraphicData()->GetLayerList() : nullptr;
  dlg.m_pUnitInfo = m_pInfo->GetUnitInfo();
  if (dlg.DoModal() == IDOK) m_pInfo->GetGraphicWnd()->Invalidate(nullptr, TRUE);
}

// Reports whether OK was chosen and leaves the repaint to the caller, while ShowMapDialog repaints
// by itself.
bool CFunction_IctEditable::ShowViewDialog(IDraw* pDraw) {
  CViewShowDlg dlg;
  dlg.m_pDraw = pDraw;
  return dlg.DoModal() == IDOK;
}

void CFunction_IctEditable::OnCommand(IFunctionModuleInfo* pInfo) {
  // Set before anything else because the row builders and the map dialog read it.
  m_pInfo = pInfo;
  // The two list modes run the base command, which works with the overridden getters and setters.
  if (m_nMode == MODE_GENERAL || m_nMode == MODE_PROBE) {
    CFunction_Editable::OnCommand(pInfo);
    return;
  }
  IGraphicWnd* pWnd = pInfo != nullptr ? pInfo->GetGraphicWnd() : nullptr;
  IDraw* pDraw = pWnd != nullptr ? pWnd->GetDraw() : nullptr;
  if (pDraw == nullptr) return;
  if (m_nMode == MODE_MAP) ShowMapDialog(pDraw);
  if (m_nMode == MODE_VIEW && ShowViewDialog(pDraw)) pWnd->Invalidate(nullptr, TRUE);
}
