// A prompt service that answers every prompt of a benchmark at once: OK to message boxes,
// Cancel to dialogs, nothing chosen in pickers and menus.
#pragma once

#include <base/PromptService.h>

namespace vxbench {

class CQuietPrompts : public vx::IPromptService {
public:
  int ShowMessage(const vx::MessagePrompt&) override { return IDOK; }
  vx::FileAnswer ShowFileDialog(const vx::FilePrompt&) override { return {}; }
  vx::FolderAnswer BrowseForFolder(const vx::FolderPrompt&) override { return {}; }
  vx::ColorAnswer ChooseColor(const vx::ColorPrompt&) override { return {}; }
  UINT TrackPopupMenu(const vx::MenuPrompt&) override { return 0; }
  INT_PTR DoModal(const vx::DialogPrompt&) override { return IDCANCEL; }
};

}  // namespace vxbench
