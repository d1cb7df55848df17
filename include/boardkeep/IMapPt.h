// IMapPt: one nail position of the fixture wiring map: the pad or probe it serves, its nail
// number, its label (tip rectangle with a leader of bend points) and its symbol.
#pragma once

#include <base/String.h>
#include <boardkeep/IFeature.h>

class CArchive;
class IIctPhysicLayer;
class IMapLine;
class IProbe;

/// Number kinds of map points: nail numbers are counted per kind.
enum MAP_NUMBER_KIND {
  MAP_NUMBER_NONE = -1,
  MAP_NUMBER_TEST = 0,
  MAP_NUMBER_EC = 1,
  MAP_NUMBER_PRESS_BAR = 2,
  MAP_NUMBER_TRANSITION = 3,
  MAP_NUMBER_SWITCH = 4,
  MAP_NUMBER_TESTJET = 5,
  MAP_NUMBER_SECOND_TEST = 6,
  MAP_NUMBER_KIND_COUNT = 7
};

class IMapPt : public IFeature {
public:
  virtual RECT* GetSymbolRect(RECT* pRect) = 0;
  /// Owner pads and target probes are stored as references into pLayer.
  virtual BOOL Serialize(CArchive& ar, IIctPhysicLayer* pLayer, UINT nVersion) = 0;
  virtual int GetVersion() = 0;
  /// Clears owner, target, style block and line places, then takes the probe (reference
  /// added), the position and the sub-hole index.
  virtual void SetTarget(IProbe* pProbe, const POINT& pos, int nIndex) = 0;
  virtual void SetPosition(const POINT& pos) = 0;
  /// Clears as SetTarget, then takes the pad (reference added) and the position.
  virtual void SetOwner(IFeature* pPad, const POINT& pos) = 0;
  virtual POINT* GetPosition(POINT* pPt) = 0;
  virtual IFeature* GetOwner() = 0;
  virtual int GetTargetIndex() = 0;
  virtual RECT* GetTipRect(RECT* pRect) = 0;
  /// An empty rectangle also removes the bend points.
  virtual void SetTipRect(const RECT* pRect) = 0;
  virtual int IsTipHorizontal() = 0;
  virtual void SetTipHorizontal(BYTE bHorizontal) = 0;
  /// Attach: into the first free of the two line places (FALSE when both are taken); detach:
  /// clears the place that holds the line (FALSE when none does).
  virtual BOOL AttachMapLine(IMapLine* pLine, BOOL bAttach) = 0;
  virtual IMapLine* GetMapLine(BOOL bFirst) = 0;
  virtual IMapLine* GetOtherMapLine(IMapLine* pLine) = 0;
  virtual int GetNumber() = 0;
  virtual void SetNumber(int nNumber) = 0;
  /// Sets the position only.
  virtual void MoveTo(const POINT& pos) = 0;
  virtual IProbe* GetTarget() = 0;
  /// Replaces the target only (null allowed).
  virtual void SetTargetObject(IProbe* pProbe) = 0;
  virtual void SetSymbolSize(int nSize) = 0;
  virtual int GetSymbolSize() = 0;
  virtual void SetColor(COLORREF cr) = 0;
  virtual COLORREF GetColor() = 0;
  virtual void SetSymbolStyle(int nStyle) = 0;
  virtual int GetSymbolStyle() = 0;
  /// Bend points + 2: the position, the bend points, the tip attach point.
  virtual int GetVertexCount() = 0;
  virtual POINT* GetVertex(POINT* pPt, int i) = 0;
  /// Sets bend point i-1 when it exists; returns i-1 (0 for i = 0).
  virtual int SetVertex(int i, const POINT& pt) = 0;
  virtual void RemoveAllVertices() = 0;
  virtual void RemoveVertex(int i) = 0;
  virtual void InsertVertex(int i, const POINT& pt) = 0;
  virtual int GetFlag53() = 0;
  virtual void SetFlag53(BYTE bFlag) = 0;
  /// The label: the custom tip with its '%' fields filled (nOffset -1: the tip unchanged).
  virtual CString* FormatTipText(CString* pText, int nOffset) = 0;
  virtual void SetCustomTip(const CString& sTip) = 0;
  /// The table entry of the point's number kind; 0 for a point without kind.
  virtual int GetKindValue(const int table[MAP_NUMBER_KIND_COUNT]) = 0;
  /// MAP_NUMBER_KIND.
  virtual int GetNumberKind() = 0;
  virtual int GetFlag54() = 0;
  virtual void SetFlag54(BYTE bFlag) = 0;
  /// Replaces the owner only (null allowed).
  virtual void SetOwnerObject(IFeature* pPad) = 0;
  virtual void SetIndex(int nIndex) = 0;
  virtual int GetIndex() = 0;
  virtual void SetFreeNumberKind(int nKind) = 0;
  virtual int GetFreeNumberKind() = 0;
  virtual void SetStyle5(int nValue) = 0;
  virtual int GetStyle5() = 0;
};
