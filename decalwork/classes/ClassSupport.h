// What the component class commands share: reading a whole file.
#pragma once

#include <base/String.h>

#include <string>

/// The file's bytes; FALSE when it cannot be opened or read.
BOOL ReadWholeFile(const CString& sPath, std::string* pBytes);
