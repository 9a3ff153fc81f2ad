// The name entry for a new high score.
#include "screens/_UserFrame.hpp"

#include "game/_BlockStatistic.hpp"
#include "game/_EditorFrame.hpp"
#include "screens/MenuFrame.hpp"
#include "screens/_HighScoreFrame.hpp"
#include "shell/Keyboard.hpp"
#include "shell/NumberText.hpp"
#include "shell/Settings.hpp"
#include "toolkit/Container.hpp"
#include "toolkit/Edit.hpp"
#include "toolkit/Label.hpp"
#include "toolkit/Picture.hpp"

#include <new>

namespace {

// Lets the player type a name, copies it with the score of the finished game into the high-score
// records and moves on to the table. Create builds the widgets into one state shared by the file,
// and Destroy deletes them. The field's Enter key, a click on the accept picture and Enter on that
// picture all end in TakeName, which reads the field and the screen from that state and not from
// the handler's argument. The records belong to _BlockStatistic, so the name has to be stored
// before Destroy deletes the statistics panel.
constexpr const char* kClass = "_UserFrame";

// The screen's widgets, built by Create and deleted by Destroy.
struct UserFrameState {
    // Set by the constructor and not by Create; TakeName needs it because the name field's handler
    // receives the field, not the screen.
    _UserFrame* screen = nullptr;
    Edit* _register_edit = nullptr;
    Picture* _title = nullptr;
    Picture* _title2 = nullptr;
    Picture* _accept = nullptr;
    Label* _register_label = nullptr;
    Label* _register_score_name = nullptr;
    Label* _register_score = nullptr;
    _BlockStatistic* statistic = nullptr;
};
UserFrameState state;

Picture* NewPicture(const Object& owner, Container* desktop, const char* member, int x, int y, const char* file)
{
    return menu::NewWidget<Picture>(owner, kClass, member, "Picture", menu::WidgetRecord(kClass, member, "Picture"),
                                    desktop, x, y, 49, menu::PicturePath(file));
}

// A caption of the screen: centred, disabled, in the yellow gradient.
Label* NewCaption(const Object& owner, Container* desktop, const char* member, int y, const std::string& caption)
{
    Label* label = menu::NewWidget<Label>(owner, kClass, member, "Label", menu::WidgetRecord(kClass, member, "Label"),
                                          desktop, 15, y, 50, caption);
    label->BeginUpdate(1);
    // The left position given at construction is provisional: the centred one depends on the
    // width, which is asked for once the label has its caption.
    label->SetLeft(menu::CentredLeft(label->GetWidth()));
    label->SetActiveBackgroundColor(0);
    label->SetEnabled(0);
    label->SetFillPicture(menu::PicturePath("yellow_gradient.bmp"));
    label->SetActiveFillPicture(menu::PicturePath("yellow_gradient.bmp"));
    label->EndUpdate();
    return label;
}

// The typed name and the game's score into the place the play screen kept
// (nothing outside the table or without records), then the table.
void TakeName()
{
    const int rank = _EditorFrame::GetSavedRank();
    if (state._register_edit && rank >= 0 && rank < _BlockStatistic::kTableSize) {
        // The field's text is taken without its last character, so what is stored is one character
        // shorter than what GetText-like access to the whole text would give.
        _UserFrame::SetGamerName(rank, state._register_edit->GetTextWithoutLastChar());
        // The score travels as text: the running game's record is read in decimal and turned back
        // into a number for the record at the kept rank.
        _UserFrame::SetGamerScore(rank, StrToInt(_UserFrame::GetGamerScore(_BlockStatistic::kRunningRecord)));
    }
    // Reached even when nothing was stored, so a rank outside the table still leads on to the high
    // scores.
    menu::Transition(static_cast<Sheet*>(state.screen), _UserFrame::kName, _HighScoreFrame::kName);
}

// Enter or keypad Enter is the lowest key struck in this pass.
bool EnterIsTheStroke()
{
    const int key = Keyboard::GetStrokeKey();
    return key == menu::kKeyEnter || key == menu::kKeyPadEnter;
}

} // namespace

_UserFrame::_UserFrame(ObjectInfo info, Container* desktop)
    : Sheet(std::move(info))
    , desktop_(desktop)
{
    state.screen = this;
    state._register_edit = nullptr;
    state._title = state._title2 = state._accept = nullptr;
    state._register_label = state._register_score_name = state._register_score = nullptr;
    state.statistic = nullptr;
    Register(kName, this);
}

_UserFrame::~_UserFrame()
{
    Unregister(kName);
    state.screen = nullptr;
}

void _UserFrame::ResetState()
{
    // Clears the screen pointer too, which the constructor alone sets, so a new screen object has
    // to be built before TakeName can run again.
    state = UserFrameState{};
}

void _UserFrame::OnShow()
{
    Create();
}

void _UserFrame::OnHide()
{
    Destroy();
}

void _UserFrame::Create()
{
    Frame::DeleteAllTimers();
    // The vertical anchor for the whole layout, rounded down. At a height of 600 it is 525 / 2 =
    // 262, which puts the name's frame at 162, the score's frame at 312 and the accept picture at
    // 402.
    const unsigned half = static_cast<unsigned>(GetScreenHeight() - 75) / 2;
    const int u2 = static_cast<int>(half);
    Sheet* self = this;

    state._register_edit = menu::NewWidget<Edit>(*this, kClass, "_register_edit", "Edit",
                                           menu::WidgetRecord(kClass, "_register_edit", "Edit"), desktop_, 25, u2 - 90,
                                           50, "");
    state._register_edit->BeginUpdate(1);
    // Holds only until the frame picture exists; the field is then placed again from the frame's
    // left edge.
    state._register_edit->SetLeft(menu::CentredLeft(state._register_edit->GetWidth()) + 15);
    state._register_edit->SetMaxLength(kMaxNameLength);
    state._register_edit->SetTabStop(1);
    // A field without a font simply goes without the gradient.
    if (FontInfo* font = state._register_edit->GetFont())
        font->SetFillPicture(menu::PicturePath("green_gradient.bmp"));
    state._register_edit->SetEvent(kEventKeyboard, EventInfo(&OnNameKey, state._register_edit));
    state._register_edit->EndUpdate();

    state._title = NewPicture(*this, desktop_, "_title", 10, u2 - 100, "register_edit.bmp");
    menu::CentrePicture(state._title);
    // Has to follow the centring of the frame, since the field sits 15 pixels inside the frame's
    // final left edge.
    state._register_edit->SetLeft(state._title->GetLeft() + 15);
    // The frame picture acts for the field: both of its handlers get the field, one to move the
    // cursor and one to pass the focus on.
    state._title->SetEvent(kEventMouseClick, EventInfo(&OnTitleClick, state._register_edit));
    state._title->SetEvent(kEventMouseFocus, EventInfo(&FocusFrame, state._register_edit));

    state._title2 = NewPicture(*this, desktop_, "_title2", 10, u2 + 50, "register_edit.bmp");
    menu::CentrePicture(state._title2);

    state._accept = NewPicture(*this, desktop_, "_accept", state._title->GetWidth() + 30, u2 + 140, "accept_unactive.bmp");
    menu::MakeButton(state._accept, menu::PicturePath("accept_active.bmp"), menu::PicturePath("accept_unactive.bmp"),
                     &OnAcceptClick, &OnAcceptKey, self);
    menu::CentrePicture(state._accept);

    state._register_label = NewCaption(*this, desktop_, "_register_label", u2 - 150, "NAME");

    // Built without its panel, it only reads the records.
    _BlockStatistic::SetShowPanel(0);
    // The non-throwing new gives null when memory runs out, and the score text below then falls
    // back to zero.
    state.statistic = new (std::nothrow) _BlockStatistic(
        ObjectInfo("\\\\_EditorFrame::_statistic", "\\\\_BlockStatistic*", "\\\\void Create(...)", "_BlockStatistic"),
        desktop_, 15, 0, 10000, 785, 150);
    // The flag is static and would also apply to the next panel built, so it is set back straight
    // after the construction.
    _BlockStatistic::SetShowPanel(1);

    // Read after the panel has been built, because the panel is what reads the records; without
    // one the text is "$ 0".
    const std::string score = "$ " + (state.statistic ? GetGamerScore(_BlockStatistic::kRunningRecord) : std::string("0"));
    state._register_score = NewCaption(*this, desktop_, "_register_score", u2 + 60, score);
    state._register_score_name = NewCaption(*this, desktop_, "_register_score_name", u2, "SCORE");

    menu::FinishCreate(desktop_);
}

void _UserFrame::Destroy()
{
    menu::DeleteAndNull(state._title);
    menu::DeleteAndNull(state._accept);
    menu::DeleteAndNull(state._register_edit);
    menu::DeleteAndNull(state._register_label);
    menu::DeleteAndNull(state._register_score_name);
    menu::DeleteAndNull(state._register_score);
    menu::DeleteAndNull(state._title2);
    // Deleting the panel writes the records to the file, so changes made by TakeName must already
    // be in them at this point.
    menu::DeleteAndNull(state.statistic);
}

std::string _UserFrame::GetGamerScore(int i)
{
    return _HighScoreFrame::GetGamerScore(i);
}

void _UserFrame::SetGamerName(int i, const std::string& name)
{
    if (GamerRecord* record = _BlockStatistic::GetGamer(i))
        record->SetName(name);
}

void _UserFrame::SetGamerScore(int i, int score)
{
    if (GamerRecord* record = _BlockStatistic::GetGamer(i))
        record->SetScore(static_cast<unsigned>(score));
}

void _UserFrame::OnNameKey(void* edit)
{
    // The argument is tested for null and not used further; TakeName takes the text from the
    // shared state.
    if (edit && EnterIsTheStroke())
        TakeName();
}

void _UserFrame::OnAcceptClick(void* self)
{
    if (self)
        TakeName();
}

void _UserFrame::OnAcceptKey(void* self)
{
    if (EnterIsTheStroke())
        OnAcceptClick(self);
}

void _UserFrame::OnTitleClick(void* edit)
{
    if (edit)
        static_cast<Edit*>(edit)->CursorToEnd();
}

void FocusFrame(void* frame)
{
    if (!frame)
        return;
    // The old frame is deselected before the new one is selected. If both are the same frame, this
    // order leaves it selected; the reverse order would leave it deselected.
    if (Frame* focus = Frame::GetFocusFrame())
        focus->Select(0);
    Frame* target = static_cast<Frame*>(frame);
    Frame::SetFocusFrame(target);
    target->Select(1);
}
