// The audio settings screen.
#include "screens/_AudioFrame.hpp"

#include "screens/MenuFrame.hpp"
#include "shell/DirectDraw.hpp"
#include "shell/DirectMedia.hpp"
#include "shell/Keyboard.hpp"
#include "shell/Mouse.hpp"
#include "shell/Settings.hpp"
#include "toolkit/Container.hpp"
#include "toolkit/Label.hpp"
#include "toolkit/ListItems.hpp"
#include "toolkit/Picture.hpp"
#include "toolkit/ProgressBar.hpp"

namespace {

// Builds a list with sound, volume, apply and back rows plus a volume bar, and keeps the widget
// pointers in one file-wide record that the static event handlers read. Showing the screen runs
// Create, which copies the settings and wires the handlers; hiding it runs Destroy. The bar holds
// the volume being edited: the wheel and the two end pictures step it and send the result to the
// effects channel. Apply and back both write the choices into the settings, but only apply also
// saves them. Since the record is shared, only one instance can be in use at a time.
constexpr const char* kClass = "_AudioFrame";
constexpr int kEffects = 1;
// A tenth of the bar's maximum of 10000, so ten steps lead from one end to the other.
constexpr int kStep = 1000;
// The bar counts up from 0 while volumes run from -10000 to 0, so this is added on the way to the
// bar and taken off on the way back: volume -3000 is bar value 7000.
constexpr int kVolumeOffset = 10000;

constexpr const char* kSoundHelp = "Help: Click to change sound mode.";
constexpr const char* kVolumeHelp = "Left, right, mousewheel to change volume.";
constexpr const char* kApplyHelp = "Help: Click to save you settings.";
constexpr const char* kBackHelp = "Help: Return to previous menu.";
constexpr const char* kSavedHelp = "Help: Settings saved.";

// The screen's widgets, built by Create and deleted by Destroy, and what it
// keeps while it is shown.
struct AudioFrameState {
    Picture* picturelogo = nullptr;
    ListItems* mainmenu = nullptr;
    // The four items come from the list's InsertItem; Destroy deletes the list and not the items
    // one by one.
    ListItem* sound_item = nullptr;
    ListItem* volume_item = nullptr;
    ListItem* apply_item = nullptr;
    ListItem* back_item = nullptr;
    ProgressBar* sound_volume_progressbar = nullptr;
    Picture* sound_min = nullptr;
    Picture* sound_max = nullptr;
    Label* tooltip = nullptr;

    // The switch as last clicked, 1 for on and 0 for off; the setting itself changes only in
    // StoreChoices.
    int sound_choice = 0;
    int volume_choice = 0;
    // Set by APPLY: its outcome stays until another item's help replaces it.
    bool savedShown = false;
};
AudioFrameState state;

// Null for an item that is none of the four, which tells ShowHelpOf to leave the label as it is.
const char* HelpOf(const ListItem* item)
{
    if (item == state.sound_item)
        return kSoundHelp;
    if (item == state.volume_item)
        return kVolumeHelp;
    if (item == state.apply_item)
        return kApplyHelp;
    if (item == state.back_item)
        return kBackHelp;
    return nullptr;
}

// Runs on every hover and every keyboard callback of the list, so without the savedShown test the
// outcome of a save would be replaced while the apply row is still current. Moving to another row
// clears the flag, and coming back to apply then shows its usual help.
void ShowHelpOf(const ListItem* item)
{
    const char* text = HelpOf(item);
    if (!text)
        return;
    if (state.savedShown && item == state.apply_item)
        return;
    state.savedShown = false;
    menu::SetTooltip(state.tooltip, text);
}

void Hint(void* screen, ListItem* item)
{
    if (!screen)
        return;
    ShowHelpOf(item);
    menu::HoverItem(state.mainmenu, item);
}

// The sum is made in int so that a negative delta subtracts: 7000 with -1000 passes 6000.
void StepBar(ProgressBar* bar, int delta)
{
    bar->SetValue(static_cast<unsigned>(static_cast<int>(bar->GetValue()) + delta));
}

// Reads the bar after it has moved: 6000 - 10000 gives volume -4000. Only the record and the
// channel change; the settings wait for StoreChoices.
void ApplyVolume(ProgressBar* bar)
{
    state.volume_choice = static_cast<int>(bar->GetValue()) - kVolumeOffset;
    DirectMedia::SetVolume(kEffects, state.volume_choice);
}

// The choices into the settings and the volume onto the effects channel.
void StoreChoices()
{
    // Taken from the bar again because the arrow keys move it without touching volume_choice. The
    // callers must have checked that the bar exists.
    state.volume_choice = static_cast<int>(state.sound_volume_progressbar->GetValue()) - kVolumeOffset;
    SetSoundStatus(state.sound_choice);
    SetSoundVolume(state.volume_choice);
    // Sends the volume as the settings now report it, so what is heard and what is stored agree.
    DirectMedia::SetVolume(kEffects, GetSoundVolume());
}

} // namespace

_AudioFrame::_AudioFrame(ObjectInfo info, Container* desktop)
    : Sheet(std::move(info))
    , desktop_(desktop)
{
    // The record outlives the screen object, so pointers left from an earlier instance are dropped
    // before the name is registered. OnBackClick passes the same name to Transition.
    state.picturelogo = nullptr;
    state.mainmenu = nullptr;
    state.sound_item = state.volume_item = state.apply_item = state.back_item = nullptr;
    state.sound_volume_progressbar = nullptr;
    state.sound_min = state.sound_max = nullptr;
    state.tooltip = nullptr;
    Register(kName, this);
}

_AudioFrame::~_AudioFrame()
{
    // Only the name is withdrawn; the widgets are deleted by Destroy, which has to run before.
    Unregister(kName);
}

void _AudioFrame::ResetState()
{
    state = AudioFrameState{};
}

void _AudioFrame::OnShow()
{
    Create();
}

void _AudioFrame::OnHide()
{
    Destroy();
}

void _AudioFrame::Create()
{
    // Read anew on each showing, so choices from an earlier visit count only as far as they
    // reached the settings.
    state.sound_choice = GetSoundStatus();
    state.volume_choice = GetSoundVolume();
    state.savedShown = false;
    // The handlers get this pointer as void* and OnApplyClick casts it back to Sheet*, so it must
    // already be a Sheet* when it loses its type.
    Sheet* self = this;

    state.picturelogo = menu::CreateLogo(*this, kClass, desktop_);
    state.mainmenu =
        menu::NewWidget<ListItems>(*this, kClass, "mainmenu", "ListItems",
                                   menu::WidgetRecord(kClass, "mainmenu", "ListItems"), desktop_, 0, 50, 10000);
    state.sound_item = state.mainmenu->InsertItem("SOUND ", menu::PicturePath("sound_active.bmp"),
                                                  menu::PicturePath("sound_active.bmp"));
    state.sound_item->SetCaptionLines(GetSoundStatus() != 0 ? "ON" : "OFF", ListItem::kAppendLine, "");
    state.volume_item = state.mainmenu->InsertItem("SOUND VOLUME", menu::PicturePath("volume_unactive.bmp"),
                                                   menu::PicturePath("volume_unactive.bmp"));
    state.apply_item =
        state.mainmenu->InsertItem("APPLY", menu::PicturePath("apply.bmp"), menu::PicturePath("apply.bmp"));
    state.back_item =
        state.mainmenu->InsertItem("BACK", menu::ListItemPath("unactive.bmp"), menu::ListItemPath("active.bmp"));

    state.sound_item->SetEvent(kEventMouseFocus, EventInfo(&OnSoundHint, self));
    state.volume_item->SetEvent(kEventMouseFocus, EventInfo(&OnSoundVolumeHint, self));
    state.apply_item->SetEvent(kEventMouseFocus, EventInfo(&OnApplyHint, self));
    state.back_item->SetEvent(kEventMouseFocus, EventInfo(&OnBackHint, self));
    for (ListItem* item : {state.sound_item, state.apply_item, state.back_item})
        item->SetCaptionAlign(4);
    state.mainmenu->SetWidth(GetScreenWidth());
    CalculateMenu();
    state.sound_item->SetTabStop(1);

    // Centres the 20 pixel high bar in the volume row. The item's top counts from the list's top:
    // with the list at 200, the row at 60 and 60 high, the bar goes to 200 + 60 + 20 = 280.
    // CalculateMenu must have placed the list before, as the bar does not follow a later move.
    const int barTop =
        state.mainmenu->GetTop() + state.volume_item->GetTop() + (state.volume_item->GetHeight() - 20) / 2;
    state.sound_volume_progressbar =
        menu::NewWidget<ProgressBar>(*this, kClass, "sound_volume_progressbar", "ProgressBar",
                                     ObjectInfo("\\\\_AudionFrame::sound_volume_progressbar", "\\\\ProgressBar*",
                                                "\\\\_AudioFrame(...) - constructor ", "ProgressBar"),
                                     desktop_, 420, barTop, 0, 300, 20);
    ProgressBar* bar = state.sound_volume_progressbar;
    // The colour numbers depend on the desktop's pixel format: one pair serves 32 bits, the other
    // all remaining depths.
    if (DirectDraw::GetDesktopBitsPerPixel() == 32) {
        bar->SetFillColour(0xFF00);
        bar->SetBorderColour(0xFF00);
    } else {
        bar->SetFillColour(0x0FF0);
        bar->SetBorderColour(0xFFF0);
    }
    bar->SetMax(10000);
    // The offset lifts the range -10000 to 0 to 0 to 10000 before the cast to unsigned; volume
    // -2500 becomes 7500.
    bar->SetValue(static_cast<unsigned>(GetSoundVolume() + kVolumeOffset));
    bar->SetOrientation(0);
    bar->SetDirection(0);
    bar->SetHintShow(0);
    // The argument is the bar and not the screen, because OnVolumeWheel casts it to ProgressBar*.
    // The two end pictures and the volume row get the same handler, so the wheel works over all
    // four.
    bar->SetEvent(kEventMouseWheel, EventInfo(&OnVolumeWheel, bar));

    const int pictureZ = desktop_->GetZOrder() + 100000;
    // The end pictures take their places from the bar: with its left at 420 and a width of 300
    // they stand at 395 and 730, both 5 pixels higher than the bar.
    state.sound_min = menu::NewWidget<Picture>(
        *this, kClass, "sound_min", "Picture", menu::WidgetRecord(kClass, "sound_min", "Picture"), desktop_,
        bar->GetLeft() - 25, bar->GetTop() - 5, pictureZ, menu::PicturePath("sound_min.bmp"));
    state.sound_min->SetEvent(kEventMouseClick, EventInfo(&OnSoundMinClick, self));
    state.sound_min->SetEvent(kEventMouseWheel, EventInfo(&OnVolumeWheel, bar));
    state.sound_max = menu::NewWidget<Picture>(
        *this, kClass, "sound_max", "Picture", menu::WidgetRecord(kClass, "sound_max", "Picture"), desktop_,
        bar->GetLeft() + bar->GetWidth() + 10, bar->GetTop() - 5, pictureZ, menu::PicturePath("sound_max.bmp"));
    state.sound_max->SetEvent(kEventMouseClick, EventInfo(&OnSoundMaxClick, self));
    state.sound_max->SetEvent(kEventMouseWheel, EventInfo(&OnVolumeWheel, bar));

    state.volume_item->SetEvent(kEventMouseWheel, EventInfo(&OnVolumeWheel, bar));
    state.sound_item->SetEvent(kEventMouseClick, EventInfo(&OnSoundClick, self));
    state.volume_item->SetEvent(kEventMouseClick, EventInfo(&OnSoundVolumeClick, self));
    // A static call, made for the list class and not for this list, so Create makes it on every
    // showing; the controller screen installs its own handler the same way.
    ListItems::SetListEvent(kEventKeyboard, EventInfo(&OnMenuKey, bar));
    state.apply_item->SetEvent(kEventMouseClick, EventInfo(&OnApplyClick, self));
    state.back_item->SetEvent(kEventMouseClick, EventInfo(&OnBackClick, self));

    menu::FinishCreate(desktop_);
    // Placed below the list, hence after CalculateMenu. It starts with the help of the first row.
    state.tooltip = menu::CreateTooltip(*this, kClass, desktop_, state.mainmenu, kSoundHelp);
}

void _AudioFrame::Destroy()
{
    // Each pointer is nulled as its widget goes, so a second call deletes nothing and the
    // handlers' null tests on the bar hold.
    menu::DeleteAndNull(state.picturelogo);
    menu::DeleteAndNull(state.mainmenu);
    menu::DeleteAndNull(state.sound_volume_progressbar);
    menu::DeleteAndNull(state.sound_min);
    menu::DeleteAndNull(state.sound_max);
    menu::DeleteAndNull(state.tooltip);
}

void _AudioFrame::CalculateMenu()
{
    menu::PlaceMenu(*this, kClass, state.mainmenu, state.picturelogo);
}

void _AudioFrame::OnSoundHint(void* screen)
{
    Hint(screen, state.sound_item);
}

void _AudioFrame::OnSoundVolumeHint(void* screen)
{
    Hint(screen, state.volume_item);
}

void _AudioFrame::OnApplyHint(void* screen)
{
    Hint(screen, state.apply_item);
}

void _AudioFrame::OnBackHint(void* screen)
{
    Hint(screen, state.back_item);
}

void _AudioFrame::OnMenuKey(void*)
{
    // Shows help for the current row, so moving through the list by keyboard explains the rows as
    // hovering does.
    if (state.mainmenu && state.mainmenu->GetCurrentItem() && state.tooltip)
        ShowHelpOf(state.mainmenu->GetCurrentItem());
    ProgressBar* bar = state.sound_volume_progressbar;
    // Left and Right count only while the volume row is selected.
    if (!bar || !state.volume_item || state.volume_item->GetSelected() != 1)
        return;
    // Only the bar moves here; volume_choice and the channel catch up at the next ApplyVolume or
    // StoreChoices.
    if (Keyboard::IsKeyStroke(menu::kKeyLeft))
        StepBar(bar, -kStep);
    if (Keyboard::IsKeyStroke(menu::kKeyRight))
        StepBar(bar, kStep);
}

void _AudioFrame::OnSoundClick(void* screen)
{
    if (!screen || !state.sound_item)
        return;
    // The caption is the state being switched: "OFF" leads to on and "ON" to off, while any other
    // text changes neither the choice nor the channel.
    const std::string line = state.sound_item->GetCaptionLine(1);
    if (line == "OFF") {
        state.sound_item->SetCaptionLines("ON", ListItem::kReplaceLine, "OFF");
        state.sound_choice = 1;
        // The channel gets the opposite state first and the wanted one last, so the order of the
        // two calls decides the result. The setting is not touched yet.
        DirectMedia::EnableChannel(kEffects, 0);
        DirectMedia::EnableChannel(kEffects, 1);
    } else if (line == "ON") {
        state.sound_item->SetCaptionLines("OFF", ListItem::kReplaceLine, "ON");
        state.sound_choice = 0;
        DirectMedia::EnableChannel(kEffects, 1);
        DirectMedia::EnableChannel(kEffects, 0);
    }
    state.sound_item->Select(1);
}

// Does not move the bar; it sends the present position to the channel, for instance after the
// arrow keys have changed it.
void _AudioFrame::OnSoundVolumeClick(void* screen)
{
    if (screen && state.sound_volume_progressbar)
        ApplyVolume(state.sound_volume_progressbar);
}

void _AudioFrame::OnSoundMinClick(void* screen)
{
    if (!screen || !state.sound_volume_progressbar)
        return;
    // Step first, then apply, since ApplyVolume reads the bar: 5000 becomes 4000, heard as volume
    // -6000.
    StepBar(state.sound_volume_progressbar, -kStep);
    ApplyVolume(state.sound_volume_progressbar);
}

void _AudioFrame::OnSoundMaxClick(void* screen)
{
    if (!screen || !state.sound_volume_progressbar)
        return;
    StepBar(state.sound_volume_progressbar, kStep);
    ApplyVolume(state.sound_volume_progressbar);
}

void _AudioFrame::OnVolumeWheel(void* argument)
{
    if (!argument)
        return;
    auto* bar = static_cast<ProgressBar*>(argument);
    // Only the sign counts: a delta of 120 and one of 240 both give one step of 1000, and 0 does
    // nothing.
    const int delta = Mouse::GetWheelDelta();
    if (delta < 0) {
        StepBar(bar, -kStep);
        ApplyVolume(bar);
    } else if (delta > 0) {
        StepBar(bar, kStep);
        ApplyVolume(bar);
    }
}

void _AudioFrame::OnApplyClick(void* screen)
{
    if (!screen)
        return;
    const bool withBar = state.sound_volume_progressbar != nullptr;
    // Must come before the save, which would otherwise write the former settings.
    if (withBar)
        StoreChoices();
    const int saved = static_cast<Sheet*>(screen)->SaveAudioModeInfo();
    if (withBar) {
        menu::ShowSaveResult(state.tooltip, saved, kSavedHelp);
        // Set after a failed save too, so the red message also stays until another row is visited.
        state.savedShown = true;
    }
}

void _AudioFrame::OnBackClick(void* screen)
{
    if (!screen)
        return;
    // Stores before the screen change, because hiding this screen deletes the bar that
    // StoreChoices reads. The values then hold for the running game without being written out.
    if (state.sound_volume_progressbar)
        StoreChoices();
    menu::Transition(screen, kName, "_OptionsFrame");
}
