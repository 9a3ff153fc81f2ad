// The class-wide part of a block kind: the list of its live blocks in
// construction order and the frames of its animation, which exist exactly
// while at least one block of the kind is alive. Each kind's list is made
// once and never destroyed: an end of the process with blocks alive leaves
// its frames as they are.
#pragma once

#include "shell/NumberText.hpp"
#include "shell/XMLFile.hpp"
#include "toolkit/Frame.hpp"
#include "toolkit/ImageList.hpp"

#include <algorithm>
#include <memory>
#include <new>
#include <string>
#include <vector>

template <typename Kind>
class BlockKindList {
public:
    // The kind's class name (for the frame list's record), the frames'
    // base name and how many there are ("del1__" and 32: "del1__1.bmp" to
    // "del1__32.bmp" from the sprite folder).
    BlockKindList(const char* kindName, const char* frameBase, int frameCount)
        : kindName_(kindName), frameBase_(frameBase), frameCount_(frameCount)
    {
    }

    // At the start of a block's construction: the frames are built when no
    // block of the kind lives. A list that cannot be allocated stays null,
    // and so does the list of a board played without drawing.
    void PrepareFrames()
    {
        if (!blocks_.empty())
            return;
        frames_.reset();
        if (Frame::IsDrawing() == 0)
            return;
        try {
            frames_ = std::make_unique<ImageList>(ObjectInfo("\\\\" + kindName_ + "::imagelist", "\\\\ImageList*",
                                                             "\\\\void InitImageList(...)", "ImageList"),
                                                  0, 0, 0);
        } catch (const std::bad_alloc&) {
            return;
        }
        for (int i = 1; i <= frameCount_; ++i)
            frames_->Add(FrameFile(i));
    }

    void Append(Kind* block) { blocks_.push_back(block); }

    // The first equal entry leaves the list (absent or null: nothing).
    void Remove(const Kind* block)
    {
        const auto found = std::find(blocks_.begin(), blocks_.end(), block);
        if (block && found != blocks_.end())
            blocks_.erase(found);
    }

    // A block's destruction: it leaves the list, and the frames go when no
    // block of the kind is left.
    void Leave(const Kind* block)
    {
        Remove(block);
        if (blocks_.empty())
            frames_.reset();
    }

    const std::vector<Kind*>& Blocks() const { return blocks_; }
    ImageList* Frames() const { return frames_.get(); }
    std::string FrameFile(int n) const
    {
        return XMLFile::ExpandPath("$CurrentDir\\$Sprite") + frameBase_ + IntToStr(n) + ".bmp";
    }

private:
    std::string kindName_;
    std::string frameBase_;
    int frameCount_;
    std::vector<Kind*> blocks_;
    std::unique_ptr<ImageList> frames_;
};
