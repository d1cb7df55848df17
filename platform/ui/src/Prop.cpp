// CBCGPProp: rows of the property list, their options and their values as text.
#include <ui/Prop.h>
#include <ui/PropList.h>

#include <cstdio>

// Keeps property rows as a tree in which a group owns its sub-items, and converts their values to
// and from text. A row placed in a list points back to it, and Expand, Enable and SetValue repaint
// that list. TextToVar changes the value without a repaint, so its caller has to see to that.
CBCGPProp::CBCGPProp(const CString& strGroupName, DWORD_PTR dwData, BOOL bIsValueList)
    : m_strName(strGroupName), m_dwData(dwData), m_bGroup(TRUE), m_bIsValueList(bIsValueList) {}

CBCGPProp::CBCGPProp(const CString& strName, const _variant_t& varValue, LPCTSTR lpszDescr, DWORD_PTR dwData)
    : m_strName(strName),
      m_strDescr(lpszDescr != nullptr ? lpszDescr : ""),
      m_varValue(varValue),
      m_varValueOrig(varValue),
      m_dwData(dwData) {}

CBCGPProp::~CBCGPProp() = default;

BOOL CBCGPProp::AddSubItem(CBCGPProp* pProp) {
  if (pProp == nullptr) return FALSE;
  if (!m_bGroup || pProp->m_pParent != nullptr || pProp->m_pWndList != nullptr || pProp == this) {
    std::fprintf(stderr, "platform_ui: property \"%s\" cannot join \"%s\": %s\n", pProp->m_strName.GetString(),
                 m_strName.GetString(), m_bGroup ? "it is placed already" : "that row is no group");
    // Ownership passes to this call even when it refuses: a row that has no place yet is deleted
    // and must not be used after FALSE, while a placed one stays with its owner.
    if (pProp != this && pProp->m_pParent == nullptr && pProp->m_pWndList == nullptr) delete pProp;
    return FALSE;
  }
  pProp->m_pParent = this;
  pProp->SetOwnerList(m_pWndList);
  m_subItems.emplace_back(pProp);
  return TRUE;
}

CBCGPProp* CBCGPProp::GetSubItem(int nIndex) const {
  return nIndex >= 0 && nIndex < GetSubItemsCount() ? m_subItems[size_t(nIndex)].get() : nullptr;
}

void CBCGPProp::Expand(BOOL bExpand) {
  m_bExpanded = bExpand;
  if (m_pWndList != nullptr) m_pWndList->Invalidate(FALSE);
}

BOOL CBCGPProp::AddOption(LPCTSTR lpszOption, BOOL bInsertUnique) {
  const CString s(lpszOption != nullptr ? lpszOption : "");
  if (bInsertUnique)
    for (const CString& o : m_options)
      if (o == s) return FALSE;
  m_options.push_back(s);
  return TRUE;
}

LPCTSTR CBCGPProp::GetOption(int nIndex) const {
  return nIndex >= 0 && nIndex < GetOptionCount() ? m_options[size_t(nIndex)].GetString() : nullptr;
}

BOOL CBCGPProp::Enable(BOOL bEnable) {
  const BOOL was = m_bEnabled;
  m_bEnabled = bEnable;
  if (m_pWndList != nullptr) m_pWndList->Invalidate(FALSE);
  return was;
}

void CBCGPProp::SetValue(const _variant_t& varValue) {
  m_varValue = varValue;
  if (m_pWndList != nullptr) m_pWndList->Invalidate(FALSE);
}

CString CBCGPProp::FormatProperty() const {
  return m_varValue.ToString();
}

BOOL CBCGPProp::TextToVar(const CString& strText) {
  // The text is parsed into a copy, so a failed conversion leaves the value as it was. An empty
  // value has no type to keep and takes the text as a string.
  _variant_t v = m_varValue;
  if (!v.FromString(strText, m_varValue.vt == VT_EMPTY ? VT_BSTR : m_varValue.vt)) return FALSE;
  m_varValue = v;
  return TRUE;
}

void CBCGPProp::SetOwnerList(CBCGPPropList* pList) {
  m_pWndList = pList;
  // A group may be filled before it joins a list, so the pointer is passed down the whole subtree.
  for (auto& p : m_subItems) p->SetOwnerList(pList);
}
