// CFixtureSetting: one side of the test fixture with its items, current item and origin, its
// archive record and the system default files.
#pragma once

#include <boardkeep/IFixtureSetting.h>
#include <common/QvUnknown.h>

#include <memory>
#include <vector>

// Owns a list of items, each with texts and possibly a layer, plus the index of the current one.
// Loading fills a second object and swaps it in on success, so a failed read changes nothing. The
// selection methods look past items whose layer is missing or reports no extent.
class CFixtureSetting : public IQvUnknownImpl<IFixtureSetting> {
public:
  enum { VERSION = 3 };

  CFixtureSetting() = default;
  ~CFixtureSetting() override;

  int GetItemCount() override { return static_cast<int>(m_items.size()); }
  // The copied struct lends the item's layer pointer; no reference is added.
  void GetItem(int i, FIXTURE_ITEM* pItem) override { *pItem = *m_items[static_cast<size_t>(i)]; }
  void RemoveAll() override;
  // Takes ownership of pItem, which must come from new.
  void AddItem(FIXTURE_ITEM* pItem) override { m_items.emplace_back(pItem); }
  BOOL Serialize(CArchive& ar) override;
  BOOL Load(BOOL bTop) override;
  int CopyFrom(IFixtureSetting* pSource) override;
  void SetName(const CString& sName) override { m_sName = sName; }
  void GetName(CString* pName) override { *pName = m_sName; }
  // Not range-checked; GetCurrentLayer and SelectNextItem cope with a bad index.
  void SetCurrentItem(int nItem) override { m_nCurrent = nItem; }
  int GetCurrentItem() override { return m_nCurrent; }
  void GetOrigin(POINT* pPt) override { *pPt = m_ptOrigin; }
  void SetOrigin(const POINT& pt) override { m_ptOrigin = pt; }
  ILayer* GetCurrentLayer() override;
  BOOL SelectNextItem() override;
  BOOL Save(BOOL bTop) override;

private:
  BOOL Store(CArchive& ar);
  BOOL LoadRecord(CArchive& ar);
  BOOL ShowsSomething(int i) const;
  void SwapWith(CFixtureSetting& other);

  std::vector<std::unique_ptr<FIXTURE_ITEM>> m_items;
  CString m_sName;
  int m_nCurrent = 0;
  POINT m_ptOrigin = {0, 0};
};
