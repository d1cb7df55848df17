// IHelpView: what a host offers to show a help topic. The framework implements none; a host
// that has one hands it out through IFunctionModuleInfo::GetHelpView.
#pragma once

class IHelpView {
public:
  /// Shows the help file at the full path pszPath.
  virtual void ShowHelpFile(const char* pszPath) = 0;

protected:
  virtual ~IHelpView() = default;
};
