// The list of every file the game reads, with the size the layouts fix
// for each picture: what the checks hold the generated tree to. It is kept
// apart from the drawing code on purpose, so a picture drawn at the wrong
// size or forgotten fails the build.
#pragma once

#include <string>
#include <vector>

enum class FileKind { Picture, Sheet, Sound, Xml };

struct Expected {
    std::string path;
    FileKind kind = FileKind::Picture;
    int width = 0;   // pictures and sheets
    int height = 0;
    bool noBlack = false;      // tiled pictures: black would cut holes
    float minSeconds = 0;      // sounds
    float maxSeconds = 0;
};

const std::vector<Expected>& Inventory();
