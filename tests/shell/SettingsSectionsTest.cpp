// The settings-section loaders and savers against a settings file found
// through the "$Environment" alias.
#include "app/ProcessReset.hpp"
#include "platform/XmlDocument.hpp"
#include "shell/DirectDraw.hpp"
#include "shell/Object.hpp"
#include "shell/Settings.hpp"
#include "shell/SystemObject.hpp"
#include "shell/XMLFile.hpp"
#include "support/TempDir.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using testsupport::ReadText;
using testsupport::WriteText;

// The settings file most tests start from, with traps built in. The width has a leading space and
// a unit, "_ControllerInfo" lacks "FireKey", and the load key holds an escaped ampersand. The
// second "_AudioModeInfo" must never be read or written, and "_Copy" carries keys of every section
// under a foreign ID, to catch a search that goes by attribute name alone. Tests refer to sections
// by their position here, counted from 0, so keep the order.
const char* const kSettings = R"(<?xml version="1.0"?>
<Settings>
	<Section ID="_ScreenModeInfo" size_x=" 1024px" size_y="768" size_z="32" fullscreen="1"/>
	<Section ID="_AudioModeInfo" MusicStatus="0" SoundStatus="0" MusicVolume="-1500" SoundVolume="-300"/>
	<Section ID="_ControllerInfo" LeftKey="203" RightKey="205" UpKey="200" DownKey="208"/>
	<Section ID="_GameInfo" Background="3" MoveBlocks="2" GravityBlocks="1"/>
	<Section ID="_GameLoadInfo" GameLoadKey="K&amp;Y 7"/>
	<Section ID="_AudioModeInfo" MusicStatus="5" SoundStatus="5" MusicVolume="5" SoundVolume="5"/>
	<Section ID="_Copy" size_x="1" fullscreen="1" MusicStatus="1" SoundVolume="1" LeftKey="1" FireKey="1" Background="1" GravityBlocks="1" GameLoadKey="x"/>
</Settings>
)";

// Every value the sections touch, to put back after each test.
struct Snapshot {
    // The member initialisers do the capturing: making a Snapshot reads each value at that moment.
    // A setting added to the sections needs a field here and a line in Restore, or it leaks into
    // later tests.
    std::uint32_t width = DirectDraw::GetModeWidth();
    std::uint32_t height = DirectDraw::GetModeHeight();
    std::uint32_t depth = DirectDraw::GetModeDepth();
    int screenWidth = GetScreenWidth(), screenHeight = GetScreenHeight(), screenDepth = GetScreenDepth();
    int desktopWidth = GetDesktopWidth(), desktopHeight = GetDesktopHeight();
    int fullScreen = GetFullScreen();
    int musicStatus = GetMusicStatus(), soundStatus = GetSoundStatus();
    int musicVolume = GetMusicVolume(), soundVolume = GetSoundVolume();
    int left = GetLeftKey(), right = GetRightKey(), up = GetUpKey(), down = GetDownKey(), fire = GetFireKey();
    int background = GetBackground(), moveBlocks = GetMoveBlocks(), gravityBlocks = GetGravityBlocks();
    std::string gameLoadKey = GetGameLoadKey();

    void Restore() const
    {
        DirectDraw::SetMode(width, height, depth);
        SetScreenWidth(screenWidth);
        SetScreenHeight(screenHeight);
        SetScreenDepth(screenDepth);
        SetDesktopSize(desktopWidth, desktopHeight);
        SetFullScreen(fullScreen);
        SetMusicStatus(musicStatus);
        SetSoundStatus(soundStatus);
        SetMusicVolume(musicVolume);
        SetSoundVolume(soundVolume);
        SetLeftKey(left);
        SetRightKey(right);
        SetUpKey(up);
        SetDownKey(down);
        SetFireKey(fire);
        SetBackground(background);
        SetMoveBlocks(moveBlocks);
        SetGravityBlocks(gravityBlocks);
        SetGameLoadKey(gameLoadKey);
    }
};

// Everything the loaders set, as one line.
std::string Values()
{
    // Comparing one string checks all the settings at once, so a loader that touches another
    // section's values is caught too.
    return "mode=" + std::to_string(DirectDraw::GetModeWidth()) + "x" + std::to_string(DirectDraw::GetModeHeight()) +
           "x" + std::to_string(DirectDraw::GetModeDepth()) + " full=" + std::to_string(GetFullScreen()) +
           " audio=" + std::to_string(GetMusicStatus()) + "," + std::to_string(GetSoundStatus()) + "," +
           std::to_string(GetMusicVolume()) + "," + std::to_string(GetSoundVolume()) +
           " keys=" + std::to_string(GetLeftKey()) + "," + std::to_string(GetRightKey()) + "," +
           std::to_string(GetUpKey()) + "," + std::to_string(GetDownKey()) + "," + std::to_string(GetFireKey()) +
           " game=" + std::to_string(GetBackground()) + "," + std::to_string(GetMoveBlocks()) + "," +
           std::to_string(GetGravityBlocks()) + " code=" + GetGameLoadKey();
}

// Each value differs from the one in kSettings, so a test can tell a value read from the file from
// one left in memory. The load key contains characters that have to be escaped in an XML
// attribute, which tests the way out and back.
void SetMemoryValues()
{
    DirectDraw::SetMode(800, 600, 16);
    SetFullScreen(0);
    SetMusicStatus(1);
    SetSoundStatus(1);
    SetMusicVolume(-10);
    SetSoundVolume(-20);
    SetLeftKey(1);
    SetRightKey(2);
    SetUpKey(3);
    SetDownKey(4);
    SetFireKey(5);
    SetBackground(6);
    SetMoveBlocks(7);
    SetGravityBlocks(8);
    SetGameLoadKey("CODE<\"'>");
}

// What Values gives right after SetMemoryValues; the two must be changed together.
const char* const kMemory =
    "mode=800x600x16 full=0 audio=1,1,-10,-20 keys=1,2,3,4,5 game=6,7,8 code=CODE<\"'>";

// Every "Section" element of the file, in document order, one per line.
std::vector<std::string> Sections(const std::string& file)
{
    platform::XmlDocument document;
    std::vector<std::string> lines;
    // A file that cannot be parsed gives one marker line, so a comparison fails with a readable
    // message.
    if (!document.LoadFile(file))
        return {"<unreadable>"};
    for (const platform::XmlDocument::Element& element : document.ElementsByTag("Section")) {
        std::string line;
        // The values come from the parser, so escapes are already resolved, and each attribute is
        // followed by a space. The expected strings in the tests therefore end in a space.
        for (const platform::XmlAttribute& attribute : element.Attributes())
            line += attribute.name + "=" + attribute.value + " ";
        lines.push_back(line);
    }
    return lines;
}

// Runs each test inside its own temporary folder, where "environment.xml" maps the "$Environment"
// alias to "settings.xml". The tests build a root object with Root, set known values in memory,
// call loaders or savers, and then compare memory, the file and the folder listing.
class SettingsSectionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetProcess();
        // Entered before the first write, because the file names below are relative to the current
        // folder.
        inside_ = std::make_unique<testsupport::ScopedCurrentDir>(dir_.Path());
        WriteText("environment.xml", "<Env><XPathInfo alias=\"$Environment\" path=\"\\settings.xml\" "
                                     "path_type=\"pt_file\"/></Env>");
        WriteText("settings.xml", kSettings);
        ASSERT_EQ(XMLFile::LoadPathInfo("environment.xml"), 1);
    }
    void TearDown() override
    {
        // The root was given a pointer to the system object, so it goes first. The temporary
        // folder is left before its own member removes it, and the settings are put back last,
        // once no object is alive that could change them.
        root_.reset();
        system_.reset();
        inside_.reset();
        saved_.Restore();
        ResetProcess();
    }
    // The root object; with a system object unless told otherwise.
    Object& Root(bool withSystem = true)
    {
        // The system object is made once and reused by later calls, while the root is new on each
        // call. A reference returned earlier is dead after the next call.
        if (withSystem && !system_)
            system_ = std::make_unique<SystemObject>();
        root_ = std::make_unique<Object>(ObjectInfo("\\\\WinMain::root", "\\\\Object*", "\\\\int WinMain(...)", "Object"),
                                         withSystem ? system_.get() : nullptr);
        return *root_;
    }
    int LoadAll(Object& root)
    {
        // Packs the five results, each 0 or 1, into decimal digits in the order screen, audio,
        // controller, game, load key. 11111 means all were loaded, 1111 that only the screen mode
        // was not, and 10 that only the game section was.
        return root.LoadScreenModeInfo("_ScreenModeInfo") * 10000 + root.LoadAudioModeInfo("_AudioModeInfo") * 1000 +
               root.LoadControllerInfo("_ControllerInfo") * 100 + root.LoadGameInfo("_GameInfo") * 10 +
               root.LoadGameLoadInfo("_GameLoadInfo");
    }

    // Initialised when the fixture is constructed, so it captures the values before SetUp resets
    // anything.
    Snapshot saved_;
    // Declared before inside_, so that it is destroyed after it: the test leaves the folder before
    // the folder goes.
    testsupport::TempDir dir_;
    std::unique_ptr<testsupport::ScopedCurrentDir> inside_;
    std::unique_ptr<SystemObject> system_;
    std::unique_ptr<Object> root_;
};

TEST_F(SettingsSectionsTest, LoadersReplaceMemoryValuesWithTheFileOnes)
{
    Object& root = Root();
    // Set after Root, so that nothing configured while the objects are built can overwrite these
    // values.
    SetMemoryValues();
    EXPECT_EQ(LoadAll(root), 11111);
    // " 1024px" reads 1024; a missing "FireKey" reads 0; the first of two
    // "_AudioModeInfo" elements counts.
    EXPECT_EQ(Values(), "mode=1024x768x32 full=1 audio=0,0,-1500,-300 keys=203,205,200,208,0 game=3,2,1 code=K&Y 7");
}

TEST_F(SettingsSectionsTest, LoadersKeepMemoryValuesWhereTheFileHasNoSection)
{
    // The loaded field uses the digits of LoadAll.
    struct Case {
        const char* name;
        const char* settings; // null: no settings file
        bool withSystem;
        int loaded;
        std::string values;
    };
    // Memory is kept by whole sections, not by single keys. In the first row the game section is
    // found with only "Background", so the other two values become 0 instead of staying 7 and 8.
    // In the fourth row one unclosed element makes the whole file unusable.
    const std::vector<Case> cases = {
        {"no audio section",
         "<Settings><Section ID=\"_GameInfo\" Background=\"2\"/></Settings>",
         true,
         10,
         "mode=800x600x16 full=0 audio=1,1,-10,-20 keys=1,2,3,4,5 game=2,0,0 code=CODE<\"'>"},
        {"section names are exact", "<Settings><Section ID=\"_gameinfo\" Background=\"2\"/></Settings>", true, 0,
         kMemory},
        {"no system object: the screen mode is not read", kSettings, false, 1111,
         "mode=800x600x16 full=0 audio=0,0,-1500,-300 keys=203,205,200,208,0 game=3,2,1 code=K&Y 7"},
        {"not well-formed", "<Settings><Section ID=\"_GameInfo\" Background=\"2\"></Settings>", true, 0, kMemory},
        {"no settings file", nullptr, true, 0, kMemory},
    };
    for (const Case& c : cases) {
        // Removed first, so the row without a settings file does not find the one from the row
        // before.
        std::filesystem::remove("settings.xml");
        if (c.settings)
            WriteText("settings.xml", c.settings);
        Object& root = Root(c.withSystem);
        // Earlier rows leave a system object alive in the fixture, so passing null to the new root
        // goes together with forgetting the remembered one. Later rows hand the pointer over
        // again.
        if (!c.withSystem)
            Object::ForgetSystem();
        SetMemoryValues();
        EXPECT_EQ(LoadAll(root), c.loaded) << c.name;
        EXPECT_EQ(Values(), c.values) << c.name;
    }
}

TEST_F(SettingsSectionsTest, FirstStartDefaultsHoldWithoutAnAudioSection)
{
    WriteText("settings.xml", "<Settings/>");
    Object& root = Root();
    SetMusicStatus(1);
    SetSoundStatus(1);
    SetMusicVolume(0);
    SetSoundVolume(0);
    // The section is missing, so the loader reports 0 and must leave the four values above alone,
    // not set them to 0 as it does for a missing key in a section it finds.
    EXPECT_EQ(root.LoadAudioModeInfo("_AudioModeInfo"), 0);
    EXPECT_EQ(GetMusicStatus(), 1);
    EXPECT_EQ(GetSoundStatus(), 1);
    EXPECT_EQ(GetMusicVolume(), 0);
    EXPECT_EQ(GetSoundVolume(), 0);
}

TEST_F(SettingsSectionsTest, EachSaverChangesOnlyItsOwnSectionsExistingAttributes)
{
    struct Case {
        const char* section;
        // A pointer to the saver, so one loop can run all five.
        int (Object::*save)();
        std::size_t line; // the section's line in Sections()
        const char* written;
        // Success unless the row says otherwise; only the controller row does.
        int result = 1;
    };
    const Case cases[] = {
        {"_ScreenModeInfo", &Object::SaveScreenModeInfo, 0,
         "ID=_ScreenModeInfo size_x=800 size_y=600 size_z=16 fullscreen=0 "},
        {"_AudioModeInfo", &Object::SaveAudioModeInfo, 1,
         "ID=_AudioModeInfo MusicStatus=1 SoundStatus=1 MusicVolume=-10 SoundVolume=-20 "},
        // "FireKey" is not in the element, so it is not added, and the save
        // says it did not save every key.
        {"_ControllerInfo", &Object::SaveControllerInfo, 2,
         "ID=_ControllerInfo LeftKey=1 RightKey=2 UpKey=3 DownKey=4 ", 0},
        {"_GameInfo", &Object::SaveGameInfo, 3, "ID=_GameInfo Background=6 MoveBlocks=7 GravityBlocks=8 "},
        {"_GameLoadInfo", &Object::SaveGameLoadInfo, 4, "ID=_GameLoadInfo GameLoadKey=CODE<\"'> "},
    };
    const std::vector<std::string> original = Sections("settings.xml");
    // The rows index into this list, so a wrong count has to stop the test here.
    ASSERT_EQ(original.size(), 7u);
    for (const Case& c : cases) {
        // Starts each row from the untouched file, so one saver's changes cannot hide another's.
        WriteText("settings.xml", kSettings);
        Object& root = Root();
        SetMemoryValues();
        EXPECT_EQ((root.*c.save)(), c.result) << c.section;
        // The whole file is expected back with one line replaced. This also proves that the second
        // "_AudioModeInfo" and the "_Copy" element were left alone.
        std::vector<std::string> expected = original;
        expected[c.line] = c.written;
        EXPECT_EQ(Sections("settings.xml"), expected) << c.section;
        EXPECT_EQ(Values(), kMemory) << c.section; // saving changes nothing in memory
        // The listing shows that no temporary file and no set-aside copy stays behind after a
        // normal save.
        EXPECT_EQ(testsupport::ListDir("."), "environment.xml settings.xml") << c.section;
    }
}

TEST_F(SettingsSectionsTest, ScreenModeSaverMakesTheSavedSizesTheConfiguredMode)
{
    WriteText("settings.xml", "<Settings><Section ID=\"_ScreenModeInfo\" size_x=\"1\" size_y=\"2\" "
                              "fullscreen=\"0\"/></Settings>");
    Object& root = Root();
    DirectDraw::SetMode(1024, 768, 16);
    // Saved without the "size_z" the file lacks, which the result says.
    EXPECT_EQ(root.SaveScreenModeInfo(), 0);
    // The file has no "size_z", so the depth read back is 0.
    EXPECT_EQ(Values().substr(0, 16), "mode=1024x768x0 ");
}

TEST_F(SettingsSectionsTest, SaversThatCannotSaveLeaveTheFileAsItWas)
{
    struct Case {
        const char* name;
        const char* settings;
        bool withSystem;
        bool diskFull;
    };
    // A named string, because the table below keeps only a pointer to its text.
    const std::string noGameInfo = "<Settings>\n<Section ID=\"_AudioModeInfo\" MusicStatus=\"0\"/>\n</Settings>\n";
    const Case cases[] = {
        {"no element", noGameInfo.c_str(), true, false},
        {"no system object", kSettings, false, false},
        {"disk full", kSettings, true, true},
    };
    for (const Case& c : cases) {
        WriteText("settings.xml", c.settings);
        Object& root = Root(c.withSystem);
        if (!c.withSystem)
            Object::ForgetSystem();
        SetMemoryValues();
        // Starts at a value the check would reject, so the 0 has to come from the saver.
        int result = -1;
        {
            // The limit lasts only for this inner block. 32 bytes is far less than the file needs,
            // so the write fails partway, and the limit is lifted again before the checks and the
            // next row's write.
            std::unique_ptr<testsupport::ScopedFileSizeLimit> full;
            if (c.diskFull)
                full = std::make_unique<testsupport::ScopedFileSizeLimit>(32);
            result = root.SaveGameInfo();
        }
        EXPECT_EQ(result, 0) << c.name;
        // Compared as raw text: a failed save must not even reformat the file, let alone leave it
        // half written.
        EXPECT_EQ(ReadText("settings.xml"), c.settings) << c.name;
        EXPECT_EQ(testsupport::ListDir("."), "environment.xml settings.xml") << c.name;
        EXPECT_EQ(Values(), kMemory) << c.name;
    }
}

// What a file of the shipped settings loads as, with the progress code and
// the audio section saved from memory.
const char* const kShippedWithSaved =
    "mode=800x600x16 full=0 audio=1,1,-10,-20 keys=203,205,200,208,57 game=1,2,2 code=CODE<\"'>";

TEST_F(SettingsSectionsTest, ASaveMakesAMissingOrUnreadableFileAnewAndKeepsTheUnreadableOne)
{
    // 120 characters end inside the first "Section" element, before it is closed.
    const std::string cutShort = std::string(kSettings).substr(0, 120);
    struct Case {
        const char* name;
        const char* original; // null: no file; "/": a folder
    };
    const Case cases[] = {
        {"missing", nullptr}, {"garbled", "<Settings><Section ID=\"_GameInfo\"></Settings>"},
        {"cut short", cutShort.c_str()}, {"empty", ""}, {"a folder", "/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both names are cleared because the row before leaves a new file and usually a set-aside
        // one. remove_all also copes with a folder.
        std::filesystem::remove_all("settings.xml");
        std::filesystem::remove_all("settings.xml.unreadable");
        if (c.original && std::string(c.original) == "/")
            std::filesystem::create_directory("settings.xml");
        else if (c.original)
            WriteText("settings.xml", c.original);
        Object& root = Root();
        SetMemoryValues();
        // Two saves in a row: the first makes the file, the second finds it.
        EXPECT_EQ(root.SaveGameLoadInfo(), 1);
        EXPECT_EQ(root.SaveAudioModeInfo(), 1);
        EXPECT_EQ(Object::IsSectionUnsaved("_GameLoadInfo"), 0);
        EXPECT_EQ(testsupport::ListDir("."), c.original ? "environment.xml settings.xml settings.xml.unreadable"
                                                        : "environment.xml settings.xml");
        // A folder cannot be read as text, so it is turned back into the "/" that stands for it in
        // the table.
        const std::string aside = std::filesystem::is_directory("settings.xml.unreadable")
                                      ? "/"
                                      : ReadText("settings.xml.unreadable");
        // The set-aside item is still the original one, so the second save did not move the newly
        // made file over it. When there was no file to begin with, nothing is set aside and the
        // text reads "<missing>".
        EXPECT_EQ(aside, c.original ? c.original : "<missing>");
        // Every section is there with every key, as shipped but for the two
        // saved.
        EXPECT_EQ(LoadAll(root), 11111);
        // The keys and the game values differ from those in memory, which shows that creating the
        // file fills the unsaved sections with the shipped values, not with the current ones.
        EXPECT_EQ(Values(), kShippedWithSaved);
    }
}

TEST_F(SettingsSectionsTest, ASaveLeavesAReadOnlyOrLinkedUnreadableFileAndWritesNothingWithoutASystem)
{
    const std::string garbled = "<Settings><Section ID=\"_GameInfo\"></Settings>";
    struct Case {
        const char* name;
        bool readOnly;
        bool linked;
        bool withSystem;
        bool missing;
        const char* listed;
    };
    // In contrast to the test above, nothing is set aside or created in these rows. A read-only
    // file and a link stay where they are, and without a system object a missing file stays
    // missing.
    const Case cases[] = {
        {"read-only", true, false, true, false, "environment.xml settings.xml"},
        {"a link", false, true, true, false, "environment.xml kept.xml settings.xml"},
        {"no system object", false, false, false, true, "environment.xml"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing a link removes only the link and not what it points to, so "kept.xml" is
        // cleared by itself.
        std::filesystem::remove_all("settings.xml");
        std::filesystem::remove_all("kept.xml");
        if (c.linked) {
            WriteText("kept.xml", garbled);
            std::filesystem::create_symlink("kept.xml", "settings.xml");
        } else if (!c.missing) {
            WriteText("settings.xml", garbled);
        }
        // The mode is set back at the end of the row.
        if (c.readOnly)
            ::chmod("settings.xml", 0444);
        Object& root = Root(c.withSystem);
        if (!c.withSystem)
            Object::ForgetSystem();
        SetMemoryValues();
        EXPECT_EQ(root.SaveGameInfo(), 0);
        EXPECT_EQ(testsupport::ListDir("."), c.listed);
        // For the link this reads through to "kept.xml", so the text behind the link is checked as
        // well.
        EXPECT_EQ(ReadText("settings.xml"), c.missing ? "<missing>" : garbled);
        ::chmod("settings.xml", 0644);
    }
}

TEST_F(SettingsSectionsTest, ASaverWhoseElementLacksAKeyWritesTheOthersAndSaysItDidNotSave)
{
    // Each row pairs a saver with the loader of the same section, so the kept values can be read
    // back after the incomplete save.
    struct Case {
        const char* section;
        int (Object::*save)();
        int (Object::*load)(std::string);
        const char* element; // without one of the section's keys
        const char* written;
    };
    // Each element lacks at least one key of its section, and the values it does have differ from
    // those in memory, so a key that was not written would show.
    const Case cases[] = {
        {"_ScreenModeInfo", &Object::SaveScreenModeInfo, &Object::LoadScreenModeInfo,
         R"(<Section ID="_ScreenModeInfo" size_x="1" size_y="2" fullscreen="1"/>)",
         "ID=_ScreenModeInfo size_x=800 size_y=600 fullscreen=0 "},
        {"_AudioModeInfo", &Object::SaveAudioModeInfo, &Object::LoadAudioModeInfo,
         R"(<Section ID="_AudioModeInfo" MusicStatus="0" SoundStatus="0" SoundVolume="0"/>)",
         "ID=_AudioModeInfo MusicStatus=1 SoundStatus=1 SoundVolume=-20 "},
        {"_ControllerInfo", &Object::SaveControllerInfo, &Object::LoadControllerInfo,
         R"(<Section ID="_ControllerInfo" RightKey="9" UpKey="9" DownKey="9" FireKey="9"/>)",
         "ID=_ControllerInfo RightKey=2 UpKey=3 DownKey=4 FireKey=5 "},
        {"_GameInfo", &Object::SaveGameInfo, &Object::LoadGameInfo,
         R"(<Section ID="_GameInfo" Background="9" MoveBlocks="9"/>)", "ID=_GameInfo Background=6 MoveBlocks=7 "},
        // A hand-edited progress code: the element without its one key.
        {"_GameLoadInfo", &Object::SaveGameLoadInfo, &Object::LoadGameLoadInfo, R"(<Section ID="_GameLoadInfo"/>)",
         "ID=_GameLoadInfo "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        WriteText("settings.xml", std::string("<Settings>\n") + c.element + "\n</Settings>\n");
        Object& root = Root();
        // The unsaved marks belong to no single object and survive a new root, so those of the row
        // before are dropped here.
        Object::ForgetUnsavedSections();
        SetMemoryValues();
        // Reports 0 although the keys that are present have been written, as the next check shows.
        EXPECT_EQ((root.*c.save)(), 0);
        EXPECT_EQ(Sections("settings.xml"), std::vector<std::string>{c.written}) << "no key is added";
        EXPECT_EQ(Object::IsSectionUnsaved(c.section), 1);
        EXPECT_EQ(testsupport::ListDir("."), "environment.xml settings.xml");
        // For the rest of the run the loader reads the values that were to
        // be saved, whatever the file holds.
        WriteText("settings.xml", kSettings);
        // The loader reports success even so. The file now holds other values for each section, so
        // unchanged memory proves that they came from the kept ones.
        EXPECT_EQ((root.*c.load)(c.section), 1);
        EXPECT_EQ(Values(), kMemory);
    }
}

TEST_F(SettingsSectionsTest, APipeOrASocketAtTheSettingsFileReadsAsUnreadableAndASaveMakesTheFileAnew)
{
    // Opening a pipe for reading can block until someone writes to it. The deadline turns such a
    // hang into a failure.
    const testsupport::ScopedDeadline deadline(60);
    struct Case {
        const char* name;
        // A function that puts the special file at the given path, so both kinds share the loop.
        void (*make)(const std::string&);
    };
    const Case cases[] = {{"a pipe", &testsupport::MakePipe}, {"a socket", &testsupport::MakeSocket}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove("settings.xml");
        std::filesystem::remove("settings.xml.unreadable");
        c.make(dir_.File("settings.xml"));
        Object& root = Root();
        SetMemoryValues();
        // No section can be read from a pipe or a socket, and the values in memory stay as they
        // were.
        EXPECT_EQ(LoadAll(root), 0);
        EXPECT_EQ(Values(), kMemory);

        EXPECT_EQ(root.SaveGameLoadInfo(), 1);
        EXPECT_EQ(root.SaveAudioModeInfo(), 1);
        EXPECT_EQ(testsupport::ListDir("."), "environment.xml settings.xml settings.xml.unreadable");
        EXPECT_FALSE(std::filesystem::is_regular_file("settings.xml.unreadable")) << "the thing itself, aside";
        // The new file is an ordinary one and reads completely, although only two sections were
        // saved.
        EXPECT_EQ(LoadAll(root), 11111);
        EXPECT_EQ(Values(), kShippedWithSaved);
    }
}

} // namespace

TEST_F(SettingsSectionsTest, AFailedSaveKeepsItsValuesForTheRestOfTheRun)
{
    Object& root = Root();
    SetMemoryValues();
    ::chmod("settings.xml", 0444);
    // The file itself is well formed here; only its permissions prevent the save.
    EXPECT_EQ(root.SaveGameInfo(), 0) << "a read-only file is left alone";
    EXPECT_EQ(root.SaveScreenModeInfo(), 0);
    EXPECT_EQ(ReadText("settings.xml"), kSettings);
    EXPECT_EQ(Object::IsSectionUnsaved("_GameInfo"), 1);
    EXPECT_EQ(Object::IsSectionUnsaved("_ScreenModeInfo"), 1);
    // Marks are kept for each section by itself: one that nobody tried to save is not marked.
    EXPECT_EQ(Object::IsSectionUnsaved("_AudioModeInfo"), 0);

    // A re-initialisation makes a new display object (which configures the
    // desktop mode) and reads every section again: the two unsaved ones
    // give what was to be saved, the others what the file holds.
    root_.reset();
    // With both objects gone, Root below has to build a new system object as well and not reuse
    // the old one.
    system_.reset();
    Object& again = Root();
    // Sections served from the kept values count as loaded, so all the digits are 1 although two
    // sections were never written.
    EXPECT_EQ(LoadAll(again), 11111);
    EXPECT_EQ(Values(), "mode=800x600x16 full=0 audio=0,0,-1500,-300 keys=203,205,200,208,0 game=6,7,8 code=K&Y 7");

    // Once a save succeeds, the file is read again.
    ::chmod("settings.xml", 0644);
    SetBackground(5);
    EXPECT_EQ(again.SaveGameInfo(), 1);
    EXPECT_EQ(Object::IsSectionUnsaved("_GameInfo"), 0);
    // Three different values keep the sources apart: 6 was kept by the failed save, 5 is now in
    // the file and 1 is in memory. Reading 5 shows that the kept value was dropped and the file is
    // used again.
    SetBackground(1);
    EXPECT_EQ(again.LoadGameInfo("_GameInfo"), 1);
    EXPECT_EQ(GetBackground(), 5);
}

TEST_F(SettingsSectionsTest, ASettingsFileThatIsALinkIsSavedThroughIt)
{
    std::filesystem::create_directory("kept");
    // The real file moves into a folder of its own and a link takes its place, so a save that
    // swapped in a new file at the link's path would be noticed.
    std::filesystem::rename("settings.xml", "kept/settings.xml");
    std::filesystem::create_symlink("kept/settings.xml", "settings.xml");
    Object& root = Root();
    SetMemoryValues();
    EXPECT_EQ(root.SaveGameInfo(), 1);
    // The link has to survive the save, with the new values in the file it points to. Unlike the
    // unreadable link tested earlier, this one leads to a valid file, so the save goes through.
    EXPECT_TRUE(std::filesystem::is_symlink("settings.xml"));
    // Index 3 is the place of "_GameInfo" in kSettings, counted from 0.
    EXPECT_EQ(Sections("kept/settings.xml")[3], "ID=_GameInfo Background=6 MoveBlocks=7 GravityBlocks=8 ");
}
