// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "clientdataset.h"

#include "conexao.h"
#include "excecoes.h"
#include "query.h"

#include <QHash>
#include <QPointer>

#include <algorithm>

namespace {

// An invalid QVariant and a typed one that holds null count alike as an empty field.
bool nulo(const QVariant& v)
{
    return !v.isValid() || v.isNull();
}

// Booleans, dates and text fall outside, so they are compared by other branches of compara.
bool ehNumero(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Double:
        return true;
    default:
        // The id of Decimal is given by the meta-type system at run time, so it cannot be a case
        // label and is tested here.
        return v.userType() == qMetaTypeId<Decimal>();
    }
}

// Borrows the conversion rules of Valor; the name is empty because the value belongs to no field
// here.
Decimal comoDecimal(const QVariant& v)
{
    return Valor(v, TipoCampo::Decimal, QString()).decimal();
}

/// Orders two values of one field: null first, numbers as numbers, text as text.
int compara(const QVariant& a, const QVariant& b, bool semCaixa)
{
    // Nulls are settled before any conversion: two nulls are equal, and one null comes before a
    // value. In a descending field antes turns the sign round, so there the nulls come last.
    const bool na = nulo(a), nb = nulo(b);
    if (na || nb)
        return na == nb ? 0 : (na ? -1 : 1);
    if (ehNumero(a) && ehNumero(b)) {
        // One Double is enough to compare both as double. Without one, integers and decimals meet
        // as Decimal, so a decimal such as 0.10 is not turned into a binary fraction first.
        if (a.typeId() == QMetaType::Double || b.typeId() == QMetaType::Double) {
            const double x = Valor(a, TipoCampo::Flutuante, {}).flutuante();
            const double y = Valor(b, TipoCampo::Flutuante, {}).flutuante();
            return x < y ? -1 : (y < x ? 1 : 0);
        }
        const Decimal x = comoDecimal(a), y = comoDecimal(b);
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    if (a.typeId() == QMetaType::QByteArray && b.typeId() == QMetaType::QByteArray) {
        const QByteArray x = a.toByteArray(), y = b.toByteArray();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    if (a.typeId() == QMetaType::QDate && b.typeId() == QMetaType::QDate)
        return a.toDate() < b.toDate() ? -1 : (b.toDate() < a.toDate() ? 1 : 0);
    if (a.typeId() == QMetaType::QDateTime && b.typeId() == QMetaType::QDateTime)
        return a.toDateTime() < b.toDateTime() ? -1 : (b.toDateTime() < a.toDateTime() ? 1 : 0);
    // Pairs of differing kinds, and kinds without a branch above, are compared by their text. This
    // is the one place where semCaixa has an effect.
    return QString::compare(textoDeValor(a), textoDeValor(b), semCaixa ? Qt::CaseInsensitive : Qt::CaseSensitive);
}

// Quotes a name for SQL and doubles any quote inside it: A"B becomes "A""B". A quoted name is
// case-sensitive in the database, so it has to be spelled as the table or column was created.
QString aspas(const QString& identificador)
{
    return QLatin1Char('"') + QString(identificador).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// Splits a field list such as "A; ;B" into A and B. SkipEmptyParts drops only parts of zero
// length, so a part made of blanks needs the test after trimming.
QStringList divideCampos(const QString& lista)
{
    QStringList r;
    for (const QString& c : lista.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!c.trimmed().isEmpty())
            r.append(c.trimmed());
    return r;
}

} // namespace

ClientDataSet::ClientDataSet(QObject* dono) : QObject(dono) {}

ClientDataSet::~ClientDataSet() = default;

// The table set explicitly wins. Otherwise the first stored field that knows its origin decides,
// so in a join the order of the columns chooses the table that aplicarAtualizacoes writes to.
QString ClientDataSet::tabelaAtualizacao() const
{
    if (!m_tabelaAtualizacao.isEmpty())
        return m_tabelaAtualizacao;
    for (const CampoDef& c : m_campos)
        if (!c.calculado && !c.tabelaOrigem.isEmpty())
            return c.tabelaOrigem;
    return QString();
}

// Keeps the stored fields first and the calculated ones after them. Fields marked calculado in the
// list are passed over, because the calculated ones come from m_calculados.
void ClientDataSet::definirCampos(const ListaCampos& campos)
{
    // Rows hold their values by field position, so rows loaded under the old list could not be
    // read with the new one.
    if (ativo())
        fechar();
    m_campos.clear();
    for (const CampoDef& c : campos)
        if (!c.calculado)
            m_campos.append(c);
    for (const CampoDef& c : std::as_const(m_calculados))
        m_campos.append(c);
}

void ClientDataSet::adicionarCampoCalculado(const CampoDef& campo)
{
    CampoDef c = campo;
    c.calculado = true;
    m_calculados.append(c);
    // In an open dataset the rows have no slot for the new field, so it is only registered here;
    // carregarLinhas adds it to m_campos at the next load.
    if (!ativo())
        m_campos.append(c);
}

int ClientDataSet::indiceCampo(const QString& nome) const
{
    // The :: picks the free function; without it the lookup would stop at this member, which takes
    // one argument.
    return ::indiceCampo(m_campos, nome);
}

int ClientDataSet::exigeCampo(const QString& nome) const
{
    const int i = indiceCampo(nome);
    if (i < 0)
        throw ErroDataSet(QStringLiteral("%1: Field '%2' not found").arg(objectName(), nome));
    return i;
}

void ClientDataSet::exigeAtivo() const
{
    if (!ativo())
        throw ErroDataSet(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

// Runs before a cursor move: an edit in progress is posted first. When postar throws, for instance
// over an empty required field, the move does not happen and the edit stays open.
void ClientDataSet::exigeNavegacao()
{
    exigeAtivo();
    if (m_estado == Estado::Editando || m_estado == Estado::Inserindo)
        postar();
}

// Does nothing when already open. A connection is needed only on this path; carregarPacote and
// criarDataSet fill the dataset without one.
void ClientDataSet::abrir()
{
    if (ativo())
        return;
    if (!m_conexao)
        throw ErroDataSet(QStringLiteral("%1: Missing data provider or data packet").arg(objectName()));
    carregarLinhas(m_conexao->consultar(m_comandoSql, m_parametros));
    if (depoisDeAbrir)
        depoisDeAbrir(*this);
}

// Replaces fields, rows and change log with those of the packet. Values are taken by position, so
// the packet's stored columns must come before any calculated ones.
void ClientDataSet::carregarLinhas(const PacoteDados& p)
{
    m_campos.clear();
    for (const CampoDef& c : p.campos)
        if (!c.calculado)
            m_campos.append(c);
    const int dados = int(m_campos.size());
    // A packet field with the same name as a registered calculated field takes its place, so no
    // name is added twice by this loop.
    for (const CampoDef& c : std::as_const(m_calculados))
        if (::indiceCampo(m_campos, c.nome) < 0)
            m_campos.append(c);
    m_linhas.clear();
    m_excluidas.clear();
    m_linhas.reserve(p.linhas.size());
    // Set before the loop because recalcula puts back the state it found, which has to be
    // Navegando after each row.
    m_estado = Estado::Navegando;
    // The order number records where a row stood at load time; cancelarAlteracoes sorts by it to
    // bring deleted rows back to their place.
    m_proximaOrdem = 0;
    for (const QVariantList& v : p.linhas) {
        Linha l;
        l.ordem = m_proximaOrdem++;
        // With 3 stored fields and 1 calculated, the first 3 values are kept and one null is
        // appended, giving 4. Every row must be as long as m_campos, since the other methods index
        // it without a check.
        l.v = v.mid(0, dados);
        while (l.v.size() < m_campos.size())
            l.v.append(QVariant());
        recalcula(l);
        m_linhas.append(std::move(l));
    }
    reconstroiVisao();
    m_bof = true;
    m_eof = m_visao.isEmpty();
    moverPara(m_visao.isEmpty() ? -1 : 0);
}

// Drops the rows, the change log and an edit in progress without posting or applying them. The
// field list stays, so criarDataSet can open the dataset again with the same fields.
void ClientDataSet::fechar()
{
    m_estado = Estado::Inativo;
    m_linhas.clear();
    m_excluidas.clear();
    m_visao.clear();
    m_buffer.clear();
    m_atual = -1;
    m_eof = m_bof = true;
    Q_EMIT dadosMudaram();
}

// Opens an empty dataset with the fields already defined. The packet holds its own copy of the
// list, which matters because carregarLinhas clears m_campos before reading the packet.
void ClientDataSet::criarDataSet()
{
    PacoteDados p;
    p.campos = m_campos;
    carregarLinhas(p);
}

// Empties the rows and the log together, so the removed rows are not sent to the database as
// deletions.
void ClientDataSet::esvaziar()
{
    exigeAtivo();
    m_estado = Estado::Navegando;
    m_linhas.clear();
    m_excluidas.clear();
    reconstroiVisao();
    m_bof = m_eof = true;
    moverPara(-1);
}

void ClientDataSet::carregarPacote(const PacoteDados& pacote)
{
    carregarLinhas(pacote);
}

// Copies the stored rows in the order of m_linhas, including those hidden by the filter.
// Calculated columns, deleted rows, the change state of each row and an edit not yet posted are
// left out, so a packet loaded again carries no pending changes.
PacoteDados ClientDataSet::pacote() const
{
    PacoteDados p;
    QList<int> colunas;
    for (int i = 0; i < m_campos.size(); ++i)
        if (!m_campos[i].calculado) {
            p.campos.append(m_campos[i]);
            colunas.append(i);
        }
    p.linhas.reserve(m_linhas.size());
    for (const Linha& l : m_linhas) {
        QVariantList v;
        v.reserve(colunas.size());
        for (int i : colunas)
            v.append(l.v[i]);
        p.linhas.append(v);
    }
    return p;
}

void ClientDataSet::carregarArquivo(const QString& arquivo)
{
    carregarPacote(lerPacote(arquivo));
}

void ClientDataSet::salvarArquivo(const QString& arquivo) const
{
    gravarPacote(pacote(), arquivo);
}

// ---------------------------------------------------------------- navigation

int ClientDataSet::quantidade() const
{
    return ativo() ? int(m_visao.size()) : 0;
}

// Counts from 1 in the view; 0 stands for no current row and also for a row being inserted, which
// has no place in the view until postar.
int ClientDataSet::posicao() const
{
    if (m_estado == Estado::Inserindo)
        return 0;
    return m_atual < 0 ? 0 : m_atual + 1;
}

// The single step by which the navigation methods change the cursor. The index is clamped to the
// view, and an empty view gives -1, tested first because std::clamp needs a lower bound no greater
// than the upper. The bof and eof flags are left to the caller.
void ClientDataSet::moverPara(int indiceVisao)
{
    m_atual = m_visao.isEmpty() ? -1 : std::clamp(indiceVisao, 0, int(m_visao.size()) - 1);
    Q_EMIT registroMudou();
    if (depoisDeRolar)
        depoisDeRolar(*this);
}

// Takes a position counted from 1 and clamps it: with 4 rows, 10 goes to index 3 and 0 to index 0.
// Landing on the first or last row this way sets neither bof nor eof.
void ClientDataSet::setPosicao(int numero)
{
    exigeNavegacao();
    moverPara(numero - 1);
    m_bof = m_eof = m_visao.isEmpty();
}

void ClientDataSet::primeiro()
{
    exigeNavegacao();
    moverPara(0);
    m_bof = true;
    m_eof = m_visao.isEmpty();
}

void ClientDataSet::ultimo()
{
    exigeNavegacao();
    moverPara(int(m_visao.size()) - 1);
    m_eof = true;
    m_bof = m_visao.isEmpty();
}

void ClientDataSet::proximo()
{
    exigeNavegacao();
    // On the last row the cursor stays and only eof changes, with no signal or scroll hook. With 3
    // rows, the third call from the first row sets eof while m_atual remains 2, so a loop must
    // test eof and not the position.
    if (m_atual + 1 >= m_visao.size()) {
        m_eof = true;
        return;
    }
    moverPara(m_atual + 1);
    m_bof = false;
}

void ClientDataSet::anterior()
{
    exigeNavegacao();
    // Mirror of proximo: the first row stays current and bof tells that there was nothing before
    // it. An empty view, with m_atual at -1, also ends here.
    if (m_atual <= 0) {
        m_bof = true;
        return;
    }
    moverPara(m_atual - 1);
    m_eof = false;
}

// ------------------------------------------------------------------- editing

void ClientDataSet::inserir()
{
    exigeNavegacao();
    // The new row lives only in the buffer until postar. m_atual is not touched, so cancelar
    // returns to the row that was current before.
    m_buffer = QVariantList();
    for (int i = 0; i < m_campos.size(); ++i)
        m_buffer.append(QVariant());
    m_estado = Estado::Inserindo;
    // Called after the state changes, because setCampo refuses to write outside an edit or insert
    // and this hook is where initial values can be set.
    if (aoNovoRegistro)
        aoNovoRegistro(*this);
}

// Copies the current row into the buffer, where setCampo works, so the stored row stays intact
// until postar. A call during an edit or insert keeps the values typed so far, and an empty view
// starts an insert instead.
void ClientDataSet::editar()
{
    exigeAtivo();
    if (m_estado == Estado::Editando || m_estado == Estado::Inserindo)
        return;
    if (m_atual < 0) {
        inserir();
        return;
    }
    m_buffer = m_linhas[m_visao[m_atual]].v;
    m_estado = Estado::Editando;
}

// Moves the buffer into the stored rows and notes the change in the log; nothing goes to the
// database here. Outside an edit or insert it returns at once, so callers may call it without
// testing the state.
void ClientDataSet::postar()
{
    if (m_estado != Estado::Editando && m_estado != Estado::Inserindo)
        return;
    // Runs before the required fields are checked, so the hook can still fill them. If it throws,
    // the row is untouched and the edit stays open.
    if (antesDePostar)
        antesDePostar(*this);
    for (int i = 0; i < m_campos.size(); ++i) {
        const CampoDef& c = m_campos[i];
        if (c.obrigatorio && !c.calculado && nulo(m_buffer[i]))
            throw ErroDataSet(QStringLiteral("Field '%1' must have a value").arg(c.nome));
    }
    int linha;
    if (m_estado == Estado::Inserindo) {
        Linha l;
        l.v = m_buffer;
        l.situacao = Situacao::Inserida;
        l.ordem = m_proximaOrdem++;
        m_linhas.append(std::move(l));
        linha = int(m_linhas.size()) - 1;
    } else {
        linha = m_visao[m_atual];
        Linha& l = m_linhas[linha];
        // The original values are saved at the first change only. A row loaded as 1 and posted as
        // 2 and then 3 keeps 1 as original, which the WHERE of the update needs. An inserted row
        // stays Inserida through later edits, so it still ends as a single INSERT.
        if (l.situacao == Situacao::Original) {
            l.original = l.v;
            l.situacao = Situacao::Modificada;
        }
        l.v = m_buffer;
    }
    recalcula(m_linhas[linha]);
    m_estado = Estado::Navegando;
    m_buffer.clear();
    reposiciona(linha);
    if (depoisDePostar)
        depoisDePostar(*this);
}

void ClientDataSet::reposiciona(int linha)
{
    // one row changed: put it in its place instead of sorting the whole view,
    // so a log written a row at a time stays linear
    const int atualNaVisao = int(m_visao.indexOf(linha));
    // The row leaves the view before the search, because its new values may no longer fit its old
    // place and the binary search needs the remaining rows in order.
    if (atualNaVisao >= 0)
        m_visao.removeAt(atualNaVisao);
    int destino = -1;
    if (visivel(m_linhas[linha].v)) {
        const IndiceResolvido ordem = ordemAtiva();
        // The view holds row indexes in rising order here. Row 3 entering a view of 0, 2, 5 gets
        // position 2 and makes it 0, 2, 3, 5.
        if (ordem.campos.isEmpty()) {
            // without an order the view follows the rows
            destino = int(std::lower_bound(m_visao.cbegin(), m_visao.cend(), linha) - m_visao.cbegin());
        } else {
            const auto menor = [&](int a, int b) {
                if (antes(ordem, m_linhas[a].v, m_linhas[b].v))
                    return true;
                // Rows equal in the active order are placed by row index. That matches the stable
                // sort in reconstroiVisao, which starts from rising indexes, so both ways of
                // building the view agree.
                return !antes(ordem, m_linhas[b].v, m_linhas[a].v) && a < b;
            };
            destino = int(std::lower_bound(m_visao.cbegin(), m_visao.cend(), linha, menor) - m_visao.cbegin());
        }
        m_visao.insert(destino, linha);
    }
    Q_EMIT dadosMudaram();
    // A row that the filter now hides leaves the cursor at the same position, on the row that
    // followed it, or on the last one when none followed.
    moverPara(destino >= 0 ? destino : std::min(m_atual, int(m_visao.size()) - 1));
    m_eof = m_bof = m_visao.isEmpty();
}

void ClientDataSet::cancelar()
{
    if (m_estado != Estado::Editando && m_estado != Estado::Inserindo)
        return;
    m_estado = Estado::Navegando;
    m_buffer.clear();
    Q_EMIT registroMudou();
}

// Removes the current row and keeps what the database must be told. During an insert there is no
// stored row yet, so the insert is simply cancelled; during an edit the buffer is dropped.
void ClientDataSet::excluir()
{
    exigeAtivo();
    if (m_estado == Estado::Inserindo) {
        cancelar();
        return;
    }
    if (m_atual < 0)
        throw ErroDataSet(QStringLiteral("Cannot perform this operation on an empty dataset"));
    if (antesDeExcluir)
        antesDeExcluir(*this);
    m_estado = Estado::Navegando;
    m_buffer.clear();
    const int linha = m_visao[m_atual];
    Linha l = m_linhas.takeAt(linha);
    // A row inserted since the last merge is unknown to the database and leaves no trace. A
    // modified row keeps the original saved by postar, so the DELETE looks for the key as the
    // database has it.
    if (l.situacao != Situacao::Inserida) {
        if (l.situacao == Situacao::Original)
            l.original = l.v;
        m_excluidas.append(std::move(l));
    }
    const int posAnterior = m_atual;
    // Taking a row out shifts the index of those after it, and m_visao holds such indexes, so the
    // whole view is rebuilt rather than just losing one entry.
    reconstroiVisao();
    moverPara(std::min(posAnterior, int(m_visao.size()) - 1));
    m_eof = m_bof = m_visao.isEmpty();
}

Valor ClientDataSet::campo(const QString& nome) const
{
    return campo(exigeCampo(nome));
}

// Reads the buffer while editing, inserting or calculating, so hooks see the values just set. With
// no current row the result is a null value of the field's type. The index itself is not checked.
Valor ClientDataSet::campo(int i) const
{
    exigeAtivo();
    const CampoDef& def = m_campos[i];
    if (m_estado == Estado::Editando || m_estado == Estado::Inserindo || m_estado == Estado::Calculando)
        return Valor(m_buffer[i], def.tipo, def.nome);
    if (m_atual < 0)
        return Valor(QVariant(), def.tipo, def.nome);
    return Valor(m_linhas[m_visao[m_atual]].v[i], def.tipo, def.nome);
}

// Takes a position counted from 0, and gives an invalid value when it or the field is out of
// range. It reads the stored row, so an edit in progress shows here only after postar.
QVariant ClientDataSet::valorNaPosicao(int posicao, int i) const
{
    if (!ativo() || posicao < 0 || posicao >= m_visao.size() || i < 0 || i >= m_campos.size())
        return QVariant();
    return m_linhas[m_visao[posicao]].v[i];
}

// Turns any incoming value into the type the field stores, so that later comparisons meet like
// types. Null becomes an invalid QVariant. In numeric and Data fields, text made only of blanks
// also counts as null instead of going through conversion.
QVariant ClientDataSet::converte(const CampoDef& def, const QVariant& valor) const
{
    if (nulo(valor))
        return QVariant();
    const Valor v(valor, def.tipo, def.nome);
    switch (def.tipo) {
    case TipoCampo::Texto: {
        QString t = textoDeValor(valor);
        // A tamanho of 0 means no limit.
        if (def.tamanho > 0 && t.size() > def.tamanho)
            t.truncate(def.tamanho); // the field keeps what fits, as the original did
        return t;
    }
    case TipoCampo::Memo:
        return textoDeValor(valor);
    case TipoCampo::Smallint:
    case TipoCampo::Inteiro:
        if (valor.typeId() == QMetaType::QString && valor.toString().trimmed().isEmpty())
            return QVariant();
        return v.inteiro();
    case TipoCampo::Largeint:
        if (valor.typeId() == QMetaType::QString && valor.toString().trimmed().isEmpty())
            return QVariant();
        return v.inteiroLongo();
    case TipoCampo::Decimal:
        if (valor.typeId() == QMetaType::QString && valor.toString().trimmed().isEmpty())
            return QVariant();
        // Decimals are brought to the field's escala before they are stored.
        return QVariant::fromValue(v.decimal().comEscala(def.escala));
    case TipoCampo::Flutuante:
        if (valor.typeId() == QMetaType::QString && valor.toString().trimmed().isEmpty())
            return QVariant();
        return v.flutuante();
    case TipoCampo::Data:
        if (valor.typeId() == QMetaType::QString && valor.toString().trimmed().isEmpty())
            return QVariant();
        return v.data();
    case TipoCampo::Hora:
        return valor.toTime();
    case TipoCampo::DataHora:
        return v.dataHora();
    case TipoCampo::Blob:
        return v.bytes();
    case TipoCampo::Booleano:
        return v.booleano();
    }
    return valor;
}

void ClientDataSet::setCampo(const QString& nome, const QVariant& valor)
{
    exigeAtivo();
    const int i = exigeCampo(nome);
    const CampoDef& def = m_campos[i];
    // While aoCalcular runs, the stored fields are read-only and the calculated ones may be
    // written even when marked somenteLeitura.
    if (m_estado == Estado::Calculando) {
        if (!def.calculado)
            throw ErroDataSet(QStringLiteral("Field '%1' cannot be modified").arg(def.nome));
    } else if (m_estado != Estado::Editando && m_estado != Estado::Inserindo) {
        throw ErroDataSet(QStringLiteral("Dataset not in edit or insert mode"));
    }
    if (def.somenteLeitura && m_estado != Estado::Calculando)
        throw ErroDataSet(QStringLiteral("Field '%1' cannot be modified").arg(def.nome));
    m_buffer[i] = converte(def, valor);
}

// Runs the calculation hook over one row, which need not be the current one. The row is lent to
// the buffer, so campo and setCampo work on it inside the hook, and the buffer and state of an
// edit in progress are put back afterwards.
void ClientDataSet::recalcula(Linha& l)
{
    if (!aoCalcular || m_calculados.isEmpty())
        return;
    const Estado anterior = m_estado;
    QVariantList guardado = std::move(m_buffer);
    m_buffer = l.v;
    m_estado = Estado::Calculando;
    try {
        aoCalcular(*this);
    } catch (...) {
        // A hook that throws must not leave the dataset in Calculando, where setCampo accepts only
        // calculated fields. The row keeps its former values, since l.v is assigned only after
        // success.
        m_estado = anterior;
        m_buffer = std::move(guardado);
        throw;
    }
    l.v = std::move(m_buffer);
    m_buffer = std::move(guardado);
    m_estado = anterior;
}

// ------------------------------------------------------ search, filter, order

Valor ClientDataSet::Registro::campo(const QString& nome) const
{
    // Reads the row handed to the filter instead of the current one, so the filter can test rows
    // without moving the cursor.
    const int i = m_ds.exigeCampo(nome);
    return Valor(m_v[i], m_ds.m_campos[i].tipo, m_ds.m_campos[i].nome);
}

bool ClientDataSet::visivel(const QVariantList& v) const
{
    return !m_filtrado || !m_filtro || m_filtro(Registro(*this, v));
}

// Turns field names into column numbers at each use, because a load may bring the fields in
// another order. A chosen index wins over m_camposIndice; an empty result means the order of the
// stored rows.
ClientDataSet::IndiceResolvido ClientDataSet::ordemAtiva() const
{
    IndiceResolvido r;
    if (!m_indiceAtual.isEmpty()) {
        for (const Indice& ix : m_indices)
            if (ix.nome.compare(m_indiceAtual, Qt::CaseInsensitive) == 0) {
                for (const QString& c : ix.campos)
                    r.campos.append(exigeCampo(c));
                r.desc = ix.desc;
                r.semCaixa = ix.semCaixa;
                return r;
            }
        return r;
    }
    for (const QString& c : divideCampos(m_camposIndice)) {
        r.campos.append(exigeCampo(c));
        r.desc.append(false);
    }
    return r;
}

// The first field that differs decides; rows equal in all of them give false both ways, as the
// sort and the binary search require.
bool ClientDataSet::antes(const IndiceResolvido& ix, const QVariantList& a, const QVariantList& b) const
{
    for (int k = 0; k < ix.campos.size(); ++k) {
        const int c = compara(a[ix.campos[k]], b[ix.campos[k]], ix.semCaixa);
        if (c != 0)
            return ix.desc[k] ? c > 0 : c < 0;
    }
    return false;
}

// Filters and sorts the rows into m_visao, a list of indexes; the rows themselves do not move.
// With linhaManter the cursor follows that row to its new position. With a negative value it keeps
// its position number, whichever row is there now.
void ClientDataSet::reconstroiVisao(int linhaManter)
{
    m_visao.clear();
    m_visao.reserve(m_linhas.size());
    for (int i = 0; i < m_linhas.size(); ++i)
        if (visivel(m_linhas[i].v))
            m_visao.append(i);
    const IndiceResolvido ordem = ordemAtiva();
    if (!ordem.campos.isEmpty())
        std::stable_sort(m_visao.begin(), m_visao.end(),
                         [&](int a, int b) { return antes(ordem, m_linhas[a].v, m_linhas[b].v); });
    // the current row stays inside the view while the views read it again
    const bool foraDaVisao = m_atual >= m_visao.size();
    // Corrected before the signal, because a listener may read the current row at once and campo
    // uses m_atual as an index into m_visao.
    if (foraDaVisao)
        m_atual = int(m_visao.size()) - 1;
    Q_EMIT dadosMudaram();
    if (linhaManter >= 0) {
        const int p = int(m_visao.indexOf(linhaManter));
        moverPara(p >= 0 ? p : std::min(m_atual, int(m_visao.size()) - 1));
        m_eof = m_bof = m_visao.isEmpty();
    } else if (foraDaVisao) {
        moverPara(int(m_visao.size()) - 1);
    }
}

void ClientDataSet::setFiltro(std::function<bool(const Registro&)> filtro)
{
    m_filtro = std::move(filtro);
    if (ativo() && m_filtrado) {
        reconstroiVisao();
        primeiro();
    }
}

void ClientDataSet::setFiltrado(bool filtrado)
{
    if (m_filtrado == filtrado)
        return;
    m_filtrado = filtrado;
    if (ativo()) {
        // The edit is posted before the rebuild, because postar finds its row through m_visao and
        // m_atual.
        exigeNavegacao();
        reconstroiVisao();
        primeiro();
    }
}

void ClientDataSet::adicionarIndice(const QString& nome, const QString& campos, const QString& camposDesc,
                                    bool semCaixa)
{
    Indice ix;
    ix.nome = nome;
    ix.semCaixa = semCaixa;
    const QStringList desc = divideCampos(camposDesc);
    for (const QString& c : divideCampos(campos)) {
        // A wrong name fails here and not at the first sort, so the fields must be defined before
        // the index is added.
        exigeCampo(c);
        ix.campos.append(c);
        // For fields "A;B" with "b" descending, desc becomes false, true. A descending name that
        // is not among the index fields has no effect.
        ix.desc.append(desc.contains(c, Qt::CaseInsensitive));
    }
    m_indices.append(ix);
}

QStringList ClientDataSet::camposDoIndice(const QString& nome) const
{
    for (const Indice& ix : m_indices)
        if (ix.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return ix.campos;
    return {};
}

bool ClientDataSet::indiceDescendente(const QString& nome) const
{
    for (const Indice& ix : m_indices)
        if (ix.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return ix.desc.contains(true);
    return false;
}

void ClientDataSet::setCamposIndice(const QString& campos)
{
    m_camposIndice = campos;
    if (ativo() && m_indiceAtual.isEmpty()) {
        exigeNavegacao();
        // The row is remembered by its index in m_linhas, which the new order does not change,
        // unlike its position in the view.
        const int linha = m_atual >= 0 ? m_visao[m_atual] : -1;
        reconstroiVisao(linha);
    }
}

void ClientDataSet::limparIndices()
{
    m_indices.clear();
    m_indiceAtual.clear();
}

QStringList ClientDataSet::indices() const
{
    QStringList r;
    for (const Indice& ix : m_indices)
        r.append(ix.nome);
    return r;
}

void ClientDataSet::setIndice(const QString& nome)
{
    // The name is checked before anything changes, so an unknown one leaves the current order in
    // force. An empty name leaves the indexes and goes back to m_camposIndice.
    if (!nome.isEmpty()) {
        bool existe = false;
        for (const Indice& ix : m_indices)
            existe = existe || ix.nome.compare(nome, Qt::CaseInsensitive) == 0;
        if (!existe)
            throw ErroDataSet(QStringLiteral("Index '%1' not found").arg(nome));
    }
    m_indiceAtual = nome;
    if (ativo()) {
        exigeNavegacao();
        const int linha = m_atual >= 0 ? m_visao[m_atual] : -1;
        reconstroiVisao(linha);
    }
}

// Walks the view from the start and stops at the first row where each field matches, so filtered
// rows are not found and the active order decides between duplicates. When none matches, the
// cursor stays, though an edit in progress has been posted.
bool ClientDataSet::localizar(const QString& campos, const QVariantList& valores, int opcoes)
{
    exigeNavegacao();
    QList<int> ids;
    for (const QString& c : divideCampos(campos))
        ids.append(exigeCampo(c));
    if (ids.size() != valores.size())
        throw ErroDataSet(QStringLiteral("%1: número de valores diferente do número de campos").arg(objectName()));
    const bool semCaixa = opcoes & SemCaixa;
    const bool parcial = opcoes & Parcial;
    for (int p = 0; p < m_visao.size(); ++p) {
        const QVariantList& v = m_linhas[m_visao[p]].v;
        bool ok = true;
        for (int k = 0; k < ids.size() && ok; ++k) {
            const QVariant& a = v[ids[k]];
            const QVariant& b = valores[k];
            // Null matches only null, even in a partial search.
            if (nulo(a) || nulo(b)) {
                ok = nulo(a) && nulo(b);
            } else if (ehNumero(a) && !parcial) {
                try {
                    // The wanted value is converted to the field's type, so the text "10" finds
                    // the number 10. Text that is no number means no match instead of an error. A
                    // partial search compares the digits as text: "1" finds 10.
                    ok = compara(a, converte(m_campos[ids[k]], b), false) == 0;
                } catch (const ErroConversao&) {
                    ok = false;
                }
            } else {
                const QString ta = textoDeValor(a), tb = textoDeValor(b);
                const Qt::CaseSensitivity cs = semCaixa ? Qt::CaseInsensitive : Qt::CaseSensitive;
                ok = parcial ? ta.startsWith(tb, cs) : ta.compare(tb, cs) == 0;
            }
        }
        if (ok) {
            moverPara(p);
            m_eof = m_bof = false;
            return true;
        }
    }
    return false;
}

// --------------------------------------------------------------- change log

int ClientDataSet::alteracoesPendentes() const
{
    int n = int(m_excluidas.size());
    for (const Linha& l : m_linhas)
        if (l.situacao != Situacao::Original)
            ++n;
    return n;
}

// Takes the present values as the new originals. After this, cancelarAlteracoes can no longer undo
// the earlier changes.
void ClientDataSet::mesclarAlteracoes()
{
    for (Linha& l : m_linhas) {
        l.situacao = Situacao::Original;
        l.original.clear();
    }
    m_excluidas.clear();
}

// Takes the rows back to the last load or merge: inserted rows go, modified ones regain their
// originals and deleted ones return.
void ClientDataSet::cancelarAlteracoes()
{
    cancelar();
    QList<Linha> mantidas;
    for (Linha& l : m_linhas) {
        if (l.situacao == Situacao::Inserida)
            continue;
        if (l.situacao == Situacao::Modificada) {
            l.v = l.original;
            l.original.clear();
            l.situacao = Situacao::Original;
            recalcula(l);
        }
        mantidas.append(std::move(l));
    }
    for (Linha& l : m_excluidas) {
        l.v = l.original;
        l.original.clear();
        l.situacao = Situacao::Original;
        mantidas.append(std::move(l));
    }
    m_excluidas.clear();
    // The deleted rows were added at the end. With row 1 of 0, 1, 2 deleted, the list is 0, 2, 1
    // here and the sort makes it 0, 1, 2 again.
    std::stable_sort(mantidas.begin(), mantidas.end(),
                     [](const Linha& a, const Linha& b) { return a.ordem < b.ordem; });
    m_linhas = std::move(mantidas);
    reconstroiVisao();
    m_bof = true;
    m_eof = m_visao.isEmpty();
    moverPara(0);
}

// Looks for the key in three places and stops at the first that has one: the configured list, the
// fields marked chave, and last the primary key in the Firebird system tables. The last costs a
// query and needs m_conexao, which aplicarAtualizacoes has tested.
QStringList ClientDataSet::chaveResolver(const QString& tabela) const
{
    if (!m_camposChave.isEmpty())
        return m_camposChave;
    QStringList r;
    for (const CampoDef& c : m_campos)
        if (c.chave)
            r.append(c.nome);
    if (!r.isEmpty())
        return r;
    const PacoteDados pk = m_conexao->consultar(
        QStringLiteral("SELECT TRIM(S.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS C "
                       "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME "
                       "WHERE C.RDB$RELATION_NAME = :TABELA AND C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
                       "ORDER BY S.RDB$FIELD_POSITION"),
        {{QStringLiteral("TABELA"), tabela.toUpper()}});
    for (const QVariantList& l : pk.linhas) {
        // the key column as this dataset names it
        const QString coluna = l.first().toString();
        // A column that no field claims as its origin keeps its own name, which the caller then
        // looks up as a field.
        QString nome = coluna;
        for (const CampoDef& c : m_campos)
            if (c.campoOrigem.compare(coluna, Qt::CaseInsensitive) == 0
                && c.tabelaOrigem.compare(tabela, Qt::CaseInsensitive) == 0)
                nome = c.nome;
        r.append(nome);
    }
    return r;
}

// Sends the log as DELETE, INSERT and UPDATE statements in one transaction and returns the number
// of errors. Any error keeps the whole log pending. The result 0 inside a joined transaction means
// sent, not yet committed.
int ClientDataSet::aplicarAtualizacoes(int maxErros)
{
    exigeAtivo();
    // Posted first so that the edit in progress is part of the log counted below.
    postar();
    if (alteracoesPendentes() == 0)
        return 0;
    if (!m_conexao)
        throw ErroDataSet(QStringLiteral("%1: Missing data provider or data packet").arg(objectName()));
    // applied inside a unit of work that has not ended yet: sending the log
    // again would write its changes twice
    if (m_aguardandoConfirmacao)
        throw ErroDataSet(QStringLiteral("%1: Changes already applied in the open transaction").arg(objectName()));

    const QString tabela = tabelaAtualizacao();
    // columns the resolver may write: those that come from the table itself
    QList<int> atualizaveis;
    for (int i = 0; i < m_campos.size(); ++i) {
        const CampoDef& c = m_campos[i];
        // A field without an origin is written only when the table was set explicitly. When the
        // table was deduced from the fields, m_tabelaAtualizacao is empty and the comparison
        // fails, which keeps expressions out of the SQL.
        if (!c.calculado && !c.somenteLeitura
            && (c.tabelaOrigem.isEmpty() ? m_tabelaAtualizacao.compare(tabela, Qt::CaseInsensitive) == 0
                                         : c.tabelaOrigem.compare(tabela, Qt::CaseInsensitive) == 0))
            atualizaveis.append(i);
    }
    // A field renamed in the SELECT is written under its real column name.
    const auto coluna = [&](int i) {
        return m_campos[i].campoOrigem.isEmpty() ? m_campos[i].nome : m_campos[i].campoOrigem;
    };

    int erros = 0;
    QHash<int, QVariantList> chavesLidas; // inserted row -> key values the database assigned
    QList<int> idsChave;
    try {
        if (tabela.isEmpty())
            throw ErroBanco(0, {QStringLiteral("Unable to resolve to dataset: no table to update")});
        for (const QString& k : chaveResolver(tabela))
            idsChave.append(exigeCampo(k));
        if (idsChave.isEmpty())
            throw ErroBanco(0, {QStringLiteral("Unable to find record.  No key specified.")});
    } catch (const ErroBanco& e) {
        if (aoErroAtualizacao)
            aoErroAtualizacao(e, *this);
        // Without a table or key no statement can be built, so this ends the apply whatever
        // maxErros allows.
        return 1;
    }

    // Builds the WHERE from the original key values, so a row whose key was edited is still found,
    // and adds the parameters to p. Key field 0 gives "ID" = :OLD_0 for a column ID. A null needs
    // IS NULL, because = NULL is not true for any row.
    const auto condicaoChave = [&](const QVariantList& original, Parametros& p) {
        QStringList partes;
        for (int k : idsChave) {
            const QString nomeParam = QStringLiteral("OLD_%1").arg(k);
            if (nulo(original[k])) {
                partes.append(aspas(coluna(k)) + QStringLiteral(" IS NULL"));
            } else {
                partes.append(aspas(coluna(k)) + QStringLiteral(" = :") + nomeParam);
                p.definir(nomeParam, original[k]);
            }
        }
        return partes.join(QStringLiteral(" AND "));
    };

    // whatever else stops the apply (a text the database cannot hold, a
    // handler that aborts) rolls a transaction of its own back
    Transacao transacao(*m_conexao);
    const auto falha = [&](const ErroBanco& e) {
        ++erros;
        if (aoErroAtualizacao)
            aoErroAtualizacao(e, *this);
        // Tells whether to stop. A maxErros of 0 stops at the first error, 2 at the third, and a
        // negative value goes through the whole log.
        return maxErros >= 0 && erros > maxErros;
    };
    bool parar = false;
    // Deletions go first, so a row inserted with the key of a deleted one does not collide with
    // it.
    for (const Linha& l : std::as_const(m_excluidas)) {
        if (parar)
            break;
        try {
            Parametros p;
            const QString sql = QStringLiteral("DELETE FROM %1 WHERE %2").arg(aspas(tabela), condicaoChave(l.original, p));
            // No row affected means the key is gone from the table, and it is reported like an
            // error of the database.
            if (m_conexao->executar(sql, p) == 0)
                throw ErroBanco(0, {QStringLiteral("Record not found or changed by another user")}, sql);
        } catch (const ErroBanco& e) {
            parar = falha(e);
        }
    }
    for (int n = 0; n < m_linhas.size() && !parar; ++n) {
        const Linha& l = m_linhas[n];
        try {
            if (l.situacao == Situacao::Inserida) {
                QStringList cols, vals, ret;
                Parametros p;
                for (int i : atualizaveis) {
                    // Null columns are left out, so the database can fill them from a default or a
                    // trigger; an explicit NULL would override the default. RETURNING brings back
                    // the key that results.
                    if (nulo(l.v[i]))
                        continue;
                    cols.append(aspas(coluna(i)));
                    vals.append(QStringLiteral(":NEW_%1").arg(i));
                    p.definir(QStringLiteral("NEW_%1").arg(i), l.v[i]);
                }
                for (int k : idsChave)
                    ret.append(aspas(coluna(k)));
                const QString sql = cols.isEmpty()
                    ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES RETURNING %2").arg(aspas(tabela), ret.join(QStringLiteral(", ")))
                    : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING %4")
                          .arg(aspas(tabela), cols.join(QStringLiteral(", ")), vals.join(QStringLiteral(", ")),
                               ret.join(QStringLiteral(", ")));
                chavesLidas.insert(n, m_conexao->executarRetornando(sql, p));
            } else if (l.situacao == Situacao::Modificada) {
                QStringList sets;
                Parametros p;
                for (int i : atualizaveis) {
                    // Only changed columns enter the UPDATE. The comparison minds case, so a
                    // change from "ana" to "Ana" is written.
                    if (compara(l.v[i], l.original[i], false) == 0 && nulo(l.v[i]) == nulo(l.original[i]))
                        continue;
                    sets.append(aspas(coluna(i)) + QStringLiteral(" = :NEW_%1").arg(i));
                    p.definir(QStringLiteral("NEW_%1").arg(i), l.v[i]);
                }
                // Changes only in columns the resolver may not write need no statement, and are
                // merged with the rest.
                if (sets.isEmpty())
                    continue;
                const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                        .arg(aspas(tabela), sets.join(QStringLiteral(", ")), condicaoChave(l.original, p));
                if (m_conexao->executar(sql, p) == 0)
                    throw ErroBanco(0, {QStringLiteral("Record not found or changed by another user")}, sql);
            }
        } catch (const ErroBanco& e) {
            parar = falha(e);
        }
    }

    if (erros > 0)
        return erros; // a transaction of its own is rolled back; a joined one is the owner's to end

    // The log is merged, and the keys the database gave are taken, only once
    // the changes are committed for good: a commit refused now (or by the
    // unit this apply joined) leaves every change pending.
    const qsizetype linhasAplicadas = m_linhas.size();
    // Set before the commit, because the callback that clears it may run inside confirma.
    m_aguardandoConfirmacao = true;
    // May run after this method has returned, when the owner of a joined transaction ends it.
    // Hence the captures by value, and the QPointer for a dataset destroyed in between.
    transacao.aoTerminar([ds = QPointer<ClientDataSet>(this), chavesLidas, idsChave, linhasAplicadas](bool confirmada) {
        if (!ds)
            return;
        ds->m_aguardandoConfirmacao = false;
        if (!confirmada)
            return;
        // The keys are filed by row index. A different number of rows means that those indexes may
        // point to other rows, so the keys are then not copied.
        if (ds->m_linhas.size() == linhasAplicadas)
            for (auto it = chavesLidas.cbegin(); it != chavesLidas.cend(); ++it)
                for (int k = 0; k < idsChave.size() && k < it.value().size(); ++k)
                    ds->m_linhas[it.key()].v[idsChave[k]] = ds->converte(ds->m_campos[idsChave[k]], it.value()[k]);
        ds->mesclarAlteracoes();
        const int linha = ds->m_atual >= 0 ? ds->m_visao[ds->m_atual] : -1;
        // The new keys may change the order of the view, so it is rebuilt around the current row.
        ds->reconstroiVisao(linha);
    });
    try {
        transacao.confirma();
    } catch (const ErroBanco& e) {
        if (aoErroAtualizacao)
            aoErroAtualizacao(e, *this);
        return 1;
    }
    return 0;
}
