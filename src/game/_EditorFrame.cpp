// The play screen: construction, the layout built by Create, the resets of a
// new game, the progress code, Destroy and the score label.
#include "game/_EditorFrame.hpp"

#include "game/EditorWidgets.hpp"
#include "game/GamerRecord.hpp"
#include "game/ProgressCode.hpp"
#include "game/_Block.hpp"
#include "game/_BlockStatistic.hpp"
#include "game/_MessageBox.hpp"
#include "game/_Timer.hpp"
#include "shell/Settings.hpp"
#include "toolkit/Container.hpp"
#include "toolkit/Picture.hpp"
#include "toolkit/ProgressBar.hpp"

#include <cstdint>
#include <new>

using editor::PicturePath;
using editor::Record;
using editor::SetUpLabel;

namespace {

// The one record behind all static methods here. The button handlers receive only a void pointer,
// so whatever they need beyond it has to be reachable without a screen object.
EditorFrameState state;

// The function texts of the records, by what the widget is.
constexpr const char* kContainerFunction = "int _EditorFrame(...)";
constexpr const char* kLabelFunction = "void _EditorFrame(...)";
constexpr const char* kPictureFunction = "void Create(...)";

constexpr std::uint32_t kScoreColor = 0xFF00FF00;

std::string LivesText()
{
    return "X " + IntToStr(_Block::GetLives());
}

// Lives 3, the lives label, score 0: a new game or a group loaded.
void StartNewGame(std::string& scoreText)
{
    // The lives are set before LivesText reads them, so the label shows "X 3". The label is null
    // when no screen is built; the count is then still reset.
    _Block::SetLives(_EditorFrame::kLives);
    if (Label* life = state._life) {
        life->BeginUpdate(1);
        life->SetCaption(LivesText());
        life->EndUpdate();
    }
    // The text must not stay empty: Create takes an empty text to mean that no reset or saved
    // score applied.
    scoreText = "0";
    _BlockStatistic::ResetScore();
    state.gameEnd = EditorFrameState::GameEnd::kNone;
}

} // namespace

EditorFrameState& _EditorFrame::GetState()
{
    return state;
}

void _EditorFrame::ResetState()
{
    // The assignment overwrites plain pointers and deletes nothing, so a widget still alive here
    // would be lost.
    state = EditorFrameState{};
}

_EditorFrame::_EditorFrame(ObjectInfo info, Container* desktop) : Sheet(std::move(info))
{
    // The copy is taken before the record is cleared. Only the four fields copied back survive;
    // widget pointers, modal state and saved focus start from their defaults, and the widgets
    // themselves are not deleted.
    const EditorFrameState flags = state;
    state = EditorFrameState{};
    // The flags outlive a screen that is built again.
    state.newGame = flags.newGame;
    state.fromLoad = flags.fromLoad;
    state.savedRank = flags.savedRank;
    state.gameEnd = flags.gameEnd;
    state.instance = this;
    state.desktop = desktop;
    Register(kName, this);
}

_EditorFrame::~_EditorFrame()
{
    // A newer screen may already have entered itself in the record; its entry is then left alone.
    if (state.instance == this)
        state.instance = nullptr;
    Unregister(kName);
}

void _EditorFrame::OnShow()
{
    // The constructor builds no widgets, so every showing builds the whole set anew and OnHide
    // takes it down again.
    Create();
}

void _EditorFrame::OnHide()
{
    // The board before the board area that holds it.
    _Block::ClearGrid();
    Destroy();
    // A box open while the screen is left (a re-initialisation) closes
    // with it.
    if (state.gameState == 1) {
        // The fields are reset directly rather than through SetGameState(0), which would show the
        // buttons and give back the focus, although those widgets have just been deleted.
        state.gameState = 0;
        state.savedFocus = nullptr;
        _Block::SetPause(0);
    }
}

// Builds parents before children: the three containers, then the contents of the top bar and the
// panel. The score text is settled before its label is made, and the buttons exist before
// HideButtons is called. The last steps either start the level load or put back the overlay of a
// finished game.
void _EditorFrame::Create()
{
    EditorFrameState& s = state;
    Frame* desktop = s.desktop;
    const int w = GetScreenWidth();
    const int h = GetScreenHeight();

    // Creates a widget; when no memory is left raises "Ptr is null!!!"
    // naming the member and its class.
    const auto make = [this](const char* member, const char* widgetClass, auto create) {
        // Only a failed allocation is turned into the program's own error; any other exception
        // from a widget's constructor passes through unchanged.
        try {
            return create();
        } catch (const std::bad_alloc&) {
            ThrowError(std::string("\\_EditorFrame::") + member, std::string("\\") + widgetClass + "*",
                       "void _EditorFrame::Create()", "Ptr is null!!!");
        }
    };
    const auto container = [&](const char* member, int top, int height) {
        return make(member, "Container", [&] {
            return new Container(Record(member, "Container", kContainerFunction), desktop, 0, top, 0, w, height);
        });
    };
    const auto label = [&](const char* member, Frame* parent, int left, int top, int zorder,
                           const std::string& caption) {
        return make(member, "Label", [&] {
            return new Label(Record(member, "Label", kLabelFunction), parent, left, top, zorder, caption);
        });
    };
    const auto picture = [&](const char* member, Frame* parent, int left, int top, int zorder, const char* file) {
        return make(member, "Picture", [&] {
            return new Picture(Record(member, "Picture", kPictureFunction), parent, left, top, zorder,
                               PicturePath(file));
        });
    };

    Frame::RequestFocusFirst(1);
    // The game stays stopped while the screen is built and the level loads; StartLevelTimer sets
    // it running at the end of the load.
    _Block::SetGameRunning(0);

    s.top_container = container("top_container", 0, kTopBarHeight);
    s.top_container->GetSprite()->Clear(0);
    // On a screen 600 high this bar covers 460 to 580 and the board area below covers 90 to 450.
    // The board area starts 5 pixels above the lower edge of the top bar, which is 95 high.
    s.low_container = container("low_container", h - 140, 120);
    s.low_container->GetSprite()->Clear(0);
    s.game_container = container("game_container", kBoardTop, h - 240);
    s.game_container->SetScrollMode(Container::kScrollBoth);

    s._message_box = make("_message_box", "_MessageBox", [&] {
        return new _MessageBox(Record("_message_box", "_MessageBox", "void _EditorFrame::Create(...)"), desktop,
                               "message", _MessageBox::kYesNo);
    });

    _Block::Init();

    Container* top = s.top_container;
    s.life_picture = picture("life_picture", top, 15, 15, 3, "life.bmp");
    // The caption shows the lives as they stand now; if a reset follows further down, StartNewGame
    // writes it again.
    s._life = label("_life", top, 85, 25, 3, LivesText());
    SetUpLabel(*s._life, "green_gradient.bmp");

    s.clock_picture = picture("clock_picture", top, 175, 5, 3, "clock.bmp");
    s._timer = make("_timer", "_Timer", [&] {
        return new _Timer(Record("_timer", "_Timer", "void Main_Frame(...)"), top, 245, 28, 100, 0, 0, 0);
    });
    if (Label* digits = s._timer->GetTextLabel()) {
        digits->BeginUpdate(1);
        digits->SetEnabled(0);
        digits->GetFont()->SetFace("DigitalDream");
        digits->GetFont()->SetSize(40);
        digits->GetFont()->SetStyle(0);
        digits->EndUpdate();
    }
    s._timer->SetHour(0);
    s._timer->SetMinute(0);
    s._timer->SetSecond(0);
    _Block::SetTimerHour(0);
    _Block::SetTimerMinute(0);
    _Block::SetTimerSecond(0);
    s._timer->SetYellowTime(0, 0, 45);
    s._timer->SetRedTime(0, 0, 15);
    // The clock stands at 0:00:00, which IsTimeOver would report as time over on an active clock.
    // It therefore stays inactive until a loaded level supplies its limit.
    s._timer->SetInactive(1);

    s._score = label("_score", top, 385, 28, 3, "$");
    s._score->BeginUpdate(1);
    s._score->GetFont()->SetFillPicture(PicturePath("yellow_gradient.bmp"));
    s._score->SetEnabled(0);
    s._score->SetCaptionColor(static_cast<int>(kScoreColor));
    s._score->EndUpdate();
    s._gravity = label("_gravity", top, 550, 25, 3, "Gravitation");
    SetUpLabel(*s._gravity, "blue_gradient.bmp");
    s._gravity_vector = picture("_gravity_vector", top, 740, 25, 3, "gr_down.bmp");
    s._gravity_vector->Show(0);
    // The level number is a child of the desktop, not of the lower bar, although it lies over it.
    // Its z-order of 3000 puts it above the containers at 0.
    s._level = label("_level", desktop, w - 125, h - 130, 3000, "Level");
    SetUpLabel(*s._level, "green_gradient.bmp");
    s._level_counter = label("_level_counter", desktop, w - 100, h - 85, 3000, "01");
    SetUpLabel(*s._level_counter, "yellow_gradient.bmp");

    s._statistic = make("_statistic", "_BlockStatistic", [&] {
        return new _BlockStatistic(Record("_statistic", "_BlockStatistic", kPictureFunction), s.low_container, 15, 0,
                                   10000, 785, 150);
    });

    // The resets a new game or a loaded group asks for; above level 1 the
    // score of the running game comes from record 10.
    std::string scoreText;
    if (s._statistic) {
        // At level 5 with fromLoad set, the game starts with 3 lives and score 0; at level 5
        // without it, the saved running score is taken up. Level 1 resets only for newGame. Each
        // flag is cleared only in the branch that uses it, so a flag that does not fit the level
        // stays set.
        const int level = _Block::GetLevel();
        if (level > 1 && s.fromLoad == 1) {
            StartNewGame(scoreText);
            s.fromLoad = 0;
        } else if (level > 1) {
            scoreText = GetSavedScoreText(_BlockStatistic::kRunningRecord);
        } else if (s.newGame == 1) {
            StartNewGame(scoreText);
            s.newGame = 0;
        }
    }

    struct Button {
        // The pointer to member lets the loop store each button in its own field of the record,
        // where Destroy finds it.
        Picture* EditorFrameState::*member;
        const char* name;
        const char* file;
        int top;
        int zorder;
        void (*click)(void*);
        void (*key)(void*);
    };
    const Button buttons[] = {
        {&EditorFrameState::picture_button_retry, "picture_button_retry", "retry", h - 120, 15000, &OnRetryClick,
         &OnRetryKey},
        {&EditorFrameState::picture_button_load, "picture_button_load", "load", h - 100, 15100, &OnLoadClick,
         &OnLoadKey},
        {&EditorFrameState::picture_button_main, "picture_button_main", "main", h - 80, 15200, &OnMainClick,
         &OnMainKey},
        {&EditorFrameState::picture_button_exit, "picture_button_exit", "exit", h - 60, 15300, &OnExitClick,
         &OnExitKey},
    };
    for (const Button& b : buttons) {
        // For "retry" this gives "retry_unactive.bmp", used both as the first picture and as the
        // one for the inactive state.
        const std::string inactive = std::string(b.file) + "_unactive.bmp";
        Picture* button = picture(b.name, desktop, w - 235, b.top, b.zorder, inactive.c_str());
        s.*b.member = button;
        button->SetActiveFile(PicturePath(std::string(b.file) + "_active.bmp"));
        button->SetInactiveFile(PicturePath(inactive));
        button->SetTabStop(1);
        // The main-menu button passes the screen, the others themselves.
        void* argument = b.member == &EditorFrameState::picture_button_main ? static_cast<void*>(this)
                                                                              : static_cast<void*>(button);
        // Click and key handler get the same argument. A handler must cast it back to the exact
        // type stored here: _EditorFrame for the main-menu button, Picture for the others.
        button->SetEvent(kEventMouseClick, EventInfo(b.click, argument));
        button->SetEvent(kEventKeyboard, EventInfo(b.key, argument));
    }

    // Still empty only at level 1 without a new game, or without a panel; the score in memory is
    // shown then. A score of zero arrives as "0" and does not count as empty.
    if (scoreText.empty())
        scoreText = IntToStr(static_cast<std::int32_t>(_BlockStatistic::GetScore()));
    s._score_total = label("_score_total", top, 415, 25, 3, scoreText);
    s._score_total->BeginUpdate(1);
    s._score_total->GetFont()->SetFillPicture(PicturePath("yellow_gradient.bmp"));
    s._score_total->SetEnabled(0);
    s._score_total->SetCaptionColor(static_cast<int>(kScoreColor));
    s._score_total->EndUpdate();

    // The end of a game that the screen built before showed goes on where
    // it led; the level is not played again.
    using GameEnd = EditorFrameState::GameEnd;
    // This test has to follow the resets above, because StartNewGame clears gameEnd and so sends a
    // new game to the loading branch.
    if (s.gameEnd == GameEnd::kNone) {
        ShowLevelLoading();
        HideButtons();
    } else {
        // ShowLevelLoading writes the level number itself; this branch skips it and has to do so
        // here.
        editor::ShowLevelNumber();
        if (s.gameEnd == GameEnd::kGameOver)
            ShowGameOver();
        else
            ShowGameComplete();
    }

    // The progress code moves to a group the first time its first level is
    // entered.
    const int level = _Block::GetLevel();
    // Entering level 20 with a code that reaches only level 10 stores the code of 20. Entering 20
    // again changes nothing, since 20 is no longer greater, and level 15 fails the remainder test.
    // A player's code therefore never moves back to a lower group here.
    if (level >= 10 && level <= _Block::kLevelCount && level % 10 == 0 &&
        static_cast<unsigned>(level) > GetAccessibleLevel(GetGameLoadKey())) {
        // The key is replaced in memory before the desktop saves; without a desktop only the
        // memory changes.
        SetGameLoadKey(GetLevelKey(level));
        if (desktop)
            desktop->SaveGameLoadInfo();
    }
}

void _EditorFrame::Destroy()
{
    using editor::DeleteAndNull;
    EditorFrameState& s = state;
    // The focus is cleared while the focused widget still exists, so that it cannot point at a
    // deleted one.
    Frame::SetFocusFrame(nullptr);
    // A load this screen started reads into the board area: it ends here.
    _Block::AbandonLoad();
    // The blocks live in the board area: they go first.
    if (s.game_container)
        _Block::ClearGrid();
    DeleteAndNull(s.game_container);
    DeleteAndNull(s.picture_button_retry);
    DeleteAndNull(s.picture_button_load);
    DeleteAndNull(s.picture_button_main);
    DeleteAndNull(s.picture_button_exit);
    // Each widget before the container it lives in.
    DeleteAndNull(s.life_picture);
    DeleteAndNull(s.clock_picture);
    DeleteAndNull(s._timer);
    DeleteAndNull(s._score);
    DeleteAndNull(s._score_total);
    DeleteAndNull(s._gravity);
    DeleteAndNull(s._gravity_vector);
    DeleteAndNull(s._life);
    DeleteAndNull(s.top_container);
    // Deleting the panel stores the running score in record 10 and writes
    // the high-score file.
    DeleteAndNull(s._statistic);
    DeleteAndNull(s.low_container);
    DestroyLevelContainer();
    DeleteAndNull(s._level);
    DeleteAndNull(s._level_counter);
    DeleteAndNull(s._message_box);
    // The focus a box remembered was one of them, or a block.
    s.savedFocus = nullptr;
    // The desktop pointer is kept, since the screen does not own it and a later Create needs it as
    // parent.
    if (s.desktop)
        s.desktop->SetChanged(1);
}

std::string _EditorFrame::GetSavedScoreText(int i)
{
    // A missing record gives "0" rather than an empty text, so Create does not fall back to the
    // score in memory.
    if (const GamerRecord* record = _BlockStatistic::GetGamer(i))
        return IntToStr(static_cast<std::int32_t>(record->GetScore()));
    return "0";
}

void _EditorFrame::SetScoreTotal(unsigned score)
{
    // The score can change while no screen is built; the label is null then and the call does
    // nothing.
    if (state._score_total)
        state._score_total->SetCaption(IntToStr(static_cast<std::int32_t>(score)));
}

// A flag may be set before the screen is constructed, because the constructor carries it over into
// the fresh record.
void _EditorFrame::SetNewGame(int flag) { state.newGame = flag; }
int _EditorFrame::GetNewGame() { return state.newGame; }
void _EditorFrame::SetFromLoad(int flag) { state.fromLoad = flag; }
int _EditorFrame::GetFromLoad() { return state.fromLoad; }
int _EditorFrame::GetSavedRank() { return state.savedRank; }
// This and the widget getters below return null before Create and after Destroy, so callers must
// not keep the pointer across a hidden screen.
Container* _EditorFrame::GetGameContainer() { return state.game_container; }
_Timer* _EditorFrame::GetLevelTimer() { return state._timer; }
Picture* _EditorFrame::GetGravityVector() { return state._gravity_vector; }
_MessageBox* _EditorFrame::GetMessageBox() { return state._message_box; }
