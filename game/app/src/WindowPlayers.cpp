#include "app/WindowPlayers.h"

void SG_WINDOW_PLAYERS::OnGuiClick(std::int32_t)
{
}
