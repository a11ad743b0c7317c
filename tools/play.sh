#!/usr/bin/env bash
# Sets up, builds and starts the game; arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh build
exec build/app/precinct "$@"
