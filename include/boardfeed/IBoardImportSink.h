// IBoardImportSink: the callback through which every CAD reader of the board import builds a
// board in its host. Lengths are board units, angles degrees (counter-clockwise positive), layer
// ids 0 to 299 (other ids make a call do nothing), net -1 for no net. The host owns the object,
// so it has no reference count and is never deleted through this interface.
#pragma once

#include <base/Array.h>
#include <base/WinTypes.h>

class IFeature;
class IPad;
class IPart;

class IBoardImportSink {
public:
  /// A track on a graphic layer.
  virtual void AddLine(POINT* pFrom, POINT* pTo, LONG nWidth, int nLayer, int nNet) = 0;
  /// An arc from start to end around centre; start equal to end is a full circle.
  virtual void AddArc3(POINT* pCentre, POINT* pStart, POINT* pEnd, BOOL bClockwise, LONG nWidth, int nLayer,
                       int nNet) = 0;
  /// An arc by angles; a negative sweep runs clockwise.
  virtual void AddArc(POINT* pCentre, LONG nRadius, float fStart, float fSweep, LONG nWidth, int nLayer, int nNet) = 0;
  /// Each pad call answers the pad the host's board kept, or NULL when it refused it (a size of
  /// 0, a layer id outside the range).
  virtual IPad* AddPadCircle(POINT* pPos, LONG nDiameter, int nLayer, int nNet) = 0;
  virtual IPad* AddPadSquare(POINT* pPos, LONG nSize, double dAngle, int nLayer, int nNet) = 0;
  virtual IPad* AddPadRect(POINT* pPos, LONG nWidth, LONG nHeight, double dAngle, int nLayer, int nNet) = 0;
  virtual IPad* AddPadOblong(POINT* pPos, LONG nWidth, LONG nHeight, double dAngle, int nLayer, int nNet) = 0;
  virtual IPad* AddPadDonut(POINT* pPos, LONG nOuter, LONG nInner, int nLayer, int nNet) = 0;
  /// A pad of a custom shape defined on the same layer id; NULL when that layer has no such
  /// D-code.
  virtual IPad* AddPadDCode(POINT* pPos, float fAngle, BOOL bMirror, int nDCode, int nLayer, int nNet) = 0;
  /// A thermal relief pad, never a pin: TRUE when the host's board kept it.
  virtual BOOL AddPadThermal(POINT* pPos, LONG nOuter, LONG nInner, LONG nGap, float fAngle, int nLayer, int nNet) = 0;
  virtual void AddDrlHole(POINT* pPos, LONG nDiameter, int nLayer, int nNet) = 0;
  virtual void AddDrlSlot(POINT* pFrom, POINT* pTo, LONG nWidth, int nLayer, int nNet) = 0;
  /// A circle routed on the drill layer; nDiameter is the circle's diameter.
  virtual void AddDrlCircle(POINT* pCentre, LONG nDiameter, LONG nToolSize, int nLayer, int nNet) = 0;
  /// A filled polygon; it becomes the last surface, which AddSurfaceHole adds voids to.
  virtual void AddSurface(POINT* pPoints, int nCount, LONG nWidth, int nLayer, int nNet) = 0;
  /// FALSE when there is no last surface or it lies on another layer id.
  virtual BOOL AddSurfaceHole(POINT* pPoints, int nCount, int nLayer) = 0;
  virtual void AddTextBox(LPCSTR pszText, RECT* pBox, int nAngle, BOOL bMirror, int nLayer) = 0;
  /// nHorzJust and nVertJust: 0 left/bottom, 1 centre, 2 right/top.
  virtual void AddText(LPCSTR pszText, POINT* pPos, LONG nHeight, LONG nWeight, int nAngle, BOOL bMirror, int nHorzJust,
                       int nVertJust, int nLayer) = 0;
  /// A component made of pin features. pPos NULL or (0x80000001, 0x80000001) centres the part
  /// on its pins (written back into *pPos when given); nHeight is the component height in board
  /// units, 0 for none. NULL when the host's board refused the part.
  virtual IPart* AddPart(LPCSTR pszName, POINT* pPos, IFeature** ppPins, int* pPinLayers, int* pPinNumbers,
                         CStringArray* pPinNames, int nPinCount, int nAngle, int nHeight) = 0;
  /// Gives the part a package shape record returned by CreatePackageShape.
  virtual void SetPartPackage(IPart* pPart, int nPackage) = 0;
  /// Starts a custom shape in the custom table of the layer id; FALSE for a negative id.
  virtual BOOL BeginCustomPad(int nLayer) = 0;
  virtual void AddCustomCircle(POINT* pCentre, LONG nDiameter, int nExposure) = 0;
  virtual void AddCustomRect(POINT* pCentre, LONG nWidth, LONG nHeight, float fAngle, int nExposure) = 0;
  virtual void AddCustomLine(POINT* pFrom, POINT* pTo, LONG nWidth, int nExposure) = 0;
  /// The fourth argument is not used.
  virtual void AddCustomArc3(POINT* pCentre, POINT* pStart, POINT* pEnd, int nIgnored, LONG nWidth, int nExposure) = 0;
  virtual void AddCustomArc(POINT* pCentre, LONG nRadius, float fStart, float fSweep, LONG nWidth, int nExposure) = 0;
  virtual void AddCustomPolygon(POINT* pPoints, int nCount, int nExposure) = 0;
  /// The D-code of the finished shape, valid for AddPadDCode on the same layer id.
  virtual int EndCustomPad() = 0;
  virtual void StepProgress() = 0;
  virtual void SetProgressPos(int nPos) = 0;
  virtual void SetProgressText(LPCSTR pszText) = 0;
  /// Board units per file unit: 0 inch, 1 mm, any other value mil.
  virtual double GetUnitScale(int nUnit) = 0;
  /// Names and types the prepared layer of the id, in the drill array when bDrill.
  virtual void SetLayer(int nLayer, LPCSTR pszName, int nType, BOOL bDrill, int nSpanFrom, int nSpanTo) = 0;
  virtual void SetNetName(int nNet, LPCSTR pszName) = 0;
  /// The number of net indices in use (largest index + 1).
  virtual void SetNetCount(int nCount) = 0;
  /// Nothing happens for a NULL pad; nLayer is not used.
  virtual void SetPadHole(int nLayer, IPad* pPad, POINT* pCentre, LONG nDiameter, BOOL bPlated) = 0;
  virtual void SetPadMaskFeature(int nLayer, IPad* pPad, int nMaskLayer, IFeature* pMask) = 0;
  virtual void SetPadMaskOpening(int nLayer, IPad* pPad, RECT* pOpening) = 0;
  virtual void SetJobName(LPCSTR pszName) = 0;
  virtual void SetPartInfo(IPart* pPart, LPCSTR pszValue, LPCSTR pszDescription, LPCSTR pszTolPlus,
                           LPCSTR pszTolMinus) = 0;
  /// Discards any earlier body shape and starts an empty one.
  virtual void BeginPartShape() = 0;
  virtual void AddPartShapeLine(POINT* pFrom, POINT* pTo, LONG nWidth, int nShapeLayer) = 0;
  /// An arc of the body outline by centre, start and end.
  virtual void AddPartShapeArc(POINT* pCentre, POINT* pStart, POINT* pEnd, BOOL bClockwise, LONG nWidth,
                               int nShapeLayer) = 0;
  /// An arc of the body outline by radius and angles.
  virtual void AddPartShapeArcSweep(POINT* pCentre, LONG nRadius, float fStart, float fSweep, LONG nWidth,
                                    int nShapeLayer) = 0;
  virtual void PlacePartShape(IPart* pPart, int nAngle, BOOL bMirror) = 0;
  /// The index of a new package shape record made from the body shape.
  virtual int CreatePackageShape(LPCSTR pszName, int nAngle, BOOL bMirror) = 0;
  virtual void SetSourcePath(LPCSTR pszPath) = 0;
  /// One line of the host's log; with a position the line points at that board point.
  virtual void ReportMessage(LPCSTR pszText, POINT* pPos) = 0;
  /// Whether the user asked the host to stop.
  virtual BOOL IsCancelled() = 0;

protected:
  ~IBoardImportSink() = default;
};
