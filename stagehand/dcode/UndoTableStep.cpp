// The undo record of the D-code pane's table changes.
#include "UndoTableStep.h"

#include <IDCodeManagerWnd.h>
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IUndoWnd.h>
#include <boardkeep/IDrlFeature.h>
#include <stagehand/LayerTableCopy.h>

// Keeps one table change as before and after copies of each touched table, with a list of tool
// renumberings, and plays either side back. KeepBefore and PushToolMove gather the step while the
// change is being made. CommitTableStep then takes the after copies and hands the step over only
// if something differs. Undo and Redo share Apply, which picks the side.
struct CUndoTableStep::Table {
  CQvRef<ILayer> pLayer;
  std::unique_ptr<CLayerTableCopy> pBefore;
  std::unique_ptr<CLayerTableCopy> pAfter;
};

struct CUndoTableStep::Move {
  CQvRef<IDrlFeature> pFeature;
  int nOld;
  int nNew;
};

CUndoTableStep::CUndoTableStep(const CString& sDescription, ICreateGraphicObj* pFactory)
    : m_sDescription(sDescription), m_pFactory(pFactory) {}

CUndoTableStep::~CUndoTableStep() = default;

void CUndoTableStep::Undo(IFunctionModuleInfo* pInfo) {
  Apply(false, pInfo);
}

void CUndoTableStep::Redo(IFunctionModuleInfo* pInfo) {
  Apply(true, pInfo);
}

void CUndoTableStep::GetDescription(CString& sText) {
  sText = m_sDescription;
}

void CUndoTableStep::KeepBefore(ILayer* pLayer) {
  m_tables.push_back(
      Table{CQvRef<ILayer>::Share(pLayer), std::make_unique<CLayerTableCopy>(pLayer, m_pFactory), nullptr});
}

void CUndoTableStep::PushToolMove(IDrlFeature* pFeature, int nOld, int nNew) {
  m_moves.push_back(Move{CQvRef<IDrlFeature>::Share(pFeature), nOld, nNew});
}

void CUndoTableStep::KeepAfter() {
  for (Table& table : m_tables) table.pAfter = std::make_unique<CLayerTableCopy>(table.pLayer.Get(), m_pFactory);
}

bool CUndoTableStep::HasChanges() const {
  // A recorded move counts as a change by itself; its two numbers are not compared.
  if (!m_moves.empty()) return true;
  for (const Table& table : m_tables) {
    // A table without its after copy counts as unchanged, so KeepAfter has to run first.
    if (table.pAfter && !table.pBefore->SameAs(*table.pAfter)) return true;
  }
  return false;
}

void CUndoTableStep::Apply(bool bAfter, IFunctionModuleInfo* pInfo) {
  for (const Table& table : m_tables) {
    const CLayerTableCopy* pCopy = bAfter ? table.pAfter.get() : table.pBefore.get();
    if (pCopy) pCopy->RestoreTo(table.pLayer.Get());
  }
  // Features follow the tables, so a tool number is set when its table is already that of the same
  // side.
  for (const Move& move : m_moves) move.pFeature->SetTool(bAfter ? move.nNew : move.nOld);
  if (pInfo == nullptr) return;
  if (IDCodeManagerWnd* pPane = pInfo->GetDCodeManagerWnd(); pPane && pPane->GetFocusLayer()) pPane->Update();
  if (IGraphicWnd* pWnd = pInfo->GetGraphicWnd()) pWnd->Invalidate(nullptr, TRUE);
}

bool CommitTableStep(CQvRef<CUndoTableStep> pStep, IFunctionModuleInfo* pInfo) {
  pStep->KeepAfter();
  if (!pStep->HasChanges()) return false;
  // Detach gives the holder's reference to the undo window. Without such a window the step goes
  // with pStep, yet the document is still marked modified.
  if (IUndoWnd* pUndoWnd = pInfo->GetUndoWnd()) pUndoWnd->Add(pStep.Detach());
  if (IGraphicWnd* pWnd = pInfo->GetGraphicWnd()) pWnd->SetModifiedFlag(TRUE);
  return true;
}
