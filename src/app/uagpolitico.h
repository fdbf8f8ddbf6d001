// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The political-agent registration screen: one agent at a time in the edit
// tab, the searchable list in the other, the previous year's import.
#pragma once

#include "cadastrocomum.h"

class ClientDataSet;
class ModeloDataSet;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QWidget;
class TEvCheckCPF;
class TEvDBDateEdit;
class TdmAgPolitico;

class TFrmAgPolitico : public TFrmCadastro {
    Q_OBJECT
public:
    explicit TFrmAgPolitico(QWidget* dono = nullptr);
    ~TFrmAgPolitico() override;

    TdmAgPolitico* dataModule() const { return _dmAgPolitico; }

    QTabWidget* PagMan = nullptr;
    QWidget* TabCad = nullptr;
    QWidget* TabVis = nullptr;
    TEvDBDateEdit* EvDBDateEdit1 = nullptr;
    TDBEdit* DBEdit9 = nullptr;
    TDBEdit* DBEdit3 = nullptr;
    TDBEdit* DBEdit4 = nullptr;
    TDBEdit* DBEdit2 = nullptr;
    TDBEdit* DBEdit10 = nullptr;
    TDBEdit* DBEdit5 = nullptr;
    TDBEdit* DBEdit6 = nullptr;
    TDBComboBox* RzDBComboBox1 = nullptr;
    TDBEdit* DBEdit1 = nullptr;
    QLineEdit* edPesquisar = nullptr;
    QGroupBox* rdOpcao = nullptr;
    QButtonGroup* opcoes = nullptr;
    QPushButton* BitPesquisar = nullptr;
    QLabel* pnMsg = nullptr;
    ModeloDataSet* dsAGENTE = nullptr;
    /// The CPF check of the Enter and arrow keys in the CPF edit.
    TEvCheckCPF* EvCheckCPF1 = nullptr;

public Q_SLOTS:
    void BitInserirClick();
    void BitAlterarClick();
    void BitExcluirClick();
    void BitOkClick();
    void BitCancelarClick();
    void BitPesquisarClick();
    void btnImportClick();
    void DBGrid1DblClick(int linha);
    void DBGrid1TitleClick(int coluna);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void abreDados() override;
    void navegaDados(const QString& tipo) override;
    void fechaDados() override;
    void atualizaControles() override;

private:
    TdmAgPolitico* _dmAgPolitico = nullptr;
    void FormCreate();
    void atualizaContagem();
    void focoNaData();
};
