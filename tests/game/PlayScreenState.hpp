// What the play screen shows, read from its record: the overlay's words and
// the message of its box.
#pragma once

#include "game/_EditorFrame.hpp"
#include "game/_MessageBox.hpp"
#include "toolkit/Container.hpp"
#include "toolkit/Label.hpp"

#include <string>

namespace playscreen {

inline EditorFrameState& Play()
{
    return _EditorFrame::GetState();
}

// The words of the overlay shown, joined by "|" ("" without one).
inline std::string Overlay()
{
    if (!Play().level_container)
        return "";
    std::string words;
    for (const Label* label : {Play().level_show, Play().level_show_count, Play().level_show_load})
        if (label)
            words += (words.empty() ? "" : "|") + label->GetCaption();
    return words;
}

// The message of the box while it is shown ("" while hidden).
inline std::string BoxMessage()
{
    const _MessageBox* box = Play()._message_box;
    const Label* message = box ? box->GetMessageLabel() : nullptr;
    return message && message->IsShown() ? box->GetMessage() : "";
}

} // namespace playscreen
