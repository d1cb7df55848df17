// CFunctionE_CopyFeature ("E_CopyFeature"): the offset tool that drops transformed copies instead
// of moving: the selection stays on the cursor, and each click (or the Move dialog's OK) drops
// one more set of copies on the features' own layers. "L" copies or cuts the selection to other
// layers of its kind, or to a new one, chosen in the "Copy/Cut to layer" dialog.
#pragma once

#include "FunctionE_OffsetFeature.h"

class CDrlLayerEditor;
class CMillLayerEditor;
class CPhysicLayerEditor;
class CUndoAddOrDeleteFeature;
class IDCodeManager;
class ILayerList;
class IPanelLayer;
class ITestLayer;

class STRAKEL_API CFunctionE_CopyFeature : public CFunctionE_OffsetFeature {
public:
  CFunctionE_CopyFeature();

  /// The offset tool's keys, then "L": copy or cut to other layers.
  int OnChar(IFunctionModuleInfo* pInfo, CDC* pDC, UINT nChar) override;
  int GetCommandStr(CString& sText) override;
  /// Drops one set of transformed copies; 0 with nothing picked up.
  int DoOffset(IFunctionModuleInfo* pInfo, OFFSET_PARA& para) override;

  /// Appends the feature to the layer when the layer's kind takes it (the layer takes the
  /// reference); 1 when appended.
  virtual int DoOffset_AddToLayer(IFeature* pFeature, ILayer* pLayer);
  /// The dialog, then the copy or cut; 1 when done.
  virtual int CopyToOtherLayer(IFunctionModuleInfo* pInfo);
  /// Copies the test pads of test layers among the features to the test layer.
  virtual void CopyFeatureToTestLayer(ITestLayer* pTarget, CPtrArray& features, CPtrArray& layers,
                                      CUndoAddOrDeleteFeature* pUndo);
  /// Gives a copied test pad the target table's number of its aperture.
  virtual void CopyFeatureToTestLayer_DCode(IFeature* pFeature, IDCodeManager* pTarget, IDCodeManager* pSource);

  /// The one kind of the layers that hold the selection, marking those layers; 0 when they are
  /// of several kinds or there are none.
  static int GetLayerObjType(ILayerList* pList, CPtrArray& layers, UINT& nKind);

protected:
  /// Unselects, flags deleted and records each feature.
  static void DeleteFeatures(CPtrArray& features, CUndoAddOrDeleteFeature* pUndo);

private:
  /// Serves one target with every feature it can take.
  void ServeTarget(IFunctionModuleInfo* pInfo, ILayer* pTarget, CPtrArray& features, CPtrArray& layers,
                   CUndoAddOrDeleteFeature* pUndo);
  static void CopyFeatureToPanelLayer(IPanelLayer* pTarget, CPtrArray& features, CPtrArray& layers,
                                      CUndoAddOrDeleteFeature* pUndo);
};
