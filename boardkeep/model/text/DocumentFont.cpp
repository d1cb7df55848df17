// Exported access to the stroke-font set of the document built last.
#include "model/text/DocumentFont.h"

#include "model/ModuleObjects.h"

void SetDocumentVectorFont(IVectorFont* pFonts) { CModuleObjects::SetVectorFont(pFonts); }

IVectorFont* GetDocumentVectorFont() { return CModuleObjects::GetVectorFont(); }
