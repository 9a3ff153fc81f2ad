// Feeds arbitrary bytes to the high-score reader as the high-score file:
// every load gives eleven records, and a table once written and read back
// reads back the same when it is written again. Ranks and insertions run
// on whatever was read.
#include "game/_BlockStatistic.hpp"
#include "shell/XMLFile.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

// Never destroyed, so the exit handler can still read it.
const std::string& ScratchDir()
{
    static const std::string* const path = new std::string([] {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/qt-fuzz-scores-XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (!::mkdtemp(name.data()))
            std::abort();
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(ScratchDir(), ignored);
        });
        return std::string(name.data());
    }());
    return *path;
}

using Table = std::vector<std::pair<std::string, unsigned>>;

Table ReadTable()
{
    _BlockStatistic::ResetState();
    _BlockStatistic::LoadHighScores();
    Table table;
    for (int i = 0; i < _BlockStatistic::kRecords; ++i) {
        const GamerRecord* record = _BlockStatistic::GetGamer(i);
        if (!record)
            std::abort();
        table.emplace_back(record->GetName(), record->GetScore());
    }
    return table;
}

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string& dir = ScratchDir();
    XMLFile::ClearPathInfo();
    XMLFile::AddPathInfo(std::make_unique<XPathInfo>("$CurrentDir", dir, 1));
    XMLFile::AddPathInfo(std::make_unique<XPathInfo>("$HighScores", "/", 1));
    const std::string file = _BlockStatistic::GetHighScoreFile();

    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out)
        return 0;
    const bool written = std::fwrite(data, 1, size, out) == size;
    if (std::fclose(out) != 0 || !written)
        return 0;

    ReadTable();
    for (unsigned blocks : {0u, 1u, 50u, 429496729u}) {
        _BlockStatistic::ResetScore();
        _BlockStatistic::AddScore(blocks);
        const int rank = _BlockStatistic::GetScoreRank();
        Check(rank >= -1 && rank < _BlockStatistic::kTableSize);
        if (rank >= 0)
            Check(_BlockStatistic::GetGamer(rank)->GetScore() < _BlockStatistic::GetScore());
        _BlockStatistic::InsertGamer(rank);
    }

    // Written (an unreadable file kept aside first) and read back; from
    // then on the table is a fixed point.
    _BlockStatistic::SaveHighScores();
    const Table first = ReadTable();
    _BlockStatistic::SaveHighScores();
    Check(ReadTable() == first);
    Check(XMLFile::SetAsideIfUnreadable(file) == 1 && std::filesystem::exists(file));

    _BlockStatistic::ResetState();
    XMLFile::Shutdown();
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ignored))
        std::filesystem::remove(entry.path(), ignored);
    return 0;
}
