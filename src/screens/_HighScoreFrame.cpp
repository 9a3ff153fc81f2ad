// The high-score table.
#include "screens/_HighScoreFrame.hpp"

#include "game/_BlockStatistic.hpp"
#include "screens/MenuFrame.hpp"
#include "shell/NumberText.hpp"
#include "shell/Settings.hpp"
#include "toolkit/Container.hpp"
#include "toolkit/ListItem.hpp"
#include "toolkit/ListItems.hpp"
#include "toolkit/Picture.hpp"

#include <cstdint>

namespace {

// Shows the ranked scores, building its widgets at every show and deleting them at every hide.
// Create reloads the records, turns them into row texts through GetGamerName and GetGamerScore,
// styles the rows and adds the back button, whose handlers lead to the main menu. The widget
// pointers sit in one file-level state and not in the object, so the class serves one live screen
// at a time.
constexpr const char* kClass = "_HighScoreFrame";
constexpr int kTableTop = 60;

// The screen's widgets, built by Create and deleted by Destroy.
struct HighScoreFrameState {
    Picture* _title = nullptr;
    ListItems* mainmenu = nullptr;
    // Made by mainmenu's InsertItem; Destroy deletes no row itself, so use these only between
    // Create and Destroy.
    ListItem* rows[_HighScoreFrame::kRows] = {};
    Picture* _back = nullptr;
};
HighScoreFrameState state;

// Ranks 1 to 3 keep the items' yellow gradient; 4 to 7 are blue, 8 to 10
// green, and neither is selectable.
void StyleRow(ListItem* row, int i)
{
    // The index counts from 0: 3 is rank 4, the first blue row, 6 is rank 7, the last blue one,
    // and 7 is rank 8, the first green one.
    if (i >= 3) {
        row->SetSelectable(0);
        row->SetCaptionPicture(menu::PicturePath(i <= 6 ? "blue_gradient.bmp" : "green_gradient.bmp"));
    }
    row->SetCaptionAlign(4);
}

} // namespace

_HighScoreFrame::_HighScoreFrame(ObjectInfo info, Container* desktop)
    : Sheet(std::move(info))
    , desktop_(desktop)
{
    // The state outlives any one screen object, so a new screen starts without widgets. Nothing is
    // deleted here; an earlier screen must already have been destroyed.
    state._title = nullptr;
    state.mainmenu = nullptr;
    state._back = nullptr;
    Register(kName, this);
}

_HighScoreFrame::~_HighScoreFrame()
{
    Unregister(kName);
}

void _HighScoreFrame::ResetState()
{
    state = HighScoreFrameState{};
}

void _HighScoreFrame::OnShow()
{
    Create();
}

void _HighScoreFrame::OnHide()
{
    Destroy();
}

std::string _HighScoreFrame::GetGamerName(int i)
{
    const GamerRecord* record = _BlockStatistic::GetGamer(i);
    return record ? record->GetName() : "Gamer";
}

std::string _HighScoreFrame::GetGamerScore(int i)
{
    const GamerRecord* record = _BlockStatistic::GetGamer(i);
    return record ? IntToStr(static_cast<std::int32_t>(record->GetScore())) : "0";
}

void _HighScoreFrame::Create()
{
    Frame::DeleteAllTimers();
    // What the file holds now, every record present (empty where it holds
    // nothing).
    _BlockStatistic::LoadHighScores();
    // Leaves the lowest 75 pixels for the back button: a height of 600 puts its top at 525.
    const int usableHeight = GetScreenHeight() - 75;
    const unsigned w = static_cast<unsigned>(GetScreenWidth());

    // A width of 800 gives a left of 265, which centres a picture 270 pixels wide.
    state._title = menu::NewWidget<Picture>(*this, kClass, "_title", "Picture", menu::WidgetRecord(kClass, "_title", "Picture"),
                                      desktop_, static_cast<int>(w / 2 - 135), 15, 30,
                                      menu::PicturePath("high_scores.bmp"));

    // The top of 25 is provisional; CalculateMenu moves the table to kTableTop once it is filled.
    state.mainmenu = menu::NewWidget<ListItems>(*this, kClass, "mainmenu", "ListItems",
                                          menu::WidgetRecord(kClass, "mainmenu", "ListItems"), desktop_,
                                          static_cast<int>(w / 7), 25, 10000);
    const std::string unactive = menu::ListItemPath("unactive.bmp");
    const std::string active = menu::ListItemPath("active.bmp");
    for (int i = 0; i < kRows; ++i)
        state.rows[i] = state.mainmenu->InsertItem(GetGamerName(i), unactive, active);
    for (int i = 0; i < kRows; ++i)
        StyleRow(state.rows[i], i);
    for (int i = 0; i < kRows; ++i)
        state.rows[i]->SetCaptionLines("$ " + GetGamerScore(i), ListItem::kAppendLine, "");
    // The rows are for display only, so they are disabled, the first three included.
    for (ListItem* row : state.rows)
        row->SetEnabled(0);
    state.mainmenu->SetWidth(GetScreenWidth());
    CalculateMenu();

    state._back = menu::NewWidget<Picture>(*this, kClass, "_back", "Picture", menu::WidgetRecord(kClass, "_back", "Picture"),
                                     desktop_, static_cast<int>(w / 2 - 85), usableHeight, 3,
                                     menu::PicturePath("back_unactive.bmp"));
    menu::MakeButton(state._back, menu::PicturePath("back_active.bmp"), menu::PicturePath("back_unactive.bmp"),
                     &OnBackClick, &OnBackKey, static_cast<Sheet*>(this));

    menu::FinishCreate(desktop_);
}

void _HighScoreFrame::Destroy()
{
    // Focus, press and hover may still refer to a widget of this screen, so they are dropped
    // before the widgets are deleted.
    Frame::SetFocusFrame(nullptr);
    Frame::SetPressedFrame(nullptr);
    Frame::SetHoverFrame(nullptr);
    Frame::DeleteAllTimers();
    menu::DeleteAndNull(state._back);
    menu::DeleteAndNull(state._title);
    menu::DeleteAndNull(state.mainmenu);
}

void _HighScoreFrame::CalculateMenu()
{
    // Without a table, before Create or after Destroy, there is nothing to place.
    if (state.mainmenu)
        state.mainmenu->SetTop(kTableTop);
}

void _HighScoreFrame::OnBackClick(void* screen)
{
    menu::Transition(screen, kName, "_MainFrame");
}

void _HighScoreFrame::OnBackKey(void* screen)
{
    if (menu::EnterStruck())
        OnBackClick(screen);
}
