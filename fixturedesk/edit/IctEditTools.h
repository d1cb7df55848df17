// The ICT variants of the copy, delete and layer contraposition tools: test parts move foot by
// foot and copy onto test layers, components become test parts of a test layer, deleting
// components refreshes the part pane, and a shifted graphic layer takes its whole wiring map.
#pragma once

#include <strakel/FunctionE_CopyFeature.h>
#include <strakel/FunctionE_DeleteFeature.h>
#include <strakel/FunctionE_LayerContraposition.h>
#include <strakel/UndoAddOrDeleteFeature.h>

class CFunctionE_IctCopyFeature : public CFunctionE_CopyFeature {
public:
  /// The offset tool's features, components and test parts.
  IDraw::OBJ_FILTER GetFunction_CanSelect() override;
  /// A test part moves foot by foot, with its outline and angle.
  void DoOffset_Feature(IFeature* pFeature, ILayer* pLayer, OFFSET_PARA& para, IGraphicEdit* pEdit) override;
  /// A test part goes to a test layer renamed with "_2".
  int DoOffset_AddToLayer(IFeature* pFeature, ILayer* pLayer) override;
  /// Test pads and test parts as the base does, then every component of a graphic layer as a
  /// new test part with a foot per pin.
  void CopyFeatureToTestLayer(ITestLayer* pTarget, CPtrArray& features, CPtrArray& layers,
                              CUndoAddOrDeleteFeature* pUndo) override;
  /// A test pad's aperture as the base does; each foot's of a test part.
  void CopyFeatureToTestLayer_DCode(IFeature* pFeature, IDCodeManager* pTarget, IDCodeManager* pSource) override;

  static BOOL IctCopyFeature_CanSelect(IFeature* pFeature, void* pParam);
};

class CUndoIctDeleteFeature : public CUndoAddOrDeleteFeature {
public:
  CUndoIctDeleteFeature() : CUndoAddOrDeleteFeature(false) {}

protected:
  /// The base toggle; the part pane is refreshed when a component is among the features.
  void Do(IFunctionModuleInfo* pInfo) override;
};

class CFunctionE_IctDeleteFeature : public CFunctionE_DeleteFeature {
public:
  /// The base deletion; the part pane is refreshed when a component was deleted.
  int DoFunction(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt) override;
  void OnDelete(IFeature* pFeature) override;
  CUndoAddOrDeleteFeature* CreateUndo() override;

private:
  int m_bComponentDeleted = 0;
};

class CFunctionE_IctLayerContraposition : public CFunctionE_LayerContraposition {
public:
  /// The base shift, which carries a graphic layer's live map along; then its deleted map
  /// points, so that undoing their deletion puts them where the layer is.
  void MoveLayer(IFunctionModuleInfo* pInfo, ILayer* pLayer, CPoint& offset) override;
  /// The base's first-pick features and test feet.
  IDraw::OBJ_FILTER GetCanSelect1() override;

  static BOOL IctContraposition_CanSelect1(IFeature* pFeature, void* pParam);
};
