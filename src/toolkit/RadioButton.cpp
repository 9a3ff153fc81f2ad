// Radio buttons: the group registry, checking and unchecking, and the click
// and Enter handling of their items.
#include "toolkit/RadioButton.hpp"

#include "shell/Keyboard.hpp"
#include "shell/NumberText.hpp"
#include "shell/XMLFile.hpp"

#include <new>

namespace {

// Keeps radio buttons in one shared registry keyed by group, so that choosing one can clear the
// others. The constructor registers the button, builds its list item and binds the item's click
// and key events to OnClick and OnKey. Both lead to Choose, which unchecks the whole group, checks
// this button and reports the change through the item. The registry holds plain pointers, so a
// button has to leave it before it is destroyed.
constexpr int kEnterKey = 0x1C;
constexpr int kPadEnterKey = 0x9C;

} // namespace

RadioButton::Registry& RadioButton::GetRegistry()
{
    // Built on first use, so it exists before the first button registers, whatever the order in
    // which globals are set up.
    static Registry registry;
    return registry;
}

RadioButton::RadioButton(ObjectInfo info, Frame* parent, int x, int y, int zorder, std::string caption, int group,
                         int style)
    : Object(std::move(info))
    , group_(group)
    , parent_(parent)
{
    Register();
    checked_ = 0;
    // Needed before the item is built, because UncheckedPicture puts the style into the file name.
    style_ = style;
    try {
        item_ = std::make_unique<ListItem>(ObjectInfo("\\RadioButton::radiobutton", "\\ListItem*",
                                                      "\\RadioButton() - constructor", "RadioButton"),
                                           parent_, x, y, zorder, std::move(caption), UncheckedPicture(), "",
                                           kCaptionColor);
    } catch (const std::bad_alloc&) {
        // The destructor does not run for an object whose constructor throws, so the entry has to
        // be taken out by hand.
        Unregister();
        ThrowError("\\RadioButton::radiobutton", "\\ListItem*", "\\RadioButton() - constructor", "Ptr is null!!!");
    } catch (...) {
        // A button that was never built must not stay in its group.
        Unregister();
        throw;
    }
    item_->SetCaptionAlign(2);
    Update();
}

RadioButton::~RadioButton()
{
    // Comes before the item is deleted, because UncheckGroup uses the item of every registered
    // button.
    Unregister();
    item_.reset();
}

void RadioButton::Register()
{
    try {
        // Removing an earlier entry first keeps a button in the registry once, even if it
        // registers again.
        Unregister();
        GetRegistry().insert({group_, this});
    } catch (...) {
        // The error record stays queued.
    }
}

void RadioButton::Unregister()
{
    try {
        Registry& registry = GetRegistry();
        for (auto it = registry.begin(); it != registry.end(); ++it) {
            // Searched by pointer rather than by group. The erase invalidates the iterator, so the
            // walk ends right there.
            if (it->second == this) {
                registry.erase(it);
                return;
            }
        }
    } catch (...) {
        // The error record stays queued.
    }
}

std::string RadioButton::CheckedPicture() const
{
    // Style 2 gives the file name active2.bmp, and unactive2.bmp for the unchecked state.
    return XMLFile::ExpandPath("$CurrentDir\\$RadioButton") + "active" + IntToStr(style_) + ".bmp";
}

std::string RadioButton::UncheckedPicture() const
{
    return XMLFile::ExpandPath("$CurrentDir\\$RadioButton") + "unactive" + IntToStr(style_) + ".bmp";
}

void RadioButton::Update()
{
    item_->SetEvent(kEventMouseClick, EventInfo(&RadioButton::OnClick, this));
    item_->SetEvent(kEventKeyboard, EventInfo(&RadioButton::OnKey, this));
    item_->SetStateSurfaces(0);
    item_->Update();
}

void RadioButton::SetChecked(int checked)
{
    if (checked_ == 0 && checked == 1) {
        // Both pictures change within one update. They are the same file, so the check mark stays
        // put whether the item is selected or not.
        item_->BeginUpdate(1);
        item_->SetUnactivePicture(CheckedPicture());
        item_->SetActivePicture(CheckedPicture());
        item_->Select(1);
        item_->EndUpdate();
        // Set only after the item has followed, so an exception above leaves the old state and the
        // call can be repeated.
        checked_ = 1;
    }
    if (checked_ == 1 && checked == 0) {
        item_->BeginUpdate(1);
        item_->SetUnactivePicture(UncheckedPicture());
        item_->SetActivePicture(UncheckedPicture());
        item_->Select(0);
        item_->EndUpdate();
        checked_ = 0;
    }
}

void RadioButton::UncheckGroup(int group)
{
    const auto [first, last] = GetRegistry().equal_range(group);
    for (auto it = first; it != last; ++it) {
        RadioButton& button = *it->second;
        button.SetChecked(0);
        // SetChecked does nothing for a button that is already unchecked, yet its item may still
        // be selected, so that is cleared separately.
        if (button.item_->GetSelected() == 1)
            button.item_->Select(0);
    }
}

void RadioButton::Choose()
{
    UncheckGroup(group_);
    // The group walk has just unchecked this button too, so a registered button ends up checked: a
    // click on the checked one goes 1, 0, 1 and cannot switch it off.
    SetChecked(checked_ == 0 ? 1 : 0);
    item_->Select(1);
    // The handlers may delete this button.
    item_->OnChange();
}

void RadioButton::OnClick(void* button)
{
    if (button)
        static_cast<RadioButton*>(button)->Choose();
}

void RadioButton::OnKey(void* button)
{
    // The keyboard event arrives for other keys as well; only a stroke of one of the two Enter
    // keys chooses the button.
    if (button && (Keyboard::IsKeyStroke(kEnterKey) || Keyboard::IsKeyStroke(kPadEnterKey)))
        static_cast<RadioButton*>(button)->Choose();
}

void RadioButton::SetLeft(int left)
{
    item_->SetLeft(left);
    // The item is placed first, then recalculated from its new left, and its notify frame, if it
    // has one, is marked changed.
    Frame::Recalculate(1, item_.get());
    if (Frame* notify = item_->GetNotifyFrame())
        notify->SetChanged(1);
}

void RadioButton::SetTabStop(int tabStop)
{
    item_->SetTabStop(tabStop);
}

int RadioButton::GetWidth() const
{
    return item_->GetWidth();
}
