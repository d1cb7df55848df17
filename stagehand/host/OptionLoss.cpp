// A command module's option the settings store does not keep is told as the frame's settings
// are: once a session, in the user's language.
#include <corekit/OptionValues.h>
#include <stagehand/KeptSettings.h>

namespace {

// Set when the library loads, before any module can store its options.
[[maybe_unused]] const bool g_bOptionLossTold = (COptionValues::SetLossTeller(&TellSettingsUnsaved), true);

}  // namespace
