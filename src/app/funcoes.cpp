// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "funcoes.h"

#include "clientdataset.h"
#include "principalqx.h"
#include "win1252.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

// ------------------------------------------------------------------ dialogs

namespace {

QString tituloDoTipo(TipoDialogo tipo)
{
    switch (tipo) {
    case TipoDialogo::Aviso: return QStringLiteral("Aviso");
    case TipoDialogo::Erro: return QStringLiteral("Erro");
    case TipoDialogo::Informacao: return QStringLiteral("Informação");
    case TipoDialogo::Confirmacao: return QStringLiteral("Confirmação");
    case TipoDialogo::Personalizado: break;
    }
    return QApplication::applicationName();
}

} // namespace

int resultadoDoBotao(int botao)
{
    switch (botao) {
    case BotaoOK: return mrOk;
    case BotaoCancelar: return mrCancel;
    case BotaoAbortar: return mrAbort;
    case BotaoRepetir: return mrRetry;
    case BotaoIgnorar: return mrIgnore;
    case BotaoSim: return mrYes;
    case BotaoNao: return mrNo;
    case BotaoAll: return mrAll;
    case BotaoNoToAll: return mrNoToAll;
    case BotaoYesToAll: return mrYesToAll;
    case BotaoFechar: return mrClose;
    default: return mrNone;
    }
}

void Mensagem(const QString& Texto, TipoDialogo Tipo, int Botoes)
{
    dialogos().mostrar({tituloDoTipo(Tipo), Texto, Tipo, Botoes, BotaoNenhum});
}

void MensagemOK(const QString& Texto, TipoDialogo Tipo)
{
    Mensagem(Texto, Tipo, BotaoOK);
}

int Pergunta(const QString& Texto, TipoDialogo Tipo, int Botoes, int BotaoPadrao)
{
    return resultadoDoBotao(dialogos().mostrar({tituloDoTipo(Tipo), Texto, Tipo, Botoes, BotaoPadrao}));
}

int CaixaMensagem(const QString& Texto, const QString& Titulo, TipoDialogo Tipo, int Botoes)
{
    return resultadoDoBotao(dialogos().mostrar({Titulo, Texto, Tipo, Botoes, BotaoNenhum}));
}

// ------------------------------------------------------ browse and edit looks

void papelWidget(QWidget* w, const char* classe, int tag)
{
    w->setProperty("classe", QString::fromLatin1(classe));
    w->setProperty("tag", tag);
}

int tagWidget(const QWidget* w)
{
    return w->property("tag").toInt();
}

namespace {

const QColor cinza(0xE8, 0xE8, 0xE8);

/// The classes a role belongs to, itself first, then its ancestors that
/// have rules of their own.
QStringList classesDe(const QString& classe)
{
    if (classe == QStringLiteral("TBitBtn"))
        return {classe, QStringLiteral("TButton")};
    if (classe == QStringLiteral("TEvDBDateEdit"))
        return {classe, QStringLiteral("TEvDateEdit")};
    return {classe};
}

void cor(QWidget* w, bool cinzento)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, cinzento ? cinza : QApplication::palette().color(QPalette::Base));
    w->setPalette(p);
}

void limpa(QWidget* w)
{
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->clear();
    else if (auto* t = qobject_cast<QPlainTextEdit*>(w))
        t->clear();
    else if (auto* t2 = qobject_cast<QTextEdit*>(w))
        t2->clear();
    else if (auto* c = qobject_cast<QComboBox*>(w); c && c->isEditable())
        c->clearEditText();
}

bool nomeOk(const QString& nome)
{
    const QString n = nome.toUpper();
    return n == QStringLiteral("BTNOK") || n == QStringLiteral("BTNCANCEL");
}

void aplicaLook(QWidget* w, bool edicao)
{
    const QString papel = w->property("classe").toString();
    if (papel.isEmpty())
        return;
    const int tag = tagWidget(w);
    const QString nome = w->objectName();
    for (const QString& classe : classesDe(papel)) {
        if (classe == QStringLiteral("TDBEdit") || classe == QStringLiteral("TRzDBComboBox")
            || classe == QStringLiteral("TComboBox")) {
            w->setEnabled(edicao);
            cor(w, !edicao);
        } else if (classe == QStringLiteral("TRadioGroup") || classe == QStringLiteral("TCheckBox")
                   || classe == QStringLiteral("TSpeedButton")) {
            w->setEnabled(edicao);
        } else if (classe == QStringLiteral("TRzRadioGroup")) {
            if (edicao)
                w->setEnabled(true);
        } else if (classe == QStringLiteral("TEvDateEdit")) {
            if (tag != 99) {
                w->setEnabled(edicao);
                cor(w, !edicao);
            }
        } else if (classe == QStringLiteral("TMemo") || classe == QStringLiteral("TMaskEdit")) {
            w->setEnabled(edicao);
            cor(w, !edicao);
            limpa(w);
        } else if (classe == QStringLiteral("TEdit")) {
            if (edicao || tag != 99) {
                w->setEnabled(edicao);
                cor(w, !edicao);
                limpa(w);
            }
        } else if (classe == QStringLiteral("TDBGrid")) {
            w->setEnabled(!edicao);
        } else if (classe == QStringLiteral("TBitBtn")) {
            w->setEnabled(nomeOk(nome) == edicao);
        } else if (classe == QStringLiteral("TButton")) {
            const bool exato = nome == QStringLiteral("btnOK") || nome == QStringLiteral("btncancel");
            w->setEnabled(exato == edicao);
        } else if (classe == QStringLiteral("TRzBitBtn")) {
            const QString n = nome.toUpper();
            const bool tipoOk = n == QStringLiteral("BTNOK") || n == QStringLiteral("BTAUX") || n == QStringLiteral("BTNCANCEL");
            bool habilitado = tipoOk == edicao;
            if (tag == 2)
                habilitado = !habilitado;
            if (edicao && tag == 3)
                habilitado = true;
            if (tag == 66)
                habilitado = edicao;
            w->setEnabled(habilitado);
        }
    }
}

void aplicaLookForm(QWidget* Form, bool edicao)
{
    for (QWidget* w : Form->findChildren<QWidget*>())
        aplicaLook(w, edicao);
    // an MDI child or a stay-on-top form: the side menu stays out of reach while it edits
    const bool naoNormal = qobject_cast<QMdiSubWindow*>(Form->parentWidget()) != nullptr
        || Form->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    if (naoNormal && FrmPrincipalQX) {
        for (QAction* a : FrmPrincipalQX->findChildren<QAction*>())
            a->setEnabled(!edicao);
        for (QWidget* b : FrmPrincipalQX->findChildren<QAbstractButton*>())
            if (b->property("classe").toString() == QStringLiteral("TSpeedButton"))
                b->setEnabled(!edicao);
    }
}

} // namespace

void ModoConsulta(QWidget* Form)
{
    aplicaLookForm(Form, false);
}

void ModoEdicao(QWidget* Form)
{
    aplicaLookForm(Form, true);
}

// --------------------------------------------------------------- grid sort

void OrdenaGrid(ClientDataSet* DataSet, const QString& Campo)
{
    if (!DataSet || !DataSet->ativo())
        return;
    const QString asc = QStringLiteral("idx") + Campo + QStringLiteral("Asc");
    const QString dec = QStringLiteral("idx") + Campo + QStringLiteral("Dec");
    const auto criaPar = [&] {
        DataSet->limparIndices();
        DataSet->adicionarIndice(asc, Campo);
        DataSet->adicionarIndice(dec, Campo, Campo);
        DataSet->setIndice(asc);
    };
    if (DataSet->indices().isEmpty()) {
        const QString atuais = DataSet->camposIndice();
        criaPar();
        if (!atuais.isEmpty() && atuais.compare(Campo, Qt::CaseInsensitive) == 0)
            DataSet->setIndice(dec);
    } else {
        const QString atual = DataSet->indice();
        const QStringList campos = DataSet->camposDoIndice(atual);
        if (campos.size() != 1 || campos.first().compare(Campo, Qt::CaseInsensitive) != 0)
            criaPar();
        else
            DataSet->setIndice(DataSet->indiceDescendente(atual) ? asc : dec);
    }
    DataSet->primeiro();
}

// -------------------------------------------------------------- word filter

QString CabeNoPadrao(const QString& Texto, int Tamanho, int Curingas)
{
    return Texto.left(std::max(0, Tamanho - Curingas));
}

namespace {

/// The characters SIMILAR TO reads as operators, and its escape character.
/// Nothing else may follow the escape: the engine refuses an escaped
/// ordinary character (a quote, a blank) as an invalid escape sequence.
const QString especiaisSimilar = QStringLiteral("%_[]()|*+?{}^-\\");
constexpr char16_t escapeSimilar = u'\\';

/// The longest text a VARCHAR of WIN1252 holds, and so the longest word
/// whose pattern still fits one: each of its characters takes four places
/// at most ("[Aa]"), and two wildcards surround it.
constexpr qsizetype tamanhoMaximoVarchar = 32765;
constexpr qsizetype palavraMaxima = (tamanhoMaximoVarchar - 2) / 4;

/// The pattern of a word, matched whatever its letters' case: each letter
/// a class of its capital and small forms, each operator escaped.
QString padraoSemCaixa(const QString& palavra)
{
    QString padrao;
    padrao.reserve(palavra.size() * 4);
    for (const QChar c : palavra) {
        if (especiaisSimilar.contains(c)) {
            padrao += QChar(escapeSimilar);
            padrao += c;
            continue;
        }
        // the capital and the small letter, each where the character set
        // holds it: a letter whose other form it cannot hold (ƒ, µ) is only
        // itself, as the database compares it
        const QChar maiuscula = c.toUpper();
        const QChar minuscula = c.toLower();
        QString formas;
        if (maiuscula != c && cabeEmWin1252(QString(maiuscula)))
            formas += maiuscula;
        formas += c;
        if (minuscula != c && cabeEmWin1252(QString(minuscula)))
            formas += minuscula;
        padrao += formas.size() > 1 ? QLatin1Char('[') + formas + QLatin1Char(']') : formas;
    }
    return padrao;
}

} // namespace

FiltroLike MontaFiltroLike(const QString& Campo, const QString& Texto, int Tamanho)
{
    FiltroLike r;
    const QStringList palavras = Texto.split(QLatin1Char(';'));
    QStringList condicoes;
    for (int i = 0; i < palavras.size(); ++i) {
        QString palavra = palavras[i].trimmed();
        if (!cabeEmWin1252(palavra)) {
            // a character the column cannot hold is in no name: the word
            // finds nothing, and never reaches the database as a value
            condicoes.append(QStringLiteral("1 = 0"));
            continue;
        }
        // a word longer than the field cannot be in it whole
        const qsizetype largura = std::min<qsizetype>(Tamanho > 0 ? Tamanho : palavra.size(), palavraMaxima);
        palavra.truncate(largura);
        const QString classes = padraoSemCaixa(palavra);
        const QString padrao = i == 0 ? classes + QLatin1Char('%') : QLatin1Char('%') + classes + QLatin1Char('%');
        const QString nome = QStringLiteral("FILTRO_LIKE_%1").arg(i + 1);
        // the pattern is longer than the field it is tested against: it is
        // bound with room for a whole word of the field's length
        condicoes.append(QStringLiteral("%1 SIMILAR TO CAST(:%2 AS VARCHAR(%3)) ESCAPE '%4'")
                             .arg(Campo, nome)
                             .arg(4 * std::max<qsizetype>(largura, 1) + 2)
                             .arg(QChar(escapeSimilar)));
        r.parametros.definir(nome, padrao);
    }
    r.condicao = condicoes.join(QStringLiteral(" AND "));
    return r;
}

// ------------------------------------------------------------------- values

QString VersaoExecutavel(const QString& Texto)
{
    // the build sets four numbers; a shorter version is completed with zeros
    QStringList partes = QStringLiteral(NORVA_VERSAO).split(QLatin1Char('.'));
    while (partes.size() < 4)
        partes.append(QStringLiteral("0"));
    const QString versao = partes.mid(0, 4).join(QLatin1Char('.'));
    if (!Texto.trimmed().isEmpty())
        return Texto + QStringLiteral(" (") + versao + QLatin1Char(')');
    return versao;
}

double Arredonda(double Valor, int Casas)
{
    if (!std::isfinite(Valor) || Casas < 0)
        return Valor;
    // the exact decimal expansion of the double (every double with a
    // fractional part has at most 1074 decimals; money values far fewer),
    // then halves away from zero on its digits
    std::array<char, 1200> buf{};
    const int extra = 60;
    std::snprintf(buf.data(), buf.size(), "%.*f", Casas + extra, std::fabs(Valor));
    QString s = QString::fromLatin1(buf.data());
    const qsizetype ponto = s.indexOf(QLatin1Char('.'));
    const QString inteiro = s.left(ponto);
    const QString frac = s.mid(ponto + 1);
    QString mantidos = inteiro + frac.left(Casas);
    const bool sobe = frac.size() > Casas && frac[Casas] >= QLatin1Char('5');
    if (sobe) {
        qsizetype i = mantidos.size() - 1;
        while (i >= 0) {
            if (mantidos[i] == QLatin1Char('9')) {
                mantidos[i] = QLatin1Char('0');
                --i;
            } else {
                mantidos[i] = QChar(mantidos[i].unicode() + 1);
                break;
            }
        }
        if (i < 0)
            mantidos.prepend(QLatin1Char('1'));
    }
    if (Casas > 0)
        mantidos.insert(mantidos.size() - Casas, QLatin1Char('.'));
    const double r = std::strtod(mantidos.toLatin1().constData(), nullptr);
    return Valor < 0 ? -r : r;
}

int UltimoDiaMes(int Mes, int Ano)
{
    const QDate seguinte = Mes == 12 ? QDate(Ano + 1, 1, 1) : QDate(Ano, Mes + 1, 1);
    return seguinte.addDays(-1).day();
}

QString SomenteDigitos(const QString& Texto)
{
    QString r;
    for (QChar c : Texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            r += c;
    return r;
}

bool DataVazia(const QString& Texto)
{
    static const QStringList vazias{
        QStringLiteral("/  /"),       QStringLiteral("30.12.1899"), QStringLiteral("12.30.1899"),
        QStringLiteral("30/12/1899"), QStringLiteral("12/30/1899"), QStringLiteral("30121899"),
        QStringLiteral("12301899"),   QStringLiteral("00/00/0000"), QStringLiteral("00.00.0000"),
        QStringLiteral("00000000"),   QString(),                    QStringLiteral("//"),
    };
    // trimmed of blanks and control characters at both ends
    qsizetype ini = 0, fim = Texto.size();
    while (ini < fim && Texto[ini].unicode() <= ' ')
        ++ini;
    while (fim > ini && Texto[fim - 1].unicode() <= ' ')
        --fim;
    return vazias.contains(Texto.mid(ini, fim - ini));
}

QString QuebraLinha()
{
    return QStringLiteral("\r");
}

QVariant IIF(bool Condicao, const QVariant& SeVerdadeiro, const QVariant& SeFalso)
{
    return Condicao ? SeVerdadeiro : SeFalso;
}

bool DepuradorPresente()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& linha : status.readAll().split('\n'))
        if (linha.startsWith("TracerPid:"))
            return linha.mid(10).trimmed() != "0";
    return false;
}
