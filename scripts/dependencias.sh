#!/usr/bin/env bash
# Installs the Debian packages NOR-VA builds and runs with, only those missing.
# Usage: scripts/dependencias.sh [demo]   ("demo" adds the virtual display)
# The server and its utilities serve the test that runs an installation on a
# Firebird server: it starts the server itself, on a private loopback port.
set -euo pipefail

pacotes=(cmake g++ make pkg-config
         qt6-base-dev qt6-base-dev-tools libxml2-dev libxml2-utils
         firebird-dev libfbclient2 firebird3.0-server-core firebird3.0-common
         firebird3.0-server firebird3.0-utils
         qt6-translations-l10n fonts-dejavu-core poppler-utils)
if [[ "${1:-}" == demo ]]; then
  pacotes+=(xvfb xauth)
fi

faltam=()
for p in "${pacotes[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    faltam+=("$p")
  fi
done

if ((${#faltam[@]})); then
  echo "Instalando pacotes: ${faltam[*]}"
  sudo_=""
  [[ $(id -u) -ne 0 ]] && sudo_="sudo"
  $sudo_ apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo_ apt-get install -y -q --no-install-recommends "${faltam[@]}"
fi
