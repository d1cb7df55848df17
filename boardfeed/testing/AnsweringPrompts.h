// The prompts of an import answered at once, as a user who clicks OK would, for the runs that
// have no user: the board choice of a Unidat file takes its first board, other dialogs are
// cancelled, and the message boxes are counted.
#pragma once

#include <base/PromptService.h>

#include "res/BoardfeedResource.h"
#include "unidat/SelectBoardDlg.h"

class CAnsweringPrompts final : public vx::IPromptService {
public:
  int ShowMessage(const vx::MessagePrompt&) override {
    ++m_nMessages;
    return IDOK;
  }
  vx::FileAnswer ShowFileDialog(const vx::FilePrompt&) override { return vx::FileAnswer{}; }
  vx::FolderAnswer BrowseForFolder(const vx::FolderPrompt&) override { return vx::FolderAnswer{}; }
  vx::ColorAnswer ChooseColor(const vx::ColorPrompt&) override { return vx::ColorAnswer{}; }
  UINT TrackPopupMenu(const vx::MenuPrompt&) override { return 0; }
  INT_PTR DoModal(const vx::DialogPrompt& prompt) override {
    if (prompt.nTemplateId != IDD_SELECT_BOARD) return IDCANCEL;
    static_cast<CSelectBoardDlg*>(static_cast<CDialog*>(prompt.pDialog))->m_nSelected = 0;
    return IDOK;
  }
  int GetMessages() const { return m_nMessages; }

private:
  int m_nMessages = 0;
};
