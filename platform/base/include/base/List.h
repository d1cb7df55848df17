// CList, the doubly linked list of the MFC-style collections, walked with POSITION values, and
// the typed lists built on it (CPtrList, CStringList).
//
// A POSITION is the address of a node: it stays valid until that node is removed. Reading
// through an empty list or a NULL position (GetHead, GetNext, GetAt...) is a caller error and
// ASSERTs in debug builds. Removing from an empty list or at a NULL position throws
// std::invalid_argument and leaves the list as it was. As in MFC a list is not copyable; copy
// one with AddTail(&other).
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

#include <stdexcept>
#include <utility>

template <typename TYPE, typename ARG_TYPE = const TYPE&>
class CList {
public:
  explicit CList(INT_PTR blockSize = 10) { UNREFERENCED_PARAMETER(blockSize); }
  CList(const CList&) = delete;
  CList& operator=(const CList&) = delete;
  ~CList() { RemoveAll(); }

  INT_PTR GetCount() const { return m_nCount; }
  INT_PTR GetSize() const { return m_nCount; }
  BOOL IsEmpty() const { return m_nCount == 0; }

  TYPE& GetHead() { ASSERT(m_pHead); return m_pHead->data; }
  const TYPE& GetHead() const { ASSERT(m_pHead); return m_pHead->data; }
  TYPE& GetTail() { ASSERT(m_pTail); return m_pTail->data; }
  const TYPE& GetTail() const { ASSERT(m_pTail); return m_pTail->data; }

  TYPE RemoveHead() {
    if (!m_pHead) throw std::invalid_argument("CList::RemoveHead: empty list");
    TYPE value(std::move(m_pHead->data));
    FreeNode(m_pHead);
    return value;
  }
  TYPE RemoveTail() {
    if (!m_pTail) throw std::invalid_argument("CList::RemoveTail: empty list");
    TYPE value(std::move(m_pTail->data));
    FreeNode(m_pTail);
    return value;
  }

  POSITION AddHead(ARG_TYPE newElement) { return ToPos(LinkBefore(m_pHead, newElement)); }
  POSITION AddTail(ARG_TYPE newElement) { return ToPos(LinkAfter(m_pTail, newElement)); }

  // Adds copies of every element of `newList` (which may be this list), keeping their order.
  void AddHead(const CList* newList) {
    if (!newList) throw std::invalid_argument("CList::AddHead: no list");
    const INT_PTR count = newList->m_nCount;
    CNode* node = newList->m_pTail;
    for (INT_PTR i = 0; i < count; ++i, node = node->pPrev) LinkBefore(m_pHead, node->data);
  }
  void AddTail(const CList* newList) {
    if (!newList) throw std::invalid_argument("CList::AddTail: no list");
    const INT_PTR count = newList->m_nCount;
    CNode* node = newList->m_pHead;
    for (INT_PTR i = 0; i < count; ++i, node = node->pNext) LinkAfter(m_pTail, node->data);
  }

  void RemoveAll() {
    while (m_pHead) FreeNode(m_pHead);
  }

  POSITION GetHeadPosition() const { return ToPos(m_pHead); }
  POSITION GetTailPosition() const { return ToPos(m_pTail); }

  // The element at `pos`; `pos` moves to the next (previous) node, NULL past the end.
  TYPE& GetNext(POSITION& pos) { CNode* node = ToNode(pos); pos = ToPos(node->pNext); return node->data; }
  const TYPE& GetNext(POSITION& pos) const { CNode* node = ToNode(pos); pos = ToPos(node->pNext); return node->data; }
  TYPE& GetPrev(POSITION& pos) { CNode* node = ToNode(pos); pos = ToPos(node->pPrev); return node->data; }
  const TYPE& GetPrev(POSITION& pos) const { CNode* node = ToNode(pos); pos = ToPos(node->pPrev); return node->data; }

  TYPE& GetAt(POSITION pos) { return ToNode(pos)->data; }
  const TYPE& GetAt(POSITION pos) const { return ToNode(pos)->data; }
  void SetAt(POSITION pos, ARG_TYPE newElement) { ToNode(pos)->data = newElement; }

  void RemoveAt(POSITION pos) {
    if (!pos) throw std::invalid_argument("CList::RemoveAt: no position");
    FreeNode(ToNode(pos));
  }

  // Inserting before NULL adds at the head, after NULL at the tail.
  POSITION InsertBefore(POSITION pos, ARG_TYPE newElement) {
    return pos ? ToPos(LinkBefore(ToNode(pos), newElement)) : AddHead(newElement);
  }
  POSITION InsertAfter(POSITION pos, ARG_TYPE newElement) {
    return pos ? ToPos(LinkAfter(ToNode(pos), newElement)) : AddTail(newElement);
  }

  // The first element equal to `searchValue` after `startAfter` (from the head when NULL).
  POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const {
    CNode* node = startAfter ? ToNode(startAfter)->pNext : m_pHead;
    for (; node; node = node->pNext) {
      if (node->data == searchValue) return ToPos(node);
    }
    return nullptr;
  }

  // The position of the zero-based `index`th element; NULL when out of range.
  POSITION FindIndex(INT_PTR index) const {
    if (index < 0 || index >= m_nCount) return nullptr;
    CNode* node = m_pHead;
    while (index-- > 0) node = node->pNext;
    return ToPos(node);
  }

private:
  struct CNode {
    template <typename ARG>
    explicit CNode(ARG&& value) : data(std::forward<ARG>(value)) {}
    CNode* pNext = nullptr;
    CNode* pPrev = nullptr;
    TYPE data;
  };

  static POSITION ToPos(CNode* node) { return reinterpret_cast<POSITION>(node); }
  static CNode* ToNode(POSITION pos) { ASSERT(pos); return reinterpret_cast<CNode*>(pos); }

  // Links a new node before `next` (NULL: at the tail) or after `prev` (NULL: at the head).
  CNode* LinkBefore(CNode* next, ARG_TYPE value) { return Link(next ? next->pPrev : m_pTail, next, value); }
  CNode* LinkAfter(CNode* prev, ARG_TYPE value) { return Link(prev, prev ? prev->pNext : m_pHead, value); }

  CNode* Link(CNode* prev, CNode* next, ARG_TYPE value) {
    CNode* node = new CNode(value);
    node->pPrev = prev;
    node->pNext = next;
    (prev ? prev->pNext : m_pHead) = node;
    (next ? next->pPrev : m_pTail) = node;
    ++m_nCount;
    return node;
  }

  void FreeNode(CNode* node) {
    (node->pPrev ? node->pPrev->pNext : m_pHead) = node->pNext;
    (node->pNext ? node->pNext->pPrev : m_pTail) = node->pPrev;
    --m_nCount;
    delete node;
  }

  CNode* m_pHead = nullptr;
  CNode* m_pTail = nullptr;
  INT_PTR m_nCount = 0;
};

// The typed lists are classes, not typedefs, so that headers can forward-declare them.
class CPtrList : public CList<void*, void*> {
public:
  using CList::CList;
};
class CStringList : public CList<CString, const CString&> {
public:
  using CList::CList;
};
