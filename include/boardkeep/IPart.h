// IPart: one placed component of the board: reference designator, centre and angle, the pads
// of up to two graphic layers that are its pins, package kind, decal, part class, height,
// mount type and five bill-of-material texts (value, TOL+, TOL-, description, serial number).
#pragma once

#include <boardkeep/IFeature.h>

class CArchive;
class ILayerList;
class IPhysicLayer;
class ISurface;

/// Index of each bill-of-material text in the block of five.
enum PART_TEXT { PART_TEXT_VALUE = 0, PART_TEXT_TOL_PLUS = 1, PART_TEXT_TOL_MINUS = 2, PART_TEXT_DESCRIPTION = 3, PART_TEXT_SERIAL = 4, PART_TEXT_COUNT = 5 };

class IPart : public IFeature {
public:
  /// Bounding rectangle of the outline in the part's own, unturned frame.
  virtual RECT* GetFrameRect(RECT* pRect) = 0;
  /// Rebuilds the outline when it is not valid; no reference added.
  virtual ISurface* UpdateOutline() = 0;
  /// The outline grown by the decal's value; no reference added.
  virtual ISurface* GetOutline() = 0;
  virtual BOOL Serialize(CArchive& ar, ILayerList* pLayers, IPhysicLayer* pOldFormatLayer, UINT nVersion) = 0;
  /// The current element version.
  virtual int GetVersion() = 0;
  /// Appends a pin; its global index, or -1 for a third layer.
  virtual int AddPin(IFeature* pPad, int nValue, IPhysicLayer* pLayer) = 0;
  virtual void RemoveAllPins() = 0;
  virtual void RemovePin(int nPin) = 0;
  virtual int GetPinCount() = 0;
  virtual void SetPinValue(int nPin, int nValue) = 0;
  /// The pin's pad, no reference added; its value into *pValue when given.
  virtual IFeature* GetPin(int nPin, int* pValue) = 0;
  virtual void SetPinName(int nPin, const char* sName) = 0;
  /// The pin's name, or its value as text when it has none.
  virtual CString* GetPinName(CString* pName, int nPin) = 0;
  virtual IPhysicLayer* GetPinLayer(int nPin) = 0;
  virtual BOOL IsOnLayer(ILayer* pLayer) = 0;
  virtual BOOL IsOnBottom() = 0;
  virtual int FindPinByName(const char* sName) = 0;
  virtual int FindPinByValue(int nValue) = 0;
  virtual int FindPin(IFeature* pPad) = 0;
  virtual void CalcRects() = 0;
  virtual void Offset(const POINT& ptCentre) = 0;
  virtual POINT* GetCenter(POINT* pCentre) = 0;
  /// Stored upper-case.
  virtual void SetName(const char* sName) = 0;
  virtual CString* GetName(CString* pName) = 0;
  virtual void SetAngle(int nAngle) = 0;
  virtual int GetAngle() = 0;
  virtual void SetDecal(int nDecal) = 0;
  virtual int GetDecal() = 0;
  virtual void SetKind(int nKind) = 0;
  virtual int GetKind() = 0;
  virtual int GetHeight() = 0;
  virtual void SetHeight(int nHeight) = 0;
  virtual CString* GetKindName(CString* pName, int nKind) = 0;
  virtual int FindKindName(const CString& sName) = 0;
  virtual int GetPartClass() = 0;
  virtual void SetPartClass(int nClass) = 0;
  /// Copies the texts chosen by the mask (-1 all; null texts drop the block).
  virtual void SetValues(const CString* pTexts, int nMask) = 0;
  /// FALSE without texts; else the five texts into pTexts[0..4] when given.
  virtual BOOL GetValues(CString* pTexts) = 0;
  virtual BOOL IsTestPointPart() = 0;
  virtual BOOL IsSMD() = 0;
  virtual void SortPins() = 0;
  /// A new rectangle outline owned by the caller.
  virtual ISurface* CreateRectOutline() = 0;
  virtual BOOL GetDecalPoint(POINT* pPoint) = 0;
};
