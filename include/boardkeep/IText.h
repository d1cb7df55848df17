// IText: a stroked text on a graphic layer. Its own operations come with the text class; the
// logic layers hold texts through this interface.
#pragma once

#include <boardkeep/IGraphicFeature.h>

class IText : public IGraphicFeature {};
