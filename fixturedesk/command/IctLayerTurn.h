// The ICT host's layer mirror and turn commands: after the layer's own features, the components
// whose pins lie on a graphic layer, its probes and its wiring map follow the layer, and so do
// the test parts and test probes of a test layer; the multi-layer commands also carry the
// board's map parameters and put a layer mirrored on one axis on the other side.
#pragma once

#include <base/WinTypes.h>
#include <strakel/MirrorRotateLayer.h>

class CFunction_IctMirrorLayer : public CFunction_MirrorLayer {
public:
  explicit CFunction_IctMirrorLayer(UINT nType) : CFunction_MirrorLayer(nType) {}

  void MirrorLayer(IFunctionModuleInfo* pInfo, ILayer* pLayer, CPoint& ptCenter) override;

private:
  /// True when a component moved.
  bool MirrorParts(IFunctionModuleInfo* pInfo, ILayer* pLayer, const POINT& ptCenter);

  BYTE m_bPartsChanged = 0;
};

class CFunction_IctRotateLayer : public CFunction_RotateLayer {
public:
  explicit CFunction_IctRotateLayer(int nAngle) : CFunction_RotateLayer(nAngle) {}

  void RotateLayer(IFunctionModuleInfo* pInfo, ILayer* pLayer, CPoint& ptCenter) override;
  /// Turns the components of the graphic layer about the centre; true when one moved.
  bool RotateParts(IFunctionModuleInfo* pInfo, ILayer* pLayer, const POINT& ptCenter);

private:
  BYTE m_bPartsChanged = 0;
};

class CFunction_IctMirrorLayers : public CFunction_MirrorLayers {
public:
  void DoMirrorLayers(IFunctionModuleInfo* pInfo, ILayerList* pList, int bMirrorX, int bMirrorY,
                      CPoint& ptCenter) override;
  void DoMirrorLayer(IFunctionModuleInfo* pInfo, ILayer* pLayer, int bMirrorX, int bMirrorY, CPoint& ptCenter) override;
};

class CFunction_IctRotateLayers : public CFunction_RotateLayers {
public:
  void DoRotateLayers(IFunctionModuleInfo* pInfo, CPtrArray& layers, int nAngle, CPoint& ptCenter) override;
  void DoRotateLayer(IFunctionModuleInfo* pInfo, ILayer* pLayer, int nAngle, CPoint& ptCenter) override;
};
