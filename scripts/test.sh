#!/usr/bin/env bash
# Builds and runs the whole test suite (and checks the phone build); prints
# CTest's summary.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
bash scripts/check-mobile.sh
ctest --preset default -j "$(nproc)" --timeout 600
