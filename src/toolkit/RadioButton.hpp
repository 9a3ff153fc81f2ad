// A radio button: a list item showing the check picture of its style and a
// caption, a checked flag and a group. Buttons of one group are kept in a
// class-wide registry; a click on the item, or Enter while it has the focus,
// leaves that button the one checked in its group and raises the item's
// event 16.
#pragma once

#include "shell/Object.hpp"
#include "toolkit/ListItem.hpp"

#include <map>
#include <memory>
#include <string>

class RadioButton : public Object {
public:
    using Registry = std::multimap<int, RadioButton*>;

    static constexpr int kCaptionColor = 0xFFFF00;

    // Registers the button in its group and builds its item unchecked.
    RadioButton(ObjectInfo info, Frame* parent, int x, int y, int zorder, std::string caption, int group, int style);
    // Leaves the group, then deletes the item.
    ~RadioButton() override;

    // Binds the click and key handling on the item, turns its snapshots off
    // and updates it.
    void Update() override;

    // 1 checks, 0 unchecks: both pictures of the item follow, and the item
    // is selected or deselected. Any other call changes nothing.
    void SetChecked(int checked);
    int GetChecked() const { return checked_; }
    ListItem* GetItem() const { return item_.get(); }
    int GetGroup() const { return group_; }
    // Unchecks every button of the group and deselects its item.
    static void UncheckGroup(int group);

    void SetLeft(int left);
    void SetTabStop(int tabStop);
    int GetWidth() const;

    // The item's click and keyboard callbacks; the argument is the button.
    static void OnClick(void* button);
    static void OnKey(void* button);

    void Register();
    void Unregister();

    // "$CurrentDir\$RadioButton" + "active" or "unactive" + style + ".bmp".
    std::string CheckedPicture() const;
    std::string UncheckedPicture() const;

private:
    static Registry& GetRegistry();
    // Unchecks the group, checks this button, selects its item and raises
    // the item's event 16.
    void Choose();

    std::unique_ptr<ListItem> item_;
    int checked_ = 0;
    int group_;
    int style_ = 0;
    Frame* parent_;
};
