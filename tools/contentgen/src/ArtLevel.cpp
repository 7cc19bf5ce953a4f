#include "contentgen/ScreenArt.h"

namespace contentgen
{

bool WriteLevelScreenArt(const std::string& /*resourcesDir*/, std::vector<std::string>& /*written*/, std::string& /*error*/)
{
    return true;
}

} // namespace contentgen
