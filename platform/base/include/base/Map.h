// CMap, the hash map of the MFC-style collections, its HashKey rule, and the typed maps built on
// it (CMapStringToPtr, CMapStringToString, CMapPtrToPtr, CMapPtrToWord, CMapWordToPtr).
//
// Iteration order. Several outputs list map contents in iteration order, so the order is fixed
// and never depends on where anything sits in memory:
// - the table has 17 buckets unless InitHashTable chose another count;
// - a key lives in bucket HashKey(key) % bucket count;
// - GetStartPosition/GetNextAssoc walk bucket 0, 1, 2..., and each bucket's chain newest first
//   (newest: the key most recently added; SetAt on a key already present keeps its place).
// HashKey:
// - integers, characters, enums and bool: the value as a 32-bit unsigned number (64-bit values fold
//   their high half in: low ^ high);
// - strings (CString keys, const char* arguments): h = 0, then h = h * 33 + byte for every byte
//   (as unsigned char) in 32-bit unsigned arithmetic, i.e. h = (h << 5) + h + c;
// - pointers: 0. An address is no stable order, so a pointer-keyed map keeps every key in bucket
//   0 and iterates newest first overall; it finds keys through a separate index on the address,
//   so lookups stay fast.
// Other key types must specialise HashKey<ARG_KEY>.
//
// InitHashTable may be called at any time: a filled map is re-bucketed and every chain is again
// newest first. A bucket count of 0 is taken as 1. The block-size constructor argument is
// accepted for source compatibility and has no effect. As in MFC a map is not copyable.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

#include <algorithm>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform_baseExport.h"

namespace vx::detail {
PLATFORM_BASE_API UINT HashString(const char* text);

template <typename T>
inline constexpr bool kDependentFalse = false;
}  // namespace vx::detail

template <typename ARG_KEY>
inline UINT HashKey(ARG_KEY key) {
  using T = std::remove_cvref_t<ARG_KEY>;
  if constexpr (std::is_same_v<T, CString>) {
    return vx::detail::HashString(key.GetString());
  } else if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>) {
    return vx::detail::HashString(key);
  } else if constexpr (std::is_pointer_v<T> || std::is_null_pointer_v<T>) {
    return 0;
  } else if constexpr (std::is_same_v<T, bool>) {
    return key ? 1u : 0u;
  } else if constexpr (std::is_enum_v<T>) {
    return HashKey<std::underlying_type_t<T>>(static_cast<std::underlying_type_t<T>>(key));
  } else if constexpr (std::is_integral_v<T>) {
    const auto bits = static_cast<std::uint64_t>(static_cast<std::make_unsigned_t<T>>(key));
    return static_cast<UINT>(bits ^ (bits >> 32));
  } else {
    static_assert(vx::detail::kDependentFalse<T>, "specialise HashKey<ARG_KEY> for this key type");
    return 0;
  }
}

template <typename KEY, typename ARG_KEY, typename VALUE, typename ARG_VALUE>
class CMap {
  static_assert(!std::is_same_v<std::remove_cv_t<KEY>, const char*> && !std::is_same_v<std::remove_cv_t<KEY>, char*>,
                "a map keyed by text keeps CString keys");

public:
  static constexpr UINT kDefaultHashTableSize = 17;

  explicit CMap(INT_PTR blockSize = 10) { UNREFERENCED_PARAMETER(blockSize); }
  CMap(const CMap&) = delete;
  CMap& operator=(const CMap&) = delete;
  ~CMap() { RemoveAll(); }

  INT_PTR GetCount() const { return m_nCount; }
  INT_PTR GetSize() const { return m_nCount; }
  BOOL IsEmpty() const { return m_nCount == 0; }

  // Copies the value of `key` into `value`; a missing key returns FALSE and leaves `value` alone.
  BOOL Lookup(ARG_KEY key, VALUE& value) const {
    const CAssoc* assoc = Find(key);
    if (!assoc) return FALSE;
    value = assoc->value;
    return TRUE;
  }

  // The value of `key`, added value-initialised (0 for numbers and pointers) when missing.
  VALUE& operator[](ARG_KEY key) {
    if (CAssoc* assoc = Find(key)) return assoc->value;
    return Insert(key)->value;
  }
  void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }

  BOOL RemoveKey(ARG_KEY key) {
    CAssoc* assoc = Find(key);
    if (!assoc) return FALSE;
    Unlink(assoc);
    return TRUE;
  }

  void RemoveAll() {
    for (CAssoc* head : m_buckets) {
      while (head) {
        CAssoc* next = head->pNext;
        delete head;
        head = next;
      }
    }
    m_buckets.clear();
    m_index = {};
    m_nCount = 0;
  }

  // NULL for an empty map; otherwise a position for GetNextAssoc.
  POSITION GetStartPosition() const { return m_nCount == 0 ? nullptr : ToPos(FirstFrom(0)); }

  // Returns the entry at `nextPosition` and moves it on (NULL after the last entry). Removing
  // the entry just returned is safe while walking.
  void GetNextAssoc(POSITION& nextPosition, KEY& key, VALUE& value) const {
    const CAssoc* assoc = nextPosition == BEFORE_START_POSITION ? FirstFrom(0) : reinterpret_cast<CAssoc*>(nextPosition);
    ASSERT(assoc);
    key = assoc->key;
    value = assoc->value;
    nextPosition = ToPos(assoc->pNext ? assoc->pNext : FirstFrom(assoc->nBucket + 1));
  }

  UINT GetHashTableSize() const { return m_nHashTableSize; }

  void InitHashTable(UINT hashSize, BOOL allocNow = TRUE) {
    UNREFERENCED_PARAMETER(allocNow);
    m_nHashTableSize = std::max(hashSize, 1u);
    if (m_buckets.empty()) return;
    Rebucket();
  }

private:
  static constexpr bool kAddressKeys = std::is_pointer_v<KEY>;

  struct CAssoc {
    CAssoc* pNext = nullptr;
    CAssoc* pPrev = nullptr;
    UINT nBucket = 0;
    std::uint64_t nSerial = 0;  // order of arrival, to rebuild chains newest first
    KEY key;
    VALUE value{};
  };
  struct CNoIndex {
    void erase(const KEY&) {}
  };
  using CIndex = std::conditional_t<kAddressKeys, std::unordered_map<KEY, CAssoc*>, CNoIndex>;

  static POSITION ToPos(const CAssoc* assoc) { return reinterpret_cast<POSITION>(const_cast<CAssoc*>(assoc)); }

  UINT BucketOf(ARG_KEY key) const { return HashKey<ARG_KEY>(key) % m_nHashTableSize; }

  CAssoc* FirstFrom(size_t bucket) const {
    for (; bucket < m_buckets.size(); ++bucket) {
      if (m_buckets[bucket]) return m_buckets[bucket];
    }
    return nullptr;
  }

  CAssoc* Find(ARG_KEY key) const {
    if (m_buckets.empty()) return nullptr;
    if constexpr (kAddressKeys) {
      const auto it = m_index.find(key);
      return it == m_index.end() ? nullptr : it->second;
    } else {
      for (CAssoc* assoc = m_buckets[BucketOf(key)]; assoc; assoc = assoc->pNext) {
        if (assoc->key == key) return assoc;
      }
      return nullptr;
    }
  }

  CAssoc* Insert(ARG_KEY key) {
    if (m_buckets.empty()) m_buckets.assign(m_nHashTableSize, nullptr);
    CAssoc* assoc = new CAssoc;
    try {
      assoc->key = key;
      if constexpr (kAddressKeys) m_index.emplace(assoc->key, assoc);
    } catch (...) {
      delete assoc;
      throw;
    }
    assoc->nSerial = m_nNextSerial++;
    assoc->nBucket = BucketOf(key);
    PushFront(assoc);
    ++m_nCount;
    return assoc;
  }

  void PushFront(CAssoc* assoc) {
    CAssoc*& head = m_buckets[assoc->nBucket];
    assoc->pPrev = nullptr;
    assoc->pNext = head;
    if (head) head->pPrev = assoc;
    head = assoc;
  }

  void Unlink(CAssoc* assoc) {
    (assoc->pPrev ? assoc->pPrev->pNext : m_buckets[assoc->nBucket]) = assoc->pNext;
    if (assoc->pNext) assoc->pNext->pPrev = assoc->pPrev;
    m_index.erase(assoc->key);
    --m_nCount;
    delete assoc;
  }

  // Puts every entry into the bucket of the current table size, oldest first, so each chain
  // ends up newest first again.
  void Rebucket() {
    std::vector<CAssoc*> all;
    all.reserve(static_cast<size_t>(m_nCount));
    for (CAssoc* head : m_buckets) {
      for (; head; head = head->pNext) all.push_back(head);
    }
    std::sort(all.begin(), all.end(), [](const CAssoc* a, const CAssoc* b) { return a->nSerial < b->nSerial; });
    m_buckets.assign(m_nHashTableSize, nullptr);
    for (CAssoc* assoc : all) {
      assoc->nBucket = BucketOf(assoc->key);
      PushFront(assoc);
    }
  }

  std::vector<CAssoc*> m_buckets;  // allocated with the first entry
  CIndex m_index;
  UINT m_nHashTableSize = kDefaultHashTableSize;
  INT_PTR m_nCount = 0;
  std::uint64_t m_nNextSerial = 0;
};

// The typed maps are classes, not typedefs, so that headers can forward-declare them.
class CMapStringToPtr : public CMap<CString, LPCTSTR, void*, void*> {
public:
  using CMap::CMap;
};
class CMapStringToString : public CMap<CString, LPCTSTR, CString, LPCTSTR> {
public:
  using CMap::CMap;
};
class CMapPtrToPtr : public CMap<void*, void*, void*, void*> {
public:
  using CMap::CMap;
};
class CMapPtrToWord : public CMap<void*, void*, WORD, WORD> {
public:
  using CMap::CMap;
};
class CMapWordToPtr : public CMap<WORD, WORD, void*, void*> {
public:
  using CMap::CMap;
};
