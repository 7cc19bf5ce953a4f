#include "app/WindowShop.h"

void SG_WINDOW_SHOP::OnGuiClick(std::int32_t)
{
}
