// The level-group selection screen.
#include "screens/_LoadFrame.hpp"

#include "game/ProgressCode.hpp"
#include "game/_Block.hpp"
#include "game/_EditorFrame.hpp"
#include "platform/Input.hpp"
#include "screens/MenuFrame.hpp"
#include "shell/DirectDrawSurface.hpp"
#include "shell/NumberText.hpp"
#include "shell/Settings.hpp"
#include "toolkit/Container.hpp"
#include "toolkit/Label.hpp"
#include "toolkit/Picture.hpp"
#include "toolkit/RadioButton.hpp"

namespace {

// Lets the player pick one of six level groups and start playing at its first level. Create lays
// out a tile per group (picture, two labels and a radio button) and marks it open or closed by the
// accessible level. Clicks on a tile go through PickGroup and radio changes through OnGroupSelect;
// both end in state.selectedLevel, which OnLoadClick checks against the accessible level before it
// starts the play screen or shows the warning. All of this works on one file-level state, so there
// can be one live screen at a time.
constexpr const char* kClass = "_LoadFrame";
constexpr int kGroups = 6;
// The group number every radio button is created with; PickGroup unchecks by the same number.
constexpr int kRadioGroup = 0;

// The desktop the screen was made with, the screen's widgets (built by
// Create, deleted by Destroy) and what it keeps while it is shown.
struct LoadFrameState {
    Container* desktop = nullptr;
    Picture* bg[kGroups] = {};
    Label* lb_lev[kGroups] = {};
    Label* lb_range[kGroups] = {};
    RadioButton* rb[kGroups] = {};
    Label* _bg_title = nullptr;
    Picture* _load = nullptr;
    Picture* _back = nullptr;
    Label* warning = nullptr;

    // First level of the picked group, ten times the group's number from 1 to 6; it must agree
    // with the checked radio button.
    unsigned selectedLevel = 10;
};
LoadFrameState state;

void GroupLabelLook(Label* label, const char* gradient)
{
    label->BeginUpdate(1);
    label->SetFocusSound(0);
    // A label may have no font, in which case the gradient is left out.
    if (FontInfo* font = label->GetFont())
        font->SetFillPicture(menu::PicturePath(gradient));
    label->SetActiveBackgroundColor(0);
    label->EndUpdate();
}

void HideWarning()
{
    // Create makes the warning last, after the handlers are wired, so it can be null while the
    // other widgets exist.
    if (state.warning)
        state.warning->Show(0);
}

// Selects group k, counted from 1 while the arrays count from 0: k = 3 checks rb[2] and stores
// level 30. A closed group can be picked too; whether it may be played is decided only in
// OnLoadClick.
void PickGroup(void* screen, int k)
{
    if (!screen || !state.rb[k - 1])
        return;
    // The whole group is cleared first, so that just the picked button ends up checked.
    RadioButton::UncheckGroup(kRadioGroup);
    state.rb[k - 1]->SetChecked(1);
    state.selectedLevel = 10u * static_cast<unsigned>(k);
    HideWarning();
}

} // namespace

_LoadFrame::_LoadFrame(ObjectInfo info, Container* desktopFrame)
    : Sheet(std::move(info))
{
    // The desktop is kept in the shared state, not in the object. selectedLevel is left alone
    // here, as Create sets it.
    state.desktop = desktopFrame;
    for (int i = 0; i < kGroups; ++i) {
        state.bg[i] = nullptr;
        state.lb_lev[i] = nullptr;
        state.lb_range[i] = nullptr;
        state.rb[i] = nullptr;
    }
    state._bg_title = nullptr;
    state._load = state._back = nullptr;
    state.warning = nullptr;
    Register(kName, this);
}

_LoadFrame::~_LoadFrame()
{
    Unregister(kName);
}

void _LoadFrame::ResetState()
{
    // This also forgets the desktop, which only the constructor sets, so a new screen must be
    // constructed before the next Create.
    state = LoadFrameState{};
}

void _LoadFrame::OnShow()
{
    Create();
}

void _LoadFrame::OnHide()
{
    Destroy();
}

unsigned _LoadFrame::GetSelectedLevel()
{
    // The answer outlasts Destroy, which leaves the value alone; the next Create puts it back to
    // 10.
    return state.selectedLevel;
}

void _LoadFrame::Create()
{
    Frame::DeleteAllTimers();
    const unsigned accessible = GetAccessibleLevel(GetGameLoadKey());
    const unsigned w = static_cast<unsigned>(GetScreenWidth());
    // What remains beside three columns of 200 pixels, shared out as gaps. A width of 800 leaves
    // 200 and gives columns at 33, 299 and 565. The width must be at least 600, since the unsigned
    // subtraction would wrap below that.
    const unsigned s = w - 600;
    const unsigned columns[3] = {s / 6, s / 6 + s / 3 + 200, s / 6 + 2 * (s / 3) + 400};
    const unsigned h0 = static_cast<unsigned>(GetScreenHeight());
    // Top of the button row. In a window the caption takes its share as well: a height of 600
    // gives 538 in full screen, and 515 in a window with a caption of 20.
    const unsigned usableHeight =
        GetFullScreen() == 1 ? h0 - 62 : h0 - 65 - static_cast<unsigned>(platform::CaptionHeightMetric());
    Sheet* self = this;

    static const char* const ranges[kGroups] = {"10-20", "20-30", "30-40", "40-50", "50-60", "60"};
    for (int k = 1; k <= kGroups; ++k) {
        const int i = k - 1;
        // Three tiles to a row: group 5 has i = 4, so it takes the middle column of the lower row.
        const int x = static_cast<int>(columns[i % 3]);
        const int y = k <= 3 ? 25 : 240;
        const std::string n = IntToStr(k);
        const std::string bgMember = "bg" + n;
        // A group is open once its first level is reached: an accessible level of 35 opens groups
        // 1 to 3. OnLoadClick applies the same limit, so picture and behaviour agree.
        const bool open = accessible >= 10u * static_cast<unsigned>(k);
        state.bg[i] = menu::NewWidget<Picture>(*this, kClass, bgMember, "Picture",
                                               menu::WidgetRecord(kClass, bgMember, "Picture"), state.desktop, x, y, 30,
                                               menu::SkinsPath(open ? "level_texture_open.bmp" : "level_texture.bmp"));
        if (DirectDrawSurface* surface = state.bg[i]->GetDC())
            surface->SetColorKey(-1);

        const std::string levMember = "lb_lev_x" + n;
        state.lb_lev[i] =
            menu::NewWidget<Label>(*this, kClass, levMember, "Label", menu::WidgetRecord(kClass, levMember, "Label"),
                                   state.desktop, x + 50, y + 60, 50, "LEVEL");
        GroupLabelLook(state.lb_lev[i], "green_gradient.bmp");

        // The added 2 keeps this name apart from the label above: group 3 has lb_lev_x3 and
        // lb_lev_x32.
        const std::string rangeMember = "lb_lev_x" + n + "2";
        // The last caption is just "60", shorter than the others, so it starts 25 pixels further
        // right.
        state.lb_range[i] = menu::NewWidget<Label>(*this, kClass, rangeMember, "Label",
                                                   menu::WidgetRecord(kClass, rangeMember, "Label"), state.desktop,
                                                   x + (k == kGroups ? 77 : 52), y + 100, 50, ranges[i]);
        GroupLabelLook(state.lb_range[i], "yellow_gradient.bmp");

        const std::string rbMember = "rb" + n;
        state.rb[i] = menu::NewWidget<RadioButton>(*this, kClass, rbMember, "RadioButton",
                                                   menu::WidgetRecord(kClass, rbMember, "RadioButton"), state.desktop,
                                                   x, y, 35, n, kRadioGroup, 0);
        // Group 1 starts checked, matching the selectedLevel of 10 set at the end of Create.
        state.rb[i]->SetChecked(k == 1 ? 1 : 0);
    }

    state._bg_title =
        menu::NewWidget<Label>(*this, kClass, "_bg_title", "Label", menu::WidgetRecord(kClass, "_bg_title", "Label"),
                               state.desktop, static_cast<int>(s / 12), 2, 3, "Levels:");
    state._bg_title->BeginUpdate(1);
    if (FontInfo* font = state._bg_title->GetFont())
        font->SetFillPicture(menu::PicturePath("yellow_gradient.bmp"));
    state._bg_title->SetEnabled(0);
    state._bg_title->EndUpdate();
    if (FontInfo* font = state._bg_title->GetFont()) {
        font->SetFace("Verdana");
        font->SetSize(20);
        font->SetStyle(0);
    }
    for (RadioButton* radio : state.rb)
        radio->SetTabStop(1);
    state._bg_title->BeginUpdate(1);
    state._bg_title->EndUpdate();

    // The order must follow the group numbers, as entry i is wired to the tile of group i + 1.
    void (*const clicks[kGroups])(void*) = {&OnGroup1Click, &OnGroup2Click, &OnGroup3Click,
                                            &OnGroup4Click, &OnGroup5Click, &OnGroup6Click};
    for (int i = 0; i < kGroups; ++i) {
        // Picture and labels share one handler, so a click on any of the three picks the group.
        state.bg[i]->SetEvent(kEventMouseClick, EventInfo(clicks[i], self));
        state.lb_lev[i]->SetEvent(kEventMouseClick, EventInfo(clicks[i], self));
        state.lb_range[i]->SetEvent(kEventMouseClick, EventInfo(clicks[i], self));
    }
    // The radio buttons report through their inner item, and all share one handler that looks up
    // which is checked.
    for (RadioButton* radio : state.rb)
        radio->GetItem()->SetEvent(kEventChange, EventInfo(&OnGroupSelect, self));

    state._load = menu::NewWidget<Picture>(
        *this, kClass, "_load", "Picture", menu::WidgetRecord(kClass, "_load", "Picture"), state.desktop,
        static_cast<int>(w / 2 - 85), static_cast<int>(usableHeight), 3, menu::PicturePath("loadlevel_unactive.bmp"));
    menu::MakeButton(state._load, menu::PicturePath("loadlevel_active.bmp"),
                     menu::PicturePath("loadlevel_unactive.bmp"), &OnLoadClick, &OnLoadKey, self);
    state._back = menu::NewWidget<Picture>(
        *this, kClass, "_back", "Picture", menu::WidgetRecord(kClass, "_back", "Picture"), state.desktop,
        static_cast<int>(s / 6), static_cast<int>(usableHeight), 3, menu::PicturePath("back_unactive.bmp"));
    menu::MakeButton(state._back, menu::PicturePath("back_active.bmp"), menu::PicturePath("back_unactive.bmp"),
                     &OnBackClick, &OnBackKey, self);

    menu::FinishCreate(state.desktop);

    state.warning =
        menu::NewWidget<Label>(*this, kClass, "warning", "Label", menu::WidgetRecord(kClass, "warning", "Label"),
                               state.desktop, 0, 450, 50, "This levels not accessible.");
    state.warning->BeginUpdate(1);
    if (FontInfo* font = state.warning->GetFont())
        font->SetFillPicture(menu::PicturePath("red_gradient.bmp"));
    state.warning->SetEnabled(0);
    state.warning->Show(0);
    // Centred only now, because the label's own width is needed: a screen of 800 and a label of
    // 300 give a left of 250.
    state.warning->SetLeft(static_cast<int>((w - static_cast<unsigned>(state.warning->GetWidth())) / 2));
    state.warning->EndUpdate();

    state.selectedLevel = 10;
}

void _LoadFrame::Destroy()
{
    // The pointers are nulled as well as deleted, which is what the null tests in PickGroup,
    // HideWarning and OnGroupSelect rely on.
    for (int i = 0; i < kGroups; ++i) {
        menu::DeleteAndNull(state.bg[i]);
        menu::DeleteAndNull(state.lb_lev[i]);
        menu::DeleteAndNull(state.lb_range[i]);
        menu::DeleteAndNull(state.rb[i]);
    }
    menu::DeleteAndNull(state._bg_title);
    menu::DeleteAndNull(state._load);
    menu::DeleteAndNull(state._back);
    menu::DeleteAndNull(state.warning);
}

void _LoadFrame::OnGroup1Click(void* screen)
{
    PickGroup(screen, 1);
}

void _LoadFrame::OnGroup2Click(void* screen)
{
    PickGroup(screen, 2);
}

void _LoadFrame::OnGroup3Click(void* screen)
{
    PickGroup(screen, 3);
}

void _LoadFrame::OnGroup4Click(void* screen)
{
    PickGroup(screen, 4);
}

void _LoadFrame::OnGroup5Click(void* screen)
{
    PickGroup(screen, 5);
}

void _LoadFrame::OnGroup6Click(void* screen)
{
    PickGroup(screen, 6);
}

void _LoadFrame::OnGroupSelect(void* screen)
{
    if (!screen)
        return;
    HideWarning();
    // Finds the group by scanning the buttons. If none is checked, the earlier selection stays.
    for (int k = 1; k <= kGroups; ++k) {
        if (state.rb[k - 1] && state.rb[k - 1]->GetChecked() == 1)
            state.selectedLevel = 10u * static_cast<unsigned>(k);
    }
}

void _LoadFrame::OnLoadClick(void* screen)
{
    if (!screen)
        return;
    // The progress is read again at each attempt, not remembered from Create.
    const unsigned accessible = GetAccessibleLevel(GetGameLoadKey());
    // With 35 accessible, level 30 starts and level 40 brings up the warning; 0 accessible refuses
    // every group.
    if (accessible != 0 && accessible >= state.selectedLevel) {
        HideWarning();
        // Level, lives and the load flag are set before the transition, so they are in place when
        // the play screen is shown.
        _Block::SetLevel(static_cast<int>(state.selectedLevel));
        _Block::SetLives(3);
        _EditorFrame::SetFromLoad(1);
        menu::Transition(screen, kName, _EditorFrame::kName);
        return;
    }
    if (state.warning) {
        state.warning->Show(1);
        state.warning->BeginUpdate(0);
        state.warning->EndUpdate();
    }
}

void _LoadFrame::OnLoadKey(void* screen)
{
    if (!menu::EnterStruck())
        return;
    // The selection is first taken from the radio buttons, so the stroke loads the group that is
    // checked on the screen.
    OnGroupSelect(screen);
    OnLoadClick(screen);
}

void _LoadFrame::OnBackClick(void* screen)
{
    menu::Transition(screen, kName, "_MainFrame");
}

void _LoadFrame::OnBackKey(void* screen)
{
    if (menu::EnterStruck())
        OnBackClick(screen);
}
