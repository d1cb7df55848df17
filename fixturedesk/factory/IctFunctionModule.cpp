// The module factory: prefix routing to one name table, an exact byte comparison of the whole
// name, and the command id stamped into the module it makes.
#include <IFunctionModule.h>
#include <fixturedesk/IctFunctionModule.h>

#include <cstring>

#include "factory/NameTables.h"

std::span<const ModuleRow> TableFor(const char* pszName) {
  if (std::strncmp(pszName, "D_", 2) == 0) return DisplayToggleTable();
  if (std::strncmp(pszName, "E_", 2) == 0) return EditToolTable();
  if (std::strncmp(pszName, "Input", 5) == 0 || std::strncmp(pszName, "Output", 6) == 0) return InputOutputTable();
  return GeneralTable();
}

IFunctionModule* CreateIctFunctionModule(CString sName, UINT nID) {
  const char* pszName = sName.GetString();
  const size_t nLength = static_cast<size_t>(sName.GetLength());
  for (const ModuleRow& row : TableFor(pszName)) {
    if (std::strlen(row.pszName) != nLength || std::memcmp(row.pszName, pszName, nLength) != 0) continue;
    IFunctionModule* pModule = row.pfnCreate != nullptr ? row.pfnCreate() : nullptr;
    if (pModule != nullptr) pModule->SetID(nID);
    return pModule;
  }
  return nullptr;
}
