// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// A dataset held in memory: the rows of a query (or of a data packet, or
// made in memory), a current row, editing with a change log, and the
// resolver that writes the log back to one table inside one transaction.
//
// Errors are raised with the platform's own English texts ("Field 'X' must
// have a value", "Dataset not in edit or insert mode", ...): the
// application-wide handler recognises them and shows the Portuguese message.
#pragma once

#include "conexao.h"
#include "valor.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>

class ErroBanco;

class ClientDataSet : public QObject {
    Q_OBJECT
public:
    enum class Estado { Inativo, Navegando, Editando, Inserindo, Calculando };

    explicit ClientDataSet(QObject* dono = nullptr);
    ~ClientDataSet() override;

    // --- where the rows come from and go back to
    Conexao* conexao() const { return m_conexao; }
    void setConexao(Conexao* c) { m_conexao = c; }
    /// The query that fills the dataset (the provider's command text).
    QString comandoSql() const { return m_comandoSql; }
    void setComandoSql(const QString& sql) { m_comandoSql = sql; }
    Parametros& parametros() { return m_parametros; }
    void setParametro(const QString& nome, const QVariant& valor) { m_parametros.definir(nome, valor); }
    /// The table the resolver writes; by default the table of the first
    /// field that comes from a table.
    void setTabelaAtualizacao(const QString& tabela) { m_tabelaAtualizacao = tabela; }
    QString tabelaAtualizacao() const;
    /// The key fields the resolver finds rows by; by default the table's
    /// primary key as the database declares it.
    void setCamposChave(const QStringList& campos) { m_camposChave = campos; }

    // --- fields
    /// Fields of a dataset made in memory (criarDataSet), or of a packet.
    void definirCampos(const ListaCampos& campos);
    /// A calculated field: filled by aoCalcular, kept across openings.
    void adicionarCampoCalculado(const CampoDef& campo);
    const ListaCampos& campos() const { return m_campos; }
    int indiceCampo(const QString& nome) const;
    bool temCampo(const QString& nome) const { return indiceCampo(nome) >= 0; }

    // --- opening
    /// Runs the command text on the connection and fetches every row.
    void abrir();
    void fechar();
    bool ativo() const { return m_estado != Estado::Inativo; }
    void setAtivo(bool a) { a ? abrir() : fechar(); }
    /// An empty dataset with the fields of definirCampos.
    void criarDataSet();
    /// Empties an open dataset, keeping its fields (the log goes too).
    void esvaziar();
    void carregarPacote(const PacoteDados& pacote);
    /// The rows as they stand (change log merged), calculated fields left out.
    PacoteDados pacote() const;
    void carregarArquivo(const QString& arquivo);
    void salvarArquivo(const QString& arquivo) const;

    // --- navigation over the visible rows (filtered, in index order)
    int quantidade() const;
    /// 1-based number of the current row; 0 when there is none.
    int posicao() const;
    void setPosicao(int numero);
    bool vazio() const { return quantidade() == 0; }
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    void primeiro();
    void proximo();
    void anterior();
    void ultimo();

    // --- editing
    Estado estado() const { return m_estado; }
    void inserir();
    void acrescentar() { inserir(); }
    void editar();
    void postar();
    void cancelar();
    void excluir();
    Valor campo(const QString& nome) const;
    Valor campo(int indice) const;
    void setCampo(const QString& nome, const QVariant& valor);
    /// A value of the visible row at a 0-based position, without moving to it.
    QVariant valorNaPosicao(int posicao, int campo) const;

    // --- search, filter, order
    enum OpcaoLocalizar { SemCaixa = 1, Parcial = 2 };
    /// Fields separated by ';', one value per field. Moves to the first
    /// visible row that matches.
    bool localizar(const QString& campos, const QVariantList& valores, int opcoes = 0);
    /// Read-only view of a row for filters.
    class Registro {
    public:
        Valor campo(const QString& nome) const;
    private:
        friend class ClientDataSet;
        Registro(const ClientDataSet& ds, const QVariantList& v) : m_ds(ds), m_v(v) {}
        const ClientDataSet& m_ds;
        const QVariantList& m_v;
    };
    void setFiltro(std::function<bool(const Registro&)> filtro);
    void setFiltrado(bool filtrado);
    bool filtrado() const { return m_filtrado; }
    /// An index by fields separated by ';'; the fields in camposDesc sort descending.
    void adicionarIndice(const QString& nome, const QString& campos, const QString& camposDesc = {},
                         bool semCaixa = false);
    void limparIndices();
    QStringList indices() const;
    void setIndice(const QString& nome);
    QString indice() const { return m_indiceAtual; }
    /// The fields of an index (empty for an unknown name) and whether it sorts descending.
    QStringList camposDoIndice(const QString& nome) const;
    bool indiceDescendente(const QString& nome) const;
    /// Sorting by fields without a named index (fields separated by ';',
    /// ascending); used while no named index is selected.
    void setCamposIndice(const QString& campos);
    QString camposIndice() const { return m_camposIndice; }

    // --- change log
    int alteracoesPendentes() const;
    /// Writes the change log to the table as one unit of work (joining the
    /// connection's open transaction, else in one of its own). The log is
    /// merged only once the changes are committed (by this unit, or by the
    /// unit it joined); on an error, or a refused commit, the log is kept
    /// whole, aoErroAtualizacao told and the number of errors returned. A
    /// transaction of its own is then rolled back; a joined one is left to its
    /// owner, which must not commit it.
    int aplicarAtualizacoes(int maxErros = 0);
    void mesclarAlteracoes();
    void cancelarAlteracoes();

    // --- hooks
    std::function<void(ClientDataSet&)> aoCalcular;
    std::function<void(ClientDataSet&)> aoNovoRegistro;
    std::function<void(ClientDataSet&)> antesDePostar;
    std::function<void(ClientDataSet&)> depoisDePostar;
    std::function<void(ClientDataSet&)> antesDeExcluir;
    std::function<void(ClientDataSet&)> depoisDeRolar;
    std::function<void(ClientDataSet&)> depoisDeAbrir;
    std::function<void(const ErroBanco&, ClientDataSet&)> aoErroAtualizacao;

Q_SIGNALS:
    /// Rows, order or fields changed: views must read the dataset again.
    void dadosMudaram();
    /// The current row changed.
    void registroMudou();

private:
    enum class Situacao { Original, Inserida, Modificada };
    struct Linha {
        QVariantList v;
        QVariantList original; // values as fetched, for modified rows
        Situacao situacao = Situacao::Original;
        qint64 ordem = 0; // place among the rows as loaded or posted; a cancelled deletion goes back there
    };
    struct Indice {
        QString nome;
        QStringList campos;
        QList<bool> desc;
        bool semCaixa = false;
    };
    struct IndiceResolvido {
        QList<int> campos;
        QList<bool> desc;
        bool semCaixa = false;
    };

    QPointer<Conexao> m_conexao;
    QString m_comandoSql;
    Parametros m_parametros;
    QString m_tabelaAtualizacao;
    bool m_aguardandoConfirmacao = false; ///< the log was applied in a transaction not yet ended
    QStringList m_camposChave;

    ListaCampos m_campos;
    ListaCampos m_calculados;
    QList<Linha> m_linhas;
    QList<Linha> m_excluidas;
    qint64 m_proximaOrdem = 0;
    QList<int> m_visao;
    int m_atual = -1; // index into m_visao
    bool m_eof = true;
    bool m_bof = true;
    Estado m_estado = Estado::Inativo;
    QVariantList m_buffer;
    std::function<bool(const Registro&)> m_filtro;
    bool m_filtrado = false;
    QList<Indice> m_indices;
    QString m_indiceAtual;
    QString m_camposIndice;

    void exigeAtivo() const;
    void exigeNavegacao();
    int exigeCampo(const QString& nome) const;
    void carregarLinhas(const PacoteDados& p);
    void recalcula(Linha& l);
    void reconstroiVisao(int linhaManter = -1);
    void reposiciona(int linha);
    bool visivel(const QVariantList& v) const;
    bool antes(const IndiceResolvido& ix, const QVariantList& a, const QVariantList& b) const;
    int posicaoOrdenada(int linha) const;
    void moverPara(int indiceVisao);
    QVariant converte(const CampoDef& def, const QVariant& valor) const;
    QStringList chaveResolver(const QString& tabela) const;
    /// The order in force: the selected index, else the index fields; none when empty.
    IndiceResolvido ordemAtiva() const;
};
