// CProbeDB: the probe database, its archive record (database version 4, entry version 15) and
// the default file "ProbeDB.pdb".
#pragma once

#include <boardkeep/IProbeDB.h>
#include <common/QvUnknown.h>

#include <vector>

class CProbeDB : public IQvUnknownImpl<IProbeDB> {
public:
  enum { VERSION = 4, ENTRY_VERSION = 15, MAX_LIST_COUNT = 1000, SIZE_CLASS_COUNT = 8 };
  enum { DEFAULT_HEIGHT_THRESHOLD = 11811, DEFAULT_SECOND_LENGTH = 7874 };

  CProbeDB();
  ~CProbeDB() override;

  void SetProbeType(int nKind, int i, const PROBE_TYPE_ENTRY* pEntry) override;
  void SetDefaults() override;
  BOOL GetProbeType(int nKind, int i, PROBE_TYPE_ENTRY* pOut) override;
  CString* GetProbeTypeName(CString* pName, int nKind, int i) override;
  int GetProbeSize(int nKind, int i, BOOL bShown, int nHole) override;
  int GetProbeProbeSpacing(int nKind, int i) override;
  int GetProbeBoardSpacing(int nKind, int i) override;
  int GetProbeComponentSpacing(int nKind, int i, BOOL bLow) override;
  COLORREF GetProbeColor(int nKind, int i) override;
  int GetProbeShape(int nKind, int i) override;
  int GetProbeCost(int nKind, int i) override;
  int GetPadLimit(int nKind, int i, BOOL bMin) override;
  int GetProbeUsage(int nKind, int i) override;
  BOOL IsProbeInUse(int nKind, int i) override;
  BOOL IsJoinMap(int nKind, int i) override;
  BOOL IsConnectedComponent(int nKind, int i) override;
  BOOL Serialize(CArchive& ar) override;
  BOOL LoadDefault() override;
  int GetProbeCount(int nKind) override;
  CString* GetKindName(CString* pName, int nKind) override;
  CString* GetShapeName(CString* pName, int nShape) override;
  int GetShapeNames(CStringArray* pNames) override;
  void CopyFrom(IProbeDB* pSource) override;
  CString* SetName(const char* sName) override;
  CString* GetName(CString* pName) override;
  CString* GetUsageName(CString* pName, int nUsage) override;
  void GetUsageNames(CStringArray* pNames, BOOL bWithDip) override;
  void SetHeightThreshold(int nHeight) override;
  int GetHeightThreshold() override;
  int GetAssistTestType(int nKind, int i) override;
  CString* GetTestTypeName(CString* pName, int nType) override;
  int GetTestTypeNames(CStringArray* pNames) override;
  void GetMakerList(CStringArray* pMakers) override;
  void SetMakerList(const CStringArray& makers) override;
  CString* GetMakerName(CString* pName, int i) override;
  int GetProbeTypeNo(int nKind, int i) override;
  int GetSecondLength() override;
  void SetSecondLength(int nLength) override;
  void SetColumnName(int n, const CString& sName) override;
  CString* GetColumnName(CString* pName, int n) override;
  int GetHoleLimit(int nKind, int i, BOOL bMin) override;

  /// Loads a database file. On failure "Fail to load probe database!" is shown and the
  /// database is reset to its defaults; nothing half read is kept.
  BOOL LoadFile(const CString& sPath);
  /// Stores or loads one entry with its own version word; nKind is the kind it is read for.
  static BOOL SerializeEntry(CArchive& ar, PROBE_TYPE_ENTRY& entry, int nKind);
  /// A new, empty drill layer for a special-hole pattern; null when it cannot be made.
  static ILayer* NewDrlLayer();

private:
  typedef std::vector<std::unique_ptr<PROBE_TYPE_ENTRY>> CEntryList;

  /// The entry at (kind, i), or null.
  PROBE_TYPE_ENTRY* Find(int nKind, int i);
  /// The entry at (kind, i) when the kind is the assistant pins, or null.
  PROBE_TYPE_ENTRY* FindAssist(int nKind, int i);
  void SwapWith(CProbeDB& other);
  void SetDefaultColumnNames();
  BOOL LoadKinds(CArchive& ar);

  CString m_sName;
  int m_nHeightThreshold = DEFAULT_HEIGHT_THRESHOLD;
  int m_nSecondLength = DEFAULT_SECOND_LENGTH;
  CEntryList m_kinds[PROBE_KIND_COUNT];
  CStringArray m_asMakers;
  CString m_asColumnNames[SIZE_CLASS_COUNT];
};
