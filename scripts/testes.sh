#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (real embedded
# Firebird databases in temporary folders, Qt on the offscreen platform)
# twice: the ordinary build in build/, then the build with AddressSanitizer
# and UBSan in build-asan/. A sanitizer finding stops its test program, so
# the test fails.
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$raiz/scripts/dependencias.sh"

bash "$raiz/scripts/compila.sh"
(cd "$raiz/build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)")

bash "$raiz/scripts/compila.sh" sanitizadores
# The embedded Firebird engine (loaded by libfbclient into the test
# process) runs under ASan with ASan's default options: its signal handling
# and its own memory pools cause no report and no crash in any test, so
# neither handle_segv=0 nor any other switch is needed. What libfbclient and glibc's
# iconv keep until the process ends is not a leak of ours: those
# allocations are listed, one by one, in sanitizadores.supp, and
# LeakSanitizer stays on for everything else. UBSan is built to stop at its
# first finding (-fno-sanitize-recover); print_stacktrace says where.
export ASAN_OPTIONS="detect_leaks=1"
export LSAN_OPTIONS="suppressions=$raiz/scripts/sanitizadores.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
(cd "$raiz/build-asan" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)")
