// IIctGraphicData: the ICT side of the graphic-data root: components, part classes, probe
// database, fixture settings, decal table, package library, the ICT parameter block, per-side
// lists, the kept test-point selection rules, map regions and the reference-point records.
#pragma once

#include <boardkeep/IGraphicData.h>

#include <base/Collections.h>

class IDecalTable;
class IFixtureSetting;
class IIctSetting;
class IPackageLib;
class IPartClassTable;
class IPartManager;
class IProbeDB;
class ISelectTestPtRules;

/// The ICT parameter block. Other libraries read and write its fields in place, so the field
/// order is part of the interface.
struct ICT_PARA {
  RECT rcMapRegion;         ///< map region of the board (IIctGraphicData::CalcMapRegion)
  int nRegionCountX;        ///< map regions across
  int nRegionCountY;        ///< map regions down
  BYTE bLeftToRight;        ///< region order across runs left to right
  BYTE bBottomToTop;        ///< region order down runs bottom to top
  BYTE bDigitsAcross;       ///< labels across are digits (else letters)
  BYTE bDigitsDown;         ///< labels down are digits
  BYTE bRotate90First;      ///< first "Rotate90" option
  BYTE bRotate90Second;     ///< second "Rotate90" option
  int nNailNoSpacing[6];    ///< nail-number spacing per number kind 0 to 5
  int nFrameTextSize;       ///< board units
  int nRegionLineType;      ///< index in the region dialog's list
  BYTE bRegionFromBoard;    ///< 1: rcMapRegion from the board outline; 0: "map_region" layer
  BYTE bNotForSecondTP;     ///< "Not for Second TP"
};

/// A reference-point setting of the flying-probe output.
struct SIDE_RECORD {
  int nRefKind = 0;         ///< 0 none, 1 by coordinates, 2 by optical marks
  POINT ptRef1 = {0, 0};
  POINT ptRef2 = {0, 0};    ///< (0x80000001, 0x80000001): no second point
  CString sRef1;
  CString sRef2;            ///< "": no second mark
};

class IIctGraphicData : public IGraphicData {
public:
  /// Sub-object getters add no reference; the caller must not release.
  virtual IProbeDB* GetProbeDB() = 0;
  virtual IFixtureSetting* GetFixtureSetting(BOOL bTop) = 0;
  virtual IPartClassTable* GetPartClassTable() = 0;
  /// The embedded block, read and written in place.
  virtual ICT_PARA* GetIctPara() = 0;
  virtual void GetSideArray(BOOL bTop, CArray<int, int>* pOut) = 0;
  virtual void SetSideArray(BOOL bTop, const CArray<int, int>& an) = 0;
  virtual IPartManager* GetPartManager() = 0;
  /// Nail counts per number kind 0 to 6.
  virtual void GetNumberCounts(int anCounts[7]) = 0;
  virtual BOOL UpdateMapRegions() = 0;
  /// The side's region rectangle; returns the side's region layer (null when none).
  virtual IDrlLayer* GetMapRegion(BOOL bTop, RECT* pRect) = 0;
  virtual IDecalTable* GetDecalTable() = 0;
  /// Keeps a private copy of pSource (null: none).
  virtual void SetTestPtRules(ISelectTestPtRules* pSource) = 0;
  /// FALSE when no rules are kept; else copies them into pDest.
  virtual BOOL GetTestPtRules(ISelectTestPtRules* pDest) = 0;
  virtual void SetIntArrays(const CArray<int, int>& an1, const CArray<int, int>& an2) = 0;
  virtual void GetIntArrays(CArray<int, int>* pOut1, CArray<int, int>* pOut2) = 0;
  virtual BOOL CalcFixtureExtent(RECT* pRect) = 0;
  virtual BOOL CalcBoardExtent(RECT* pRect) = 0;
  virtual void SetSideRecord(BOOL bTop, BOOL bSecond, const SIDE_RECORD& record) = 0;
  virtual void GetSideRecord(BOOL bTop, BOOL bSecond, SIDE_RECORD* pRecord) = 0;
  virtual IPackageLib* GetPackageLib() = 0;
  virtual void SetMapRegionPoint(const POINT& pt) = 0;
  virtual POINT* GetMapRegionPoint(POINT* pPt) = 0;
  virtual void SetMapRegionPoint2(const POINT& pt) = 0;
  virtual POINT* GetMapRegionPoint2(POINT* pPt) = 0;
  virtual IIctSetting* GetIctSetting() = 0;
  virtual BOOL CalcMapRegion(BOOL bAsk) = 0;
  virtual void SetComment(const CString& sComment) = 0;
  virtual CString* GetComment(CString* pComment) = 0;
  virtual void CollectSideItems(CStringArray* pNames, CPtrArray* pItems) = 0;
  /// Index of the Document layer named "map_region" (any case), -1 when none.
  virtual int FindMapRegionLayer() = 0;
};
