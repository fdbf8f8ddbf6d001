#!/usr/bin/env bash
# Installs what is missing, builds, makes the demo installation (a QURM
# folder with the demo municipality's databases) in demo/ when it is not
# there yet, and starts the module on it as QURM's launcher would.
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$raiz/scripts/dependencias.sh" demo
# only what the demo runs: the module and the installer that makes demo/
bash "$raiz/scripts/compila.sh" norva norva-instalacao

demo="$raiz/demo"
programa="$demo/QURM_8"
# the demo is made again when the database scripts change
versao="$(cat "$raiz"/db/schema/*/*.sql "$raiz"/db/demo/*/*.sql | sha256sum | cut -c1-16)"
if [[ ! -f "$programa/QURM.INI" || "$(cat "$demo/.versao" 2>/dev/null)" != "$versao" ]]; then
  echo "Criando a instalação de demonstração em $demo"
  rm -rf "$demo"
  "$raiz/build/db/norva-instalacao" "$demo" 2020
  echo "$versao" > "$demo/.versao"
fi
# the module lives in QURM's program folder, beside QURM.INI
cp -f "$raiz/build/src/norva" "$programa/norva"

# the toolkit wants a private runtime folder and warns at start without one
if [[ -z "${XDG_RUNTIME_DIR:-}" ]]; then
  export XDG_RUNTIME_DIR="${TMPDIR:-/tmp}/norva-runtime-$(id -u)"
  mkdir -p "$XDG_RUNTIME_DIR"
  chmod 0700 "$XDG_RUNTIME_DIR"
fi

usuario_codigo="${NORVA_USUARIO_CODIGO:-1}"
usuario_nome="${NORVA_USUARIO_NOME:-Usuário Demonstração}"
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "Sem tela gráfica: o NOR-VA roda sob o Xvfb (tela virtual, nada aparece neste terminal)."
  echo "Encerre com Ctrl+C."
  exec xvfb-run -a "$programa/norva" QURM "$usuario_codigo" "$usuario_nome"
fi
exec "$programa/norva" QURM "$usuario_codigo" "$usuario_nome"
