// The stroke-font set of the document built last: the graphic-data root registers its set when
// it is made and clears it when it is destroyed; texts measure and stroke with it.
#pragma once

#include "BoardkeepExport.h"

class IVectorFont;

/// Registers the set (null clears it); no reference is taken.
BOARDKEEP_API void SetDocumentVectorFont(IVectorFont* pFonts);
/// The registered set, or null.
BOARDKEEP_API IVectorFont* GetDocumentVectorFont();
