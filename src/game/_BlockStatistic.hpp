// The statistics panel of the play screen, the running score and the
// high-score table with its file.
//
// The panel is two lists side by side with ten rows, one per number 0 to 9,
// each showing how many number blocks of that number are left ("-3"); a row
// with none left is hidden. The eleven records are the table, best first
// (0 to 9), and the holder of the running game's score between levels (10).
//
// Everything but the parent is class-wide: at most one panel exists at a
// time, and the score and the records outlive it. Every panel reads the
// high-score file when it is built and writes it when it is deleted, with
// the running score in record 10. A table file that cannot be read (or a
// folder or pipe in its place) is renamed aside before it would be
// overwritten.
#pragma once

#include "game/GamerRecord.hpp"
#include "game/_BlockStatisticCache.hpp"
#include "shell/Object.hpp"
#include "toolkit/ListItems.hpp"

#include <memory>
#include <string>

class Frame;

// What the statistics panel keeps for the whole process; a new start is
// the assignment of a default value.
struct BlockStatisticState {
    static constexpr int kRows = 10;
    static constexpr int kRecords = 11;

    // The two panel lines (rows 0 to 4, rows 5 to 9); null without a panel.
    std::unique_ptr<ListItems> lists[2];
    std::unique_ptr<_BlockStatisticCache> rows[kRows];
    // Null between a Release and the next LoadHighScores.
    std::unique_ptr<GamerRecord> records[kRecords];
    unsigned score = 0;
    // While 0 a new panel deletes its lists and rows at once.
    int showPanel = 1;
};

class _BlockStatistic : public Object {
public:
    static constexpr int kRows = BlockStatisticState::kRows;
    static constexpr int kRecords = BlockStatisticState::kRecords;
    static constexpr int kTableSize = 10;
    static constexpr int kRunningRecord = 10;
    static constexpr int kPointsPerBlock = 10;
    static constexpr int kLineGap = 50;
    static constexpr const char* kHeader = "<?xml version=\"1.0\" ?><Root>";
    static constexpr const char* kClosing = "</Root>";

    // The two lists under the parent at (x, y) and (x, y + 50) with the
    // width, the ten rows (hidden until RefreshAll) and the records read
    // from the file. The height is not used.
    _BlockStatistic(ObjectInfo info, Frame* parent, int x, int y, int zorder, int width, int height);
    // Record 10 takes the running score, then Release.
    ~_BlockStatistic() override;

    // ---- the score
    static void ResetScore();
    // 10 points per block (wrapping), then the play screen shows the total.
    static void AddScore(unsigned blocks);
    static unsigned GetScore();

    // ---- the records
    // Record i (0 to 10); null outside that or while the records are not
    // loaded.
    static GamerRecord* GetGamer(int i);
    static void SetShowPanel(int show);
    static int GetShowPanel();
    // The first place 0 to 9 whose record scores below the running score;
    // -1 when there is none. An equal score ranks below.
    static int GetScoreRank();
    // Moves the records from the place on one down (record 9's values into
    // 10); the record at the place keeps its values. Nothing outside 0 to 9.
    static void InsertGamer(int pos);
    // Writes every existing record (nothing when there is none); whatever
    // is at the path and cannot be read is first renamed aside, and when
    // that fails nothing is written. 1 when the file was written or there
    // was nothing to write; 0 otherwise.
    static int SaveHighScores();
    // Reads all eleven records anew; a record the file does not hold (or a
    // file that is missing or cannot be read) is empty with score 0.
    static void LoadHighScores();
    // Deletes the panel, writes the file and deletes the records.
    static void Release();
    // "$CurrentDir\$HighScores" + "highscore.xml".
    static std::string GetHighScoreFile();

    // ---- the panel
    // At the end of a level load: every row shows its count (hidden at 0)
    // and draws its count pictures.
    static void RefreshAll();
    // The statistics pass of the game step: every row shows its count from
    // its pictures (hidden at 0); when no number block is left the level is
    // solved: the sound, the game stops, and the level-complete overlay
    // with the next level (below level 60) or the game-complete overlay.
    static void CheckLevelComplete();
    // Null without a panel.
    static ListItems* GetList(int i);
    static _BlockStatisticCache* GetRow(int i);

    // Back to how a run starts (deletes a panel still there).
    static void ResetState();

private:
    Frame* parent_;
};
