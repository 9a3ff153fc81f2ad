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

constexpr const char* kClass = "_ControllerFrame";

constexpr const char* kKeyHelp = "Help: Click to change key.";
constexpr const char* kApplyHelp = "Help: Click to save you settings.";
constexpr const char* kBackHelp = "Help: Return to previous menu.";
constexpr const char* kPressHelp = "Help: Press a key.";
constexpr const char* kSavedHelp = "Help: Settings saved.";
constexpr const char* kCapturing = "...";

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

int left_key = 0;
int right_key = 0;
int up_key = 0;
int down_key = 0;
int fire_key = 0;
int capturing = 0;
// The item whose click or Enter started the capture under way.
ListItem* capture_item = nullptr;
// Set by APPLY: the confirmation stays until another item's help replaces it.
bool savedShown = false;
// While the capture's click runs again from the list's keyboard callback.
bool repeatingCapture = false;

// The working code of the action an item's caption names; null for the
// other items.
int* CodeOf(const ListItem* item)
{
    if (!item)
        return nullptr;
    const std::string caption = item->GetCaptionLine(0);
    if (caption == "LEFT")
        return &left_key;
    if (caption == "RIGHT")
        return &right_key;
    if (caption == "UP")
        return &up_key;
    if (caption == "DOWN")
        return &down_key;
    if (caption == "SELECT BLOCK")
        return &fire_key;
    return nullptr;
}

const char* HelpOf(const ListItem* item)
{
    if (capturing == 1)
        return kPressHelp;
    if (!item)
        return nullptr;
    if (item == apply_item)
        return kApplyHelp;
    if (item == back_item)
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
    if (savedShown && item == apply_item)
        return;
    savedShown = false;
    menu::SetTooltip(tooltip, text);
}

void KeyHint(void* screen, ListItem* item, int code)
{
    if (!screen || _ControllerFrame::KeyName(code).empty())
        return;
    ShowHelpOf(item);
    menu::HoverItem(mainmenu, item);
}

void ButtonHint(void* screen, ListItem* item)
{
    if (!screen)
        return;
    ShowHelpOf(item);
    menu::HoverItem(mainmenu, item);
}

void StartCapture(void* argument, int& code)
{
    if (!argument)
        return;
    auto* item = static_cast<ListItem*>(argument);
    const std::string name = _ControllerFrame::KeyName(code);
    capturing = 1;
    capture_item = item;
    savedShown = false;
    menu::SetTooltip(tooltip, kPressHelp);
    item->SetCaptionLines(kCapturing, ListItem::kReplaceLine, name);
    // Selected once when the capture starts: selecting again on every pass
    // would restart the item sound on every pass.
    if (!repeatingCapture)
        item->Select(1);
    if (mainmenu) {
        // The capture is the clicked item's even when the hover did not make
        // it current (an action without a named key).
        mainmenu->SetCurrentItem(item);
        mainmenu->DisableItems();
    }
    // Its own item takes the key that ends the capture, whatever the pointer
    // or Tab did to its selection meanwhile.
    item->SetEnabled(1);
    code = 0;
}

void EndCapture()
{
    capturing = 0;
    capture_item = nullptr;
}

} // namespace

_ControllerFrame::_ControllerFrame(ObjectInfo info, Container* desktop)
    : Sheet(std::move(info))
    , desktop_(desktop)
{
    picturelogo = nullptr;
    mainmenu = nullptr;
    left_item = right_item = up_item = down_item = select_item = apply_item = back_item = nullptr;
    tooltip = nullptr;
    Register(kName, this);
}

_ControllerFrame::~_ControllerFrame()
{
    Unregister(kName);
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
    if (character == ' ')
        return "SPACE";
    return std::string(1, static_cast<char>(character));
}

int _ControllerFrame::IsKeyFree(int code)
{
    for (int key : {left_key, right_key, up_key, down_key, fire_key}) {
        if (key == code)
            return 0;
    }
    return 1;
}

void _ControllerFrame::Create()
{
    EndCapture();
    savedShown = false;
    left_key = GetLeftKey();
    right_key = GetRightKey();
    up_key = GetUpKey();
    down_key = GetDownKey();
    fire_key = GetFireKey();
    Sheet* self = this;

    picturelogo = menu::CreateLogo(*this, kClass, desktop_);
    mainmenu = menu::NewWidget<ListItems>(*this, kClass, "mainmenu", "ListItems",
                                          menu::WidgetRecord(kClass, "mainmenu", "ListItems"), desktop_, 0, 50, 10000);
    const std::string keys = menu::PicturePath("keys.bmp");
    struct KeyItem {
        ListItem*& item;
        const char* caption;
        int code;
    };
    const KeyItem keyItems[] = {
        {left_item, "LEFT", GetLeftKey()},  {right_item, "RIGHT", GetRightKey()},
        {up_item, "UP", GetUpKey()},        {down_item, "DOWN", GetDownKey()},
        {select_item, "SELECT BLOCK", GetFireKey()},
    };
    for (const KeyItem& entry : keyItems) {
        entry.item = mainmenu->InsertItem(entry.caption, keys, keys);
        entry.item->SetCaptionLines(KeyName(entry.code), ListItem::kAppendLine, "");
    }
    apply_item = mainmenu->InsertItem("APPLY", menu::PicturePath("apply.bmp"), menu::PicturePath("apply.bmp"));
    back_item = mainmenu->InsertItem("BACK", menu::ListItemPath("unactive.bmp"), menu::ListItemPath("active.bmp"));
    ListItem* const all[] = {left_item, right_item, up_item, down_item, select_item, apply_item, back_item};
    for (ListItem* item : all)
        item->SetCaptionAlign(4);
    mainmenu->SetWidth(GetScreenWidth());
    CalculateMenu();
    for (ListItem* item : all)
        item->SetTabStop(1);

    left_item->SetEvent(kEventMouseFocus, EventInfo(&OnLeftHint, self));
    left_item->SetEvent(kEventMouseClick, EventInfo(&OnLeftClick, left_item));
    right_item->SetEvent(kEventMouseFocus, EventInfo(&OnRightHint, self));
    right_item->SetEvent(kEventMouseClick, EventInfo(&OnRightClick, right_item));
    up_item->SetEvent(kEventMouseFocus, EventInfo(&OnUpHint, self));
    up_item->SetEvent(kEventMouseClick, EventInfo(&OnUpClick, up_item));
    down_item->SetEvent(kEventMouseFocus, EventInfo(&OnDownHint, self));
    down_item->SetEvent(kEventMouseClick, EventInfo(&OnDownClick, down_item));
    select_item->SetEvent(kEventMouseFocus, EventInfo(&OnSelectBlockHint, self));
    select_item->SetEvent(kEventMouseClick, EventInfo(&OnSelectBlockClick, select_item));
    ListItems::SetListEvent(kEventKeyboard, EventInfo(&OnMenuKey, mainmenu));
    apply_item->SetEvent(kEventMouseClick, EventInfo(&OnApplyClick, self));
    apply_item->SetEvent(kEventMouseFocus, EventInfo(&OnApplyHint, self));
    back_item->SetEvent(kEventMouseClick, EventInfo(&OnBackClick, self));
    back_item->SetEvent(kEventMouseFocus, EventInfo(&OnBackHint, self));

    menu::FinishCreate(desktop_);
    tooltip = menu::CreateTooltip(*this, kClass, desktop_, mainmenu, kKeyHelp);
}

void _ControllerFrame::Destroy()
{
    Frame::SetFocusFrame(nullptr);
    capture_item = nullptr;
    menu::DeleteAndNull(picturelogo);
    menu::DeleteAndNull(mainmenu);
    menu::DeleteAndNull(tooltip);
}

void _ControllerFrame::CalculateMenu()
{
    menu::PlaceMenu(*this, kClass, mainmenu, picturelogo);
}

void _ControllerFrame::OnLeftHint(void* screen)
{
    KeyHint(screen, left_item, left_key);
}

void _ControllerFrame::OnRightHint(void* screen)
{
    KeyHint(screen, right_item, right_key);
}

void _ControllerFrame::OnUpHint(void* screen)
{
    KeyHint(screen, up_item, up_key);
}

void _ControllerFrame::OnDownHint(void* screen)
{
    KeyHint(screen, down_item, down_key);
}

void _ControllerFrame::OnSelectBlockHint(void* screen)
{
    KeyHint(screen, select_item, fire_key);
}

void _ControllerFrame::OnApplyHint(void* screen)
{
    ButtonHint(screen, apply_item);
}

void _ControllerFrame::OnBackHint(void* screen)
{
    ButtonHint(screen, back_item);
}

void _ControllerFrame::OnLeftClick(void* item)
{
    StartCapture(item, left_key);
}

void _ControllerFrame::OnRightClick(void* item)
{
    StartCapture(item, right_key);
}

void _ControllerFrame::OnUpClick(void* item)
{
    StartCapture(item, up_key);
}

void _ControllerFrame::OnDownClick(void* item)
{
    StartCapture(item, down_key);
}

void _ControllerFrame::OnSelectBlockClick(void* item)
{
    StartCapture(item, fire_key);
}

void _ControllerFrame::OnMenuKey(void* list)
{
    if (!list)
        return;
    ListItem* cur = static_cast<ListItems*>(list)->GetCurrentItem();
    if (cur && tooltip)
        ShowHelpOf(cur);
    ListItem* const item = capture_item;
    if (capturing != 1 || !item)
        return;
    // The capture's own click runs again: the item keeps "..." and its code 0.
    repeatingCapture = true;
    item->OnMouseClick();
    repeatingCapture = false;
    if (item->GetEnabled() != 1)
        return;
    int* code = CodeOf(item);
    if (!code || !KeyName(*code).empty())
        return;
    const int k = Keyboard::GetStrokeKey();
    if (k < 0 || k > 0xFF || k == menu::kKeyEnter || KeyName(k).empty() || IsKeyFree(k) == 0)
        return;
    item->SetCaptionLines(KeyName(k), ListItem::kReplaceLine, kCapturing);
    item->Select(1);
    *code = k;
    static_cast<ListItems*>(list)->EnableItems(1);
    EndCapture();
    menu::SetTooltip(tooltip, kKeyHelp);
}

void _ControllerFrame::OnApplyClick(void* screen)
{
    EndCapture();
    if (!screen)
        return;
    SetLeftKey(left_key);
    SetRightKey(right_key);
    SetUpKey(up_key);
    SetDownKey(down_key);
    SetFireKey(fire_key);
    menu::ShowSaveResult(tooltip, static_cast<Sheet*>(screen)->SaveControllerInfo(), kSavedHelp);
    savedShown = true;
}

void _ControllerFrame::OnBackClick(void* screen)
{
    EndCapture();
    menu::Transition(screen, kName, "_OptionsFrame");
}
