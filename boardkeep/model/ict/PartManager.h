// CPartManager: the part list of a board: lookups, sorting by keys, class assignment and its
// archive record.
#pragma once

#include <boardkeep/IPartManager.h>
#include <common/QvUnknown.h>

#include <base/String.h>

#include <vector>

class CPartManager : public IQvUnknownImpl<IPartManager> {
public:
  enum { VERSION = 0, MAX_REPORTED_TEST_POINTS = 49 };

  ~CPartManager() override;

  int GetPartCount() override;
  IPart* GetPart(int i) override;
  int FindPart(const char* sName) override;
  int FindPartIndex(IPart* pPart) override;
  IPart* CreatePart(int* pIndex) override;
  void RemovePart(int i) override;
  void RemoveAll() override;
  BOOL Serialize(CArchive& ar, ILayerList* pLayers, IPhysicLayer* pOldFormatLayer) override;
  void Sort(int nKey) override;
  BOOL AnyPartOnLayer(ILayer* pLayer) override;
  void AssignClassesByName(IPartClassTable* pClasses) override;
  BOOL CalcRect(RECT* pRect, ILayer* pLayer) override;
  int GetSortedParts(int nKey, CPtrArray* pParts) override;

  /// Appends a component, taking over the caller's reference.
  void AddPart(IPart* pPart);
  /// The text key of a component for a sort key; FALSE when the component goes to the tail.
  static BOOL GetSortKey(IPart* pPart, int nKey, CString* pKey);
  /// The name part of a sort key: prefix and number plus one ("%s%.4d"), or the name itself.
  static CString GetNameKey(const CString& sName);

private:
  static bool IsLive(IPart* pPart);
  static std::vector<IPart*> SortedCopy(const std::vector<IPart*>& parts, int nKey);
  void PurgeDeleted();

  std::vector<IPart*> m_parts;
};
