// The user's copy of the settings: any bytes either read as a settings dictionary or are
// refused, never more.

#include "app/Globals.h"
#include "core/Plist.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ZOR::gPlist user;
    if (gcGlobals::ParseUserSettings(data, size, user)) {
        (void)user.GetBool("fullscreen");
        (void)user.GetString("player_hash");
    }
    return 0;
}
