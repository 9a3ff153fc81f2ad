// The block sprites of the board (32 x 32 cells, black = transparent):
// ten number blocks in four looks, the empty cell and its cursor, the floor
// under the cells, three iron plates, the bomb and the teleport pads.
#include "ArtKit.hpp"
#include "BlockDrawing.hpp"
#include "Folders.hpp"

#include <string>

void MakeBlocks(ArtKit& kit)
{
    const std::string& s = folders::kSprite;
    const char* const suffixes[4] = {".bmp", "_active.bmp", "_selected.bmp", "_unactive.bmp"};
    for (int n = 0; n <= 9; ++n)
        for (int look = 0; look < 4; ++look)
            kit.Keep(s + "skin1_sprite_block_" + std::to_string(n) + suffixes[look], NumberTile(kit.bold, n, look));

    kit.Keep(s + "skin1_fly_block.bmp", Image(32, 32));
    Image cursor(32, 32);
    DrawCursor(cursor, 0, 0);
    kit.Keep(s + "skin1_fly_block_active.bmp", cursor);
    Image floor(32, 32);
    DrawFloor(floor, 0, 0);
    kit.Keep(s + "skin1_floor.bmp", floor);

    for (int type = 0; type <= 2; ++type) {
        const std::string name = s + "skin1_iron_block_" + std::to_string(type);
        kit.Keep(name + ".bmp", IronSprite(type, false));
        kit.Keep(name + "_active.bmp", IronSprite(type, true));
    }

    kit.Keep(s + "skin1_bomb_block.bmp", BombSprite(false));
    kit.Keep(s + "skin1_bomb_block_active.bmp", BombSprite(true));

    // Tele_Number 1..6 names "1", "1a", "2", "2a", "3", "3a": sources are
    // entries, "a" destinations exits; any other number the grey "".
    struct Pad {
        const char* suffix;
        int pair;
        bool entry;
    };
    const Pad pads[] = {{"1", 1, true}, {"1a", 1, false}, {"2", 2, true}, {"2a", 2, false},
                        {"3", 3, true}, {"3a", 3, false}, {"", 0, true}};
    for (const Pad& pad : pads)
        for (const bool active : {false, true})
            kit.Keep(s + "skin1_tele_block" + pad.suffix + (active ? "_active.bmp" : ".bmp"),
                     TelePad(kit.bold, pad.pair, pad.entry, active));
}
