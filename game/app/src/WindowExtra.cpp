#include "app/WindowExtra.h"
#include "presentation/WindowManager.h"

#include <memory>

void SG_WINDOW_CONFIRM_EX::OnGuiClick(std::int32_t)
{
}

void gcWindow_Offerwall::OnGuiClick(std::int32_t)
{
}

void gcWindow_Offerwall::Register(const std::string& typeName)
{
    ZOR::RegisterWindowCreator(typeName, []() -> std::unique_ptr<ZOR::ZCWindow> { return std::make_unique<gcWindow_Offerwall>(); });
}
