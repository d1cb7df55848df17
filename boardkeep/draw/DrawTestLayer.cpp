// Test pads and test layers: drawing, hit tests and selection.
#include <boardkeep/ITestLayer.h>
#include <boardkeep/ITestPad.h>

#include "DrawBase.h"

void CDrawBase::DrawTestPad(CDC*, IZoom*, ITestPad*, IDCodeManager*, COLORREF) {}

int CDrawBase::PtInTestPad(POINT*, ITestPad*, IDCodeManager*) { return -1; }

void CDrawBase::DrawTestLayer(CDC*, IZoom*, ITestLayer*) {}

BOOL CDrawBase::QueryTestLayer(ILayer*, int, POINT*, PT_OBJ_INFO*) { return FALSE; }

BOOL CDrawBase::SelectTestLayer(ILayer*, int, RECT*) { return FALSE; }
