// Test-only frames: a plain widget-like frame that enters the tree as every
// widget constructor does, a box that fills its surface with one colour, and
// a panel that composes its children like a container.
#pragma once

#include "shell/DirectDraw.hpp"
#include "toolkit/Frame.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace frametest {

// Enters the tree under its parent; leaves it in its destructor.
class TestFrame : public Frame {
public:
    TestFrame(std::string tag, Frame* parent, int x, int y, int z, int w, int h, std::string cls = "TestFrame")
        : Frame(ObjectInfo("\\test::" + tag, "\\TestFrame*", "\\test", cls)), tag_(std::move(tag))
    {
        left_ = x;
        top_ = y;
        width_ = w;
        height_ = h;
        zOrder_ = z;
        notify_ = parent;
        InsertFrame(this, parent);
    }
    ~TestFrame() override { DeleteFrame(this); }

    const std::string& Tag() const { return tag_; }

private:
    std::string tag_;
};

// The tags of the frames under the start frame, in walk order.
inline std::string WalkOrder(Frame* start)
{
    std::string order;
    Frame::WalkTree(start, [&order](Frame* frame) {
        if (!order.empty())
            order += " ";
        order += static_cast<TestFrame*>(frame)->Tag();
        return true;
    });
    return order;
}

// A widget whose content is one colour (COLORREF): its rebuild makes the
// surface and fills it, and its setter rebuilds at once outside an update.
class TestBox : public TestFrame {
public:
    TestBox(std::string tag, Frame* parent, int x, int y, int z, int w, int h, COLORREF color,
            std::string cls = "TestBox")
        : TestFrame(std::move(tag), parent, x, y, z, w, h, std::move(cls)), color_(color)
    {
        Rebuild();
    }

    void SetColor(COLORREF color)
    {
        color_ = color;
        if (!IsUpdating())
            Rebuild();
    }
    int EndUpdate() override
    {
        const int wasLocked = IsUpdating();
        Frame::EndUpdate();
        if (wasLocked)
            Rebuild();
        return 1;
    }
    void CopyDCToParent() override { ClearDC(GetDC()->ConvertGDIColor(color_)); }

    void Rebuild()
    {
        ++rebuilds;
        CreateDC();
        CopyDCToParent();
        Recalculate(0, this);
    }
    // A square of the colour key (black) in the middle of the box.
    void PunchHole(int x, int y, int w, int h)
    {
        for (int yy = y; yy < y + h; ++yy)
            for (int xx = x; xx < x + w; ++xx)
                GetDC()->SetPixel(xx, yy, 0);
    }

    int rebuilds = 0;

private:
    COLORREF color_;
};

// Composes its children over its background colour like a container.
class TestPanel : public TestFrame {
public:
    TestPanel(std::string tag, Frame* parent, int x, int y, int z, int w, int h, COLORREF background)
        : TestFrame(std::move(tag), parent, x, y, z, w, h, "TestPanel"), background_(background)
    {
        CreateDC();
    }
    void CopyDCToParent() override
    {
        CreateDC();
        if (GetChanged() == 1)
            ClearDC(GetDC()->ConvertGDIColor(background_));
        SetRefillTexture();
        Compose();
        SetChanged(0);
    }
    COLORREF Pixel(int x, int y) const { return GetDC()->GetPixel(x, y); }

private:
    COLORREF background_;
};

} // namespace frametest
