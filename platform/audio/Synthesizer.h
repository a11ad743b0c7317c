#pragma once
// Turns a recipe into samples: every note of every layer is rendered with its
// envelope and pitch bend, each layer is filtered and summed, and the result
// is scaled to the recipe's peak. A looping clip folds what sounds past its
// end back onto its start; a one-shot clip fades out over its last 5 ms.
#include "platform/audio/AudioClip.h"
#include "platform/audio/Recipe.h"

#include <string>

namespace pr {

AudioClip synthesize(const Recipe& recipe, std::string name, int sampleRate = kDefaultSampleRate);

} // namespace pr
