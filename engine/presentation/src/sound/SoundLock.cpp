#include "presentation/SoundLock.h"

namespace ZOR
{
namespace
{

ZCSoundLock& MakeSoundLock()
{
    // Deliberately never destroyed (see the class comment).
    static auto* lock = new ZCSoundLock;
    return *lock;
}

} // namespace

ZCSoundLock& gSoundLock = MakeSoundLock();

} // namespace ZOR
