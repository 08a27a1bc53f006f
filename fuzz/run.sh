#!/usr/bin/env bash
# Builds a fuzzer with clang and runs it from its committed seed corpus:
#   bash fuzz/run.sh [--fuzzer state|markup] [seconds, default 60 [seed]]
#                                             explores for a while, from a random or the given seed
#   bash fuzz/run.sh [--fuzzer state|markup] --runs N [seed]
#                                             a fixed number of inputs from a fixed seed (default 1)
# The state fuzzer is the default; its runs of one seed still differ a little, since the timers the
# processor starts are outside the fuzzer's control.
# Inputs it finds go to a scratch folder, crashes to the build folder ("crash-..."), so the
# committed corpus stays as it is. Needs clang and libclang-rt-14-dev besides the usual packages.
set -euo pipefail
cd "$(dirname "$0")/.."

fuzzer=state
if [[ "${1:-}" == "--fuzzer" ]]; then
    fuzzer="${2:?--fuzzer needs state or markup}"
    shift 2
fi

case "$fuzzer" in
    state) options=(-rss_limit_mb=2048) ;;
    markup) options=(-rss_limit_mb=1024 -max_len=4096 -dict=fuzz/markup.dict) ;;
    *) echo "unknown fuzzer: $fuzzer" >&2; exit 2 ;;
esac

if [[ "${1:-}" == "--runs" ]]; then
    limits=(-runs="${2:?--runs needs a number}" -seed="${3:-1}")
else
    limits=(-max_total_time="${1:-60}")
    if [[ -n "${2:-}" ]]; then
        limits+=(-seed="$2")
    fi
fi

build="${VESKAR_FUZZ_BUILD_DIR:-build-fuzz}"

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVESKAR_BUILD_FUZZERS=ON -DVESKAR_BUILD_TESTS=OFF -DVESKAR_BUILD_BENCHMARKS=OFF
cmake --build "$build" --target "veskar_${fuzzer}_fuzzer" --parallel "$(nproc)"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

"$build/fuzz/veskar_${fuzzer}_fuzzer" "${limits[@]}" "${options[@]}" -timeout=10 \
    -artifact_prefix="$build/" "$scratch" "fuzz/corpus/$fuzzer"
