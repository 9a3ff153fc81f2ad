// The inventory of the game's data files.
#include "Inventory.hpp"

#include "Folders.hpp"

namespace {

// Builds the table of expected files in one pass: settings and scores, board sprites, play screen,
// menus, the other folders, glyph sheets and sounds. The small lambdas fill in the fields that
// suit a kind of file, and loops spell out families of names that share one size. Folder constants
// and file names are joined as they are, with no separator added. Inventory() runs this once and
// hands out the same list from then on.
std::vector<Expected> Build()
{
    using folders::kPicture;
    using folders::kSprite;
    std::vector<Expected> v;
    auto pic = [&](const std::string& path, int w, int h, bool noBlack = false) {
        // The values follow the member order of Expected, with the two zeros standing for the
        // sound limits. Moving a member there means changing this line and the one in the sound
        // lambda.
        v.push_back({path, FileKind::Picture, w, h, noBlack, 0, 0});
    };
    auto num = [](int n) { return std::to_string(n); };

    // XML entries give only a path and a kind; size and sound limits keep their zero defaults.
    v.push_back({"environment.xml", FileKind::Xml});
    v.push_back({folders::kSettingsFile, FileKind::Xml});
    v.push_back({folders::kScores + "highscore.xml", FileKind::Xml});

    // Board sprites.
    for (int n = 0; n <= 9; ++n)
        for (const char* s : {".bmp", "_active.bmp", "_selected.bmp", "_unactive.bmp"})
            pic(kSprite + "skin1_sprite_block_" + num(n) + s, 32, 32);
    pic(kSprite + "skin1_fly_block.bmp", 32, 32);
    pic(kSprite + "skin1_fly_block_active.bmp", 32, 32);
    pic(kSprite + "skin1_floor.bmp", 32, 32);
    for (int t = 0; t <= 2; ++t) {
        pic(kSprite + "skin1_iron_block_" + num(t) + ".bmp", 32, 32);
        pic(kSprite + "skin1_iron_block_" + num(t) + "_active.bmp", 32, 32);
    }
    pic(kSprite + "skin1_bomb_block.bmp", 32, 32);
    pic(kSprite + "skin1_bomb_block_active.bmp", 32, 32);
    // The empty string adds skin1_tele_block.bmp itself, so seven suffixes give fourteen pictures.
    for (const char* s : {"1", "1a", "2", "2a", "3", "3a", ""}) {
        pic(kSprite + "skin1_tele_block" + s + ".bmp", 32, 32);
        pic(kSprite + "skin1_tele_block" + s + "_active.bmp", 32, 32);
    }
    // Animation frames.
    for (int i = 1; i <= 16; ++i)
        pic(kSprite + "fire1__" + num(i) + ".bmp", 46, 46);
    // These three animations share a loop because they have 32 frames apiece, though fire2 is 46
    // pixels square and the others 32. Frames count from 1 without leading zeros, as in
    // del1__1.bmp.
    for (int i = 1; i <= 32; ++i) {
        pic(kSprite + "fire2__" + num(i) + ".bmp", 46, 46);
        pic(kSprite + "del1__" + num(i) + ".bmp", 32, 32);
        pic(kSprite + "electro1__" + num(i) + ".bmp", 32, 32);
    }

    // Play screen.
    pic(kPicture + "life.bmp", 64, 64);
    pic(kPicture + "clock.bmp", 64, 64);
    for (const char* g : {"left", "right", "up", "down", "none"})
        pic(kPicture + "gr_" + g + ".bmp", 48, 48);
    for (const char* b : {"retry", "load", "main", "exit", "end"}) {
        pic(kPicture + b + "_unactive.bmp", 104, 18);
        pic(kPicture + b + "_active.bmp", 104, 18);
    }
    // The final true sets noBlack: this picture is tiled, and a black pixel would become a hole
    // wherever it repeats.
    pic(kPicture + "def_texture.jpg", 64, 64, true);
    for (const char* f : {"green_fill.bmp", "yellow_fill.bmp", "red_fill.bmp", "yellow_gradient.bmp",
                          "red_gradient.bmp", "green_gradient.bmp", "blue_gradient.bmp"})
        pic(kPicture + f, 16, 44, true);

    // Menu screens.
    pic(kPicture + "title.bmp", 400, 120);
    for (const char* i : {"sound_active.bmp", "volume_unactive.bmp", "apply.bmp", "fullscreen_active.bmp",
                          "resolution_unactive.bmp", "resolution_active.bmp", "keys.bmp"})
        pic(kPicture + i, 40, 40);
    pic(kPicture + "sound_min.bmp", 20, 30);
    pic(kPicture + "sound_max.bmp", 20, 30);
    // "apply" gives apply_unactive.bmp and apply_active.bmp here, which are separate from the 40 x
    // 40 apply.bmp listed above.
    for (const char* b : {"apply", "back", "loadlevel", "accept"}) {
        pic(kPicture + b + "_unactive.bmp", 170, 40);
        pic(kPicture + b + "_active.bmp", 170, 40);
    }
    pic(kPicture + "high_scores.bmp", 270, 44);
    pic(kPicture + "register_edit.bmp", 380, 64);
    pic(kPicture + "game_objects0.bmp", 760, 330);
    pic(kPicture + "game_objects1.bmp", 760, 520);
    pic(kPicture + "game_objects2.bmp", 760, 180);
    pic(kPicture + "game_objects3.bmp", 760, 520);
    pic(kPicture + "game_objects4.bmp", 760, 420);
    // One turn adds six pictures: the link, three mail lines, and the previous and next buttons.
    // Both states together make twelve.
    for (const char* s : {"_unactive.bmp", "_active.bmp"}) {
        pic(kPicture + "help_url" + s, 320, 28);
        for (int m = 1; m <= 3; ++m)
            pic(kPicture + "help_mail" + num(m) + s, 300, 26);
        pic(kPicture + "help_prev" + s, 120, 36);
        pic(kPicture + "help_next" + s, 120, 36);
    }

    // Other folders.
    for (int n = 1; n <= 6; ++n) {
        pic(folders::kSkins + "back" + num(n) + ".bmp", 200, 200);
        pic(folders::kTextures + num(n) + ".jpg", 256, 256, true);
    }
    pic(folders::kSkins + "level_texture.bmp", 200, 200);
    pic(folders::kSkins + "level_texture_open.bmp", 200, 200);
    pic(folders::kTextures + "grid_texture.bmp", 8, 8, true);
    pic(folders::kListItem + "unactive.bmp", 24, 24);
    pic(folders::kListItem + "active.bmp", 24, 24);
    for (const char* s : {"0", "1"}) {
        // The digit in the name selects the size: active0.bmp is 32 pixels square and active1.bmp
        // is 20.
        const int size = s[0] == '0' ? 32 : 20;
        pic(folders::kRadioButton + "active" + s + ".bmp", size, size);
        pic(folders::kRadioButton + "unactive" + s + ".bmp", size, size);
    }
    for (const char* a : {"ScrollLeft.bmp", "ScrollRight.bmp", "ScrollUp.bmp", "ScrollDown.bmp"})
        pic(folders::kScrollButton + a, 9, 9);
    pic(folders::kEdit + "cursor.bmp", 3, 40);

    // Glyph sheets.
    for (const char* style : {"u", "a", "d"}) {
        // Sheets are 95 times as high as they are wide: 40 * 95 = 3800 and 20 * 95 = 1900. A new
        // pixel size has to keep both numbers in step.
        v.push_back({folders::kFonts + "Default_40" + style + ".eng", FileKind::Sheet, 40, 3800});
        v.push_back({folders::kFonts + "DigitalDream_40" + style + ".eng", FileKind::Sheet, 40, 3800});
        v.push_back({folders::kFonts + "Verdana_20" + style + ".eng", FileKind::Sheet, 20, 1900});
    }

    // Sounds: a shared player drops a replay while its clip still plays, so
    // the clicks must be short and the pop done before it sounds again.
    auto sound = [&](const char* name, float lo, float hi) {
        // Width, height and noBlack are passed as zeros and false only to reach the last two
        // members, the shortest and longest length in seconds.
        v.push_back({folders::kSound + name, FileKind::Sound, 0, 0, false, lo, hi});
    };
    sound("item_focus.wav", 0.04f, 0.06f);
    sound("block_delete.wav", 0.2f, 0.6f);
    sound("level_complete.wav", 1.0f, 2.0f);
    sound("bomb_detonation.wav", 0.5f, 1.0f);
    sound("teleport.wav", 0.6f, 0.86f);
    return v;
}

} // namespace

const std::vector<Expected>& Inventory()
{
    // Built on the first call, and by one thread only even if several arrive together. The
    // returned reference stays valid until the program ends.
    static const std::vector<Expected> kInventory = Build();
    return kInventory;
}
