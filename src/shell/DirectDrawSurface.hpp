// One drawable surface with its place on screen, in the z-ordered registry.
// (Filled in by the display work; only the class exists so far.)
#pragma once

class DirectDrawSurface {
public:
    DirectDrawSurface() = default;
    virtual ~DirectDrawSurface() = default;
};
