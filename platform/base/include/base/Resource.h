// Resources and languages: each library's resource module, the resource scope, the thread
// language and the string helpers that read the module in force.
#pragma once

#include <base/Language.h>
#include <base/ResourceModule.h>
#include <base/ResourceScope.h>
#include <base/String.h>

// Loads string `id` of the module in force and puts `text` where it says "%1" (and `text2`
// where it says "%2"). A missing string leaves `result` empty.
PLATFORM_BASE_API void AfxFormatString1(CString& result, UINT id, const char* text);
PLATFORM_BASE_API void AfxFormatString2(CString& result, UINT id, const char* text1, const char* text2);
