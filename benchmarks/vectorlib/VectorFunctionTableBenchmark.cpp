// The slots of the vector-function table that the engine uses, on spectrum-sized arrays (513 and
// 1024 floats), at the generic level and at each platform level this processor supports.
// Names read slot/level/count, e.g. "exp/AVX/1024"; items per second count floats.
//
// In-place slots run on the same array again and again with an operand that leaves it as it was
// (adding 0, multiplying or dividing by 1), so no value drifts into infinities or denormals. exp
// and logWithFloor would, so they first copy a fresh input: "copy" measures that copy alone.
#include "vectorlib/VectorFunctionSet.h"
#include "vectorlib/VectorLevelName.h"

#include <vectorlib/VectorFunctionTable.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace
{
/** The slots as installed at one level. */
struct EngineSlots : veskar::testing::VectorFunctionSet
{
    // The level these slots were taken at; it stays vectorLevelNone until supportedLevels sets it.
    int level = vectorLevelNone;
};

/** The slot sets of every level this processor supports, generic first. */
std::vector<EngineSlots> supportedLevels()
{
    // Filled in the loop's order, so the generic level comes first.
    std::vector<EngineSlots> levels;
    for (const int level :
         { vectorLevelGeneric, vectorLevelSSE2, vectorLevelSSE3, vectorLevelSSE4, vectorLevelAVX })
    {
        // Each probe starts from the best level, so the next request is made from the same
        // starting point every time.
        initVectorFunctions (-2); // the best level again, so that any level can be asked for next
        initVectorFunctions (level);
        // When the table reports a different level than the one requested, this processor lacks
        // that level and it is left out.
        if (getVectorFunctionLevel() != level)
            continue;
        // Built while the probed level is installed.
        EngineSlots slots;
        slots.level = level;
        levels.push_back (slots);
    }
    // Leaves the process at the best level, whatever level was probed last.
    initVectorFunctions (-2);
    return levels;
}

std::vector<float> randomFloats (std::size_t count, float low, float high)
{
    // The seed is the count, so each array size gets its own values, the same on every run.
    std::mt19937 rng (static_cast<unsigned> (count));
    std::uniform_real_distribution<float> distribution (low, high);
    std::vector<float> values (count);
    for (auto& v : values)
        v = distribution (rng);
    return values;
}

void finish (benchmark::State& state, std::int64_t count)
{
    // Items are the floats per call times the iterations, which makes the items-per-second figure
    // count floats.
    state.SetItemsProcessed (state.iterations() * count);
}

using Body = std::function<void (benchmark::State&, const EngineSlots&, int)>;

// Each body gets the slots of one level and the array length n, and sets up its own data outside
// the timed loop.
const std::vector<std::pair<std::string, Body>> slotBenchmarks {
    { "allocateFree",
      [] (benchmark::State& state, const EngineSlots& s, int n)
      {
          for (auto _ : state)
          {
              // One allocation and one release of n floats per iteration; DoNotOptimize keeps the
              // pointer from being discarded.
              float* p = s.allocate (n);
              benchmark::DoNotOptimize (p);
              s.free (&p);
          }
          finish (state, n);
      } },
    { "setZero",
      [] (benchmark::State& state, const EngineSlots& s, int n)
      {
          std::vector<float> a (static_cast<std::size_t> (n));
          for (auto _ : state)
          {
              s.setZero (a.data(), n);
              // ClobberMemory keeps the stores into a from being dropped as dead.
              benchmark::ClobberMemory();
          }
          finish (state, n);
      } },
    { "findMaximum",
      [] (benchmark::State& state, const EngineSlots& s, int n)
      {
          const auto a = randomFloats (static_cast<std::size_t> (n), 0.0f, 1.0f);
          float max = 0.0f;
          int index = 0;
          for (auto _ : state)
          {
              // The same input every time, so max and index are simply overwritten with the same
              // result.
              s.findMaximum (a.data(), &max, &index, n);
              benchmark::DoNotOptimize (max);
              benchmark::DoNotOptimize (index);
          }
          finish (state, n);
      } },
    { "rms",
      [] (benchmark::State& state, const EngineSlots& s, int n)
      {
          const auto a = randomFloats (static_cast<std::size_t> (n), -1.0f, 1.0f);
          float result = 0.0f;
          for (auto _ : state)
          {
              s.rms (a.data(), &result, n);
              benchmark::DoNotOptimize (result);
          }
          finish (state, n);
      } },
    { "add",
      [] (benchmark::State& state, const EngineSlots& s, int n)
      {
          auto a = randomFloats (static_cast<std::size_t> (n), -1.0f, 1.0f);
          // Adding all zeros leaves a unchanged however many iterations run.
          const std::vector<float> b (static_cast<std::size_t> (n), 0.0f);
          for (auto _ : state)
          {
              s.add (a.data(), b.data(), n);
              benchmark::ClobberMemory();
          }
          finish (state, n);
      } },
    { "addConstant",
      [] (benchmark::State& state, const EngineSlots& s, int n)
      {
          auto a = randomFloats (static_cast<std::size_t> (n), -1.0f, 1.0f);
          for (auto _ : state)
          {
              // Adding 0 keeps a as it is.
              s.addConstant (a.data(), 0.0f, n);
              benchmark::ClobberMemory();
          }
          finish (state, n);
      } },
    { "subtract",
      [] (benchmark::State& state, const EngineSlots& s, int n)
      {
          auto a = randomFloats (static_cast<std::size_t> (n), -1.0f, 1.0f);
          // Subtracting zeros keeps a as it is.
          const std::vector<float> b (static_cast<std::size_t> (n), 0.0f);
          for (auto _ : state)
          {
              s.subtract (a.data(), b.data(), n);
              benchmark::ClobberMemory();
          }
          finish (state, n);
      } },
    { "multiply",
      [] (benchmark::State& state, const EngineSlots& s, int n)
      {
          auto a = randomFloats (static_cast<std::size_t> (n), -1.0f, 1.0f);
          // Multiplying by ones leaves a unchanged.
          const std::vector<float> b (static_cast<std::size_t> (n), 1.0f);
          for (auto _ : state)
          {
              s.multiply (a.data(), b.data(), n);
              benchmark::ClobberMemory();
          }
          finish (state, n);
      } },
    { "multiplyConstant",
      [] (benchmark::State& state, const EngineSlots& s, int n)
      {
          auto a = randomFloats (static_cast<std::size_t> (n), -1.0f, 1.0f);
          for (auto _ : state)
          {
              // Multiplying by 1 keeps a as it is.
              s.multiplyConstant (a.data(), 1.0f, n);
              benchmark::ClobberMemory();
          }
          finish (state, n);
      } },
    { "divide",
      [] (benchmark::State& state, const EngineSlots& s, int n)
      {
          auto a = randomFloats (static_cast<std::size_t> (n), -1.0f, 1.0f);
          // Dividing by ones leaves a unchanged and never divides by zero.
          const std::vector<float> b (static_cast<std::size_t> (n), 1.0f);
          for (auto _ : state)
          {
              s.divide (a.data(), b.data(), n);
              benchmark::ClobberMemory();
          }
          finish (state, n);
      } },
    { "copy",
      [] (benchmark::State& state, const EngineSlots&, int n)
      {
          // Uses no slot, so it times only the refill that exp and logWithFloor do on every
          // iteration; subtract it from their times at the same n.
          const auto input = randomFloats (static_cast<std::size_t> (n), -10.0f, 10.0f);
          std::vector<float> a (input.size());
          for (auto _ : state)
          {
              std::memcpy (a.data(), input.data(), input.size() * sizeof (float));
              benchmark::ClobberMemory();
          }
          finish (state, n);
      } },
    { "exp",
      [] (benchmark::State& state, const EngineSlots& s, int n)
      {
          // Log magnitudes of a spectrum, as the envelope estimator takes them back.
          const auto input = randomFloats (static_cast<std::size_t> (n), -20.0f, 5.0f);
          std::vector<float> a (input.size());
          for (auto _ : state)
          {
              // A fresh copy every time: exp on its own output would run away. Input 5 gives about
              // 148, and a second pass on that overflows to infinity.
              std::memcpy (a.data(), input.data(), input.size() * sizeof (float));
              s.exp (a.data(), n);
              benchmark::ClobberMemory();
          }
          finish (state, n);
      } },
    { "logWithFloor",
      [] (benchmark::State& state, const EngineSlots& s, int n)
      {
          // Magnitudes over several decades, a few below the floor.
          auto input = randomFloats (static_cast<std::size_t> (n), -8.0f, 2.0f);
          // Exponents in [-8, 2) give magnitudes from 1e-8 to 100, and the tenth of them with
          // exponents below -7 fall under 1e-7.
          for (auto& v : input)
              v = std::pow (10.0f, v);
          std::vector<float> a (input.size());
          for (auto _ : state)
          {
              // Refilled every iteration, so the log never runs on its own output.
              std::memcpy (a.data(), input.data(), input.size() * sizeof (float));
              s.logWithFloor (a.data(), 1e-7f, 1e-7f, n);
              benchmark::ClobberMemory();
          }
          finish (state, n);
      } },
};

// Runs during static initialisation, so every benchmark is registered before the benchmark
// library's main parses its arguments.
const bool registered = []
{
    for (const auto& [slotName, body] : slotBenchmarks)
    {
        // supportedLevels probes again for each slot name, and every probe ends with the best
        // level installed.
        for (const auto& slots : supportedLevels())
        {
            // copy calls no slot, so a single generic entry stands for all levels.
            if (slotName == "copy" && slots.level != vectorLevelGeneric)
                continue; // the same at every level
            for (const int n : { 513, 1024 })
            {
                const auto name =
                    slotName + "/" + veskar::testing::levelName (slots.level) + "/" + std::to_string (n);
                // Captures body and slots by copy, because the loop's references and locals are
                // gone by the time the benchmark runs.
                benchmark::RegisterBenchmark (name.c_str(), [body = body, slots, n] (benchmark::State& state)
                                              { body (state, slots, n); });
            }
        }
    }
    // Only the registration side effect matters; the value itself is not used.
    return true;
}();
} // namespace
