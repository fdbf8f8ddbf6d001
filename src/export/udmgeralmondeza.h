// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The export's run state and services: the run's parameters and flags, the
// error log, the status list and progress protocol between the generators
// and the generation screen, and the generators' shared lookups.
#pragma once

#include "decimal.h"
#include "execucao.h"
#include "relatorio.h"
#include "uipcasp.h"
#include "udmgeralbase.h"

#include <QDate>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>

class ClientDataSet;
class TEvCheckCPF;

/// A progress callback: pInc advances the bar one part; else pAddTotal adds
/// pTotal parts; else the bar restarts at pTotal parts.
using TProgresso = std::function<void(QObject* Sender, bool pAddTotal, bool pInc, int pTotal)>;

class QLabel;
class QProgressBar;

/// What a progress callback does to its bar, in the order of precedence
/// of its flags.
void aplicaProgresso(QProgressBar* barra, bool pAddTotal, bool pInc, int pTotal);

/// The generation screen's callback for one of its bars: applies the call;
/// at a new total, and at most every few hundredths of a second otherwise,
/// it shows the bar and the run's status caption and lets the window handle
/// what is pending (the "Cancelar" button among it).
TProgresso progressoDaBarra(QProgressBar* barra, QLabel* rotulo);

/// Whether the screen is due to be brought up to date again: true at most
/// once in each interval.
class RitmoDaTela {
public:
    static constexpr qint64 intervaloMs = 40;
    bool agora();

private:
    QElapsedTimer m_relogio;
};

/// The generation screen's status list, as the generators write it.
class ListaStatusXml {
public:
    virtual ~ListaStatusXml() = default;
    /// A new row for an element being generated (icon 2), made current and
    /// brought into view.
    virtual void adicionaElemento(const QString& elemento) = 0;
    /// The current row's icon: 0 with errors, 1 generated, 2 being filled,
    /// 3 nothing found.
    virtual void defineIcone(int icone) = 0;
    /// The current row's record count and file.
    virtual void defineRegistros(const QString& registros, const QString& arquivo) = 0;
    /// The current row's details of a text file: line count, date, size, name.
    virtual void defineDetalhesArquivo(const QString& linhas, const QString& data, const QString& tamanho,
                                       const QString& nome) = 0;
};

class TudmGeral : public TudmGeralBase {
    Q_OBJECT
public:
    explicit TudmGeral(QObject* dono = nullptr);
    ~TudmGeral() override;

    // the run's parameters, filled from the run (defineExecucao) as the
    // generators start
    QString sDtIni;          ///< first day of the period, a quoted literal '01.03.2020'
    QString sDtFim;          ///< last day, likewise
    QString FILTRO_EMPRESA;  ///< the run's entity condition on TABEMPRESA.EMPRESA, as the queries bind it (filtroEmpresas)
    QString edEmpresa;
    QString cboMesTELMIR;    ///< the screen's row of the month, "03 - Março": the month is its first two characters
    QString edUnidade;
    QString lblNome;
    QString edContador;
    QString edGestor;
    QString CaminhoTXT;      ///< the run's output folder
    QString TipoNEMPG = QStringLiteral("P");
    bool ARQUIVOEXPORTAR = false;
    bool ComErro = false;
    bool _Parar = false;
    QString _lblStatusCaption;
    QString ERRO_LANCAMENTO_CONTABIL;
    QString STATUS_TXT_FORNECEDOR;
    int vRegistros = 0;
    TProgresso FProgressoBar1;
    TProgresso FProgressoBar2;
    /// The generation screen's status list while the screen is open.
    ListaStatusXml* listaStatus = nullptr;

    /// Fills the run's parameters above from a run: the one place they are
    /// set while the generators work.
    void defineExecucao(const Execucao& execucao);

    /// The CPF checker of the registration screens.
    TEvCheckCPF* EvCheckCPF1;
    /// The error log, in the order SEQ;ID.
    ClientDataSet* cdsXML_Erros;
    /// The developer posting log (developer mode only).
    ClientDataSet* cdsTEMP;

    /// Logs a data problem of a section: one row per section and identifier.
    void ESCREVE_ERRO(int SEQ, const QString& TIPO, const QString& ID, const QString& Erro, const QString& Solucao);
    /// Writes the current element's row of the screen's status list.
    void ESCREVE_ESTATUS_XML(const QString& ELEMENTO, const QString& ARQUIVO, const QString& CONDICAO, int REGISTROS);
    /// The same for a text file: its lines, date, size and name.
    void ESCREVE_ESTATUS(const QString& ARQ, const QString& CONDICAO);
    /// Stores under REFERENCIA ('mm.yyyy') the suppliers of the run's period
    /// that no reference of the year holds yet, logging their problems as
    /// the suppliers' ("FORNECEDORES") through the run's reporter. The
    /// reference is replaced in one transaction, committed once: a supplier
    /// the database refuses is undone alone (a savepoint per row), left out
    /// and logged, and STATUS_TXT_FORNECEDOR becomes "0"; a failure of the
    /// transaction itself stores nothing and is thrown.
    void GRAVA_Fornecedores(const Execucao& execucao, const QString& REFERENCIA);
    /// Replaces the reconciliation items stored under REFERENCIA
    /// ('mm.yyyy') with those of the run's entities at the month's last day,
    /// stored for the entity EMPRESA; the database numbers them. One
    /// transaction, committed once: an account whose codes do not fit the
    /// table and an item the database refuses are left out and logged
    /// (section 7), the others stored; false when anything was left out. A
    /// failure of the transaction itself stores nothing and is thrown.
    [[nodiscard]] bool GRAVA_ConciliacaoBancaria(const Execucao& execucao, const QString& REFERENCIA,
                                                 const QString& EMPRESA);
    /// A CPF or CNPJ fit for the layout, digits only, or fourteen zeros.
    QString VALIDA_CPF_CNPJ(const QString& DOCUMENTO);
    /// The court's revenue code of a budget revenue code; empty when there
    /// is none or more than one.
    QString DEVOLVE_RECEITA(const QString& RECEITA);
    /// The commitment number as the court expects it, by the entity's format.
    static QString DEVOLVE_NEMPG(const QString& EMPENHO, const QString& TIPO);
    /// The chart-of-accounts service of the run.
    IPCASPRef getPCASP_OBJ() const;
    /// Appends to the developer posting log; nothing outside developer mode.
    void SALVA_LOG(const QString& SEQUENCIA, const QString& TIPONATUREZA, const QString& BALCO, const QString& TIPO,
                   const QString& OBS, const Decimal& VALOR);
    /// Saves the developer posting log to its file (its folder made when
    /// missing); nothing outside developer mode.
    void salvaLogLancamentos();
    /// Removes every "-", ".", "/" and ",".
    static QString tirapontosCPF(const QString& texto);
    /// The entity's name, address, city or CNPJ for report headers: from
    /// TABEMPRESA when the entity's MNOME is "T", else from CADCLI.
    QString Retorna_Entidade(const QString& Campo, const QString& Entidade);
    /// The number of lines of a text file (0 for a missing one).
    static int QuantasLin(const QString& nomeDoArquivo);

    /// LOG_ERROS.XML in the program folder.
    static QString arquivoLogErros();
    /// Empties the log and its file (a run starts).
    void esvaziaLogErros();
    /// Saves the log to its file.
    void salvaLogErros();
    /// Reads the log back from its file (for printing).
    void carregaLogErros();
    /// Prints the error log (RelErro): to the preview, the printer or a PDF
    /// file; the header names the year and the client.
    void imprimeRelErro(DestinoRelatorio destino, const QString& cliente, const QString& endereco, const QString& cnpj,
                        const QString& arquivoPdf = {});
    /// Stores a dataset as a data packet in the database's XML store
    /// (XMLFORFILES, by the upper-cased file name), then renames the file
    /// on disk to "_IMPORTADO_" + its name. A failed store is rolled back and
    /// the file is still renamed.
    void SAVE_XML_DB_VAZIO(ClientDataSet* CDS, const QString& ARQUIVO);
    /// Whether budget units appear under more than one entity (budget
    /// records, commitments and payables of the entities given, as a run
    /// reads them: filtroEmpresas); when so, tells the user and prints the
    /// unit and record reports.
    bool UNIDADE_ORCAMENTARIA_DUPLICADA(const QList<int>& empresas, bool consolidado);
    /// Where the checks' reports go: the preview, or PDF files in
    /// pastaRelatorios (tests, unattended runs).
    DestinoRelatorio destinoRelatorios = DestinoRelatorio::Visualizar;
    QString pastaRelatorios;

    /// Bank accounts of the run's entities whose court classification is
    /// missing (ORDEM 1) or, for the cash accounts, other than '0' (ORDEM 2).
    ClientDataSet* cdsConta;
    /// Budget fichas whose characteristics differ from their budget line
    /// (DESORC), one row per difference (SEQ 1 to 6); all entities.
    ClientDataSet* cdsFonte;
    /// Dotations that differ from the budget line's (SEQ 7) or have no
    /// budget line (SEQ 8); all entities.
    ClientDataSet* cdsDotac;
    /// Opens cdsConta limited to the entities given, as a run reads them
    /// (filtroEmpresas).
    void abreContas(const QList<int>& empresas, bool consolidado);
    /// Prints cdsConta grouped by its error, with how to correct it.
    void RelClassPI();
    /// Prints cdsFonte and cdsDotac grouped by kind of difference.
    void ppRelFonte();

    /// Whether every carried-over commitment posting of the journal has its
    /// commitment in DESPES.
    bool VerificaRP();
    /// Whether the bank-account type of every journal posting agrees with
    /// the account's classification in DESCON.
    bool VerificaContas();
    /// Renumbers the entries of the run's period (both days included):
    /// clears their SEQ_TELMIR and gives each group of lines with equal entry
    /// kind, date, event, key, account class and entity a new number from
    /// GEN_CONPLA_TELMIR_ID, in date order. The changes are sent every 1,500
    /// lines and committed together at the end.
    void AcertaSequenciaTELMIR(const Execucao& execucao);

private:
    ClientDataSet* cdsREC;
    /// What cdsREC loads, by budget revenue code: the court's code and how
    /// many rows carry that budget code (the dataset is closed once read)
    struct ReceitaTribunal {
        QString codigo;
        int linhas = 0;
    };
    QHash<QString, ReceitaTribunal> m_receitasTribunal;
    // section number, section name and identifier (as stored) of each row of the log
    QSet<QString> m_registrados;
};

extern TudmGeral* udmGeral;

/// The generation screen's reporter: the error log, the status list, the
/// caption and bars of udmGeral, the cancel button's flag, and the question
/// as a confirmation dialog.
class RetornoUdmGeral : public RetornoExecucao {
public:
    explicit RetornoUdmGeral(TudmGeral& geral) : m_geral(geral) {}
    void erro(int secao, const QString& tipo, const QString& id, const QString& mensagem,
              const QString& solucao) override;
    void estado(const QString& elemento, const QString& arquivo, const QString& condicao, int registros) override;
    void legenda(const QString& texto) override;
    void progresso(Barra barra, bool adicionaTotal, bool avanca, int total) override;
    bool parar() override;
    bool pergunta(const QString& texto) override;
    void exportou() override;

private:
    TudmGeral& m_geral;
};

/// The printed error report's blocks, one per row of the log: "TIPO: ",
/// "ID: ", "ERRO:" and "SOLUÇÃO: " lines.
QStringList blocosRelErro(ClientDataSet* log);
