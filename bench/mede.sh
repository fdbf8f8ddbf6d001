#!/bin/sh
# SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
# Runs the whole bench and prints the tables and the goals: prepares the
# installations once (kept in the data folder for the next run), then runs
# each measurement in a process of its own. Every figure is the median of
# PARES rounds; in each round the measurements a goal compares run one
# right after the other (the whole run through the screen, then its parts;
# a file, then its yardstick), so that a ratio compares runs made under the
# same load. The spread printed is the lowest and the highest of the rounds.
#   bench/mede.sh [build folder] [data folder]
# PARES=n rounds (default 5). REFAZER=1 prepares the installations again.
# TAMANHOS="1250:50000 20000:150000" chooses the sizes, each commitments
# (and as many suppliers of the month) and posting lines, smallest first;
# GRANDES=1 adds the largest, 100000:500000. The linearity goals compare
# each size with the one before it.
# The auxiliary and commitments files are measured once more in each round
# against a database server of the bench's own; SERVIDOR=0 leaves that out.
set -eu

construcao=${1:-build}
dados=${2:-${TMPDIR:-/tmp}/norva-bench}
pares=${PARES:-5}
tamanhos=${TAMANHOS:-"1250:50000 20000:150000"}
if [ -n "${GRANDES:-}" ]; then
    tamanhos="$tamanhos 100000:500000"
fi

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

# the installation of a size: commitments, lines and the variant
# ("diferentes": one entry in five whose lines' descriptions differ;
# "iguais": every entry's lines alike)
pasta() { # empenhos linhas variante
    if [ "$3" = iguais ]; then
        echo "$dados/mes-$1-$2-iguais"
    else
        echo "$dados/mes-$1-$2"
    fi
}

prepara() { # empenhos linhas variante
    p=$(pasta "$1" "$2" "$3")
    if [ -n "${REFAZER:-}" ]; then
        rm -rf "$p"
    fi
    if [ ! -d "$p" ]; then
        # made aside and renamed when whole: a preparation that failed half
        # way is never taken for a prepared installation
        rm -rf "$p.parcial"
        if [ "$3" = iguais ]; then
            "$programa" preparar "$p.parcial" "$1" "$2" iguais >&2
        else
            "$programa" preparar "$p.parcial" "$1" "$2" >&2
        fi
        mv "$p.parcial" "$p"
    fi
}

# one measurement in a process of its own: its line of figures (a failed
# run stops the script, set -e, before its figures are read)
roda() { # comando pasta
    figuras=$("$programa" "$1" "$2")
    printf '%s\n' "$figuras" | grep -v '^#'
}

# keeps a value of the round under a name
guarda() { # nome valor
    printf '%s\n' "$2" >>"$valores/$1"
}

# the C heap of a run, and over the file, kept under the prefix: from a run
# of its own, the counting costing a little time
guarda_heap() { # prefixo comando pasta
    h=$(NORVA_BENCH_HEAP=1 roda "$2" "$3")
    guarda "$1-heap" "$(campo "$h" heap_kb)"
    guarda "$1-heap-arq" "$(razao "$(campo "$h" heap_kb)" "$(($(campo "$h" bytes) / 1024))" 4)"
}

# the median, the lowest and the highest of the values kept under a name
mediana() {
    sort -g "$valores/$1" | awk '{ v[NR] = $1 } END { printf "%g", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
faixa() {
    sort -g "$valores/$1" | awk 'NR == 1 { a = $1 } { b = $1 } END { printf "%g-%g", a, b }'
}
# the same for a ratio, to two places
faixa_razao() {
    sort -g "$valores/$1" | awk 'NR == 1 { a = $1 } { b = $1 } END { printf "%.2f-%.2f", a, b }'
}
razao() { # numerador denominador casas
    awk "BEGIN { printf \"%.${3:-2}f\", $1 / ($2 > 0 ? $2 : 1) }"
}
# a value rounded for the tables
arred() { # valor casas
    awk "BEGIN { printf \"%.${2:-2}f\", $1 }"
}
soma() { # valores...
    printf '%s\n' "$@" | awk '{ s += $1 } END { print s }'
}
# a goal's line: the median of the rounds' ratios, their spread, the goal
meta() { # descrição nome operador limite
    m=$(mediana "$2")
    ok=$(awk "BEGIN { print ($m $3 $4) ? \"SIM\" : \"NÃO\" }")
    printf '  %-66s %6.2f  [%s]  meta %s %s: %s\n' "$1" "$m" "$(faixa_razao "$2")" "$3" "$4" "$ok"
}
# a figure shown beside the goals, with no goal of its own
informa() { # descrição nome
    printf '  %-66s %6.2f  [%s]  (informativo)\n' "$1" "$(mediana "$2")" "$(faixa_razao "$2")"
}

# the size's name in the tables: commitments/lines
nome() { # tamanho
    echo "$1" | tr ':' '/'
}

for t in $tamanhos; do
    e=${t%%:*}
    l=${t##*:}
    prepara "$e" "$l" diferentes
    prepara "$e" "$l" iguais
done

contra_servidor=
if [ "${SERVIDOR:-1}" = 0 ]; then
    :
elif [ ! -x /usr/sbin/firebird ]; then
    echo "# sem servidor próprio: falta /usr/sbin/firebird (firebird3.0-server)" >&2
else
    contra_servidor=1
fi

i=0
while [ "$i" -lt "$pares" ]; do
    anterior=
    for t in $tamanhos; do
        e=${t%%:*}
        l=${t##*:}
        p=$(pasta "$e" "$l" diferentes)
        # the whole run through the screen, then its parts one by one
        tela=$(roda tela "$p")
        ver=$(roda verificacoes "$p")
        cad=$(roda cadastros "$p")
        if [ -n "$contra_servidor" ]; then
            cads=$(NORVA_BENCH_SERVIDOR=1 roda cadastros "$p")
        fi
        lan=$(roda lancamentos "$p")
        lani=$(roda lancamentos "$(pasta "$e" "$l" iguais)")
        ref=$(roda referencia "$p")
        min=$(roda minima "$p")
        emp=$(roda empenhos "$p")
        if [ -n "$contra_servidor" ]; then
            emps=$(NORVA_BENCH_SERVIDOR=1 roda empenhos "$p")
        fi
        pub=$(roda publicacao "$p")

        if [ "$(campo "$ref" linhas)" != "$(campo "$lan" linhas)" ]; then
            echo "# aviso: a leitura deu $(campo "$ref" linhas) linhas, o arquivo $(campo "$lan" linhas) itens" >&2
        fi
        partes=$(soma "$(campo "$ver" ms)" "$(campo "$cad" ms)" "$(campo "$lan" ms)" "$(campo "$emp" ms)" "$(campo "$pub" ms)")
        arquivos=$(soma "$(campo "$cad" ms)" "$(campo "$lan" ms)" "$(campo "$emp" ms)")
        guarda "tela-$t-ms" "$(campo "$tela" ms)"
        guarda "tela-$t-cpu" "$(campo "$tela" cpu_ms)"
        guarda "tela-$t-itens" "$(campo "$tela" itens)"
        guarda "tela-$t-pico" "$(campo "$tela" pico_kb)"
        guarda "tela-$t-us" "$(razao "$(campo "$tela" ms)000" "$(campo "$tela" itens)" 2)"
        guarda "ver-$t-ms" "$(campo "$ver" ms)"
        guarda "pub-$t-ms" "$(campo "$pub" ms)"
        guarda "partes-$t-ms" "$partes"
        guarda "tela-$t-partes" "$(razao "$(campo "$tela" ms)" "$partes" 4)"
        guarda "ver-$t-arquivos" "$(razao "$(campo "$ver" ms)" "$arquivos" 4)"

        guarda "cad-$t-ms" "$(campo "$cad" ms)"
        guarda "cad-$t-pico" "$(campo "$cad" pico_kb)"
        guarda "cad-$t-quantos" "$(campo "$cad" fornecedores)"
        guarda "cad-$t-kb" "$(($(campo "$cad" bytes) / 1024))"
        guarda "cad-$t-erros" "$(campo "$cad" erros)"
        guarda "cad-$t-transacoes" "$(campo "$cad" transacoes)"
        guarda "cad-$t-us" "$(razao "$(campo "$cad" ms)000" "$(campo "$cad" fornecedores)" 2)"
        guarda "cad-$t-pico-arq" "$(razao "$(campo "$cad" pico_kb)" "$(($(campo "$cad" bytes) / 1024))" 4)"

        guarda "lan-$t-ms" "$(campo "$lan" ms)"
        guarda "lani-$t-ms" "$(campo "$lani" ms)"
        guarda "ref-$t-ms" "$(campo "$ref" ms)"
        guarda "min-$t-ms" "$(campo "$min" ms)"
        guarda "lan-$t-pico" "$(campo "$lan" pico_kb)"
        guarda "lan-$t-linhas" "$(campo "$lan" linhas)"
        guarda "lan-$t-kb" "$(($(campo "$lan" bytes) / 1024))"
        guarda "lan-$t-erros" "$(campo "$lan" erros)"
        guarda "lan-$t-us" "$(razao "$(campo "$lan" ms)000" "$(campo "$lan" linhas)" 2)"
        guarda "lan-$t-razao" "$(razao "$(campo "$lan" ms)" "$(campo "$ref" ms)" 4)"
        guarda "ref-$t-razao" "$(razao "$(campo "$ref" ms)" "$(campo "$min" ms)" 4)"
        guarda "lan-$t-historicos" "$(razao "$(campo "$lan" ms)" "$(campo "$lani" ms)" 4)"
        guarda "lan-$t-pico-arq" "$(razao "$(campo "$lan" pico_kb)" "$(($(campo "$lan" bytes) / 1024))" 4)"

        guarda "emp-$t-ms" "$(campo "$emp" ms)"
        guarda "emp-$t-pico" "$(campo "$emp" pico_kb)"
        guarda "emp-$t-quantos" "$(campo "$emp" empenhos)"
        guarda "emp-$t-kb" "$(($(campo "$emp" bytes) / 1024))"
        guarda "emp-$t-erros" "$(campo "$emp" erros)"
        guarda "emp-$t-us" "$(razao "$(campo "$emp" ms)000" "$(campo "$emp" empenhos)" 2)"
        guarda "emp-$t-pico-arq" "$(razao "$(campo "$emp" pico_kb)" "$(($(campo "$emp" bytes) / 1024))" 4)"

        if [ -n "$contra_servidor" ]; then
            guarda "cad-$t-srv-ms" "$(campo "$cads" ms)"
            guarda "cad-$t-srv" "$(razao "$(campo "$cads" ms)" "$(campo "$cad" ms)" 4)"
            guarda "cad-$t-srv-pico" "$(campo "$cads" pico_kb)"
            guarda "cad-$t-srv-pico-arq" "$(razao "$(campo "$cads" pico_kb)" "$(($(campo "$cads" bytes) / 1024))" 4)"
            guarda "emp-$t-srv-ms" "$(campo "$emps" ms)"
            guarda "emp-$t-srv" "$(razao "$(campo "$emps" ms)" "$(campo "$emp" ms)" 4)"
            guarda "emp-$t-srv-pico" "$(campo "$emps" pico_kb)"
            guarda "emp-$t-srv-pico-arq" "$(razao "$(campo "$emps" pico_kb)" "$(($(campo "$emps" bytes) / 1024))" 4)"
        fi

        # the time per item against the size before, in this round; the
        # whole run's items are of three costs, and the sizes mix them
        # differently (a supplier costs several lines), so the whole run is
        # also compared with the size before grown as its files' items grow,
        # each file weighed by its share of the three files' time there
        if [ -n "$anterior" ]; then
            for f in tela cad lan emp; do
                guarda "$f-$t-linear" "$(razao "$(tail -n 1 "$valores/$f-$t-us")" "$(tail -n 1 "$valores/$f-$anterior-us")" 4)"
            done
            ultimo() { tail -n 1 "$valores/$1"; }
            crescimento=$(awk -v cm="$(ultimo "cad-$anterior-ms")" -v lm="$(ultimo "lan-$anterior-ms")" \
                -v em="$(ultimo "emp-$anterior-ms")" -v ca="$(ultimo "cad-$anterior-quantos")" \
                -v la="$(ultimo "lan-$anterior-linhas")" -v ea="$(ultimo "emp-$anterior-quantos")" \
                -v cn="$(ultimo "cad-$t-quantos")" -v ln="$(ultimo "lan-$t-linhas")" -v en="$(ultimo "emp-$t-quantos")" \
                'BEGIN { printf "%.6f", (cm * cn / ca + lm * ln / la + em * en / ea) / (cm + lm + em) }')
            guarda "tela-$t-linear-pesado" "$(razao "$(razao "$(ultimo "tela-$t-ms")" "$(ultimo "tela-$anterior-ms")" 6)" "$crescimento" 4)"
        fi
        anterior=$t

        # the C heap, from runs of their own, in the first round only: it
        # does not vary between runs
        if [ "$i" -eq 0 ]; then
            guarda_heap "cad-$t" cadastros "$p"
            guarda_heap "lan-$t" lancamentos "$p"
            guarda_heap "emp-$t" empenhos "$p"
        fi
    done
    i=$((i + 1))
done

# the columns of a file's runs against the server, in srv and srvpico
colunas_servidor() { # prefixo tamanho
    if [ -n "$contra_servidor" ]; then
        srv="$(mediana "$1-$2-srv-ms") [$(faixa "$1-$2-srv-ms")]"
        srvpico=$(arred "$(mediana "$1-$2-srv-pico-arq")")
    else
        srv=-
        srvpico=-
    fi
}

echo "Máquina: $(nproc --all) núcleos ($(uname -m)), $(nproc) para esta medição, carga $(cut -d' ' -f1-3 /proc/loadavg), $(date -u '+%Y-%m-%d %H:%M UTC')"
echo "Medianas de $pares rodadas, [mínimo-máximo] das rodadas; tamanho = empenhos/linhas"
echo
echo "A geração inteira pela tela e suas partes medidas à parte (ms)"
printf '%14s %24s %9s %8s %8s %12s %12s %12s %12s %12s %12s %9s\n' tamanho tela pico_kb itens us/item verificacoes cadastros lancamentos empenhos publicacao soma tela/soma
for t in $tamanhos; do
    printf '%14s %24s %9s %8s %8s %12s %12s %12s %12s %12s %12s %9s\n' "$(nome "$t")" \
        "$(mediana "tela-$t-ms") [$(faixa "tela-$t-ms")]" "$(mediana "tela-$t-pico")" "$(mediana "tela-$t-itens")" \
        "$(arred "$(mediana "tela-$t-us")" 1)" \
        "$(mediana "ver-$t-ms")" "$(mediana "cad-$t-ms")" "$(mediana "lan-$t-ms")" "$(mediana "emp-$t-ms")" \
        "$(mediana "pub-$t-ms")" "$(mediana "partes-$t-ms")" "$(arred "$(mediana "tela-$t-partes")")"
done
echo
echo "LancamentosContabeis.xml"
printf '%14s %8s %22s %22s %22s %22s %9s %9s %8s %10s %8s\n' tamanho linhas gerador_ms historicos_iguais_ms leitura_ms minima_ms us/linha pico_kb heap_kb arquivo_kb pico/arq
for t in $tamanhos; do
    printf '%14s %8s %22s %22s %22s %22s %9s %9s %8s %10s %8s\n' "$(nome "$t")" "$(mediana "lan-$t-linhas")" \
        "$(mediana "lan-$t-ms") [$(faixa "lan-$t-ms")]" "$(mediana "lani-$t-ms") [$(faixa "lani-$t-ms")]" \
        "$(mediana "ref-$t-ms") [$(faixa "ref-$t-ms")]" "$(mediana "min-$t-ms") [$(faixa "min-$t-ms")]" \
        "$(arred "$(mediana "lan-$t-us")" 1)" "$(mediana "lan-$t-pico")" "$(mediana "lan-$t-heap")" "$(mediana "lan-$t-kb")" \
        "$(arred "$(mediana "lan-$t-pico-arq")")"
done
echo
echo "EmpenhoseRP.xml"
printf '%14s %8s %22s %22s %11s %9s %8s %10s %8s %14s %6s\n' tamanho empenhos ms servidor_ms us/empenho pico_kb heap_kb arquivo_kb pico/arq servidor_pico/arq erros
for t in $tamanhos; do
    colunas_servidor emp "$t"
    printf '%14s %8s %22s %22s %11s %9s %8s %10s %8s %14s %6s\n' "$(nome "$t")" "$(mediana "emp-$t-quantos")" \
        "$(mediana "emp-$t-ms") [$(faixa "emp-$t-ms")]" "$srv" "$(arred "$(mediana "emp-$t-us")" 1)" "$(mediana "emp-$t-pico")" \
        "$(mediana "emp-$t-heap")" "$(mediana "emp-$t-kb")" "$(arred "$(mediana "emp-$t-pico-arq")")" "$srvpico" \
        "$(mediana "emp-$t-erros")"
done
echo
echo "CadastrosAuxiliares.xml"
printf '%14s %12s %22s %22s %14s %10s %9s %8s %10s %8s %14s %6s\n' tamanho fornecedores ms servidor_ms us/fornecedor transacoes pico_kb heap_kb arquivo_kb pico/arq servidor_pico/arq erros
for t in $tamanhos; do
    colunas_servidor cad "$t"
    printf '%14s %12s %22s %22s %14s %10s %9s %8s %10s %8s %14s %6s\n' "$(nome "$t")" "$(mediana "cad-$t-quantos")" \
        "$(mediana "cad-$t-ms") [$(faixa "cad-$t-ms")]" "$srv" "$(arred "$(mediana "cad-$t-us")" 1)" "$(mediana "cad-$t-transacoes")" \
        "$(mediana "cad-$t-pico")" "$(mediana "cad-$t-heap")" "$(mediana "cad-$t-kb")" "$(arred "$(mediana "cad-$t-pico-arq")")" \
        "$srvpico" "$(mediana "cad-$t-erros")"
done
echo
echo "Metas (mediana das razões de cada rodada [mínimo-máximo])"
for t in $tamanhos; do
    meta "$(nome "$t"): tela / soma das partes medidas à parte" "tela-$t-partes" "<=" 1.2
done
for t in $tamanhos; do
    meta "$(nome "$t"): verificações / os três arquivos" "ver-$t-arquivos" "<" 1
done
anterior=
for t in $tamanhos; do
    if [ -n "$anterior" ]; then
        a=$(nome "$anterior")
        meta "$(nome "$t") / $a: tela / prevista pelos itens de cada arquivo" "tela-$t-linear-pesado" "<=" 1.2
        informa "$(nome "$t") / $a: tela, us por item de qualquer arquivo" "tela-$t-linear"
        meta "$(nome "$t") / $a: cadastros, us por fornecedor" "cad-$t-linear" "<=" 1.2
        meta "$(nome "$t") / $a: lançamentos, us por linha" "lan-$t-linear" "<=" 1.2
        meta "$(nome "$t") / $a: empenhos, us por empenho" "emp-$t-linear" "<=" 1.2
    fi
    anterior=$t
done
for t in $tamanhos; do
    meta "$(nome "$t"): lançamentos, históricos diferentes / iguais" "lan-$t-historicos" "<=" 1.2
done
for t in $tamanhos; do
    meta "$(nome "$t"): lançamentos, gerador / leitura das suas consultas" "lan-$t-razao" "<=" 1.10
    meta "$(nome "$t"): lançamentos, suas consultas / consulta mínima" "ref-$t-razao" "<=" 1.2
done
if [ -n "$contra_servidor" ]; then
    for t in $tamanhos; do
        meta "$(nome "$t"): cadastros, servidor / embutido" "cad-$t-srv" "<=" 1.3
        meta "$(nome "$t"): empenhos, servidor / embutido" "emp-$t-srv" "<=" 1.3
    done
else
    echo "  (sem servidor próprio: as metas contra o servidor não foram medidas)"
fi
# the module's own memory, the C heap the run took, against the file
for t in $tamanhos; do
    meta "$(nome "$t"): cadastros, heap / arquivo" "cad-$t-heap-arq" "<=" 0.5
    meta "$(nome "$t"): lançamentos, heap / arquivo" "lan-$t-heap-arq" "<=" 0.5
    meta "$(nome "$t"): empenhos, heap / arquivo" "emp-$t-heap-arq" "<=" 0.5
done
# the resident peaks, shown beside the goals: against the server the
# process holds the module and the client alone (about 1.3 MB whatever the
# size, more than the smallest files); with the embedded engine the peak
# adds the engine's pools
for t in $tamanhos; do
    if [ -n "$contra_servidor" ]; then
        informa "$(nome "$t"): cadastros, pico / arquivo, contra o servidor" "cad-$t-srv-pico-arq"
        informa "$(nome "$t"): empenhos, pico / arquivo, contra o servidor" "emp-$t-srv-pico-arq"
    fi
    informa "$(nome "$t"): cadastros, pico / arquivo, motor embutido" "cad-$t-pico-arq"
    informa "$(nome "$t"): lançamentos, pico / arquivo, motor embutido" "lan-$t-pico-arq"
    informa "$(nome "$t"): empenhos, pico / arquivo, motor embutido" "emp-$t-pico-arq"
done
