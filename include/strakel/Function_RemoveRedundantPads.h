// CFunction_RemoveRedundantPads: the worker command that deletes redundant pads of chosen
// graphic layers: duplicates of one D-code within a position tolerance and, on request, pads
// whose aperture lies inside another pad's aperture. Deleted pads are only flagged, under one
// undo record, also when the work fails half-way. Derived commands replace the three hooks to
// protect pins and to rank pads.
#pragma once

#include <base/Collections.h>
#include <base/Geometry.h>
#include <common/QvRef.h>
#include <strakel/ThreadFunctionModule.h>

#include <atomic>
#include <vector>

#include "StrakelExport.h"

class CUndoAddOrDeleteFeature;
class IDCodeManager;
class IDib;
class IIndexPainter;
class ILayerList;
class IPad;
class IPhysicLayer;
class IProgressBar;
class IZoom;

class STRAKEL_API CFunction_RemoveRedundantPads : public CThreadFunctionModule {
public:
  CFunction_RemoveRedundantPads();
  ~CFunction_RemoveRedundantPads() override;

  void OnThreadCommand(IFunctionModuleInfo* pInfo) override;
  void GetDoingDescription(CString& sDescription) override;
  void GetStopText(CString& sCaption, CString& sText) override;

  /// Removes the redundant pads of every graphic layer (IPhysicLayer*) of the array under one
  /// undo record, with a message per layer that lost pads; TRUE when any pad was deleted.
  BOOL DoRemove(IFunctionModuleInfo* pInfo, CPtrArray& layers, long nTolerance, int bIncludeContained,
                IProgressBar* pProgressBar);

  /// Called once per layer after the pads are grouped and their item data hold their level.
  virtual void PrevDoRemove_Layer(IPhysicLayer* pLayer, IFunctionModuleInfo* pInfo);
  /// TRUE when pad a takes priority over its duplicate b (b is then the one deleted).
  virtual BOOL DoRemove_SameDCodePads_LevelPrior(IPad* pA, int nLevelA, IPad* pB, int nLevelB);
  /// Asked before any pad is deleted.
  virtual BOOL CanDelete(IPad* pPad);

  int m_bIncludeContained = 1;
  long m_nTolerance = 100;

private:
  /// Removes the redundant pads of each layer under the record; TRUE when any was deleted.
  bool RemoveFromLayers(IFunctionModuleInfo* pInfo, CPtrArray& layers, long nTolerance, int bIncludeContained,
                        CUndoAddOrDeleteFeature* pUndo, IProgressBar* pProgressBar);
  /// Hands the record to the undo window when bKeep, else drops it.
  static void KeepUndo(IFunctionModuleInfo* pInfo, CQvRef<CUndoAddOrDeleteFeature> pUndo, bool bKeep);
  void RemoveRedundantPads(IFunctionModuleInfo* pInfo, ILayerList* pLayers, const CByteArray& selected, long nTolerance,
                           int bIncludeContained, IProgressBar* pProgressBar);
  int DoRemove_Layer(IPhysicLayer* pLayer, long nTolerance, int bIncludeContained, CUndoAddOrDeleteFeature* pUndo,
                     IProgressBar* pProgressBar, IFunctionModuleInfo* pInfo);
  void GetSameDCodePads(IPhysicLayer* pLayer, std::vector<std::vector<IPad*>>& groups);
  int DoRemove_SameDCodePads(std::vector<IPad*>& group, long nTolerance, CUndoAddOrDeleteFeature* pUndo);
  int DoRemove_CoveredPads(const CPtrArray& pads, IDCodeManager* pApertures, CUndoAddOrDeleteFeature* pUndo,
                           IProgressBar* pProgressBar);
  bool IsCoveredBy(int nShapeA, int nShapeB, IPad* pA, IPad* pB, const CRect& rcB, IDCodeManager* pApertures);
  bool IsCoveredBy_Raster(IPad* pA, IPad* pB, const CRect& rcB, IDCodeManager* pApertures);
  static bool IsCoveredBy_Scan(IDib* pCanvas, DWORD nValue);
  /// The stop check of a run started through the worker base; direct calls never stop.
  bool IsStopped();
  bool Delete(IPad* pPad, CUndoAddOrDeleteFeature* pUndo);

  CQvRef<IIndexPainter> m_pPainter;
  CQvRef<IZoom> m_pZoom;
  IFunctionModuleInfo* m_pRunInfo = nullptr;
  bool m_bStopReported = false;
  bool m_bStopped = false;
};
