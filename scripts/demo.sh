#!/usr/bin/env bash
# From a fresh Debian 12 machine: installs what the build needs, builds the VESKAR VST3 plug-in with
# its user guide and the render tool (Release), speaks a sentence with espeak-ng and renders it through VESKAR with the
# spectral envelope shifted down by four semitones in both bands.
#
# Usage: bash scripts/demo.sh [build-folder]   (default: build in the checkout, where the README's
# commands look; as root or with sudo)
set -euo pipefail

checkout="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(realpath -m "${1:-$checkout/build}")"

echo "== Installing packages"
bash "$checkout/scripts/setup.sh" espeak-ng

echo "== Building VESKAR.vst3 with its user guide, and veskar-render, in $build"
# Configured as scripts/test.sh configures it, so that either can use the folder after the other.
cmake -S "$checkout" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
# The guide is part of the bundle: without it the About panel finds none and installing fails.
cmake --build "$build" --target VESKAR_VST3 veskar_user_guide veskar-render

echo "== Rendering a spoken example"
demo="$build/demo"
mkdir -p "$demo"
espeak-ng -w "$demo/voice.wav" \
    "This is VESKAR. It moves the spectral envelope of a voice up or down, and keeps its pitch."
"$build/tools/veskar-render" "$demo/voice.wav" "$demo/voice-shifted.wav" lowBandShift=-4 highBandShift=-4

echo
echo "Original: $demo/voice.wav"
echo "Through VESKAR (envelope 4 semitones down): $demo/voice-shifted.wav"
echo "Plug-in: $build/VESKAR_artefacts/Release/VST3/VESKAR.vst3"
