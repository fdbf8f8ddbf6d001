#!/usr/bin/env bash
# Configures and builds NOR-VA in build/ (warnings are errors).
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cmake -S "$raiz" -B "$raiz/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNORVA_WERROR=ON >/dev/null
cmake --build "$raiz/build" -j"$(nproc)"
