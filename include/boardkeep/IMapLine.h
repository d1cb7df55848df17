// IMapLine: one link of the fixture wiring map between two map points of a map manager. A map
// line is not a feature; it holds a reference on each of its ends.
#pragma once

#include <base/WinTypes.h>

class CArchive;
class IMapManager;
class IMapPt;

class IMapLine {
public:
  virtual LONG AddRef() = 0;
  virtual LONG Release() = 0;
  virtual LONG GetRefCount() = 0;

  /// Takes both points (references added) and attaches the line to each.
  virtual void SetEnds(IMapPt* pFirst, IMapPt* pSecond) = 0;
  /// The ends are stored as indexes into the map points of pMap.
  virtual BOOL Serialize(CArchive& ar, IMapManager* pMap, UINT nVersion) = 0;
  virtual int GetVersion() = 0;
  /// Detaches from (deleting) or attaches to (undeleting) both ends; FALSE, with nothing
  /// changed, when an end refuses.
  virtual BOOL SetDeleted(BOOL bDeleted) = 0;
  virtual BOOL IsDeleted() = 0;
  virtual IMapPt* GetEnd(BOOL bFirst) = 0;
  /// The second end when pPt is the first end, else the first end.
  virtual IMapPt* GetOtherEnd(IMapPt* pPt) = 0;
  /// Spanned by the two end positions; empty when an end is missing.
  virtual RECT* GetRect(RECT* pRect) = 0;
  virtual void SetFlag(BYTE bFlag) = 0;
  virtual int GetFlag() = 0;
  /// The numbered points found by following the chain from each end; returns the number kind
  /// of the first one found, or -1.
  virtual int GetChainEnds(IMapPt** ppFirst, IMapPt** ppSecond) = 0;
  virtual void SetNumber(int nNumber) = 0;
  virtual int GetNumber() = 0;

  virtual ~IMapLine() = default;
};
