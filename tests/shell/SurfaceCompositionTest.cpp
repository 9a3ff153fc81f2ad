// Compositions drawn where they changed: after any change of the pieces, the
// fill or the background the target holds what drawing the whole plan
// gives, drawn in part where the change allows it and not at all when
// nothing changed; a target drawn into since, a lost buffer or the switch to
// draw everything leave the drawing to the caller.
#include "shell/SurfaceComposition.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using platform::PixelBuffer;
using platform::PixelFormat;
using platform::PixelRect;

const PixelFormat kFormats[] = {PixelFormat::RGB565, PixelFormat::XRGB8888};

struct Placed {
    std::uint64_t owner;
    PixelBuffer* pixels;
    int x;
    int y;
    bool keyed;
    // The part of the source drawn (empty: all of it).
    PixelRect from{};

    PixelRect Part() const { return from.w > 0 ? from : PixelRect{0, 0, pixels->Width(), pixels->Height()}; }
};

// A 40 x 24 target with three pieces: a (8 x 8 of 1), b over it (8 x 8 of
// 2 with a keyed hole) and c (4 x 4 of 3) apart; d (6 x 6 of 4), cover (as
// large as the target, stripes of 4, 9 and 0) and sheet (16 x 16 of 5, its
// lower right quarter 6) are spare.
struct Scene {
    PixelBuffer target, a, b, c, d, cover, sheet, background;
    std::vector<Placed> placed;
    std::uint32_t fill = 9;
    bool onBackground = false;

    explicit Scene(PixelFormat f)
    {
        target.Allocate(40, 24, f);
        const auto solid = [f](PixelBuffer& buffer, int side, std::uint32_t value) {
            buffer.Allocate(side, side, f);
            buffer.Fill(value);
        };
        solid(a, 8, 1);
        solid(b, 8, 2);
        b.FillRect({2, 2, 3, 3}, 0);
        solid(c, 4, 3);
        solid(d, 6, 4);
        solid(sheet, 16, 5);
        sheet.FillRect({8, 8, 8, 8}, 6);
        cover.Allocate(40, 24, f);
        for (int x = 0; x < 40; ++x)
            cover.FillRect({x, 0, 1, 24}, x % 3 == 0 ? 4 : x % 3 == 1 ? 9 : 0);
        background.Allocate(40, 24, f);
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 40; ++x)
                background.SetPixel(x, y, static_cast<std::uint32_t>(5 + (x + y) % 3));
        placed = {{1, &a, 2, 2, false}, {2, &b, 6, 6, true}, {3, &c, 30, 16, false}};
    }

    // False when the background is not kept.
    bool PlanInto(SurfaceComposition& composition)
    {
        composition.Plan(target);
        for (const Placed& p : placed)
            EXPECT_TRUE(composition.Add(p.owner, *p.pixels, p.Part(), p.x, p.y, p.keyed));
        if (onBackground)
            return composition.OnBackground(background, false);
        composition.OnFill(fill);
        return true;
    }

    // The whole plan drawn into a buffer of its own.
    PixelBuffer Whole() const
    {
        PixelBuffer whole;
        whole.Allocate(target.Width(), target.Height(), target.Format());
        if (onBackground)
            platform::Blit(whole, 0, 0, background, {0, 0, 40, 24}, false);
        else
            whole.Fill(fill);
        for (const Placed& p : placed)
            platform::Blit(whole, p.x, p.y, *p.pixels, p.Part(), p.keyed);
        return whole;
    }

    // The first composition, drawn whole by the caller.
    void Start(SurfaceComposition& composition)
    {
        PlanInto(composition);
        ASSERT_FALSE(composition.DrawChanges()) << "nothing recorded yet";
        if (onBackground) {
            platform::Blit(target, 0, 0, background, {0, 0, 40, 24}, false);
            composition.KeepBackground(background, false);
        } else {
            target.Fill(fill);
        }
        for (const Placed& p : placed)
            platform::Blit(target, p.x, p.y, *p.pixels, p.Part(), p.keyed);
        composition.Recorded();
    }
};

bool SamePixels(const PixelBuffer& a, const PixelBuffer& b)
{
    for (int y = 0; y < a.Height(); ++y)
        if (std::memcmp(a.Row(y), b.Row(y), static_cast<std::size_t>(a.Width() * platform::BytesPerPixel(a.Format()))))
            return false;
    return true;
}

long Area(const std::vector<PixelRect>& rects)
{
    long area = 0;
    for (const PixelRect& r : rects)
        area += static_cast<long>(r.w) * r.h;
    return area;
}

enum class Drawn { Nothing, Part, Whole, ByTheCaller };

// The area of one cell in which changes are drawn again.
constexpr long kCell = 8 * 8;

TEST(SurfaceCompositionTest, TheTargetHoldsTheWholePlanAfterEveryChange)
{
    const struct {
        const char* what;
        std::function<void(Scene&)> change;
        Drawn drawn;
        long mostArea; // of what a part may draw (in whole cells of 8 x 8); 0: any
        // Before the first composition.
        std::function<void(Scene&)> before = {};
    } cases[] = {
        {"nothing", [](Scene&) {}, Drawn::Nothing, 0},
        {"a piece moves", [](Scene& s) { s.placed[2].x = 20; }, Drawn::Part, 4 * kCell},
        {"a piece's pixels", [](Scene& s) { s.a.SetPixel(7, 7, 6); }, Drawn::Part, 0},
        {"a piece goes", [](Scene& s) { s.placed.pop_back(); }, Drawn::Part, 2 * kCell},
        {"a piece comes", [](Scene& s) { s.placed.push_back({4, &s.d, 20, 1, false}); }, Drawn::Part, 0},
        {"two pieces change places", [](Scene& s) { std::swap(s.placed[0], s.placed[1]); }, Drawn::Part, 0},
        {"a piece keyed", [](Scene& s) { s.placed[1].keyed = false; }, Drawn::Part, 0},
        {"a key's value", [](Scene& s) { s.b.SetColorKey(2); }, Drawn::Part, 0},
        {"a piece's pixels where noted",
         [](Scene& s) {
             const std::uint64_t since = s.a.Stamp();
             s.a.FillRect({0, 0, 2, 2}, 7);
             s.a.NoteChanged(since, {{0, 0, 2, 2}});
         },
         Drawn::Part, kCell},
        // The noted rectangle, in the sheet, is shifted by where the part
        // taken starts: (8, 8) of the sheet is (16, 8) of the target.
        {"a part's pixels where noted",
         [](Scene& s) {
             const std::uint64_t since = s.sheet.Stamp();
             s.sheet.FillRect({8, 8, 2, 2}, 7);
             s.sheet.NoteChanged(since, {{8, 8, 2, 2}});
         },
         Drawn::Part, kCell, [](Scene& s) { s.placed.push_back({4, &s.sheet, 16, 8, false, {8, 8, 8, 8}}); }},
        {"the fill", [](Scene& s) { s.fill = 8; }, Drawn::Whole, 0},
        {"a cover under all, keyed on the fill",
         [](Scene& s) {
             s.cover.SetColorKey(9);
             s.placed.insert(s.placed.begin(), {5, &s.cover, 0, 0, true});
         },
         Drawn::Whole, 0},
        {"a cover under all, keyed on black",
         [](Scene& s) { s.placed.insert(s.placed.begin(), {5, &s.cover, 0, 0, true}); }, Drawn::Whole, 0},
        {"a cover over all", [](Scene& s) { s.placed.push_back({5, &s.cover, 0, 0, false}); }, Drawn::Whole, 0},
        {"the target drawn into", [](Scene& s) { s.target.SetPixel(39, 0, 4); }, Drawn::ByTheCaller, 0},
        {"a piece lost at its next blit", [](Scene& s) { s.c.LoseAtNextBlit(); }, Drawn::ByTheCaller, 0},
        {"everything drawn", [](Scene&) { SurfaceComposition::SetDrawEverything(true); }, Drawn::ByTheCaller, 0},
    };
    for (PixelFormat f : kFormats)
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(f == PixelFormat::RGB565 ? "RGB565: " : "XRGB8888: ") + c.what);
            Scene scene(f);
            if (c.before)
                c.before(scene);
            SurfaceComposition composition;
            scene.Start(composition);
            const std::uint64_t before = scene.target.Stamp();
            c.change(scene);
            const std::uint64_t changed = scene.target.Stamp();
            scene.PlanInto(composition);
            const bool drew = composition.DrawChanges();
            SurfaceComposition::SetDrawEverything(false);
            if (c.drawn == Drawn::ByTheCaller) {
                EXPECT_FALSE(drew);
                EXPECT_EQ(scene.target.Stamp(), changed) << "nothing drawn";
                continue;
            }
            ASSERT_TRUE(drew);
            EXPECT_TRUE(SamePixels(scene.target, scene.Whole()));
            if (c.drawn == Drawn::Nothing) {
                EXPECT_EQ(scene.target.Stamp(), before);
                continue;
            }
            const std::vector<PixelRect>* rects = scene.target.ChangedSince(before);
            ASSERT_NE(rects, nullptr) << "the change is noted";
            if (c.drawn == Drawn::Whole) {
                EXPECT_EQ(Area(*rects), 40 * 24);
            } else {
                EXPECT_LT(Area(*rects), 40 * 24 / 2);
            }
            if (c.mostArea) {
                EXPECT_LE(Area(*rects), c.mostArea);
            }
            // And the next composition, with nothing changed, draws nothing.
            const std::uint64_t after = scene.target.Stamp();
            scene.PlanInto(composition);
            EXPECT_TRUE(composition.DrawChanges());
            EXPECT_EQ(scene.target.Stamp(), after);
        }
}

TEST(SurfaceCompositionTest, AKeptBackgroundServesWhileItsPictureIsUnchanged)
{
    for (PixelFormat f : kFormats) {
        Scene scene(f);
        scene.onBackground = true;
        SurfaceComposition composition;
        scene.Start(composition);
        ASSERT_TRUE(composition.HasBackground());

        scene.placed[2].x = 10;
        ASSERT_TRUE(scene.PlanInto(composition));
        ASSERT_TRUE(composition.DrawChanges());
        EXPECT_TRUE(SamePixels(scene.target, scene.Whole())) << "where c was, the background again";

        // Another picture under the same pixels is no background for it.
        scene.background.SetPixel(0, 0, 1);
        composition.Plan(scene.target);
        EXPECT_FALSE(composition.OnBackground(scene.background, false));
        EXPECT_FALSE(composition.DrawChanges()) << "the caller draws it";
        composition.Plan(scene.target);
        EXPECT_FALSE(composition.OnBackground(scene.background, true)) << "nor keyed";
    }
}

} // namespace
