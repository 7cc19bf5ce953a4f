#include "app/WindowsLevel.h"

void SG_WINDOW_PAUSE::OnGuiClick(std::int32_t)
{
}

void SG_WINDOW_LEVEL_SCORE::OnGuiClick(std::int32_t)
{
}

void SG_FINISH_PANEL::OnGuiClick(std::int32_t)
{
}
