#!/usr/bin/env bash
# Sets up, builds and runs every test; the display tests run under Xvfb.
#   tools/test.sh            the normal build
#   tools/test.sh --sanitize an address + undefined-behaviour sanitizer build
set -euo pipefail
cd "$(dirname "$0")/.."
# Optimised without debug information: the quickest build that runs the
# physics and rendering tests at a useful speed.
build_dir=build-test
options=(-DCMAKE_BUILD_TYPE=Release)
if [ "${1:-}" = "--sanitize" ]; then
  build_dir=build-sanitize
  options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DPRECINCT_SANITIZE=ON -DPRECINCT_BENCH=OFF)
fi
tools/setup.sh "$build_dir" "${options[@]}"
cd "$build_dir"
ctest --output-on-failure -j"$(nproc)" -LE gui
# The GL driver keeps allocations until exit; leaks are checked in the other tests.
ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s "-screen 0 1280x720x24" ctest --output-on-failure -L gui
cd ..
# A short fuzz run of every data reader (about a minute); it fails only on a crash.
tools/fuzz.sh
