// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The generators of the three monthly files.
#pragma once

#include "documentoxml.h"
#include "execucao.h"
#include "usipxmlsaxbuilder.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace itenslancamento {
class LinhaItem;
}
namespace secoesxml {
class Problemas;
}

class TdmGeral2020 : public QObject {
    Q_OBJECT
public:
    explicit TdmGeral2020(QObject* dono = nullptr);
    ~TdmGeral2020() override;

    /// The values of the files' header comments: the user's name (third
    /// argument of the command line) and the versions of the month's
    /// PCASP_LOG row, filled from the run.
    QString USUARIO;
    QString VRS_EXE;
    QString VRS_EVENTO;

    /// Writes CadastrosAuxiliares.xml into the run's folder: the header
    /// block, then the month's sections; nothing when a section fails or the
    /// run is cancelled.
    void Gera_CadastrosAuxiliares(const Execucao& execucao);
    /// Writes LancamentosContabeis.xml into the run's folder through the
    /// forward-only writer: the period's numbered entries of the month's kind,
    /// each with the items of its posting lines; no file when there is none.
    void Gera_LancamentosContabeis(const Execucao& execucao);

    // the entries file's item writers, one per conta-corrente kind: each
    // appends to vXMLDocNovo the items of the given lines of entry
    // SEQUENCIA, all of kind TIPO ("(1)", ...)
    using LinhasItem = std::vector<const itenslancamento::LinhaItem*>;
    void Gera_ContaGenerica(const QString& SEQUENCIA, const QString& TIPO, const LinhasItem& linhas);
    void Gera_DisponibilidadeFinanceira(const QString& SEQUENCIA, const QString& TIPO, const LinhasItem& linhas);
    void Gera_DomicilioBancario(const QString& SEQUENCIA, const QString& TIPO, const LinhasItem& linhas);
    void Gera_CredorFornecedor(const QString& SEQUENCIA, const QString& TIPO, const LinhasItem& linhas);
    void Gera_IdentificadorReceitas(const QString& SEQUENCIA, const QString& TIPO, const LinhasItem& linhas);
    void Gera_ReceitaArrecadar(const QString& SEQUENCIA, const QString& TIPO, const LinhasItem& linhas);
    void Gera_PrevisaoReceitaOrcamentaria(const QString& SEQUENCIA, const QString& TIPO, const LinhasItem& linhas);
    void Gera_DotacaoOrcamentaria(const QString& SEQUENCIA, const QString& TIPO, const LinhasItem& linhas);
    void Gera_AltDotacaoOrcamentaria(const QString& SEQUENCIA, const QString& TIPO, const LinhasItem& linhas);
    void Gera_EmissaoEmpenho(const QString& SEQUENCIA, const QString& TIPO, const LinhasItem& linhas);
    void Gera_AnulacaoEmpenho(const QString& SEQUENCIA, const QString& TIPO, const LinhasItem& linhas);
    void Gera_LiquidacaoEmpenho(const QString& SEQUENCIA, const QString& TIPO, const LinhasItem& linhas);
    void Gera_PagamentoEmpenho(const QString& SEQUENCIA, const QString& TIPO, const LinhasItem& linhas);
    void Gera_InscricaoRP(const QString& SEQUENCIA, const QString& TIPO, const LinhasItem& linhas);
    void Gera_CancelamentoRP(const QString& SEQUENCIA, const QString& TIPO, const LinhasItem& linhas);
    void Gera_LiquidacaoRP(const QString& SEQUENCIA, const QString& TIPO, const LinhasItem& linhas);
    void Gera_PagamentoRP(const QString& SEQUENCIA, const QString& TIPO, const LinhasItem& linhas);
    void Gera_CreditosAPagar(const QString& SEQUENCIA, const QString& TIPO, const LinhasItem& linhas);
    void Gera_UnidOrcamentariaRecebedor(const QString& SEQUENCIA, const QString& TIPO, const LinhasItem& linhas);
    void Gera_UnidOrcamentariaConcesso(const QString& SEQUENCIA, const QString& TIPO, const LinhasItem& linhas);
    void Gera_Competencia(const QString& SEQUENCIA, const QString& TIPO, const LinhasItem& linhas);

    /// Whether this run of the entries file keeps the developer posting log
    /// (developer mode, asked once per run, not for every line).
    bool registraLogLancamentos = false;
    /// The writer of the entries file: replaced by each run that has entries.
    std::shared_ptr<ISipXmlSaxBuilder> vXMLDocNovo;
    /// Writes EmpenhoseRP.xml into the run's folder: the header block,
    /// then the month's sections (months 1 to 12 all four, month 13 the
    /// carried-over payables only, month 14 none); nothing when a section
    /// fails or the run is cancelled.
    void Gera_EmpenhoseRP(const Execucao& execucao);

    /// The run being generated; throws outside a run.
    const Execucao& execucao() const;
    /// Where the run being generated reports.
    RetornoExecucao& retorno() const { return execucao().reporta(); }
    /// Makes execucao the run being generated until the returned guard goes
    /// (each Gera_ does it; a test may run one section alone under it), and
    /// fills the run fields of udmGeral and the header values from it.
    struct Vigencia {
        TdmGeral2020& ger;
        const Execucao* anterior;
        ~Vigencia() { ger.m_execucao = anterior; }
    };
    [[nodiscard]] Vigencia iniciaExecucao(const Execucao& execucao);

    // the sections of CadastrosAuxiliares.xml, in the order they run
    void Orcamento();
    void UnidadeOrcamentaria();
    void Programas();
    void Acao();
    void CadastroContas();
    void Decretos();
    void ConciliacaoBancaria();
    void Fornecedores();
    void AgentePolitico();
    void Ordenador();
    void Gestor();

    // the sections of EmpenhoseRP.xml, in the order they run
    void Empenhos();
    void Retencao();
    void RestosInscritos();
    void RetencaoRP();

    /// The court's namespace of a schema name ("cadastrosAuxiliares", ...).
    static QString namespaceTribunal(const QString& esquema);

    // the document being built and the roots its sections write under (each
    // section keeps the elements it fills to itself)
    std::unique_ptr<DocumentoXml> vXMLDoc;
    NoXml NodeCadastrosAuxiliares;
    int vRegistros = 0;
    // EmpenhoseRP.xml: the root, parent of every section element
    NoXml NodeEmpenhoseRP;

    /// One section of a document-built file: its number, status caption,
    /// status-list element and error-log name.
    struct Secao {
        int numero;
        QString legenda;
        QString elemento;
        QString tipoErro;
        QString arquivo;
    };
    /// Runs a section in the common frame: the running status row, the
    /// body (which sets the condition: "1" written, "0" with errors, "3"
    /// nothing to send; what it logs through erro, under the section's
    /// number and error name, makes it "0"), the overall bar, the final
    /// status row, then the stop test (a cancel unwinds with the silent
    /// abort).
    using CorpoSecao = std::function<void(QString& condicao, const secoesxml::Problemas& erro)>;
    void executaSecao(const Secao& secao, const CorpoSecao& corpo);

    /// Starts EmpenhoseRP.xml in vXMLDoc: the header comments, the root
    /// emp:EmpenhoseRP with its namespaces and PrestacaoContas with its
    /// aux: children; sets NodeEmpenhoseRP.
    void cabecalhoEmpenhoseRP();

private:
    const Execucao* m_execucao = nullptr;

    /// The header comments and PrestacaoContas, common to the three files;
    /// prefixoFilhos goes before the names of PrestacaoContas' children
    /// ("aux:" where they are not in the root's namespace).
    void escreveCabecalho(DocumentoXml& doc, const QString& raiz, const QString& esquemaRaiz,
                          const QStringList& outrosEsquemas, NoXml& noRaiz, const QString& prefixoFilhos = QString());
    /// The frame of a document-built file: a new vXMLDoc written forward
    /// into arquivo in the run's folder, cabecalho, the month's sections
    /// (secoes, given the month's number), then the file put in place;
    /// whatever ends the call otherwise, the document goes with it and the
    /// previous file stays.
    void geraDocumento(const QString& arquivo, const std::function<void()>& cabecalho,
                       const std::function<void(int mes)>& secoes);
};

/// The header block of the three files as the run gives it: the comments,
/// in order, and PrestacaoContas' children (name without prefix, value).
struct CabecalhoArquivo {
    QStringList comentarios;
    std::vector<std::pair<QString, QString>> prestacaoContas;
};
CabecalhoArquivo cabecalhoArquivo(const Execucao& execucao);

extern TdmGeral2020* dmGeral2020;
