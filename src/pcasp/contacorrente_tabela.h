// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// How a state's conta-corrente table is written down: one row per kind (or
// per kind and range of years), in the shape the court's layouts give it.
// Internal to the chart-of-accounts service: contacorrente.cpp makes the
// texts from the rows, and each state's table lives in a file of its own.
#pragma once

#include <QString>
#include <QVariant>

#include <initializer_list>
#include <limits>
#include <span>

namespace contacorrente {

/// An item of a select or group list: a CONDIA_TCE column by its name, an
/// SQL expression written out whole, or the service's fund-source
/// expression. The name ISF stands for the posting's surplus indicator with
/// its account's as fallback.
struct Item {
    enum Natureza {
        Coluna,
        Expressao,
        FiltroFonte,        // the fund-source expression (alias FONTERECURSO in a select list)
        FiltroFonteSeIsfF,  // the fund-source expression where the surplus indicator is 'F', else NULL
    };
    constexpr Item(const char* nome) : texto(nome) {}  // implicit, so that lists read as plain names
    constexpr Item(Natureza n, const char* t) : texto(t), natureza(n) {}
    const char* texto;
    Natureza natureza = Coluna;
};

/// An expression kept exactly as written, blanks included; in a select list
/// it ends with its " AS alias", which a group list made from it leaves out.
constexpr Item expressao(const char* texto)
{
    return Item(Item::Expressao, texto);
}

/// The fund-source expression, and its form kept to surplus-'F' postings.
constexpr Item filtroFonte{Item::FiltroFonte, ""};
constexpr Item filtroFonteSeIsfF{Item::FiltroFonteSeIsfF, ""};

/// How a row's select list is made.
enum Selecao {
    aChave,               // the key's names
    aChaveMais,           // the key's names, then the row's items
    listaPropria,         // the row's items, written out
    aChaveSemCaCompleto,  // the key's names but CA_COMPLETO (the standard plan's rule)
    aChaveCatec,          // the key's names, CDCATEC and SUBDESDOBRO side by side read as one code
    aChaveSemEvento,      // as aChaveCatec, without the court's event and history codes
};

/// How a row's group list (and MG's fund-source lists) is made.
enum Grupo {
    regraDaTabela,  // the table's rule: the select items without aliases where the table groups, else none
    nenhum,         // the row does not answer
    comoSelect,     // the select items without their aliases
    grupoProprio,   // the row's own items, written out
};

/// The exercise years a row applies to, both ends included; `exceto` turns
/// the range round (every year but those).
struct Anos {
    int de;
    int ate;
    bool exceto = false;
    bool operator==(const Anos&) const = default;
};

constexpr Anos qualquerAno{std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};

constexpr Anos ate(int ano)
{
    return {std::numeric_limits<int>::min(), ano};
}

constexpr Anos desde(int ano)
{
    return {ano, std::numeric_limits<int>::max()};
}

constexpr Anos entre(int de, int ateAno)
{
    return {de, ateAno};
}

constexpr Anos excetoAno(int ano)
{
    return {ano, ano, true};
}

struct Linha {
    int tipo;
    Anos anos;
    std::initializer_list<const char*> chave;
    Selecao select;
    std::initializer_list<Item> itens = {};
    Grupo grupo = regraDaTabela;
    std::initializer_list<Item> itensGrupo = {};
    // MG only: the select and group lists with the fund-source expression
    Grupo tces = regraDaTabela;  // comoSelect here means "the row's select list"
    std::initializer_list<Item> itensTces = {};
    Grupo tceg = regraDaTabela;  // comoSelect here means "the row's group list"
    std::initializer_list<Item> itensTceg = {};
};

/// When a table reads the exercise year.
enum LeituraAno {
    anoPorTipo,   // as an integer, only for the kinds whose rows depend on it
    anoSempre,    // as an integer on every call, whatever the kind and mode
    anoTexto2015, // compared as text with "2015" (2015 when equal, otherwise no year of 2015)
};

struct Tabela {
    std::span<const Linha> linhas;
    bool agrupa;            // answers mode "G"
    bool fonteTce;          // answers modes "TCES" and "TCEG"
    LeituraAno leituraAno;
};

/// What the service fixed at its creation that the tables read.
struct Servico {
    QString exercicio;
    QString filtroFonte;
};

/// The answer of a table to a kind and a mode.
QVariant responde(const Tabela& tabela, const Servico& servico, int tipo, const QString& modo);

// The states' tables, each in its own file.
const Tabela& tabelaAC();
const Tabela& tabelaAM();
const Tabela& tabelaBA();
const Tabela& tabelaMG();
const Tabela& tabelaMT();
const Tabela& tabelaPA();
const Tabela& tabelaPB();
const Tabela& tabelaPE();
const Tabela& tabelaPI();
const Tabela& tabelaPR();
const Tabela& tabelaRO();
const Tabela& tabelaRR();

} // namespace contacorrente
