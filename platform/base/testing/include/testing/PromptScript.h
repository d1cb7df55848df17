// CPromptScript: the prompt service of the tests. A test queues the answers a person would
// give, in order; each prompt takes the next answer, and every prompt is recorded so the test
// can assert on what was shown. A prompt with no answer queued, or of another kind than the
// next answer, fails the current test with the prompt's text and backs out of it: it never
// blocks. The shared test main installs one script and checks after each test that every
// queued answer was used.
#pragma once

#include <base/PromptService.h>

#include <deque>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <vector>

namespace vx::test {

// What a prompt showed.
struct ShownPrompt {
  PromptKind kind = PromptKind::Message;
  CString sText;     // the message, or the title of a dialog
  CString sCaption;  // the caption of a message box or a modal dialog
  UINT nType = 0;    // the MB_ type of a message box, the template id of a modal dialog
};

class CPromptScript final : public IPromptService {
public:
  using MessageAnswer = std::function<int(const MessagePrompt&)>;
  using FileDialogAnswer = std::function<FileAnswer(const FilePrompt&)>;
  using FolderPickerAnswer = std::function<FolderAnswer(const FolderPrompt&)>;
  using ColorPickerAnswer = std::function<ColorAnswer(const ColorPrompt&)>;
  using MenuAnswer = std::function<UINT(const MenuPrompt&)>;
  // Receives the dialog (its object in DialogPrompt::pDialog) and returns its end result.
  using DialogAnswer = std::function<INT_PTR(const DialogPrompt&)>;

  // A message box answered with `answer`, which must be one of its buttons.
  CPromptScript& ExpectMessage(int answer);
  CPromptScript& ExpectMessage(MessageAnswer answer);
  // An open dialog answered with the path(s) (the default extension added as a typed name
  // gets it); a save dialog likewise; a cancelled file dialog of either kind.
  CPromptScript& ExpectFileOpen(const char* path);
  CPromptScript& ExpectFileOpen(std::initializer_list<const char*> paths);
  CPromptScript& ExpectFileSave(const char* path);
  CPromptScript& ExpectFileCancel();
  CPromptScript& ExpectFileDialog(FileDialogAnswer answer);
  // The folder picker answered with `folder`; a null folder cancels it.
  CPromptScript& ExpectFolder(const char* folder);
  CPromptScript& ExpectFolder(FolderPickerAnswer answer);
  CPromptScript& ExpectColor(COLORREF color);
  CPromptScript& ExpectColorCancel();
  CPromptScript& ExpectColor(ColorPickerAnswer answer);
  // A context menu answered with command `id` (0 dismisses it).
  CPromptScript& ExpectMenu(UINT id);
  CPromptScript& ExpectMenu(MenuAnswer answer);
  // A modal dialog of template `templateId` (0: any); another template fails the test.
  CPromptScript& ExpectDialog(UINT templateId, INT_PTR result);
  CPromptScript& ExpectDialog(UINT templateId, DialogAnswer answer);

  // Every prompt shown so far, in order.
  std::vector<ShownPrompt> GetShown() const;
  // The answers queued and not yet used.
  size_t GetPendingCount() const;
  // Fails the current test once for every answer still queued, naming it, and drops them.
  void CheckAllUsed();
  // Drops the queued answers and the record.
  void Reset();

  int ShowMessage(const MessagePrompt& prompt) override;
  FileAnswer ShowFileDialog(const FilePrompt& prompt) override;
  FolderAnswer BrowseForFolder(const FolderPrompt& prompt) override;
  ColorAnswer ChooseColor(const ColorPrompt& prompt) override;
  UINT TrackPopupMenu(const MenuPrompt& prompt) override;
  INT_PTR DoModal(const DialogPrompt& prompt) override;

private:
  struct Step {
    Step() = default;
    Step(PromptKind k, const char* description) : kind(k), sDescription(description) {}

    PromptKind kind = PromptKind::Message;
    CString sDescription;
    MessageAnswer message;
    FileDialogAnswer file;
    FolderPickerAnswer folder;
    ColorPickerAnswer color;
    MenuAnswer menu;
    DialogAnswer dialog;
  };

  CPromptScript& Queue(Step step);
  // Records the prompt and takes the next step when it is of the prompt's kind; otherwise
  // fails the test with the prompt's description and answers false.
  bool Take(const ShownPrompt& shown, const CString& description, Step& step);

  mutable std::mutex m_mutex;
  std::deque<Step> m_steps;
  std::vector<ShownPrompt> m_shown;
};

// The script the shared test main installed.
CPromptScript& Prompts();

}  // namespace vx::test
