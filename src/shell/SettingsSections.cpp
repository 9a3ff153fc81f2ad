// The settings-section loaders and savers of Object. (Not yet reading the
// settings file.)
#include "shell/Object.hpp"

int Object::LoadScreenModeInfo(std::string) { return 0; }
int Object::SaveScreenModeInfo() { return 0; }
int Object::LoadAudioModeInfo(std::string) { return 0; }
int Object::SaveAudioModeInfo() { return 0; }
int Object::LoadControllerInfo(std::string) { return 0; }
int Object::SaveControllerInfo() { return 0; }
int Object::LoadGameInfo(std::string) { return 0; }
int Object::SaveGameInfo() { return 0; }
int Object::LoadGameLoadInfo(std::string) { return 0; }
int Object::SaveGameLoadInfo() { return 0; }
int Object::ResetXMLCache() { return 1; }
