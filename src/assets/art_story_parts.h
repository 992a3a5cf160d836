// The story art is built in two files; this one adds the moving figures and the hint pictures.
#pragma once

#include "assets/sprite_bank.h"

namespace qv {

void add_story_figures(sprite_bank& bank);  // the story's knight and skeletons, first-run hints

}  // namespace qv
