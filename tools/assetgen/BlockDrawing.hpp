// The board's pieces, drawn once here and shared by the sprites, the
// animations and the help pages.
#pragma once

#include "FontFace.hpp"
#include "Image.hpp"

// Looks of a number block: 0 plain, 1 highlighted, 2 grabbed, 3 busy.
Image NumberTile(const FontFace& bold, int number, int look);
// The floor under every cell that is not a wall: a dark tile with a groove
// along its edges; where it is missing, the background shows a wall.
void DrawFloor(Image& img, int x, int y);
// The selection cursor: a bright frame with gold corners around a 32 x 32 cell.
void DrawCursor(Image& img, int x, int y);
// An iron plate of the given type (0, 1, 2) with its top-left at (x, y);
// heat 0..1 turns it red-hot.
void DrawIronPlate(Image& img, int x, int y, int type, float heat);
Image IronSprite(int type, bool active);
Image BombSprite(bool active);
// Teleport pad of pair 1..3 (0: unpaired), entry (IN) or exit (OUT).
Image TelePad(const FontFace& bold, int pair, bool entry, bool active);
