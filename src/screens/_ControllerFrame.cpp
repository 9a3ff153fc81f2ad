// The controller settings screen.
#include "screens/_ControllerFrame.hpp"

#include "screens/MenuFrame.hpp"
#include "shell/Keyboard.hpp"
#include "shell/Settings.hpp"
#include "toolkit/Container.hpp"
#include "toolkit/Label.hpp"
#include "toolkit/ListItems.hpp"
#include "toolkit/Picture.hpp"

namespace {

// Lets the player choose keys for five actions and keeps the codes being edited in a file-wide
// record. Clicking an action row runs StartCapture, which clears its code, shows dots and disables
// the other rows. The list's keyboard callback, OnMenuKey, then looks at the struck key on each
// run until one is acceptable, stores it in the record and ends the capture. Apply copies the five
// codes into the settings and saves them; back leaves without storing, and the next Create reads
// the settings again.
constexpr const char* kClass = "_ControllerFrame";

constexpr const char* kKeyHelp = "Help: Click to change key.";
constexpr const char* kApplyHelp = "Help: Click to save you settings.";
constexpr const char* kBackHelp = "Help: Return to previous menu.";
constexpr const char* kPressHelp = "Help: Press a key.";
constexpr const char* kSavedHelp = "Help: Settings saved.";
// Stands in the caption while a key is awaited. OnMenuKey names it as the text to replace, so both
// places must use this constant.
constexpr const char* kCapturing = "...";

// The screen's widgets, built by Create and deleted by Destroy, and what it
// keeps while it is shown.
struct ControllerFrameState {
    Picture* picturelogo = nullptr;
    ListItems* mainmenu = nullptr;
    ListItem* left_item = nullptr;
    ListItem* right_item = nullptr;
    ListItem* up_item = nullptr;
    ListItem* down_item = nullptr;
    ListItem* select_item = nullptr;
    ListItem* apply_item = nullptr;
    ListItem* back_item = nullptr;
    Label* tooltip = nullptr;

    // The codes being edited, apart from the settings until apply. 0 means no key, which is also
    // the state of an action during its capture.
    int left_key = 0;
    int right_key = 0;
    int up_key = 0;
    int down_key = 0;
    int fire_key = 0;
    // 1 from StartCapture until EndCapture, otherwise 0.
    int capturing = 0;
    // The item whose click or Enter started the capture under way.
    ListItem* capture_item = nullptr;
    // Set by APPLY: the confirmation stays until another item's help replaces it.
    bool savedShown = false;
    // While the capture's click runs again from the list's keyboard callback.
    bool repeatingCapture = false;
};
ControllerFrameState state;

// The working code of the action an item's caption names; null for the
// other items.
int* CodeOf(const ListItem* item)
{
    if (!item)
        return nullptr;
    const std::string caption = item->GetCaptionLine(0);
    if (caption == "LEFT")
        return &state.left_key;
    if (caption == "RIGHT")
        return &state.right_key;
    if (caption == "UP")
        return &state.up_key;
    if (caption == "DOWN")
        return &state.down_key;
    if (caption == "SELECT BLOCK")
        return &state.fire_key;
    return nullptr;
}

const char* HelpOf(const ListItem* item)
{
    // Tested before the item, even a null one, so "Press a key" stays whichever row is hovered
    // during a capture.
    if (state.capturing == 1)
        return kPressHelp;
    if (!item)
        return nullptr;
    if (item == state.apply_item)
        return kApplyHelp;
    if (item == state.back_item)
        return kBackHelp;
    if (CodeOf(item))
        return kKeyHelp;
    return nullptr;
}

void ShowHelpOf(const ListItem* item)
{
    const char* text = HelpOf(item);
    if (!text)
        return;
    // OnMenuKey calls this while apply is still the current row; without the test the save's
    // outcome would give way to the row's help.
    if (state.savedShown && item == state.apply_item)
        return;
    state.savedShown = false;
    menu::SetTooltip(state.tooltip, text);
}

void KeyHint(void* screen, ListItem* item, int code)
{
    // An action whose code has no name, such as 0 during its capture, ignores the hover: neither
    // the label nor the current item changes.
    if (!screen || _ControllerFrame::KeyName(code).empty())
        return;
    ShowHelpOf(item);
    menu::HoverItem(state.mainmenu, item);
}

void ButtonHint(void* screen, ListItem* item)
{
    if (!screen)
        return;
    ShowHelpOf(item);
    menu::HoverItem(state.mainmenu, item);
}

// The code comes by reference because it is cleared at the end. This runs once for the click and
// again from OnMenuKey while the capture lasts, so every step must bear repeating.
void StartCapture(void* argument, int& code)
{
    if (!argument)
        return;
    auto* item = static_cast<ListItem*>(argument);
    // Must be read before the code is cleared, as SetCaptionLines takes the old key's name as the
    // text to replace.
    const std::string name = _ControllerFrame::KeyName(code);
    state.capturing = 1;
    state.capture_item = item;
    state.savedShown = false;
    menu::SetTooltip(state.tooltip, kPressHelp);
    item->SetCaptionLines(kCapturing, ListItem::kReplaceLine, name);
    // Selected once when the capture starts: selecting again on every pass
    // would restart the item sound on every pass.
    if (!state.repeatingCapture)
        item->Select(1);
    if (state.mainmenu) {
        // The capture is the clicked item's even when the hover did not make
        // it current (an action without a named key).
        state.mainmenu->SetCurrentItem(item);
        // Has to come before the item itself is enabled again, since OnMenuKey accepts a key only
        // while the capturing item is enabled.
        state.mainmenu->DisableItems();
    }
    // Its own item takes the key that ends the capture, whatever the pointer
    // or Tab did to its selection meanwhile.
    item->SetEnabled(1);
    // Clearing does two things: the action's former key counts as free again, so it may be chosen
    // once more, and the nameless code tells OnMenuKey that a key is still awaited.
    code = 0;
}

// Changes only the record; enabling the rows again is a separate step, taken in OnMenuKey when a
// key is accepted.
void EndCapture()
{
    state.capturing = 0;
    state.capture_item = nullptr;
}

} // namespace

_ControllerFrame::_ControllerFrame(ObjectInfo info, Container* desktop)
    : Sheet(std::move(info))
    , desktop_(desktop)
{
    // Clears pointers an earlier instance may have left in the record. The key codes are not
    // touched here, as Create loads them.
    state.picturelogo = nullptr;
    state.mainmenu = nullptr;
    state.left_item = state.right_item = state.up_item = state.down_item = state.select_item = state.apply_item =
        state.back_item = nullptr;
    state.tooltip = nullptr;
    Register(kName, this);
}

_ControllerFrame::~_ControllerFrame()
{
    Unregister(kName);
}

void _ControllerFrame::ResetState()
{
    state = ControllerFrameState{};
}

void _ControllerFrame::OnShow()
{
    Create();
}

void _ControllerFrame::OnHide()
{
    Destroy();
}

std::string _ControllerFrame::KeyName(int code)
{
    // An empty result means the code cannot serve as a key, and KeyHint and OnMenuKey both test
    // for it. The arrows are named here by code; other codes go through KeyToChar, where a
    // negative answer means no character.
    switch (code) {
    case 0:
        return "";
    case 0xCB:
        return "ARROW LEFT";
    case 0xCD:
        return "ARROW RIGHT";
    case 0xC8:
        return "ARROW UP";
    case 0xD0:
        return "ARROW DOWN";
    default:
        break;
    }
    const int character = Keyboard::KeyToChar(code);
    if (character < 0)
        return "";
    // A lone blank would be invisible in the caption.
    if (character == ' ')
        return "SPACE";
    return std::string(1, static_cast<char>(character));
}

int _ControllerFrame::IsKeyFree(int code)
{
    // All five actions are compared, the one being captured included, but its code is 0 by then.
    // While LEFT gives up 0xCB, that key is free for it again, whereas 0xCD held by RIGHT is
    // refused.
    for (int key : {state.left_key, state.right_key, state.up_key, state.down_key, state.fire_key}) {
        if (key == code)
            return 0;
    }
    return 1;
}

void _ControllerFrame::Create()
{
    // Destroy clears only the capture's item, so a capture cut short by hiding the screen is ended
    // here.
    EndCapture();
    state.savedShown = false;
    // Taking the settings afresh drops whatever was changed and not applied on an earlier visit.
    state.left_key = GetLeftKey();
    state.right_key = GetRightKey();
    state.up_key = GetUpKey();
    state.down_key = GetDownKey();
    state.fire_key = GetFireKey();
    Sheet* self = this;

    state.picturelogo = menu::CreateLogo(*this, kClass, desktop_);
    state.mainmenu =
        menu::NewWidget<ListItems>(*this, kClass, "mainmenu", "ListItems",
                                   menu::WidgetRecord(kClass, "mainmenu", "ListItems"), desktop_, 0, 50, 10000);
    const std::string keys = menu::PicturePath("keys.bmp");
    struct KeyItem {
        // A reference to the pointer in the record, so the loop below fills state.left_item and
        // its neighbours even though the table is const.
        ListItem*& item;
        const char* caption;
        int code;
    };
    // The table's order is the order of the rows.
    const KeyItem keyItems[] = {
        {state.left_item, "LEFT", GetLeftKey()},
        {state.right_item, "RIGHT", GetRightKey()},
        {state.up_item, "UP", GetUpKey()},
        {state.down_item, "DOWN", GetDownKey()},
        {state.select_item, "SELECT BLOCK", GetFireKey()},
    };
    for (const KeyItem& entry : keyItems) {
        entry.item = state.mainmenu->InsertItem(entry.caption, keys, keys);
        entry.item->SetCaptionLines(KeyName(entry.code), ListItem::kAppendLine, "");
    }
    state.apply_item =
        state.mainmenu->InsertItem("APPLY", menu::PicturePath("apply.bmp"), menu::PicturePath("apply.bmp"));
    state.back_item =
        state.mainmenu->InsertItem("BACK", menu::ListItemPath("unactive.bmp"), menu::ListItemPath("active.bmp"));
    ListItem* const all[] = {state.left_item,   state.right_item, state.up_item,  state.down_item,
                             state.select_item, state.apply_item, state.back_item};
    for (ListItem* item : all)
        item->SetCaptionAlign(4);
    state.mainmenu->SetWidth(GetScreenWidth());
    CalculateMenu();
    for (ListItem* item : all)
        item->SetTabStop(1);

    // Hover handlers get the screen but click handlers get their own item, because StartCapture
    // casts its argument to ListItem*. Mixing them up would compile, as both travel as void*.
    state.left_item->SetEvent(kEventMouseFocus, EventInfo(&OnLeftHint, self));
    state.left_item->SetEvent(kEventMouseClick, EventInfo(&OnLeftClick, state.left_item));
    state.right_item->SetEvent(kEventMouseFocus, EventInfo(&OnRightHint, self));
    state.right_item->SetEvent(kEventMouseClick, EventInfo(&OnRightClick, state.right_item));
    state.up_item->SetEvent(kEventMouseFocus, EventInfo(&OnUpHint, self));
    state.up_item->SetEvent(kEventMouseClick, EventInfo(&OnUpClick, state.up_item));
    state.down_item->SetEvent(kEventMouseFocus, EventInfo(&OnDownHint, self));
    state.down_item->SetEvent(kEventMouseClick, EventInfo(&OnDownClick, state.down_item));
    state.select_item->SetEvent(kEventMouseFocus, EventInfo(&OnSelectBlockHint, self));
    state.select_item->SetEvent(kEventMouseClick, EventInfo(&OnSelectBlockClick, state.select_item));
    // Captures depend on this callback: the click only begins one, and the key is taken in
    // OnMenuKey. The list is passed as ListItems*, the type it is cast back to.
    ListItems::SetListEvent(kEventKeyboard, EventInfo(&OnMenuKey, state.mainmenu));
    state.apply_item->SetEvent(kEventMouseClick, EventInfo(&OnApplyClick, self));
    state.apply_item->SetEvent(kEventMouseFocus, EventInfo(&OnApplyHint, self));
    state.back_item->SetEvent(kEventMouseClick, EventInfo(&OnBackClick, self));
    state.back_item->SetEvent(kEventMouseFocus, EventInfo(&OnBackHint, self));

    menu::FinishCreate(desktop_);
    state.tooltip = menu::CreateTooltip(*this, kClass, desktop_, state.mainmenu, kKeyHelp);
}

void _ControllerFrame::Destroy()
{
    // Done before the deletions, so that the focus does not stay on a widget that is about to go.
    Frame::SetFocusFrame(nullptr);
    // The item goes with the list; a null here makes OnMenuKey stop before using it.
    state.capture_item = nullptr;
    menu::DeleteAndNull(state.picturelogo);
    menu::DeleteAndNull(state.mainmenu);
    menu::DeleteAndNull(state.tooltip);
}

void _ControllerFrame::CalculateMenu()
{
    menu::PlaceMenu(*this, kClass, state.mainmenu, state.picturelogo);
}

void _ControllerFrame::OnLeftHint(void* screen)
{
    KeyHint(screen, state.left_item, state.left_key);
}

void _ControllerFrame::OnRightHint(void* screen)
{
    KeyHint(screen, state.right_item, state.right_key);
}

void _ControllerFrame::OnUpHint(void* screen)
{
    KeyHint(screen, state.up_item, state.up_key);
}

void _ControllerFrame::OnDownHint(void* screen)
{
    KeyHint(screen, state.down_item, state.down_key);
}

void _ControllerFrame::OnSelectBlockHint(void* screen)
{
    KeyHint(screen, state.select_item, state.fire_key);
}

void _ControllerFrame::OnApplyHint(void* screen)
{
    ButtonHint(screen, state.apply_item);
}

void _ControllerFrame::OnBackHint(void* screen)
{
    ButtonHint(screen, state.back_item);
}

// The five click handlers differ only in the code they hand over; OnMenuKey later finds the same
// one through the item's caption.
void _ControllerFrame::OnLeftClick(void* item)
{
    StartCapture(item, state.left_key);
}

void _ControllerFrame::OnRightClick(void* item)
{
    StartCapture(item, state.right_key);
}

void _ControllerFrame::OnUpClick(void* item)
{
    StartCapture(item, state.up_key);
}

void _ControllerFrame::OnDownClick(void* item)
{
    StartCapture(item, state.down_key);
}

void _ControllerFrame::OnSelectBlockClick(void* item)
{
    StartCapture(item, state.fire_key);
}

void _ControllerFrame::OnMenuKey(void* list)
{
    if (!list)
        return;
    // The help follows the current row first, whether or not a capture is under way.
    ListItem* cur = static_cast<ListItems*>(list)->GetCurrentItem();
    if (cur && state.tooltip)
        ShowHelpOf(cur);
    ListItem* const item = state.capture_item;
    if (state.capturing != 1 || !item)
        return;
    // The capture's own click runs again: the item keeps "..." and its code 0.
    state.repeatingCapture = true;
    // Leads back to StartCapture, which sets the help, the current item and the enabled states
    // again in case the pointer or Tab changed them since the last run. The flag around it keeps
    // the item from being selected anew.
    item->OnMouseClick();
    state.repeatingCapture = false;
    if (item->GetEnabled() != 1)
        return;
    int* code = CodeOf(item);
    // Goes on only while the action still has no named key.
    if (!code || !KeyName(*code).empty())
        return;
    const int k = Keyboard::GetStrokeKey();
    // A refused key simply leaves the capture waiting. Enter is refused because it can start a
    // capture itself, as are codes outside 0 to 0xFF, keys without a name and keys in use: with UP
    // on 0xC8, striking that key for LEFT changes nothing.
    if (k < 0 || k > 0xFF || k == menu::kKeyEnter || KeyName(k).empty() || IsKeyFree(k) == 0)
        return;
    item->SetCaptionLines(KeyName(k), ListItem::kReplaceLine, kCapturing);
    item->Select(1);
    *code = k;
    // Undoes the DisableItems of StartCapture for the whole list. The new code is so far only in
    // the record.
    static_cast<ListItems*>(list)->EnableItems(1);
    EndCapture();
    menu::SetTooltip(state.tooltip, kKeyHelp);
}

void _ControllerFrame::OnApplyClick(void* screen)
{
    EndCapture();
    if (!screen)
        return;
    // All five are stored before the save in the call below, which could not include them
    // otherwise.
    SetLeftKey(state.left_key);
    SetRightKey(state.right_key);
    SetUpKey(state.up_key);
    SetDownKey(state.down_key);
    SetFireKey(state.fire_key);
    menu::ShowSaveResult(state.tooltip, static_cast<Sheet*>(screen)->SaveControllerInfo(), kSavedHelp);
    // Set whether or not the save succeeded, so a failure message stays as long as a confirmation
    // would.
    state.savedShown = true;
}

void _ControllerFrame::OnBackClick(void* screen)
{
    // Ended even for a null screen, for which Transition then does nothing. Unlike the audio
    // screen's back, this stores no choices.
    EndCapture();
    menu::Transition(screen, kName, "_OptionsFrame");
}
