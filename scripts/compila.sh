#!/usr/bin/env bash
# Configures and builds NOR-VA (warnings are errors): in build/, or, with
# "sanitizadores", in build-asan/ with AddressSanitizer and UBSan.
# Targets after the mode build only those (the demo builds the program and
# the installer, not the tests); none builds everything.
# Usage: scripts/compila.sh [sanitizadores] [alvo...]
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [[ "${1:-}" == sanitizadores ]]; then
  shift
  pasta="$raiz/build-asan"
  # -O1 and line tables only: on two cores it builds in 6 minutes where
  # -O2 -g took 16, and the sanitizers' reports still name file and line
  opcoes=(-DNORVA_SANITIZE=ON "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG")
else
  pasta="$raiz/build"
  opcoes=()
fi
cmake -S "$raiz" -B "$pasta" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNORVA_WERROR=ON "${opcoes[@]}" >/dev/null
alvos=()
for alvo in "$@"; do
  alvos+=(--target "$alvo")
done
cmake --build "$pasta" -j"$(nproc)" "${alvos[@]}"
