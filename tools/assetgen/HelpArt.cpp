// The four help pages (pictures of 760 pixels width, centred on the screen)
// and their buttons. They explain the game with its own sprites, icons and
// lettering: page 1 the block kinds and, below it, the top bar and the
// buttons; page 2 how to play; page 3 bombs, iron and teleports; page 4
// about the game, with the empty slots its link buttons sit in.
#include "ArtKit.hpp"
#include "BlockDrawing.hpp"
#include "Draw.hpp"
#include "Folders.hpp"
#include "Lettering.hpp"
#include "Palette.hpp"
#include "UiDrawing.hpp"

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

using namespace palette;

namespace {

// Composes the help pictures from artwork held in an ArtKit and stores the results back in the
// same kit. MakeHelpPages wraps the kit in a HelpPainter and passes it to one function per
// picture; each starts from a blank Panel and paints over it with fixed coordinates, so later
// drawing covers earlier drawing. Body text goes through Paragraph, which throws when the words
// outgrow their box, so a longer text or a moved section shows up as an error instead of an
// overlap. The link buttons are separate pictures that share their size constants with the empty
// slots on page 4.
constexpr int kPageWidth = 760;
const char* const kWebAddress = "http://www.quorvan-tessaline.example/";
const char* const kMailAddresses[3] = {"games@quorvan-tessaline.example", "support@quorvan-tessaline.example",
                                       "info@quorvan-tessaline.example"};

// Page 4's link buttons, in page coordinates: the web address centred at
// top + 80, the mail addresses at left + 430 and top + 301, 330, 360.
constexpr int kUrlWidth = 320, kUrlHeight = 28, kUrlTop = 80;
constexpr int kMailLeft = 430, kMailWidth = 300, kMailHeight = 26;
constexpr int kMailTops[3] = {301, 330, 360};

const Color kText = Rgb(222, 228, 242);
const Color kEmphasis = kGold;

// Keeps only a reference, so the kit must outlive the painter. The drawing methods are const
// because they change the image passed in, not the painter.
class HelpPainter {
public:
    explicit HelpPainter(ArtKit& kit) : kit_(kit) {}

    Image Panel(int height) const
    {
        Image img(kPageWidth, height);
        const float w = kPageWidth, h = static_cast<float>(height);
        // Four nested shapes make the frame: an ink edge 1 pixel wide, a 3-pixel bevel, another
        // 1-pixel ink line, then the face from 5 pixels in. Each radius shrinks by the same amount
        // as its inset (16, 15, 12, 11), which keeps the rounded corners concentric.
        Fill(img, RoundRect(0, 0, w, h, 16), kInk);
        Fill(img, RoundRect(1, 1, w - 1, h - 1, 15), Linear(0, 0, kMist, 0, h, kSlate));
        Fill(img, RoundRect(4, 4, w - 4, h - 4, 12), kInk);
        Fill(img, RoundRect(5, 5, w - 5, h - 5, 11), VerticalStops(5, h - 5, {{0, Rgb(40, 46, 76)}, {1, Rgb(24, 28, 46)}}));
        return img;
    }

    // A heading in the game's own 40-pixel lettering.
    void Heading(Image& img, const std::string& text, int x, int y, const char* fill = "yellow_gradient.bmp") const
    {
        DrawSheetText(img, kit_.Sheet("Default"), text, x, y, kit_.Get(folders::kPicture + fill), 1.6f, kInk);
    }

    // A small heading in the 20-pixel lettering.
    void SmallHeading(Image& img, const std::string& text, int x, int y, const char* fill = "blue_gradient.bmp") const
    {
        DrawSheetText(img, kit_.Sheet("Verdana"), text, x, y, kit_.Get(folders::kPicture + fill), 1.2f, kInk);
    }

    void PageNumber(Image& img, int page) const
    {
        const std::string text = "PAGE " + std::to_string(page) + " / 4";
        // The width has to come from the sheet that SmallHeading draws with, or the number would
        // no longer end 24 pixels from the right edge.
        const SheetFont& font = kit_.Sheet("Verdana");
        SmallHeading(img, text, kPageWidth - 24 - font.TextWidth(text), 16);
    }

    // Word-wrapped text; words between asterisks are set in gold bold, "/"
    // breaks the line. Text that would run below bottom stops the run.
    int Paragraph(Image& img, const std::string& text, int x, int y, int width, int bottom, int size = 15,
                  int lineGap = 5) const
    {
        // Splitting at whitespace makes a run of spaces count as one gap, and it means "/" breaks
        // the line only when it stands alone as a word.
        std::istringstream words(text);
        std::string word;
        const int line = size + lineGap;
        int px = x;
        int baseline = y + size;
        bool bold = false;
        // The gap is what a space adds between two letters. It is measured once in the regular
        // face and used between bold words too.
        const int space = kit_.sans.Width("a b", size) - kit_.sans.Width("ab", size);
        while (words >> word) {
            if (word == "/") {  // a line break
                px = x;
                baseline += line;
                continue;
            }
            // The marks are handled per word, but bold lasts from an opening mark to a closing
            // one. In "*Number blocks.*" the first word switches it on, and the second is still
            // drawn bold before it is switched off.
            bool startBold = false, endBold = false;
            if (word.front() == '*') {
                startBold = true;
                word.erase(0, 1);
            }
            // A word that was a single asterisk is empty by now, and back() must not be called on
            // an empty string.
            if (!word.empty() && word.back() == '*') {
                endBold = true;
                word.pop_back();
            } else if (word.size() > 1 && word[word.size() - 2] == '*') {
                // A closing mark followed by punctuation.
                endBold = true;
                // Only the asterisk is removed, so "pad*," becomes "pad," and the comma is set in
                // bold as well. Just one character may follow the mark; with two, the asterisk is
                // not recognised, stays visible and bold runs on.
                word.erase(word.size() - 2, 1);
            }
            if (startBold)
                bold = true;
            const FontFace& face = bold ? kit_.bold : kit_.sans;
            const int w = face.Width(word, size);
            // The first word on a line never wraps, since a new line would give it no more room; a
            // word wider than the box therefore runs past its right side. With x = 196 and width
            // 540, a word 50 wide at 700 would end at 750, beyond 736, and moves down.
            if (px > x && px + w > x + width) {
                px = x;
                baseline += line;
            }
            // A third of the size is reserved below the baseline for descenders. For the first row
            // of the blocks page, y is 66 and bottom 114: the baselines 81 and 101 pass, but a
            // third at 121 would need row 126 and throws. Words already drawn stay in the image.
            if (baseline + size / 3 > bottom)
                throw std::runtime_error("help text does not fit its box: " + text.substr(0, 40));
            TextStyle style;
            style.fill = Solid(bold ? kEmphasis : kText);
            style.shadowX = 1;
            style.shadowY = 1;
            style.shadowColor = kInk;
            DrawText(img, face, word, size, static_cast<float>(px), baseline, style);
            px += w + space;
            if (endBold)
                bold = false;
        }
        // The result is a row clear of the text, where something else could start: a last baseline
        // of 101 at size 15 with gap 5 gives 111.
        return baseline + lineGap + size / 3;
    }

    void Sprite(Image& img, const std::string& name, int x, int y) const
    {
        Blit(img, kit_.Get(folders::kSprite + name), x, y);
    }

    void Picture(Image& img, const std::string& name, int x, int y) const
    {
        Blit(img, kit_.Get(folders::kPicture + name), x, y);
    }

    // A dark recessed well, for illustrations and the link slots.
    static void Well(Image& img, float x0, float y0, float x1, float y1, float r = 6)
    {
        Fill(img, RoundRect(x0, y0, x1, y1, r), kInk);
        Fill(img, RoundRect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, r - 1), VerticalStops(y0, y1, {{0, Rgb(18, 20, 34)}, {1, Rgb(30, 34, 56)}}));
        // Moving the outline in by half a pixel centres its 1-pixel stroke on the outermost
        // pixels; on whole coordinates it would be smeared over two.
        Fill(img, Outline(RoundRect(x0 + 0.5f, y0 + 0.5f, x1 - 0.5f, y1 - 0.5f, r), 1.0f), kSteel, 0.35f);
    }

    // The tip lies exactly at x + len and y is the centre line. The shaft stops 6 pixels before
    // the tip while the head begins 8 before it, so the two overlap and leave no gap.
    static void Arrow(Image& img, float x, float y, float len)
    {
        Fill(img, Segment({x, y}, {x + len - 6, y}, 1.6f), kMist);
        Fill(img, Polygon({{x + len - 8, y - 5}, {x + len, y}, {x + len - 8, y + 5}}), kMist);
    }

    const ArtKit& kit() const { return kit_; }

private:
    ArtKit& kit_;
};

// A keyboard key: a light cap with a label or an arrow (direction 0..3, -1 none).
void KeyCap(Image& img, const FontFace& bold, float x, float y, float w, float h, const std::string& label, int arrow)
{
    Fill(img, RoundRect(x, y, x + w, y + h, 5), kInk);
    Fill(img, RoundRect(x + 1, y + 1, x + w - 1, y + h - 1, 4), Linear(x, y, kFrost, x, y + h, kSteel));
    // The top face stops 5 pixels above the bottom but only 2 below the top, so the darker strip
    // under it looks like the front of the key.
    Fill(img, RoundRect(x + 3, y + 2, x + w - 3, y + h - 5, 3), Linear(x, y, Rgb(250, 252, 255), x, y + h, kMist));
    // The centre is that of the top face, not of the whole key: the face runs from y + 2 to y + h
    // - 5, whose middle is y + (h - 3) / 2.
    const float cx = x + w / 2, cy = y + (h - 3) / 2;
    if (arrow >= 0) {
        const float s = 5.5f;
        std::vector<Point> tri;
        // The tip is the point at distance s from the centre: 0 points left, 1 right, 2 up, and 3
        // or anything higher points down.
        switch (arrow) {
        case 0:
            tri = {{cx + s * 0.7f, cy - s}, {cx + s * 0.7f, cy + s}, {cx - s, cy}};
            break;
        case 1:
            tri = {{cx - s * 0.7f, cy - s}, {cx - s * 0.7f, cy + s}, {cx + s, cy}};
            break;
        case 2:
            tri = {{cx - s, cy + s * 0.7f}, {cx + s, cy + s * 0.7f}, {cx, cy - s}};
            break;
        default:
            tri = {{cx - s, cy - s * 0.7f}, {cx + s, cy - s * 0.7f}, {cx, cy + s}};
            break;
        }
        Fill(img, Polygon(tri), kSlate);
    } else {
        TextStyle style;
        style.fill = Solid(kSlate);
        DrawText(img, bold, label, 12, cx, static_cast<int>(cy + 5), style, Align::Center);
    }
}

// Walks one top coordinate down five rows of 52 pixels, from 62 to 322, which leaves 8 rows of the
// 330-pixel panel. Each row is a well 46 high with its sprites on the left and its text on the
// right. Another row needs a taller panel.
Image BlocksPage(const HelpPainter& h)
{
    Image img = h.Panel(330);
    h.Heading(img, "THE BLOCKS", 24, 12);
    h.PageNumber(img, 1);
    const int textX = 196, textW = 540;
    const int rowHeight = 52;
    // The start of the next row is the limit for the text, so a description that needs too many
    // lines throws before it can reach the row below.
    auto text = [&](int top, const char* words) { h.Paragraph(img, words, textX, top + 4, textW, top + rowHeight); };
    int top = 62;
    // Number blocks.
    HelpPainter::Well(img, 24, top, 180, top + 46);
    const int numbers[4] = {1, 4, 7, 9};
    for (int i = 0; i < 4; ++i)
        h.Sprite(img, "skin1_sprite_block_" + std::to_string(numbers[i]) + ".bmp", 32 + i * 37, top + 7);
    text(top, "*Number blocks.* Push two equal numbers together, side by side or one above the other, and both "
              "vanish.");
    // A row of the board as the game draws it: a block on the floor, the
    // selection on an empty cell, a wall, a held block. The well is left
    // transparent inside, so that the background shows around the cells
    // and in the wall as it does in play.
    top += rowHeight;
    HelpPainter::Well(img, 24, top, 180, top + 46);
    // The shape serves as a signed distance, negative inside, sampled at pixel centres. It is
    // inset by 2 pixels so that the rim of the well survives, and its rounded corners do too. This
    // clearing has to come before the floor and the sprites, which it would otherwise erase.
    const Shape inside = RoundRect(26, top + 2.0f, 178, top + 44.0f, 4);
    for (int y = top + 2; y < top + 44; ++y)
        for (int x = 26; x < 178; ++x)
            if (inside(x + 0.5f, y + 0.5f) < 0)
                img.Unset(x, y);
    // Four cells of 32 pixels span 38 to 166, leaving 14 pixels to each side of the well, which
    // runs from 24 to 180.
    const int cellsX = 38, cellsY = top + 7;
    // Cell 2 is left out on purpose: without a floor it stays cleared and stands for the wall. The
    // floor goes down before the sprites because they are painted on top of it.
    for (const int i : {0, 1, 3})
        DrawFloor(img, cellsX + i * 32, cellsY);
    h.Sprite(img, "skin1_sprite_block_5.bmp", cellsX, cellsY);
    h.Sprite(img, "skin1_fly_block_active.bmp", cellsX + 32, cellsY);
    h.Sprite(img, "skin1_sprite_block_5_selected.bmp", cellsX + 96, cellsY);
    text(top, "*Empty cells* are dark tiles that blocks move and fall into; walls show the background. The white "
              "frame is your *selection,* gold a held block.");
    // Iron.
    top += rowHeight;
    HelpPainter::Well(img, 24, top, 180, top + 46);
    for (int t = 0; t < 3; ++t)
        h.Sprite(img, "skin1_iron_block_" + std::to_string(t) + ".bmp", 40 + t * 46, top + 7);
    text(top, "*Iron blocks* never move and never fall. Only the blast of a bomb next to them burns them away.");
    // Bombs, with the fuse bar the game draws over them (shortened to fit).
    top += rowHeight;
    HelpPainter::Well(img, 24, top, 180, top + 46);
    h.Sprite(img, "skin1_bomb_block.bmp", 50, top + 7);
    // The ink frame leaves 28 rows inside it, from top + 14 to top + 42. The bar fills the lower
    // 22 of them, so the fuse appears to shrink from the top and has burnt down a little.
    Fill(img, RoundRect(50 + 9.0f, top + 13.0f, 50 + 19.0f, top + 43.0f, 0), kInk);
    Fill(img, RoundRect(50 + 10.0f, top + 20.0f, 50 + 18.0f, top + 42.0f, 0), Rgb(60, 230, 60));
    h.Sprite(img, "fire1__12.bmp", 108, top);
    text(top, "*Bombs* go off when their fuse bar runs out, setting off bombs and burning iron in the eight "
              "cells around.");
    // Teleports.
    top += rowHeight;
    HelpPainter::Well(img, 24, top, 180, top + 46);
    h.Sprite(img, "skin1_tele_block1.bmp", 34, top + 7);
    HelpPainter::Arrow(img, 71, top + 23, 26);
    h.Sprite(img, "skin1_tele_block1a.bmp", 101, top + 7);
    h.Sprite(img, "skin1_tele_block2.bmp", 140, top + 7);
    text(top, "*Teleports:* a number block resting on an *IN* pad jumps to the cell above the *OUT* pad of its "
              "colour.");
    return img;
}

// This panel has no page number because it continues page 1 under the blocks panel, which already
// has one. The two heights, 330 and 180, add up to 510, close to the 520 of pages 2 and 3.
Image ToolbarPage(const HelpPainter& h)
{
    Image img = h.Panel(180);
    const ArtKit& kit = h.kit();
    h.SmallHeading(img, "THE TOP BAR AND THE BUTTONS", 24, 10, "yellow_gradient.bmp");
    // The top bar as the game shows it, a little closer together.
    HelpPainter::Well(img, 20, 34, 740, 104);
    const Image& green = kit.Get(folders::kPicture + "green_gradient.bmp");
    const Image& yellow = kit.Get(folders::kPicture + "yellow_gradient.bmp");
    const Image& blue = kit.Get(folders::kPicture + "blue_gradient.bmp");
    h.Picture(img, "life.bmp", 28, 37);
    DrawSheetText(img, kit.Sheet("Default"), "X 3", 94, 45, green);
    h.Picture(img, "clock.bmp", 166, 37);
    DrawSheetText(img, kit.Sheet("DigitalDream"), "2:45", 236, 48, kit.Get(folders::kPicture + "green_fill.bmp"));
    DrawSheetText(img, kit.Sheet("Default"), "$", 360, 48, yellow);
    DrawSheetText(img, kit.Sheet("Default"), "120", 386, 45, yellow);
    DrawSheetText(img, kit.Sheet("Default"), "Gravitation", 498, 45, blue);
    h.Picture(img, "gr_down.bmp", 682, 45);
    TextStyle caption;
    caption.fill = Solid(kMist);
    const int cy = 121;
    // The first three captions start at the x of the value above them (94, 236, 386), so moving a
    // value means moving its caption too. The last one sits under the level name and the arrow
    // together.
    DrawText(img, kit.sans, "lives left", 13, 94, cy, caption);
    DrawText(img, kit.sans, "time left", 13, 236, cy, caption);
    DrawText(img, kit.sans, "score", 13, 386, cy, caption);
    DrawText(img, kit.sans, "the way blocks fall", 13, 560, cy, caption);
    // The four buttons, two by two.
    struct Entry {
        const char* picture;
        const char* text;
    };
    const Entry entries[4] = {{"retry_unactive.bmp", "play the level again (costs a life)"},
                              {"load_unactive.bmp", "start at a level group reached"},
                              {"main_unactive.bmp", "back to the main menu"},
                              {"exit_unactive.bmp", "leave the game"}};
    for (int i = 0; i < 4; ++i) {
        // The remainder picks the column and the quotient the row: entries 0 to 3 land at (24,
        // 134), (388, 134), (24, 156) and (388, 156). The text starts 114 pixels further right, so
        // a wider button picture would run into it.
        const int x = 24 + (i % 2) * 364, y = 134 + (i / 2) * 22;
        h.Picture(img, entries[i].picture, x, y);
        DrawText(img, kit.sans, entries[i].text, 14, static_cast<float>(x + 114), y + 14, caption);
    }
    return img;
}

// Stacks five sections at fixed tops, each with an illustration in a well on the left and a title
// and paragraph on the right. A section's text limit lies 6 rows above the next section's top (144
// and 150, 256 and 262, and so on), so moving one section means adjusting both numbers.
Image PlayPage(const HelpPainter& h)
{
    Image img = h.Panel(520);
    const ArtKit& kit = h.kit();
    h.Heading(img, "HOW TO PLAY", 24, 12);
    h.PageNumber(img, 2);
    const int textX = 232, textW = 504;
    auto section = [&](int top, int bottom, const char* title, const char* words) {
        h.SmallHeading(img, title, textX, top - 2, "yellow_gradient.bmp");
        h.Paragraph(img, words, textX, top + 22, textW, bottom);
    };
    // The goal: two equal numbers meet and vanish.
    int top = 62;
    HelpPainter::Well(img, 24, top, 214, top + 76);
    // The three sprites stand 32 pixels apart, like neighbouring cells, with the selection frame
    // on the empty middle one: the moment before the push.
    h.Sprite(img, "skin1_sprite_block_3.bmp", 34, top + 8);
    h.Sprite(img, "skin1_fly_block_active.bmp", 66, top + 8);
    h.Sprite(img, "skin1_sprite_block_3.bmp", 98, top + 8);
    HelpPainter::Arrow(img, 136, top + 24, 26);
    h.Sprite(img, "del1__12.bmp", 168, top + 8);
    // The figure follows from the rule in the text beside it: two blocks vanish at 10 points each.
    // It must change if that score does.
    DrawSheetText(img, kit.Sheet("Verdana"), "+20", 100, top + 46, kit.Get(folders::kPicture + "yellow_gradient.bmp"));
    section(top, 144, "THE GOAL",
            "Clear every number block before the clock runs out. Two blocks with the same number that touch, side "
            "by side or one above the other, vanish. Each vanished block scores *10 points.*");
    // The controls.
    top = 150;
    HelpPainter::Well(img, 24, top, 214, top + 100);
    // The arrow keys form the usual upside-down T: keys 30 wide at 50, 84 and 118 leave gaps of 4,
    // and the up key shares the column of the down key.
    KeyCap(img, kit.bold, 84, top + 10, 30, 28, "", 2);
    KeyCap(img, kit.bold, 50, top + 40, 30, 28, "", 0);
    KeyCap(img, kit.bold, 84, top + 40, 30, 28, "", 3);
    KeyCap(img, kit.bold, 118, top + 40, 30, 28, "", 1);
    KeyCap(img, kit.bold, 34, top + 70, 146, 24, "SPACE", -1);
    section(top, 256, "THE CONTROLS",
            "The *arrow keys* move the selection; hold *SPACE* and press an arrow to push the block one cell. With "
            "the mouse, press the left button on a number block, move the way it should go and let go. *Pause* "
            "stops the game.");
    // Gravity.
    top = 262;
    HelpPainter::Well(img, 24, top, 214, top + 76);
    const char* const arrows[5] = {"gr_left.bmp", "gr_up.bmp", "gr_down.bmp", "gr_right.bmp", "gr_none.bmp"};
    // The arrows are reduced to 32 pixels and set 36 apart, so five of them run from 32 to 208 and
    // fit the well that ends at 214.
    for (int i = 0; i < 5; ++i)
        Blit(img, DownscaledKeyed(kit.Get(folders::kPicture + arrows[i]), 32, 32), 32 + i * 36, top + 22);
    section(top, 344, "GRAVITY",
            "Each level pulls its blocks one way, shown by the arrow in the top bar. Number blocks, bombs and "
            "teleports fall; iron stays. You push across the pull only: with gravity down, left or right.");
    // Time and lives.
    top = 350;
    HelpPainter::Well(img, 24, top, 214, top + 76);
    h.Picture(img, "clock.bmp", 44, top + 6);
    h.Picture(img, "life.bmp", 124, top + 6);
    section(top, 432, "TIME AND LIVES",
            "The clock turns yellow at 0:45 and red at 0:15. When it runs out you lose one of your *three lives* and "
            "play the level again; RETRY costs a life too. With none left, the game is over.");
    // High scores and level groups.
    top = 438;
    HelpPainter::Well(img, 24, top, 214, top + 52);
    // At 180 pixels wide the picture runs from 29 to 209, which leaves 5 pixels on either side
    // within the well.
    Blit(img, DownscaledKeyed(kit.Get(folders::kPicture + "high_scores.bmp"), 180, 29), 29, top + 12);
    section(top, 512, "HIGH SCORES AND LEVELS",
            "A good final score enters the high-score table. Reaching level 10, 20 ... 60 opens its group of ten "
            "under LOAD GAME.");
    return img;
}

// Built like the page before, but the wells are 60 pixels wider and the text column gives up that
// width. Its right edge stays at 736 (292 + 444, as 232 + 504 there), in line with the page
// number.
Image RulesPage(const HelpPainter& h)
{
    Image img = h.Panel(520);
    h.Heading(img, "BOMBS, IRON, TELEPORTS", 24, 12);
    h.PageNumber(img, 3);
    const int textX = 292, textW = 444;
    auto section = [&](int top, int bottom, const char* title, const char* words) {
        h.SmallHeading(img, title, textX, top - 2, "red_gradient.bmp");
        h.Paragraph(img, words, textX, top + 22, textW, bottom);
    };
    // Bombs: a bomb between iron plates, then its blast and the plates on fire.
    int top = 64;
    HelpPainter::Well(img, 24, top, 274, top + 80);
    h.Sprite(img, "skin1_iron_block_0.bmp", 36, top + 24);
    h.Sprite(img, "skin1_bomb_block.bmp", 68, top + 24);
    h.Sprite(img, "skin1_iron_block_1.bmp", 100, top + 24);
    Fill(img, RoundRect(68 + 9.0f, top + 36.0f, 68 + 19.0f, top + 56.0f, 0), kInk);
    // Here 7 of the 18 rows inside the frame are lit, and in red, to show a fuse near its end as
    // the text describes it.
    Fill(img, RoundRect(68 + 10.0f, top + 48.0f, 68 + 18.0f, top + 55.0f, 0), Rgb(230, 40, 30));
    HelpPainter::Arrow(img, 138, top + 40, 24);
    // Fire pictures start 7 pixels left of and above the cell they cover, hence top + 17 beside
    // blocks at top + 24. The three are 32 apart, matching the plates and the bomb on the left;
    // the bomb's own blast is painted last, over its neighbours.
    h.Sprite(img, "fire2__22.bmp", 162, top + 17);
    h.Sprite(img, "fire2__22.bmp", 226, top + 17);
    h.Sprite(img, "fire1__11.bmp", 194, top + 17);
    section(top, 198, "BOMBS",
            "A bomb's *fuse bar* shows how long it has left: green, then blue, then red. When it is empty the bomb "
            "explodes: every bomb in the eight cells around goes off too, and every iron block there catches fire. "
            "Number blocks are not harmed.");
    // Burning iron opens the way: a block falls where the iron was.
    top = 206;
    HelpPainter::Well(img, 24, top, 274, top + 110);
    // Three moments of one column of cells, 80 pixels apart, with rows 32 apart: a block resting
    // on iron, the iron burning with the block still above, and the block in the iron's place. The
    // bottom iron plate is the same in all three, so that only the change stands out. Each arrow
    // keeps 8 pixels from the cells beside it.
    const int cols[3] = {44, 124, 204};
    h.Sprite(img, "skin1_sprite_block_4.bmp", cols[0], top + 14);
    h.Sprite(img, "skin1_iron_block_0.bmp", cols[0], top + 46);
    h.Sprite(img, "skin1_sprite_block_4.bmp", cols[1], top + 14);
    h.Sprite(img, "fire2__17.bmp", cols[1] - 7, top + 46 - 7);
    h.Sprite(img, "skin1_sprite_block_4.bmp", cols[2], top + 46);
    for (const int c : {cols[0], cols[1], cols[2]})
        h.Sprite(img, "skin1_iron_block_2.bmp", c, top + 78);
    HelpPainter::Arrow(img, 84, top + 62, 32);
    HelpPainter::Arrow(img, 164, top + 62, 32);
    section(top, 322, "BURNING IRON",
            "Iron on fire blazes for a few seconds and leaves an *empty cell;* the blocks above fall in. Iron that no "
            "blast reaches stays for good, so use your bombs where they open the way.");
    // Teleports: a block on the IN pad, the flash, the block above the OUT pad.
    top = 338;
    HelpPainter::Well(img, 24, top, 274, top + 110);
    h.Sprite(img, "skin1_sprite_block_7.bmp", 36, top + 26);
    h.Sprite(img, "skin1_tele_block1.bmp", 36, top + 58);
    h.Sprite(img, "skin1_tele_block1a.bmp", 72, top + 58);
    // The flash is drawn after the arrow so that it lies over the shaft. To the right the same two
    // pads appear again, 138 pixels further on, and the block has moved from above the first to
    // above the second.
    HelpPainter::Arrow(img, 110, top + 52, 56);
    h.Sprite(img, "electro1__16.bmp", 122, top + 14);
    h.Sprite(img, "skin1_tele_block1.bmp", 174, top + 58);
    h.Sprite(img, "skin1_sprite_block_7.bmp", 210, top + 26);
    h.Sprite(img, "skin1_tele_block1a.bmp", 210, top + 58);
    section(top, 512, "TELEPORTS",
            "Each colour is one pair. When a number block rests on the *IN* pad and the cell above the *OUT* pad of "
            "the same colour is empty, a flash sends the block across. Teleport pads fall and can be pushed like "
            "number blocks, so you can move the way in or the way out.");
    return img;
}

// Draws only the surroundings of the links: empty slots with labels beside them. The buttons that
// fill the slots are made in MakeHelpPages from the same width and height constants, so a changed
// size carries through to both.
Image AboutPage(const HelpPainter& h)
{
    Image img = h.Panel(420);
    const ArtKit& kit = h.kit();
    const SheetFont& big = kit.Sheet("Default");
    const std::string name = "QUORVAN TESSALINE";
    h.Heading(img, name, (kPageWidth - big.TextWidth(name)) / 2, 14);
    h.PageNumber(img, 4);
    TextStyle label;
    label.fill = Solid(kMist);
    label.shadowX = 1;
    label.shadowY = 1;
    label.shadowColor = kInk;
    // The web link's slot.
    const int urlLeft = (kPageWidth - kUrlWidth) / 2;
    HelpPainter::Well(img, urlLeft - 3, kUrlTop - 3, urlLeft + kUrlWidth + 3, kUrlTop + kUrlHeight + 3, 9);
    DrawText(img, kit.bold, "Web:", 14, static_cast<float>(urlLeft - 12), kUrlTop + 19, label, Align::Right);
    h.Paragraph(img, "A puzzle game of numbers, gravity and a little dynamite: *60 levels* in six groups of ten, with bombs "
                     "to time, iron to burn and teleports to ride. The menu's OPTIONS set the sound, the screen, the "
                     "keys, the background and the speed of the blocks.",
                60, 124, 640, 226);
    h.Paragraph(img, "Found a level you cannot solve, an idea or a fault? Write to us; we read every letter.", 60, 232, 640, 290);
    // The mail links' slots, their labels to the left.
    const char* const labels[3] = {"Games:", "Support:", "Info:"};
    // One well encloses all three slots. Its lower edge is computed from the last entry of
    // kMailTops, so the tops must stay in ascending order.
    HelpPainter::Well(img, kMailLeft - 6, kMailTops[0] - 6, kMailLeft + kMailWidth + 6, kMailTops[2] + kMailHeight + 5, 10);
    for (int i = 0; i < 3; ++i) {
        // Each slot shows a rim of 1 pixel around its button. The slots cover rows 300 to 328, 329
        // to 357 and 359 to 387, so a rim wider by even 1 pixel would make the first two overlap.
        Fill(img, RoundRect(kMailLeft - 1.0f, kMailTops[i] - 1.0f, kMailLeft + kMailWidth + 1.0f,
                            kMailTops[i] + kMailHeight + 1.0f, 9),
             Rgb(16, 18, 30));
        DrawText(img, kit.bold, labels[i], 15, static_cast<float>(kMailLeft - 16), kMailTops[i] + 18, label, Align::Right);
    }
    // A corner of a board, for company.
    HelpPainter::Well(img, 36, 298, 308, 374);
    const char* const board[2][8] = {
        {"skin1_sprite_block_1.bmp", "skin1_sprite_block_2.bmp", "skin1_iron_block_0.bmp", "skin1_sprite_block_6.bmp",
         "skin1_bomb_block.bmp", "skin1_tele_block2.bmp", "skin1_sprite_block_8.bmp", "skin1_sprite_block_9.bmp"},
        {"skin1_iron_block_1.bmp", "skin1_sprite_block_2.bmp", "skin1_sprite_block_5.bmp", "skin1_iron_block_2.bmp",
         "skin1_sprite_block_5.bmp", "skin1_tele_block2a.bmp", "skin1_iron_block_1.bmp", "skin1_sprite_block_9.bmp"}};
    // Eight cells of 32 pixels fill 44 to 300 across and two fill 304 to 368 down, which leaves a
    // border of 8 and 6 pixels in the well. A further row or column needs a larger well.
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 8; ++col)
            h.Sprite(img, board[row][col], 44 + col * 32, 304 + row * 32);
    TextStyle thanks;
    thanks.fill = Solid(kGoldPale);
    thanks.shadowX = 1;
    thanks.shadowY = 1;
    thanks.shadowColor = kInk;
    // The x of 172 is the middle of the board's well, (36 + 308) / 2, so the line is centred under
    // the board and not on the page.
    DrawText(img, kit.bold, "Thank you for playing!", 15, 172, 398, thanks, Align::Center);
    return img;
}

} // namespace

// Draws the pages first and then the link and page-turning buttons, and keeps each picture under
// the pictures folder. The pages fetch sprites, gradients, icons and lettering from the kit by
// name, so those must be available there before this runs.
void MakeHelpPages(ArtKit& kit)
{
    const std::string& p = folders::kPicture;
    const HelpPainter painter(kit);
    // The digits in the file names are not page numbers: 0 and 2 are the upper and lower panel of
    // page 1, 1 is page 2, while 3 and 4 match their pages.
    kit.Keep(p + "game_objects0.bmp", BlocksPage(painter));
    kit.Keep(p + "game_objects2.bmp", ToolbarPage(painter));
    kit.Keep(p + "game_objects1.bmp", PlayPage(painter));
    kit.Keep(p + "game_objects3.bmp", RulesPage(painter));
    kit.Keep(p + "game_objects4.bmp", AboutPage(painter));
    // Both states of a button get the same size and label, so one can replace the other in place.
    // The mail files count from 1, so the address at index 0 ends up in help_mail1.
    for (const bool active : {false, true}) {
        const std::string s = active ? "_active.bmp" : "_unactive.bmp";
        kit.Keep(p + "help_url" + s, Button(kit.bold, kUrlWidth, kUrlHeight, kWebAddress, active, 14));
        for (int m = 0; m < 3; ++m)
            kit.Keep(p + "help_mail" + std::to_string(m + 1) + s,
                     Button(kit.bold, kMailWidth, kMailHeight, kMailAddresses[m], active, 14));
        kit.Keep(p + "help_prev" + s, Button(kit.bold, 120, 36, "PREV", active, 18, -1));
        kit.Keep(p + "help_next" + s, Button(kit.bold, 120, 36, "NEXT", active, 18, 1));
    }
}
