#!/bin/sh
# SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
# Runs the whole bench and prints the tables and the goals: prepares the
# installations once (kept in the data folder for the next run), then runs
# each measurement in a process of its own. Every figure is the median of
# PARES rounds; in each round the measurements a goal compares run one
# right after the other (the generator, then its yardstick), so that a
# ratio compares runs made under the same load. The spread printed is the
# lowest and the highest of the rounds.
#   bench/mede.sh [build folder] [data folder]
# PARES=n rounds (default 5). REFAZER=1 prepares the installations again.
# LINHAS="50000 150000" and QUANTIDADES="1250 2500 5000 10000 20000" choose
# the sizes (the goals compare the first and the last quantity, and the
# commitments at 5,000 with the entries at 50,000 lines when both are there).
# The commitments and auxiliary files' memory is measured once more against
# a database server of the bench's own; SERVIDOR=0 leaves that out.
set -eu

construcao=${1:-build}
dados=${2:-${TMPDIR:-/tmp}/norva-bench}
pares=${PARES:-5}
linhas=${LINHAS:-"50000 150000"}
quantidades=${QUANTIDADES:-"1250 2500 5000 10000 20000"}

case $construcao in /*) ;; *) construcao=$(pwd)/$construcao ;; esac
programa=$construcao/bench/bench_exportacao
if [ ! -x "$programa" ]; then
    echo "mede.sh: $programa não existe; construa com -DNORVA_BENCH=ON --target bench_exportacao" >&2
    exit 1
fi
mkdir -p "$dados"
dados=$(cd "$dados" && pwd)
valores=$(mktemp -d)
trap 'rm -rf "$valores"' EXIT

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

# one measurement in a process of its own: its line of figures (a failed
# run stops the script, set -e, before its figures are read)
roda() { # comando pasta
    figuras=$("$programa" "$1" "$2")
    printf '%s\n' "$figuras" | grep -v '^#'
}

# the C heap of a run, and over the file, kept under the prefix: from a run
# of its own, the counting costing a little time
guarda_heap() { # prefixo comando pasta
    h=$(NORVA_BENCH_HEAP=1 roda "$2" "$3")
    guarda "$1-heap" "$(campo "$h" heap_kb)"
    guarda "$1-heap-arq" "$(razao "$(campo "$h" heap_kb)" "$(($(campo "$h" bytes) / 1024))" 4)"
}

# keeps a value of the round under a name
guarda() { # nome valor
    printf '%s\n' "$2" >>"$valores/$1"
}

# the median, the lowest and the highest of the values kept under a name
mediana() {
    sort -g "$valores/$1" | awk '{ v[NR] = $1 } END { printf "%g", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
faixa() {
    sort -g "$valores/$1" | awk 'NR == 1 { a = $1 } { b = $1 } END { printf "%g-%g", a, b }'
}
razao() { # numerador denominador casas
    awk "BEGIN { printf \"%.${3:-2}f\", $1 / ($2 > 0 ? $2 : 1) }"
}
# a goal's line: the median of the rounds' ratios, their spread, the goal
meta() { # descrição nome operador limite
    m=$(mediana "$2")
    ok=$(awk "BEGIN { print ($m $3 $4) ? \"sim\" : \"NÃO\" }")
    printf '  %-58s %6.2f  [%s]  meta %s %s: %s\n' "$1" "$m" "$(faixa "$2")" "$3" "$4" "$ok"
}

for n in $linhas; do prepara lancamentos "$n"; done
for n in $quantidades; do prepara empenhos "$n"; done
primeira=$(echo $quantidades | awk '{ print $1 }')
ultima=$(echo $quantidades | awk '{ print $NF }')

i=0
while [ "$i" -lt "$pares" ]; do
    # the entries file: the generator, its queries' floor, the minimal query
    for n in $linhas; do
        g=$(roda lancamentos "$dados/lancamentos-$n")
        r=$(roda referencia "$dados/lancamentos-$n")
        m=$(roda minima "$dados/lancamentos-$n")
        if [ "$(campo "$r" linhas)" != "$(campo "$g" linhas)" ]; then
            echo "# aviso: a leitura deu $(campo "$r" linhas) linhas, o arquivo $(campo "$g" linhas) itens" >&2
        fi
        guarda "lan-$n-ms" "$(campo "$g" ms)"
        guarda "ref-$n-ms" "$(campo "$r" ms)"
        guarda "min-$n-ms" "$(campo "$m" ms)"
        guarda "lan-$n-pico" "$(campo "$g" pico_kb)"
        guarda "ref-$n-pico" "$(campo "$r" pico_kb)"
        guarda "lan-$n-linhas" "$(campo "$g" linhas)"
        guarda "lan-$n-kb" "$(($(campo "$g" bytes) / 1024))"
        guarda "lan-$n-razao" "$(razao "$(campo "$g" ms)" "$(campo "$r" ms)" 4)"
        guarda "ref-$n-razao" "$(razao "$(campo "$r" ms)" "$(campo "$m" ms)" 4)"
        guarda "lan-$n-pico-arq" "$(razao "$(campo "$g" pico_kb)" "$(($(campo "$g" bytes) / 1024))" 4)"
        guarda_heap "lan-$n" lancamentos "$dados/lancamentos-$n"
    done
    # the commitments file, every size in turn; at 5,000 beside the entries
    # file at 50,000 lines
    for n in $quantidades; do
        e=$(roda empenhos "$dados/empenhos-$n")
        guarda "emp-$n-ms" "$(campo "$e" ms)"
        guarda "emp-$n-pico" "$(campo "$e" pico_kb)"
        guarda "emp-$n-quantos" "$(campo "$e" empenhos)"
        guarda "emp-$n-kb" "$(($(campo "$e" bytes) / 1024))"
        guarda "emp-$n-erros" "$(campo "$e" erros)"
        guarda "emp-$n-us" "$(razao "$(campo "$e" ms)000" "$(campo "$e" empenhos)" 2)"
        guarda "emp-$n-pico-arq" "$(razao "$(campo "$e" pico_kb)" "$(($(campo "$e" bytes) / 1024))" 4)"
        if [ "$n" = 5000 ] && [ -d "$dados/lancamentos-50000" ]; then
            l=$(roda lancamentos "$dados/lancamentos-50000")
            guarda "emp-5000-lan" "$(razao "$(campo "$e" ms)" "$(campo "$l" ms)" 4)"
        fi
        guarda_heap "emp-$n" empenhos "$dados/empenhos-$n"
    done
    guarda "emp-linear" "$(razao "$(tail -n 1 "$valores/emp-$ultima-us")" "$(tail -n 1 "$valores/emp-$primeira-us")" 4)"
    # the auxiliary file, every size in turn
    for n in $quantidades; do
        c=$(roda cadastros "$dados/empenhos-$n")
        guarda "cad-$n-ms" "$(campo "$c" ms)"
        guarda "cad-$n-pico" "$(campo "$c" pico_kb)"
        guarda "cad-$n-quantos" "$(campo "$c" fornecedores)"
        guarda "cad-$n-kb" "$(($(campo "$c" bytes) / 1024))"
        guarda "cad-$n-erros" "$(campo "$c" erros)"
        guarda "cad-$n-transacoes" "$(campo "$c" transacoes)"
        guarda "cad-$n-us" "$(razao "$(campo "$c" ms)000" "$(campo "$c" fornecedores)" 2)"
        guarda "cad-$n-pico-arq" "$(razao "$(campo "$c" pico_kb)" "$(($(campo "$c" bytes) / 1024))" 4)"
        guarda_heap "cad-$n" cadastros "$dados/empenhos-$n"
    done
    guarda "cad-linear" "$(razao "$(tail -n 1 "$valores/cad-$ultima-us")" "$(tail -n 1 "$valores/cad-$primeira-us")" 4)"
    i=$((i + 1))
done

# the commitments and auxiliary files' memory against a database server of
# each run's own (Debian's firebird3.0-server, started by the program on a
# free loopback port with its own configuration and user database), one run
# each: their peaks vary little between runs. SERVIDOR=0 leaves it out.
contra_servidor=
if [ "${SERVIDOR:-1}" = 0 ]; then
    :
elif [ ! -x /usr/sbin/firebird ]; then
    echo "# sem servidor próprio: falta /usr/sbin/firebird (firebird3.0-server)" >&2
else
    contra_servidor=1
    export NORVA_BENCH_SERVIDOR=1
    for n in $quantidades; do
        e=$(roda empenhos "$dados/empenhos-$n")
        guarda "emp-$n-srv-pico" "$(campo "$e" pico_kb)"
        guarda "emp-$n-srv-pico-arq" "$(razao "$(campo "$e" pico_kb)" "$(($(campo "$e" bytes) / 1024))" 4)"
        c=$(roda cadastros "$dados/empenhos-$n")
        guarda "cad-$n-srv-pico" "$(campo "$c" pico_kb)"
        guarda "cad-$n-srv-pico-arq" "$(razao "$(campo "$c" pico_kb)" "$(($(campo "$c" bytes) / 1024))" 4)"
    done
    unset NORVA_BENCH_SERVIDOR
fi

echo "Máquina: $(nproc --all) núcleos ($(uname -m)), $(nproc) para esta medição, $(date -u '+%Y-%m-%d %H:%M UTC')"
echo "Medianas de $pares rodadas, [mínimo-máximo] das rodadas"
echo
echo "LancamentosContabeis.xml"
printf '%8s %22s %22s %22s %10s %10s %8s %10s %8s\n' linhas gerador_ms leitura_ms minima_ms us/linha pico_kb heap_kb arquivo_kb pico/arq
for n in $linhas; do
    printf '%8s %22s %22s %22s %10s %10s %8s %10s %8s\n' "$(mediana "lan-$n-linhas")" \
        "$(mediana "lan-$n-ms") [$(faixa "lan-$n-ms")]" "$(mediana "ref-$n-ms") [$(faixa "ref-$n-ms")]" \
        "$(mediana "min-$n-ms") [$(faixa "min-$n-ms")]" \
        "$(razao "$(mediana "lan-$n-ms")000" "$(mediana "lan-$n-linhas")" 1)" "$(mediana "lan-$n-pico")" \
        "$(mediana "lan-$n-heap")" "$(mediana "lan-$n-kb")" "$(mediana "lan-$n-pico-arq")"
done
echo
echo "EmpenhoseRP.xml"
printf '%8s %22s %12s %10s %8s %10s %8s %6s\n' empenhos ms us/empenho pico_kb heap_kb arquivo_kb pico/arq erros
for n in $quantidades; do
    printf '%8s %22s %12s %10s %8s %10s %8s %6s\n' "$(mediana "emp-$n-quantos")" "$(mediana "emp-$n-ms") [$(faixa "emp-$n-ms")]" \
        "$(mediana "emp-$n-us")" "$(mediana "emp-$n-pico")" "$(mediana "emp-$n-heap")" "$(mediana "emp-$n-kb")" \
        "$(mediana "emp-$n-pico-arq")" "$(mediana "emp-$n-erros")"
done
echo
echo "CadastrosAuxiliares.xml"
printf '%12s %22s %14s %11s %10s %8s %10s %8s %6s\n' fornecedores ms us/fornecedor transacoes pico_kb heap_kb arquivo_kb pico/arq erros
for n in $quantidades; do
    printf '%12s %22s %14s %11s %10s %8s %10s %8s %6s\n' "$(mediana "cad-$n-quantos")" "$(mediana "cad-$n-ms") [$(faixa "cad-$n-ms")]" \
        "$(mediana "cad-$n-us")" "$(mediana "cad-$n-transacoes")" "$(mediana "cad-$n-pico")" "$(mediana "cad-$n-heap")" \
        "$(mediana "cad-$n-kb")" "$(mediana "cad-$n-pico-arq")" "$(mediana "cad-$n-erros")"
done
if [ -n "$contra_servidor" ]; then
    echo
    echo "Memória contra um servidor próprio (uma execução de cada)"
    printf '%12s %16s %10s %18s %10s\n' quantidade empenhos_pico_kb pico/arq cadastros_pico_kb pico/arq
    for n in $quantidades; do
        printf '%12s %16s %10s %18s %10s\n' "$n" "$(mediana "emp-$n-srv-pico")" "$(mediana "emp-$n-srv-pico-arq")" \
            "$(mediana "cad-$n-srv-pico")" "$(mediana "cad-$n-srv-pico-arq")"
    done
fi
echo
echo "Metas (mediana das razões de cada rodada [mínimo-máximo])"
for n in $linhas; do
    meta "lançamentos $n: gerador / leitura das suas consultas" "lan-$n-razao" "<=" 1.10
    meta "lançamentos $n: suas consultas / consulta mínima" "ref-$n-razao" "<=" 1.2
done
meta "empenhos: us/empenho a $ultima / a $primeira" emp-linear "<=" 1.2
if [ -f "$valores/emp-5000-lan" ]; then
    meta "empenhos 5000 / lançamentos 50000 (ms)" emp-5000-lan "<" 0.5
fi
meta "cadastros: us/fornecedor a $ultima / a $primeira" cad-linear "<=" 1.2
for n in $linhas; do meta "lançamentos $n: pico / arquivo" "lan-$n-pico-arq" "<=" 0.5; done
for n in $quantidades; do meta "empenhos $n: pico / arquivo" "emp-$n-pico-arq" "<=" 0.5; done
for n in $quantidades; do meta "cadastros $n: pico / arquivo" "cad-$n-pico-arq" "<=" 0.5; done
if [ -n "$contra_servidor" ]; then
    for n in $quantidades; do meta "empenhos $n: pico / arquivo, contra o servidor" "emp-$n-srv-pico-arq" "<=" 0.5; done
    for n in $quantidades; do meta "cadastros $n: pico / arquivo, contra o servidor" "cad-$n-srv-pico-arq" "<=" 0.5; done
fi
# the same peaks without the embedded engine's own pools (page cache, sort
# space, metadata), which share the process: the C heap the run took
for n in $linhas; do meta "lançamentos $n: heap / arquivo" "lan-$n-heap-arq" "<=" 0.5; done
for n in $quantidades; do meta "empenhos $n: heap / arquivo" "emp-$n-heap-arq" "<=" 0.5; done
for n in $quantidades; do meta "cadastros $n: heap / arquivo" "cad-$n-heap-arq" "<=" 0.5; done
