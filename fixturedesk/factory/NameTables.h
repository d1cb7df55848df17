// The module factory's four name tables: display toggles ("D_"), edit tools ("E_"), inputs and
// outputs ("Input", "Output") and the general commands. A row names its command and the
// function that makes its module; a row without one is recognised and yields no module, until
// the command's class joins the system.
#pragma once

#include <span>

class IFunctionModule;

struct ModuleRow {
  const char* pszName;
  IFunctionModule* (*pfnCreate)();
};

std::span<const ModuleRow> DisplayToggleTable();
std::span<const ModuleRow> EditToolTable();
std::span<const ModuleRow> InputOutputTable();
std::span<const ModuleRow> GeneralTable();

/// The table a name is searched in, by its prefix (exact, case-sensitive).
std::span<const ModuleRow> TableFor(const char* pszName);
