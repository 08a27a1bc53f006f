#!/usr/bin/env bash
# Builds the state fuzzer with clang and runs it from the committed seed corpus:
#   bash fuzz/run.sh [seconds, default 60]    explores for a while, from a random seed
#   bash fuzz/run.sh --runs N [seed]          a fixed number of inputs from a fixed seed (default 1);
#                                             not an exact replay, since the timers the
#                                             processor starts are outside the fuzzer's control
# Inputs it finds go to a scratch folder, crashes to the build folder ("crash-..."), so the
# committed corpus stays as it is. Needs clang and libclang-rt-14-dev besides the usual packages.
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ "${1:-}" == "--runs" ]]; then
    limits=(-runs="${2:?--runs needs a number}" -seed="${3:-1}")
else
    limits=(-max_total_time="${1:-60}")
fi

build="${VESKAR_FUZZ_BUILD_DIR:-build-fuzz}"

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVESKAR_BUILD_FUZZERS=ON -DVESKAR_BUILD_TESTS=OFF -DVESKAR_BUILD_BENCHMARKS=OFF
cmake --build "$build" --target veskar_state_fuzzer --parallel "$(nproc)"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

"$build/fuzz/veskar_state_fuzzer" "${limits[@]}" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$build/" "$scratch" fuzz/corpus/state
