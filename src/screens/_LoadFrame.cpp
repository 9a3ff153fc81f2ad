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

constexpr const char* kClass = "_LoadFrame";
constexpr int kGroups = 6;
constexpr int kRadioGroup = 0;

Container* desktop = nullptr;
Picture* bg[kGroups] = {};
Label* lb_lev[kGroups] = {};
Label* lb_range[kGroups] = {};
RadioButton* rb[kGroups] = {};
Label* _bg_title = nullptr;
Picture* _load = nullptr;
Picture* _back = nullptr;
Label* warning = nullptr;

unsigned selectedLevel = 10;

void GroupLabelLook(Label* label, const char* gradient)
{
    label->BeginUpdate(1);
    label->SetFocusSound(0);
    if (FontInfo* font = label->GetFont())
        font->SetFillPicture(menu::PicturePath(gradient));
    label->SetActiveBackgroundColor(0);
    label->EndUpdate();
}

void HideWarning()
{
    if (warning)
        warning->Show(0);
}

void PickGroup(void* screen, int k)
{
    if (!screen || !rb[k - 1])
        return;
    RadioButton::UncheckGroup(kRadioGroup);
    rb[k - 1]->SetChecked(1);
    selectedLevel = 10u * static_cast<unsigned>(k);
    HideWarning();
}

} // namespace

_LoadFrame::_LoadFrame(ObjectInfo info, Container* desktopFrame)
    : Sheet(std::move(info))
{
    desktop = desktopFrame;
    for (int i = 0; i < kGroups; ++i) {
        bg[i] = nullptr;
        lb_lev[i] = nullptr;
        lb_range[i] = nullptr;
        rb[i] = nullptr;
    }
    _bg_title = nullptr;
    _load = _back = nullptr;
    warning = nullptr;
    Register(kName, this);
}

_LoadFrame::~_LoadFrame()
{
    Unregister(kName);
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
    return selectedLevel;
}

void _LoadFrame::Create()
{
    Frame::DeleteAllTimers();
    const unsigned accessible = GetAccessibleLevel(GetGameLoadKey());
    const unsigned w = static_cast<unsigned>(GetScreenWidth());
    const unsigned s = w - 600;
    const unsigned columns[3] = {s / 6, s / 6 + s / 3 + 200, s / 6 + 2 * (s / 3) + 400};
    const unsigned h0 = static_cast<unsigned>(GetScreenHeight());
    const unsigned usableHeight =
        GetFullScreen() == 1 ? h0 - 62 : h0 - 65 - static_cast<unsigned>(platform::CaptionHeightMetric());
    Sheet* self = this;

    static const char* const ranges[kGroups] = {"10-20", "20-30", "30-40", "40-50", "50-60", "60"};
    for (int k = 1; k <= kGroups; ++k) {
        const int i = k - 1;
        const int x = static_cast<int>(columns[i % 3]);
        const int y = k <= 3 ? 25 : 240;
        const std::string n = IntToStr(k);
        const std::string bgMember = "bg" + n;
        const bool open = accessible >= 10u * static_cast<unsigned>(k);
        bg[i] = menu::NewWidget<Picture>(*this, kClass, bgMember, "Picture",
                                         menu::WidgetRecord(kClass, bgMember, "Picture"), desktop, x, y, 30,
                                         menu::SkinsPath(open ? "level_texture_open.bmp" : "level_texture.bmp"));
        if (DirectDrawSurface* surface = bg[i]->GetDC())
            surface->SetColorKey(-1);

        const std::string levMember = "lb_lev_x" + n;
        lb_lev[i] = menu::NewWidget<Label>(*this, kClass, levMember, "Label",
                                           menu::WidgetRecord(kClass, levMember, "Label"), desktop, x + 50, y + 60, 50,
                                           "LEVEL");
        GroupLabelLook(lb_lev[i], "green_gradient.bmp");

        const std::string rangeMember = "lb_lev_x" + n + "2";
        lb_range[i] = menu::NewWidget<Label>(*this, kClass, rangeMember, "Label",
                                             menu::WidgetRecord(kClass, rangeMember, "Label"), desktop,
                                             x + (k == kGroups ? 77 : 52), y + 100, 50, ranges[i]);
        GroupLabelLook(lb_range[i], "yellow_gradient.bmp");

        const std::string rbMember = "rb" + n;
        rb[i] = menu::NewWidget<RadioButton>(*this, kClass, rbMember, "RadioButton",
                                             menu::WidgetRecord(kClass, rbMember, "RadioButton"), desktop, x, y, 35, n,
                                             kRadioGroup, 0);
        rb[i]->SetChecked(k == 1 ? 1 : 0);
    }

    _bg_title = menu::NewWidget<Label>(*this, kClass, "_bg_title", "Label",
                                       menu::WidgetRecord(kClass, "_bg_title", "Label"), desktop,
                                       static_cast<int>(s / 12), 2, 3, "Levels:");
    _bg_title->BeginUpdate(1);
    if (FontInfo* font = _bg_title->GetFont())
        font->SetFillPicture(menu::PicturePath("yellow_gradient.bmp"));
    _bg_title->SetEnabled(0);
    _bg_title->EndUpdate();
    if (FontInfo* font = _bg_title->GetFont()) {
        font->SetFace("Verdana");
        font->SetSize(20);
        font->SetStyle(0);
    }
    for (RadioButton* radio : rb)
        radio->SetTabStop(1);
    _bg_title->BeginUpdate(1);
    _bg_title->EndUpdate();

    void (*const clicks[kGroups])(void*) = {&OnGroup1Click, &OnGroup2Click, &OnGroup3Click,
                                            &OnGroup4Click, &OnGroup5Click, &OnGroup6Click};
    for (int i = 0; i < kGroups; ++i) {
        bg[i]->SetEvent(kEventMouseClick, EventInfo(clicks[i], self));
        lb_lev[i]->SetEvent(kEventMouseClick, EventInfo(clicks[i], self));
        lb_range[i]->SetEvent(kEventMouseClick, EventInfo(clicks[i], self));
    }
    for (RadioButton* radio : rb)
        radio->GetItem()->SetEvent(kEventChange, EventInfo(&OnGroupSelect, self));

    _load = menu::NewWidget<Picture>(*this, kClass, "_load", "Picture", menu::WidgetRecord(kClass, "_load", "Picture"),
                                     desktop, static_cast<int>(w / 2 - 85), static_cast<int>(usableHeight), 3,
                                     menu::PicturePath("loadlevel_unactive.bmp"));
    menu::MakeButton(_load, menu::PicturePath("loadlevel_active.bmp"), menu::PicturePath("loadlevel_unactive.bmp"),
                     &OnLoadClick, &OnLoadKey, self);
    _back = menu::NewWidget<Picture>(*this, kClass, "_back", "Picture", menu::WidgetRecord(kClass, "_back", "Picture"),
                                     desktop, static_cast<int>(s / 6), static_cast<int>(usableHeight), 3,
                                     menu::PicturePath("back_unactive.bmp"));
    menu::MakeButton(_back, menu::PicturePath("back_active.bmp"), menu::PicturePath("back_unactive.bmp"),
                     &OnBackClick, &OnBackKey, self);

    menu::FinishCreate(desktop);

    warning = menu::NewWidget<Label>(*this, kClass, "warning", "Label", menu::WidgetRecord(kClass, "warning", "Label"),
                                     desktop, 0, 450, 50, "This levels not accessible.");
    warning->BeginUpdate(1);
    if (FontInfo* font = warning->GetFont())
        font->SetFillPicture(menu::PicturePath("red_gradient.bmp"));
    warning->SetEnabled(0);
    warning->Show(0);
    warning->SetLeft(static_cast<int>((w - static_cast<unsigned>(warning->GetWidth())) / 2));
    warning->EndUpdate();

    selectedLevel = 10;
}

void _LoadFrame::Destroy()
{
    for (int i = 0; i < kGroups; ++i) {
        menu::DeleteAndNull(bg[i]);
        menu::DeleteAndNull(lb_lev[i]);
        menu::DeleteAndNull(lb_range[i]);
        menu::DeleteAndNull(rb[i]);
    }
    menu::DeleteAndNull(_bg_title);
    menu::DeleteAndNull(_load);
    menu::DeleteAndNull(_back);
    menu::DeleteAndNull(warning);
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
    for (int k = 1; k <= kGroups; ++k) {
        if (rb[k - 1] && rb[k - 1]->GetChecked() == 1)
            selectedLevel = 10u * static_cast<unsigned>(k);
    }
}

void _LoadFrame::OnLoadClick(void* screen)
{
    if (!screen)
        return;
    const unsigned accessible = GetAccessibleLevel(GetGameLoadKey());
    if (accessible != 0 && accessible >= selectedLevel) {
        HideWarning();
        _Block::SetLevel(static_cast<int>(selectedLevel));
        _Block::SetLives(3);
        _EditorFrame::SetFromLoad(1);
        menu::Transition(screen, kName, _EditorFrame::kName);
        return;
    }
    if (warning) {
        warning->Show(1);
        warning->BeginUpdate(0);
        warning->EndUpdate();
    }
}

void _LoadFrame::OnLoadKey(void* screen)
{
    if (!menu::EnterStruck())
        return;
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
