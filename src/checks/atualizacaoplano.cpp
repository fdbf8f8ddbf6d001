// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// Whether the court chart of accounts kept in CONPLA_TCE is outdated: marker
// accounts that a current chart has, or that an old chart still has, by
// state, year and standard-chart flag.
#include "verificacoes_cadastro.h"

#include "conexao.h"
#include "leituracodigos.h"
#include "query.h"

// Gives the general query, bound to the entity's connection. It is a shared member, not a fresh
// object: a statement run through the returned reference replaces whatever result the query held
// before, so a caller has to read what it needs before the next one opens.
Query& TVerificacoesCadastro::qrxEntidade()
{
    // another operation may have left the general query on the reference
    // database, or none may exist any more
    if (!qrx)
        qrx = new Query(Conexao, Conexao);
    else if (qrx->conexao() != Conexao)
        qrx->setConexao(Conexao);
    return *qrx;
}

// True means the chart is outdated. The checks run in a fixed order: empty table, a rule for every
// state, the first state group, the standard chart, the second state group and the answer rules.
// The first marker that proves the chart old returns at once, while a passed check only lets the
// next group speak. A state may have rules in several groups, as PA has in the first and the last.
bool TVerificacoesCadastro::VERIFICA_SE_ATUALIZA_PLANO()
{
    Query& q = qrxEntidade();
    // whether CONPLA_TCE has a row meeting the condition (constant SQL only)
    const auto existe = [&q](const char* condicao) {
        // The query is closed before its text changes, and each call discards the previous result.
        // One row is enough, as only its presence matters.
        q.fechar();
        // The condition is spliced into the statement, which is why it must be a constant. It is
        // decoded as UTF-8 because one of the RR markers holds accented text.
        q.setSql(QStringLiteral("SELECT FIRST 1 BALCO FROM CONPLA_TCE WHERE ") + QString::fromUtf8(condicao));
        q.abrir();
        return !q.vazio();
    };

    // The empty table has to be settled first. Without rows each existe call answers false, and
    // rules that look for a leftover old account would take the chart for a current one.
    q.fechar();
    q.setSql(QStringLiteral("SELECT FIRST 1 BALCO FROM CONPLA_TCE"));
    q.abrir();
    if (q.vazio())
        return true;

    // Read as a number so that the rules can compare ranges of years as well as single ones.
    const int ano = leituraCodigos::inteiro32(Mexer);
    const auto uf = [this](std::initializer_list<const char*> ufs) {
        for (const char* u : ufs)
            if (UF == QLatin1String(u))
                return true;
        return false;
    };

    // Applies to every state. As in the rules below, the year is tested first, so the query is not
    // run for years that the rule does not cover.
    if (ano >= 2021
        && existe("BALCO STARTING WITH '23' AND TIPO = 'A' AND USUARIO IS NULL AND IDENTIFICADOR_SUP_FINAN IS NULL"))
        return true;

    // state rules, first group
    if (uf({"PA"})) {
        // The markers work in two directions: existe alone finds an account that an old chart
        // still has, and !existe notices one that a current chart should have. Turning the sign
        // round would reverse the verdict.
        if (ano == 2022 && existe("BALCO STARTING WITH '21881010200' AND TIPO = 'A'"))
            return true;
    } else if (uf({"SP", "RJ", "AP", "RN"})) {
        if (ano == 2022 && existe("BALCO STARTING WITH '35245000' AND TIPO = 'A'"))
            return true;
    } else if (uf({"TO"})) {
        if (ano == 2022 && !existe("BALCO STARTING WITH '7211' AND FILTRO_TCE IS NOT NULL"))
            return true;
    } else if (uf({"RO"})) {
        if (ano == 2021 && existe("BALCO STARTING WITH '113110199000000' AND ESPECIFIC = '6'"))
            return true;
        if (ano == 2020 && existe("BALCO STARTING WITH '2371101' AND TIPO = 'A' AND D_C = 'D'"))
            return true;
        // The same account prefix serves several years with different marks: in 2020 a row with
        // D_C 'D' betrays an old chart, while in 2019 and from 2022 a row with 'X' has to be
        // there. 2021 is judged by its own marker above.
        if ((ano == 2019 || ano >= 2022) && !existe("BALCO STARTING WITH '2371101' AND TIPO = 'A' AND D_C = 'X'"))
            return true;
        if (ano >= 2016 && ano <= 2018 && !existe("BALCO = '452230100000000' AND D_C = 'C'"))
            return true;
    }

    // standard-chart rules
    if (vUtilizaPlanoPadrao) {
        // Years outside 2017 to 2021 have no standard-chart marker. A break leads on to the second
        // state group, not to the end of the method.
        switch (ano) {
        case 2021:
            if (!existe("BALCO STARTING WITH '4112199' AND D_C = 'C'"))
                return true;
            break;
        case 2020:
            if (!existe("BALCO STARTING WITH '114111603' AND IDENTIFICADOR_SUP_FINAN = 'F'"))
                return true;
            break;
        case 2019:
            // Both 2019 markers must be present; one missing is enough to call the chart old.
            if (!existe("BALCO STARTING WITH '812311101' AND DETALHA_ABERTURA = 'S'"))
                return true;
            if (!existe("BALCO STARTING WITH '1237501' AND TIPO = 'A'"))
                return true;
            break;
        case 2018:
            if (!existe("BALCO STARTING WITH '812311010' AND TIPO = 'A' AND DETALHA_14 = 'S'"))
                return true;
            // A row with no value in the column is not counted. In SQL a NULL compared through NOT
            // IN is unknown anyway, so the explicit test states the intent rather than changing
            // the result.
            if (existe("BALCO STARTING WITH '23' AND TIPO = 'A' AND IDENTIFICADOR_SUP_FINAN IS NOT NULL"
                       " AND IDENTIFICADOR_SUP_FINAN NOT IN ('P', 'X')"))
                return true;
            break;
        case 2017:
            if (!existe("BALCO STARTING WITH '431919700'"))
                return true;
            if (!existe("BALCO STARTING WITH '211110500' AND TIPO = 'S'"))
                return true;
            break;
        default:
            break;
        }
    }

    // state rules, second group
    if (uf({"RR"})) {
        if ((ano == 2017 || ano == 2018) && !existe("BALCO STARTING WITH '821120100' AND TIPO = 'A'"))
            return true;
        // The three spaces before "(7)" belong to the text searched for; tidying them would stop
        // the marker from matching.
        if (ano == 2016 && existe("BALCO STARTING WITH '622130100' AND ESPECIFIC CONTAINING '(9) Emissão de empenho e   (7)'"))
            return true;
        if (ano == 2015 && existe("BALCO STARTING WITH '115611'"))
            return true;
    } else if (uf({"AM"})) {
        if (ano == 2015 && !existe("BALCO = '622920101'"))
            return true;
        if (ano == 2016 && existe("BALCO = '638000000'"))
            return true;
    } else if (uf({"MT"})) {
        if (ano == 2016 && !existe("BALCO STARTING WITH '211110152'"))
            return true;
        // Open-ended, so it also runs in the years that have a further marker below: 2017 needs
        // '237' as well, and 2020 needs '73211' with '(58)'.
        if (ano >= 2017 && !existe("BALCO STARTING WITH '21111010401'"))
            return true;
        if (ano == 2017 && !existe("BALCO STARTING WITH '237' AND TIPO = 'A'"))
            return true;
        if (ano == 2020 && !existe("BALCO STARTING WITH '73211' AND TIPO = 'A' AND ESPECIFIC CONTAINING '(58)'"))
            return true;
    } else if (uf({"MG"})) {
        if (ano == 2019 && existe("BALCO STARTING WITH '312110200'"))
            return true;
        if (ano == 2018 && !existe("BALCO STARTING WITH '2189198'"))
            return true;
        if (ano == 2017 && !existe("BALCO STARTING WITH '2112206' AND TIPO = 'A'"))
            return true;
    } else if (uf({"MS"})) {
        if ((ano == 2020 || ano == 2021) && !existe("BALCO STARTING WITH '113510801' AND TIPO = 'A'"))
            return true;
        // Looks at the whole table and not at one account: a single row without N2 is enough.
        if ((ano == 2020 || ano == 2021) && existe("N2 IS NULL"))
            return true;
    } else if (uf({"PI"})) {
        if (ano == 2015 && !existe("BALCO STARTING WITH '5211' AND TIPO = 'A' AND ENCERRA = 13"))
            return true;
        // 2016 has two markers, this one and the next, and the chart passes only with both.
        if (ano == 2016 && !existe("BALCO = '112110100'"))
            return true;
        if (ano == 2016 && !existe("BALCO STARTING WITH '7123109'"))
            return true;
        if (ano == 2019 && !existe("BALCO STARTING WITH '113620101' AND IDENTIFICADOR_SUP_FINAN = 'X'"))
            return true;
        if (ano == 2020 && existe("BALCO STARTING WITH '23' AND TIPO = 'A' AND IDENTIFICADOR_SUP_FINAN IS NULL"))
            return true;
    } else if (uf({"PE"})) {
        // Has no year condition, unlike the other rules of this group, so it is checked in each
        // year for PE.
        if (existe("BALCO = '237' AND TIPO = 'A' AND (IDENTIFICADOR_SUP_FINAN IS NULL"
                   " OR TRIM(IDENTIFICADOR_SUP_FINAN) = '')"))
            return true;
        if (ano == 2016 && existe("BALCO STARTING WITH '1211503000' AND TIPO = 'A'"))
            return true;
    }

    // answer rules; RS 2017, 2018 and from 2023 have no marker and keep False
    bool resposta = false;
    // From here on most branches set the answer instead of returning. The states exclude each
    // other, so at most one branch decides.
    if (uf({"RS"})) {
        if (ano <= 2015)
            resposta = !existe("BALCO = '111111912000000' AND TIPO = 'S'");
        else if (ano == 2016)
            resposta = !existe("BALCO = '111110200000000' AND TIPO = 'S'");
        else if (ano == 2019)
            resposta = !existe("BALCO = '464010100000000'");
        else if (ano == 2020)
            resposta = !existe("BALCO = '832310101090000'");
        else if (ano == 2021 || ano == 2022)
            resposta = !existe("BALCO STARTING WITH '6211' AND D_C = 'X'");
    } else if (uf({"BA"})) {
        // The last branch takes the years that are left, 2016, 2017 and from 2019, so BA is tested
        // in every year.
        if (ano <= 2015)
            resposta = !existe("BALCO STARTING WITH '451120200' AND TIPO = 'S'");
        else if (ano == 2018)
            resposta = !existe("BALCO = '8211402000000' AND TITCO STARTING WITH 'DDR- DISP. DEST. RECURSO UTILIZADA'");
        else
            resposta = !existe("BALCO = '6221100000000' AND TIPO = 'S'");
    } else if (uf({"PB"})) {
        // This rule needs the value of a column and not just a matching row, so it runs its own
        // statement instead of existe. The value is read before existe reuses the same query
        // below.
        q.fechar();
        q.setSql(QStringLiteral("SELECT FIRST 1 GRUPO FROM CONPLA_TCE WHERE TIPO = 'A'"));
        q.abrir();
        if (q.vazio() || leituraCodigos::branco(q.campo(QStringLiteral("GRUPO")).texto()))
            resposta = true;
        else if (ano <= 2015)
            resposta = !existe("BALCO = '121210601' AND ESPECIFIC = '(5)'");
    } else if (uf({"PA"})) {
        // 2018 wants the account present and 2019 wants it gone, hence the opposite signs. Other
        // years except 2020 have no marker here and keep false.
        if (ano == 2018)
            resposta = !existe("BALCO STARTING WITH '8211201' AND TIPO = 'A'");
        else if (ano == 2019)
            resposta = existe("BALCO STARTING WITH '218810101' AND TIPO = 'A'");
        else if (ano == 2020
                 && existe("BALCO STARTING WITH '237' AND TIPO = 'A'"
                           " AND (IDENTIFICADOR_SUP_FINAN IS NULL OR IDENTIFICADOR_SUP_FINAN <> 'P')"))
            return true;
    } else if (uf({"PR"})) {
        // From 2016 this single marker decides and the method ends, so the lines below serve the
        // years up to 2015.
        if (ano >= 2016)
            return existe("BALCO STARTING WITH '33231' AND TIPO = 'S'");
        resposta = !existe("BALCO STARTING WITH '85315'");
        if (existe("(BALCO = '2188101010101000000' OR BALCO = '1111102000000000000') AND TIPO = 'A'"
                   " AND (ESPECIFIC IS NULL OR ESPECIFIC = '')"))
            return true;
        if (ano == 2015)
            resposta = !existe("BALCO STARTING WITH '23581'");
    }
    // Reached with false by a state that has no answer rule, and by a year without a marker in its
    // state's branch, provided no earlier group has returned.
    return resposta;
}
