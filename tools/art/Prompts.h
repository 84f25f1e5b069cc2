// The button prompts of every input family (keyboard, Xbox-style, PlayStation and generic pads).
#pragma once

#include <string>

namespace art {

// Draws every prompt picture into the folder; returns how many it wrote (exits on a write error).
int DrawButtonPrompts(const std::string& outFolder);

}  // namespace art
