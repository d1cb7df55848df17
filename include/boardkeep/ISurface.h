// ISurface: a filled outline with voids on a graphic layer. Its own operations come with the
// surface class; the logic layers hold surfaces through this interface.
#pragma once

#include <boardkeep/IGraphicFeature.h>

class ISurface : public IGraphicFeature {};
