// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The twin registrations of a political agent per budget unit and period:
// the spending authorisers (NORDU_ORDENADOR) and the managers
// (NORDU_GESTOR). Data module and form are written once here; each screen
// gives its table, names and texts.
#pragma once

#include <QString>

#include "cadastrocomum.h"
#include "funcoes.h"

class ClientDataSet;
class ModeloDataSet;
class QLabel;
class QPushButton;
class TEvDBDateEdit;

/// What tells the two registrations apart.
struct TextosVinculo {
    QString tabela;              ///< NORDU_ORDENADOR or NORDU_GESTOR
    QString nomeDataSet;         ///< cdsORDENADOR or cdsGESTOR
    QString ordemLista;          ///< ORDER BY of the list
    bool copiaTipo = false;      ///< the table has TIPO, which the import carries over
    TipoDialogo tipoNaoEncontrado = TipoDialogo::Informacao;
    QString agenteNaoEncontrado; ///< typed agent code not found
    QString perguntaTodas;       ///< the one-for-all question
    QString sucessoTodas;        ///< the one-for-all success
    QString perguntaExcluirTodos;
    QString perguntaImportar;
};

class TdmVinculoUnidade : public QObject {
    Q_OBJECT
public:
    TdmVinculoUnidade(const TextosVinculo& textos, QObject* dono);
    ~TdmVinculoUnidade() override;

    /// The link shown: CODIGO, CODIGO_AG, the agent's CPF and NOME, UNIDADE,
    /// NOME_UNIDADE, DTINI, DTFIM (the joined columns are never written).
    ClientDataSet* cdsVinculo = nullptr;
    /// Every link with the same columns.
    ClientDataSet* cdsLista = nullptr;

    void navegacao(const QString& tipo);
    void formShow();
    /// Looks up a typed unit code in the budget-unit set.
    void buscarUnidadeOrcamentaria(const QString& unidOrcam);
    /// Looks up a typed agent code among the agents with a type (a text
    /// that is not a whole number raises ErroConversao).
    void buscarAgente(const QString& agente);
    /// Registers the link's agent and dates for every budget unit; false
    /// when refused or failed (the screen then stays in the edit look).
    bool cadastrarParaTodasUnidades(const QString& agPolitico, const QString& dtInicio, const QString& dtFim);
    void importarExercAnterior();
    /// Saves the link shown; true when stored. An error is shown and rolled
    /// back, and the link's change stays pending for the user to correct.
    bool salvar();
    void inserir();
    void excluirTodos();
    void excluir();
    void cancelar();
    void alterar();

    /// Loads a link by code into cdsVinculo.
    void carregaVinculo(const QVariant& codigo);
    /// Sets the agent or the unit of the link from a pick (null values empty them).
    void defineAgente(const QVariant& codigo, const QVariant& cpf, const QVariant& nome);
    void defineUnidade(const QVariant& unidade, const QVariant& nome);

    const TextosVinculo& textos() const { return m_textos; }

private:
    TextosVinculo m_textos;
    void abreLista();
    void mostraErro(const std::exception& e);
};

class TFrmVinculoUnidade : public TFrmCadastro {
    Q_OBJECT
public:
    /// Layout of the screen; the names are those of the derived screen.
    struct Nomes {
        QString objeto, legenda, titulo, aviso, botaoUnidade, botaoTodas, legendaTodas, faixaLista;
        bool ordenaPorTitulo = true;
        bool titulosCorDoTexto = false;
    };
    ~TFrmVinculoUnidade() override;

    TdmVinculoUnidade* vinculo() const { return m_dm; }

    QLabel* lbTitulo = nullptr;
    QPushButton* BitExcluirTodos = nullptr;
    TDBEdit* DBEdit1 = nullptr;
    QPushButton* btnPesqAgPolitico = nullptr;
    TDBEdit* lbCPF = nullptr;
    TDBEdit* lbNome = nullptr;
    TDBEdit* DBEdit2 = nullptr;
    QPushButton* btnPesqUnidade = nullptr;
    TDBEdit* lbNomeUnidade = nullptr;
    TEvDBDateEdit* EvDBDateEdit1 = nullptr;
    TEvDBDateEdit* EvDBDateEdit2 = nullptr;
    QPushButton* btnTodasUnid = nullptr;
    QLabel* lbLista = nullptr;
    ModeloDataSet* dsVinculo = nullptr;

public Q_SLOTS:
    void BitInserirClick();
    void BitAlterarClick();
    void BitExcluirClick();
    void BitExcluirTodosClick();
    void BitOkClick();
    void BitCancelarClick();
    void btnImportClick();
    void btnPesqAgPoliticoClick();
    void btnPesqUnidadeClick();
    void btnTodasUnidClick();
    void DBEdit1Exit();
    void DBEdit2Exit();
    void DBGrid1DblClick(int linha);
    void DBGrid1TitleClick(int coluna);

protected:
    TFrmVinculoUnidade(TdmVinculoUnidade* dm, const Nomes& nomes, QWidget* dono);
    void abreDados() override;
    void navegaDados(const QString& tipo) override;
    void fechaDados() override;
    void atualizaControles() override;

private:
    TdmVinculoUnidade* m_dm;
    bool m_ordenaPorTitulo;
};
