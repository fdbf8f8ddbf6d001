// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// A grid's view of a client dataset: one row per visible row, one column
// per chosen field.
#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QPointer>
#include <QStringList>

class ClientDataSet;

class ModeloDataSet : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloDataSet(ClientDataSet* dataset, QObject* dono = nullptr);

    /// The fields shown and their titles; by default every field, titled by name.
    void setColunas(const QStringList& campos, const QStringList& titulos = {});
    QString campoDaColuna(int coluna) const;
    /// The dataset shown.
    ClientDataSet* dataset() const;
    /// The captions a column offers for choosing its value (none by default).
    void setListaEscolha(int coluna, const QStringList& itens);
    QStringList listaEscolha(int coluna) const { return m_escolhas.value(coluna); }

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    /// DisplayRole: the value as text; EditRole: the value itself.
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

private:
    QPointer<ClientDataSet> m_ds;
    QStringList m_campos;
    QStringList m_titulos;
    QHash<int, QStringList> m_escolhas;
    QStringList campos() const;
};
