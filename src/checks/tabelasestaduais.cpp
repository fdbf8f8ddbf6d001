// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The state courts' code tables that the code-table loader writes after the
// national treasury's: one block per state, in a fixed order, each doing
// work only for its own state and the years it knows.
//
// A table of a year is written only when this program holds all of its
// official rows with their values; of the courts' tables that is the use
// identifiers (FONINDUSO) of CE, RN, RR, PB, PI, TO and MA, BA's
// special-transfer code, TO's empty detail 0 and MG's bonus group. Every other
// table of the courts is named in the loader's answer (tabelasRetidas) and
// left as the client has it: no row, no marker, no clean-up, no notice.
#include "clientdataset.h"
#include "conexao.h"
#include "dialogos.h"
#include "excecoes.h"
#include "verificacoes_cadastro.h"

#include <QStringList>

namespace {

// Only avisoErro calls this, to get the text it shows. The cast to a pointer gives null when the
// exception is of another type, so no second exception can arise here, and what() then serves
// every other std::exception.
QString mensagemDe(const std::exception& e)
{
    // Excecao carries its message as a QString, so it is taken as it is instead of going through
    // the bytes of what().
    if (const auto* x = dynamic_cast<const Excecao*>(&e))
        return x->mensagem();
    // The bytes are read as UTF-8; accented text in another encoding would come out garbled.
    return QString::fromUtf8(e.what());
}

const QString sqlFonInduso = QStringLiteral("SELECT * FROM FONINDUSO");
const QString sqlFonGrupo = QStringLiteral("SELECT * FROM FONGRUPO");
const QString sqlFonCodigo = QStringLiteral("SELECT * FROM FONCODIGO");
const QString sqlFonRo = QStringLiteral("SELECT * FROM FONRO");

// Stands for an open end of a year range, negated for the lower end. With -99999 and 99999 the
// inclusive comparison in AtualizaTabelasEstaduais needs no special case for a range without a
// beginning or an end.
constexpr int semLimite = 99999;

/// A court's table of some years that this program does not hold whole.
struct TabelaRetida {
    // Compared exactly with UF, so it must be the two capital letters.
    const char* uf;
    // First and last year both count: a row with 2020 and 2021 matches in 2020 and in 2021, and a
    // row for one year repeats it. A year between two ranges of a state matches no row, as 2019
    // does for PA, and nothing is then reported.
    int de;
    int ate;
    const char* tabela;
    // Kept as text because it is only passed on to the answer and need not be one number: MS has
    // "56 + 6" for a table loaded in two steps.
    const char* linhas;
};

// The rows share this constant because the loop in AtualizaTabelasEstaduais compares the table
// name with it to choose the wording "códigos e nomes". A row that spelled the name differently
// would get the other wording.
const char* const aplicacoes = "VINGRUPO/VINCODIGO";

// The official row counts of each table and year; a table loaded in two
// steps in one year shows both.
const TabelaRetida tabelasRetidas[] = {
    {"CE", -semLimite, 2018, aplicacoes, "49"},
    {"CE", -semLimite, 2018, "FONRO", "132"},
    {"CE", 2019, 2019, aplicacoes, "47"},
    {"CE", 2019, 2019, "VINCODIGO", "4"},
    {"CE", 2019, 2019, "FONRO", "62"},
    {"CE", 2020, 2021, aplicacoes, "49"},
    {"CE", 2020, 2021, "FONRO", "132"},
    {"CE", 2022, semLimite, "FONRO", "180"},
    {"RN", 2019, 2019, aplicacoes, "76"},
    {"RN", 2019, 2019, "VINCODIGO", "23"},
    {"RN", 2020, 2020, aplicacoes, "75"},
    {"RN", 2020, 2020, "VINCODIGO", "10"},
    {"RN", 2021, 2021, "FONGRUPO", "57"},
    {"RN", 2021, 2021, "FONCODIGO", "4"},
    {"RN", 2022, semLimite, "FONGRUPO", "73"},
    {"RN", 2022, semLimite, "FONCODIGO", "20"},
    {"RR", 2018, 2018, "FONGRUPO", "43"},
    {"RR", 2019, 2021, "FONRO", "6"},
    {"RR", 2019, 2020, "FONGRUPO", "52"},
    {"RR", 2021, 2021, "FONGRUPO", "54"},
    {"RR", 2022, semLimite, "FONGRUPO", "73"},
    {"RR", 2022, semLimite, "FONCODIGO", "27"},
    {"RR", 2022, semLimite, "FONRO", "1"},
    {"RR", 2022, semLimite, aplicacoes, "42"},
    {"PB", 2018, 2021, "FONGRUPO", "2"},
    {"PB", 2018, 2019, "FONCODIGO", "37"},
    {"PB", 2020, 2021, "FONCODIGO", "58"},
    {"PB", 2022, semLimite, "FONGRUPO", "73"},
    {"PB", 2022, semLimite, "FONCODIGO", "27"},
    {"PB", 2022, semLimite, "FONRO", "1"},
    {"PB", 2022, semLimite, aplicacoes, "42"},
    {"PI", 2014, 2014, "FONGRUPO", "22"},
    {"PI", 2014, 2014, aplicacoes, "26"},
    {"PI", 2018, 2018, "FONGRUPO", "34"},
    {"PI", 2018, 2018, aplicacoes, "22"},
    {"PI", 2019, 2019, "FONGRUPO", "44"},
    {"PI", 2019, 2019, aplicacoes, "28"},
    {"PI", 2020, 2020, "FONGRUPO", "51"},
    {"PI", 2020, 2020, aplicacoes, "28"},
    {"PI", 2020, 2020, "FONRO", "12"},
    {"PI", 2021, 2021, "FONGRUPO", "54"},
    {"PI", 2021, 2021, aplicacoes, "31"},
    {"PI", 2021, 2021, "FONRO", "13"},
    {"PI", 2022, semLimite, "FONGRUPO", "71"},
    {"PI", 2022, semLimite, aplicacoes, "9"},
    {"PI", 2022, semLimite, "FONRO", "9"},
    {"TO", 2022, semLimite, "FONGRUPO", "73"},
    {"TO", 2022, semLimite, "FONCODIGO", "37"},
    {"QX", 2020, 2021, "FONRO", "194"},
    {"QX", 2022, semLimite, "FONRO", "297"},
    {"AL", 2022, semLimite, "FONRO", "297"},
    {"SP", 2021, semLimite, "FONGRUPO", "18"},
    {"SP", 2021, semLimite, aplicacoes, "133"},
    {"PA", 2018, 2018, "FONRO", "86"},
    {"PA", 2020, 2020, "FONRO", "151"},
    {"PA", 2021, 2021, "FONRO", "185"},
    {"PA", 2022, 2022, "FONRO", "189"},
    {"PE", 2021, semLimite, "FONRO", "61"},
    {"MG", -semLimite, semLimite, "FONINDUSO", "5"},
    {"MG", -semLimite, semLimite, "FONGRUPO", "16"},
    {"MG", -semLimite, semLimite, "FONCODIGO", "2"},
    {"MG", -semLimite, 2019, aplicacoes, "37"},
    {"MG", 2020, 2020, aplicacoes, "40"},
    {"MG", 2021, 2021, aplicacoes, "47"},
    {"MG", 2022, semLimite, aplicacoes, "70"},
    {"RO", 2022, semLimite, "FONINDUSO", "7"},
    {"RO", 2022, semLimite, "FONGRUPO", "3"},
    {"RO", 2022, semLimite, "FONCODIGO", "73"},
    {"RO", 2022, semLimite, "FONRO", "26"},
    {"GO", 2021, 2021, "FONGRUPO", "2"},
    {"GO", 2021, 2021, "FONCODIGO", "56"},
    {"GO", 2021, 2021, aplicacoes, "59"},
    {"GO", 2022, semLimite, "FONGRUPO", "2"},
    {"GO", 2022, semLimite, "FONCODIGO", "67"},
    {"GO", 2022, semLimite, aplicacoes, "64"},
    {"MA", 2018, 2018, "FONGRUPO", "5"},
    {"MA", 2018, 2018, "FONCODIGO", "25"},
    {"MA", 2018, 2018, "FONRO", "27"},
    {"MA", 2019, 2019, "FONGRUPO", "5"},
    {"MA", 2019, 2019, "FONCODIGO", "29"},
    {"MA", 2019, 2019, "FONRO", "24"},
    {"MA", 2020, 2020, "FONGRUPO", "2"},
    {"MA", 2020, 2020, "FONCODIGO", "30"},
    {"MA", 2020, 2020, "FONRO", "67"},
    {"MA", 2021, 2021, "FONGRUPO", "2"},
    {"MA", 2021, 2021, "FONCODIGO", "30"},
    {"MA", 2021, 2021, "FONRO", "120"},
    {"MA", 2022, semLimite, "FONGRUPO", "73"},
    {"MA", 2022, semLimite, "FONCODIGO", "1"},
    {"MA", 2022, semLimite, "FONRO", "74"},
    {"MT", -semLimite, 2015, "FONINDUSO", "6"},
    {"MT", -semLimite, 2015, "FONGRUPO", "3"},
    {"MT", -semLimite, 2015, "FONCODIGO", "29"},
    {"MT", -semLimite, 2015, "FONRO", "43"},
    {"MT", 2016, 2018, "FONINDUSO", "8"},
    {"MT", 2016, 2018, "FONGRUPO", "3"},
    {"MT", 2016, 2018, "FONCODIGO", "33"},
    {"MT", 2016, 2018, "FONRO", "43"},
    {"MT", 2019, 2019, "FONINDUSO", "8"},
    {"MT", 2019, 2019, "FONGRUPO", "2"},
    {"MT", 2019, 2019, "FONCODIGO", "42"},
    {"MT", 2019, 2019, "FONRO", "43"},
    {"MT", 2020, 2020, "FONINDUSO", "8"},
    {"MT", 2020, 2020, "FONGRUPO", "2"},
    {"MT", 2020, 2020, "FONCODIGO", "46"},
    {"MT", 2020, 2020, "FONRO", "49"},
    {"MT", 2022, 2022, "FONINDUSO", "9"},
    {"MT", 2022, 2022, "FONGRUPO", "3"},
    {"MT", 2022, 2022, "FONCODIGO", "74"},
    {"MT", 2022, 2022, "FONRO", "26"},
    {"MS", 2019, semLimite, "FONGRUPO", "2"},
    {"MS", 2019, 2019, "FONCODIGO", "56"},
    {"MS", 2020, 2021, "FONCODIGO", "56 + 6"},
    {"MS", 2022, semLimite, "FONCODIGO", "56"},
    {"MS", 2019, 2019, aplicacoes, "46"},
    {"MS", 2020, 2020, aplicacoes, "46 + 23"},
    {"MS", 2021, semLimite, aplicacoes, "65"},
};

} // namespace

// Works in two passes: first it reports each withheld table that fits the state and year, then it
// runs the block of the entity's state, if there is one. The state tests exclude each other, so
// one call writes for one state at most. PI, TO, MG and MA turn a std::exception into a notice,
// while one from CE, RN, RR, PB or BA goes on to the caller.
void TVerificacoesCadastro::AtualizaTabelasEstaduais(int ano)
{
    // The loop has no early exit because a state may have several tables in one year: CE in 2019
    // matches three rows and is reported three times, while CE in 2022 matches the FONRO row
    // alone.
    for (const TabelaRetida& t : tabelasRetidas)
        if (UF == QLatin1String(t.uf) && ano >= t.de && ano <= t.ate)
            NaoCarregada(QLatin1String(t.tabela), ano, UF, QLatin1String(t.linhas),
                         QLatin1String(t.tabela) == QLatin1String(aplicacoes) ? QStringLiteral("códigos e nomes")
                                                : QStringLiteral("códigos e descrições"));

    // Reads the rows of the query and only asks whether there are any. The blocks use it on a
    // marker row to decide whether a load is still to be done.
    const auto existe = [this](const QString& sql) { return !Conexao->consultar(sql).linhas.isEmpty(); };
    // Opens FONINDUSO and writes the uses but does not close it, so each caller, or the guard
    // below, has to. The year decides the set: 2021 gives uses 1 and 2, 2022 gives 1, 2 and 9.
    const auto usosPadrao = [this](int anoTabela) {
        AbreTabelaCodigos(sqlFonInduso);
        GravaFonIduso(QStringLiteral("1"), QStringLiteral("Recursos do Exercício Corrente"));
        GravaFonIduso(QStringLiteral("2"), QStringLiteral("Recursos de Exercícios Anteriores"));
        if (anoTabela >= 2022)
            GravaFonIduso(QStringLiteral("9"), QStringLiteral("Recursos Condicionados"));
    };
    // Built here for the PI block alone; the exception's message is appended after the closing
    // "ERRO:". TO, MG and MA compose their own texts.
    const QString textoErroTelmir = QStringLiteral("Ocorreram problemas na atualização da tabela de FONTE DE RECURSO de "
                                                   "acordo com o TELMIR ")
        + Mexer + QStringLiteral("! ") + QStringLiteral("\r\rERRO:");
    // Shared end of the catch blocks. It assigns vErros rather than appending, so the field holds
    // just this failure afterwards, and then shows the same text in the dialog.
    const auto avisoErro = [this](const QString& texto, const std::exception& e) {
        vErros = texto + mensagemDe(e);
        dialogos().mostrar({{}, vErros, TipoDialogo::Erro, BotaoOK});
    };

    {
        // the blocks from CE to BA end together, also after a failure
        struct Fecha {
            // Not owned: the guard only borrows the object whose method is running, which outlives
            // it.
            TVerificacoesCadastro* v;
            // Runs for every state, even one without a block here, and again after a block that
            // has closed the table itself. FechaTabelaCodigos therefore has to bear being called
            // when nothing is open.
            ~Fecha() { v->FechaTabelaCodigos(); }
        } fecha{this};

        if (UF == QLatin1String("CE")) {
            // From 2022 on nothing is written for CE. VALIDA_IDUSO_FR likewise keeps CE at uses 1
            // and 2 and does not take 9.
            if (ano <= 2021)
                usosPadrao(ano);
            FechaTabelaCodigos();
        }

        if (UF == QLatin1String("RN")) {
            if (ano >= 2019)
                usosPadrao(ano);
            FechaTabelaCodigos();
        }

        if (UF == QLatin1String("RR")) {
            // In these years RR has the same codes 1 and 2 but its own descriptions, so usosPadrao
            // cannot be used. From 2022 it changes to the standard texts and gains use 9; before
            // 2019 neither branch runs.
            if (ano >= 2019 && ano <= 2021) {
                AbreTabelaCodigos(sqlFonInduso);
                GravaFonIduso(QStringLiteral("1"), QStringLiteral("Recursos do Exercício Corrente ou Recursos "
                                                                  "de Exercícios Anteriores Comprometidos"));
                GravaFonIduso(QStringLiteral("2"),
                              QStringLiteral("Recursos de Exercícios Anteriores Não Comprometidos (Livres)"));
            } else if (ano >= 2022) {
                usosPadrao(ano);
            }
            FechaTabelaCodigos();
        }

        if (UF == QLatin1String("PB")) {
            if (ano >= 2022)
                usosPadrao(ano);
            FechaTabelaCodigos();
        }

        if (UF == QLatin1String("PI")) {
            // PI has its own try so that a failure ends in a notice instead of leaving the method.
            // The table is closed on both paths before the notice is shown.
            try {
                if (ano == 2019) {
                    usosPadrao(ano);
                } else if (ano == 2020 || ano == 2021) {
                    // Use 2 is the later of the two rows written below, so its presence is taken
                    // to mean that both are there.
                    if (!existe(QStringLiteral("SELECT * FROM FONINDUSO WHERE FONINDUSO = '2'"))) {
                        // guard rows: the empty marker result, so only missing rows are added
                        AbreTabelaCodigos(QStringLiteral("SELECT * FROM FONINDUSO WHERE FONINDUSO = '2'"));
                        GravaFonIduso(QStringLiteral("1"), QStringLiteral("Recursos do Exercício Corrente"));
                        GravaFonIduso(QStringLiteral("2"), QStringLiteral("Recursos de Exercícios Anteriores"));
                    }
                } else if (ano >= 2022) {
                    // Use 9 is the marker because it is the one that 2022 adds. A client that
                    // already has 1 and 2 from 2021 still lacks 9 and so gets the new set; testing
                    // for use 2 would skip it.
                    if (!existe(QStringLiteral("SELECT * FROM FONINDUSO WHERE FONINDUSO = '9'")))
                        usosPadrao(ano);
                }
                FechaTabelaCodigos();
            } catch (const std::exception& e) {
                // Closed before avisoErro, so that the table does not stay open while the dialog
                // is shown.
                FechaTabelaCodigos();
                avisoErro(textoErroTelmir, e);
            }
        }

        if (UF == QLatin1String("TO") && ano >= 2022) {
            try {
                // The description is part of the marker: a use 9 with another text does not count,
                // and the uses are then written again.
                if (!existe(QStringLiteral("SELECT * FROM FONINDUSO WHERE FONINDUSO = '9' AND DESCRICAO = "
                                           "'Recursos Condicionados'")))
                    usosPadrao(ano);
                // FONINDUSO is closed before FONRO is opened for the next step. The two steps have
                // separate markers, so detail 0 is added even when the uses were already there.
                FechaTabelaCodigos();
                // the official row of detail 0 has no description
                if (!existe(QStringLiteral("SELECT * FROM FONRO WHERE FONRO = 0"))) {
                    AbreTabelaCodigos(sqlFonRo);
                    GravaFonRo(QStringLiteral("0"), QString());
                }
                FechaTabelaCodigos();
            } catch (const std::exception& e) {
                FechaTabelaCodigos();
                avisoErro(QStringLiteral("Ocorreram problemas na atualização da tabela de FONTE DE RECURSO de "
                                         "acordo com o VESKO ")
                              + Mexer + QStringLiteral("! ") + QStringLiteral("\r\rERRO:"),
                          e);
            }
        }

        // There is no try and no closing call here: the guard closes the table when the scope
        // ends, and an exception goes on to the caller. Code 55 is also one that VALIDA_CODIGO_FR
        // accepts for BA from 2020 on, not before.
        if (UF == QLatin1String("BA") && ano >= 2020) {
            const QString marcador = QStringLiteral("SELECT * FROM FONCODIGO WHERE FONCODIGO = '55'");
            // The same query serves as test and as the set to open. It is opened only when it
            // found nothing, so the new row goes into an empty result and the whole table is not
            // read.
            if (!existe(marcador)) {
                AbreTabelaCodigos(marcador);
                GravaFonCodigo(QStringLiteral("55"), QStringLiteral("P"),
                               QStringLiteral("TRANSFERÊNCIA ESPECIAL DA UNIÃO - EMENDAS"), QStringLiteral("N"));
            }
        }
    }

    // Stands outside the guarded scope, so the code table is already closed here. The row goes
    // through GravaVinculo without opening a table first, and so the catch has nothing to close.
    if (UF == QLatin1String("MG") && ano <= 2019) {
        try {
            GravaVinculo(QStringLiteral("060"), QStringLiteral("TRANSF.UNIÃO-BÔNUS ASS.CONTR. PART.PROD."));
        } catch (const std::exception& e) {
            avisoErro(QStringLiteral("Ocorreram problemas na atualização da tabela de FONTE DE RECURSO e CODIGO DE "
                                     "APLICAÇÃO de acordo com o GLAVO! ")
                          + QStringLiteral("\r\rERRO:"),
                      e);
        }
    }

    // The uses of MA's 2022 load are held; its groups, its code and the group
    // that marks the load done are not, so the uses are written again on each
    // run, always with the same official rows.
    if (UF == QLatin1String("MA") && ano >= 2022) {
        try {
            // A count of zero means that the 2022 groups are not loaded. Group 500 with another
            // description does not count as loaded, since code and text must both match; the
            // stored text is put in capitals for the comparison.
            if (Conexao->consultar(QStringLiteral("SELECT COUNT(*) Q FROM FONGRUPO WHERE FONGRUPO = '500' AND "
                                                  "UPPER(FONGRUPODESC) = :D"),
                                   {{QStringLiteral("D"), QStringLiteral("RECURSOS NÃO VINCULADOS DE IMPOSTOS")}})
                    .linhas.value(0)
                    .value(0)
                    .toLongLong()
                == 0)
                usosPadrao(ano);
            FechaTabelaCodigos();
        } catch (const std::exception& e) {
            // This block also lies after the guard's scope, so it has to close the table itself on
            // both paths.
            FechaTabelaCodigos();
            avisoErro(QStringLiteral("Ocorreram problemas na atualização da tabela de FONTE DE RECURSO de acordo com "
                                     "a tabela do LUV-DO em conformidade com PORTARIA Nº 1107, DE 05 DE SETEMBRO DE "
                                     "2018!")
                          + QStringLiteral("\r\rERRO:"),
                      e);
        }
    }
}
