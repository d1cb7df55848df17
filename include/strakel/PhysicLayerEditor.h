// CPhysicLayerEditor: the helper through which commands add features to a graphic layer. New
// features go to the layer's top positive logic layer (or the one ReadyPositiveLogic chose) and
// take an equal aperture of the layer's own table, or a new one. It also copies features between
// graphic layers with their apertures, moves the layer, lists its pads and carries pads and
// surfaces from a step unit to the board. Sizes and coordinates are board units, angles degrees.
#pragma once

#include <base/Collections.h>
#include <base/Geometry.h>
#include <base/String.h>

#include "StrakelExport.h"

class CUndoAddOrDeleteFeature;
class ICreateGraphicObj;
class IArc;
class IDCodeManager;
class ILine;
class ILogicLayer;
class IPad;
class IPhysicLayer;
class ISurface;
class IText;
class IUnit;

class STRAKEL_API CPhysicLayerEditor {
public:
  /// Neither the layer nor the factory gains a reference; both must outlive the editor.
  CPhysicLayerEditor(IPhysicLayer* pLayer, ICreateGraphicObj* pFactory);
  virtual ~CPhysicLayerEditor();

  /// The layer's last logic layer when it is positive; else a new one appended on top.
  static ILogicLayer* GetPositiveLogicLayer(IPhysicLayer* pLayer);
  /// Makes the top logic layer one of that polarity (1 dark, 0 clear), appending one when the
  /// last differs, and sends the following Add operations there.
  ILogicLayer* ReadyPositiveLogic(int nPolarity);

  // Pads. The returned features belong to their logic layer: callers must not release them.
  IPad* AddPad_Circle(POINT* pCenter, LONG nDiameter);
  /// 90 and 270 degrees exchange the sides at angle 0, 180 becomes 0, other angles stay.
  IPad* AddPad_Rect(POINT* pCenter, LONG nWidth, LONG nHeight, double fAngle);
  IPad* AddPad_Oblong(POINT* pCenter, LONG nWidth, LONG nHeight, double fAngle);
  IPad* AddPad_Donut(POINT* pCenter, LONG nOuter, LONG nInner);
  /// A "thermal" macro aperture; null (and no pad) when the macro cannot be started.
  IPad* AddPad_Thermal(POINT* pCenter, LONG nOuter, LONG nInner, LONG nGap, double fAngle);
  /// A pad of the layer's own aperture nDCode, unchanged.
  IPad* AddPad_DCode(POINT* pCenter, int nDCode);
  /// A pad of aperture nDCode of another table, copied into the layer's table.
  IPad* AddPad_DCode(POINT* pCenter, IDCodeManager* pSource, int nDCode);

  // Strokes. nDCode is the number the aperture is stored under, -1 for an equal or new one.
  /// A round aperture when bRound is non-zero, else a square one.
  ILine* AddLine(const POINT& from, const POINT& to, LONG nWidth, int bRound, int nDCode);
  IArc* AddArc(const CPoint& center, LONG nRadius, float fStart, float fSweep, LONG nWidth, int nDCode);
  IArc* AddArc(const CPoint& center, const CPoint& start, const CPoint& end, int bClockwise, LONG nWidth, int nDCode);
  IArc* AddCircle(const CPoint& center, LONG nRadius, LONG nLineWidth);
  /// Four round-ended lines: top, right, bottom, left.
  void AddRect(const CRect& rect, LONG nLineWidth);
  /// A closed polyline; nothing for a null array or fewer than two points.
  void AddPolyLine(const POINT* pPoints, int nCount, LONG nLineWidth);
  /// Null (and nothing added) for a null array or fewer than three points.
  ISurface* AddSurface(const POINT* pPoints, int nCount, LONG nLineWidth);

  // Texts.
  IText* AddText(const CString& sText, POINT* pPosition, LONG nHeight, LONG nWeight, int nAngle, int nMirror,
                 int nHorzJustify, int nVertJustify);
  /// The text sized and centred in the box.
  IText* AddText(const CString& sText, RECT* pBox, int nAngle, int nMirror);
  /// A copy of pSource; null (and nothing added) without a source.
  IText* AddText(IText* pSource);

  /// Moves every feature of the layer by the offset.
  void MoveLayer(POINT* pOffset);
  /// Copies the graphic features of the list, which belong to pSource, unselected into the
  /// layer's top positive logic layer with their apertures: each number above 9 is copied
  /// from the source table, or replaced by a 5-mil round aperture when the source lacks it.
  /// Each copy is pushed to the record when one is given.
  void CopyFeatureToPhysicLayer(CPtrArray& aFeatures, IPhysicLayer* pSource, CUndoAddOrDeleteFeature* pUndo);
  /// Copies every feature of pSource that is not deleted, without a record.
  void CopyFeatureToPhysicLayer(IPhysicLayer* pSource);

  /// Appends every live pad of the positive logic layers, without references.
  static void GetAllPads(IPhysicLayer* pLayer, CPtrArray& aPads);
  /// Carries a surface's outline and voids from the unit's coordinates to the board's.
  static void ConvertByUnit(ISurface* pSurface, IUnit* pUnit);
  /// Carries a pad's centre, and turns and mirrors its aperture of pTable, by the unit.
  static void ConvertByUnit(IPad* pPad, IDCodeManager* pTable, IUnit* pUnit);

private:
  IPad* AddPadWith(POINT* pCenter, int nDCode);

  IPhysicLayer* m_pLayer;
  ICreateGraphicObj* m_pFactory;
  ILogicLayer* m_pLogicLayer;
  IDCodeManager* m_pDCodeManager;
};
