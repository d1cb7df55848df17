// IPromptService: the one service through which every interaction that blocks on a person
// goes. The program installs the real implementation, a test installs a script; with nothing
// installed, prompts never block (see GetPromptService).
#pragma once

#include <base/PromptRequests.h>

#include "platform_baseExport.h"

namespace vx {

// Every method may be called from any thread; an implementation that must run on one thread
// hands the request over itself and blocks the caller until it is answered.
class IPromptService {
public:
  virtual ~IPromptService() = default;
  // Answers IDOK, IDCANCEL, IDYES... one of the buttons of the type.
  virtual int ShowMessage(const MessagePrompt& prompt) = 0;
  virtual FileAnswer ShowFileDialog(const FilePrompt& prompt) = 0;
  virtual FolderAnswer BrowseForFolder(const FolderPrompt& prompt) = 0;
  virtual ColorAnswer ChooseColor(const ColorPrompt& prompt) = 0;
  // The chosen command id, or 0.
  virtual UINT TrackPopupMenu(const MenuPrompt& prompt) = 0;
  // The dialog's end result (IDOK, IDCANCEL or what EndDialog was given).
  virtual INT_PTR DoModal(const DialogPrompt& prompt) = 0;
};

// Installs `service` (null restores the default) and returns the one installed before. The
// service must stay alive until it is replaced and no thread is inside it any more.
PLATFORM_BASE_API IPromptService* SetPromptService(IPromptService* service);

// The installed service, else the default one: it writes every prompt to stderr and answers
// at once with the backing-out answer (Cancel or No, an empty path, menu id 0, IDCANCEL), so
// a program or a tool without a user interface never hangs on a question nobody can see.
PLATFORM_BASE_API IPromptService& GetPromptService();

}  // namespace vx
