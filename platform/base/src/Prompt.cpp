// AfxMessageBox and MessageBox: message boxes through the prompt service.
#include <base/Prompt.h>
#include <base/Resource.h>

// Packs the arguments of a message box into a MessagePrompt and returns the answer of whichever
// prompt service is installed at the time of the call.
int MessageBox(HWND hWnd, const char* text, const char* caption, UINT type) {
  vx::MessagePrompt prompt;
  prompt.hWndOwner = hWnd;
  prompt.sText = text;
  prompt.sCaption = caption;
  prompt.nType = type;
  return vx::GetPromptService().ShowMessage(prompt);
}

int AfxMessageBox(const char* text, UINT type, UINT helpId) {
  vx::MessagePrompt prompt;
  prompt.sText = text;
  prompt.nType = type;
  prompt.nHelpId = helpId;
  return vx::GetPromptService().ShowMessage(prompt);
}

int AfxMessageBox(UINT promptId, UINT type, UINT helpId) {
  CString text;
  text.LoadString(promptId);
  // A help id of -1 stands for none given, and the prompt's own id takes its place.
  return AfxMessageBox(text, type, helpId == static_cast<UINT>(-1) ? promptId : helpId);
}
