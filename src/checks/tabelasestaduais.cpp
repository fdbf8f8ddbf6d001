// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The state courts' code tables that the code-table loader writes after the
// national treasury's: one block per state, in a fixed order, each doing
// work only for its own state and the years it knows.
//
// This program holds the rows of the courts' tables that are known to it:
// the use identifiers, the first rows of the group and code tables, the
// generated RR details, the details of QX (and AL from 2022) and of PA in
// 2022, which are the codes the source-detail check accepts, BA's
// special-transfer code, TO's empty detail, MA's first group and detail of
// 2022 and MG's bonus group. The courts' full group, code, detail and application
// lists are not held; the blocks that would write only such rows (and the
// markers that stand for them) do nothing here.
#include "clientdataset.h"
#include "conexao.h"
#include "dialogos.h"
#include "excecoes.h"
#include "fontesrecurso.h"
#include "leituracodigos.h"
#include "verificacoes_cadastro.h"

#include <QHash>
#include <QStringList>

namespace {

QString mensagemDe(const std::exception& e)
{
    if (const auto* x = dynamic_cast<const Excecao*>(&e))
        return x->mensagem();
    return QString::fromUtf8(e.what());
}

const QString sqlFonInduso = QStringLiteral("SELECT * FROM FONINDUSO");
const QString sqlFonGrupo = QStringLiteral("SELECT * FROM FONGRUPO");
const QString sqlFonCodigo = QStringLiteral("SELECT * FROM FONCODIGO");
const QString sqlFonRo = QStringLiteral("SELECT * FROM FONRO");

} // namespace

void TVerificacoesCadastro::AtualizaTabelasEstaduais(int ano)
{
    const auto existe = [this](const QString& sql, const Parametros& p = {}) {
        return !Conexao->consultar(sql, p).linhas.isEmpty();
    };
    const auto usosPadrao = [this](int anoTabela) {
        AbreTabelaCodigos(sqlFonInduso);
        GravaFonIduso(QStringLiteral("1"), QStringLiteral("Recursos do Exercício Corrente"));
        GravaFonIduso(QStringLiteral("2"), QStringLiteral("Recursos de Exercícios Anteriores"));
        if (anoTabela >= 2022)
            GravaFonIduso(QStringLiteral("9"), QStringLiteral("Recursos Condicionados"));
    };
    const auto gruposECodigos = [this](int anoTabela) {
        AbreTabelaCodigos(sqlFonGrupo);
        if (anoTabela >= 2022)
            GravaFonGrupo(QStringLiteral("500"), QString(), QStringLiteral("Recursos não Vinculados de Impostos"));
        else
            GravaFonGrupo(QStringLiteral("001"), QString(), QStringLiteral("Recursos Ordinários"));
        AbreTabelaCodigos(sqlFonCodigo);
        GravaFonCodigo(QStringLiteral("0000"), QStringLiteral("P"), QStringLiteral("Recursos Ordinários"),
                           QStringLiteral("S"));
    };
    // Details that are exactly the codes the source-detail check accepts
    // (QX, AL from 2022, PA in 2022), from the check's list. A detail
    // is described by the national source of the same code when FONTE_STN
    // names it (the source alone, for the 0000 complement), else it keeps
    // the description its row already has.
    const auto detalhesDaLista = [this](const QString& lista) {
        QHash<QString, QString> nomes;
        for (const QVariantList& l : Conexao->consultar(QStringLiteral("SELECT FONTE_STN, NOME FROM FONTE_STN")).linhas)
            if (!leituraCodigos::branco(l.value(1).toString()))
                nomes.insert(leituraCodigos::somenteDigitos(l.value(0).toString()), l.value(1).toString().trimmed());
        AbreTabelaCodigos(sqlFonRo);
        for (const qint64 c : listaFontes(lista)) {
            const QString codigo = QString::number(c);
            // from 2022 the national codes leave out the 0000 complement
            QString descricao = nomes.value(codigo);
            if (descricao.isEmpty() && codigo.endsWith(QLatin1String("0000")))
                descricao = nomes.value(codigo.chopped(4));
            if (descricao.isEmpty() && CDSAUX->localizar(QStringLiteral("FONRO"), {c}))
                descricao = CDSAUX->campo(QStringLiteral("DESCRICAO")).texto();
            GravaFonRo(codigo, descricao);
        }
    };
    const QString textoErroTelmir = QStringLiteral("Ocorreram problemas na atualização da tabela de FONTE DE RECURSO de "
                                                   "acordo com o TELMIR ")
        + Mexer + QStringLiteral("! ") + QStringLiteral("\r\rERRO:");
    const auto avisoErro = [this](const QString& texto, const std::exception& e) {
        vErros = texto + mensagemDe(e);
        dialogos().mostrar({{}, vErros, TipoDialogo::Erro, BotaoOK});
    };

    {
        // the blocks from CE to AL end together, also after a failure
        struct Fecha {
            TVerificacoesCadastro* v;
            ~Fecha() { v->FechaTabelaCodigos(); }
        } fecha{this};

        if (UF == QLatin1String("CE")) {
            if (ano <= 2021)
                usosPadrao(ano);
            FechaTabelaCodigos();
        }

        if (UF == QLatin1String("RN")) {
            if (ano >= 2019)
                usosPadrao(ano);
            if (ano >= 2021)
                gruposECodigos(ano);
            FechaTabelaCodigos();
        }

        if (UF == QLatin1String("RR")) {
            if (ano == 2018) {
                AbreTabelaCodigos(sqlFonGrupo);
                GravaFonGrupo(QStringLiteral("001"), QString(), QStringLiteral("Recursos Ordinários"));
            } else if (ano >= 2019) {
                AbreTabelaCodigos(sqlFonInduso);
                if (ano <= 2021) {
                    GravaFonIduso(QStringLiteral("1"), QStringLiteral("Recursos do Exercício Corrente ou Recursos "
                                                                      "de Exercícios Anteriores Comprometidos"));
                    GravaFonIduso(QStringLiteral("2"),
                                  QStringLiteral("Recursos de Exercícios Anteriores Não Comprometidos (Livres)"));
                    AbreTabelaCodigos(sqlFonRo);
                    for (int i = 1; i <= 5; ++i) {
                        const QString n = QString::number(ano - i);
                        GravaFonRo(n, QStringLiteral("Recursos de ") + n + QStringLiteral(" Não Comprometidos (Livres)"));
                    }
                    AbreTabelaCodigos(sqlFonGrupo);
                    GravaFonGrupo(QStringLiteral("001"), QString(), QStringLiteral("Recursos Ordinários"));
                } else {
                    usosPadrao(ano);
                    gruposECodigos(ano);
                }
            }
            FechaTabelaCodigos();
        }

        if (UF == QLatin1String("PB")) {
            if (ano >= 2022) {
                usosPadrao(ano);
                gruposECodigos(ano);
            }
            FechaTabelaCodigos();
        }

        if (UF == QLatin1String("PI")) {
            try {
                const QString aviso2019 = QStringLiteral(
                    "TABELA DE FONTE DE RECURSO E CODIGO DE APLICAÇÃO FORAM ATUALIZADOS PARA A TABELA DO TELMIR 2019!");
                if (ano == 2019) {
                    usosPadrao(ano);
                    AbreTabelaCodigos(sqlFonGrupo);
                    GravaFonGrupo(QStringLiteral("001"), QString(), QStringLiteral("Recursos Ordinários"));
                    dialogos().mostrar({{}, aviso2019, TipoDialogo::Aviso, BotaoOK});
                } else if (ano == 2020 || ano == 2021) {
                    if (!existe(QStringLiteral("SELECT * FROM FONINDUSO WHERE FONINDUSO = '2'"))) {
                        // guard rows: the empty marker result, so only missing rows are added
                        AbreTabelaCodigos(QStringLiteral("SELECT * FROM FONINDUSO WHERE FONINDUSO = '2'"));
                        GravaFonIduso(QStringLiteral("1"), QStringLiteral("Recursos do Exercício Corrente"));
                        GravaFonIduso(QStringLiteral("2"), QStringLiteral("Recursos de Exercícios Anteriores"));
                    }
                    FechaTabelaCodigos();
                } else if (ano >= 2022) {
                    if (!existe(QStringLiteral("SELECT * FROM FONINDUSO WHERE FONINDUSO = '9'")))
                        usosPadrao(ano);
                    FechaTabelaCodigos();
                    if (!existe(QStringLiteral("SELECT * FROM FONGRUPO WHERE FONGRUPO = '500'"))) {
                        AbreTabelaCodigos(sqlFonGrupo);
                        GravaFonGrupo(QStringLiteral("500"), QString(),
                                      QStringLiteral("Recursos não Vinculados de Impostos"));
                    }
                    FechaTabelaCodigos();
                }
            } catch (const std::exception& e) {
                FechaTabelaCodigos();
                avisoErro(textoErroTelmir, e);
            }
        }

        if (UF == QLatin1String("TO") && ano >= 2022) {
            try {
                if (!existe(QStringLiteral("SELECT * FROM FONINDUSO WHERE FONINDUSO = '9' AND DESCRICAO = "
                                           "'Recursos Condicionados'")))
                    usosPadrao(ano);
                FechaTabelaCodigos();
                if (!existe(QStringLiteral("SELECT * FROM FONGRUPO WHERE FONGRUPO = '500'"))) {
                    AbreTabelaCodigos(sqlFonGrupo);
                    GravaFonGrupo(QStringLiteral("500"), QString(), QStringLiteral("Recursos não Vinculados de Impostos"));
                }
                FechaTabelaCodigos();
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

        if (UF == QLatin1String("QX")) {
            try {
                if (ano >= 2020)
                    detalhesDaLista(ano >= 2022 ? QStringLiteral("listaQX2022") : QStringLiteral("listaQX2020"));
                FechaTabelaCodigos();
            } catch (const std::exception& e) {
                FechaTabelaCodigos();
                avisoErro(textoErroTelmir, e);
            }
        }

        if (UF == QLatin1String("BA") && ano >= 2020) {
            const QString marcador = QStringLiteral("SELECT * FROM FONCODIGO WHERE FONCODIGO = '55'");
            if (!existe(marcador)) {
                AbreTabelaCodigos(marcador);
                GravaFonCodigo(QStringLiteral("55"), QStringLiteral("P"),
                               QStringLiteral("TRANSFERÊNCIA ESPECIAL DA UNIÃO - EMENDAS"), QStringLiteral("N"));
            }
        }

        if (UF == QLatin1String("AL") && ano >= 2022)
            detalhesDaLista(QStringLiteral("listaQX2022"));
    }

    if (UF == QLatin1String("PA") && ano == 2022) {
        try {
            if (Conexao->consultar(QStringLiteral("SELECT COUNT(*) Q FROM FONRO WHERE FONRO = 28990000"))
                    .linhas.value(0)
                    .value(0)
                    .toLongLong()
                == 0)
                detalhesDaLista(QStringLiteral("listaPA2022"));
            FechaTabelaCodigos();
        } catch (const std::exception& e) {
            FechaTabelaCodigos();
            avisoErro(QStringLiteral("Ocorreram problemas na atualização da tabela de FONTE DE RECURSO de acordo com "
                                     "o VOLTRIX ! ")
                          + QStringLiteral("\r\rERRO:"),
                      e);
        }
    }

    if (UF == QLatin1String("MA") && ano >= 2022) {
        try {
            const QString nome = QStringLiteral("Recursos não Vinculados de Impostos");
            if (Conexao->consultar(QStringLiteral("SELECT COUNT(*) Q FROM FONGRUPO WHERE FONGRUPO = '500' AND "
                                                  "UPPER(FONGRUPODESC) = :D"),
                                   {{QStringLiteral("D"), nome.toUpper()}})
                    .linhas.value(0)
                    .value(0)
                    .toLongLong()
                == 0) {
                usosPadrao(ano);
                AbreTabelaCodigos(sqlFonGrupo);
                GravaFonGrupo(QStringLiteral("500"), QString(), nome);
            }
            if (Conexao->consultar(QStringLiteral("SELECT COUNT(*) Q FROM FONRO WHERE FONRO = 500 AND "
                                                  "UPPER(DESCRICAO) = :D"),
                                   {{QStringLiteral("D"), nome.toUpper()}})
                    .linhas.value(0)
                    .value(0)
                    .toLongLong()
                == 0) {
                AbreTabelaCodigos(sqlFonRo);
                GravaFonRo(QStringLiteral("500"), nome);
            }
        } catch (const std::exception& e) {
            avisoErro(QStringLiteral("Ocorreram problemas na atualização da tabela de FONTE DE RECURSO de acordo com "
                                     "a tabela do LUV-DO em conformidade com PORTARIA Nº 1107, DE 05 DE SETEMBRO DE "
                                     "2018!")
                          + QStringLiteral("\r\rERRO:"),
                      e);
        }
    }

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
}
