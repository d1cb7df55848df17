// Reading a driven dialog's controls: whether one is enabled or checked, and a check list.
#pragma once

#include <DialogScript.h>
#include <ui/ListBox.h>

namespace tftest {

inline bool Enabled(vx::test::CDialogDriver& d, int nId) {
  return d.Item(nId)->IsWindowEnabled() != FALSE;
}

inline bool Checked(vx::test::CDialogDriver& d, int nId) {
  return d.Item(nId)->SendMessage(BM_GETCHECK, 0, 0) == BST_CHECKED;
}

inline CCheckListBox* CheckList(vx::test::CDialogDriver& d, int nId) {
  return static_cast<CCheckListBox*>(d.Item(nId));
}

}  // namespace tftest
