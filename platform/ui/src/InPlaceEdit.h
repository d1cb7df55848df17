// The in-place editor of the grid, the property list and the edit list box: Return or leaving it
// ends the edit with the text, Escape ends it without. It is hidden, never destroyed, when an
// edit ends, since the edit usually ends inside one of its own handlers.
#pragma once

#include <ui/Edit.h>

#include <functional>

namespace vx::ui {

class CInPlaceEdit : public CEdit {
public:
  /// onEnd(bCommit) runs once per edit, while the edit is still open.
  explicit CInPlaceEdit(std::function<void(bool bCommit)> onEnd) : m_onEnd(std::move(onEnd)) {}

  /// Shows the editor over rc with the text, all of it selected, and gives it the focus.
  void Open(const CRect& rc, const CString& sText);

  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnKillFocus(CWnd* pNewWnd) override;

private:
  void End(bool bCommit);

  std::function<void(bool)> m_onEnd;
  bool m_bOpen = false;  // opened and not yet ended by a key or the focus leaving
};

}  // namespace vx::ui
