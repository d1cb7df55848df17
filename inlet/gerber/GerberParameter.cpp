// Extended parameters and standard apertures of the Gerber reader.
#include "GerberImport.h"

bool CGerberImport::ExecuteParameter(const CString&) { return false; }

bool CGerberImport::ParseApertureDefinition(const CString&, ApertureDefinition&) const { return false; }

int CGerberImport::ApertureTypeCode(const CString&) { return 0; }

bool CGerberImport::DefineStandardAperture(int, int, const std::vector<double>&) { return false; }
