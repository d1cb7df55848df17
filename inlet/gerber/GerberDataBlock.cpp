// Data blocks of the Gerber reader.
#include "GerberImport.h"

#include <strakel/IImageInput.h>

bool CGerberImport::ExecuteDataBlock(const CString&) { return false; }
bool CGerberImport::ParseDataBlock(const CString&, bool&) { return false; }
void CGerberImport::HandleGCode(int) {}
bool CGerberImport::ComputeArcCentre() { return false; }
void CGerberImport::EmitPad(POINT, int) {}
void CGerberImport::EmitLine(POINT, POINT, int) {}
void CGerberImport::EmitArc(POINT, POINT, POINT, int, bool) {}
void CGerberImport::EmitSurface(std::vector<POINT>) {}
void CGerberImport::FlushRegion() {}
double CGerberImport::DigitScale(int) const { return 1.0; }
bool CGerberImport::ToBoardChecked(double fValue, LONG& nBoard) const {
  nBoard = m_pImage->FormatValue(fValue, static_cast<UINT>(m_format.nUnit));
  return true;
}
