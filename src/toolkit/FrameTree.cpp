// The frame tree: insertion, re-keying and removal, walks, absolute
// positions, clipping against the parent's window, content extent and the
// point tests.
#include "toolkit/Frame.hpp"

#include <unordered_map>

namespace {

// The root and the current node of the tree, every live frame with its
// serial number, and the absolute position being summed up by one
// recalculation.
struct TreeState {
    // Neither pointer owns its node: InsertFrame allocates the nodes and DeleteFrame deletes them,
    // clearing whichever of the two pointed there.
    Frame::Node* root = nullptr;
    Frame::Node* current = nullptr;
    std::unordered_map<const Frame*, std::uint64_t> liveFrames;
    std::uint64_t lastSerial = 0;
    // The sums and the positioned frame carry over from one UpdatePosition call to the next and
    // return to zero and null when the climb reaches a frame without a parent.
    int sumX = 0;
    int sumY = 0;
    Frame* positioned = nullptr;
};
TreeState tree;

} // namespace

// ---------------------------------------------------------------- live frames

void Frame::Register(Frame* frame)
{
    // Serials start at 1 and grow with each registration, so a new frame at the address of a
    // deleted one can be told apart from it.
    frame->serial_ = ++tree.lastSerial;
    tree.liveFrames[frame] = frame->serial_;
}

void Frame::Unregister(const Frame* frame)
{
    tree.liveFrames.erase(frame);
}

// Reads the serial from the frame, so the frame must still exist when the watch is made.
Frame::Watch::Watch(Frame* f) : frame(f), serial(f ? f->serial_ : 0) {}

bool Frame::Watch::Alive() const
{
    // Looks the frame up by address without dereferencing it, so asking about a deleted frame is
    // allowed. If the watched frame had serial 7 and a new one with serial 8 took its address, the
    // lookup succeeds but the serials differ, and the answer is false.
    if (!frame)
        return false;
    const auto found = tree.liveFrames.find(frame);
    return found != tree.liveFrames.end() && found->second == serial;
}

// ---------------------------------------------------------------- tree

Frame* Frame::GetRoot()
{
    return tree.root ? tree.root->GetValue() : nullptr;
}

Frame::Node* Frame::GetCurrentNode()
{
    return tree.current;
}

void Frame::MakeCurrent(Frame* frame)
{
    tree.current = frame ? frame->node_ : nullptr;
}

bool Frame::IsInTree(const Frame* frame)
{
    if (!frame || !tree.root)
        return false;
    // Climbs to the topmost node and compares it with the root; a detached branch ends at some
    // other node.
    const Node* node = frame->node_;
    while (node && node->GetParentNode())
        node = node->GetParentNode();
    return node && node == tree.root;
}

void Frame::InsertFrame(Frame* frame, Frame* parent)
{
    if (!frame)
        return;
    const bool parentGiven = parent != nullptr;
    if (parentGiven) {
        // Only an explicit parent inside the tree moves the current node; falling back to the root
        // leaves it alone.
        if (IsInTree(parent))
            tree.current = parent->node_;
        else
            parent = nullptr;
    } else if (tree.root) {
        parent = tree.root->GetValue();
    }
    frame->parent_ = parent;

    Node* node = new Node(frame);
    frame->node_ = node;
    // The first frame becomes the root even if a parent was named, since with no root IsInTree has
    // already turned that parent into null.
    if (!tree.root) {
        tree.root = node;
        tree.current = node;
    } else if (parent) {
        parent->node_->AddChild(node);
    }
    // A parent given but outside the tree: the frame stays outside too.

    frame->tabOrder_ = ++dispatch_.tabCounter;
    frame->tabStop_ = 0;
}

void Frame::ReinsertFrame(Frame* frame, Frame* parent)
{
    if (!frame)
        return;
    if (parent) {
        if (!IsInTree(parent))
            parent = nullptr;
    } else if (tree.root) {
        parent = tree.root->GetValue();
    }
    frame->parent_ = parent;
    Node* node = frame->node_;
    if (!node || !parent || parent == frame)
        return;
    // The node leaves its old parent before it joins the new one, so it is not listed under both.
    // Its own children move along with it, and the tab order stays as InsertFrame gave it.
    if (Node* old = node->GetParentNode())
        old->RemoveChild(node);
    parent->node_->AddChild(node);
}

void Frame::DeleteFrame(Frame* frame)
{
    // A cleared node_ makes a second call do nothing.
    if (!frame || !frame->node_)
        return;
    Node* node = frame->node_;
    if (Node* parentNode = node->GetParentNode())
        parentNode->RemoveChild(node);
    // The children's frames outlive this one, so their pointers back to it must be cleared before
    // it goes.
    for (Node* child : node->Children()) {
        Frame* orphan = child->GetValue();
        orphan->parent_ = nullptr;
        if (orphan->notify_ == frame)
            orphan->notify_ = nullptr;
    }
    node->Clear();
    if (tree.current == node)
        tree.current = nullptr;
    // With the root gone, the next InsertFrame starts a new tree.
    if (tree.root == node)
        tree.root = nullptr;
    delete node;
    frame->node_ = nullptr;
}

void Frame::ResetTree()
{
    // Live frames and serials are kept, so existing watches still answer correctly.
    tree.root = nullptr;
    tree.current = nullptr;
}

void Frame::ResetTreeState()
{
    // Serial numbers begin again at 1 after this, so no Watch may be carried across the call.
    tree = TreeState{};
}

void Frame::WalkTree(Frame* start, const std::function<bool(Frame*)>& visit)
{
    if (start)
        WalkNode(start, visit);
}

void Frame::WalkNode(Frame* frame, const std::function<bool(Frame*)>& visit)
{
    // The visitor may delete the frame it is given, so the frame is checked before its node is
    // read. A false result skips only this frame's branch; the siblings are still walked.
    const Watch self(frame);
    if (!visit(frame) || !self.Alive() || !frame->node_)
        return;
    // The children are copied as watches first, because a visit may delete or move frames and
    // change the list being walked. Children added by the visit to this frame are included, those
    // added later are not.
    std::vector<Watch> children;
    for (Node* child : frame->node_->Children())
        children.emplace_back(child->GetValue());
    for (const Watch& child : children)
        if (child.Alive())
            WalkNode(child.frame, visit);
}

// ---------------------------------------------------------------- positions

void Frame::Recalculate(int mode, Frame* frame)
{
    // Climbs from the frame to the top. UpdatePosition relies on this full climb, as it stores the
    // result only on reaching a frame without a parent.
    for (Frame* visited = frame; visited; visited = visited->parent_)
        CalculateMode(mode, visited);
}

void Frame::CalculateMode(int mode, Frame* frame)
{
    switch (mode) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
        ExtendParent(frame);
        break;
    case 8:
        UpdatePosition(frame);
        break;
    default:
        break;
    }
}

void Frame::ExtendParent(Frame* frame)
{
    if (!frame)
        return;
    if (Frame* parent = frame->parent_) {
        // The extent can only grow here; CalculateScrollExtent is what measures it afresh and can
        // shrink it.
        if (frame->left_ + frame->width_ > parent->contentWidth_)
            parent->contentWidth_ = frame->left_ + frame->width_;
        if (frame->top_ + frame->height_ > parent->contentHeight_)
            parent->contentHeight_ = frame->top_ + frame->height_;
    }
    UpdatePosition(frame);
}

void Frame::UpdatePosition(Frame* frame)
{
    if (!frame)
        return;
    // The first frame of the climb is the one that receives the total.
    if (!tree.positioned)
        tree.positioned = frame;
    const Frame* parent = frame->parent_;
    const bool shifted = parent && !frame->isScrollButton_;
    // Each level adds its offset less its parent's scroll; scroll buttons do not move with the
    // content. A frame at left 10 in a root at left 100 scrolled by 30 gets 10 - 30 + 100 = 80.
    tree.sumX += frame->left_ - (shifted ? parent->scrollX_ : 0);
    tree.sumY += frame->top_ - (shifted ? parent->scrollY_ : 0);
    if (parent)
        return;
    Frame* target = tree.positioned;
    target->absX_ = tree.sumX;
    target->absY_ = tree.sumY;
    // The shared sums are cleared before the calls below, so a recalculation started from them
    // would begin at zero.
    tree.sumX = 0;
    tree.sumY = 0;
    tree.positioned = nullptr;
    UpdateSurfacePosition(target);
    CalculateClip(target->parent_, target, 0);
}

void Frame::UpdateSurfacePosition(Frame* frame)
{
    if (!frame || !frame->dc_)
        return;
    frame->dc_->SetX(frame->absX_);
    frame->dc_->SetY(frame->absY_);
}

// ---------------------------------------------------------------- clipping

int Frame::CalculateClip(Frame* parent, Frame* frame, int)
{
    if (!parent || !frame || frame->isScrollButton_)
        return 0;
    const int sx = parent->scrollX_;
    const int sy = parent->scrollY_;
    const int left = frame->left_;
    const int top = frame->top_;
    // The clip origin is relative to the frame, while the sizes come from overlapping the frame
    // with the scrolled window. With left 10, width 50, scroll 30 and parent width 100, the clip
    // starts at 20 and is min(60, 130) - max(10, 30) = 30 wide. A frame outside the window gets a
    // zero or negative size.
    frame->SetClipX(std::max(0, sx - left));
    frame->SetClipY(std::max(0, sy - top));
    frame->SetClipWidth(std::min(left + frame->width_, sx + parent->width_) - std::max(left, sx));
    frame->SetClipHeight(std::min(top + frame->height_, sy + parent->height_) - std::max(top, sy));
    frame->insideClip_ = frame->clipWidth_ > 0 && frame->clipHeight_ > 0 ? 1 : 0;
    // Containers keep their own visibility; other frames are shown or hidden by the clip result.
    if (!frame->isContainer_)
        frame->SetVisibleFromTree(frame->insideClip_);
    return frame->insideClip_;
}

void Frame::UpdateClipFlag(int value)
{
    if (clipWhole_ == 0 && clipX_ == left_ && clipY_ == top_ && clipWidth_ == width_ && clipHeight_ == height_)
        clipWhole_ = 1;
    else
        clipWhole_ = value;
}

void Frame::RecalculateChildren(Frame* frame, Node* node)
{
    if (!frame || !node)
        return;
    // Only direct children are recalculated. Watches protect the loop if recalculating one child
    // removes another.
    std::vector<Watch> children;
    for (Node* child : node->Children())
        children.emplace_back(child->GetValue());
    for (const Watch& child : children)
        if (child.Alive())
            Recalculate(0, child.frame);
}

void Frame::RecalculateSubtree()
{
    RecalculateChildren(this, node_);
}

void Frame::CalculateScrollExtent(Frame* frame)
{
    if (!frame)
        return;
    int right = 0;
    int bottom = 0;
    if (frame->node_) {
        for (Node* child : frame->node_->Children()) {
            const Frame* c = child->GetValue();
            right = std::max(right, c->left_ + c->width_);
            bottom = std::max(bottom, c->top_ + c->height_);
        }
    }
    // The old extent is kept because the scroll steps below are measured against it.
    const int oldWidth = frame->contentWidth_;
    const int oldHeight = frame->contentHeight_;
    frame->contentHeight_ =
        static_cast<unsigned>(frame->height_) > static_cast<unsigned>(bottom) ? frame->height_ : bottom;
    frame->contentWidth_ = static_cast<unsigned>(frame->width_) > static_cast<unsigned>(right) ? frame->width_ : right;
    // The step is zero while content remains beyond the window's right edge; otherwise it is the
    // change in extent. With width 100 and scroll 50, content shrinking from 180 to 150 gives -30,
    // whereas content of 200 gives 0.
    frame->scrollStepX_ = static_cast<unsigned>(frame->contentWidth_) > static_cast<unsigned>(frame->scrollX_ + frame->width_)
                              ? 0
                              : frame->contentWidth_ - oldWidth;
    frame->scrollStepY_ =
        static_cast<unsigned>(frame->contentHeight_) > static_cast<unsigned>(frame->scrollY_ + frame->height_)
            ? 0
            : frame->contentHeight_ - oldHeight;
}

// ---------------------------------------------------------------- point tests

int Frame::InRect(int x, int y, int rx, int ry, int rw, int rh)
{
    // The right and bottom edges are outside: a rectangle at 10 with width 5 covers 10 to 14.
    return rx <= x && x < rx + rw && ry <= y && y < ry + rh ? 1 : 0;
}

int Frame::InFrame(int x, int y, Frame* frame)
{
    if (!frame)
        ThrowError("\\Frame::_value", "\\Frame*", "\\BOOL Frame::InFrame(int _x, int _y, Frame* _value)",
                   "Ptr is null!!!");
    int left = frame->absX_;
    int top = frame->absY_;
    int width = frame->width_;
    int height = frame->height_;
    // Unless the frame counts as wholly visible, only its clipped part can be hit; the clip origin
    // is an offset from the absolute position.
    if (frame->clipWhole_ != 1) {
        left += frame->clipX_;
        top += frame->clipY_;
        width = frame->clipWidth_;
        height = frame->clipHeight_;
    }
    return left <= x && x <= left + width && top <= y && y <= top + height ? 1 : 0;
}
