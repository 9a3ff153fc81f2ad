// The kinds fixture reading the small level files of tests/data/levels
// (each written for the case it shows) on an 800 x 600 screen mode, started
// the way the play screen starts a load: into the game container with a
// loading bar, the game step reading the rest pass by pass. The board starts
// empty and 25 x 25, as in a new run.
#pragma once

#include "KindsFixture.hpp"

#include "shell/Settings.hpp"
#include "toolkit/Picture.hpp"
#include "toolkit/ProgressBar.hpp"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace boardtest {

inline const std::string kTestLevels = std::string(QT_TEST_DATA_DIR) + "/levels";

class LevelFixture : public KindsFixture {
protected:
    bool OpenLevels(Mode mode = Mode::Window32)
    {
        if (!OpenBoard({}, _Block::kDown, mode))
            return false;
        _Block::SetGameRunning(0);
        savedWidth_ = GetScreenWidth();
        savedHeight_ = GetScreenHeight();
        SetScreenWidth(800);
        SetScreenHeight(600);
        UseTestLevels();
        bar = new ProgressBar(ObjectInfo("\\\\test::load_progressbar", "\\\\ProgressBar*", "\\\\test", "ProgressBar"),
                              desktop.get(), 15, 60, 3, 300, 20);
        bar->SetValue(100);
        // The corrupted-level box.
        MakeMessageBox();
        return true;
    }

    void CloseLevels()
    {
        if (skipped_)
            return;
        // The clock and the gravity picture go with the play screen.
        levelClock = nullptr;
        gravityVector = nullptr;
        delete bar;
        bar = nullptr;
        SetScreenWidth(savedWidth_);
        SetScreenHeight(savedHeight_);
        CloseBoard();
    }

    // The clock and the gravity picture as the play screen builds them.
    void MakeClock()
    {
        levelClock = BoardFixture::MakeClock(0, 0, 0);
        levelClock->SetYellowTime(0, 0, 45);
        levelClock->SetRedTime(0, 0, 15);
        levelClock->SetInactive(1);
    }
    void MakeGravityVector()
    {
        gravityVector = new Picture(ObjectInfo("\\\\test::_gravity_vector", "\\\\Picture*", "\\\\test", "Picture"),
                                    desktop.get(), 700, 28, 100, PicturePath("gr_down.bmp"));
        gravityVector->Show(0);
        Play()._gravity_vector = gravityVector;
    }

    // The play screen's start of a load: the first call, with the bar.
    void StartLoad(int level)
    {
        _Block::SetLevel(level);
        _Block::LoadLevel(board, bar, 0);
    }
    // Passes of the main loop until the load is over (at most the limit);
    // how many.
    int FinishLoad(int limit = 100)
    {
        int passes = 0;
        while (_Block::IsLevelLoading() == 1 && passes < limit) {
            Step();
            ++passes;
        }
        return passes;
    }
    void LoadWhole(int level)
    {
        StartLoad(level);
        FinishLoad();
    }

    static std::string PicturePath(const std::string& file) { return XMLFile::ExpandPath("$CurrentDir\\$Picture") + file; }

    // Every grid entry of the whole grid is null.
    static bool GridEmpty()
    {
        for (unsigned x = 0; x < _Block::kGridSize; ++x)
            for (unsigned y = 0; y < _Block::kGridSize; ++y)
                if (_Block::GetBlockAt(CellIndex(CellIndex::Pair{x, y})))
                    return false;
        return true;
    }

    ProgressBar* bar = nullptr;
    Picture* gravityVector = nullptr;
    _Timer* levelClock = nullptr;

private:
    // "$Levels" names the test levels: the alias table again with that
    // entry first after "$CurrentDir".
    static void UseTestLevels()
    {
        std::vector<std::unique_ptr<XPathInfo>> entries;
        for (std::size_t i = 0; i < XMLFile::PathInfoCount(); ++i) {
            const XPathInfo* entry = XMLFile::PathInfoAt(i);
            entries.push_back(std::make_unique<XPathInfo>(entry->GetAlias(), entry->GetPath(), entry->GetType()));
        }
        ASSERT_FALSE(entries.empty());
        const std::string levels =
            "/" + std::filesystem::relative(kTestLevels, entries[0]->GetPath()).generic_string() + "/";
        XMLFile::ClearPathInfo();
        XMLFile::AddPathInfo(std::move(entries[0]));
        XMLFile::AddPathInfo(std::make_unique<XPathInfo>("$Levels", levels, 1));
        for (std::size_t i = 1; i < entries.size(); ++i)
            XMLFile::AddPathInfo(std::move(entries[i]));
    }

    int savedWidth_ = 0;
    int savedHeight_ = 0;
};

} // namespace boardtest
