// The library-wide pointer to the stroke-font set of the document built last.
#include "DocumentFont.h"

namespace {

IVectorFont* g_pDocumentFonts = nullptr;

}  // namespace

void SetDocumentVectorFont(IVectorFont* pFonts) { g_pDocumentFonts = pFonts; }

IVectorFont* GetDocumentVectorFont() { return g_pDocumentFonts; }
