// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The data module of the political-agent registration: the agent shown,
// the list, and the operations the form calls.
#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

class ClientDataSet;

class TdmAgPolitico : public QObject {
    Q_OBJECT
public:
    explicit TdmAgPolitico(QObject* dono = nullptr);
    ~TdmAgPolitico() override;

    /// The one agent shown on the form (every column of NORDU_AGENTEPOLITICO).
    ClientDataSet* cdsAGENTE = nullptr;
    /// The list: CODIGO, CPF, NOME and TIPO as the type's caption.
    ClientDataSet* cdsLista = nullptr;
    /// The form control that should take the focus after a failed validation.
    QString ComponenteFocus;

    /// "primeiro", "ultimo", "proximo" or "anterior".
    void navegacao(const QString& tipo);
    /// (Re)opens the list with every agent.
    void formShow();
    /// Inserts the previous year's agents whose CPF the current table lacks.
    void importarExercAnterior();
    /// opcaoIndex 0: by code (a text that is not a whole number raises
    /// ErroConversao); 1: the names that contain the text.
    void pesquisar(const QString& campo, int opcaoIndex);
    /// Validates and saves the agent shown; true when saved.
    bool salvar(const QString& cpf, const QString& nome, const QString& tipo);
    void inserir();
    void alterar();
    void excluir();
    void cancelar();

    /// Loads the agent of a code into cdsAGENTE (none for an unknown code).
    void carregaAgente(const QVariant& codigo);

private:
    void abreLista(const QString& filtro = {}, const QVariant& valor = {});
};
