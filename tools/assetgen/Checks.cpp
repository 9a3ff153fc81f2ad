// The build-time checks of the generated data.
#include "Checks.hpp"

#include "Folders.hpp"
#include "FontSheets.hpp"
#include "Image.hpp"
#include "Inventory.hpp"
#include "SheetFont.hpp"
#include "Sounds.hpp"

#include "platform/Files.hpp"
#include "screens/MenuFrame.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <sys/stat.h>

namespace {

// A decoded picture as tightly packed rows, from the top down. At does not check its range, so
// callers compare the size or loop within width and height first.
struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgb;  // 0x00RRGGBB
    std::uint32_t At(int x, int y) const { return rgb[static_cast<std::size_t>(y) * width + x]; }
};

// Loads a picture in whatever format SDL_image recognises and brings it to one pixel layout, so
// that the checks compare plain numbers. On failure it returns false and leaves out untouched.
bool Decode(const std::string& path, Decoded& out)
{
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded)
        return false;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
    // The converted surface is a separate one, so the loaded one is released here, before the
    // result is tested, and no path leaks it.
    SDL_FreeSurface(loaded);
    if (!s)
        return false;
    out.width = s->w;
    out.height = s->h;
    out.rgb.resize(static_cast<std::size_t>(s->w) * s->h);
    // Copied row by row, because a surface's pitch may be larger than its width times 4.
    for (int y = 0; y < s->h; ++y)
        std::memcpy(&out.rgb[static_cast<std::size_t>(y) * s->w],
                    static_cast<const unsigned char*>(s->pixels) + static_cast<std::size_t>(y) * s->pitch,
                    static_cast<std::size_t>(s->w) * 4);
    SDL_FreeSurface(s);
    // The top byte of this format is unused and may hold anything; without the mask, comparisons
    // with 0 and 0xFFFFFF could fail.
    for (std::uint32_t& v : out.rgb)
        v &= 0xFFFFFF;
    return true;
}

// How much darker (mean brightness, 0..1) the floor must be than each
// desktop background.
constexpr double kFloorContrast = 0.08;

// A colour as a surface of the given depth holds it: 5-6-5 keeps the top
// bits of each channel.
std::uint32_t AtDepth(std::uint32_t rgb, bool sixteenBits)
{
    // The mask keeps 5, 6 and 5 bits: 0x070307 becomes 0, while 0x080000 stays as it is.
    return sixteenBits ? rgb & 0xF8FCF8 : rgb;
}

// Whether a colour turns into the black key on a 5-6-5 surface.
bool BlackAt16Bits(std::uint32_t rgb)
{
    // This holds for true black too, so a caller that wants to tell faded colours from black has
    // to test for 0 first.
    return AtDepth(rgb, true) == 0;
}

// Checks one picture against its inventory entry. An undecodable file or a wrong size ends the
// check at once, since the pixel rules below, At(1, 1) among them, rely on the expected size.
void CheckPicture(const std::string& dir, const Expected& e, std::vector<std::string>& problems)
{
    Decoded d;
    if (!Decode(dir + "/" + e.path, d)) {
        problems.push_back(e.path + ": cannot be decoded");
        return;
    }
    if (d.width != e.width || d.height != e.height) {
        problems.push_back(e.path + ": " + std::to_string(d.width) + " x " + std::to_string(d.height) + ", expected " +
                           std::to_string(e.width) + " x " + std::to_string(e.height));
        return;
    }
    int faded = 0, black = 0;
    for (const std::uint32_t v : d.rgb) {
        // True black is the transparent key and is counted apart. What remains is a colour that
        // shows at 32 bits but would become a hole at 16, such as 0x040204.
        if (v == 0)
            ++black;
        else if (BlackAt16Bits(v))
            ++faded;
    }
    if (faded > 0)
        problems.push_back(e.path + ": " + std::to_string(faded) + " visible pixels turn black at 16 bits per pixel");
    if (e.noBlack && black > 0)
        problems.push_back(e.path + ": " + std::to_string(black) + " black pixels in a tiled picture");
    // The plain empty cell is exempt because MakeBlocks stores it as a blank picture on purpose.
    if (!e.noBlack && black == static_cast<int>(d.rgb.size()) && e.path != folders::kSprite + "skin1_fly_block.bmp")
        problems.push_back(e.path + ": nothing visible");
    // A disabled list item draws lines along its picture's edges in the
    // colour of pixel (1, 1): the statistics panel's number blocks and the
    // high-score rows' marker keep it black, so the lines vanish.
    const bool disabledItem = e.path == folders::kListItem + "unactive.bmp" ||
                              (e.path.rfind(folders::kSprite + "skin1_sprite_block_", 0) == 0 &&
                               e.path.size() == folders::kSprite.size() + 24);
    // The 24 characters after the folder are "skin1_sprite_block_" (19), one digit and ".bmp" (4),
    // so the length test picks the plain look and leaves out names such as the "_active" ones.
    if (disabledItem && d.At(1, 1) != 0)
        problems.push_back(e.path + ": pixel (1, 1) is not black");
}

// Averages the three channels over the picture, scaled to 0..1, with 0 for an empty one to avoid
// dividing by zero. The colour (16, 18, 30) gives 64 / 765, about 0.084; at 16 bits it drops to
// (16, 16, 24), about 0.073.
double MeanBrightness(const Decoded& d, bool sixteenBits)
{
    double sum = 0;
    for (const std::uint32_t v : d.rgb) {
        const std::uint32_t c = AtDepth(v, sixteenBits);
        sum += ((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF);
    }
    return d.rgb.empty() ? 0.0 : sum / (3.0 * 255.0 * static_cast<double>(d.rgb.size()));
}

// Walls are cells without a block, where the desktop's background shows;
// every other cell lies on the floor. So the floor must cover its whole
// cell and be plainly darker than each background the game settings offer,
// at both colour depths. The empty cell's own pictures lie above a block
// that moves into the cell from the left or from below (its z-order is the
// higher): they stay transparent but for the selection frame.
void CheckFloor(const std::string& dir, std::vector<std::string>& problems)
{
    const std::string floorPath = folders::kSprite + "skin1_floor.bmp";
    Decoded floor;
    if (!Decode(dir + "/" + floorPath, floor))
        return;  // reported with the inventory
    // Tested as the 16-bit surface sees it, so nearly black pixels count as holes as well as black
    // ones.
    const auto transparent = std::count_if(floor.rgb.begin(), floor.rgb.end(),
                                           [](std::uint32_t v) { return BlackAt16Bits(v); });
    if (transparent > 0)
        problems.push_back(floorPath + ": " + std::to_string(transparent) +
                           " pixels let the background show, as on a wall");
    for (int n = 1; n <= 6; ++n) {
        const std::string texturePath = folders::kTextures + std::to_string(n) + ".jpg";
        Decoded texture;
        // One unreadable background is passed over, so the others are still compared.
        if (!Decode(dir + "/" + texturePath, texture))
            continue;
        for (const bool sixteenBits : {false, true}) {
            // The difference is signed: a floor brighter than the background gives a negative
            // value and is reported too. A texture at 0.20 over a floor at 0.09 passes with 0.11;
            // one at 0.15 has only 0.06 and fails.
            const double contrast = MeanBrightness(texture, sixteenBits) - MeanBrightness(floor, sixteenBits);
            if (contrast < kFloorContrast)
                problems.push_back(floorPath + ": only " + std::to_string(contrast) + " darker than " + texturePath +
                                   (sixteenBits ? " at 16" : " at 32") + " bits per pixel");
        }
    }
    struct EmptyLook {
        const char* file;
        int margin;  // the frame's band along the edges
    };
    // Margin 0 demands a wholly black picture. Margin 4 leaves the frame alone and tests columns
    // and rows 4 to 27 of a 32-pixel sprite.
    for (const EmptyLook& look : {EmptyLook{"skin1_fly_block.bmp", 0}, EmptyLook{"skin1_fly_block_active.bmp", 4}}) {
        Decoded d;
        if (!Decode(dir + "/" + folders::kSprite + look.file, d))
            continue;
        int drawn = 0;
        for (int y = look.margin; y < d.height - look.margin; ++y)
            for (int x = look.margin; x < d.width - look.margin; ++x)
                if (d.At(x, y) != 0)
                    ++drawn;
        if (drawn > 0)
            problems.push_back(folders::kSprite + look.file + ": " + std::to_string(drawn) +
                               " pixels would cover a block moving into the empty cell");
    }
}

// Turns a sheet back into a drawing mask: pixels that are not black are set to white, black ones
// stay unset. CheckSheet calls it after its colour test, so no shade is lost.
Image ToImage(const Decoded& d)
{
    Image img(d.width, d.height);
    for (int y = 0; y < d.height; ++y)
        for (int x = 0; x < d.width; ++x)
            if (d.At(x, y) != 0)
                img.Set(x, y, Rgb(255, 255, 255));
    return img;
}

// Texts the screens place, with the room each has.
struct Fit {
    // Compared with the part of a sheet's file name before the first underscore, as in
    // "Default_40u.eng".
    const char* face;
    const char* text;
    // In pixels; a text exactly this wide still fits.
    int room;
};

// CheckTree measures these with the plain sheets that CheckSheet collected, so an entry takes
// effect when a sheet of its face is among them. A position changed in a screen needs its room
// changed here.
const Fit kFits[] = {
    // The end-of-level and loading box (335 wide; words at 15, 120, 170).
    {"Default", "LEVEL", 105},
    {"Default", "GAME", 105},
    {"Default", "LOADING...", 165},
    {"Default", "COMPLETE", 165},
    {"Default", "COMPLETE !!!", 215},
    {"Default", "TIME", 105},
    {"Default", "OVER...", 155},
    // The top bar: "$" at 385 before the score at 415, "Gravitation" at
    // 550 before the indicator at 740.
    {"Default", "$", 30},
    {"Default", "Gravitation", 190},
    {"Default", "99999", 135},
    // Help texts of the settings screens, centred on an 800-pixel screen.
    {"Default", "Left, right, mousewheel to change volume.", 800},
    {"Default", "Left, right, mousewheel to change resolution.", 800},
    {"Default", "Help: Click to save you settings.", 800},
    {"Default", "Help: Click to change screen mode.", 800},
    {"Default", "Return to operation system?", 800},
    {"Default", menu::kSaveFailedText, 800},
    // The game settings screen's line at the top, between its edges.
    {"Verdana", menu::kSaveFailedText, 760},
    // Two value columns beside a 40-pixel icon on an 800-pixel list.
    {"Default", "SCREEN RESOLUTION", 380},
    {"Default", "FULL SCREEN MODE", 380},
    {"Default", "1024x768x16", 380},
    // The level clock between 245 and the "$" at 385.
    {"DigitalDream", "59:59", 140},
    {"DigitalDream", "0:00", 140},
    {"Verdana", "Speed moving blocks:", 300},
    {"Verdana", "Acceleration", 200},
};

// Checks a font sheet, a column of square cells with one character each, and hands the plain 40
// and 20 sheets on for measuring. The early returns also keep a sheet of wrong size or colours out
// of plain; ink problems are reported but do not.
void CheckSheet(const std::string& dir, const Expected& e, std::vector<std::string>& problems,
                std::vector<std::pair<std::string, Image>>& plain)
{
    Decoded d;
    if (!Decode(dir + "/" + e.path, d)) {
        problems.push_back(e.path + ": cannot be decoded");
        return;
    }
    // The sheet is one cell wide, so its width is also the height of each cell.
    const int size = e.width;
    if (d.width != e.width || d.height != e.height) {
        problems.push_back(e.path + ": wrong size");
        return;
    }
    // One wrong pixel ends the check, which avoids a report for each pixel of a smoothed sheet.
    for (const std::uint32_t v : d.rgb)
        if (v != 0 && v != 0xFFFFFF) {
            problems.push_back(e.path + ": a pixel neither black nor pure white");
            return;
        }
    for (int code = kFirstChar; code <= kLastChar; ++code) {
        // Cells follow each other downwards in code order: in a 40-wide sheet the third character
        // starts at row 80.
        const int top = (code - kFirstChar) * size;
        bool ink = false, stray = false;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                if (d.At(x, top + y) != 0) {
                    // With cells of 40 this is column 39 and rows 38 and 39. Pixels there count as
                    // stray and not as ink, so a glyph drawn only in that border is also reported
                    // as having no ink.
                    if (x > size - 2 || y > size - 3)
                        stray = true;
                    else
                        ink = true;
                }
        const std::string which = e.path + ": character " + std::to_string(code) + " '" + static_cast<char>(code) + "'";
        if (stray)
            problems.push_back(which + " has ink in the last column or the last two rows");
        // The first character is the blank and has to stay empty; the later ones each need a mark.
        if (code == kFirstChar && ink)
            problems.push_back(which + " (the blank) has ink");
        if (code > kFirstChar && !ink)
            problems.push_back(which + " has no ink");
    }
    const std::string name = e.path.substr(folders::kFonts.size());
    // The dot after the "u" is part of the match, so a name with further text between them is not
    // taken.
    if (name.find("_40u.") != std::string::npos || name.find("_20u.") != std::string::npos)
        plain.emplace_back(name.substr(0, name.find('_')), ToImage(d));
}

// Expects the plain 44-byte WAVE header with the samples directly after it. A file with an
// additional chunk is refused, even if it would play.
void CheckSound(const std::string& dir, const Expected& e, std::vector<std::string>& problems)
{
    std::string bytes;
    // The length is tested before the header is compared, and the fixed offsets read further down,
    // up to byte 43, depend on it.
    if (!platform::ReadWholeFile(dir + "/" + e.path, bytes) || bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0 ||
        bytes.compare(8, 8, "WAVEfmt ") != 0) {
        problems.push_back(e.path + ": not a RIFF WAVE file");
        return;
    }
    // WAVE numbers are little-endian. The casts to unsigned char keep bytes of 0x80 and above from
    // turning negative and filling the upper bits.
    auto u16 = [&](std::size_t at) { return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8; };
    // Joins two 16-bit halves, the low one first: the bytes 22 56 00 00 (hex) give 0x5622, which
    // is 22050.
    auto u32 = [&](std::size_t at) { return static_cast<unsigned>(u16(at)) | static_cast<unsigned>(u16(at + 2)) << 16; };
    // In order: format 1 (PCM), one channel, the sample rate, 16 bits per sample, the data chunk,
    // and a data length that together with the header makes up the whole file.
    if (u16(20) != 1 || u16(22) != 1 || u32(24) != static_cast<unsigned>(kSampleRate) || u16(34) != 16 ||
        bytes.compare(36, 4, "data") != 0 || u32(40) + 44 != bytes.size()) {
        problems.push_back(e.path + ": not 16-bit mono PCM at 22050 Hz");
        return;
    }
    // Two bytes make a sample, so 44100 data bytes last one second at 22050 Hz.
    const float seconds = u32(40) / 2.0f / kSampleRate;
    if (seconds < e.minSeconds || seconds > e.maxSeconds)
        problems.push_back(e.path + ": lasts " + std::to_string(seconds) + " s");
    int peak = 0;
    // The sample becomes signed 16-bit first and is then widened to int, so that the absolute
    // value of -32768 does not overflow.
    for (std::size_t i = 44; i + 1 < bytes.size(); i += 2)
        peak = std::max(peak, std::abs(static_cast<int>(static_cast<std::int16_t>(u16(i)))));
    // The range is wide, from about 12 to about 2 dB below full scale; -3 dB would be a peak near
    // 23200.
    if (peak < 8000 || peak > 26000)
        problems.push_back(e.path + ": peak " + std::to_string(peak) + " is not about -3 dBFS");
}

// True for folders as well as files, which suits aliases that name either.
bool Exists(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// Reads the file written in dir, because the paths it names are tested on the disk as well. The
// settings and high scores are checked from the tree's bytes instead.
void CheckEnvironment(const std::string& dir, std::vector<std::string>& problems)
{
    pugi::xml_document doc;
    if (!doc.load_file((dir + "/environment.xml").c_str())) {
        problems.push_back("environment.xml: not well-formed");
        return;
    }
    for (const PathAlias& a : PathAliases()) {
        // Takes the first entry with this alias. The test for a missing node has to stay ahead of
        // the attribute read in the condition below.
        const pugi::xpath_node node = doc.select_node(("//XPathInfo[@alias='" + a.alias + "']").c_str());
        if (!node || std::strcmp(node.node().attribute("path_type").value(), "pt_file") != 0) {
            problems.push_back("environment.xml: no pt_file entry for " + a.alias);
            continue;
        }
        // "$CurrentDir" has no trailing separator, so the path must start
        // with one; "$Fonts" is followed by a "\" (a "/" once opened).
        const std::string path = node.node().attribute("path").value();
        // The fonts alias names a folder prefix, so a sheet known by name stands in for its
        // contents.
        const std::string full = a.alias == "$Fonts" ? dir + path + "/Default_40u.eng" : dir + path;
        // The empty test guards path[0] and also catches an entry without a path attribute, whose
        // value reads as an empty string.
        if (path.empty() || path[0] != '/' || !Exists(full))
            problems.push_back("environment.xml: " + a.alias + " names " + path + ", which is not there");
    }
}

// Makes sure that the sections and attributes listed here are present; the values themselves are
// not looked at.
void CheckSettings(const DataTree& tree, std::vector<std::string>& problems)
{
    const DataFile* f = tree.Find(folders::kSettingsFile);
    pugi::xml_document doc;
    // The null test comes first, so a settings file absent from the tree gets the same report as a
    // malformed one.
    if (!f || !doc.load_buffer(f->bytes.data(), f->bytes.size())) {
        problems.push_back("settings: not well-formed");
        return;
    }
    struct Section {
        const char* id;
        std::vector<const char*> keys;
    };
    const Section sections[] = {
        {"_ScreenModeInfo", {"size_x", "size_y", "size_z", "fullscreen"}},
        {"_AudioModeInfo", {"MusicStatus", "SoundStatus", "MusicVolume", "SoundVolume"}},
        {"_ControllerInfo", {"LeftKey", "RightKey", "UpKey", "DownKey", "FireKey"}},
        {"_GameInfo", {"Background", "MoveBlocks", "GravityBlocks"}},
        {"_GameLoadInfo", {"GameLoadKey"}},
    };
    for (const Section& s : sections) {
        // Found by its ID attribute, whatever the element's name or depth.
        const pugi::xpath_node node = doc.select_node((std::string("//*[@ID='") + s.id + "']").c_str());
        if (!node) {
            problems.push_back(std::string("settings: no section ") + s.id);
            continue;
        }
        for (const char* key : s.keys)
            if (!node.node().attribute(key))
                problems.push_back(std::string("settings: ") + s.id + " lacks " + key);
    }
}

// Tests the text as well as the parsed XML, because a parser would accept spacing and line breaks
// that differ from the expected form.
void CheckHighScores(const DataTree& tree, std::vector<std::string>& problems)
{
    const DataFile* f = tree.Find(folders::kScores + "highscore.xml");
    pugi::xml_document doc;
    const std::string header = "<?xml version=\"1.0\" ?><Root>";
    // The order of the conditions matters: f is tested before it is used, and the length before 8
    // is subtracted from it, which would otherwise wrap around.
    if (!f || f->bytes.compare(0, header.size(), header) != 0 || f->bytes.size() < 8 ||
        f->bytes.compare(f->bytes.size() - 8, 8, "\n</Root>") != 0 || !doc.load_buffer(f->bytes.data(), f->bytes.size())) {
        problems.push_back("high scores: not in the writer's form");
        return;
    }
    // Starts at the largest 32-bit value, so that the first record passes the order test.
    long previous = 0x7FFFFFFF;
    // Records 0 to 9 are the table, and 10 belongs to the running game.
    for (int i = 0; i <= 10; ++i) {
        const std::string tag = "Gamer_" + std::to_string(i);
        const std::string line = "\n\t<" + tag + ">\n\t<" + tag + "Info ID=\"" + tag + "\" Gamer_Name=\"";
        const pugi::xpath_node node = doc.select_node(("//*[@ID='" + tag + "']").c_str());
        // The exact line is searched in the raw bytes, while the score attribute is looked up in
        // the parsed document. A record failing either test is skipped, so the next one is
        // compared with the last good score.
        if (f->bytes.find(line) == std::string::npos || !node || !node.node().attribute("Gamer_Score")) {
            problems.push_back("high scores: record " + std::to_string(i) + " missing or malformed");
            continue;
        }
        const long score = node.node().attribute("Gamer_Score").as_int();
        // Equal scores are in order; only a rise is reported.
        if (i < 10 && score > previous)
            problems.push_back("high scores: record " + std::to_string(i) + " out of order");
        if (i == 10 && score != 0)
            problems.push_back("high scores: the running game's record does not start at 0");
        previous = score;
    }
}

} // namespace

// Compares the written folder and the tree in memory with the inventory, and gathers problems
// instead of stopping at the first; an empty list means that the checks found nothing. The
// inventory loop has to come first, because CheckSheet fills plain there and the width checks read
// it.
std::vector<std::string> CheckTree(const std::string& dir, const DataTree& tree)
{
    std::vector<std::string> problems;
    std::vector<std::pair<std::string, Image>> plain;
    for (const Expected& e : Inventory()) {
        // A missing file is reported once here and spared the checks of its kind.
        if (!Exists(dir + "/" + e.path)) {
            problems.push_back(e.path + ": missing");
            continue;
        }
        switch (e.kind) {
        case FileKind::Picture:
            CheckPicture(dir, e, problems);
            break;
        case FileKind::Sheet:
            CheckSheet(dir, e, problems, plain);
            break;
        case FileKind::Sound:
            CheckSound(dir, e, problems);
            break;
        case FileKind::Xml:
            break;
        }
    }
    for (const Fit& fit : kFits)
        for (const auto& [face, image] : plain)
            if (face == fit.face) {
                // The second argument is the cell size, which equals the image's width because a
                // sheet is one cell wide. A face with both a 40 and a 20 sheet is measured with
                // each.
                const SheetFont font(image, image.Width());
                const int width = font.TextWidth(fit.text);
                if (width > fit.room)
                    problems.push_back(std::string(fit.face) + ": \"" + fit.text + "\" is " + std::to_string(width) +
                                       " wide, room for " + std::to_string(fit.room));
            }
    // Every level number of the overlay, two digits, before "COMPLETE".
    for (const auto& [face, image] : plain)
        if (face == "Default") {
            const SheetFont font(image, image.Width());
            // Single digits get a leading zero, so 7 is measured as "07". The limit of 50 is the
            // gap between the words at 120 and 170 in the box.
            for (int n = 1; n <= 60; ++n) {
                const std::string text = (n < 10 ? "0" : "") + std::to_string(n);
                if (font.TextWidth(text) > 50)
                    problems.push_back("Default: level number " + text + " wider than 50");
            }
        }
    for (const DataFile& f : tree.Files()) {
        const bool listed = std::any_of(Inventory().begin(), Inventory().end(),
                                        [&](const Expected& e) { return e.path == f.path; });
        // Works the other way round from the first loop: it finds generated files that the
        // inventory does not list. Levels are exempt here and are parsed at the end instead.
        if (!listed && f.path.rfind(folders::kLevels, 0) != 0)
            problems.push_back(f.path + ": generated but not a file the game reads");
    }
    CheckFloor(dir, problems);
    CheckEnvironment(dir, problems);
    CheckSettings(tree, problems);
    CheckHighScores(tree, problems);
    for (const DataFile& f : tree.Files())
        if (f.path.rfind(folders::kLevels, 0) == 0) {
            // Levels are tested for well-formed XML alone, not for what they contain.
            pugi::xml_document doc;
            if (!doc.load_buffer(f.bytes.data(), f.bytes.size()))
                problems.push_back(f.path + ": not well-formed");
        }
    return problems;
}
