// CBCGPProp: one row of a property list: a group of rows, or a named value (yes/no, integer,
// text, a text chosen from options) with a description and pointer-sized data.
#pragma once

#include <ui/Variant.h>

#include <memory>
#include <vector>

#include "platform_uiExport.h"

class CBCGPPropList;

class PLATFORM_UI_API CBCGPProp {
public:
  /// A group: a caption over the rows added with AddSubItem.
  explicit CBCGPProp(const CString& strGroupName, DWORD_PTR dwData = 0, BOOL bIsValueList = FALSE);
  /// A value row.
  CBCGPProp(const CString& strName, const _variant_t& varValue, LPCTSTR lpszDescr = nullptr, DWORD_PTR dwData = 0);
  virtual ~CBCGPProp();
  CBCGPProp(const CBCGPProp&) = delete;
  CBCGPProp& operator=(const CBCGPProp&) = delete;

  /// Takes the row over; FALSE (and the row deleted) when this row is no group or the row is
  /// null or already placed.
  BOOL AddSubItem(CBCGPProp* pProp);
  int GetSubItemsCount() const { return static_cast<int>(m_subItems.size()); }
  CBCGPProp* GetSubItem(int nIndex) const;
  CBCGPProp* GetParent() const { return m_pParent; }
  BOOL IsGroup() const { return m_bGroup; }
  BOOL IsExpanded() const { return m_bExpanded; }
  void Expand(BOOL bExpand = TRUE);

  /// A choice offered in the value's drop list.
  BOOL AddOption(LPCTSTR lpszOption, BOOL bInsertUnique = TRUE);
  void RemoveAllOptions() { m_options.clear(); }
  int GetOptionCount() const { return static_cast<int>(m_options.size()); }
  LPCTSTR GetOption(int nIndex) const;
  /// FALSE: the value cannot be typed. A row with options is then chosen from its list only; a
  /// row without options cannot be changed.
  void AllowEdit(BOOL bAllow = TRUE) { m_bAllowEdit = bAllow; }
  BOOL IsAllowEdit() const { return m_bAllowEdit; }
  BOOL Enable(BOOL bEnable = TRUE);
  BOOL IsEnabled() const { return m_bEnabled; }

  const CString& GetName() const { return m_strName; }
  void SetName(LPCTSTR lpszName) { m_strName = lpszName != nullptr ? lpszName : ""; }
  const CString& GetDescription() const { return m_strDescr; }
  void SetDescription(const CString& strDescr) { m_strDescr = strDescr; }
  DWORD_PTR GetData() const { return m_dwData; }
  void SetData(DWORD_PTR dwData) { m_dwData = dwData; }
  virtual const _variant_t& GetValue() const { return m_varValue; }
  virtual void SetValue(const _variant_t& varValue);
  const _variant_t& GetOriginalValue() const { return m_varValueOrig; }
  BOOL IsModified() const { return m_varValue != m_varValueOrig; }

  /// The value as the list shows it.
  virtual CString FormatProperty() const;
  /// Takes a value a person typed or chose; FALSE, with the value kept, when the text does not
  /// read as the row's type.
  virtual BOOL TextToVar(const CString& strText);
  /// TRUE for rows whose value is chosen with a drop list (options, yes/no).
  virtual BOOL HasList() const { return !m_options.empty() || m_varValue.vt == VT_BOOL; }

  CBCGPPropList* GetOwnerList() const { return m_pWndList; }

protected:
  friend class CBCGPPropList;
  void SetOwnerList(CBCGPPropList* pList);

  CString m_strName;
  CString m_strDescr;
  _variant_t m_varValue;
  _variant_t m_varValueOrig;
  DWORD_PTR m_dwData = 0;
  BOOL m_bGroup = FALSE;
  BOOL m_bIsValueList = FALSE;
  BOOL m_bExpanded = TRUE;
  BOOL m_bAllowEdit = TRUE;
  BOOL m_bEnabled = TRUE;
  CBCGPProp* m_pParent = nullptr;
  CBCGPPropList* m_pWndList = nullptr;
  std::vector<std::unique_ptr<CBCGPProp>> m_subItems;
  std::vector<CString> m_options;
};
