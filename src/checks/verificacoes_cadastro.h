// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The registration-check object: the official code tables of the public
// budget classification by state and year, over connections of its own to
// the entity's and the reference database.
#pragma once

#include <QString>
#include <QStringList>

class ClientDataSet;
class Conexao;
class QObject;
class Query;

class TVerificacoesCadastro {
public:
    /// Opens its own entity connection at once (strConn) and reads the
    /// entity's year, state, CNPJ and flags from CADCLI; the reference
    /// (strConnPCASP) and previous-year connections stay closed. Its
    /// connections and datasets belong to AOwner. Database errors reach the
    /// caller.
    TVerificacoesCadastro(QObject* AOwner, const QString& CodEmpresa, const QString& strConn,
                          const QString& strConnPCASP, bool UtilizaPlanoPadrao);
    TVerificacoesCadastro(const TVerificacoesCadastro&) = delete;
    TVerificacoesCadastro& operator=(const TVerificacoesCadastro&) = delete;

    /// Frees the connections and datasets it made (the previous year's
    /// dataset chain is left to the owner).
    void Destroy();

    /// Whether the source-of-funds code is valid for the entity's state and
    /// year. Raises ErroConversao for a code or year that is no whole number
    /// where the rule converts it.
    bool VALIDA_FONRO_FR(const QString& X) const;

    // Parts of a source-of-funds classification by state and year: the use
    // identifier, the source group and the source detail code. A state
    // without rules accepts every code and converts nothing; otherwise
    // ErroConversao for a code or year that is no whole number where the rule
    // converts it.
    bool VALIDA_IDUSO_FR(const QString& X) const;
    bool VALIDA_GRUPO_FR(const QString& X) const;
    bool VALIDA_CODIGO_FR(const QString& X) const;

    // SP's extra source-of-funds rules from 2021. The obligation is the
    // entity's setting CONTAS / CONTROLE_EXTRA, read at every call. The
    // validations empty msgErro and fill it when they answer false.
    bool Existe_Fonte_Extra() const;
    bool Obriga_fonte_extra_tce() const;
    QString Retorna_Fonte_Extra(const QString& AtpFonte) const;
    bool Fonte_Extra_Valida(const QString& AtpFonte, const QString& AFonte) const;
    bool Valida_Fonte_Extra(const QString& foninduso, const QString& FONGRUPO, const QString& Foncodigo,
                            const QString& FONRO, const QString& VINGRUPO, const QString& VINCODIGO,
                            const QString& tipoValidacao, QString& msgErro) const;
    bool Valida_Fonte_Orcam(const QString& foninduso, const QString& FONGRUPO, const QString& Foncodigo,
                            const QString& FONRO, const QString& VINGRUPO, const QString& VINCODIGO,
                            const QString& tipoValidacao, QString& msgErro) const;

    // The national treasury's source codes (from 2019) and complement codes
    // (from 2020) of the exercise.
    bool VALIDA_FONTESTN(const QString& F) const;
    bool VALIDA_COMPL_FONTESTN(const QString& F) const;
    /// The year's source codes, dotted, quoted and comma-separated (the
    /// values of an SQL IN list); empty before 2019.
    QString RETORNA_LISTA_FONTE_STN() const;
    /// In 2019 the full code that the entity's FONTE_STN table holds for a
    /// short one (empty when it holds none); in other years the code itself.
    QString RETORNA_FONTE_STN(const QString& FONTE_STN);

    // MG and GO: the MG court's maps from an application-code group, the MG
    // chamber test, and the revenue-source links of the reference table
    // TABRECEITA_FONTE (filtros: "FRG=..." and "FRC=..." entries, GO only).
    QString RetornaFoniduso_GLAVOMG(const QString& VINGRUPO) const;
    QString RetornaFongrupo_GLAVOMG(const QString& VINGRUPO) const;
    bool Verifica_CamaraTelvoMG() const;
    bool utilizaVinculoReceitaFonte() const;
    QString RetornaFiltroVincReceita(const QString& Codre, const QString& campoSQL,
                                     const QString& campoFonteRetorno, const QStringList* filtros = nullptr);
    bool validaVinculoReceitaFonte(const QString& Codre, const QString& fonte, const QString& campoFonteRetorno,
                                   const QStringList* filtros = nullptr);
    QString montaFiltroVinculoReceitaFonte(const QString& campoSQL, const QString& Codre,
                                           const QString& campoFonteRetorno, const QStringList* filtros = nullptr);
    /// The CNPJ of the MG municipal chamber that the revenue-source links
    /// leave out up to 2017, compared with CGC as stored; empty (the default)
    /// matches no entity.
    void setCnpjCamaraTelvoMG(const QString& cnpj) { vCnpjCamaraTelvoMG = cnpj; }

    // Function and subfunction codes (reduced to their digits) by state and
    // year; ANO, when not empty, is the year to apply instead of the
    // exercise. Every pair of the two is accepted.
    bool VALIDA_FUNCAO(const QString& X) const;
    bool VALIDA_SUBFUNCAO(const QString& X, const QString& ANO) const;
    bool VALIDA_FUNCAOSUBFUNCAO(const QString& F, const QString& S) const;

    // Application group (VINGRUPO) and its detail code (VINCODIGO) by state
    // and year. VALIDA_VINGRUPO refuses a blank group, then asks
    // VERIFICA_GRUPO_VINCULO.
    bool VERIFICA_GRUPO_VINCULO(const QString& X) const;
    bool VALIDA_VINGRUPO(const QString& VINGRUPO) const;
    bool VALIDA_APLICACAO(const QString& VINGRUPO, const QString& VINCODIGO) const;

    // The PI form of the court's auxiliary tables, whatever the entity's
    // state: source with application group, complement with source. MSG is
    // emptied and, on false, says why.
    bool VALIDA_VINGRUPO_TELMIR_PI(const QString& FONGRUPO, const QString& VINGRUPO, QString& MSG) const;
    bool VALIDA_COMPL_FONTE_TELMIR_PI(const QString& FONGRUPO, const QString& FONRO, QString& MSG) const;

    // MA's compositions of use identifier, group, code and detail (2018 to
    // 2020): the list for a state, the check (which zero-pads its four
    // arguments in place) and the list as display text.
    QStringList Composicoes(const QString& UF) const;
    bool Composicao_valida(QString& Foniduso, QString& FONGRUPO, QString& Foncodigo, QString& FONRO) const;
    QString Composicao_valida_string(const QString& Desdobro) const;

    // Pick lists of areas and subareas for a screen's combo box: "D" gives
    // "code - description" entries, "V" the codes. LimpaCampos changes
    // nothing.
    QStringList CarregaComboarea_OCA(const QString& Funcao, const QString& SubFuncao, const QString& Tp,
                                     bool LimpaCampos) const;
    QStringList CarregaComboSubArea_OCA(const QString& Area, const QString& Tp, bool LimpaCampos) const;

    /// The text of the last error of the official code-table loader.
    QString Erros() const { return vErros; }

    /// Whether the court chart of accounts in CONPLA_TCE must be reloaded:
    /// marker accounts by state, year and standard-chart flag. Reads only;
    /// ErroConversao for a year that is no whole number (after the empty-
    /// table test), database errors pass on.
    bool VERIFICA_SE_ATUALIZA_PLANO();

    // The latitude and longitude ranges of a municipality by IBGE city code
    // (TABMUNICIPIO; MG stores them with the opposite sign), as a text for
    // the user, and whether a coordinate (point or comma) lies within them.
    // A blank code or coordinate passes; an error shows an error dialog.
    QString getIntervaloLatitude(const QString& codCidade_IBGE);
    QString getIntervaloLongitude(const QString& codCidade_IBGE);
    bool latitudePermitida(const QString& codCidade_IBGE, const QString& latitude);
    bool longitudePermitida(const QString& codCidade_IBGE, const QString& longitude);

    /// Report of missing and divergent funding data on revenue and expense
    /// fichas, extra-budget accounts and bank-account details, one item per
    /// line. First fills the accounts' missing source parts from linked
    /// fichas (and, for RO or CONTAS / HABIL_FONRO "S", copies the source
    /// detail between accounts and fichas); each repair is committed as it is
    /// made, so those made before an error stay (the error passes on).
    QStringList VERIFICACOES_DESCON_DETALHE();

    /// Report of inconsistencies to fix before sending (negative balances and
    /// payables, dates outside the year, wrongly typed commitments, unpaired
    /// payment orders, divergent fichas), one item per line. Once per
    /// database (CADCLI.CORR_EXTRA) it also moves carried-over commitments
    /// onto the ficha that now holds their extra-budget account, looked up in
    /// the previous year's database, in one transaction.
    QStringList VERIFICACOES_COM_ERRO();

    /// Brings the entity's source-of-funds and application code tables in
    /// line with the official tables of its state and year: the national
    /// treasury's sources, then its state court's tables. Each row is applied
    /// on its own; a failure of the run goes to Erros and an error dialog.
    /// Only the tables this program holds whole are written; the answer
    /// names, one line each, every table and year of the entity's state it
    /// left untouched because it does not hold all of its official rows.
    QStringList ATUALIZA_FONTES();

    // The loader's row writers: each inserts or updates one row, looking its
    // key up in the rows CDSAUX holds (GravaVinculo queries its own rows).
    // A refused row is cancelled silently; an exception goes to Erros.
    void GravaFonteStn(const QString& codigo, const QString& nome, const QString& funcao);
    void GravaFonIduso(const QString& codigo, const QString& descricao);
    /// A blank type leaves the FONTIPO a row already has.
    void GravaFonGrupo(const QString& codigo, const QString& tipo, const QString& descricao);
    void GravaFonCodigo(const QString& codigo, const QString& tipo, const QString& descricao,
                        const QString& vinculado = {});
    void GravaFonRo(const QString& codigo, const QString& descricao);
    void GravaVinCodigo(const QString& grupo, const QString& codigo, const QString& nome);
    void GravaVinculo(const QString& grupo, const QString& nomeGrupo, const QString& nomeCodigo = {},
                      const QString& codigo = {}, const QString& detalhamento = {});
    /// Opens the work dataset of the row writers on a statement.
    void AbreTabelaCodigos(const QString& sql);

    // read by the checks and by tests
    const QString& exercicio() const { return Mexer; }
    const QString& uf() const { return UF; }
    const QString& cgc() const { return CGC; }
    const QString& corrExtra() const { return CORR_EXTRA; }
    const QString& pcasp() const { return PCASP; }
    const QString& empresa() const { return Empresa; }
    bool utilizaPlanoPadrao() const { return vUtilizaPlanoPadrao; }
    ::Conexao* conexao() const { return Conexao; }
    ::Conexao* conexaoPCASP() const { return ConexaoPCASP; }
    ::Conexao* conexaoAnt() const { return ConexaoAnt; }

private:
    ::Conexao* Conexao = nullptr;
    ::Conexao* ConexaoPCASP = nullptr;
    ::Conexao* ConexaoAnt = nullptr;
    Query* qrx = nullptr;
    Query* qra = nullptr;
    QString Empresa;
    QString Mexer;
    QString UF;
    QString CGC;
    QString CORR_EXTRA;
    QString PCASP;
    QString vErros;
    bool vUtilizaPlanoPadrao = false;
    ClientDataSet* CDSAUX = nullptr;
    Query* QAUX = nullptr;
    ClientDataSet* CDSVERIFICA = nullptr;
    Query* QVERIFICA = nullptr;
    ClientDataSet* CDSANT = nullptr;
    Query* QANT = nullptr;
    QString vCnpjCamaraTelvoMG;
    QStringList vNaoCarregadas;

    // the code-table loader's parts
    void AtualizaFontesStn(int ano);
    void AtualizaTabelasEstaduais(int ano);
    void NaoCarregada(const QString& tabela, int ano, const QString& origem, const QString& linhas,
                      const QString& valores);
    void FechaTabelaCodigos();
    void PostaEAplicaCodigo();

    QString LeParametroConfig(const QString& modulo, const QString& parametro) const;
    QString vinculosReceita(const QString& prefixo, const QStringList* filtros, const QString& campoSQL,
                            const QString& campoFonteRetorno);

    /// The general query, made or moved onto the entity connection.
    Query& qrxEntidade();
    QString intervaloCoordenada(const QString& codCidade_IBGE, const QString& eixo, const QString& rotulo,
                                const QString& msgErro);
    bool coordenadaPermitida(const QString& codCidade_IBGE, const QString& coordenada, const QString& eixo,
                             const QString& msgErro, bool respostaErro);
    // the account-detail report's parts
    QString RetornaSolucaoDivergencia(const QString& ficha, const QString& extra);
    void PreencheExtraDasFichas(const QString& tabela, bool& houvePares, QStringList& recusadas,
                                QStringList& semAcordo);
    void CopiaFonroExtra(const QString& tabela);
    // the consistency report's parts
    bool AbreBancoAnterior(const QString& banco);
    void CorrigeEmpenhosExtras(int ano);
    void DivergenciasModulos(QStringList& lista);
};
