#include "app/WindowTrophy.h"
#include "presentation/WindowManager.h"

#include <memory>

void gcWindow_Trophy::OnGuiClick(std::int32_t)
{
}

void gcWindow_Trophy::Register(const std::string& typeName)
{
    ZOR::RegisterWindowCreator(typeName, []() -> std::unique_ptr<ZOR::ZCWindow> { return std::make_unique<gcWindow_Trophy>(); });
}

void gcWindow_TrophyGet::OnGuiClick(std::int32_t)
{
}

void gcWindow_TrophyGet::Register(const std::string& typeName)
{
    ZOR::RegisterWindowCreator(typeName, []() -> std::unique_ptr<ZOR::ZCWindow> { return std::make_unique<gcWindow_TrophyGet>(); });
}
