#include "app/WindowMenus.h"

void SG_WINDOW_GAME_MODE::OnGuiClick(std::int32_t)
{
}

void SG_WINDOW_HELP::OnGuiClick(std::int32_t)
{
}
