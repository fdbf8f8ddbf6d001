// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The entity picker: the entities of TABEMPRESA, by default only the
// prefecture, the chamber and type 8; the "show all" box is kept in
// NORVAPARAM.ini ([DORVA] MOSTRA_EMP).
#pragma once

#include <QDialog>
#include <QObject>

class ClientDataSet;
class ModeloDataSet;
class QCheckBox;
class QPushButton;
class QTableView;

class TdmLocalizaEmpresa : public QObject {
    Q_OBJECT
public:
    explicit TdmLocalizaEmpresa(QObject* dono = nullptr);
    ~TdmLocalizaEmpresa() override;

    ClientDataSet* cdsLocEmpresa = nullptr;

    void formShow(bool mostrarTodasEntidade);
    /// Reopens the list: every entity, or only types 1, 2 and 8.
    void abreCds(bool mostrarTodasEntidade);
};

class TFrmPesquisaEmpresa : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPesquisaEmpresa(QWidget* dono = nullptr);
    /// Writes the box back to MOSTRA_EMP (-1 ticked, 0 not), closes the list.
    ~TFrmPesquisaEmpresa() override;

    QTableView* gridpesquisa = nullptr;
    ModeloDataSet* dsLocEmpresa = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QCheckBox* RzCheckBox1 = nullptr;

    TdmLocalizaEmpresa* dataModule() const { return _dmLocalizaEmpresa; }

    /// The setting file: NORVAPARAM.ini in the data folder.
    static QString arquivoParametros();
    /// MOSTRA_EMP as read: missing or unreadable is false; 0 and False are
    /// false, other numbers and True are true.
    static bool lerMostraEmp();

    void reject() override;
    void done(int resultado) override;

public Q_SLOTS:
    /// Reads the setting, ticks the box and opens the list.
    void FormShow();
    void btnOkClick();
    void BitBtn1Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TdmLocalizaEmpresa* _dmLocalizaEmpresa = nullptr;
    bool m_carregando = false;
    bool m_encerrado = false;
};

extern TFrmPesquisaEmpresa* FrmPesquisaEmpresa;
