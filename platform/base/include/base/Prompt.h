// User prompts: AfxMessageBox and MessageBox, and the service behind them and behind the file,
// folder, colour, menu and dialog prompts of the window layer.
#pragma once

#include <base/PromptRequests.h>
#include <base/PromptService.h>

#include "platform_baseExport.h"

// A message box captioned with the application's title.
PLATFORM_BASE_API int AfxMessageBox(const char* text, UINT type = MB_OK, UINT helpId = 0);
// The same with string `promptId` of the module in force, in the thread's language.
PLATFORM_BASE_API int AfxMessageBox(UINT promptId, UINT type = MB_OK, UINT helpId = static_cast<UINT>(-1));
PLATFORM_BASE_API int MessageBox(HWND hWnd, const char* text, const char* caption, UINT type);
