// CGraphicEdit: the move, rotate and mirror operations of features and layers, the expansion of
// a layer over step units and the copying of layer content. It keeps no state but its count.
// Every feature kind and layer kind of the model is handled.
#pragma once

#include <boardkeep/IGraphicEdit.h>
#include <common/QvUnknown.h>

#include <functional>

// Declares one place for editing board geometry: features and layers are turned, mirrored or
// shifted through void calls that take the object by pointer, with the centre or offset given by
// the caller. Calls on single features of a known kind stand beside broader ones for a graphic
// feature, a drill feature or a whole layer. An aperture table is passed where a feature's size
// depends on its aperture number, and layer calls go without one. The private helpers serve
// content copying, test and mill layers, and the turning of text.
class IDrlLayer;
class IMillLayer;
class ITestLayer;
class IPhysicLayer;

// There are no data members, so each call depends on its arguments alone; centre, table and offset
// must be given again every time.
class CGraphicEdit : public IQvUnknownImpl<IGraphicEdit> {
public:
  // A pad stores just an aperture number, while width and height sit in the table. The table must
  // therefore be the one the number belongs to, or the size found is that of another aperture.
  void RotatePad(IFeature* pPad, IDCodeManager* pTable, float fAngle, const POINT* pCenter) override;
  void RotateLine(IFeature* pLine, IDCodeManager* pTable, float fAngle, const POINT* pCenter) override;
  void RotateArc(IFeature* pArc, IDCodeManager* pTable, float fAngle, const POINT* pCenter) override;
  void RotateSurface(IFeature* pSurface, float fAngle, const POINT* pCenter) override;
  // TransformText takes an int angle, so a fraction in fAngle cannot pass through that step: 90.5
  // can reach it only as some whole number of degrees.
  void RotateText(IFeature* pText, float fAngle, const POINT* pCenter) override;
  // For a graphic feature whose kind is not yet known. The table is in the signature for the sake
  // of pads, lines and arcs; the surface and text calls have no use for it.
  void RotateGraphicFeature(IFeature* pFeature, IDCodeManager* pTable, float fAngle, const POINT* pCenter) override;
  void RotateDrlHole(IFeature* pHole, float fAngle, const POINT* pCenter) override;
  void RotateDrlCircle(IFeature* pCircle, float fAngle, const POINT* pCenter) override;
  void RotateDrlSlot(IFeature* pSlot, float fAngle, const POINT* pCenter) override;
  void RotateDrlArc(IFeature* pArc, float fAngle, const POINT* pCenter) override;
  void RotateDrlFeature(IFeature* pFeature, float fAngle, const POINT* pCenter) override;
  void RotateMillPoly(IFeature* pPoly, float fAngle, const POINT* pCenter) override;
  void RotateMillZBrushRemark(IFeature* pRemark, float fAngle, const POINT* pCenter) override;
  void RotatePanel(IFeature* pPanel, float fAngle, const POINT* pCenter) override;
  void RotateTestPad(IFeature* pTestPad, IDCodeManager* pTable, float fAngle, const POINT* pCenter) override;
  // No table is passed, since a graphic layer carries its own, reached through GetDCodeManager.
  void RotateLayer(ILayer* pLayer, float fAngle, const POINT* pCenter) override;

  void MirrorPad(IFeature* pPad, IDCodeManager* pTable, bool bMirrorX, bool bMirrorY, const POINT* pCenter) override;
  void MirrorLine(IFeature* pLine, IDCodeManager* pTable, bool bMirrorX, bool bMirrorY, const POINT* pCenter) override;
  void MirrorArc(IFeature* pArc, IDCodeManager* pTable, bool bMirrorX, bool bMirrorY, const POINT* pCenter) override;
  void MirrorSurface(IFeature* pSurface, bool bMirrorX, bool bMirrorY, const POINT* pCenter) override;
  // Mirroring and turning do not commute, so the flags-then-angle order of TransformText matters.
  // About the origin, (10,0) flipped in x and then turned by 90 degrees gives (0,-10); turned
  // first and then flipped, it gives (0,10).
  void MirrorText(IFeature* pText, bool bMirrorX, bool bMirrorY, const POINT* pCenter) override;
  void MirrorGraphicFeature(IFeature* pFeature, IDCodeManager* pTable, bool bMirrorX, bool bMirrorY, const POINT* pCenter) override;
  void MirrorDrlHole(IFeature* pHole, bool bMirrorX, bool bMirrorY, const POINT* pCenter) override;
  void MirrorDrlCircle(IFeature* pCircle, bool bMirrorX, bool bMirrorY, const POINT* pCenter) override;
  void MirrorDrlSlot(IFeature* pSlot, bool bMirrorX, bool bMirrorY, const POINT* pCenter) override;
  void MirrorDrlArc(IFeature* pArc, bool bMirrorX, bool bMirrorY, const POINT* pCenter) override;
  void MirrorDrlFeature(IFeature* pFeature, bool bMirrorX, bool bMirrorY, const POINT* pCenter) override;
  void MirrorMillPoly(IFeature* pPoly, bool bMirrorX, bool bMirrorY, const POINT* pCenter) override;
  void MirrorMillZBrushRemark(IFeature* pRemark, bool bMirrorX, bool bMirrorY, const POINT* pCenter) override;
  void MirrorTestPad(IFeature* pTestPad, IDCodeManager* pTable, bool bMirrorX, bool bMirrorY, const POINT* pCenter) override;
  void MirrorLayer(ILayer* pLayer, bool bMirrorX, bool bMirrorY, const POINT* pCenter) override;

  // Takes a feature of any family, so there is no separate graphic or drill variant as with
  // rotation. The offset is relative: (5,-3) brings a point at (10,10) to (15,7), and a second
  // call shifts it again. A shift leaves the size alone, which is why no move call needs an
  // aperture table.
  void MoveFeature(IFeature* pFeature, const POINT* pOffset) override;
  void MovePad(IFeature* pPad, const POINT* pOffset) override;
  void MoveLine(IFeature* pLine, const POINT* pOffset) override;
  void MoveArc(IFeature* pArc, const POINT* pOffset) override;
  void MoveSurface(IFeature* pSurface, const POINT* pOffset) override;
  void MoveText(IFeature* pText, const POINT* pOffset) override;
  void MoveDrlHole(IFeature* pHole, const POINT* pOffset) override;
  void MoveDrlCircle(IFeature* pCircle, const POINT* pOffset) override;
  void MoveDrlSlot(IFeature* pSlot, const POINT* pOffset) override;
  void MoveDrlArc(IFeature* pArc, const POINT* pOffset) override;
  void MoveMillPoly(IFeature* pPoly, const POINT* pOffset) override;
  void MoveMillZBrushRemark(IFeature* pRemark, const POINT* pOffset) override;
  void MovePanel(IFeature* pPanel, const POINT* pOffset) override;
  void MoveTestPad(IFeature* pTestPad, const POINT* pOffset) override;
  void MoveLayer(ILayer* pLayer, const POINT* pOffset) override;

  // Colour lines need no aperture table, unlike RotateLine. In a mill layer they count among the
  // remarks that ForMillSelection visits.
  void RotateColorLine(IFeature* pLine, float fAngle, const POINT* pCenter) override;
  void MirrorColorLine(IFeature* pLine, bool bMirrorX, bool bMirrorY, const POINT* pCenter) override;
  void MoveColorLine(IFeature* pLine, const POINT* pOffset) override;

  ILayer* ExpandUnits(ILayer* pLayer, ILayer* pOpposite, ILayerList* pList) override;
  // The BOOL is the only report of a refused copy, because the two typed helpers below return
  // nothing.
  BOOL CopyLayerContent(ILayer* pSource, ILayer* pDest) override;

private:
  // Takes both layers already typed, so the kind of source and destination must be settled before
  // the call.
  static void CopyGraphicContent(IPhysicLayer* pSource, IPhysicLayer* pDest);
  static void CopyDrillContent(IDrlLayer* pSource, IDrlLayer* pDest);
  void MoveTestLayer(ITestLayer* pLayer, const POINT* pOffset);
  /// Mill polys of the features, and graphic features, remark tables and colour lines of the
  /// remarks, through the given per-feature operation.
  void ForMillSelection(IMillLayer* pLayer, const std::function<void(IFeature*)>& fnPoly,
                        const std::function<void(IFeature*)>& fnRemark);
  /// The shared step of text rotation and mirroring: flags, then a whole-degree turn.
  static void TransformText(IFeature* pText, bool bMirrorX, bool bMirrorY, int nAngle, const POINT* pCenter);
};
