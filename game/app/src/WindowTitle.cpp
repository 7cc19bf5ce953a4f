#include "app/WindowTitle.h"

void SG_WINDOW_TITLE_TOP::OnGuiClick(std::int32_t)
{
}

void SG_WINDOW_TITLE::OnGuiClick(std::int32_t)
{
}
