// The hook table.
#include "game/GameHooks.hpp"

GameHooks& GetGameHooks()
{
    static GameHooks hooks;
    return hooks;
}
