// Handing work to the user-interface thread without waiting for it.
#pragma once

#include <functional>

#include "platform_uiExport.h"

/// Queues fn for the user-interface thread and returns at once (runs it directly when already
/// there).
PLATFORM_UI_API void AfxPostToUiThread(std::function<void()> fn);
