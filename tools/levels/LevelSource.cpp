// Level sources: reading and checking them, the game's level file and the
// integrity value.
#include "LevelSource.hpp"

#include <algorithm>
#include <cctype>
#include <dirent.h>
#include <fstream>
#include <sstream>

namespace levels {

namespace {

// Turns level source text into a checked Level, and a Level into the XML the game reads. LoadLevel
// reads a file and hands its text to ParseLevel, which fills the Level only if every check passes.
// LevelXml and CanonicalContent both describe the cells through CellOf, so the checksum written at
// the end of the XML covers the same block types and attributes as the cells above it. FindSources
// lists the files to load, in number order.
constexpr unsigned kMaxCount = 25;

// The casts matter because isspace is undefined for negative char values. Text of nothing but
// blanks gives an empty string, which ParseLevel relies on to spot blank lines.
std::string Trim(const std::string& text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    return text.substr(begin, end - begin);
}

std::vector<std::string> Words(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// The six-digit cap keeps stoul far from overflow, and the empty test is needed because all_of
// accepts an empty range. A number over the limit is still stored in out, so callers must look at
// the result first.
bool ParseUnsigned(const std::string& text, unsigned limit, unsigned& out)
{
    if (text.empty() || text.size() > 6 || !std::all_of(text.begin(), text.end(), ::isdigit))
        return false;
    out = static_cast<unsigned>(std::stoul(text));
    return out <= limit;
}

// "M:SS" or "H:MM:SS".
bool ParseTime(const std::string& text, Level& level)
{
    std::vector<std::string> parts;
    std::string part;
    for (std::istringstream in(text); std::getline(in, part, ':');)
        parts.push_back(part);
    if (parts.size() < 2 || parts.size() > 3)
        return false;
    unsigned h = 0, m = 0, s = 0;
    if (parts.size() == 3 && !ParseUnsigned(parts[0], 23, h))
        return false;
    // Indexing from the back lets both forms share this test: "5:07" gives 5 minutes and 7
    // seconds, "1:30:05" adds one hour. "5:7" fails because seconds need two characters, and
    // "90:00" because minutes stop at 59.
    if (!ParseUnsigned(parts[parts.size() - 2], 59, m) || !ParseUnsigned(parts.back(), 59, s) ||
        parts.back().size() != 2)
        return false;
    level.hours = static_cast<int>(h);
    level.minutes = static_cast<int>(m);
    level.seconds = static_cast<int>(s);
    return true;
}

// Text that stands in an XML comment unchanged.
bool IsPlainName(const std::string& name)
{
    // XML forbids "--" inside a comment, and LevelXml writes the name there without escaping it.
    return name.find("--") == std::string::npos &&
           std::none_of(name.begin(), name.end(), [](char c) { return c == '<' || c == '>' || c == '&'; });
}

// Every attribute brings its own leading space, so the result can follow a block type directly and
// is empty for a cell without attributes.
std::string Attributes(const CellElement& cell)
{
    std::string text;
    for (const auto& [key, value] : cell.attributes)
        text += " " + key + "=\"" + value + "\"";
    return text;
}

} // namespace

// The code is the position of the word in kGravityWords, so reordering that table changes the
// codes. A word not found there gives 3.
int Level::GravityCode() const
{
    for (int code = 0; code < 5; ++code)
        if (gravity == kGravityWords[code])
            return code;
    return 3;
}

// Counts the bombs before this one row by row, left to right, the same order in which the fuses
// are listed. With rows "*.*" and ".*.", the bomb at (1, 1) has index 2. A cell off the board or
// without a bomb gives -1; the bounds are tested before At is called.
int Level::BombIndex(unsigned x, unsigned y) const
{
    if (y >= Rows() || x >= Columns() || At(x, y) != '*')
        return -1;
    int index = 0;
    for (unsigned row = 0; row < Rows(); ++row)
        for (unsigned column = 0; column < Columns(); ++column) {
            if (row == y && column == x)
                return index;
            if (At(column, row) == '*')
                ++index;
        }
    return -1;
}

// A symbol added here also needs its own case in SymbolElement, or it becomes a wall there.
bool IsMapSymbol(char symbol)
{
    return std::string(".#*IJKABCabc0123456789").find(symbol) != std::string::npos;
}

// Pairs count from 1 so that 0 can mean "no teleporter", which SymbolElement uses as its
// condition.
int TelePair(char symbol)
{
    if (symbol >= 'A' && symbol <= 'C')
        return symbol - 'A' + 1;
    if (symbol >= 'a' && symbol <= 'c')
        return symbol - 'a' + 1;
    return 0;
}

bool IsTeleSource(char symbol)
{
    return symbol >= 'A' && symbol <= 'C';
}

// The fuse matters only for '*'. '#' has no case of its own and reaches the final return, as does
// any symbol not handled above it.
CellElement SymbolElement(char symbol, unsigned fuse)
{
    const char c = symbol;
    if (c == '.')
        return {"_FlyBlock", {}};
    if (c >= '0' && c <= '9')
        return {"_NumberBlock", {{"Number", std::string(1, c)}}};
    if (c >= 'I' && c <= 'K')
        return {"_IronBlock", {{"Type", std::to_string(c - 'I')}}};
    if (const int pair = TelePair(c)) {
        // Source k goes to the destination numbered k + 1.
        const bool source = IsTeleSource(c);
        // Sources get odd numbers and destinations even ones: 'B' is pair 2 and gets 3, 'b' gets
        // 4.
        return {"_TeleBlock",
                {{"Tele_Type", source ? "source" : "destination"}, {"Tele_Number", std::to_string(2 * pair - (source ? 1 : 0))}}};
    }
    if (c == '*')
        return {"_BombBlock", {{"Bomb_Timer", std::to_string(fuse)}}};
    return {"_Wall", {}};
}

// The fuse stays 0 for cells that are not bombs, and for a bomb with no entry in the fuse list.
CellElement CellOf(const Level& level, unsigned x, unsigned y)
{
    const int index = level.BombIndex(x, y);
    const unsigned fuse = index >= 0 && static_cast<std::size_t>(index) < level.fuses.size() ? level.fuses[index] : 0;
    return SymbolElement(level.At(x, y), fuse);
}

// Works on a local Level and copies it to out at the very end, so a failed parse leaves out
// untouched. Errors start with the line number; the checks after the loop report the last line
// read. Settings may come in any order but must stand before the map. A repeated name, gravity or
// time replaces the earlier one, while fuse lines add up.
bool ParseLevel(const std::string& text, int number, Level& out, std::string& error)
{
    Level level;
    level.number = number;
    std::vector<unsigned> fuses;
    bool haveTime = false;
    bool inMap = false;
    bool mapDone = false;
    int lineNumber = 0;
    const auto fail = [&](const std::string& message) {
        error = std::to_string(lineNumber) + ": " + message;
        return false;
    };

    std::istringstream in(text);
    for (std::string raw; std::getline(in, raw);) {
        ++lineNumber;
        if (!raw.empty() && raw.back() == '\r')
            raw.pop_back();
        const std::string line = Trim(raw);
        if (inMap) {
            // The map runs to the first blank line; '#' is a wall in it.
            if (line.empty()) {
                // A blank line straight after "map" also ends the map, leaving no rows. The end of
                // the text closes a map just as well, so no final blank line is needed.
                inMap = false;
                mapDone = true;
                continue;
            }
            for (const char c : line)
                if (!IsMapSymbol(c))
                    return fail(std::string("'") + c + "' is not a map symbol");
            if (!level.rows.empty() && line.size() != level.rows[0].size())
                return fail("every row of the map must be as long as the first");
            level.rows.push_back(line);
            continue;
        }
        if (line.empty() || line[0] == '#')
            continue;
        const std::vector<std::string> words = Words(line);
        // The line is not blank at this point, so there is at least one word.
        const std::string& key = words[0];
        if (mapDone)
            return fail("nothing but comments may follow the map");
        // The word count is part of each test: a bare "gravity" matches no branch and is reported
        // as an unknown line.
        if (key == "map" && words.size() == 1) {
            inMap = true;
        } else if (key == "name") {
            // Cutting off the four letters of the key, rather than joining words, keeps the
            // spacing inside the name. A lone "name" gives an empty name, which is allowed.
            level.name = Trim(line.substr(4));
            if (!IsPlainName(level.name))
                return fail("a name holds no '<', '>', '&' or \"--\"");
        } else if (key == "gravity" && words.size() == 2) {
            if (std::find(std::begin(kGravityWords), std::end(kGravityWords), words[1]) == std::end(kGravityWords))
                return fail("gravity is one of left, right, up, down, stop");
            level.gravity = words[1];
        } else if (key == "time" && words.size() == 2) {
            if (!ParseTime(words[1], level))
                return fail("time is M:SS or H:MM:SS");
            haveTime = true;
        } else if (key == "fuse" && words.size() >= 2) {
            for (std::size_t i = 1; i < words.size(); ++i) {
                unsigned fuse = 0;
                if (!ParseUnsigned(words[i], 100000, fuse))
                    return fail("a fuse is a whole number of tenths of a second");
                fuses.push_back(fuse);
            }
        } else {
            return fail("unknown line \"" + line + "\"");
        }
    }
    if (level.rows.empty())
        return fail("no map");
    if (level.gravity.empty())
        return fail("no gravity line");
    if (!haveTime)
        return fail("no time line");
    if (level.Columns() > kMaxCount || level.Rows() > kMaxCount)
        return fail("the board has at most 25 columns and 25 rows");

    std::size_t bombs = 0;
    for (const std::string& row : level.rows)
        bombs += static_cast<std::size_t>(std::count(row.begin(), row.end(), '*'));
    // A single fuse is spread over all bombs: 30 with three bombs becomes 30, 30, 30. Without
    // bombs it is left alone, and the count check below then rejects it.
    if (bombs > 0 && fuses.size() == 1)
        fuses.assign(bombs, fuses[0]);
    if (fuses.size() != bombs)
        return fail("one fuse for all bombs, or one per bomb in reading order (" + std::to_string(bombs) +
                    " bombs, " + std::to_string(fuses.size()) + " fuses)");
    level.fuses = fuses;
    out = level;
    return true;
}

// The text behind the checksum, holding number, size, cells, time and gravity. The name is left
// out, so renaming a level keeps its checksum. Any change to the wording, spacing or
// column-by-column order here changes the checksums.
std::string CanonicalContent(const Level& level)
{
    std::string text = "level " + std::to_string(level.number) + "\n";
    text += "size " + std::to_string(level.Columns()) + " " + std::to_string(level.Rows()) + "\n";
    for (unsigned x = 0; x < level.Columns(); ++x)
        for (unsigned y = 0; y < level.Rows(); ++y) {
            const CellElement cell = CellOf(level, x, y);
            text += "cell " + std::to_string(x) + " " + std::to_string(y) + " " + cell.blockType + Attributes(cell) + "\n";
        }
    text += "time " + std::to_string(level.hours) + " " + std::to_string(level.minutes) + " " +
            std::to_string(level.seconds) + "\n";
    text += "gravity " + level.gravity + "\n";
    return text;
}

// The 32-bit FNV-1a hash: xor first, then multiply, with unsigned wrap-around as part of the
// method. Reading the text as unsigned char keeps bytes above 127 from being sign-extended.
std::uint32_t Fnv1a(const std::string& text)
{
    std::uint32_t hash = 2166136261u;
    for (const unsigned char c : text) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

// Zero is replaced by 1, so a level never has checksum 0. Hashes from 2147483648 up come out
// negative; 4294967295 becomes -1.
std::int32_t Checksum(const Level& level)
{
    const std::uint32_t hash = Fnv1a(CanonicalContent(level));
    return static_cast<std::int32_t>(hash == 0 ? 1 : hash);
}

std::string LevelXml(const Level& level)
{
    const std::string n = std::to_string(level.number);
    std::string xml = "<?xml version=\"1.0\"?>\n";
    xml += "<!-- Level " + n + (level.name.empty() ? "" : " \"" + level.name + "\"") +
           ", generated from levels/" + n + ".level by the data generator. -->\n";
    xml += "<Level>\n";
    xml += "\t<Header ID=\"Header_Level_" + n + "\" Block_Type=\"_Info\" MAX_BLOCK_X=\"" +
           std::to_string(level.Columns()) + "\" MAX_BLOCK_Y=\"" + std::to_string(level.Rows()) + "\"/>\n";
    for (unsigned x = 0; x < level.Columns(); ++x)
        for (unsigned y = 0; y < level.Rows(); ++y) {
            // Going through CellOf and Attributes, as CanonicalContent does, keeps the written
            // cells in step with the checksum.
            const CellElement cell = CellOf(level, x, y);
            xml += "\t<Cell ID=\"Level_" + n + "_" + std::to_string(x) + "_" + std::to_string(y) +
                   "_\" Block_Type=\"" + cell.blockType + "\"" + Attributes(cell) + "/>\n";
        }
    xml += "\t<Timer ID=\"Timer_Level_" + n + "\" Block_Type=\"_Timer\" Timer_Hour=\"" + std::to_string(level.hours) +
           "\" Timer_Minute=\"" + std::to_string(level.minutes) + "\" Timer_Second=\"" +
           std::to_string(level.seconds) + "\"/>\n";
    xml += "\t<Gravity ID=\"Gravitation_Level_" + n + "\" Block_Type=\"_Gravitation\" Gravitation_Side=\"" +
           level.gravity + "\"/>\n";
    xml += "\t<Control ID=\"Control_Level_" + n + "\" Block_Type=\"_ControlSum\" CHECK_SUM=\"" +
           std::to_string(Checksum(level)) + "\"/>\n";
    xml += "</Level>\n";
    return xml;
}

// Takes the digits before the first dot of the file name, so "levels/12.level" gives 12. One to
// four digits without a leading zero are accepted, which bounds the result to 1 to 9999;
// everything else gives 0. What follows the dot is not looked at.
int NumberOfPath(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.find('.');
    if (dot == 0 || dot == std::string::npos || dot > 4)
        return 0;
    const std::string digits = name.substr(0, dot);
    if (!std::all_of(digits.begin(), digits.end(), ::isdigit) || digits[0] == '0')
        return 0;
    return std::stoi(digits);
}

std::vector<SourceFile> FindSources(const std::string& dir)
{
    std::vector<SourceFile> sources;
    if (DIR* folder = ::opendir(dir.c_str())) {
        while (const dirent* entry = ::readdir(folder)) {
            const std::string name = entry->d_name;
            const int number = NumberOfPath(name);
            // Rebuilding the name from the number rejects other endings: "12.xml" also yields 12
            // but is no source.
            if (number > 0 && name == std::to_string(number) + ".level")
                sources.push_back({number, dir + "/" + name});
        }
        ::closedir(folder);
    }
    // readdir promises no order. Comparing numbers puts 2 before 10, which sorting by name would
    // not.
    std::sort(sources.begin(), sources.end(),
              [](const SourceFile& a, const SourceFile& b) { return a.number < b.number; });
    return sources;
}

bool ReadText(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return true;
}

// ParseLevel's message already starts with its line number, so joining with a bare colon gives
// "path:line: message". On either failure out keeps its old value.
bool LoadLevel(const std::string& path, int number, Level& out, std::string& error)
{
    std::string text;
    if (!ReadText(path, text)) {
        error = path + ": cannot be read";
        return false;
    }
    std::string message;
    if (!ParseLevel(text, number, out, message)) {
        error = path + ":" + message;
        return false;
    }
    return true;
}

} // namespace levels
