// Exported access to the stroke-font set of the document built last (CModuleObjects), for
// callers outside the library such as the tests: the library's own copy of the pointer is the
// one its texts read.
#pragma once

#include "BoardkeepExport.h"

class IVectorFont;

/// Registers the set (null clears it); no reference is taken.
BOARDKEEP_API void SetDocumentVectorFont(IVectorFont* pFonts);
/// The registered set, or null.
BOARDKEEP_API IVectorFont* GetDocumentVectorFont();
