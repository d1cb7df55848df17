// CArray, the growable array of the MFC-style collections, and the typed arrays built on it
// (CPtrArray, CStringArray, CByteArray, CWordArray, CDWordArray, CUIntArray).
//
// Element access (GetAt, SetAt, ElementAt, operator[]) checks its index with ASSERT in debug
// builds only, as the hot paths of the drawing and import code expect. Operations that change
// the array's shape (SetSize, SetAtGrow, InsertAt, RemoveAt) always check their arguments and
// throw std::invalid_argument for a negative size, index or count, or a range past the end,
// leaving the array as it was.
//
// New elements (SetSize, SetAtGrow, InsertAt past the end) are value-initialised: numbers and
// plain structs such as POINT start as zero; SetSizeNoInit leaves them unset for a caller that
// writes every one of them next. Storage grows geometrically; the grow-by argument of SetSize is
// accepted for source compatibility and has no effect.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace vx::detail {
[[noreturn]] inline void ThrowBadCollectionArgument(const char* what) { throw std::invalid_argument(what); }

// The standard allocator, except that an element of a trivial type (numbers, pointers, plain
// structs) made without a value keeps whatever the memory held.
template <typename T>
struct NoInitAllocator : std::allocator<T> {
  template <typename U>
  struct rebind {
    using other = NoInitAllocator<U>;
  };
  NoInitAllocator() = default;
  template <typename U>
  NoInitAllocator(const NoInitAllocator<U>&) noexcept {}
  template <typename U>
  void construct(U* p) {
    if constexpr (std::is_trivially_default_constructible_v<U>) {
      ::new (static_cast<void*>(p)) U;
    } else {
      ::new (static_cast<void*>(p)) U();
    }
  }
  template <typename U, typename... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};
}  // namespace vx::detail

template <typename TYPE, typename ARG_TYPE = const TYPE&>
class CArray {
public:
  CArray() = default;

  INT_PTR GetSize() const { return static_cast<INT_PTR>(m_items.size()); }
  INT_PTR GetCount() const { return GetSize(); }
  INT_PTR GetUpperBound() const { return GetSize() - 1; }
  BOOL IsEmpty() const { return m_items.empty(); }

  // Resizes to `newSize` elements, keeping the first ones; throws for a negative size.
  void SetSize(INT_PTR newSize, INT_PTR growBy = -1) {
    UNREFERENCED_PARAMETER(growBy);
    if (newSize < 0) vx::detail::ThrowBadCollectionArgument("CArray::SetSize: negative size");
    Grow(static_cast<size_t>(newSize));
  }
  // As SetSize, but new elements of numbers, pointers and plain structs are left unset.
  void SetSizeNoInit(INT_PTR newSize) {
    if (newSize < 0) vx::detail::ThrowBadCollectionArgument("CArray::SetSizeNoInit: negative size");
    m_items.resize(static_cast<size_t>(newSize));
  }
  // Makes room for nCount elements in all, so that adding up to that many moves none.
  void Reserve(INT_PTR nCount) {
    if (nCount < 0) vx::detail::ThrowBadCollectionArgument("CArray::Reserve: negative count");
    m_items.reserve(static_cast<size_t>(nCount));
  }
  void FreeExtra() { m_items.shrink_to_fit(); }
  void RemoveAll() { m_items.clear(); m_items.shrink_to_fit(); }

  const TYPE& GetAt(INT_PTR index) const { ASSERT(IsValid(index)); return m_items[static_cast<size_t>(index)]; }
  TYPE& GetAt(INT_PTR index) { ASSERT(IsValid(index)); return m_items[static_cast<size_t>(index)]; }
  void SetAt(INT_PTR index, ARG_TYPE newElement) { ASSERT(IsValid(index)); m_items[static_cast<size_t>(index)] = newElement; }
  TYPE& ElementAt(INT_PTR index) { return GetAt(index); }
  const TYPE& ElementAt(INT_PTR index) const { return GetAt(index); }
  TYPE& operator[](INT_PTR index) { return GetAt(index); }
  const TYPE& operator[](INT_PTR index) const { return GetAt(index); }

  // The elements in one block; NULL when the array is empty.
  TYPE* GetData() { return m_items.empty() ? nullptr : m_items.data(); }
  const TYPE* GetData() const { return m_items.empty() ? nullptr : m_items.data(); }

  // Sets element `index`, growing the array (new elements value-initialised) when it is past
  // the end; throws for a negative index.
  void SetAtGrow(INT_PTR index, ARG_TYPE newElement) {
    if (index < 0) vx::detail::ThrowBadCollectionArgument("CArray::SetAtGrow: negative index");
    if (IsValid(index)) {
      m_items[static_cast<size_t>(index)] = newElement;
      return;
    }
    TYPE copy(newElement);  // newElement may live in this array and move when it grows
    Grow(static_cast<size_t>(index));
    m_items.push_back(std::move(copy));
  }

  // Appends one element and returns its index.
  INT_PTR Add(ARG_TYPE newElement) {
    m_items.push_back(newElement);
    return GetUpperBound();
  }

  // Appends every element of `src` (which may be this array) and returns the old size.
  INT_PTR Append(const CArray& src) {
    const INT_PTR oldSize = GetSize();
    if (&src == this) {
      const auto copy = m_items;
      m_items.insert(m_items.end(), copy.begin(), copy.end());
    } else {
      m_items.insert(m_items.end(), src.m_items.begin(), src.m_items.end());
    }
    return oldSize;
  }

  void Copy(const CArray& src) {
    if (&src != this) m_items = src.m_items;
  }

  // Inserts `count` copies of `newElement` before `index`; an index past the end first grows the
  // array to `index` elements. Throws for a negative index or count.
  void InsertAt(INT_PTR index, ARG_TYPE newElement, INT_PTR count = 1) {
    if (index < 0 || count < 0) vx::detail::ThrowBadCollectionArgument("CArray::InsertAt: negative index or count");
    if (count == 0) return;
    TYPE copy(newElement);
    if (index > GetSize()) Grow(static_cast<size_t>(index));
    m_items.insert(m_items.begin() + index, static_cast<size_t>(count), copy);
  }

  // Inserts all elements of `newArray` (which may be this array) before `startIndex`.
  void InsertAt(INT_PTR startIndex, const CArray* newArray) {
    if (!newArray) vx::detail::ThrowBadCollectionArgument("CArray::InsertAt: no array");
    if (startIndex < 0) vx::detail::ThrowBadCollectionArgument("CArray::InsertAt: negative index");
    const auto copy = newArray->m_items;
    if (startIndex > GetSize()) Grow(static_cast<size_t>(startIndex));
    m_items.insert(m_items.begin() + startIndex, copy.begin(), copy.end());
  }

  // Removes `count` elements from `index`; throws when the range is not inside the array.
  void RemoveAt(INT_PTR index, INT_PTR count = 1) {
    if (index < 0 || count < 0 || count > GetSize() - index)
      vx::detail::ThrowBadCollectionArgument("CArray::RemoveAt: range outside the array");
    m_items.erase(m_items.begin() + index, m_items.begin() + index + count);
  }

private:
  bool IsValid(INT_PTR index) const { return index >= 0 && index < GetSize(); }
  // Resizes with new elements value-initialised; only trivial ones need a value to copy.
  void Grow(size_t nSize) {
    if constexpr (std::is_trivially_default_constructible_v<TYPE>) {
      m_items.resize(nSize, TYPE());
    } else {
      m_items.resize(nSize);
    }
  }

  std::vector<TYPE, vx::detail::NoInitAllocator<TYPE>> m_items;
};

// The typed arrays are classes, not typedefs, so that headers can forward-declare them.
class CPtrArray : public CArray<void*, void*> {};
class CStringArray : public CArray<CString, const CString&> {};
class CByteArray : public CArray<BYTE, BYTE> {};
class CWordArray : public CArray<WORD, WORD> {};
class CDWordArray : public CArray<DWORD, DWORD> {};
class CUIntArray : public CArray<UINT, UINT> {};
