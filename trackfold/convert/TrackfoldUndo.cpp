// The undo record of the line-to-pad conversions.
#include "convert/TrackfoldUndo.h"

#include "res/TrackfoldResource.h"

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <boardkeep/IFeature.h>

namespace {

// Makes a conversion reversible by flipping deleted marks: undo deletes the added features and
// restores the removed ones, redo does the reverse, and both then repaint the view if there is
// one. The record holds a counted reference to each listed feature until it is itself destroyed.
void Redraw(IFunctionModuleInfo* pInfo) {
  IGraphicWnd* pView = pInfo != nullptr ? pInfo->GetGraphicWnd() : nullptr;
  if (pView != nullptr) pView->Invalidate(nullptr, FALSE);
}

void ReleaseAll(const CPtrArray& features) {
  for (INT_PTR i = 0; i < features.GetSize(); ++i) static_cast<IFeature*>(features[i])->Release();
}

}  // namespace

CTrackfoldUndo::~CTrackfoldUndo() {
  ReleaseAll(m_added);
  ReleaseAll(m_removed);
}

LONG CTrackfoldUndo::AddRef() {
  return ++m_nRef;
}

// The count is copied first because the member no longer exists after the delete.
LONG CTrackfoldUndo::Release() {
  const LONG nRef = --m_nRef;
  if (nRef == 0) delete this;
  return nRef;
}

LONG CTrackfoldUndo::GetRefCount() {
  return m_nRef;
}

void CTrackfoldUndo::SetDeleted(const CPtrArray& features, BOOL bDeleted) {
  for (INT_PTR i = 0; i < features.GetSize(); ++i) static_cast<IFeature*>(features[i])->SetDeleted(bDeleted);
}

void CTrackfoldUndo::Undo(IFunctionModuleInfo* pInfo) {
  SetDeleted(m_added, TRUE);
  SetDeleted(m_removed, FALSE);
  Redraw(pInfo);
}

void CTrackfoldUndo::Redo(IFunctionModuleInfo* pInfo) {
  SetDeleted(m_added, FALSE);
  SetDeleted(m_removed, TRUE);
  Redraw(pInfo);
}

void CTrackfoldUndo::GetDescription(CString& sText) {
  sText.Format("%s--%d", TrackfoldString(IDS_LINE_PAD_CONVERT).GetString(), static_cast<int>(m_added.GetSize()));
}

// Only records the feature and leaves its deleted mark alone; the destructor gives back the
// reference taken here.
void CTrackfoldUndo::AddAdded(IFeature* pFeature) {
  pFeature->AddRef();
  m_added.Add(pFeature);
}

void CTrackfoldUndo::AddRemoved(IFeature* pFeature) {
  pFeature->AddRef();
  m_removed.Add(pFeature);
}
