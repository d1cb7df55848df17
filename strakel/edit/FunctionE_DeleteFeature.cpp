// The delete-feature tool.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <base/ResourceScope.h>
#include <boardkeep/IFeature.h>
#include <common/QvRef.h>
#include <strakel/FunctionE_DeleteFeature.h>
#include <strakel/UndoAddOrDeleteFeature.h>
#include <ui/CmdTarget.h>
#include <base/Prompt.h>
#include <ui/Wnd.h>

#include "EditSteps.h"
#include "res/StrakelResource.h"

// Deletes the selected features as one undoable step, on top of the select-then-act flow of the
// selection base. DoFunction collects the selection, asks with the count, flags the features as
// deleted while recording them, then commits the record and repaints the area they covered.
// Nothing is freed here: a deleted feature is a flagged one, and the undo record refers to it.
// OnDelete and CreateUndo are the hooks for work per feature and for the kind of record.
CFunctionE_DeleteFeature::CFunctionE_DeleteFeature() : CFunctionE_SelectArea(1) {}

int CFunctionE_DeleteFeature::GetCommandStr(CString& sText) {
  sText = StrakelString(IDS_DELETE_FEATURE);
  return 1;
}

HICON CFunctionE_DeleteFeature::GetHcursor() {
  // Loaded on first use: a tool made without a user interface loads nothing.
  if (m_hCursor == nullptr) {
    CResourceScope scope(StrakelResources());
    m_hCursor = ::LoadCursor(nullptr, MAKEINTRESOURCE(IDC_DELETE_FEATURE));
  }
  return m_hCursor;
}

int CFunctionE_DeleteFeature::IsWorkLayerOnly() {
  return FALSE;
}

int CFunctionE_DeleteFeature::DoFunction(IFunctionModuleInfo* pInfo, CDC*, CPoint) {
  CPtrArray features;
  CRect extent;
  // With nothing selected the result is 0, so the click counts as unused; a refused question below
  // returns 1 and leaves the selection as it was.
  if (!GetSelectedFeatures(pInfo, features, extent) || features.IsEmpty()) return 0;
  CString sCount;
  sCount.Format(StrakelString(IDS_DELETE_COUNT), static_cast<int>(features.GetSize()));
  if (AskUser(StrakelString(IDS_DELETE_FEATURE) + sCount, MB_OKCANCEL) != IDOK) return 1;
  CQvRef<CUndoAddOrDeleteFeature> pUndo(CreateUndo());
  for (INT_PTR i = 0; i < features.GetSize(); ++i) {
    auto* pFeature = static_cast<IFeature*>(features[i]);
    pFeature->SetSelected(FALSE);
    pFeature->SetDeleted(TRUE);
    OnDelete(pFeature);
    pUndo->PushFeature(pFeature);
  }
  CommitStep(pInfo, pUndo.Detach());
  if (IGraphicWnd* pWnd = pInfo->GetGraphicWnd()) pWnd->Invalidate(extent, TRUE);
  ResetSelect(pInfo);
  return 1;
}

void CFunctionE_DeleteFeature::OnDelete(IFeature*) {}

CUndoAddOrDeleteFeature* CFunctionE_DeleteFeature::CreateUndo() {
  return new CUndoAddOrDeleteFeature(false);
}
