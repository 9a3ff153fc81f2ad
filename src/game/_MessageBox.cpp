// The message box.
#include "game/_MessageBox.hpp"

#include "shell/XMLFile.hpp"
#include "toolkit/Label.hpp"

#include <new>

namespace {

// Lays out a message and its answer labels inside a parent frame and rebuilds them whenever the
// text changes. Create is the centre: the constructor, Update and SetMessage all go through it,
// and it deletes the old labels before it makes new ones, so label pointers taken earlier become
// invalid. The labels start hidden and appear through Show. The parent is a plain pointer that
// Create and Show call through, so it must still exist when they run.
std::string Picture(const char* file)
{
    return XMLFile::ExpandPath("$CurrentDir\\$Picture") + file;
}

// Nulling matters as much as deleting: Create may build only some labels afterwards, and Show, the
// getters and the next DestroyControls rely on null for those not built.
template <typename T>
void DeleteAndNull(T*& pointer)
{
    delete pointer;
    pointer = nullptr;
}

} // namespace

_MessageBox::_MessageBox(ObjectInfo info, Frame* parent, std::string message, int mode)
    : Object(std::move(info))
    , parent_(parent)
    , mode_(mode)
    , message_(std::move(message))
{
    Create();
}

_MessageBox::~_MessageBox()
{
    DestroyControls();
}

void _MessageBox::Update()
{
    Create();
}

ObjectInfo _MessageBox::Record(const char* member) const
{
    return ObjectInfo(std::string("\\\\_MessageBox::") + member, "\\\\Label*", "\\\\void _MessageBox(...)", "Label");
}

// The label starts at 0, 0 because its position depends on its own size; Create moves it once that
// can be read.
Label* _MessageBox::MakeLabel(const char* member, const char* caption, int zorder)
{
    Label* label = nullptr;
    try {
        label = new Label(Record(member), parent_, 0, 0, zorder, caption);
    } catch (const std::bad_alloc&) {
        ThrowError(std::string("\\_MessageBox::") + member, "\\Label*", "void _MessageBox::Create()",
                   "Ptr is null!!!");
    }
    return label;
}

void _MessageBox::Create()
{
    DestroyControls();
    if (!parent_)
        return;
    const int pw = parent_->GetWidth();
    const int ph = parent_->GetHeight();
    const int z = parent_->GetZOrder() + kZOffset;

    // Every answer: a tab stop, enabled, yellow with red while selected,
    // hidden, no background while selected.
    const auto answerLooks = [](Label& label, int left, int top) {
        label.BeginUpdate(1);
        label.SetLeft(left);
        label.SetTop(top);
        label.SetTabStop(1);
        label.SetEnabled(1);
        label.SetActiveFillPicture(Picture("red_gradient.bmp"));
        label.SetFillPicture(Picture("yellow_gradient.bmp"));
        label.Show(0);
        label.SetActiveBackgroundColor(0);
        label.EndUpdate();
    };

    message_label_ = MakeLabel("message_label", message_.c_str(), z);
    Label& message = *message_label_;
    message.BeginUpdate(1);
    const int mw = message.GetWidth();
    const int mh = message.GetHeight();
    // Centred, or at 0 when the message is as large as the parent or larger: a parent 640 wide and
    // a message 200 wide give 220.
    const int ml = pw > mw ? (pw - mw) / 2 : 0;
    const int mt = ph > mh ? (ph - mh) / 2 : 0;
    message.SetLeft(ml);
    message.SetTop(mt);
    message.GetFont()->SetFillPicture(Picture("blue_gradient.bmp"));
    message.SetEnabled(0);
    message.Show(0);
    message.EndUpdate();

    // A mode other than these two leaves the message without answers.
    if (mode_ == kYesNo) {
        yes_ = MakeLabel("yes", "Yes", z);
        // With a message 200 wide and "Yes" 30 wide, 75 > 30 gives ml + 45, so the label ends at
        // ml + 75. With a message 100 wide, 25 > 30 fails and "Yes" starts at the message's left
        // edge.
        const int yw = yes_->GetWidth();
        // The right edge of "Yes" 25 pixels left of the message's centre.
        const int yesLeft = mw / 2 - kAnswerGap > yw ? ml + (mw / 2 - kAnswerGap - yw) : ml;
        answerLooks(*yes_, yesLeft, mt + mh + kAnswerTop);

        no_ = MakeLabel("no", "No", z);
        // In a message 20 wide, 35 is not more than a "No" 40 wide, so it starts at ml + 40
        // instead of ml + 35.
        const int nw = no_->GetWidth();
        // "No" starts 25 pixels right of the message's centre.
        const int noLeft = ml + (mw / 2 + kAnswerGap > nw ? mw / 2 + kAnswerGap : nw);
        answerLooks(*no_, noLeft, mt + mh + kAnswerTop);

        // Enter answers "Yes" unless the player moves to "No".
        yes_->Select(1);
        Frame::SetFocusFrame(yes_);
    } else if (mode_ == kOk) {
        // "OK" is centred in the parent, not on the message, and its top comes from its own
        // height. With a parent 480 high and both labels 20 high, that is 230 + 20 + 20 = 270,
        // which is 20 below the message. This mode leaves the focus alone.
        ok_ = MakeLabel("ok", "OK", z);
        const int ow = ok_->GetWidth();
        const int oh = ok_->GetHeight();
        const int okLeft = pw > ow ? (pw - ow) / 2 : 0;
        const int okTop = (ph > oh ? (ph - oh) / 2 : 0) + mh + kAnswerTop;
        answerLooks(*ok_, okLeft, okTop);
    }
}

void _MessageBox::SetMessage(std::string text)
{
    message_ = std::move(text);
    Update();
}

void _MessageBox::Show(int show)
{
    if (message_label_)
        message_label_->Show(show);
    for (Label* answer : {yes_, no_, ok_}) {
        if (!answer)
            continue;
        answer->SetTabStop(show);
        answer->Show(show);
    }
    // The labels are drawn into the parent: it is composed again.
    if (parent_)
        parent_->SetChanged(1);
}

void _MessageBox::DestroyControls()
{
    DeleteAndNull(message_label_);
    DeleteAndNull(yes_);
    DeleteAndNull(no_);
    DeleteAndNull(ok_);
}
