// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The budget-unit picker and the search-list layout it shares with the
// agent picker: option group, search edit, grid, OK / back and the four
// navigation buttons, status bar.
#pragma once

#include <QColor>
#include <QDialog>
#include <QObject>
#include <QStyledItemDelegate>

class ClientDataSet;
class ModeloDataSet;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTableView;

/// Grid painting: black text, stripes by record number (odd, even) and a
/// colour of its own for the selected or focused cell.
class PinturaListras : public QStyledItemDelegate {
    Q_OBJECT
public:
    PinturaListras(QColor impar, QColor par, QColor destaque, QObject* dono = nullptr);
    void paint(QPainter* pintor, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override;
    /// A text the cell shows cut shows whole in its tooltip.
    bool helpEvent(QHelpEvent* evento, QAbstractItemView* vista, const QStyleOptionViewItem& opcao,
                   const QModelIndex& indice) override;

private:
    QColor m_impar, m_par, m_destaque;
};

/// The layout of the search pickers; the derived form gives the dataset and the search.
class TFrmPesquisaLista : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPesquisaLista(QWidget* dono = nullptr);

    QGroupBox* RadioGroup1 = nullptr;
    QButtonGroup* opcoes = nullptr;
    QLineEdit* MaskEdit1 = nullptr;
    QPushButton* BitBtn3 = nullptr;
    QTableView* DBGrid1 = nullptr;
    ModeloDataSet* DataSource1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* BitBtn5 = nullptr;
    QPushButton* BitBtn6 = nullptr;
    QPushButton* BitBtn7 = nullptr;
    QPushButton* BitBtn8 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLabel* Painel0 = nullptr;
    QLabel* Painel1 = nullptr;

    /// The selected option (0 code, 1 begins with, 2 contains).
    int opcaoSelecionada() const;
    void setOpcao(int indice);

    /// Esc and the close icon end the picker with mrCancel.
    void reject() override;

public Q_SLOTS:
    void BitBtn3Click();
    void BitBtn1Click();
    void BitBtn2Click();
    void navegar(int botao);

protected:
    /// The dataset the grid shows; set up by the derived form.
    void ligarDataSet(ClientDataSet* ds, const QStringList& campos, const QStringList& titulos);
    virtual void executarPesquisa(const QString& campo, int opcaoIndex) = 0;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    ClientDataSet* m_ds = nullptr;
    void atualizaStatus();
    void tituloClicado(int coluna);
};

/// The data module of the unit picker.
class TdmPesqUnidadeOrc : public QObject {
    Q_OBJECT
public:
    explicit TdmPesqUnidadeOrc(QObject* dono = nullptr);
    /// UNIDADE (text 8) and NOME (text 60); open and empty until the first search.
    ClientDataSet* Query1 = nullptr;
    /// Reads the budget-unit set restricted by the text and the option.
    void pesquisar(const QString& campo, int opcaoIndex);
};

class TFrmPesqUnidadeOrc : public TFrmPesquisaLista {
    Q_OBJECT
public:
    explicit TFrmPesqUnidadeOrc(QWidget* dono = nullptr);
    ~TFrmPesqUnidadeOrc() override;

    TdmPesqUnidadeOrc* dataModule() const { return _dmPesqUnidadeOrc; }

protected:
    void executarPesquisa(const QString& campo, int opcaoIndex) override;
    void showEvent(QShowEvent* e) override;

private:
    TdmPesqUnidadeOrc* _dmPesqUnidadeOrc = nullptr;
};

/// The picker of the registration screens while it is open.
extern TFrmPesqUnidadeOrc* FrmPesqUnidadeOrc;
