// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The screen that relates each accounting entity to its codes in the
// court's system: the TELMIR managing-unit code and the entity's own
// budget unit, typed in a grid (the unit also picked), each change saved
// at once.
#pragma once

#include "modelodataset.h"
#include "pesqunidadeorc.h"

#include <QDialog>
#include <QValidator>

class QLabel;
class QPushButton;
class QTableView;
class TdmTelmirEntidade;

/// The grid's model of the entity list: the TELMIR code and the unit are
/// editable, the row being edited shows its edit buffer.
class ModeloTelmirEntidade : public ModeloDataSet {
    Q_OBJECT
public:
    explicit ModeloTelmirEntidade(ClientDataSet* dataset, QObject* dono = nullptr);
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& indice, const QVariant& valor, int papel = Qt::EditRole) override;
    /// How many typed values the fields have refused (each refusal is told
    /// to the user and leaves the row as it was).
    int recusas() const { return m_recusas; }

private:
    ClientDataSet* m_cds;
    int m_recusas = 0;
};

/// What the TELMIR code's cell takes: digits only, up to the largest value
/// of its column (an INTEGER); anything else is refused as it is typed or
/// pasted, and the refusal said through recusado. The text is never
/// rewritten (no thousands separators), so every text it lets through is
/// one the column stores as it reads.
class ValidadorCodigoTelmir : public QValidator {
    Q_OBJECT
public:
    /// The largest code the column holds.
    static constexpr qint64 maximo = 2147483647;
    explicit ValidadorCodigoTelmir(QObject* dono = nullptr);
    State validate(QString& texto, int& posicao) const override;
    /// Why a text is refused, in Portuguese; empty when it is taken.
    static QString motivoRecusa(const QString& texto);

Q_SIGNALS:
    /// A text was refused; motivo says why.
    void recusado(const QString& motivo) const;
};

/// The cell editors: digits for the TELMIR code, at most 7 characters and
/// an ellipsis button (the unit picker) for the unit.
class EditorTelmirEntidade : public PinturaListras {
    Q_OBJECT
public:
    explicit EditorTelmirEntidade(QObject* dono = nullptr);
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override;
    void setEditorData(QWidget* editor, const QModelIndex& indice) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice) const override;

Q_SIGNALS:
    /// The ellipsis of the unit cell was pressed.
    void botaoEditarClicado();
};

class TFTelmiEntidade : public QDialog {
    Q_OBJECT
public:
    explicit TFTelmiEntidade(QWidget* dono = nullptr);
    ~TFTelmiEntidade() override;

    TdmTelmirEntidade* dataModule() const { return _dmTelmirEntidade; }

    QLabel* lblTitulo = nullptr;
    QTableView* DBGrid1 = nullptr;
    ModeloTelmirEntidade* dsEntidade = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btncancelar = nullptr;

public Q_SLOTS:
    void btnOKClick();
    void btncancelarClick();
    /// The unit picker for the current row: with OK on a unit the row takes
    /// it and is posted, and so saved; leaving it otherwise changes and
    /// saves nothing.
    void DBGrid1EditButtonClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    TdmTelmirEntidade* _dmTelmirEntidade = nullptr;
    void FormCreate();
    void FormShow();
    /// Hands the grid's open cell editor, if any, to the dataset.
    void gravaEditorAberto();
};
