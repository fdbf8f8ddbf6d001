// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// Routines shared by the screens, the generators and the checks.
#pragma once

#include "dialogos.h"
#include "parametros.h"

#include <QString>
#include <QVariant>

class ClientDataSet;
class QWidget;

/// Modal results, as the screens and dialogs report them.
enum ResultadoModal : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrAll = 8,
    mrNoToAll = 9,
    mrYesToAll = 10,
    mrClose = 11,
};

/// The standard message dialog: caption by type ("Aviso", "Erro",
/// "Informação", "Confirmação"; the program's title for the custom type).
void Mensagem(const QString& Texto, TipoDialogo Tipo, int Botoes);
void MensagemOK(const QString& Texto, TipoDialogo Tipo);
/// Asks and returns the modal result of the button pressed (mrYes, mrNo...).
int Pergunta(const QString& Texto, TipoDialogo Tipo, int Botoes, int BotaoPadrao);
/// A plain message box with its own caption; returns the modal result.
int CaixaMensagem(const QString& Texto, const QString& Titulo, TipoDialogo Tipo, int Botoes = BotaoOK);
/// The modal result of a dialog button.
int resultadoDoBotao(int botao);

/// The browse look of a registration screen: edits disabled and grey,
/// grids enabled, buttons by their name and tag. See papelWidget.
void ModoConsulta(QWidget* Form);
/// The edit look: the reverse.
void ModoEdicao(QWidget* Form);
/// Gives a widget the role the look routines, the focus colouring and the
/// flat style know it by (the control class of the original screens:
/// "TEdit", "TDBEdit", "TMaskEdit", "TMemo", "TComboBox", "TRzDBComboBox",
/// "TRadioGroup", "TRzRadioGroup", "TCheckBox", "TSpeedButton", "TDBGrid",
/// "TButton", "TBitBtn", "TRzBitBtn", "TEvDateEdit", "TEvDBDateEdit") and
/// its tag (99 exempts it where the rules say so).
void papelWidget(QWidget* w, const char* classe, int tag = 0);
int tagWidget(const QWidget* w);

/// A grid title click: sorts the dataset by the field, ascending, and by
/// the same field again descending, and back.
void OrdenaGrid(ClientDataSet* DataSet, const QString& Campo);

/// A word filter: one condition per word of Texto (split at ';', each word
/// trimmed), the first a prefix match, the others contain matches, all of
/// them whatever the case of the letters, without the engine's UPPER (which
/// fails on a stored character whose capital WIN1252 lacks, such as ƒ).
/// Each word becomes a SIMILAR TO pattern: every letter a class of the
/// capital and small forms WIN1252 holds ("[Aa]", "[Ÿÿ]"; ƒ and µ only
/// themselves), every character the pattern reads as an operator ('%',
/// '_', brackets, parentheses, '|', '*', '+', '?', braces, '^', '-', '\')
/// escaped, so that whatever was typed is matched literally. The patterns
/// travel as parameters (FILTRO_LIKE_1, _2, ...). With Tamanho (the field's
/// length) each word is cut to that length, since a longer one cannot be in
/// the field whole. A word holding a character WIN1252 cannot hold finds
/// nothing: its condition is false and it has no parameter.
struct FiltroLike {
    QString condicao;
    Parametros parametros;
};
FiltroLike MontaFiltroLike(const QString& Campo, const QString& Texto, int Tamanho = 0);
/// A search text cut so that, with its wildcards (curingas characters), its
/// pattern fits a parameter of Tamanho characters, which the database
/// refuses to exceed; a longer text could not be found whole anyway.
QString CabeNoPadrao(const QString& Texto, int Tamanho, int Curingas);

/// The program's version, four numbers joined by "."; with a text, the
/// text followed by " (" + version + ")".
QString VersaoExecutavel(const QString& Texto = {});

/// Rounds to Casas decimals, halves away from zero, from the number's
/// exact decimal value.
double Arredonda(double Valor, int Casas);
int UltimoDiaMes(int Mes, int Ano);
/// The digits of a text, in order.
QString SomenteDigitos(const QString& Texto);
/// Whether a date text is one of the spellings of an empty date.
bool DataVazia(const QString& Texto);
/// A carriage return alone, the line break of dialog messages.
QString QuebraLinha();
QVariant IIF(bool Condicao, const QVariant& SeVerdadeiro, const QVariant& SeFalso);

/// Whether a debugger is attached to the program.
bool DepuradorPresente();
