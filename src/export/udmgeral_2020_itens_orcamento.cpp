// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The item writers of the budget accounts of LancamentosContabeis.xml: the
// revenue (its identifier, the revenue to collect, its forecast and
// collection) and the expense budget (the dotation and its changes). They
// work on the shared item frame; here are only their columns, checks and
// conta-corrente children.
#include "udmgeral_2020.h"
#include "udmgeral_2020_itens.h"

#include "clientdataset.h"
#include "formatadores.h"
#include "udmgeralmondeza.h"
#include "udmlcontabil.h"
#include "usipxmlsaxbuilder.h"
#include "valor.h"

using namespace itenslancamento;

namespace {

/// The court's revenue code of the line's CODRE, logging the revenue-code
/// check when there is none; the code is written as returned, even empty.
QString receitaTribunal(const LinhaItem& ds, const QString& SEQUENCIA, const Erro& erro)
{
    const QString codigo = udmGeral->DEVOLVE_RECEITA(texto(ds, "CODRE"));
    if (codigo.trimmed().isEmpty())
        erro(texto(ds, "CODRE"), QStringLiteral("CÓDIGO DA RECEITA VAZIO OU INEXISTENTE, Nº TELMIR = ") + SEQUENCIA,
             QStringLiteral("INFORME NO MENU LATERAL RELACIONAMENTO DAS TABELAS"));
    return codigo;
}

/// cc:tipoFontRecurso: the line's source of funds to eight digits.
QString fonte(const LinhaItem& ds)
{
    return FormataCodigo(texto(ds, "FONRO"), 8);
}

/// The collected and to-collect revenue kinds: revenue code, source of funds.
void escreveReceita(TdmGeral2020& ger, const Escritor& e, const QString& SEQUENCIA, const QString& TIPO,
                    const LinhasItem& linhas)
{
    // the court code is found while checking and written with the item
    QString codigo;
    escreveItens(
        ger, e, SEQUENCIA, TIPO, linhas,
        [&](const LinhaItem& ds, const Erro& erro) {
            codigo = receitaTribunal(ds, SEQUENCIA, erro);
            verificaFonte(ds, SEQUENCIA, erro);
        },
        [&](ISipXmlSaxBuilder& w, const LinhaItem& ds) {
            valor(w, QStringLiteral("cc:codigoReceOrcamentaria"), codigo);
            valor(w, QStringLiteral("cc:tipoFontRecurso"), fonte(ds));
        });
}

/// The checks of the dotation and of its changes.
void verificaDotacao(const LinhaItem& ds, const QString& SEQUENCIA, const Erro& erro)
{
    const QString cdcatec = texto(ds, "CDCATEC").trimmed();
    if (cdcatec.mid(7, 2) == QStringLiteral("00"))
        erro(texto(ds, "CDCATEC"), QStringLiteral("CATEGORIA ECONOMICA INVÁLIDA, O ELEMENTO NÃO PODE SER \"00\""),
             QStringLiteral("CONTATE O SUPORTE PARA CORRIGIR ESSE PROBLEMA, E GERE NOVAMENTE O DIÁRIO/RAZÃO"));
    if (texto(ds, "CODLO").trimmed().isEmpty())
        erro(SEQUENCIA, QStringLiteral("CÓDIGO DA UNIDADE ORÇAMENTÁRIA VAZIO"), solucaoDiarioRazao(ds, SEQUENCIA));
    verificaFonte(ds, SEQUENCIA, erro);
}

/// A column read as a whole number and written in decimal, without leading
/// zeros; a text that is not one raises the conversion error that ends the
/// run.
QString inteiro(const LinhaItem& ds, const char* campo)
{
    return QString::number(ds.campo(campo).inteiro());
}

/// The expense element, characters 8 and 9 of the nature, read the same way
/// (a nature without its element ends the run).
QString elemento(const QString& cdcatec)
{
    return QString::number(Valor(cdcatec.mid(7, 2), TipoCampo::Texto, QStringLiteral("CDCATEC")).inteiro());
}

/// The budget classification of a dotation line, from the unit to the
/// source of funds.
void escreveClassificacao(ISipXmlSaxBuilder& w, const LinhaItem& ds)
{
    const QString cdcatec = texto(ds, "CDCATEC");
    valor(w, QStringLiteral("cc:codigoUnidOrcamentaria"), FormataCodigo(texto(ds, "CODLO"), 6));
    valor(w, QStringLiteral("cc:codigoFuncao"), inteiro(ds, "CDFUNCAO"));
    valor(w, QStringLiteral("cc:codigoSubFuncao"), inteiro(ds, "CDSUBFUNCAO"));
    valor(w, QStringLiteral("cc:codigoPrograma"), texto(ds, "CDPROGRAMA"));
    valor(w, QStringLiteral("cc:codigoAcao"), texto(ds, "CDPROJATIV"));
    valor(w, QStringLiteral("cc:codigoCateEconomica"), cdcatec.mid(0, 1));
    valor(w, QStringLiteral("cc:codigoNatuDespesa"), cdcatec.mid(2, 1));
    valor(w, QStringLiteral("cc:codigoModaAplicacao"), cdcatec.mid(4, 2));
    valor(w, QStringLiteral("cc:codigoElemDespesa"), FormataCodigo(elemento(cdcatec), 2));
    valor(w, QStringLiteral("cc:tipoFontRecurso"), fonte(ds));
}

} // namespace

void TdmGeral2020::Gera_IdentificadorReceitas(const QString& SEQUENCIA, const QString& TIPO, const LinhasItem& linhas)
{
    QString codigo;
    escreveItens(*this, {QStringLiteral("4. IDENTIFICADOR DE RECEITAS "), 4,
                  QStringLiteral("IDENTIFICADOR DE RECEITAS"), QStringLiteral("cc:IdentificadorReceitas")},
                 SEQUENCIA, TIPO, linhas,
                 [&](const LinhaItem& ds, const Erro& erro) {
                     codigo = receitaTribunal(ds, SEQUENCIA, erro);
                     verificaSuperavit(ds, SEQUENCIA, erro);
                     verificaFonte(ds, SEQUENCIA, erro);
                 },
                 [&](ISipXmlSaxBuilder& w, const LinhaItem& ds) {
                     valor(w, QStringLiteral("cc:codigoReceOrcamentaria"), codigo);
                     valor(w, QStringLiteral("cc:atributoSupeFinanceiro"), atributoSuperavit(ds));
                     valor(w, QStringLiteral("cc:tipoFontRecurso"), fonte(ds));
                 });
}

void TdmGeral2020::Gera_ReceitaArrecadar(const QString& SEQUENCIA, const QString& TIPO, const LinhasItem& linhas)
{
    escreveReceita(*this, {QStringLiteral("5. RECEITA A ARRECADAR "), 5, QStringLiteral("RECEITA A ARRECADAR"), QStringLiteral("cc:ReceitaArrecadar")},
                   SEQUENCIA, TIPO, linhas);
}

void TdmGeral2020::Gera_PrevisaoReceitaOrcamentaria(const QString& SEQUENCIA, const QString& TIPO, const LinhasItem& linhas)
{
    escreveReceita(*this, {QStringLiteral("6. PREVISÃO/ARRECADAÇÃO DA RECEITA ORÇAMENTÁRIA "), 6, QStringLiteral("PREVISÃO/ARRECADAÇÃO DA RECEITA ORÇAMENTÁRIA"),
                    QStringLiteral("cc:PrevisaoReceitaOrcamentaria")},
                   SEQUENCIA, TIPO, linhas);
}

void TdmGeral2020::Gera_DotacaoOrcamentaria(const QString& SEQUENCIA, const QString& TIPO, const LinhasItem& linhas)
{
    escreveItens(*this, {QStringLiteral("7. DOTAÇÃO ORÇAMENTÁRIA "), 7,
                  QStringLiteral("DOTAÇÃO ORÇAMENTÁRIA"), QStringLiteral("cc:DotacaoOrcamentaria")},
                 SEQUENCIA, TIPO, linhas,
                 [&](const LinhaItem& ds, const Erro& erro) { verificaDotacao(ds, SEQUENCIA, erro); },
                 escreveClassificacao);
}

void TdmGeral2020::Gera_AltDotacaoOrcamentaria(const QString& SEQUENCIA, const QString& TIPO, const LinhasItem& linhas)
{
    escreveItens(*this, {QStringLiteral("8. ALTERAÇÃO DA DOTAÇÃO ORÇAMENTÁRIA "), 8, QStringLiteral("ALTERAÇÃO DA DOTAÇÃO ORÇAMENTÁRIA"),
                  QStringLiteral("cc:AltDotacaoOrcamentaria")},
                 SEQUENCIA, TIPO, linhas,
                 [&](const LinhaItem& ds, const Erro& erro) { verificaDotacao(ds, SEQUENCIA, erro); },
                 [this](ISipXmlSaxBuilder& w, const LinhaItem& ds) {
                     // the act's number up to its slash; the year is always the exercise's
                     const QString ato = texto(ds, "NUMEROATO");
                     w.beginTag(QStringLiteral("cc:numeroDecreto"));
                     valor(w, QStringLiteral("gen:numero"), FormataCodigo(ato.left(ato.indexOf(QLatin1Char('/')) + 1), 8));
                     valor(w, QStringLiteral("gen:ano"), execucao().exercicio);
                     w.endTag(QStringLiteral("cc:numeroDecreto"));
                     escreveClassificacao(w, ds);
                     valor(w, QStringLiteral("cc:tipoAlteOrcamentaria"), texto(ds, "DECRETO_TIPOALT"));
                 });
}
