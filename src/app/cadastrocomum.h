// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// What the court registration screens share: edits and a choice bound to a
// field of a client dataset, the arrow and Enter keys that walk the edit
// fields, the striped list grid, and the save of one dataset's change log
// inside the entity connection's transaction.
#pragma once

#include "parametros.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>
#include <QVariant>

#include <exception>
#include <functional>

class ClientDataSet;
class Conexao;
class ModeloDataSet;
class QPushButton;
class QTableView;
class QWidget;

/// A line edit that shows one field of the dataset's current row and, while
/// the dataset is inserting or editing, writes what is typed into it (an
/// empty text as null). A dataset that holds a change a save could not store
/// goes back into edit state when the edit is typed into.
class TDBEdit : public QLineEdit {
    Q_OBJECT
public:
    TDBEdit(ClientDataSet* ds, const QString& campo, QWidget* pai);
    /// Shows the field's value again (after the code set it, or a new row).
    void carregar();
    QString campo() const { return m_campo; }

protected:
    /// Read-only, a text longer than the box ends in "…" and shows whole in
    /// the tooltip, where the plain edit would cut it mid-letter.
    void paintEvent(QPaintEvent* e) override;

private:
    QPointer<ClientDataSet> m_ds;
    QString m_campo;
    bool m_carregando = false;
    void escrever();
};

/// A drop-down choice bound to a text field: each item stores its value;
/// a value without item shows no item. Like TDBEdit, a choice made while the
/// dataset holds a change a save could not store puts it back into edit state.
class TDBComboBox : public QComboBox {
    Q_OBJECT
public:
    TDBComboBox(ClientDataSet* ds, const QString& campo, const QStringList& itens, const QStringList& valores,
                QWidget* pai);
    void carregar();

private:
    QPointer<ClientDataSet> m_ds;
    QString m_campo;
    QStringList m_valores;
    bool m_carregando = false;
    void escrever();
};

/// Enter and Down move the focus to the next control, Up to the previous
/// one; the Enter character itself never reaches the control.
class TeclasCadastro : public QObject {
    Q_OBJECT
public:
    explicit TeclasCadastro(QObject* dono) : QObject(dono) {}
    /// Watches the controls given.
    void vigiar(std::initializer_list<QWidget*> controles);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
};

/// Esc in a date edit of a screen in the edit look goes to the screen's
/// question before the edit can throw its typed text away: "Não" must find
/// every field as the user left it.
class EscPerguntaAntes : public QObject {
    Q_OBJECT
public:
    explicit EscPerguntaAntes(QObject* dono) : QObject(dono) {}

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
};

/// What the registration screens have alike: the edit buttons, the list
/// grid, the bottom bar, and the show and close. Showing (not a restore)
/// opens the data in the browse look; closing, by Voltar or Esc, closes
/// the datasets.
class TFrmCadastro : public QDialog {
    Q_OBJECT
public:
    QPushButton* BitInserir = nullptr;
    QPushButton* BitAlterar = nullptr;
    QPushButton* BitExcluir = nullptr;
    QTableView* DBGrid1 = nullptr;
    QPushButton* spFirst = nullptr;
    QPushButton* spPrior = nullptr;
    QPushButton* spNext = nullptr;
    QPushButton* spLast = nullptr;
    QPushButton* btnImport = nullptr;
    QPushButton* BitOk = nullptr;
    QPushButton* BitCancelar = nullptr;
    QPushButton* BitSair = nullptr;
    ModeloDataSet* dsLista = nullptr;

    /// Esc and the close button: in the edit look the user is asked first
    /// whether the changes go; Não keeps the screen and the record.
    void reject() override;
    /// Whether the screen shows the edit look (its OK button is live).
    bool emEdicao() const;

public Q_SLOTS:
    void FormShow();
    void BitSairClick();
    /// Walks the list ("primeiro", "ultimo", "proximo" or "anterior") and
    /// shows the row reached in the browse look.
    void navegar(const QString& tipo);

protected:
    explicit TFrmCadastro(QWidget* dono) : QDialog(dono), m_esc(new EscPerguntaAntes(this)) {}
    void showEvent(QShowEvent* e) override;
    void done(int r) override;
    /// Makes Inserir, Alterar and Excluir.
    void criaBotoesEdicao();
    /// Makes the bottom bar's buttons and ties the walk ones to navegar.
    void criaBarraInferior();
    /// Opens the screen's data for its first look.
    virtual void abreDados() = 0;
    /// Moves the screen's data one step of the walk.
    virtual void navegaDados(const QString& tipo) = 0;
    /// Closes the screen's datasets.
    virtual void fechaDados() = 0;
    /// Shows the current row in the controls again.
    virtual void atualizaControles() = 0;

private:
    EscPerguntaAntes* m_esc;
};

namespace cadastro {

/// Reopens a dataset on the entity connection with a statement and its parameters.
void abrir(ClientDataSet* ds, const QString& sql, const Parametros& parametros = {});

/// Posts a pending insert or edit and writes the change log, when there is
/// one, as one unit of work (joining an open one). A write or commit that
/// fails raises its database error after its own transaction is rolled back;
/// the change log stays pending.
void gravar(ClientDataSet* ds, Conexao* conexao);

/// Whether the dataset is inserting or editing.
bool editando(const ClientDataSet* ds);
/// Whether the dataset is open on a row.
bool temRegistro(const ClientDataSet* ds);
/// Puts the shown record into edit state; a closed or empty dataset gets a
/// new record first (reopened on codigoVazio, which selects nothing).
void garanteEdicao(ClientDataSet* ds, const QString& campoCodigo);

/// Reopens a registration's one-row dataset on the row of a code (none
/// for an unknown code).
void carregaRegistro(ClientDataSet* ds, const QVariant& codigo);
/// Starts a new row on the one-row dataset, CODIGO 0 for the database to number.
void novoRegistro(ClientDataSet* ds);
/// Drops the shown row's edit and its pending changes.
void cancelaRegistro(ClientDataSet* ds);
/// Deletes the shown row and saves (a new or absent row is only cancelled),
/// then reopens the list with reabreLista. A delete that fails is reported
/// to aoFalhar (when given), rolled back and undone on the dataset.
void excluiRegistro(ClientDataSet* ds, Conexao* conexao, const std::function<void()>& reabreLista,
                    const std::function<void(const std::exception&)>& aoFalhar = {});
/// Moves the list "primeiro", "ultimo", "proximo" or "anterior" (the last
/// two from the row shown in registro) and loads the row reached with
/// carrega; the list is reopened with reabreLista when closed or for the
/// ends. A failure tells the user the record could not be opened.
void navega(ClientDataSet* lista, const ClientDataSet* registro, const QString& tipo,
            const std::function<void()>& reabreLista, const std::function<void(const QVariant&)>& carrega);
/// The previous year's rows of a statement, in dm->cdsAnt.
ClientDataSet* abreAnoAnterior(const QString& sql);
/// Tells how many rows the import brought; with some, reopens the list.
void avisaImportados(int importados, const std::function<void()>& reabreLista);
/// The text of an error, ours or the library's.
QString mensagemDe(const std::exception& e);

/// A button of the registration screens, known to the looks by its tag.
QPushButton* botao(QWidget* pai, const char* nome, const QString& legenda, int tag = 0);

/// The list grid: row select, read-only, the stripes of the registration
/// screens (#DADAC5 odd rows, #F9F9F7 even ones, #FFB66C highlighted cell).
void configuraGrade(QTableView* grade);

/// Keeps the list's current row on the grid's current row.
void acompanhaGrade(QTableView* grade, ClientDataSet* lista);
/// Places the list on a grid row; false when the row is not one of the list's.
bool posicionaNaLinha(ClientDataSet* lista, int linha);
/// Sorts the list by the field of a clicked column, when it is one that sorts.
void ordenaPelaColuna(ClientDataSet* lista, const ModeloDataSet* modelo, int coluna);

/// Gives the focus to the next (or previous) control of the window that can take it.
void moveFoco(QWidget* w, bool avancar);

/// The previous year's database, connected; false when it cannot be
/// reached (its connection has already told the user why).
bool conectaAnoAnterior();

} // namespace cadastro
