// The text form of a typed resource of the module in force (menus, toolbars, accelerators).
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

#include <string>
#include <vector>

namespace vx::ui {

/// The bytes of resource nId of type nType in the thread's language; FALSE, with a message
/// naming the resource kind `what`, its id and the module, when it is missing.
bool FindResourceText(UINT nType, UINT nId, const char* what, std::string& text);

/// TRUE when the module in force has resource nId of type nType (in any language).
bool HasResource(UINT nType, UINT nId);

/// Reports a resource that could not be read: its kind, id, module and the reason.
void ReportResourceError(const char* what, UINT nId, const CString& sReason);

/// Splits a resource line "a, b, c" into its trimmed fields.
std::vector<std::string> SplitFields(const std::string& line);

/// The lines of a resource text without blank lines and // comments, trimmed.
std::vector<std::string> ResourceLines(const std::string& text);

/// A number of a resource field (decimal or 0x hex) no greater than nMax; FALSE for anything else.
bool ParseResourceNumber(const std::string& field, unsigned long nMax, UINT& value);

}  // namespace vx::ui
