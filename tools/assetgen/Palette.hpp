// The one palette of the game's pictures. Every dark tone keeps each
// channel at 16 or more, so it survives 16-bit colour and never becomes the
// black colour key.
#pragma once

#include "Color.hpp"

namespace palette {

// Slate neutrals, darkest to lightest.
constexpr Color kInk = Rgb(20, 22, 36);  // outlines
constexpr Color kNight = Rgb(28, 32, 52);
constexpr Color kDeep = Rgb(38, 44, 70);
constexpr Color kSlate = Rgb(56, 64, 98);
constexpr Color kSteel = Rgb(98, 110, 146);
constexpr Color kMist = Rgb(164, 176, 204);
constexpr Color kFrost = Rgb(232, 238, 250);

// Warm accents.
constexpr Color kGold = Rgb(255, 200, 64);
constexpr Color kGoldPale = Rgb(255, 238, 170);
constexpr Color kAmber = Rgb(236, 138, 30);
constexpr Color kEmber = Rgb(210, 60, 34);
constexpr Color kUmber = Rgb(72, 40, 20);

// Cool accents.
constexpr Color kSky = Rgb(96, 180, 255);
constexpr Color kAzure = Rgb(40, 100, 210);
constexpr Color kLeaf = Rgb(96, 210, 90);

// The face colour of number block n (0..9): ten clearly different hues.
Color NumberColor(int n);
// The colour of teleport pair 1..3 (0: the unpaired grey pad).
Color PairColor(int pair);

} // namespace palette
