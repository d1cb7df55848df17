// IGraphicEdit: the stateless move, rotate and mirror operations per feature kind and per layer
// kind, the expansion of a layer over the step units of a panel and the copying of layer
// content. Angles are degrees, counter-clockwise; points turn about the given centre and are
// rounded to whole units; mirror flags reflect x (about the centre's vertical line) and y.
#pragma once

#include <base/WinTypes.h>

class IDCodeManager;
class IFeature;
class ILayer;
class ILayerList;

class IGraphicEdit {
public:
  virtual LONG AddRef() = 0;
  virtual LONG Release() = 0;
  virtual LONG GetRefCount() = 0;

  /// Pads and test pads take the rotated or mirrored aperture of the table when one is given.
  virtual void RotatePad(IFeature* pPad, IDCodeManager* pTable, float fAngle, const POINT* pCenter) = 0;
  virtual void RotateLine(IFeature* pLine, IDCodeManager* pTable, float fAngle, const POINT* pCenter) = 0;
  virtual void RotateArc(IFeature* pArc, IDCodeManager* pTable, float fAngle, const POINT* pCenter) = 0;
  virtual void RotateSurface(IFeature* pSurface, float fAngle, const POINT* pCenter) = 0;
  virtual void RotateText(IFeature* pText, float fAngle, const POINT* pCenter) = 0;
  /// Pads, lines, arcs, surfaces and texts; other types are left alone.
  virtual void RotateGraphicFeature(IFeature* pFeature, IDCodeManager* pTable, float fAngle, const POINT* pCenter) = 0;
  virtual void RotateDrlHole(IFeature* pHole, float fAngle, const POINT* pCenter) = 0;
  virtual void RotateDrlCircle(IFeature* pCircle, float fAngle, const POINT* pCenter) = 0;
  virtual void RotateDrlSlot(IFeature* pSlot, float fAngle, const POINT* pCenter) = 0;
  virtual void RotateDrlArc(IFeature* pArc, float fAngle, const POINT* pCenter) = 0;
  virtual void RotateDrlFeature(IFeature* pFeature, float fAngle, const POINT* pCenter) = 0;
  virtual void RotateMillPoly(IFeature* pPoly, float fAngle, const POINT* pCenter) = 0;
  virtual void RotateMillZBrushRemark(IFeature* pRemark, float fAngle, const POINT* pCenter) = 0;
  virtual void RotatePanel(IFeature* pPanel, float fAngle, const POINT* pCenter) = 0;
  virtual void RotateTestPad(IFeature* pTestPad, IDCodeManager* pTable, float fAngle, const POINT* pCenter) = 0;
  virtual void RotateLayer(ILayer* pLayer, float fAngle, const POINT* pCenter) = 0;

  virtual void MirrorPad(IFeature* pPad, IDCodeManager* pTable, bool bMirrorX, bool bMirrorY, const POINT* pCenter) = 0;
  virtual void MirrorLine(IFeature* pLine, IDCodeManager* pTable, bool bMirrorX, bool bMirrorY, const POINT* pCenter) = 0;
  virtual void MirrorArc(IFeature* pArc, IDCodeManager* pTable, bool bMirrorX, bool bMirrorY, const POINT* pCenter) = 0;
  virtual void MirrorSurface(IFeature* pSurface, bool bMirrorX, bool bMirrorY, const POINT* pCenter) = 0;
  virtual void MirrorText(IFeature* pText, bool bMirrorX, bool bMirrorY, const POINT* pCenter) = 0;
  virtual void MirrorGraphicFeature(IFeature* pFeature, IDCodeManager* pTable, bool bMirrorX, bool bMirrorY, const POINT* pCenter) = 0;
  virtual void MirrorDrlHole(IFeature* pHole, bool bMirrorX, bool bMirrorY, const POINT* pCenter) = 0;
  virtual void MirrorDrlCircle(IFeature* pCircle, bool bMirrorX, bool bMirrorY, const POINT* pCenter) = 0;
  virtual void MirrorDrlSlot(IFeature* pSlot, bool bMirrorX, bool bMirrorY, const POINT* pCenter) = 0;
  virtual void MirrorDrlArc(IFeature* pArc, bool bMirrorX, bool bMirrorY, const POINT* pCenter) = 0;
  virtual void MirrorDrlFeature(IFeature* pFeature, bool bMirrorX, bool bMirrorY, const POINT* pCenter) = 0;
  virtual void MirrorMillPoly(IFeature* pPoly, bool bMirrorX, bool bMirrorY, const POINT* pCenter) = 0;
  virtual void MirrorMillZBrushRemark(IFeature* pRemark, bool bMirrorX, bool bMirrorY, const POINT* pCenter) = 0;
  virtual void MirrorTestPad(IFeature* pTestPad, IDCodeManager* pTable, bool bMirrorX, bool bMirrorY, const POINT* pCenter) = 0;
  virtual void MirrorLayer(ILayer* pLayer, bool bMirrorX, bool bMirrorY, const POINT* pCenter) = 0;

  /// By type: graphic features, drill features, test pads, mill polys and remarks, panel
  /// entries and colour lines; other types are left alone.
  virtual void MoveFeature(IFeature* pFeature, const POINT* pOffset) = 0;
  virtual void MovePad(IFeature* pPad, const POINT* pOffset) = 0;
  virtual void MoveLine(IFeature* pLine, const POINT* pOffset) = 0;
  virtual void MoveArc(IFeature* pArc, const POINT* pOffset) = 0;
  virtual void MoveSurface(IFeature* pSurface, const POINT* pOffset) = 0;
  virtual void MoveText(IFeature* pText, const POINT* pOffset) = 0;
  virtual void MoveDrlHole(IFeature* pHole, const POINT* pOffset) = 0;
  virtual void MoveDrlCircle(IFeature* pCircle, const POINT* pOffset) = 0;
  virtual void MoveDrlSlot(IFeature* pSlot, const POINT* pOffset) = 0;
  virtual void MoveDrlArc(IFeature* pArc, const POINT* pOffset) = 0;
  virtual void MoveMillPoly(IFeature* pPoly, const POINT* pOffset) = 0;
  virtual void MoveMillZBrushRemark(IFeature* pRemark, const POINT* pOffset) = 0;
  virtual void MovePanel(IFeature* pPanel, const POINT* pOffset) = 0;
  /// A test pad or a test foot.
  virtual void MoveTestPad(IFeature* pTestPad, const POINT* pOffset) = 0;
  virtual void MoveLayer(ILayer* pLayer, const POINT* pOffset) = 0;

  virtual void RotateColorLine(IFeature* pLine, float fAngle, const POINT* pCenter) = 0;
  virtual void MirrorColorLine(IFeature* pLine, bool bMirrorX, bool bMirrorY, const POINT* pCenter) = 0;
  virtual void MoveColorLine(IFeature* pLine, const POINT* pOffset) = 0;

  /// A new layer (one reference for the caller) holding the layer and its copies in every live
  /// step unit of the list; units mirrored on one axis take the opposite layer. Null when both
  /// layers are null.
  virtual ILayer* ExpandUnits(ILayer* pLayer, ILayer* pOpposite, ILayerList* pList) = 0;
  /// Appends clones of the source's live features to the destination, carrying apertures or
  /// tools over; FALSE (nothing changed) when the kinds differ or are neither graphic nor drill.
  virtual BOOL CopyLayerContent(ILayer* pSource, ILayer* pDest) = 0;

  virtual ~IGraphicEdit() = default;
};
