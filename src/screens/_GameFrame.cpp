// The game settings screen.
#include "screens/_GameFrame.hpp"

#include "game/_BlockStatistic.hpp"
#include "platform/Input.hpp"
#include "screens/MenuFrame.hpp"
#include "shell/DirectDraw.hpp"
#include "shell/NumberText.hpp"
#include "shell/Settings.hpp"
#include "toolkit/Container.hpp"
#include "toolkit/Label.hpp"
#include "toolkit/Picture.hpp"
#include "toolkit/RadioButton.hpp"

namespace {

// Lets the player pick one of six backgrounds and two speed settings by radio buttons, and saves
// them on APPLY. Create seeds three choices from the current settings, builds the widgets and
// connects the static handlers, which share one file-level state because they receive only the
// screen pointer. The handlers update the choices, and a picked background is also shown on the
// desktop at once; OnApplyClick copies the choices to the settings and saves. Leaving without
// APPLY drops the choices, as the next Create reads the settings again. Destroy deletes the
// widgets but not the desktop.
constexpr const char* kClass = "_GameFrame";
constexpr int kBackgroundGroup = 0;
constexpr int kMoveGroup = 1;
constexpr int kGravityGroup = 2;

// The desktop the screen was made with, the screen's widgets (built by
// Create, deleted by Destroy) and what it keeps while it is shown.
struct GameFrameState {
    Container* desktop = nullptr;
    Picture* bg[6] = {};
    RadioButton* rb[6] = {};
    Label* _bg_title = nullptr;
    Label* _mvb_title = nullptr;
    Label* _mvg_title = nullptr;
    RadioButton* mvb_rb1 = nullptr;
    RadioButton* mvb_rb2 = nullptr;
    RadioButton* mvg_rb1 = nullptr;
    RadioButton* mvg_rb2 = nullptr;
    Picture* _apply = nullptr;
    Picture* _back = nullptr;
    // The screen has no help label: a failed save says so on a red line of its
    // own, centred at the top, until the next save succeeds.
    Label* save_failed = nullptr;

    // All three count from 1: 1 to 6 for the background, 1 or 2 for the radios of a pair. A stored
    // setting outside these checks no radio and is kept as read until one is picked.
    int background_choice = 0;
    int moveblocks_choice = 0;
    int gravityblocks_choice = 0;
};
GameFrameState state;

void SetTitleLook(Label* title)
{
    title->BeginUpdate(1);
    if (FontInfo* font = title->GetFont())
        font->SetFillPicture(menu::PicturePath("yellow_gradient.bmp"));
    title->SetEnabled(0);
    title->EndUpdate();
}

void SetVerdana(FontInfo* font)
{
    if (!font)
        return;
    font->SetFace("Verdana");
    font->SetSize(20);
    font->SetStyle(0);
}

// An empty update bracket, called after SetVerdana has changed a font outside one; PlacePair then
// reads the title's width.
void Rebuild(Label* title)
{
    title->BeginUpdate(1);
    title->EndUpdate();
}

// The two radios of a pair right of their title, by the title's width.
void PlacePair(const Label* title, RadioButton* first, RadioButton* second, unsigned t)
{
    // With t 16, a title 200 wide and a first radio 60 wide, the first goes to 236 and the second
    // to 316, which leaves 20 between neighbours. The first radio is updated before its width is
    // read.
    const unsigned titleWidth = static_cast<unsigned>(title->GetWidth());
    first->SetLeft(static_cast<int>(t + titleWidth + 20));
    first->Update();
    second->SetLeft(static_cast<int>(t + titleWidth + static_cast<unsigned>(first->GetWidth()) + 40));
    second->Update();
}

void PickBackground(void* screen, int n)
{
    if (!screen)
        return;
    // n must be 1 to 6, as it indexes the radios without a check. The group is cleared first so
    // that the new radio ends up the only one checked.
    if (RadioButton* radio = state.rb[n - 1]) {
        RadioButton::UncheckGroup(kBackgroundGroup);
        radio->SetChecked(1);
    }
    if (state.desktop)
        state.desktop->SetTexture(menu::TexturePath(n));
    state.background_choice = n;
}

} // namespace

_GameFrame::_GameFrame(ObjectInfo info, Container* desktopFrame)
    : Sheet(std::move(info))
{
    state.desktop = desktopFrame;
    for (int i = 0; i < 6; ++i) {
        state.bg[i] = nullptr;
        state.rb[i] = nullptr;
    }
    state._bg_title = state._mvb_title = state._mvg_title = nullptr;
    state.mvb_rb1 = state.mvb_rb2 = state.mvg_rb1 = state.mvg_rb2 = nullptr;
    state._apply = state._back = nullptr;
    state.save_failed = nullptr;
    Register(kName, this);
}

_GameFrame::~_GameFrame()
{
    Unregister(kName);
}

void _GameFrame::ResetState()
{
    state = GameFrameState{};
}

void _GameFrame::OnShow()
{
    Create();
}

void _GameFrame::OnHide()
{
    Destroy();
}

void _GameFrame::Create()
{
    Frame::DeleteAllTimers();
    state.background_choice = GetBackground();
    // The high-score records are read again; nothing here uses them.
    _BlockStatistic::LoadHighScores();
    const unsigned w = static_cast<unsigned>(GetScreenWidth());
    const unsigned h0 = static_cast<unsigned>(GetScreenHeight());
    // Three columns reckoned as 200 wide, with the left-over width shared between margins and
    // gaps. At 800 wide s is 200, so the columns start at 33, 299 and 565 and the titles at 16.
    // The arithmetic is unsigned and needs a width of at least 600, below which s would wrap to a
    // huge number.
    const unsigned s = w - 600;
    const unsigned columns[3] = {s / 6, s / 6 + s / 3 + 200, s / 6 + 2 * (s / 3) + 400};
    const unsigned t = (s / 3) / 4;
    // In a window the title bar's height comes off as well: at 600 high the buttons sit at 538 in
    // full screen, and at 515 in a window with a caption of 20.
    const unsigned buttonTop =
        GetFullScreen() == 1 ? h0 - 62 : h0 - 65 - static_cast<unsigned>(platform::CaptionHeightMetric());
    Sheet* self = this;

    static const char* const bgMembers[6] = {"bg1", "bg2", "bg3", "bg4", "bg5", "bg6"};
    static const char* const rbMembers[6] = {"rb1", "rb2", "rb3", "rb4", "rb5", "rb6"};
    for (int n = 1; n <= 6; ++n) {
        // Numbers 1 to 3 fill the upper row and 4 to 6 the lower; n = 5 gives column index 1 and y
        // 240. The radio shares its thumbnail's corner.
        const int x = static_cast<int>(columns[(n - 1) % 3]);
        const int y = n <= 3 ? 25 : 240;
        Picture* thumbnail = menu::NewWidget<Picture>(
            *this, kClass, bgMembers[n - 1], "Picture", menu::WidgetRecord(kClass, bgMembers[n - 1], "Picture"),
            state.desktop, x, y, 30, menu::SkinsPath("back" + IntToStr(n) + ".bmp"));
        state.bg[n - 1] = thumbnail;
        thumbnail->BeginUpdate(1);
        thumbnail->SetKeepDC(0);
        thumbnail->EndUpdate();
        RadioButton* radio = menu::NewWidget<RadioButton>(*this, kClass, rbMembers[n - 1], "RadioButton",
                                                          menu::WidgetRecord(kClass, rbMembers[n - 1], "RadioButton"),
                                                          state.desktop, x, y, 35, IntToStr(n), kBackgroundGroup, 0);
        state.rb[n - 1] = radio;
        if (GetBackground() == n) {
            RadioButton::UncheckGroup(kBackgroundGroup);
            radio->SetChecked(1);
            if (radio->GetItem()->GetSelected())
                radio->GetItem()->Select(0);
        } else {
            radio->SetChecked(0);
        }
    }

    state._bg_title =
        menu::NewWidget<Label>(*this, kClass, "_bg_title", "Label", menu::WidgetRecord(kClass, "_bg_title", "Label"),
                               state.desktop, static_cast<int>(t), 2, 3, "Background:");
    SetTitleLook(state._bg_title);
    SetVerdana(state._bg_title->GetFont());
    for (RadioButton* radio : state.rb)
        radio->SetTabStop(1);
    Rebuild(state._bg_title);
    // Connected after the initial checks, so that setting up the radios cannot call
    // OnBackgroundSelect.
    for (RadioButton* radio : state.rb)
        radio->GetItem()->SetEvent(kEventChange, EventInfo(&OnBackgroundSelect, self));

    // One row describes a title with its two radios. The reference members are bound to fields of
    // the state, so filling a row in the loop stores the widgets and the choice there for the
    // handlers and Destroy; setting is a copy taken when the table is built.
    struct Pair {
        Label*& title;
        const char* titleMember;
        const char* caption;
        int top;
        int radioTop;
        int& choice;
        int setting;
        RadioButton*& first;
        RadioButton*& second;
        const char* firstMember;
        const char* secondMember;
        const char* firstCaption;
        const char* secondCaption;
        int group;
        void (*select)(void*);
    };
    const Pair pairs[] = {
        {state._mvb_title, "_mvb_title", "Speed moving blocks:", 460, 450, state.moveblocks_choice, GetMoveBlocks(),
         state.mvb_rb1, state.mvb_rb2, "mvb_rb1", "mvb_rb2", "Slow", "Fast", kMoveGroup, &OnMoveBlocksSelect},
        {state._mvg_title, "_mvg_title", "Speed of gravity:", 485, 478, state.gravityblocks_choice, GetGravityBlocks(),
         state.mvg_rb1, state.mvg_rb2, "mvg_rb1", "mvg_rb2", "Uniform", "Acceleration", kGravityGroup,
         &OnGravityBlocksSelect},
    };
    for (const Pair& pair : pairs) {
        pair.title = menu::NewWidget<Label>(*this, kClass, pair.titleMember, "Label",
                                            menu::WidgetRecord(kClass, pair.titleMember, "Label"), state.desktop,
                                            static_cast<int>(t), pair.top, 3, pair.caption);
        SetTitleLook(pair.title);
        pair.choice = pair.setting;
        // Measured before the title gets its Verdana font, so the places computed from it are
        // provisional; PlacePair at the end of the pass sets the final ones.
        const unsigned titleWidth = static_cast<unsigned>(pair.title->GetWidth());
        pair.first = menu::NewWidget<RadioButton>(
            *this, kClass, pair.firstMember, "RadioButton", menu::WidgetRecord(kClass, pair.firstMember, "RadioButton"),
            state.desktop, static_cast<int>(t + titleWidth + 20), pair.radioTop, 30, pair.firstCaption, pair.group, 1);
        RadioButton* buttons[2] = {pair.first, nullptr};
        for (int i = 0; i < 2; ++i) {
            // The second radio is made only after the first has its font, because its left edge
            // depends on the first one's width.
            if (i == 1) {
                pair.second = menu::NewWidget<RadioButton>(
                    *this, kClass, pair.secondMember, "RadioButton",
                    menu::WidgetRecord(kClass, pair.secondMember, "RadioButton"), state.desktop,
                    static_cast<int>(t + titleWidth + static_cast<unsigned>(pair.first->GetWidth()) + 40),
                    pair.radioTop, 30, pair.secondCaption, pair.group, 1);
                buttons[1] = pair.second;
            }
            RadioButton* radio = buttons[i];
            radio->SetTabStop(1);
            SetVerdana(radio->GetItem()->GetFont());
            // The first radio stands for 1 and the second for 2: with choice 2 the first gets 0
            // and the second 1.
            radio->SetChecked(pair.choice == i + 1 ? 1 : 0);
            radio->GetItem()->Select(0);
        }
        pair.first->GetItem()->SetEvent(kEventChange, EventInfo(pair.select, self));
        pair.second->GetItem()->SetEvent(kEventChange, EventInfo(pair.select, self));
        SetVerdana(pair.title->GetFont());
        Rebuild(pair.title);
        PlacePair(pair.title, pair.first, pair.second, t);
    }

    state._apply = menu::NewWidget<Picture>(
        *this, kClass, "_apply", "Picture", menu::WidgetRecord(kClass, "_apply", "Picture"), state.desktop,
        static_cast<int>(w / 2 - 85), static_cast<int>(buttonTop), 3, menu::PicturePath("apply_unactive.bmp"));
    menu::MakeButton(state._apply, menu::PicturePath("apply_active.bmp"), menu::PicturePath("apply_unactive.bmp"),
                     &OnApplyClick, &OnApplyKey, self);
    state._back = menu::NewWidget<Picture>(*this, kClass, "_back", "Picture",
                                           menu::WidgetRecord(kClass, "_back", "Picture"), state.desktop, 50,
                                           static_cast<int>(buttonTop), 3, menu::PicturePath("back_unactive.bmp"));
    menu::MakeButton(state._back, menu::PicturePath("back_active.bmp"), menu::PicturePath("back_unactive.bmp"),
                     &OnBackClick, &OnBackKey, self);

    // A handler gets only the screen, not the thumbnail clicked, hence one function for each
    // number.
    void (*const clicks[6])(void*) = {&OnBackground1Click, &OnBackground2Click, &OnBackground3Click,
                                      &OnBackground4Click, &OnBackground5Click, &OnBackground6Click};
    for (int i = 0; i < 6; ++i)
        state.bg[i]->SetEvent(kEventMouseClick, EventInfo(clicks[i], self));

    menu::FinishCreate(state.desktop);
}

void _GameFrame::Destroy()
{
    // Taken by reference, so the array slot itself is nulled; a copied pointer would leave the
    // deleted address in the state.
    for (Picture*& thumbnail : state.bg)
        menu::DeleteAndNull(thumbnail);
    for (RadioButton*& radio : state.rb)
        menu::DeleteAndNull(radio);
    menu::DeleteAndNull(state._bg_title);
    menu::DeleteAndNull(state._mvb_title);
    menu::DeleteAndNull(state._mvg_title);
    menu::DeleteAndNull(state.mvb_rb1);
    menu::DeleteAndNull(state.mvb_rb2);
    menu::DeleteAndNull(state.mvg_rb1);
    menu::DeleteAndNull(state.mvg_rb2);
    menu::DeleteAndNull(state._apply);
    menu::DeleteAndNull(state._back);
    menu::DeleteAndNull(state.save_failed);
}

void _GameFrame::OnBackground1Click(void* screen)
{
    PickBackground(screen, 1);
}

void _GameFrame::OnBackground2Click(void* screen)
{
    PickBackground(screen, 2);
}

void _GameFrame::OnBackground3Click(void* screen)
{
    PickBackground(screen, 3);
}

void _GameFrame::OnBackground4Click(void* screen)
{
    PickBackground(screen, 4);
}

void _GameFrame::OnBackground5Click(void* screen)
{
    PickBackground(screen, 5);
}

void _GameFrame::OnBackground6Click(void* screen)
{
    PickBackground(screen, 6);
}

void _GameFrame::OnBackgroundSelect(void* screen)
{
    if (!screen)
        return;
    // The loop runs through all six, so the highest checked number would win. With none checked,
    // as between the two steps of PickBackground, choice and texture stay.
    int picked = 0;
    for (int i = 0; i < 6; ++i) {
        if (state.rb[i] && state.rb[i]->GetChecked() == 1)
            picked = i + 1;
    }
    if (picked == 0)
        return;
    state.background_choice = picked;
    if (state.desktop)
        state.desktop->SetTexture(menu::TexturePath(picked));
}

void _GameFrame::OnMoveBlocksSelect(void* screen)
{
    if (!screen)
        return;
    // Nothing checked leaves the choice as it was; were both checked, the second test would win
    // with 2. OnGravityBlocksSelect follows the same rule.
    if (state.mvb_rb1 && state.mvb_rb1->GetChecked() == 1)
        state.moveblocks_choice = 1;
    if (state.mvb_rb2 && state.mvb_rb2->GetChecked() == 1)
        state.moveblocks_choice = 2;
}

void _GameFrame::OnGravityBlocksSelect(void* screen)
{
    if (!screen)
        return;
    if (state.mvg_rb1 && state.mvg_rb1->GetChecked() == 1)
        state.gravityblocks_choice = 1;
    if (state.mvg_rb2 && state.mvg_rb2->GetChecked() == 1)
        state.gravityblocks_choice = 2;
}

void _GameFrame::OnApplyClick(void* screen)
{
    if (!screen)
        return;
    // The settings are written before the save and keep the new values even when it fails.
    SetBackground(state.background_choice);
    SetGravityBlocks(state.gravityblocks_choice);
    SetMoveBlocks(state.moveblocks_choice);
    Sheet* self = static_cast<Sheet*>(screen);
    if (self->SaveGameInfo()) {
        menu::DeleteAndNull(state.save_failed);
        return;
    }
    // A notice from an earlier failure is still up; making another would lose the pointer to it.
    if (state.save_failed)
        return;
    state.save_failed = menu::NewWidget<Label>(*self, kClass, "save_failed", "Label",
                                               menu::WidgetRecord(kClass, "save_failed", "Label"), state.desktop, 0, 2,
                                               3, menu::kSaveFailedText);
    // Plain red: the gradients are drawn for the 40-pixel font.
    state.save_failed->BeginUpdate(1);
    // The same red in both layouts: 0xF986 is 0xFF3030 packed into 5, 6 and 5 bits, which hold 31,
    // 12 and 6.
    state.save_failed->SetCaptionColor(DirectDraw::GetDesktopBitsPerPixel() == 32 ? 0xFF3030 : 0xF986);
    state.save_failed->SetEnabled(0);
    SetVerdana(state.save_failed->GetFont());
    state.save_failed->EndUpdate();
    // Centred last, since the width depends on the text and the font; until then the label stands
    // at left 0.
    state.save_failed->SetLeft(menu::CentredLeft(state.save_failed->GetWidth()));
}

// Enter is tested here, so other keys that reach the button do nothing and Enter takes the same
// path as a click.
void _GameFrame::OnApplyKey(void* screen)
{
    if (menu::EnterStruck())
        OnApplyClick(screen);
}

void _GameFrame::OnBackClick(void* screen)
{
    menu::Transition(screen, kName, "_OptionsFrame");
}

void _GameFrame::OnBackKey(void* screen)
{
    if (menu::EnterStruck())
        OnBackClick(screen);
}
