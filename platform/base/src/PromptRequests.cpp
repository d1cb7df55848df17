// The message box button rules, the default extension rule and the prompt descriptions.
#include <base/PromptRequests.h>

#include <algorithm>

namespace vx {

// Holds the rules that a prompt service needs whether or not it shows anything. The button list
// for a message box type is the base: the cancel answer and the default answer are both picked
// from it, so neither can name a button the box lacks. The descriptions turn each kind of prompt
// into one line of text for reports.
std::vector<int> MessageBoxButtons(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
      return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
      return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL:
      return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
      return {IDYES, IDNO};
    case MB_RETRYCANCEL:
      return {IDRETRY, IDCANCEL};
    // A type not listed above gets a single OK button, so the list is not empty and front() below
    // is valid.
    default:
      return {IDOK};
  }
}

int MessageBoxCancelAnswer(UINT type) {
  const auto buttons = MessageBoxButtons(type);
  // Tried in order of preference: a yes/no/cancel box gives IDCANCEL, a yes/no box IDNO, and
  // abort/retry/ignore IDABORT.
  for (const int answer : {IDCANCEL, IDNO, IDABORT}) {
    if (std::find(buttons.begin(), buttons.end(), answer) != buttons.end()) {
      return answer;
    }
  }
  return IDOK;
}

int MessageBoxDefaultAnswer(UINT type) {
  const auto buttons = MessageBoxButtons(type);
  // The mask leaves the button number in bits 8 to 11. MB_YESNO with MB_DEFBUTTON2 (0x100) gives
  // index 1, IDNO; with MB_DEFBUTTON3 the index 2 is past the end and the first button, IDYES, is
  // used.
  const size_t index = (type & MB_DEFMASK) >> 8;
  return index < buttons.size() ? buttons[index] : buttons.front();
}

CString ApplyDefaultExtension(const FilePrompt& prompt, const CString& path) {
  if (prompt.sDefaultExt.IsEmpty() || path.IsEmpty()) {
    return path;
  }
  const int slash = path.ReverseFind('/');
  // Looks only behind the last slash, so the dot in "v1.2/data" does not count as an extension. A
  // name ending in a dot is left alone.
  if (path.Find('.', slash + 1) >= 0) {
    return path;
  }
  return path + "." + prompt.sDefaultExt;
}

CString DescribePrompt(const MessagePrompt& prompt) {
  CString text;
  text.Format("message box \"%s\" (caption \"%s\", type 0x%x)", prompt.sText, prompt.sCaption,
              prompt.nType);
  return text;
}

CString DescribePrompt(const FilePrompt& prompt) {
  CString text;
  text.Format("file %s dialog \"%s\" (filter \"%s\", folder \"%s\", file \"%s\")",
              prompt.bOpen ? "open" : "save", prompt.sTitle, prompt.sFilter,
              prompt.sInitialFolder, prompt.sFileName);
  return text;
}

CString DescribePrompt(const FolderPrompt& prompt) {
  CString text;
  text.Format("folder picker \"%s\" (start \"%s\")", prompt.sTitle, prompt.sStartFolder);
  return text;
}

CString DescribePrompt(const ColorPrompt& prompt) {
  CString text;
  text.Format("colour picker (initial 0x%06x)", static_cast<unsigned>(prompt.crInitial));
  return text;
}

CString DescribePrompt(const MenuPrompt& prompt) {
  CString text("context menu [");
  const char* separator = "";
  for (const auto& item : prompt.items) {
    if (item.bSeparator) {
      continue;
    }
    text.AppendFormat("%s%u \"%s\"", separator, item.nId, item.sText);
    // Set only after an item is written, so skipped separators leave no stray comma.
    separator = ", ";
  }
  text += "]";
  return text;
}

CString DescribePrompt(const DialogPrompt& prompt) {
  CString text;
  text.Format("modal dialog %u \"%s\"", prompt.nTemplateId, prompt.sCaption);
  return text;
}

}  // namespace vx
