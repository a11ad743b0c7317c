#!/usr/bin/env bash
# Builds the fuzz targets (clang's libFuzzer, address and undefined-behaviour
# sanitizers) in build-fuzz and runs each from a seed corpus of the shipped data.
#   tools/fuzz.sh                 a short run: about a minute in all
#   tools/fuzz.sh --runs 1000000  a long run: that many executions of each target
#   tools/fuzz.sh --seconds 600   a long run by time, per target
# Targets run two at a time (JOBS=n for more). Inputs that crash are kept in
# build-fuzz/crashes/<target>/ and tried first by the next run; the status is
# 1 when any still crash.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
limit=(-max_total_time=9)
case "${1:-}" in
  --runs) limit=(-runs="$2") ;;
  --seconds) limit=(-max_total_time="$2") ;;
  "") ;;
  *) echo "usage: tools/fuzz.sh [--runs N | --seconds S]" >&2; exit 2 ;;
esac
jobs=${JOBS:-2}
clang=$(command -v clang++-14 || command -v clang++ || true)
if [ -z "$clang" ]; then
  echo "fuzz: clang++ is not installed (tools/setup.sh installs it)" >&2
  exit 2
fi

build=build-fuzz
# The libraries the readers and their components live in (see fuzz/CMakeLists.txt).
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER="$clang" \
  -DCMAKE_C_COMPILER="${clang/++/}" -DPRECINCT_FUZZ=ON -DPRECINCT_TESTS=OFF -DPRECINCT_BENCH=OFF \
  -DPRECINCT_DIRS="platform/core;platform/prefs;platform/input;platform/audio;platform/anim;platform/physics" \
  >/dev/null
# The slowest first, so a long run ends sooner.
targets=(fuzz_scene fuzz_prefs fuzz_level fuzz_animation fuzz_material fuzz_input_script)
cmake --build "$build" -j"$(nproc)" --target "${targets[@]}" fuzz_prefs_seed

# Seeds: the shipped data of each kind; scripts from the test fixtures; a
# store file written by the store itself.
seeds="$build/seeds"
rm -rf "$seeds" && mkdir -p "$seeds"/{script,prefs}
find tests/fixtures -name '*.script' -exec cp {} "$seeds/script/" \;
"$build/fuzz/fuzz_prefs_seed" "$seeds/prefs/store.sqlite"
declare -A corpus=(
  [fuzz_scene]="content/scenes content/templates"
  [fuzz_level]="content/levels"
  [fuzz_material]="content/materials"
  [fuzz_animation]="content/anim"
  [fuzz_input_script]="$seeds/script"
  [fuzz_prefs]="$seeds/prefs"
)

run() {
  local t=$1 work="$build/corpus/$1" crashes="$build/crashes/$1"
  mkdir -p "$work" "$crashes"
  # Inputs that crashed an earlier run are tried again first; those that no
  # longer crash are let go, so a mended fault stops failing the run.
  local old
  for old in "$crashes"/*; do
    [ -f "$old" ] || continue
    (cd "$root" && "$build/fuzz/$t" "$old" >/dev/null 2>&1) && rm -f "$old"
  done
  # New inputs go to the first folder only; the seed folders are never written.
  # Sanitizer reports and libFuzzer's figures go to the log.
  # The store target writes a file per input: in memory it need not wait for the disk.
  local tmp=${TMPDIR:-/tmp}
  [ -w /dev/shm ] && tmp=/dev/shm
  (cd "$root" && TMPDIR=$tmp ASAN_OPTIONS=detect_leaks=1 "$build/fuzz/$t" "${limit[@]}" -timeout=10 -rss_limit_mb=2048 \
      -max_len=16384 -artifact_prefix="$crashes/" "$work" ${corpus[$t]} >"$build/$t.log" 2>&1) || true
  local execs
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/$t.log" | grep -o '[0-9]*$' || true)
  # Without the closing figures (a crash ends the run), the last status line
  # counts; a crash report's stack frames are numbered the same way, indented.
  [ -z "$execs" ] && execs=$(grep -Eo '^#[0-9]+' "$build/$t.log" | tail -1 | tr -d '#')
  echo "{\"target\": \"$t\", \"executions\": ${execs:-0}, \"crashes\": $(find "$crashes" -type f | wc -l)}"
}
pids=()
for t in "${targets[@]}"; do
  run "$t" &
  pids+=($!)
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
done
wait
found=$(find "$build/crashes" -type f | wc -l)
if [ "$found" -gt 0 ]; then
  echo "fuzz: $found crashing inputs in $build/crashes (the logs are $build/fuzz_*.log)" >&2
  exit 1
fi
