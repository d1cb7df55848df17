// CGraphicEdit: the move, rotate and mirror operations of features and layers, the expansion of
// a layer over step units and the copying of layer content. It keeps no state but its count.
// Kinds whose classes are not part of the model yet (mill, panel, test) are left unchanged.
#pragma once

#include <boardkeep/IGraphicEdit.h>
#include <common/QvUnknown.h>

// Declares one operation for each pairing of a feature kind with a change: rotate, mirror or move.
// The single-feature calls take the object by pointer and return nothing, so the change is made in
// the object itself. Above them stand calls for a whole family of kinds and for a whole layer.
// Rotating and mirroring need a centre and, for kinds drawn with an aperture, the aperture table;
// moving needs only an offset. No data members are declared here, so one call leaves nothing in
// this class for the next.
class IDrlLayer;
class IPhysicLayer;

class CGraphicEdit : public IQvUnknownImpl<IGraphicEdit> {
public:
  // The pad holds only an aperture number and its shape is in the table, so a turn can call for
  // another entry: a 2000 by 1000 rectangle turned by 90 degrees covers 1000 by 2000.
  void RotatePad(IFeature* pPad, IDCodeManager* pTable, float fAngle, const POINT* pCenter) override;
  void RotateLine(IFeature* pLine, IDCodeManager* pTable, float fAngle, const POINT* pCenter) override;
  void RotateArc(IFeature* pArc, IDCodeManager* pTable, float fAngle, const POINT* pCenter) override;
  void RotateSurface(IFeature* pSurface, float fAngle, const POINT* pCenter) override;
  void RotateText(IFeature* pText, float fAngle, const POINT* pCenter) override;
  // Takes the table for the whole family, since the kind is known only at run time; the surface
  // and text calls do without it.
  void RotateGraphicFeature(IFeature* pFeature, IDCodeManager* pTable, float fAngle, const POINT* pCenter) override;
  void RotateDrlHole(IFeature* pHole, float fAngle, const POINT* pCenter) override;
  void RotateDrlCircle(IFeature* pCircle, float fAngle, const POINT* pCenter) override;
  void RotateDrlSlot(IFeature* pSlot, float fAngle, const POINT* pCenter) override;
  void RotateDrlArc(IFeature* pArc, float fAngle, const POINT* pCenter) override;
  void RotateDrlFeature(IFeature* pFeature, float fAngle, const POINT* pCenter) override;
  // An empty body with no result: the caller gets no sign that the feature stayed as it was.
  void RotateMillPoly(IFeature*, float, const POINT*) override {}
  void RotateMillZBrushRemark(IFeature*, float, const POINT*) override {}
  void RotatePanel(IFeature*, float, const POINT*) override {}
  void RotateTestPad(IFeature*, IDCodeManager*, float, const POINT*) override {}
  // No table is passed, as a graphic layer carries its own.
  void RotateLayer(ILayer* pLayer, float fAngle, const POINT* pCenter) override;

  // The flags are independent, and both together equal a half turn about the centre: with centre
  // (10, 10) the point (13, 14) goes to (7, 6).
  void MirrorPad(IFeature* pPad, IDCodeManager* pTable, bool bMirrorX, bool bMirrorY, const POINT* pCenter) override;
  void MirrorLine(IFeature* pLine, IDCodeManager* pTable, bool bMirrorX, bool bMirrorY, const POINT* pCenter) override;
  void MirrorArc(IFeature* pArc, IDCodeManager* pTable, bool bMirrorX, bool bMirrorY, const POINT* pCenter) override;
  void MirrorSurface(IFeature* pSurface, bool bMirrorX, bool bMirrorY, const POINT* pCenter) override;
  void MirrorText(IFeature* pText, bool bMirrorX, bool bMirrorY, const POINT* pCenter) override;
  void MirrorGraphicFeature(IFeature* pFeature, IDCodeManager* pTable, bool bMirrorX, bool bMirrorY, const POINT* pCenter) override;
  void MirrorDrlHole(IFeature* pHole, bool bMirrorX, bool bMirrorY, const POINT* pCenter) override;
  void MirrorDrlCircle(IFeature* pCircle, bool bMirrorX, bool bMirrorY, const POINT* pCenter) override;
  void MirrorDrlSlot(IFeature* pSlot, bool bMirrorX, bool bMirrorY, const POINT* pCenter) override;
  void MirrorDrlArc(IFeature* pArc, bool bMirrorX, bool bMirrorY, const POINT* pCenter) override;
  void MirrorDrlFeature(IFeature* pFeature, bool bMirrorX, bool bMirrorY, const POINT* pCenter) override;
  // The empty mirror calls cover mill and test kinds; there is none for a panel, although rotating
  // and moving have one.
  void MirrorMillPoly(IFeature*, bool, bool, const POINT*) override {}
  void MirrorMillZBrushRemark(IFeature*, bool, bool, const POINT*) override {}
  void MirrorTestPad(IFeature*, IDCodeManager*, bool, bool, const POINT*) override {}
  void MirrorLayer(ILayer* pLayer, bool bMirrorX, bool bMirrorY, const POINT* pCenter) override;

  // The offset is a distance to add, not a target position. A shift leaves shape and direction
  // alone, so no move call needs the aperture table.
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
  void MoveMillPoly(IFeature*, const POINT*) override {}
  void MoveMillZBrushRemark(IFeature*, const POINT*) override {}
  void MovePanel(IFeature*, const POINT*) override {}
  void MoveTestPad(IFeature*, const POINT*) override {}
  void MoveLayer(ILayer* pLayer, const POINT* pOffset) override;

  // Colour lines have their own three calls, and unlike RotateLine this one takes no aperture
  // table.
  void RotateColorLine(IFeature* pLine, float fAngle, const POINT* pCenter) override;
  void MirrorColorLine(IFeature* pLine, bool bMirrorX, bool bMirrorY, const POINT* pCenter) override;
  void MoveColorLine(IFeature* pLine, const POINT* pOffset) override;

  ILayer* ExpandUnits(ILayer* pLayer, ILayer* pOpposite, ILayerList* pList) override;
  // Accepts plain ILayer pointers, while the two private helpers want a physic or a drill layer on
  // both sides, so the kinds must be settled before a helper is called.
  BOOL CopyLayerContent(ILayer* pSource, ILayer* pDest) override;

private:
  static void CopyGraphicContent(IPhysicLayer* pSource, IPhysicLayer* pDest);
  static void CopyDrillContent(IDrlLayer* pSource, IDrlLayer* pDest);
  /// The shared step of text rotation and mirroring: flags, then a whole-degree turn.
  static void TransformText(IFeature* pText, bool bMirrorX, bool bMirrorY, int nAngle, const POINT* pCenter);
};
