// IProbeDB: the probe database: the probe (nail) types a fixture may use, in four kinds (0 SMD
// pin, 1 hole pin, 2 guide pin, 3 assistant pin), with their sizes, spacing rules, shapes,
// costs, makers and the tools that drill their receptacles; the maker list, the component
// height threshold and the names of the eight probe size classes.
#pragma once

#include <base/Collections.h>
#include <base/String.h>
#include <base/WinTypes.h>
#include <boardkeep/ILayer.h>
#include <common/QvRef.h>

#include <memory>

#include "BoardkeepExport.h"

class CArchive;

/// One tool of a fixture plate: its number and its length.
struct PROBE_TOOL_PAIR {
  int nNumber = 0;
  int nLength = 0;
};

typedef CArray<PROBE_TOOL_PAIR, const PROBE_TOOL_PAIR&> CProbeToolList;

/// One item of a special-hole pattern: a number with its top and bottom tools.
struct PROBE_SPECIAL_ITEM {
  int nNumber = 0;
  CProbeToolList topTools;
  CProbeToolList bottomTools;
};

/// The hole pattern of a special hole: a drill layer (LAYER_KIND 1) with the holes, an extent
/// rectangle and the items. The record owns its drill layer; a copy holds a copy of the layer.
struct BOARDKEEP_API PROBE_SPECIAL_HOLE {
  PROBE_SPECIAL_HOLE() = default;
  PROBE_SPECIAL_HOLE(const PROBE_SPECIAL_HOLE& other);
  PROBE_SPECIAL_HOLE& operator=(const PROBE_SPECIAL_HOLE& other);
  ~PROBE_SPECIAL_HOLE() = default;

  /// The drill layer of the holes (an IDrlLayer); null when it could not be made.
  CQvRef<ILayer> pDrlLayer;
  RECT rcExtent = {0, 0, 0, 0};
  CArray<PROBE_SPECIAL_ITEM, const PROBE_SPECIAL_ITEM&> items;
};

/// One probe type. Copies are deep: an entry never shares its records with another; a move hands
/// the records over.
struct BOARDKEEP_API PROBE_TYPE_ENTRY {
  PROBE_TYPE_ENTRY() = default;
  PROBE_TYPE_ENTRY(const PROBE_TYPE_ENTRY& other);
  PROBE_TYPE_ENTRY& operator=(const PROBE_TYPE_ENTRY& other);
  PROBE_TYPE_ENTRY(PROBE_TYPE_ENTRY&& other) noexcept = default;
  PROBE_TYPE_ENTRY& operator=(PROBE_TYPE_ENTRY&& other) noexcept = default;
  ~PROBE_TYPE_ENTRY() = default;

  CString sName;
  int nSize = 0;
  int nTopSize = 0;
  int nProbeSpacing = 0;
  int nBoardSpacing = 0;
  int nComponentSpacingLow = 0;
  int nComponentSpacingHigh = 0;
  COLORREF crColor = 0;
  int nShape = 0;
  /// Hundredths.
  int nCost = 0;
  int nMinPad = 0;
  int nMaxPad = 0;
  int nMinHole = 0;
  int nMaxHole = 0;
  /// 0 part pin, 1 not part pin, 2 all, 3 DIP pin of not assembled parts.
  int nUsage = 0;
  CProbeToolList topTools;
  CProbeToolList bottomTools;
  /// The special-hole pattern, or none.
  std::unique_ptr<PROBE_SPECIAL_HOLE> pSpecialHole;
  int nShownSize = 0;
  int nTypeNo = 1;
  BYTE bInUse = 1;
  BYTE bJoinMap = 0;
  BYTE bConnectedComponent = 0;
  /// Assistant pins: test type 0 to 5.
  BYTE nAssistTestType = 0;
  int nMakerIndex = -1;
  float fPress = 0.0f;
  int nCannulaHeight = 0;
};

/// The four probe kinds.
enum PROBE_KIND { PROBE_KIND_SMD = 0, PROBE_KIND_HOLE = 1, PROBE_KIND_GUIDE = 2, PROBE_KIND_ASSIST = 3, PROBE_KIND_COUNT = 4 };

class IProbeDB {
public:
  virtual LONG AddRef() = 0;
  virtual LONG Release() = 0;
  virtual LONG GetRefCount() = 0;

  /// Stores a copy of the entry at (kind, i), growing the kind's list with empty positions.
  virtual void SetProbeType(int nKind, int i, const PROBE_TYPE_ENTRY* pEntry) = 0;
  /// Height threshold 11811, second length 7874, no makers, no entries, default size-class
  /// names; the name stays.
  virtual void SetDefaults() = 0;
  /// Copies the entry into *pOut; FALSE when there is none.
  virtual BOOL GetProbeType(int nKind, int i, PROBE_TYPE_ENTRY* pOut) = 0;
  virtual CString* GetProbeTypeName(CString* pName, int nKind, int i) = 0;
  /// The size of hole nHole of the special-hole pattern when there is one, else the shown size
  /// (bShown) or the size.
  virtual int GetProbeSize(int nKind, int i, BOOL bShown, int nHole) = 0;
  virtual int GetProbeProbeSpacing(int nKind, int i) = 0;
  virtual int GetProbeBoardSpacing(int nKind, int i) = 0;
  virtual int GetProbeComponentSpacing(int nKind, int i, BOOL bLow) = 0;
  virtual COLORREF GetProbeColor(int nKind, int i) = 0;
  virtual int GetProbeShape(int nKind, int i) = 0;
  virtual int GetProbeCost(int nKind, int i) = 0;
  virtual int GetPadLimit(int nKind, int i, BOOL bMin) = 0;
  virtual int GetProbeUsage(int nKind, int i) = 0;
  virtual BOOL IsProbeInUse(int nKind, int i) = 0;
  /// Assistant pins only.
  virtual BOOL IsJoinMap(int nKind, int i) = 0;
  /// Assistant pins only.
  virtual BOOL IsConnectedComponent(int nKind, int i) = 0;
  virtual BOOL Serialize(CArchive& ar) = 0;
  /// Loads "Setting/ProbeDB.pdb" of the program folder.
  virtual BOOL LoadDefault() = 0;
  /// Length of the kind's list, empty positions included.
  virtual int GetProbeCount(int nKind) = 0;
  virtual CString* GetKindName(CString* pName, int nKind) = 0;
  virtual CString* GetShapeName(CString* pName, int nShape) = 0;
  /// Appends the 17 shape names; returns the array's size.
  virtual int GetShapeNames(CStringArray* pNames) = 0;
  virtual void CopyFrom(IProbeDB* pSource) = 0;
  virtual CString* SetName(const char* sName) = 0;
  virtual CString* GetName(CString* pName) = 0;
  virtual CString* GetUsageName(CString* pName, int nUsage) = 0;
  virtual void GetUsageNames(CStringArray* pNames, BOOL bWithDip) = 0;
  virtual void SetHeightThreshold(int nHeight) = 0;
  virtual int GetHeightThreshold() = 0;
  /// Assistant pins only.
  virtual int GetAssistTestType(int nKind, int i) = 0;
  virtual CString* GetTestTypeName(CString* pName, int nType) = 0;
  virtual int GetTestTypeNames(CStringArray* pNames) = 0;
  virtual void GetMakerList(CStringArray* pMakers) = 0;
  virtual void SetMakerList(const CStringArray& makers) = 0;
  virtual CString* GetMakerName(CString* pName, int i) = 0;
  /// 1 when there is no entry.
  virtual int GetProbeTypeNo(int nKind, int i) = 0;
  virtual int GetSecondLength() = 0;
  virtual void SetSecondLength(int nLength) = 0;
  /// Names 4 to 8 of the size classes can be changed.
  virtual void SetColumnName(int n, const CString& sName) = 0;
  /// Name of size class n, 1 to 8.
  virtual CString* GetColumnName(CString* pName, int n) = 0;
  virtual int GetHoleLimit(int nKind, int i, BOOL bMin) = 0;

  virtual ~IProbeDB() = default;
};
