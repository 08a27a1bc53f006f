#include "brelix-ui/layout/Section.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
/** N sibling sections applied to a root that has a size, so that adding them could lay it out: the
    cost should grow with N, not with N squared. 2048 siblings are a 4 KB markup. */
void markupSiblings (benchmark::State& state)
{
    std::string markup = "A";
    for (auto i = 1; i < state.range (0); ++i)
        markup += ",A";

    for (auto _ : state)
    {
        brelix::Layout::Section root ("root");
        root.setBounds ({ 0, 0, 400, 300 });
        root.applyMarkup (markup);
        benchmark::DoNotOptimize (root.getSections().size());
    }
}

BENCHMARK (markupSiblings)->Arg (256)->Arg (2048)->Unit (benchmark::kMillisecond);
} // namespace
