// IMapManager: the fixture wiring map of one graphic layer: map points, second map points (the
// nails of test points served by an assistant test probe), map lines, step texts, colour lines
// and legends, with the maintenance that keeps them in line with test points and probes.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

class CArchive;
class IColorLine;
class IIctPhysicLayer;
class IMapLine;
class IMapPt;
class IMapPtRemark;
class IPhysicLayer;
class IProbeList;
class IText;

/// List codes of IMapManager::SetItemDataAll.
enum MAP_LIST { MAP_LIST_POINTS = 0, MAP_LIST_POINTS2 = 1, MAP_LIST_LINES = 2, MAP_LIST_COLOR_LINES = 3, MAP_LIST_STEP_TEXTS = 4 };

class IMapManager {
public:
  virtual LONG AddRef() = 0;
  virtual LONG Release() = 0;
  virtual LONG GetRefCount() = 0;

  virtual BOOL Serialize(CArchive& ar, IIctPhysicLayer* pLayer) = 0;
  /// Brings the map in line with the layer's test points and probes; FALSE when the user
  /// declines removing stale points (only marks have changed then).
  virtual BOOL CheckTargets(IPhysicLayer* pLayer, BOOL bAsk, IMapManager* pOther, int a, int b) = 0;
  /// One map point per pad of the layer; FALSE when the user declines.
  virtual BOOL RebuildMapPts(IPhysicLayer* pLayer, BOOL bAsk) = 0;
  /// Extent of the map objects in (or out of) the unit; FALSE when nothing counts.
  virtual BOOL CalcRect(IProbeList* pProbes, RECT* pRect, BOOL bInUnit) = 0;
  /// Deleted points included; no reference added.
  virtual int GetMapPtCount() = 0;
  virtual IMapPt* GetMapPt(int i) = 0;
  virtual int GetMapPt2Count() = 0;
  virtual IMapPt* GetMapPt2(int i) = 0;
  virtual int GetMapLineCount() = 0;
  virtual IMapLine* GetMapLine(int i) = 0;
  /// Takes the caller's reference; returns the index.
  virtual int AddMapLine(IMapLine* pLine) = 0;
  virtual int AddMapPt(IMapPt* pPt) = 0;
  virtual void AddStepText(IText* pText) = 0;
  virtual int GetStepTextCount() = 0;
  virtual IText* GetStepText(int i) = 0;
  /// Index among the live points of the list; -1 when absent or deleted.
  virtual int IndexOfMapPt(IMapPt* pPt, BOOL bSecond) = 0;
  /// Lowest and highest nail number per number kind (-1, -1 for none); FALSE when no kind has.
  virtual BOOL GetNumberRange(int first[7], int last[7], BOOL bAll, BOOL bSeparateSecond) = 0;
  virtual void RemoveAll() = 0;
  virtual void AddColorLine(IColorLine* pLine) = 0;
  virtual int GetColorLineCount() = 0;
  virtual IColorLine* GetColorLine(int i) = 0;
  /// Gives every second map point the number of its test-probe nail.
  virtual void NumberSecondList(IMapManager* pOther) = 0;
  /// MAP_LIST code; other codes do nothing.
  virtual void SetItemDataAll(int nValue, int nList) = 0;
  /// Fills the tokens <START>, <END>, <SIDE>, <PN>, <TOTAL> and <DATE> of a step text.
  virtual CString* FormatStepText(CString* pText, const CString& sTemplate, const CString& sStart, const CString& sEnd,
                                  const CString& sSide, const CString& sPn, const CString& sTotal) = 0;
  virtual void AddRemark(IMapPtRemark* pRemark) = 0;
  virtual int GetRemarkCount() = 0;
  virtual IMapPtRemark* GetRemark(int i) = 0;
  /// Refills the legends (pOnly: that one only) with counts a x this map + b x the other.
  virtual void UpdateRemarks(int a, int b, IMapManager* pOther, IMapPtRemark* pOnly) = 0;
  virtual int AddMapPt2(IMapPt* pPt) = 0;
  /// Copies the free points, their lines, step texts and colour lines of another map.
  virtual void CopyFrom(IMapManager* pSource, BOOL bAppend, int nNumberOffset) = 0;

  virtual ~IMapManager() = default;
};
