#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (real embedded
# Firebird databases in temporary folders, Qt on the offscreen platform).
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$raiz/scripts/dependencias.sh"
bash "$raiz/scripts/compila.sh"
cd "$raiz/build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
