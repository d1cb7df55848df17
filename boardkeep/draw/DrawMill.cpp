// Mill polygons and mill layers: depth fills, the depth legend, hit tests and selection.
#include <boardkeep/IMillFeature.h>
#include <boardkeep/IMillLayer.h>
#include <boardkeep/IMillPoly.h>

#include "DrawBase.h"

void CDrawBase::DrawMillPoly(CDC*, IZoom*, IMillPoly*, IMillLayer*, COLORREF) {}

void CDrawBase::DrawMillFeature(CDC*, IZoom*, IMillFeature*, IMillLayer*, COLORREF) {}

int CDrawBase::PtInMillPoly(POINT*, IMillPoly*, IMillLayer*) { return -1; }

int CDrawBase::PtInMillFeature(POINT*, IMillFeature*, IMillLayer*) { return -1; }

void CDrawBase::DrawMillLayer(CDC*, IZoom*, IMillLayer*) {}

BOOL CDrawBase::QueryMillLayer(ILayer*, int, POINT*, PT_OBJ_INFO*) { return FALSE; }

BOOL CDrawBase::SelectMillLayer(ILayer*, int, RECT*) { return FALSE; }
