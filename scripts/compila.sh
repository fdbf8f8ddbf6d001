#!/usr/bin/env bash
# Configures and builds NOR-VA (warnings are errors): in build/, or, with
# "sanitizadores", in build-asan/ with AddressSanitizer and UBSan.
# Usage: scripts/compila.sh [sanitizadores]
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [[ "${1:-}" == sanitizadores ]]; then
  pasta="$raiz/build-asan"
  # -O1 and line tables only: on two cores it builds in 6 minutes where
  # -O2 -g took 16, and the sanitizers' reports still name file and line
  opcoes=(-DNORVA_SANITIZE=ON "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG")
else
  pasta="$raiz/build"
  opcoes=()
fi
cmake -S "$raiz" -B "$pasta" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNORVA_WERROR=ON "${opcoes[@]}" >/dev/null
cmake --build "$pasta" -j"$(nproc)"
