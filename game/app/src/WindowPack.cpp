#include "app/WindowPack.h"
#include "presentation/WindowManager.h"

#include <memory>

void gcWindow_Pack::OnGuiClick(std::int32_t)
{
}

void gcWindow_Pack::Register(const std::string& typeName)
{
    ZOR::RegisterWindowCreator(typeName, []() -> std::unique_ptr<ZOR::ZCWindow> { return std::make_unique<gcWindow_Pack>(); });
}
