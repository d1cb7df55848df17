// CFeature: the part every feature class shares: reference count, flag word (bit 0 deleted,
// bit 1 selected) and item data. None of them is ever stored in an archive.
#pragma once

#include <boardkeep/IFeature.h>
#include <common/QvUnknown.h>

#include <new>

#include "model/features/EditStamp.h"
#include "model/features/FeatureSlab.h"

template <class TInterface>
class CFeature : public IQvUnknownImpl<TInterface> {
public:
  static void* operator new(size_t nSize) { return CFeatureSlab::Allocate(nSize, true); }
  static void* operator new(size_t nSize, const std::nothrow_t&) noexcept { return CFeatureSlab::Allocate(nSize, false); }
  static void operator delete(void* p) noexcept { CFeatureSlab::Free(p); }
  static void operator delete(void* p, const std::nothrow_t&) noexcept { CFeatureSlab::Free(p); }

  int SetDeleted(BOOL bDeleted) override {
    if (bDeleted) editstamp::NoteDeletion();
    return SetFlag(FLAG_DELETED, bDeleted);
  }
  BOOL IsDeleted() override { return (m_nFlags & FLAG_DELETED) ? 1 : 0; }
  int SetSelected(BOOL bSelected) override { return SetFlag(FLAG_SELECTED, bSelected); }
  int IsSelected() override { return m_nFlags & FLAG_SELECTED; }
  void SetItemData(int nData) override { m_nItemData = nData; }
  int GetItemData() override { return m_nItemData; }

protected:
  enum { FLAG_DELETED = 1, FLAG_SELECTED = 2 };

  /// Copies the flag word and item data of another feature.
  void CopyHeaderFrom(IFeature* pSource) {
    if (pSource->IsDeleted()) editstamp::NoteDeletion();
    m_nFlags = (pSource->IsDeleted() ? FLAG_DELETED : 0) | (pSource->IsSelected() ? FLAG_SELECTED : 0);
    m_nItemData = pSource->GetItemData();
  }

private:
  int SetFlag(int nBit, BOOL bSet) {
    m_nFlags = bSet ? (m_nFlags | nBit) : (m_nFlags & ~nBit);
    return m_nFlags;
  }

  int m_nFlags = 0;
  int m_nItemData = 0;
};
