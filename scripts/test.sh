#!/usr/bin/env bash
# Builds and runs the whole test suite; prints CTest's summary.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
ctest --preset default -j "$(nproc)" --timeout 600
