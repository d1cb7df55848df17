// A host for the layer, part, navigator and help pane tests: the system manager with the board
// model's factory, a recording board view and property pane, an owner window that records the
// notifications the panes send it, and the tree texts the panes show.
#pragma once

#include <IPropertyGrid.h>
#include <IPropertyObjView.h>
#include "PaneFixture.h"

#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IPropertyObj.h>
#include <stagehand/SystemManager.h>
#include <ui/TreeCtrl.h>
#include <ui/Wnd.h>

#include <string>
#include <vector>

namespace shtest {

class CRecordingPropertyGrid : public IPropertyGrid {
public:
  ~CRecordingPropertyGrid() override { Drop(); }
  void SetFocusObject(IPropertyObj* pObject, IPropertyObjView* pView, IPropertyObj* pExtra) override {
    Drop();
    m_objects.push_back(pObject);
    m_pView = pView;
    if (pExtra != nullptr) pExtra->Release();
  }
  /// Tells the last view that an edit was applied.
  void Edited() {
    if (m_pView == nullptr) return;
    m_pView->OnPropertyChanging();
    m_pView->OnPropertyChanged();
  }

  std::vector<IPropertyObj*> m_objects;  // not referenced: compared only
  IPropertyObjView* m_pView = nullptr;

private:
  void Drop() {
    if (m_pView != nullptr) m_pView->Release();
    m_pView = nullptr;
  }
};

/// A parent window that records the codes of the WM_NOTIFY messages it receives.
class CNotifyOwner : public CWnd {
public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_NOTIFY) {
      m_codes.push_back(static_cast<int>(reinterpret_cast<NMHDR*>(lParam)->code));
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  BOOL Make() { return CreateEx(0, nullptr, "Panes", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 500), nullptr, 0); }

  std::vector<int> m_codes;
};

struct CPaneHost {
  CPaneHost() {
    m_manager.SetGraphicWnd(&m_view);
    m_manager.SetPropertyGrid(&m_grid);
  }
  IGraphicData* Data() { return m_manager.GetGraphicData(); }

  CSystemManager m_manager{GetICreateGraphicObj()};
  CMoveRecordingView m_view;
  CRecordingPropertyGrid m_grid;
};

/// A tree as text: each item's text (with "/" and its image when bImages) and its children in
/// brackets, siblings separated by " | ".
inline std::string TreeText(CTreeCtrl& t, bool bImages = false, HTREEITEM hParent = TVI_ROOT) {
  std::string s;
  for (HTREEITEM h = hParent == TVI_ROOT ? t.GetRootItem() : t.GetChildItem(hParent); h != nullptr;
       h = t.GetNextSiblingItem(h)) {
    if (!s.empty()) s += " | ";
    s += static_cast<const char*>(t.GetItemText(h));
    int nImage = 0, nSelected = 0;
    if (bImages && t.GetItemImage(h, nImage, nSelected)) s += "/" + std::to_string(nImage);
    if (t.ItemHasChildren(h)) s += "[" + TreeText(t, bImages, h) + "]";
  }
  return s;
}

/// The first item with that text, children included; null when none.
inline HTREEITEM FindItem(CTreeCtrl& t, const char* text, HTREEITEM hParent = TVI_ROOT) {
  for (HTREEITEM h = hParent == TVI_ROOT ? t.GetRootItem() : t.GetChildItem(hParent); h != nullptr;
       h = t.GetNextSiblingItem(h)) {
    if (t.GetItemText(h) == text) return h;
    if (HTREEITEM hChild = t.ItemHasChildren(h) ? FindItem(t, text, h) : nullptr) return hChild;
  }
  return nullptr;
}

}  // namespace shtest
