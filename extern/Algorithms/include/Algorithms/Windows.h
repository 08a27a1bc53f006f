#pragma once

#include <Algorithms/Vector.h>

/** A window function fills the whole view with the window's values. */
using WindowFunction = void (*) (brelix::VectorView<float>);

/** A Hann window whose zeros lie just outside the view, so no value is 0. */
void makeHannWindow (brelix::VectorView<float> view);

/** Every value 1. */
void makeRectangularWindow (brelix::VectorView<float> view);
