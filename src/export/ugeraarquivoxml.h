// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The generation screen: the accountant picks the month (or a part of it),
// the entity and its managing unit, the output folder and the two CPFs, and
// presses "Gerar Arquivos". The screen remembers its fields, runs the checks,
// marks the registrations in January, fills the run state and calls the three
// generators, showing their progress, status and errors.
#pragma once

#include "publicacaomes.h"
#include "relatorio.h"
#include "udmgeralmondeza.h"
#include "valor.h"

#include <QDate>
#include <QStyledItemDelegate>
#include <QWidget>

#include <functional>

class ModeloDataSet;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSplitter;
class QTableView;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TEvDateEdit;
class TVerificacoesExportacao;

/// The error grid's colours: alternate rows by record number, and the
/// selected or focused cell.
class PintorGradeErros : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    /// The background of a cell of the record numbered registro (from 1).
    static QColor corDeFundo(int registro, bool selecionada, bool focada);

protected:
    void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override;
};

class TfrmGeraArquivoXML : public QWidget, public ListaStatusXml {
    Q_OBJECT
public:
    explicit TfrmGeraArquivoXML(QWidget* dono = nullptr);
    ~TfrmGeraArquivoXML() override;

    // the controls, top to bottom
    QLabel* RzLabel1;
    QComboBox* cboMesTELMIR;
    QCheckBox* CbParcial;
    TEvDateEdit* DATAINI;
    TEvDateEdit* DATAFIM;
    QLabel* lblStatus;
    QLineEdit* edCaminho;
    QToolButton* btnAbrir;
    QLineEdit* edEmpresa;
    QToolButton* btnEntidade;
    QLabel* lblNome;
    QLineEdit* edUnidade;
    QCheckBox* chConsolidado;
    QLineEdit* edContador;
    QLineEdit* edGestor;
    QProgressBar* GTodos;
    QProgressBar* GParte;
    QPushButton* BitParar;
    QPushButton* btnGeraArq;
    QPushButton* btnVisualizar;
    QSplitter* RzSplitter1;
    QTreeWidget* lstStatus;
    QTableView* DBGridErro;
    ModeloDataSet* dsXML_Erros;

    /// The status list's row being filled.
    QTreeWidgetItem* ilst = nullptr;

    // the dates the date edits show for the month choice (January's
    // starts on the 2nd), or the partial period typed
    QDate DtIni;
    QDate DtFim;
    // the period the run reads, first and last day included
    QDate inicioPeriodo;
    QDate fimPeriodo;
    /// The period's days as text, '01.03.2020' with the quotes: the names
    /// the program has always kept them under, and what the tests read;
    /// set with inicioPeriodo/fimPeriodo (definePeriodo), never put into SQL.
    QString sDtIni;
    QString sDtFim;
    QString CaminhoTXT;

    /// The run as the screen last handed it to the generators (without its
    /// reporter, which lives only while they run).
    const Execucao& ultimaExecucao() const { return m_ultimaExecucao; }

    /// NORVAPARAM.ini in the product's data folder.
    static QString arquivoParametros();
    /// A text of the cash fields as the screen keeps it: the mask's literals
    /// and a blank for every position not filled.
    static QString textoComMascara(const QLineEdit* edit);

    /// Whether a run is going on (the screen may not close meanwhile).
    bool emExecucao() const { return m_executando; }
    /// The status list's share of the splitter, in percent (100: the error
    /// panel hidden).
    int percentualDivisor() const;
    void definePercentualDivisor(int percentual);
    /// The output folder of a run: the typed folder, the month number
    /// without leading zero and "contabil", ending with a separator.
    static QString pastaDoMes(const QString& caminho, int mes);
    /// The files a run leaves in the month folder.
    static const QStringList& arquivosDaExecucao();
    /// Settles, in every month folder under the output folder, the user's
    /// own runs that an interruption left; one line for each run settled and
    /// each entry left as it is (a month that cannot be settled says why).
    static QList<publicacaomes::Acerto> acertaPublicacoes(const QString& caminho);

    /// Where "Imprimir Erros" prints: the preview, or a PDF file (tests).
    DestinoRelatorio destinoRelErro = DestinoRelatorio::Visualizar;
    QString arquivoRelErro;

    // event handlers, also run by tests
    void FormShow();
    void cboMesTELMIRChange();
    void CbParcialClick();
    void edEmpresaExit();
    void btnEntidadeClick();
    void btnAbrirClick();
    void btnGeraArqClick();
    void BitPararClick();
    void btnVisualizarClick();
    void lstStatusDblClick();
    /// The run's status caption into the status line, and what is pending
    /// handled; on every move of the generators' work dataset.
    void AtualizaStatus();

    // the status list, as the generators write it
    void adicionaElemento(const QString& elemento) override;
    void defineIcone(int icone) override;
    void defineRegistros(const QString& registros, const QString& arquivo) override;
    void defineDetalhesArquivo(const QString& linhas, const QString& data, const QString& tamanho,
                               const QString& nome) override;
    /// The state icons of the status list, in the generators' numbering.
    static QIcon iconeEstado(int icone);

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    bool m_mostrou = false;
    bool m_executando = false;
    /// The run's files are in place in the month folder.
    bool m_publicou = false;
    RitmoDaTela m_ritmoStatus;
    Execucao m_ultimaExecucao;
    int m_percentual = 100;
    int m_linhaMes = -1;

    void FormCreate();
    /// Lines of what settling the month folders did or left, spanning the list.
    void mostraAcertos(const QList<publicacaomes::Acerto>& linhas);
    void aplicaPercentual();
    /// The splitter's position, as the user left it, as the kept percentage.
    void guardaPercentual();
    /// The period of a month row, shown in the date edits unless they hold
    /// a partial period inside that month.
    void defineMes(int linha);
    /// The period the run reads, and its text (sDtIni, sDtFim) with it.
    void definePeriodo(const QDate& inicio, const QDate& fim);
    void usaEntidade(const Valor& empresa, const Valor& nome, const Valor& codmirtek, const Valor& tipo,
                     const Valor& cpfContador, const Valor& cpfGestor);
    /// The run from the period's checks to the files in place; returns
    /// early, with its message shown, when a check stops it.
    void executa();
    /// The period of a partial run, checked: two valid dates in order inside
    /// the chosen month.
    bool lePeriodoParcial(int linhaMes);
    /// The chosen row of the month combo (-1 when none, or the separator).
    int linhaMesEscolhida();
    /// How a run ended, for its last message: by itself (done, or stopped
    /// by a check), cancelled while generating, or by an error.
    enum class FimExecucao { Concluida, Cancelada, Falhou };
    void finalizaExecucao(FimExecucao fim);
    /// Runs one file's generator; an engine error met on the way is restated
    /// naming the file and the section in Portuguese, the engine's text after.
    void geraArquivo(const QString& arquivo, const std::function<void()>& gera);
    void focaCampo(int campo);
};

extern TfrmGeraArquivoXML* frmGeraArquivoXML;
