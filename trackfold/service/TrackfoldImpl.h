// CTrackfoldImpl: the line-to-pad service object behind ITrackfold.
#pragma once

#include <trackfold/ITrackfold.h>

#include <map>
#include <memory>

// Declares the object behind ITrackfold, which combines a reference count, the pads read for
// pattern searches and the counts of the last successful whole-layer conversion. CLayerPads is
// only declared forward, as the map holds it through unique_ptr, and the constructor and
// destructor are therefore defined in the source file.
class CLayerPads;

class CTrackfoldImpl : public ITrackfold {
public:
  CTrackfoldImpl();
  ~CTrackfoldImpl() override;
  // A copy would take over the reference count of another object, and the map of unique_ptr cannot
  // be copied either.
  CTrackfoldImpl(const CTrackfoldImpl&) = delete;
  CTrackfoldImpl& operator=(const CTrackfoldImpl&) = delete;

  LONG AddRef() override;
  LONG Release() override;
  LONG GetRefCount() override;
  BOOL ConvertLinesToPads(ICreateGraphicObj* pFactory, IPhysicLayer* pLineLayer, IPhysicLayer* pTargetLayer,
                          int nShrink, ILayerList* pLayerList, BOOL bKeepOverlapped, IProgressBar* pProgressBar,
                          IOutputWnd* pOutputWnd, IUndo** ppUndo) override;
  void GetResultCounts(int* pOverlapped, int* pShorted, int* pCopied) override;
  int ShowSettingDlg(ICreateGraphicObj* pFactory, IPhysicLayer* pLayer, CPtrArray* pSelected, IUnitInfo* pUnitInfo,
                     IUndo** ppUndo, int nTolerance, IZoom* pZoom, CWnd* pView) override;
  int ConvertGroupsWithCallback(void* pUnused, IPhysicLayer* pPatternLayer, CPtrArray* pPattern,
                                IPhysicLayer* pSearchedLayer, int x, int y, FEATURE_GROUP_CALLBACK pfnCallback,
                                void* pUserData, int nTolerance, int bCompareDCode) override;
  BOOL ContainsFeatureGroup(CPtrArray* pPattern, CPtrArray* pFeatures, IDCodeManager* pDCodes, int nTolerance,
                            int bCompareDCode) override;
  int FeaturesToDCode(IDCodeManager* pDCodes, int nDCode, const char* pszName, IPhysicLayer* pLayer) override;
  BOOL ClassifyMacroDCode(ICreateGraphicObj* pFactory, IDCodeManager* pDCodes, int nDCode, int nUnused,
                          int* pShape) override;

private:
  // Starts at 1 for the creator's reference. It is a plain integer, so AddRef and Release must not
  // run at the same time on several threads.
  LONG m_nRef = 1;
  // The pads of the layers searched for pad patterns, read once for the searches of this object
  // while the layers keep their pads (see ConvertGroupsWithCallback).
  std::map<IPhysicLayer*, std::unique_ptr<CLayerPads>> m_searchedPads;
  // These three are 0 until a conversion succeeds and are then replaced together.
  int m_nOverlapped = 0;
  int m_nShorted = 0;
  int m_nCopied = 0;
};
