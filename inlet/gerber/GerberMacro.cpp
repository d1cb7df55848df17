// Aperture macros of the Gerber reader: not built yet, every macro is refused.
#include "GerberImport.h"

bool CGerberImport::StoreMacro(const CString&) { return false; }

bool CGerberImport::FindMacro(const CString&, CString&) const { return false; }

bool CGerberImport::InstantiateMacro(const CString&, int, const CString&, const std::vector<double>&) { return false; }

bool CGerberImport::AssignVariable(const CString&, std::vector<double>&) { return false; }

bool CGerberImport::EvaluateMacroExpression(const CString&, const std::vector<double>&, double&) { return false; }

bool CGerberImport::RenderPrimitive(const std::vector<double>&) { return false; }
