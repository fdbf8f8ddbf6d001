// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// Runs of the auxiliary-registrations generator on the export environment,
// and what the tests read back: one kind of element as written, the log's
// rows of a section, rows of the database.
#pragma once

#include "ambienteexportacao.h"
#include "basedados.h"
#include "clientdataset.h"
#include "conexao.h"
#include "decimal.h"
#include "udmgeral_2020.h"
#include "udmgeralmondeza.h"
#include "xmlbemformado.h"

#include <QDate>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>


#include <memory>
#include <tuple>

namespace execucao {

/// The status list as the generators write it: "+Elemento" for a running
/// row, "Elemento=condição/registros" for its final state.
class ListaStatus : public ListaStatusXml {
public:
    QStringList eventos;
    void adicionaElemento(const QString& e) override
    {
        m_atual = e;
        m_registros.clear();
        eventos.append(QStringLiteral("+") + e);
    }
    void defineIcone(int i) override
    {
        eventos.append(QStringLiteral("%1=%2/%3").arg(m_atual).arg(i).arg(m_registros.isEmpty() ? QStringLiteral("0") : m_registros));
    }
    void defineRegistros(const QString& r, const QString&) override { m_registros = r; }
    void defineDetalhesArquivo(const QString&, const QString&, const QString&, const QString&) override {}
    /// The final state of an element: "condição/registros".
    QString final(const QString& elemento) const
    {
        for (const QString& e : eventos)
            if (e.startsWith(elemento + QLatin1Char('=')))
                return e.mid(elemento.size() + 1);
        return QString();
    }

private:
    QString m_atual;
    QString m_registros;
};

/// The run of the demo prefecture (entity 1, with entity 0) for a month of
/// 2020 into saida: "01" to "12" the whole month, "13" and "14" the closing
/// day. It reports nowhere until the caller gives it a reporter.
inline Execucao execucaoDoMes(const QString& saida, int mes, const QString& empresa = QStringLiteral("1"))
{
    Execucao e;
    e.exercicio = QStringLiteral("2020");
    e.mes = mes;
    std::tie(e.inicio, e.fim) = periodoDoMes(2020, mes);
    e.empresa = empresa;
    e.empresas = {empresa.toInt()};
    e.pasta = saida + QLatin1Char('/');
    e.codigoUnidade = QStringLiteral("1147");
    e.nomeUnidade = QStringLiteral("PREFEITURA MUNICIPAL DE SANTA ROSA DO NORTE");
    e.cpfContador = QStringLiteral("318.447.206-08");
    e.cpfGestor = QStringLiteral("529.163.870-21");
    return e;
}

/// That run (the unit's name as execucaoDoMes gives it, no sender nor
/// versions in the header comments) as the environment's, reported through
/// udmGeral.
inline void preparaMes(AmbienteExportacao& amb, const QString& saida, int mes, const QString& empresa = QStringLiteral("1"))
{
    amb.geral->mexer = QStringLiteral("2020");
    amb.geracao = execucaoDoMes(saida, mes, empresa);
    amb.geracao.retorno = amb.retorno.get();
    amb.geral->defineExecucao(amb.geracao);
}

/// A second bank account of the prefecture, with the bank given, and its
/// statement balance at the end of January (item 92).
inline void insereContaComExtrato(const QString& conta, const QString& banco)
{
    Conexao& c = *dm->Conexao;
    c.executar(QStringLiteral("INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, CONTAC, RECUR, BALCO, BALCO_TCE, "
                              "CLASSPI, TIPO, DT_INSERIR) VALUES (:CONTA, 1, :BANCO, '2417-3', '7710-2', "
                              "'PREFEITURA - CONVENIOS', '311210100', '111110200', '1', 'CM', '2020-01-01')"),
               {{QStringLiteral("CONTA"), conta}, {QStringLiteral("BANCO"), banco}});
    c.executar(QStringLiteral("INSERT INTO CONCILIACAO (ID, CONTA, GRUPO, NOME, DTLAN, CREDI, SALDO) "
                              "VALUES (92, :CONTA, 0, 'SALDO CONFORME EXTRATO', '2020-01-31', 1500.00, 1500.00)"),
               {{QStringLiteral("CONTA"), conta}});
}

/// Runs the generator and returns the file as written; a file that does
/// not parse as XML fails the running test.
inline QString gera(AmbienteExportacao& amb)
{
    amb.geral->esvaziaLogErros();
    amb.geradores->Gera_CadastrosAuxiliares(amb.geracao);
    QFile f(amb.geracao.pasta + QStringLiteral("CadastrosAuxiliares.xml"));
    const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    QTest::qVerify(xmlBemFormado(bytes), "xmlBemFormado(bytes)", "CadastrosAuxiliares.xml mal formado", __FILE__, __LINE__);
    return QString::fromUtf8(bytes);
}

/// The elements aux:<nome> of a file, from the first opening to the last
/// closing tag, as written (empty when there is none).
inline QString elementos(const QString& texto, const QString& nome)
{
    const QString abre = QStringLiteral("  <aux:") + nome + QLatin1Char('>');
    const QString fecha = QStringLiteral("</aux:") + nome + QStringLiteral(">\n");
    const qsizetype inicio = texto.indexOf(abre);
    const qsizetype fim = texto.lastIndexOf(fecha);
    if (inicio < 0 || fim < inicio)
        return QString();
    return texto.mid(inicio, fim + fecha.size() - inicio);
}

/// The log's rows of a section: "TIPO|ID|ERRO|SOLUCAO".
inline QStringList erros(TudmGeral& g, int secao)
{
    QStringList r;
    ClientDataSet* log = g.cdsXML_Erros;
    for (log->primeiro(); !log->eof(); log->proximo())
        if (log->campo(QStringLiteral("SEQ")).inteiro() == secao)
            r.append(QStringList{log->campo(QStringLiteral("TIPO")).texto(), log->campo(QStringLiteral("ID")).texto(),
                                 log->campo(QStringLiteral("ERRO")).texto(), log->campo(QStringLiteral("SOLUCAO")).texto()}
                         .join(QLatin1Char('|')));
    return r;
}

/// The rows of a query, each as its values joined by '|' ("null" for a null).
inline QStringList linhas(const QString& sql, const Parametros& parametros = {})
{
    QStringList r;
    const PacoteDados p = dm->Conexao->consultar(sql, parametros);
    for (const QVariantList& l : p.linhas) {
        QStringList v;
        for (const QVariant& x : l)
            v.append(!x.isValid() || x.isNull()               ? QStringLiteral("null")
                     : x.userType() == qMetaTypeId<Decimal>() ? x.value<Decimal>().paraTexto()
                     : x.typeId() == QMetaType::QDate         ? x.toDate().toString(Qt::ISODate)
                                                              : x.toString().trimmed());
        r.append(v.join(QLatin1Char('|')));
    }
    return r;
}

/// The environment of the auxiliary-registrations tests: a folder for the
/// files, the status list, and a transaction that a test may hold so that
/// what it and the run store is rolled back when it ends.
class AmbienteCadastros : public AmbienteExportacao {
public:
    /// Before each test: January for the prefecture into the folder, the
    /// status rows going to an empty list.
    void prepara()
    {
        preparaMes(*this, saida.path(), 1);
        geral->listaStatus = &lista;
        lista.eventos.clear();
    }

    QTemporaryDir saida;
    ListaStatus lista;
    std::unique_ptr<Transacao> transacao;
};

} // namespace execucao
