// The level reader: a level file read into the board one column per pass of
// the main loop, so that the loading overlay's bar moves while a large board
// is read. The first call deletes the old board and reads the header and
// column 0; the game step calls it again for every further column and once
// more for the closing sections (time limit, gravity, integrity value).
//
// A level file is outside data. Its header must give a board of 1 to 25
// columns and rows (a file without one may keep the previous level's size,
// never the first one read); anything else is a corrupted level and no
// block is created. A sprite name taken from the file must stay a file name
// in the sprite folder: a cell whose name part holds a path separator or
// ".." is a wall.
#include "game/_Block.hpp"

#include "game/_EditorFrame.hpp"
#include "game/_BlockStatistic.hpp"
#include "game/_BoardFloor.hpp"
#include "game/_BombBlock.hpp"
#include "game/_FlyBlock.hpp"
#include "game/_IronBlock.hpp"
#include "game/_NumberBlock.hpp"
#include "game/_TeleBlock.hpp"
#include "shell/NumberText.hpp"
#include "shell/Object.hpp"
#include "shell/Settings.hpp"
#include "shell/XMLFile.hpp"
#include "shell/XMLText.hpp"
#include "toolkit/Container.hpp"
#include "toolkit/ProgressBar.hpp"

#include <cstdint>
#include <new>

namespace {

std::string Sprite(const std::string& file)
{
    return XMLFile::ExpandPath("$CurrentDir\\$Sprite") + file;
}

// Text from the file that becomes part of a picture name.
bool IsNamePart(const std::string& text)
{
    return text.find('/') == std::string::npos && text.find('\\') == std::string::npos &&
           text.find("..") == std::string::npos;
}

// A count of the header: 1 to 25; 0 when the text gives none in range.
unsigned Count(const std::string& text)
{
    const std::int32_t n = StrToInt(text);
    return n >= 1 && n <= static_cast<std::int32_t>(_Block::kGridSize) ? static_cast<unsigned>(n) : 0;
}

// The picture suffix of a teleport's pair number.
const char* TeleSuffix(std::int32_t number)
{
    static constexpr const char* kSuffixes[] = {"1", "1a", "2", "2a", "3", "3a"};
    return number >= 1 && number <= 6 ? kSuffixes[number - 1] : "";
}

struct GravitySide {
    const char* word;
    int gravity;
    const char* picture;
};

constexpr GravitySide kGravitySides[] = {
    {"left", _Block::kLeft, "gr_left.bmp"}, {"right", _Block::kRight, "gr_right.bmp"},
    {"up", _Block::kUp, "gr_up.bmp"},       {"down", _Block::kDown, "gr_down.bmp"},
    {"stop", _Block::kNone, "gr_none.bmp"},
};

// The element IDs of level n.
std::string HeaderId(const std::string& n)
{
    return "Header_Level_" + n;
}

std::string CellId(const std::string& n, unsigned x, unsigned y)
{
    return "Level_" + n + "_" + IntToStr(static_cast<std::int32_t>(x)) + "_" +
           IntToStr(static_cast<std::int32_t>(y)) + "_";
}

// The record of a block the reader creates.
ObjectInfo CellRecord(const char* member, const char* kind, const char* function)
{
    return ObjectInfo(std::string("\\\\_EditorFrame::") + member, std::string("\\\\") + kind + "*",
                      std::string("\\\\") + function, kind);
}

// Inactive and active pictures of a new block, under its update lock; a
// bomb's fuse starts after them.
void SetPictures(_Block* block, const std::string& base)
{
    block->SetInactiveFile(Sprite(base + ".bmp"));
    block->SetActiveFile(Sprite(base + "_active.bmp"));
}

} // namespace

std::string _Block::LevelFile(int level)
{
    return XMLFile::ExpandPath("$CurrentDir\\$Levels") + "Level_" + IntToStr(level) + ".xml";
}

int _Block::LoadLevel(Frame* parent, ProgressBar* bar, int resume)
{
    LevelLoader& load = board_.loader;
    if (resume == 0) {
        load.parent = parent;
        load.bar = bar;
    }
    if (load.parent && board_.boardActive == 1) {
        if (load.loading != 1)
            StartLoad();
        // Taken before the header: the first column of a load moves the bar
        // by the previous level's step.
        const double step = board_.columnCount > 0 ? static_cast<double>(100 / board_.columnCount) : 0.0;
        if (load.firstBlock == 1) {
            SetPause(0);
            if (ReadHeader() != 1) {
                EndLoad();
                _EditorFrame::ShowLevelCorrupted();
                return 1;
            }
        }
        if (load.nextColumn < board_.columnCount) {
            const unsigned x = load.nextColumn;
            for (unsigned y = 0; y < board_.rowCount; ++y)
                ReadCell(x, y);
            load.progress += step;
            load.nextColumn = x + 1;
        } else {
            ReadClosingSections();
        }
    }
    if (load.bar)
        load.bar->SetValue(static_cast<unsigned>(load.progress));
    return 1;
}

void _Block::StartLoad()
{
    LevelLoader& load = board_.loader;
    load.progress = 0.0;
    load.nextColumn = 0;
    XMLSetReadFile(LevelFile(board_.level));
    DeleteAllTimers();
    DeleteBoard();
    load.loading = 1;
}

int _Block::ReadHeader()
{
    LevelLoader& load = board_.loader;
    XMLSelectNodeCached(HeaderId(IntToStr(board_.level)));
    unsigned columns = load.headerTaken == 1 ? load.columns : 0;
    unsigned rows = load.headerTaken == 1 ? load.rows : 0;
    if (XMLGetValue("Block_Type") == "_Info") {
        if (const std::string text = XMLGetValue("MAX_BLOCK_X"); !text.empty())
            columns = Count(text);
        if (const std::string text = XMLGetValue("MAX_BLOCK_Y"); !text.empty())
            rows = Count(text);
    }
    if (columns == 0 || rows == 0)
        return 0;

    const unsigned width = static_cast<unsigned>(GetScreenWidth());
    const unsigned height = static_cast<unsigned>(GetScreenHeight());
    const unsigned boardWidth = static_cast<unsigned>(board_.pitchX) * columns;
    const unsigned boardHeight = static_cast<unsigned>(board_.pitchY) * rows;
    if (width + 100 > boardWidth)
        load.originX = (width + 100 - boardWidth) / 2;
    if (height - 100 > boardHeight)
        load.originY = (height - 100 - boardHeight) / 2;
    load.columns = columns;
    load.rows = rows;
    load.headerTaken = 1;
    SetBoardSize(columns, rows);
    SetOrigin(static_cast<int>(load.originX), static_cast<int>(load.originY));
    return 1;
}

void _Block::ReadCell(unsigned x, unsigned y)
{
    LevelLoader& load = board_.loader;
    XMLSelectNodeCached(CellId(IntToStr(board_.level), x, y));
    CreateCellBlock(load.parent, x, y, XMLGetValue("Block_Type"),
                    [](const char* attribute) { return XMLGetValue(attribute); });

    _Block* block = Entry(x, y);
    if (!block)
        return;
    LayFloor(block->GetParent(), x, y);
    if (load.firstBlock == 1) {
        block->SetTabStop(1);
        load.firstBlock = 0;
        board_.selectedX = 0;
        board_.selectedY = 0;
    }
    block->SetEvent(kEventKeyboard, EventInfo(&_Block::OnKey, block));
    block->SetEnabled(0);
}

_Block* _Block::CreateCellBlock(Frame* parent, unsigned x, unsigned y, const std::string& kind,
                                const std::function<std::string(const char*)>& attribute)
{
    const CellIndex cell(CellIndex::Pair{x, y});
    const int left = cell.GetPixelX();
    const int top = cell.GetPixelY();
    const int zorder = cell.GetZOrder();

    try {
        if (kind == "_IronBlock") {
            std::string type = attribute("Type");
            if (type.empty())
                type = "0";
            if (IsNamePart(type)) {
                const std::string base = "skin1_iron_block_" + type;
                auto* block = new _IronBlock(CellRecord("_ironblock", "_IronBlock", "void _Block::LoadLevel(...)"),
                                             parent, left, top, zorder, Sprite(base + ".bmp"), cell);
                block->BeginUpdate(1);
                SetPictures(block, base);
                block->EndUpdate();
                return block;
            }
        } else if (kind == "_NumberBlock") {
            const std::string number = attribute("Number");
            if (IsNamePart(number)) {
                const std::string base = "skin1_sprite_block_" + number;
                auto* block = new _NumberBlock(CellRecord("_numberblock", "_NumberBlock", "void Create(...)"),
                                               parent, left, top, zorder, Sprite(base + ".bmp"), cell,
                                               StrToInt(number));
                block->BeginUpdate(1);
                SetPictures(block, base);
                block->EndUpdate();
                return block;
            }
        } else if (kind == "_FlyBlock") {
            const std::string base = "skin1_fly_block";
            auto* block = new _FlyBlock(CellRecord("_flyblock", "_FlyBlock", "void Create(...)"), parent, left, top,
                                        zorder, Sprite(base + ".bmp"), cell);
            block->BeginUpdate(1);
            SetPictures(block, base);
            block->EndUpdate();
            return block;
        } else if (kind == "_TeleBlock") {
            const int type = attribute("Tele_Type") == "source" ? _TeleBlock::kSource : _TeleBlock::kDestination;
            const std::int32_t number = StrToInt(attribute("Tele_Number"));
            const std::string base = std::string("skin1_tele_block") + TeleSuffix(number);
            Frame* container = _EditorFrame::GetGameContainer();
            auto* block = new _TeleBlock(CellRecord("_teleblock", "_TeleBlock", "void Create(...)"),
                                         container ? container : parent, left, top, zorder, Sprite(base + ".bmp"),
                                         cell);
            block->BeginUpdate(1);
            block->SetTeleType(type);
            block->SetTeleNumber(number);
            SetPictures(block, base);
            block->EndUpdate();
            return block;
        } else if (kind == "_BombBlock") {
            const std::string base = "skin1_bomb_block";
            auto* block = new _BombBlock(CellRecord("_bombblock", "_BombBlock", "void Create(...)"), parent, left,
                                         top, zorder, Sprite(base + ".bmp"), cell);
            block->BeginUpdate(1);
            SetPictures(block, base);
            block->SetTimer(static_cast<unsigned>(StrToInt(attribute("Bomb_Timer"))), 1);
            block->EndUpdate();
            return block;
        }
    } catch (const std::bad_alloc&) {
        // No block: the cell stays a wall.
    }
    return nullptr;
}

void _Block::LayFloor(Frame* parent, unsigned x, unsigned y)
{
    if (!board_.floor) {
        try {
            board_.floor = new _BoardFloor(CellRecord("_floor", "_BoardFloor", "void Create(...)"), parent,
                                           board_.originX, board_.originY, board_.columnCount, board_.rowCount,
                                           Sprite("skin1_floor.bmp"));
        } catch (const std::bad_alloc&) {
            // No floor: the board plays as it is, every cell looking like a
            // wall.
            return;
        }
    }
    board_.floor->Lay(x, y);
}

void _Block::ReadClosingSections()
{
    const std::string n = IntToStr(board_.level);

    XMLSelectNodeCached("Timer_Level_" + n);
    if (XMLGetValue("Block_Type") == "_Timer") {
        if (const std::string text = XMLGetValue("Timer_Hour"); !text.empty())
            SetTimerHour(StrToInt(text));
        if (const std::string text = XMLGetValue("Timer_Minute"); !text.empty())
            SetTimerMinute(StrToInt(text));
        if (const std::string text = XMLGetValue("Timer_Second"); !text.empty())
            SetTimerSecond(StrToInt(text));
    }

    XMLSelectNodeCached("Gravitation_Level_" + n);
    if (XMLGetValue("Block_Type") == "_Gravitation") {
        board_.gravity = kDown;
        const std::string side = XMLGetValue("Gravitation_Side");
        for (const GravitySide& entry : kGravitySides) {
            if (side != entry.word)
                continue;
            board_.gravity = entry.gravity;
            if (Picture* vector = _EditorFrame::GetGravityVector()) {
                vector->SetFile(XMLFile::ExpandPath("$CurrentDir\\$Picture") + entry.picture);
                vector->Show(1);
            }
        }
    }

    XMLSelectNodeCached("Control_Level_" + n);
    const std::string checksum = XMLGetValue("Block_Type") == "_ControlSum" ? XMLGetValue("CHECK_SUM") : std::string();

    _TeleBlock::LinkDestinations();
    EndLoad();
    _BlockStatistic::RefreshAll();
    _EditorFrame::StartLevelTimer();

    const std::int32_t value = StrToInt(checksum);
    if (value == GetExpectedChecksum(board_.level) || value == 0)
        _EditorFrame::ShowButtons();
    else
        _EditorFrame::ShowLevelCorrupted();
}

void _Block::AbandonLoad()
{
    if (board_.loader.loading == 1)
        EndLoad();
}

void _Block::EndLoad()
{
    LevelLoader& load = board_.loader;
    load.loading = 0;
    load.firstBlock = 1;
    XMLEndRead("");
    load.parent = nullptr;
    load.bar = nullptr;
    Object::ResetXMLCache();
}
