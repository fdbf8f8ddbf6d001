#!/bin/sh
# SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
# Runs the whole bench and prints the table: prepares the installations
# once (kept in the data folder for the next run), then runs each
# measurement in a process of its own.
#   bench/mede.sh [build folder] [data folder]
# REPETICOES=n runs each measurement n times and keeps the fastest.
# REFAZER=1 prepares the installations again.
set -eu

construcao=${1:-build}
dados=${2:-${TMPDIR:-/tmp}/norva-bench}
programa=$construcao/bench/bench_exportacao
repeticoes=${REPETICOES:-1}

if [ ! -x "$programa" ]; then
    echo "mede.sh: $programa não existe; construa com -DNORVA_BENCH=ON --target bench_exportacao" >&2
    exit 1
fi
mkdir -p "$dados"

# value of name=value in a line of figures
campo() {
    printf '%s\n' "$1" | tr ' ' '\n' | sed -n "s/^$2=//p"
}

prepara() { # conjunto quantidade
    pasta=$dados/$1-$2
    if [ -n "${REFAZER:-}" ]; then
        rm -rf "$pasta"
    fi
    if [ ! -d "$pasta" ]; then
        # made aside and renamed when whole: a preparation that failed half
        # way is never taken for a prepared installation
        rm -rf "$pasta.parcial"
        "$programa" preparar "$pasta.parcial" "$1" "$2" >&2
        mv "$pasta.parcial" "$pasta"
    fi
}

# the fastest of the repetitions of a measurement: its line of figures
mede() { # comando pasta
    melhor=
    i=0
    while [ "$i" -lt "$repeticoes" ]; do
        # a failed run stops the script (set -e) before its figures are read
        figuras=$("$programa" "$1" "$2")
        linha=$(printf '%s\n' "$figuras" | grep -v '^#')
        if [ -z "$melhor" ] || [ "$(campo "$linha" ms)" -lt "$(campo "$melhor" ms)" ]; then
            melhor=$linha
        fi
        i=$((i + 1))
    done
    printf '%s\n' "$melhor"
}

for n in 50000 150000; do prepara lancamentos $n; done
for n in 1250 2500 5000 10000 20000; do prepara empenhos $n; done

echo "Máquina: $(nproc --all) núcleos ($(uname -m)), $(nproc) para esta medição, $(date -u '+%Y-%m-%d %H:%M UTC'), melhor de $repeticoes"
echo
echo "LancamentosContabeis.xml (metas: razão <= 1,3; us/linha constante; pico <= 1/2 do arquivo)"
printf '%8s %10s %10s %6s %8s %11s %10s %12s %7s\n' linhas gerador_ms leitura_ms razao us/linha pico_kb leit_pico_kb arquivo_kb pico/arq
for n in 50000 150000; do
    g=$(mede lancamentos "$dados/lancamentos-$n")
    r=$(mede referencia "$dados/lancamentos-$n")
    linhas=$(campo "$g" linhas)
    gms=$(campo "$g" ms)
    rms=$(campo "$r" ms)
    pico=$(campo "$g" pico_kb)
    kb=$(($(campo "$g" bytes) / 1024))
    if [ "$(campo "$r" linhas)" != "$linhas" ]; then
        echo "# aviso: a leitura deu $(campo "$r" linhas) linhas, o arquivo $linhas itens" >&2
    fi
    printf '%8s %10s %10s %6s %8s %11s %10s %12s %7s\n' "$linhas" "$gms" "$rms" \
        "$(awk "BEGIN { printf \"%.2f\", $gms / ($rms > 0 ? $rms : 1) }")" \
        "$(awk "BEGIN { printf \"%.1f\", $gms * 1000 / $linhas }")" "$pico" "$(campo "$r" pico_kb)" "$kb" \
        "$(awk "BEGIN { printf \"%.2f\", $pico / ($kb > 0 ? $kb : 1) }")"
done

echo
echo "EmpenhoseRP.xml (meta: 5.000 empenhos em < 1 s, linear)"
printf '%8s %8s %10s %9s %10s %8s %6s\n' empenhos ms us/empenho pico_kb arquivo_kb estado erros
for n in 1250 2500 5000; do
    e=$(mede empenhos "$dados/empenhos-$n")
    quantos=$(campo "$e" empenhos)
    ms=$(campo "$e" ms)
    printf '%8s %8s %10s %9s %10s %8s %6s\n' "$quantos" "$ms" "$(awk "BEGIN { printf \"%.1f\", $ms * 1000 / $quantos }")" \
        "$(campo "$e" pico_kb)" "$(($(campo "$e" bytes) / 1024))" "$(campo "$e" estado)" "$(campo "$e" erros)"
done

echo
echo "CadastrosAuxiliares.xml (metas: linear; o instantâneo de fornecedores confirma uma vez)"
printf '%12s %8s %14s %11s %12s %9s %10s %6s\n' fornecedores ms us/fornecedor transacoes instantaneo pico_kb arquivo_kb erros
for n in 5000 10000 20000; do
    c=$(mede cadastros "$dados/empenhos-$n")
    quantos=$(campo "$c" fornecedores)
    ms=$(campo "$c" ms)
    printf '%12s %8s %14s %11s %12s %9s %10s %6s\n' "$quantos" "$ms" "$(awk "BEGIN { printf \"%.1f\", $ms * 1000 / $quantos }")" \
        "$(campo "$c" transacoes)" "$(campo "$c" instantaneo)" "$(campo "$c" pico_kb)" "$(($(campo "$c" bytes) / 1024))" \
        "$(campo "$c" erros)"
done
