// What the play screen's files share: the creation records of its widgets,
// the picture folder, the level number in two digits and the look of its
// text labels.
#pragma once

#include "game/_Block.hpp"
#include "game/_EditorFrame.hpp"
#include "shell/NumberText.hpp"
#include "shell/ObjectInfo.hpp"
#include "shell/XMLFile.hpp"
#include "toolkit/Label.hpp"

#include <string>

namespace editor {

inline EditorFrameState& State()
{
    return _EditorFrame::GetState();
}

inline std::string PicturePath(const std::string& file)
{
    return XMLFile::ExpandPath("$CurrentDir\\$Picture") + file;
}

// Name "\\_EditorFrame::" + member, Type "\\" + class + "*", Function "\\" +
// the function text, Class the class.
inline ObjectInfo Record(const std::string& member, const std::string& widgetClass, const std::string& function)
{
    return ObjectInfo("\\\\_EditorFrame::" + member, "\\\\" + widgetClass + "*", "\\\\" + function, widgetClass);
}

// 1 gives "01", 60 gives "60".
inline std::string LevelText(int level)
{
    return (level < 10 ? "0" : "") + IntToStr(level);
}

// The current level's number in the lower right corner.
inline void ShowLevelNumber()
{
    if (Label* counter = State()._level_counter) {
        counter->BeginUpdate(1);
        counter->SetCaption(LevelText(_Block::GetLevel()));
        counter->EndUpdate();
    }
}

// Disabled, its caption filled with the picture, rebuilt once.
inline void SetUpLabel(Label& label, const std::string& fill)
{
    label.BeginUpdate(1);
    label.GetFont()->SetFillPicture(PicturePath(fill));
    label.SetEnabled(0);
    label.EndUpdate();
}

template <typename T>
void DeleteAndNull(T*& pointer)
{
    delete pointer;
    pointer = nullptr;
}

} // namespace editor
