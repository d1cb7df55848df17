// The commands that turn whole layers: "XMirrorLayer" and "YMirrorLayer" mirror the work layer
// about its centre, "Rotate90Layer", "Rotate180Layer" and "Rotate270Layer" turn it, and
// "MirrorLayers" and "RotateLayers" mirror or turn the layers the user ticks about their common
// centre or a typed point; with the undo records of each. Other libraries use the single-layer
// classes as tools and derive from all four so that their own objects follow the layers.
#pragma once

#include <FunctionModuleBase.h>
#include <IUndo.h>
#include <base/Collections.h>
#include <base/Geometry.h>
#include <common/QvRef.h>
#include <common/QvUnknown.h>

#include <vector>

#include "StrakelExport.h"

class ILayer;
class ILayerList;

class STRAKEL_API CFunction_MirrorLayer : public CFunctionModuleBase {
public:
  /// 0 mirrors in x, 1 in y, any other value in both.
  explicit CFunction_MirrorLayer(UINT nType) : m_nType(nType) {}

  /// Asks, then mirrors the work layer about its centre in one undo step.
  void OnCommand(IFunctionModuleInfo* pInfo) override;
  /// Enabled exactly when there is a work layer.
  void OnUpdateCommand(IFunctionModuleInfo* pInfo, CCmdUI* pCmdUI) override;
  /// Mirrors the layer's live features about the centre in the directions of the type.
  virtual void MirrorLayer(IFunctionModuleInfo* pInfo, ILayer* pLayer, CPoint& ptCenter);
  /// Called after the command mirrored a layer.
  virtual void OnMirror(IFunctionModuleInfo*, ILayer*) {}

  UINT GetType() const { return m_nType; }

protected:
  void GetMirrorByType(bool& bMirrorX, bool& bMirrorY) const;

private:
  UINT m_nType;
};

class STRAKEL_API CFunction_RotateLayer : public CFunctionModuleBase {
public:
  /// Degrees, counter-clockwise.
  explicit CFunction_RotateLayer(int nAngle) : m_nAngle(nAngle) {}

  /// Asks, then turns the work layer about its centre in one undo step.
  void OnCommand(IFunctionModuleInfo* pInfo) override;
  /// Enabled exactly when there is a work layer.
  void OnUpdateCommand(IFunctionModuleInfo* pInfo, CCmdUI* pCmdUI) override;
  /// Turns the layer's live features about the centre by the module's angle.
  virtual void RotateLayer(IFunctionModuleInfo* pInfo, ILayer* pLayer, CPoint& ptCenter);
  /// Called after the command turned a layer.
  virtual void OnRotate(IFunctionModuleInfo*, ILayer*) {}

  /// Stores the angle; answers the previous one.
  int SetAngle(int nAngle);
  int GetAngle() const { return m_nAngle; }

private:
  int m_nAngle;
};

class STRAKEL_API CFunction_MirrorLayers : public CFunctionModuleBase {
public:
  static constexpr int CENTER_LAYERS = 0;
  static constexpr int CENTER_POINT = 1;

  /// The "Mirror layers" dialog, then the mirror of the ticked layers in one undo step.
  void OnCommand(IFunctionModuleInfo* pInfo) override;
  /// Every checked layer of the list in order: DoMirrorLayer, then OnMirror.
  virtual void DoMirrorLayers(IFunctionModuleInfo* pInfo, ILayerList* pList, int bMirrorX, int bMirrorY,
                              CPoint& ptCenter);
  /// X first, then Y, each by a plain single-layer mirror.
  virtual void DoMirrorLayer(IFunctionModuleInfo* pInfo, ILayer* pLayer, int bMirrorX, int bMirrorY, CPoint& ptCenter);
  virtual void OnMirror(IFunctionModuleInfo*, ILayer*) {}

  int m_nCenterMode = CENTER_LAYERS;
  int m_bMirrorX = 1;
  int m_bMirrorY = 0;
  /// Absolute board units.
  POINT m_ptReference = {0, 0};
};

class STRAKEL_API CFunction_RotateLayers : public CFunctionModuleBase {
public:
  /// The "Rotate layers" dialog, then the turn of the ticked layers in one undo step.
  void OnCommand(IFunctionModuleInfo* pInfo) override;
  /// Every layer of the array in order: DoRotateLayer, then OnRotate.
  virtual void DoRotateLayers(IFunctionModuleInfo* pInfo, CPtrArray& layers, int nAngle, CPoint& ptCenter);
  /// A plain single-layer turn.
  virtual void DoRotateLayer(IFunctionModuleInfo* pInfo, ILayer* pLayer, int nAngle, CPoint& ptCenter);
  virtual void OnRotate(IFunctionModuleInfo*, ILayer*) {}

  /// The centre of the united rectangles of the checked layers that hold features; (0, 0) when
  /// none does.
  static CPoint GetLayersCenter(ILayerList* pList);

  int m_nCenterMode = CFunction_MirrorLayers::CENTER_LAYERS;
  /// 0, 1, 2 for 90, 180, 270 degrees.
  int m_nAngleChoice = 0;
  /// Absolute board units.
  POINT m_ptReference = {0, 0};
};

/// One single-layer turn: undo turns back by the recorded angle about the recorded centre
/// through the module's own turn.
class STRAKEL_API CUndoRotateLayer : public IQvUnknownImpl<IUndo> {
public:
  CUndoRotateLayer(ILayer* pLayer, int nAngle, const POINT& ptCenter, CFunction_RotateLayer* pModule);
  ~CUndoRotateLayer() override;
  CUndoRotateLayer(const CUndoRotateLayer&) = delete;
  CUndoRotateLayer& operator=(const CUndoRotateLayer&) = delete;

  void Undo(IFunctionModuleInfo* pInfo) override;
  void Redo(IFunctionModuleInfo* pInfo) override;
  /// "Rotate layer--<name>".
  void GetDescription(CString& sText) override;

private:
  void Turn(IFunctionModuleInfo* pInfo, int nAngle);

  CQvRef<ILayer> m_pLayer;
  int m_nAngle;
  POINT m_ptCenter;
  CQvRef<CFunction_RotateLayer> m_pModule;
};

/// One multi-layer turn over the layers it turned, whatever their check marks are later.
class STRAKEL_API CUndoRotateLayers : public IQvUnknownImpl<IUndo> {
public:
  CUndoRotateLayers(const CPtrArray& layers, int nAngle, const POINT& ptCenter, CFunction_RotateLayers* pModule);
  ~CUndoRotateLayers() override;
  CUndoRotateLayers(const CUndoRotateLayers&) = delete;
  CUndoRotateLayers& operator=(const CUndoRotateLayers&) = delete;

  void Undo(IFunctionModuleInfo* pInfo) override;
  void Redo(IFunctionModuleInfo* pInfo) override;
  /// "Rotate Layers--<count>".
  void GetDescription(CString& sText) override;

private:
  void Turn(IFunctionModuleInfo* pInfo, int nAngle);

  std::vector<CQvRef<ILayer>> m_layers;
  int m_nAngle;
  POINT m_ptCenter;
  CQvRef<CFunction_RotateLayers> m_pModule;
};

/// One single-layer mirror: a mirror is its own inverse, so undo and redo mirror the layer again
/// about the recorded centre through the module's own mirror.
class STRAKEL_API CUndoMirrorLayer : public IQvUnknownImpl<IUndo> {
public:
  CUndoMirrorLayer(ILayer* pLayer, const POINT& ptCenter, CFunction_MirrorLayer* pModule);
  ~CUndoMirrorLayer() override;
  CUndoMirrorLayer(const CUndoMirrorLayer&) = delete;
  CUndoMirrorLayer& operator=(const CUndoMirrorLayer&) = delete;

  void Undo(IFunctionModuleInfo* pInfo) override { Mirror(pInfo); }
  void Redo(IFunctionModuleInfo* pInfo) override { Mirror(pInfo); }
  /// "Mirror layer--<name>".
  void GetDescription(CString& sText) override;

private:
  void Mirror(IFunctionModuleInfo* pInfo);

  CQvRef<ILayer> m_pLayer;
  POINT m_ptCenter;
  CQvRef<CFunction_MirrorLayer> m_pModule;
};

/// One multi-layer mirror over the layers it mirrored: undo and redo mirror them again with the
/// recorded directions and centre through the module's DoMirrorLayers, so that whatever a
/// derived module changes beside the features goes back as well.
class STRAKEL_API CUndoMirrorLayers : public IQvUnknownImpl<IUndo> {
public:
  CUndoMirrorLayers(const CPtrArray& layers, int bMirrorX, int bMirrorY, const POINT& ptCenter,
                    CFunction_MirrorLayers* pModule);
  ~CUndoMirrorLayers() override;
  CUndoMirrorLayers(const CUndoMirrorLayers&) = delete;
  CUndoMirrorLayers& operator=(const CUndoMirrorLayers&) = delete;

  void Undo(IFunctionModuleInfo* pInfo) override { Mirror(pInfo); }
  void Redo(IFunctionModuleInfo* pInfo) override { Mirror(pInfo); }
  /// "Mirror Layers--<count>".
  void GetDescription(CString& sText) override;

private:
  void Mirror(IFunctionModuleInfo* pInfo);

  std::vector<CQvRef<ILayer>> m_layers;
  int m_bMirrorX;
  int m_bMirrorY;
  POINT m_ptCenter;
  CQvRef<CFunction_MirrorLayers> m_pModule;
};
