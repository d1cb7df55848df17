// The connectivity library's resource ids and its string table in three languages.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

class CResourceModule;

constexpr UINT IDS_NET_LINKING = 1;
constexpr UINT IDS_INITIALIZE_NET = 2;
constexpr UINT IDS_ERROR = 3;
constexpr UINT IDS_USER_TO_STOP = 4;

const CResourceModule& JoinscanResources();
/// One string of the table in the thread's language.
CString JoinscanString(UINT nId);
