// CPropertyGridBar: the docking pane that shows one object's property rows and applies the
// values a person edits back to the object, converting lengths and coordinates between board
// units and the display unit. An optional view is told before and after each applied edit.
#pragma once

#include <IPropertyGrid.h>
#include <common/QvRef.h>
#include <ui/BCGPDockingControlBar.h>
#include <ui/PropList.h>

#include <vector>

#include "StagehandExport.h"

class CBCGPProp;
class IFunctionModuleInfo;
struct PROP_ROW;

class STAGEHAND_API CPropertyGridBar : public CBCGPDockingControlBar, public IPropertyGrid {
public:
  CPropertyGridBar();
  ~CPropertyGridBar() override;
  CPropertyGridBar(const CPropertyGridBar&) = delete;
  CPropertyGridBar& operator=(const CPropertyGridBar&) = delete;

  void SetFunctionModuleInfo(IFunctionModuleInfo* pInfo) { m_pInfo = pInfo; }
  void SetFocusObject(IPropertyObj* pObject, IPropertyObjView* pView, IPropertyObj* pExtra) override;

  CBCGPPropList& GetPropList() { return m_wndPropList; }
  /// The object shown, null when none.
  IPropertyObj* GetFocusObject() const { return m_pObject.Get(); }
  /// Rebuilds the list from the object.
  void Refresh();
  /// Releases what the pane holds and empties the list.
  void ResetContent();

protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  LRESULT OnPropertyChanged(WPARAM wParam, LPARAM lParam);
  LRESULT OnRefresh(WPARAM wParam, LPARAM lParam);

  DECLARE_MESSAGE_MAP()

private:
  /// Where a property of the list came from.
  struct PropSource {
    BOOL bExtra;
    int nGroup;
    int nRow;
    int nKind;
    UINT nFlags;
  };

  void InitPropList();
  void AddToPropList(IPropertyObj* pObject, BOOL bExtra);
  CBCGPProp* MakeProperty(const PROP_ROW& row, DWORD_PTR dwData);
  CString LengthText(const PROP_ROW& row);
  /// The edited value as the object's record; FALSE when it is no value the board can hold.
  BOOL ReadValue(CBCGPProp* pProp, const PropSource& source, PROP_ROW& row);
  BOOL ReadNumber(const CString& sText, UINT nFlags, int& nValue);
  void Refuse();

  CBCGPPropList m_wndPropList;
  CQvRef<IPropertyObj> m_pObject;
  CQvRef<IPropertyObj> m_pExtra;
  CQvRef<IPropertyObjView> m_pView;
  IFunctionModuleInfo* m_pInfo = nullptr;
  std::vector<PropSource> m_sources;
};
