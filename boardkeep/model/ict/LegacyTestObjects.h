// The test pads and test parts that graphic layers of older files carried. The graphic layer's
// loader reads them with this helper, which moves them into a test layer that takes the graphic
// layer's place in the layer list.
#pragma once

#include <base/WinTypes.h>

class CArchive;
class ILayer;

/// Reads one block of old test objects stored after a graphic layer's logic layers. Pads make
/// a test layer named and coloured as pSource, handed back through *ppReplacement when the slot
/// is given and still empty (released otherwise); parts go into the replacement when it is a
/// test layer already, else into a new one handed back the same way. FALSE for a record version
/// this reader does not know or a count beyond the data; a layer made for the failing objects is
/// released.
BOOL LoadLegacyTestObjects(CArchive& ar, ILayer* pSource, ILayer** ppReplacement);
