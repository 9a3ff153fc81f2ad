// The one object through which the program reaches the display, the input
// devices and sound: the composition of the device classes, each once.
#pragma once

#include "shell/DirectDraw.hpp"
#include "shell/DirectInput.hpp"
#include "shell/DirectMedia.hpp"

class DirectXSystem : public virtual DirectDraw, public virtual DirectInput, public virtual DirectMedia {
public:
    ~DirectXSystem() override = default;
};

class SystemBase : public virtual DirectXSystem {
public:
    ~SystemBase() override = default;
};

class SystemObject : public virtual SystemBase {
public:
    SystemObject() = default;
    ~SystemObject() override = default;
};
