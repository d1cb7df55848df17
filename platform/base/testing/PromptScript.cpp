// CPromptScript: queued answers, the record of shown prompts and the test failures for
// prompts nobody expected.
#include <testing/PromptScript.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace vx::test {

namespace {

// The paths are captured by value, because the answer runs only when the dialog is shown, after
// the caller's arguments are gone.
CPromptScript::FileDialogAnswer AnswerFileDialog(BOOL bOpen, std::vector<CString> paths) {
  return [bOpen, paths](const FilePrompt& prompt) {
    FileAnswer answer;
    // Open and save dialogs share PromptKind::FileDialog, so Take cannot tell them apart and the
    // check is made here. The untouched answer returned on a mismatch is the one ExpectFileCancel
    // gives.
    if (prompt.bOpen != bOpen) {
      ADD_FAILURE() << "Expected a file " << (bOpen ? "open" : "save")
                    << " dialog, got the " << DescribePrompt(prompt);
      return answer;
    }
    if (paths.size() > 1 && !prompt.IsMultiSelect()) {
      ADD_FAILURE() << "Several files chosen in a single-selection " << DescribePrompt(prompt);
      return answer;
    }
    answer.bOk = TRUE;
    for (const auto& path : paths) {
      answer.paths.push_back(ApplyDefaultExtension(prompt, path));
    }
    return answer;
  };
}

}  // namespace

CPromptScript& CPromptScript::Queue(Step step) {
  std::lock_guard lock(m_mutex);
  m_steps.push_back(std::move(step));
  return *this;
}

CPromptScript& CPromptScript::ExpectMessage(int answer) {
  // The buttons are known only once the box is shown, so the answer is checked then, not when it
  // is queued. IDYES queued for a box with only an OK button fails the test, and the box gets its
  // cancel answer instead.
  return ExpectMessage([answer](const MessagePrompt& prompt) {
    const auto buttons = MessageBoxButtons(prompt.nType);
    if (std::find(buttons.begin(), buttons.end(), answer) != buttons.end()) {
      return answer;
    }
    ADD_FAILURE() << "Answer " << answer << " is no button of the " << DescribePrompt(prompt);
    return MessageBoxCancelAnswer(prompt.nType);
  });
}

CPromptScript& CPromptScript::ExpectMessage(MessageAnswer answer) {
  Step step(PromptKind::Message, "message box");
  step.message = std::move(answer);
  return Queue(std::move(step));
}

// The braces select the initializer_list overload, so this does not call itself.
CPromptScript& CPromptScript::ExpectFileOpen(const char* path) { return ExpectFileOpen({path}); }

CPromptScript& CPromptScript::ExpectFileOpen(std::initializer_list<const char*> paths) {
  return ExpectFileDialog(AnswerFileDialog(TRUE, std::vector<CString>(paths.begin(), paths.end())));
}

CPromptScript& CPromptScript::ExpectFileSave(const char* path) {
  return ExpectFileDialog(AnswerFileDialog(FALSE, {CString(path)}));
}

CPromptScript& CPromptScript::ExpectFileCancel() {
  // Does not look at prompt.bOpen, so it cancels an open and a save dialog alike.
  return ExpectFileDialog([](const FilePrompt&) { return FileAnswer{}; });
}

CPromptScript& CPromptScript::ExpectFileDialog(FileDialogAnswer answer) {
  Step step(PromptKind::FileDialog, "file dialog");
  step.file = std::move(answer);
  return Queue(std::move(step));
}

CPromptScript& CPromptScript::ExpectFolder(const char* folder) {
  const CString chosen(folder);
  // Kept apart from the path: an empty string is still an accepted choice, and only null cancels.
  const BOOL bOk = folder != nullptr;
  return ExpectFolder([chosen, bOk](const FolderPrompt&) { return FolderAnswer{bOk, chosen}; });
}

CPromptScript& CPromptScript::ExpectFolder(FolderPickerAnswer answer) {
  Step step(PromptKind::Folder, "folder picker");
  step.folder = std::move(answer);
  return Queue(std::move(step));
}

CPromptScript& CPromptScript::ExpectColor(COLORREF color) {
  return ExpectColor([color](const ColorPrompt&) { return ColorAnswer{TRUE, color}; });
}

CPromptScript& CPromptScript::ExpectColorCancel() {
  return ExpectColor([](const ColorPrompt&) { return ColorAnswer{}; });
}

CPromptScript& CPromptScript::ExpectColor(ColorPickerAnswer answer) {
  Step step(PromptKind::Color, "colour picker");
  step.color = std::move(answer);
  return Queue(std::move(step));
}

CPromptScript& CPromptScript::ExpectMenu(UINT id) {
  return ExpectMenu([id](const MenuPrompt&) { return id; });
}

CPromptScript& CPromptScript::ExpectMenu(MenuAnswer answer) {
  Step step(PromptKind::ContextMenu, "context menu");
  step.menu = std::move(answer);
  return Queue(std::move(step));
}

CPromptScript& CPromptScript::ExpectDialog(UINT templateId, INT_PTR result) {
  return ExpectDialog(templateId, [result](const DialogPrompt&) { return result; });
}

CPromptScript& CPromptScript::ExpectDialog(UINT templateId, DialogAnswer answer) {
  Step step(PromptKind::ModalDialog, "");
  step.sDescription.Format("modal dialog %u", templateId);
  // Take matches only the kind, so the template is checked here, when the step has already left
  // the queue. With 120 queued and 130 shown, the test fails, the dialog gets IDCANCEL, `answer`
  // is not called and the step is used up.
  step.dialog = [templateId, answer = std::move(answer)](const DialogPrompt& prompt) -> INT_PTR {
    if (templateId != 0 && prompt.nTemplateId != templateId) {
      ADD_FAILURE() << "Expected modal dialog " << templateId << ", got the "
                    << DescribePrompt(prompt);
      return IDCANCEL;
    }
    return answer(prompt);
  };
  return Queue(std::move(step));
}

// Returns a copy made under the lock, so the test can walk through it while further prompts are
// being recorded.
std::vector<ShownPrompt> CPromptScript::GetShown() const {
  std::lock_guard lock(m_mutex);
  return m_shown;
}

size_t CPromptScript::GetPendingCount() const {
  std::lock_guard lock(m_mutex);
  return m_steps.size();
}

void CPromptScript::CheckAllUsed() {
  std::deque<Step> left;
  {
    std::lock_guard lock(m_mutex);
    // Empties the queue in one step, so a second call reports nothing twice and the failures are
    // added without the lock held. The record of shown prompts stays until Reset.
    left.swap(m_steps);
  }
  for (const auto& step : left) {
    ADD_FAILURE() << "The script's answer for a " << step.sDescription
                  << " was never asked for";
  }
}

void CPromptScript::Reset() {
  std::lock_guard lock(m_mutex);
  m_steps.clear();
  m_shown.clear();
}

// Looks only at the front of the queue, which keeps the answers in order. A step of another kind
// stays there: with a file dialog and then a colour picker queued, an unexpected message box fails
// the test, yet the file dialog after it still gets its answer.
bool CPromptScript::Take(const ShownPrompt& shown, const CString& description, Step& step) {
  CString expected;
  {
    std::lock_guard lock(m_mutex);
    // Recorded before the match is tried, so GetShown lists unexpected prompts too.
    m_shown.push_back(shown);
    if (!m_steps.empty() && m_steps.front().kind == shown.kind) {
      step = std::move(m_steps.front());
      m_steps.pop_front();
      return true;
    }
    // Built while the lock is held because it reads the front step; the failure itself is added
    // after the lock is released.
    expected = m_steps.empty() ? CString("no answer left") : "the next answer is for a " + m_steps.front().sDescription;
  }
  ADD_FAILURE() << "Unexpected " << description.GetString() << " (" << expected.GetString() << ")";
  return false;
}

int CPromptScript::ShowMessage(const MessagePrompt& prompt) {
  Step step;
  if (!Take({PromptKind::Message, prompt.sText, prompt.sCaption, prompt.nType}, DescribePrompt(prompt), step)) {
    // The answer that backs out depends on which buttons the box has, so it is derived from the
    // type.
    return MessageBoxCancelAnswer(prompt.nType);
  }
  return step.message(prompt);
}

FileAnswer CPromptScript::ShowFileDialog(const FilePrompt& prompt) {
  Step step;
  if (!Take({PromptKind::FileDialog, prompt.sTitle, CString(), prompt.dwFlags}, DescribePrompt(prompt), step)) {
    return {};
  }
  return step.file(prompt);
}

FolderAnswer CPromptScript::BrowseForFolder(const FolderPrompt& prompt) {
  Step step;
  if (!Take({PromptKind::Folder, prompt.sTitle, CString(), 0}, DescribePrompt(prompt), step)) {
    return {};
  }
  return step.folder(prompt);
}

ColorAnswer CPromptScript::ChooseColor(const ColorPrompt& prompt) {
  Step step;
  if (!Take({PromptKind::Color, CString(), CString(), prompt.dwFlags}, DescribePrompt(prompt), step)) {
    return {};
  }
  return step.color(prompt);
}

UINT CPromptScript::TrackPopupMenu(const MenuPrompt& prompt) {
  Step step;
  const CString description = DescribePrompt(prompt);
  // The description is recorded as the text, so that a test can assert on the menu through
  // GetShown.
  if (!Take({PromptKind::ContextMenu, description, CString(), 0}, description, step)) {
    return 0;
  }
  return step.menu(prompt);
}

INT_PTR CPromptScript::DoModal(const DialogPrompt& prompt) {
  Step step;
  if (!Take({PromptKind::ModalDialog, CString(), prompt.sCaption, prompt.nTemplateId}, DescribePrompt(prompt), step)) {
    return IDCANCEL;
  }
  // Runs after Take has released the mutex, and on a step moved out of the queue. The answer may
  // therefore queue further steps or bring up another prompt, such as a message box raised by the
  // dialog; with the non-recursive mutex still held, that would deadlock.
  return step.dialog(prompt);
}

// Built on the first call and shared by all callers, so the answers a test queues here are the
// ones the installed prompt service gives.
CPromptScript& Prompts() {
  static CPromptScript script;
  return script;
}

}  // namespace vx::test
