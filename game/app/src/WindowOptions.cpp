#include "app/WindowOptions.h"

void SG_WINDOW_OPTIONS::OnGuiClick(std::int32_t)
{
}
