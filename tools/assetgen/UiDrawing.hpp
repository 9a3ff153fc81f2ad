// The one style of the game's buttons and icons, shared by the play
// screen, the menus and the help pages.
#pragma once

#include "FontFace.hpp"
#include "Image.hpp"

#include <string>

// A rounded button with a DejaVu Bold caption: dim slate when inactive,
// lit gold when active. The caption takes the largest size up to maxText
// that fits; marks of -1 / +1 draw a left / right pointing triangle beside it.
Image Button(const FontFace& bold, int width, int height, const std::string& caption, bool active, int maxText,
             int mark = 0);
// The round slate badge behind the menu icons, centre (cx, cy), radius r.
void DrawBadge(Image& img, float cx, float cy, float r, bool lit);
