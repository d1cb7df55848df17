// The requests and answers of the user-prompt service (message boxes, file dialogs, the folder
// picker, the colour picker, context menus, modal dialogs) with their Win32 constants.
#pragma once

#include <base/Language.h>
#include <base/ResourceScope.h>
#include <base/String.h>
#include <base/WinTypes.h>

#include <vector>

#include "platform_baseExport.h"

struct HWND__;
typedef HWND__* HWND;

// Message box buttons.
#define MB_OK 0x00000000u
#define MB_OKCANCEL 0x00000001u
#define MB_ABORTRETRYIGNORE 0x00000002u
#define MB_YESNOCANCEL 0x00000003u
#define MB_YESNO 0x00000004u
#define MB_RETRYCANCEL 0x00000005u
#define MB_TYPEMASK 0x0000000Fu
// Message box icons.
#define MB_ICONHAND 0x00000010u
#define MB_ICONQUESTION 0x00000020u
#define MB_ICONEXCLAMATION 0x00000030u
#define MB_ICONASTERISK 0x00000040u
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_ICONMASK 0x000000F0u
// Message box default button and modality.
#define MB_DEFBUTTON1 0x00000000u
#define MB_DEFBUTTON2 0x00000100u
#define MB_DEFBUTTON3 0x00000200u
#define MB_DEFMASK 0x00000F00u
#define MB_APPLMODAL 0x00000000u
#define MB_SYSTEMMODAL 0x00001000u
#define MB_TASKMODAL 0x00002000u
#define MB_SETFOREGROUND 0x00010000u
#define MB_TOPMOST 0x00040000u

// Dialog results.
#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7

// File dialog options.
#define OFN_READONLY 0x00000001u
#define OFN_OVERWRITEPROMPT 0x00000002u
#define OFN_HIDEREADONLY 0x00000004u
#define OFN_NOCHANGEDIR 0x00000008u
#define OFN_ALLOWMULTISELECT 0x00000200u
#define OFN_PATHMUSTEXIST 0x00000800u
#define OFN_FILEMUSTEXIST 0x00001000u
#define OFN_CREATEPROMPT 0x00002000u
#define OFN_EXPLORER 0x00080000u
/// A save dialog's usual options: the read-only box hidden, overwriting asked about first.
inline constexpr DWORD kSaveFileFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;

// Colour dialog options.
#define CC_RGBINIT 0x00000001u
#define CC_FULLOPEN 0x00000002u
#define CC_PREVENTFULLOPEN 0x00000004u
#define CC_ANYCOLOR 0x00000100u

namespace vx {

enum class PromptKind { Message, FileDialog, Folder, Color, ContextMenu, ModalDialog };

// A message box. An empty caption means the application's title.
struct MessagePrompt {
  HWND hWndOwner = nullptr;
  CString sText;
  CString sCaption;
  UINT nType = MB_OK;
  UINT nHelpId = 0;
};

// The buttons of a message box type, left to right (IDOK, IDCANCEL, ...).
PLATFORM_BASE_API std::vector<int> MessageBoxButtons(UINT type);
// The answer that backs out of a message box: cancel where there is a Cancel button, else No,
// else Abort, else OK.
PLATFORM_BASE_API int MessageBoxCancelAnswer(UINT type);
// The button that MB_DEFBUTTONn selects (the first when the type has fewer buttons).
PLATFORM_BASE_API int MessageBoxDefaultAnswer(UINT type);

// A file open or save dialog. The filter is in the "Text (*.txt)|*.txt||" form; the default
// extension (without the dot) is added to a typed name that has none.
struct FilePrompt {
  HWND hWndOwner = nullptr;
  BOOL bOpen = TRUE;
  CString sTitle;
  CString sFilter;
  CString sDefaultExt;
  CString sInitialFolder;
  CString sFileName;
  DWORD dwFlags = 0;
  DWORD nFilterIndex = 1;  // the filter shown first, 1 for the first

  BOOL IsMultiSelect() const { return (dwFlags & OFN_ALLOWMULTISELECT) != 0; }
  BOOL IsOverwritePrompt() const { return (dwFlags & OFN_OVERWRITEPROMPT) != 0; }
};

struct FileAnswer {
  BOOL bOk = FALSE;
  std::vector<CString> paths;  // one path, or several with OFN_ALLOWMULTISELECT
};

// The name a person's typed file name becomes: the default extension is added when the last
// path component has no extension.
PLATFORM_BASE_API CString ApplyDefaultExtension(const FilePrompt& prompt, const CString& path);

// The folder picker.
struct FolderPrompt {
  HWND hWndOwner = nullptr;
  CString sTitle;
  CString sStartFolder;
};

struct FolderAnswer {
  BOOL bOk = FALSE;
  CString sFolder;
};

// The colour picker.
struct ColorPrompt {
  HWND hWndOwner = nullptr;
  COLORREF crInitial = 0;
  DWORD dwFlags = 0;
};

struct ColorAnswer {
  BOOL bOk = FALSE;
  COLORREF crColor = 0;
};

// One item of a context menu: a command, a separator, or a submenu with its own items.
struct MenuItem {
  UINT nId = 0;
  CString sText;
  BOOL bSeparator = FALSE;
  BOOL bEnabled = TRUE;
  BOOL bChecked = FALSE;
  std::vector<MenuItem> subItems;
};

// A context menu at a screen point; the answer is the chosen command id, or 0.
struct MenuPrompt {
  HWND hWndOwner = nullptr;
  POINT ptScreen = {0, 0};
  std::vector<MenuItem> items;
};

// A modal dialog (CDialog::DoModal, CPropertySheet::DoModal). The dialog object belongs to the
// window layer, which knows its type. A request takes the resource module in force and the
// locale of the thread that builds it, so the thread that shows the dialog reads the caller's
// templates in the caller's language.
struct DialogPrompt {
  void* pDialog = nullptr;
  UINT nTemplateId = 0;
  CString sCaption;
  const CResourceModule* pModule = AfxGetResourceModule();
  LCID lcid = GetThreadLocale();
};

// A one-line description of a prompt, for logs and test failures.
PLATFORM_BASE_API CString DescribePrompt(const MessagePrompt& prompt);
PLATFORM_BASE_API CString DescribePrompt(const FilePrompt& prompt);
PLATFORM_BASE_API CString DescribePrompt(const FolderPrompt& prompt);
PLATFORM_BASE_API CString DescribePrompt(const ColorPrompt& prompt);
PLATFORM_BASE_API CString DescribePrompt(const MenuPrompt& prompt);
PLATFORM_BASE_API CString DescribePrompt(const DialogPrompt& prompt);

}  // namespace vx
