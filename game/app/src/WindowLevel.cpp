#include "app/WindowLevel.h"

void SG_WINDOW_LEVEL::OnGuiClick(std::int32_t)
{
}
