// The four help pages and their buttons.
#include "ArtKit.hpp"
#include "Draw.hpp"
#include "Folders.hpp"
#include "Lettering.hpp"
#include "Palette.hpp"
#include "UiDrawing.hpp"

using namespace palette;

namespace {

Image Page(int w, int h)
{
    Image img(w, h);
    Fill(img, RoundRect(0, 0, w, h, 14), kInk);
    Fill(img, RoundRect(2, 2, w - 2, h - 2, 12), VerticalStops(0, h, {{0, kDeep}, {1, kNight}}));
    return img;
}

} // namespace

void MakeHelpPages(ArtKit& kit)
{
    const std::string& p = folders::kPicture;
    kit.Keep(p + "game_objects0.bmp", Page(760, 330));
    kit.Keep(p + "game_objects1.bmp", Page(760, 520));
    kit.Keep(p + "game_objects2.bmp", Page(760, 180));
    kit.Keep(p + "game_objects3.bmp", Page(760, 520));
    kit.Keep(p + "game_objects4.bmp", Page(760, 420));
    for (const bool active : {false, true}) {
        const std::string s = active ? "_active.bmp" : "_unactive.bmp";
        kit.Keep(p + "help_url" + s, Button(kit.bold, 320, 28, "http://www.quorvan-tessaline.example/", active, 14));
        kit.Keep(p + "help_mail1" + s, Button(kit.bold, 300, 26, "games@quorvan-tessaline.example", active, 14));
        kit.Keep(p + "help_mail2" + s, Button(kit.bold, 300, 26, "support@quorvan-tessaline.example", active, 14));
        kit.Keep(p + "help_mail3" + s, Button(kit.bold, 300, 26, "info@quorvan-tessaline.example", active, 14));
        kit.Keep(p + "help_prev" + s, Button(kit.bold, 120, 36, "PREV", active, 18, -1));
        kit.Keep(p + "help_next" + s, Button(kit.bold, 120, 36, "NEXT", active, 18, 1));
    }
}
