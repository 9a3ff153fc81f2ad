// The menu screens' reset.
#include "screens/ScreensReset.hpp"

#include "screens/_AudioFrame.hpp"
#include "screens/_ControllerFrame.hpp"
#include "screens/_DisplayFrame.hpp"
#include "screens/_GameFrame.hpp"
#include "screens/_HighScoreFrame.hpp"
#include "screens/_LoadFrame.hpp"
#include "screens/_MainFrame.hpp"
#include "screens/_OptionsFrame.hpp"
#include "screens/_UserFrame.hpp"

// Calls the static reset of nine screen classes in turn. The audio and controller ones overwrite
// their record without deleting the widgets it points to, so those screens must be hidden before
// this runs.
void ResetScreens()
{
    _MainFrame::ResetState();
    _OptionsFrame::ResetState();
    _AudioFrame::ResetState();
    _DisplayFrame::ResetState();
    _ControllerFrame::ResetState();
    _GameFrame::ResetState();
    _LoadFrame::ResetState();
    _HighScoreFrame::ResetState();
    _UserFrame::ResetState();
}
