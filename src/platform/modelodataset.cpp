// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "modelodataset.h"

#include "clientdataset.h"

// Feeds a client dataset's rows to a table view, reading each value on demand and keeping no copy.
// A dadosMudaram signal resets the whole model, so a view drops its indexes and asks again for
// counts, headers and cells. Once the dataset is destroyed, the guarded pointer turns null and the
// table is empty.
ModeloDataSet::ModeloDataSet(ClientDataSet* dataset, QObject* dono) : QAbstractTableModel(dono), m_ds(dataset)
{
    connect(dataset, &ClientDataSet::dadosMudaram, this, [this] {
        beginResetModel();
        endResetModel();
    });
}

void ModeloDataSet::setColunas(const QStringList& campos, const QStringList& titulos)
{
    beginResetModel();
    m_campos = campos;
    m_titulos = titulos;
    endResetModel();
}

QStringList ModeloDataSet::campos() const
{
    // With no chosen columns the list is rebuilt on each call, so it follows the dataset's current
    // fields.
    if (!m_campos.isEmpty() || !m_ds)
        return m_campos;
    QStringList r;
    for (const CampoDef& c : m_ds->campos())
        r.append(c.nome);
    return r;
}

QString ModeloDataSet::campoDaColuna(int coluna) const
{
    // A column out of range gives an empty name.
    return campos().value(coluna);
}

void ModeloDataSet::setListaEscolha(int coluna, const QStringList& itens)
{
    if (itens.isEmpty())
        m_escolhas.remove(coluna);
    else
        m_escolhas.insert(coluna, itens);
}

int ModeloDataSet::rowCount(const QModelIndex& pai) const
{
    // A valid parent is a cell, and cells of a flat table have no children.
    if (pai.isValid() || !m_ds)
        return 0;
    return m_ds->quantidade();
}

int ModeloDataSet::columnCount(const QModelIndex& pai) const
{
    if (pai.isValid() || !m_ds || !m_ds->ativo())
        return 0;
    return int(campos().size());
}

QVariant ModeloDataSet::data(const QModelIndex& indice, int papel) const
{
    if (!indice.isValid() || !m_ds || (papel != Qt::DisplayRole && papel != Qt::EditRole))
        return QVariant();
    const int i = m_ds->indiceCampo(campoDaColuna(indice.column()));
    if (i < 0 || indice.row() >= m_ds->quantidade())
        return QVariant();
    // read the row without moving the dataset's current row
    const QVariant v = m_ds->valorNaPosicao(indice.row(), i);
    return papel == Qt::EditRole ? v : QVariant(textoDeValor(v));
}

QVariant ModeloDataSet::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (papel != Qt::DisplayRole)
        return QVariant();
    if (orientacao == Qt::Vertical)
        return secao + 1;
    // A missing or empty title falls back to the field name: with one title given, section 1 shows
    // the second field's name.
    if (secao < m_titulos.size() && !m_titulos[secao].isEmpty())
        return m_titulos[secao];
    return campoDaColuna(secao);
}

ClientDataSet* ModeloDataSet::dataset() const
{
    return m_ds;
}
