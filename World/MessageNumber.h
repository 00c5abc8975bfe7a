#ifndef VELMOR_WORLD_MESSAGENUMBER_H
#define VELMOR_WORLD_MESSAGENUMBER_H

#include <limits>

#include "Utilities/Str.h"

// A number of a perception message. The text reader turns the exact text "nan" into 0, so that a
// configured "nan" never reaches a caller; in a message it is the not-a-number that "NaN" and "-nan"
// read as, and the readers treat it as they treat those.
inline float messageNumber(Str const& text) {
    float const value = text.b_value(float());
    if (value == 0 && text.value.size() == 3 && text.value == "nan")
        return std::numeric_limits<float>::quiet_NaN();
    return value;
}

#endif
