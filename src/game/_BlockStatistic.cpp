// The statistics panel, the score and the high-score table with its file.
#include "game/_BlockStatistic.hpp"

#include "game/_EditorFrame.hpp"
#include "game/_Block.hpp"
#include "game/_NumberBlock.hpp"
#include "shell/DirectMedia.hpp"
#include "shell/NumberText.hpp"
#include "shell/Settings.hpp"
#include "shell/XMLFile.hpp"
#include "shell/XMLText.hpp"
#include "toolkit/ListItem.hpp"

#include <new>

namespace {

// Never destroyed: the panel's lists stay as they are at the end of the
// process.
BlockStatisticState& state = *new BlockStatisticState();

constexpr const char* kCreate = "void _BlockStatistic::Create()";

// Saving and loading both build their element names here, so the two stay in step. Records run
// from Gamer_0 to Gamer_10, and changing the form would make tables already on disk load as empty
// records.
std::string GamerTag(int i)
{
    return "Gamer_" + IntToStr(i);
}

std::string CountText(unsigned count)
{
    return "-" + IntToStr(static_cast<std::int32_t>(count));
}

// The current first line is passed as the one to replace, so it has to be read afresh on each
// call; a remembered text would no longer match after the previous change.
void ReplaceFirstLine(ListItem& item, const std::string& text)
{
    item.SetCaptionLines(text, ListItem::kReplaceLine, item.GetCaptionLine(0));
}

// Rows can outlive their items for a moment here, because a row's destructor clears its item
// pointer without using the item. Calling this again with nothing left does no harm.
void DeletePanel()
{
    for (std::unique_ptr<ListItems>& list : state.lists)
        list.reset();
    for (std::unique_ptr<_BlockStatisticCache>& row : state.rows)
        row.reset();
}

} // namespace

// Builds the lists first, since the rows put their items into them, and reads the records even
// when the panel is then dropped. The lists, rows and records go into the shared state, so the
// static methods work without a panel object.
_BlockStatistic::_BlockStatistic(ObjectInfo info, Frame* parent, int x, int y, int zorder, int width, int)
    : Object(std::move(info))
    , parent_(parent)
{
    const char* const members[2] = {"\\_BlockStatistic::statistic1", "\\_Blockstatistic1::statistic1"};
    for (int k = 0; k < 2; ++k) {
        try {
            state.lists[k] = std::make_unique<ListItems>(
                ObjectInfo("statistic1", "ListItems", kCreate, "ListItems"), parent_, x, y + k * kLineGap, zorder);
        } catch (const std::bad_alloc&) {
            ThrowError(members[k], "\\ListItems*", kCreate, "Ptr is null!!!");
        }
        state.lists[k]->SetHorizontal(1);
    }

    LoadHighScores();

    const std::string sprites = XMLFile::ExpandPath("$CurrentDir\\$Sprite");
    for (int i = 0; i < kRows; ++i) {
        // A row that cannot be made stays null; every walk skips it.
        std::unique_ptr<_BlockStatisticCache> row(new (std::nothrow) _BlockStatisticCache(ObjectInfo(
            "\\\\_BlockStatistic::block[x]", "\\\\_BlockStatisticCache*", kCreate, "_BlockStatisticCache")));
        if (!row)
            continue;
        // Rows 0 to 4 go to the first list and 5 to 9 to the second; row 7, for example, lands in
        // the second list with the picture skin1_sprite_block_7.bmp.
        ListItem* item = state.lists[i < 5 ? 0 : 1]->InsertItem(
            "- 0", sprites + "skin1_sprite_block_" + IntToStr(i) + ".bmp", "");
        item->Show(0);
        item->SetEnabled(0);
        item->SetCaptionAlign(4);
        row->SetItem(item);
        state.rows[i] = std::move(row);
    }
    // The lines take the width, the rows keep their own: ListItems::SetWidth
    // would widen every row of a line to the whole line, and rows wider
    // than the room right of them are not drawn into it.
    for (std::unique_ptr<ListItems>& list : state.lists) {
        list->Update();
        list->GetContainer()->SetWidth(width);
        list->SetEnabled(0);
    }

    // Only the lists and rows go. Score and records stay loaded, and the walks over the rows then
    // find nulls and skip them.
    if (state.showPanel == 0)
        DeletePanel();
}

_BlockStatistic::~_BlockStatistic()
{
    // Has to come before Release, which writes the file and then deletes the records. The record
    // is null when Release has already run, and then there is nothing to update.
    if (GamerRecord* running = GetGamer(kRunningRecord))
        running->SetScore(state.score);
    Release();
}

// ---------------------------------------------------------------- score

void _BlockStatistic::ResetScore()
{
    state.score = 0;
}

void _BlockStatistic::AddScore(unsigned blocks)
{
    state.score += kPointsPerBlock * blocks;
    _EditorFrame::SetScoreTotal(state.score);
}

unsigned _BlockStatistic::GetScore()
{
    return state.score;
}

// ---------------------------------------------------------------- records

GamerRecord* _BlockStatistic::GetGamer(int i)
{
    if (i < 0 || i >= kRecords)
        return nullptr;
    return state.records[i].get();
}

void _BlockStatistic::SetShowPanel(int show)
{
    state.showPanel = show;
}

int _BlockStatistic::GetShowPanel()
{
    return state.showPanel;
}

int _BlockStatistic::GetScoreRank()
{
    // Relies on the table being sorted best first. With 900, 500, 500, 200 and a running score of
    // 500, the strict comparison passes both equal scores and gives 3. A running score of 0 beats
    // no record and gives -1.
    for (int i = 0; i < kTableSize; ++i)
        if (const GamerRecord* record = GetGamer(i); record && record->GetScore() < state.score)
            return i;
    return -1;
}

void _BlockStatistic::InsertGamer(int pos)
{
    if (pos < 0 || pos >= kTableSize)
        return;
    // Runs from the bottom up so that each record is copied before it is overwritten. For place 8,
    // record 9 goes to 10 and then 8 to 9, leaving places 8 and 9 equal until the caller fills
    // place 8. Values are copied, so pointers from GetGamer stay valid.
    for (int i = kRunningRecord; i > pos; --i) {
        GamerRecord* to = GetGamer(i);
        const GamerRecord* from = GetGamer(i - 1);
        if (to && from)
            *to = *from;
    }
}

std::string _BlockStatistic::GetHighScoreFile()
{
    return XMLFile::ExpandPath("$CurrentDir\\$HighScores") + "highscore" + ".xml";
}

int _BlockStatistic::SaveHighScores()
{
    bool any = false;
    for (const std::unique_ptr<GamerRecord>& record : state.records)
        any = any || record;
    const std::string file = GetHighScoreFile();
    // Without records there is nothing to keep; a table that cannot be read
    // is kept rather than replaced.
    if (!any)
        return 1;
    if (XMLFile::SetAsideIfUnreadable(file) == 0)
        return 0;
    XMLBeginFile(file, kHeader);
    for (int i = 0; i < kRecords; ++i) {
        const GamerRecord* record = GetGamer(i);
        if (!record)
            continue;
        const std::string tag = GamerTag(i);
        XMLOpenElement(tag, tag);
        XMLAddAttribute("Gamer_Name", record->GetName());
        XMLAddAttribute("Gamer_Score", IntToStr(static_cast<std::int32_t>(record->GetScore())));
        XMLEndAttributes();
        XMLCloseElement(tag);
    }
    return XMLFinishFile(kClosing);
}

void _BlockStatistic::LoadHighScores()
{
    // The cache may still hold another file (a level).
    Object::ResetXMLCache();
    XMLSetReadFile(GetHighScoreFile());
    // Everything is read into local records first, and the shared ones are replaced only at the
    // end. That replacement deletes the old records, so pointers taken from GetGamer before a load
    // must not be used after it.
    std::unique_ptr<GamerRecord> loaded[kRecords];
    for (int i = 0; i < kRecords; ++i) {
        XMLSelectNodeCached(GamerTag(i));
        std::string score = XMLGetValue("Gamer_Score");
        if (score.empty())
            score = "0";
        loaded[i] =
            std::make_unique<GamerRecord>(XMLGetValue("Gamer_Name"), static_cast<unsigned>(StrToInt(score)));
    }
    XMLEndRead("");
    // Clears the cache again so that the next reader does not find the high-score nodes in it.
    Object::ResetXMLCache();
    for (int i = 0; i < kRecords; ++i)
        state.records[i] = std::move(loaded[i]);
}

void _BlockStatistic::Release()
{
    DeletePanel();
    // Saving needs the records, so it precedes their deletion. A second Release finds none, and
    // SaveHighScores then leaves the file alone.
    SaveHighScores();
    for (std::unique_ptr<GamerRecord>& record : state.records)
        record.reset();
}

// ---------------------------------------------------------------- panel

ListItems* _BlockStatistic::GetList(int i)
{
    return i == 0 || i == 1 ? state.lists[i].get() : nullptr;
}

_BlockStatisticCache* _BlockStatistic::GetRow(int i)
{
    return i >= 0 && i < kRows ? state.rows[i].get() : nullptr;
}

void _BlockStatistic::RefreshAll()
{
    _NumberBlock::CountNumbers();
    for (int i = 0; i < kRows; ++i) {
        _BlockStatisticCache* row = GetRow(i);
        ListItem* item = row ? row->GetItem() : nullptr;
        if (!item)
            continue;
        const unsigned count = _NumberBlock::GetNumberCount(i);
        if (count == 0 && item->IsShown())
            item->Show(0);
        else if (count != 0 && !item->IsShown())
            item->Show(1);
        // The caption is set before the row's Refresh, which remembers the first line, changes it
        // for each picture and puts it back.
        ReplaceFirstLine(*item, CountText(count));
        row->Refresh(count);
    }
}

// Uses the pictures that RefreshAll prepared, so that has to run first. Rows are only hidden here,
// not shown again. The test for a solved level does not depend on the rows and also works without
// a panel.
void _BlockStatistic::CheckLevelComplete()
{
    _NumberBlock::CountNumbers();
    for (int i = 0; i < kRows; ++i) {
        _BlockStatisticCache* row = GetRow(i);
        ListItem* item = row ? row->GetItem() : nullptr;
        if (!item)
            continue;
        const unsigned count = _NumberBlock::GetNumberCount(i);
        if (count == 0 && item->IsShown())
            item->Show(0);
        // Held open, so the item never draws itself over the picture.
        item->BeginUpdate(1);
        ReplaceFirstLine(*item, CountText(count));
        row->ShowCount(count);
    }
    if (_NumberBlock::IsAllCleared() != 1)
        return;

    if (GetSoundStatus() == 1)
        DirectMedia::Play(1, XMLFile::ExpandPath("$CurrentDir\\$Sound") + "level_complete.wav", 0);
    _Block::SetGameRunning(0);
    const int level = _Block::GetLevel();
    // The overlay is shown while the finished level is still the current one; only then does the
    // number move on. Finishing the last level leaves the number as it is.
    if (level < _Block::kLevelCount) {
        _EditorFrame::ShowLevelComplete();
        _Block::SetLevel(level + 1);
    } else {
        _EditorFrame::ShowGameComplete();
    }
}

void _BlockStatistic::ResetState()
{
    // The old lists, rows and records are deleted by the assignment, without writing the file. The
    // score returns to 0 and showPanel to 1.
    state = BlockStatisticState{};
}
