// CGraphicEdit: the move, rotate and mirror operations of features and layers, the expansion of
// a layer over step units and the copying of layer content. It keeps no state but its count.
// Kinds whose classes are not part of the model yet (drill, mill, panel, test, colour line,
// text) are left unchanged.
#pragma once

#include <boardkeep/IGraphicEdit.h>
#include <common/QvUnknown.h>

class IPhysicLayer;

class CGraphicEdit : public IQvUnknownImpl<IGraphicEdit> {
public:
  void RotatePad(IFeature* pPad, IDCodeManager* pTable, float fAngle, const POINT* pCenter) override;
  void RotateLine(IFeature* pLine, IDCodeManager* pTable, float fAngle, const POINT* pCenter) override;
  void RotateArc(IFeature* pArc, IDCodeManager* pTable, float fAngle, const POINT* pCenter) override;
  void RotateSurface(IFeature* pSurface, float fAngle, const POINT* pCenter) override;
  void RotateText(IFeature*, float, const POINT*) override {}
  void RotateGraphicFeature(IFeature* pFeature, IDCodeManager* pTable, float fAngle, const POINT* pCenter) override;
  void RotateDrlHole(IFeature*, float, const POINT*) override {}
  void RotateDrlCircle(IFeature*, float, const POINT*) override {}
  void RotateDrlSlot(IFeature*, float, const POINT*) override {}
  void RotateDrlArc(IFeature*, float, const POINT*) override {}
  void RotateDrlFeature(IFeature*, float, const POINT*) override {}
  void RotateMillPoly(IFeature*, float, const POINT*) override {}
  void RotateMillZBrushRemark(IFeature*, float, const POINT*) override {}
  void RotatePanel(IFeature*, float, const POINT*) override {}
  void RotateTestPad(IFeature*, IDCodeManager*, float, const POINT*) override {}
  void RotateLayer(ILayer* pLayer, float fAngle, const POINT* pCenter) override;

  void MirrorPad(IFeature* pPad, IDCodeManager* pTable, bool bMirrorX, bool bMirrorY, const POINT* pCenter) override;
  void MirrorLine(IFeature* pLine, IDCodeManager* pTable, bool bMirrorX, bool bMirrorY, const POINT* pCenter) override;
  void MirrorArc(IFeature* pArc, IDCodeManager* pTable, bool bMirrorX, bool bMirrorY, const POINT* pCenter) override;
  void MirrorSurface(IFeature* pSurface, bool bMirrorX, bool bMirrorY, const POINT* pCenter) override;
  void MirrorText(IFeature*, bool, bool, const POINT*) override {}
  void MirrorGraphicFeature(IFeature* pFeature, IDCodeManager* pTable, bool bMirrorX, bool bMirrorY, const POINT* pCenter) override;
  void MirrorDrlHole(IFeature*, bool, bool, const POINT*) override {}
  void MirrorDrlCircle(IFeature*, bool, bool, const POINT*) override {}
  void MirrorDrlSlot(IFeature*, bool, bool, const POINT*) override {}
  void MirrorDrlArc(IFeature*, bool, bool, const POINT*) override {}
  void MirrorDrlFeature(IFeature*, bool, bool, const POINT*) override {}
  void MirrorMillPoly(IFeature*, bool, bool, const POINT*) override {}
  void MirrorMillZBrushRemark(IFeature*, bool, bool, const POINT*) override {}
  void MirrorTestPad(IFeature*, IDCodeManager*, bool, bool, const POINT*) override {}
  void MirrorLayer(ILayer* pLayer, bool bMirrorX, bool bMirrorY, const POINT* pCenter) override;

  void MoveFeature(IFeature* pFeature, const POINT* pOffset) override;
  void MovePad(IFeature* pPad, const POINT* pOffset) override;
  void MoveLine(IFeature* pLine, const POINT* pOffset) override;
  void MoveArc(IFeature* pArc, const POINT* pOffset) override;
  void MoveSurface(IFeature* pSurface, const POINT* pOffset) override;
  void MoveText(IFeature*, const POINT*) override {}
  void MoveDrlHole(IFeature*, const POINT*) override {}
  void MoveDrlCircle(IFeature*, const POINT*) override {}
  void MoveDrlSlot(IFeature*, const POINT*) override {}
  void MoveDrlArc(IFeature*, const POINT*) override {}
  void MoveMillPoly(IFeature*, const POINT*) override {}
  void MoveMillZBrushRemark(IFeature*, const POINT*) override {}
  void MovePanel(IFeature*, const POINT*) override {}
  void MoveTestPad(IFeature*, const POINT*) override {}
  void MoveLayer(ILayer* pLayer, const POINT* pOffset) override;

  void RotateColorLine(IFeature*, float, const POINT*) override {}
  void MirrorColorLine(IFeature*, bool, bool, const POINT*) override {}
  void MoveColorLine(IFeature*, const POINT*) override {}

  ILayer* ExpandUnits(ILayer* pLayer, ILayer* pOpposite, ILayerList* pList) override;
  BOOL CopyLayerContent(ILayer* pSource, ILayer* pDest) override;

private:
  static void CopyGraphicContent(IPhysicLayer* pSource, IPhysicLayer* pDest);
};
