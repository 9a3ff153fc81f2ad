// A level as its source in levels/ gives it: the board as rows of symbols,
// the gravity, the time limit and the bombs' fuses. Read from the source
// text and checked, it becomes the game's level file (every cell element
// present) and its integrity value. Plain C++: the build runs this before
// the game's library exists.
//
// Map symbols:
//   .  empty cell          #  wall (no block)        0-9  number block
//   I J K  iron plates 0, 1, 2                       *    bomb
//   A B C  teleport sources of pairs 1, 2, 3         a b c  their destinations
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace levels {

// The game's gravity words, in the order of its direction codes (0 left,
// 1 right, 2 up, 3 down, 4 stop).
inline constexpr const char* kGravityWords[5] = {"left", "right", "up", "down", "stop"};

struct Level {
    int number = 0;
    // An optional title, shown in the generated file's comment.
    std::string name;
    // The board, top row first; every row as long as the first.
    std::vector<std::string> rows;
    // One of kGravityWords.
    std::string gravity;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    // One fuse per bomb in reading order (row by row, left to right), in
    // tenths of a second.
    std::vector<unsigned> fuses;

    unsigned Columns() const { return rows.empty() ? 0 : static_cast<unsigned>(rows[0].size()); }
    unsigned Rows() const { return static_cast<unsigned>(rows.size()); }
    char At(unsigned x, unsigned y) const { return rows[y][x]; }
    int TimeLimitSeconds() const { return hours * 3600 + minutes * 60 + seconds; }
    // The game's direction code of the gravity (3 for an unknown word).
    int GravityCode() const;
    // The position of the bomb at (x, y) among the bombs in reading order;
    // -1 when there is none.
    int BombIndex(unsigned x, unsigned y) const;
};

// One cell element of the level file.
struct CellElement {
    // "_FlyBlock", "_NumberBlock", "_IronBlock", "_TeleBlock", "_BombBlock",
    // or "_Wall" (any other type reads as a wall).
    std::string blockType;
    std::vector<std::pair<std::string, std::string>> attributes;
};

// Whether the symbol is one of the map's.
bool IsMapSymbol(char symbol);
// The teleport pair (1 to 3) of a teleport symbol; 0 for any other.
int TelePair(char symbol);
bool IsTeleSource(char symbol);

// The element of cell (x, y).
CellElement CellOf(const Level& level, unsigned x, unsigned y);
// The element of a map symbol; a bomb's with the fuse given.
CellElement SymbolElement(char symbol, unsigned fuse);

// Reads a source; false with a message naming the line when it is not a
// level. The number comes from the file name.
bool ParseLevel(const std::string& text, int number, Level& out, std::string& error);

// The text the integrity value is taken over: the level number, the board
// size, every cell element in the order the game reads them, the time
// limit and the gravity, one line each.
std::string CanonicalContent(const Level& level);
// 32-bit FNV-1a of the canonical content as the signed value the file
// holds; never 0 (0 would pass for any level).
std::int32_t Checksum(const Level& level);
std::uint32_t Fnv1a(const std::string& text);

// The game's level file.
std::string LevelXml(const Level& level);

// A level source of the folder: its number and path.
struct SourceFile {
    int number;
    std::string path;
};
// Every "<n>.level" in the folder, by number.
std::vector<SourceFile> FindSources(const std::string& dir);
// Reads and parses one source; false with "path:line: message".
bool LoadLevel(const std::string& path, int number, Level& out, std::string& error);
// The number of a path ".../<n>.level" (or ".../<n>.solution"); 0 when it
// has none.
int NumberOfPath(const std::string& path);
// The whole file; false when it cannot be read.
bool ReadText(const std::string& path, std::string& text);

} // namespace levels
