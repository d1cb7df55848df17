// CResourceScope: selects, on the calling thread and for its lifetime, which library's
// resources LoadString, dialogs and menus read. Scopes nest; each thread has its own.
#pragma once

#include "platform_baseExport.h"

class CResourceModule;

class PLATFORM_BASE_API CResourceScope {
public:
  explicit CResourceScope(const CResourceModule& module);
  ~CResourceScope();
  CResourceScope(const CResourceScope&) = delete;
  CResourceScope& operator=(const CResourceScope&) = delete;

private:
  const CResourceModule* m_pPrevious;
};

// The module in force on the calling thread: the innermost scope's, else the process default;
// null when neither exists.
PLATFORM_BASE_API const CResourceModule* AfxGetResourceModule();

namespace vx {
// The module read where no scope is open (the program's own resources); null clears it.
PLATFORM_BASE_API void SetDefaultResourceModule(const CResourceModule* module);
}  // namespace vx
