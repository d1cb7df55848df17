// Exported access to the stroke-font set of the document built last.
#include "DocumentFont.h"

#include "ModuleObjects.h"

void SetDocumentVectorFont(IVectorFont* pFonts) { CModuleObjects::SetVectorFont(pFonts); }

IVectorFont* GetDocumentVectorFont() { return CModuleObjects::GetVectorFont(); }
