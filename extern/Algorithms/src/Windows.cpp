#include <Algorithms/VectorOps.h>
#include <Algorithms/Windows.h>

#include <cmath>

void makeHannWindow (brelix::VectorView<float> view)
{
    // 2 pi rounded to float; the whole window is computed in float.
    constexpr float twoPi = 6.2831855f;
    const auto period = static_cast<float> (view.getSize() + 1);

    for (std::size_t i = 0; i < view.getSize(); ++i)
        view[i] = (1.0f - std::cos (twoPi * static_cast<float> (i + 1) / period)) / 2.0f;
}

void makeRectangularWindow (brelix::VectorView<float> view)
{
    brelix::fill (view, 1.0f);
}
