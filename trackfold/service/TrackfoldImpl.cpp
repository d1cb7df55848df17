// The line-to-pad service: reference counting, the result counts of the whole-layer conversion
// and the hand-over to the conversion, the fitting, the matcher and the settings dialog.
#include "service/TrackfoldImpl.h"

#include "convert/LinePadConverter.h"
#include "fit/FeatureGeometry.h"
#include "fit/PadFit.h"
#include "pattern/LayerPads.h"

#include <apertory/IDCodeManager.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPhysicLayer.h>

#include <new>

// Implements the reference-counted service object and hands the real work to the converter and the
// fitting functions. A whole-layer conversion leaves its counts in members, so GetResultCounts is
// called after ConvertLinesToPads on the same object. CreateITrackfold makes the object, and the
// last Release deletes it.
CTrackfoldImpl::CTrackfoldImpl() = default;

// Defined here, where LayerPads.h is included, because destroying the map of unique_ptr needs the
// complete CLayerPads type.
CTrackfoldImpl::~CTrackfoldImpl() = default;

LONG CTrackfoldImpl::AddRef() {
  return ++m_nRef;
}

LONG CTrackfoldImpl::Release() {
  // The new count is copied first, since m_nRef may not be read once the object is deleted.
  const LONG nRef = --m_nRef;
  if (nRef == 0) delete this;
  return nRef;
}

LONG CTrackfoldImpl::GetRefCount() {
  return m_nRef;
}

BOOL CTrackfoldImpl::ConvertLinesToPads(ICreateGraphicObj* pFactory, IPhysicLayer* pLineLayer,
                                        IPhysicLayer* pTargetLayer, int nShrink, ILayerList* pLayerList,
                                        BOOL bKeepOverlapped, IProgressBar* pProgressBar, IOutputWnd* pOutputWnd,
                                        IUndo** ppUndo) {
  CLinePadConverter converter(pFactory, pOutputWnd);
  if (!converter.Run(pLineLayer, pTargetLayer, nShrink, pLayerList, bKeepOverlapped, pProgressBar, ppUndo)) {
    return FALSE;
  }
  // Reached only after a successful run, so a failed one leaves the former counts in place.
  m_nOverlapped = converter.m_nOverlapped;
  m_nShorted = converter.m_nShorted;
  m_nCopied = converter.m_nCopied;
  return TRUE;
}

void CTrackfoldImpl::GetResultCounts(int* pOverlapped, int* pShorted, int* pCopied) {
  if (pOverlapped != nullptr) *pOverlapped = m_nOverlapped;
  if (pShorted != nullptr) *pShorted = m_nShorted;
  if (pCopied != nullptr) *pCopied = m_nCopied;
}

int CTrackfoldImpl::FeaturesToDCode(IDCodeManager* pDCodes, int nDCode, const char* pszName, IPhysicLayer* pLayer) {
  if (pDCodes == nullptr || pLayer == nullptr || !pDCodes->BeginMacro(pszName)) return -1;
  const POINT origin = {0, 0};
  for (int i = 0; i < pLayer->GetLogicLayerCount(); ++i) {
    ILogicLayer* pLogic = pLayer->GetLogicLayer(i);
    // Features of a logic layer with non-zero polarity go in with exposure 1, the others with 0.
    // The layers are added in index order.
    const int nExposure = pLogic->GetPolarity() != 0 ? 1 : 0;
    ForEachFeature(pLogic, [&](IFeature* pFeature) {
      AddFeaturePrimitives(pDCodes, pFeature, pLayer->GetDCodeManager(), origin, nExposure);
    });
  }
  return pDCodes->EndMacro(nDCode, 0);
}

BOOL CTrackfoldImpl::ClassifyMacroDCode(ICreateGraphicObj* pFactory, IDCodeManager* pDCodes, int nDCode, int,
                                        int* pShape) {
  return ClassifyMacro(pFactory, pDCodes, nDCode, pShape);
}

ITrackfold* CreateITrackfold() {
  // Gives null when memory runs out. The count starts at 1, so the caller owns the reference and
  // ends it with Release.
  return new (std::nothrow) CTrackfoldImpl();
}
