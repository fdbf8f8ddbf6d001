// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "uappexception.h"

#include "conexao.h"
#include "dialogos.h"
#include "excecoes.h"
#include "funcoes.h"

#include <QCoreApplication>
#include <QPointer>

#include <functional>
#include <optional>

namespace {

// Turns exceptions that escape event handling into Portuguese dialogs. AplicacaoNorva::notify
// catches them and trataExcecaoAtual rethrows them to sort them by type; resposta then picks a
// text from the exception's class, error code or message. An answer that reports a lost connection
// also makes AppException call reconecta once the dialog call has returned. While a
// RepasseDaExibicao watches a screen being shown, notify lets that screen's exceptions through to
// the code that shows it. The handler pointer and the list of repasses are shared state; until
// instalar runs, errors get only their plain message.
TfrmAppException* g_handler = nullptr;

const QString atencao = QStringLiteral("Atenção");
const QString erroEstrutura = QStringLiteral("ERRO DE ESTRUTURA");

/// The contact line of the corruption message (a setting).
QString linhaSuporte()
{
    // The default applies only when the variable is not set; one set to an empty text leaves the
    // line blank.
    return qEnvironmentVariable("NORVA_SUPORTE",
                                QStringLiteral("Anote o módulo que você está operando e entre em contato com o suporte técnico."));
}

/// Only a to z upper-cased, so positions in the upper-cased text are
/// positions in the message.
QString maiusculas(const QString& s)
{
    // A full Unicode upper-casing can change the length (one sharp s becomes SS) and would shift
    // every later position. Here 'a' (97) becomes 'A' (65) and accented letters stay as they are,
    // so the search phrases must be plain ASCII.
    QString r = s;
    for (QChar& c : r)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    return r;
}

/// What the handler shows for one exception.
struct Resposta {
    // Must stay the first member: info() fills the structure by position and leaves the others at
    // their defaults.
    QString texto;
    QString titulo = atencao;
    TipoDialogo tipo = TipoDialogo::Informacao;
    // Set only by conexaoPerdida(); resposta copies it out so that AppException knows to reopen
    // the connection.
    bool reconecta = false;
};

using Regra = std::function<std::optional<Resposta>(const QString& msg, const QString& upper)>;

Resposta info(QString texto)
{
    return Resposta{std::move(texto)};
}

/// Messages of the Firebird client's own errors, by error code.
std::optional<Resposta> mensagemErroInterbase(long codigo, const QString& msg)
{
    // The literals are UTF-8 with accented letters, so they need an explicit decoding.
    const auto m = [](const char* t) { return QString::fromUtf8(t); };
    switch (codigo) {
    case 335544321: return info(m("Expressão numérica inválida ou string truncada. Contate Suporte"));
    // Texts that end in a blank or a full stop here are followed by the client's own message,
    // which holds the detail the fixed text lacks.
    case 335544324: return info(m("Endereço inválido para o Banco de dados. Conexão não está Ativa") + msg);
    case 335544346: return info(m("Tabelas de Sistema Corrompidas"));
    case 335544363: return info(m("Operação inválida. Transação inválida ou Nula. Reinicie o Computador "));
    case 335544375:
        return info(m("O Serviço do Interbase está desligado.\rCausas prováveis:\r(*) O Interbase Server não foi "
                      "instalado\r(*) O Interbase Server foi desinstalado do Servidor\r(*) O Serviço do Interbase Server "
                      "não está sendo ativado na inicalização do Windows\rdigite CTRL+ALT+DEL Verifique se o serviço "
                      "INTERBASE SERVER está ativo"));
    case 335544402:
    case 335544415: return info(m("Internal ERROR. ") + msg);
    case 335544404: return info(m("Foi detecado corrupção no Banco de Dados.") + QLatin1Char('\r') + linhaSuporte());
    case 335544451:
        return info(m("A atualização atual conflita com outro processo na rede\rO Registro pode estar sendo atualizado "
                      "por outro Usuário"));
    case 335544466:
        return info(m("Este registro não pode ser excluído porque\rExistem outros que dependem dele e que não foram "
                      "excluídos"));
    case 335544472: return info(m("Você não tem Acesso ao Banco de Dados. Erro de Acesso, contate o Administrador") + msg);
    case 335544517: return info(m("Exceção encontrata no banco de dados. ") + msg);
    case 335544531: return info(m("Voce não pode entrar com um Registro NULO."));
    case 335544665: return info(m("Chave Primária já existente. Regitro não pode ser duplicado"));
    case 335544676: return info(m("Falta de Memória no Servidor Interbase"));
    case 335544706: return info(m("O Nome do Servidor não foi Encontrado ") + msg);
    case 335544721: return info(m("O servidor de rede selecionado no SetupServer não foi encontrado ") + msg);
    case 335544722: return info(m("Erro na Conexão de Rede Local ") + msg);
    case 335544726: return info(m("Erro Lendo dados da Conexão. Contate o Adminstrador da Rede"));
    case 335544741:
        return info(m("Base de Dados está fora do ar. Favor entrar\rem contato com o responsável pela rede na "
                      "\rlocalidade selecionada ou tente mais tarde."));
    case 335544751: return info(m("O Protocolo de Rede informado na Conexão com o servidor Interbase é Inválido"));
    case 335544753: return info(m("Usuário Já Existente no Interbase"));
    case 335544754: return info(m("Erro Adicionando Usuário"));
    case 335544755: return info(m("Erro Modificando dados do Usuário"));
    case 335544756: return info(m("Erro deletando Usuário do Servidor Interbase"));
    // A code without a text gives no answer, and resposta then asks for no dialog at all.
    default: return std::nullopt;
    }
}

/// The field name between the single quotes that follow "Field ".
QString campoEntreAspas(const QString& msg)
{
    // In "qry: Field 'NOME' not found" the word is at 5 and the quotes are at 11 and 16, so
    // mid(12, 4) gives NOME. Without "Field " the search starts at 0; without a pair of quotes the
    // result is empty and the caller's text shows an empty name.
    const qsizetype f = msg.indexOf(QStringLiteral("Field "));
    const qsizetype a = msg.indexOf(QLatin1Char('\''), f < 0 ? 0 : f);
    const qsizetype b = a < 0 ? -1 : msg.indexOf(QLatin1Char('\''), a + 1);
    return a < 0 || b < 0 ? QString() : msg.mid(a + 1, b - a - 1);
}

// Shared by the dataset rules and outras(), so both ways of noticing a lost connection show the
// same text and ask for the same reconnect.
Resposta conexaoPerdida(const QString& msg)
{
    Resposta r = info(QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!") + msg);
    r.reconecta = true;
    return r;
}

/// The dataset errors, tested on their message in this order.
const QList<Regra>& regrasDataSet()
{
    // The first rule that answers wins, so order matters: an exact text must precede the looser
    // test for the same words, and the rule that accepts whatever is not empty must stay last. The
    // list is built once, on the first call.
    static const QList<Regra> regras{
        [](const QString& msg, const QString& up) -> std::optional<Resposta> {
            if (!msg.contains(QStringLiteral("Field")) || !up.contains(QStringLiteral("NOT FOUND")))
                return std::nullopt;
            const qsizetype f = msg.indexOf(QStringLiteral("Field"));
            // The dataset name is what stands before the last ": " ahead of the word. In
            // "qryAgente: Field 'NOME' not found" the word is at 11 and the colon at 9, so left(9)
            // gives qryAgente. Without a colon the name is left empty.
            const qsizetype dois = msg.lastIndexOf(QStringLiteral(": "), f);
            const QString dataset = dois < 0 ? QString() : msg.left(dois);
            return Resposta{QStringLiteral("O Campo \"") + campoEntreAspas(msg)
                                + QStringLiteral("\" não foi encontrado na tabela ") + dataset
                                + QStringLiteral("!! \rAtualize a estrutura dos arquivos!!!\rComo: \"Módulo Principal\"- Menu "
                                                 "\"Utilitarios\"-\"Atualização da Base de Dados\" !!!\r\rCaso a atualização "
                                                 "não resolver o problema, atualize a \"Definição das tabelas\"-\"MORSIL\" pelo "
                                                 "\"ATUALIZADOR AUTOMÁTICO\" ou pela internet no site."),
                            erroEstrutura};
        },
        [](const QString& msg, const QString& up) -> std::optional<Resposta> {
            // The word is matched in its exact case but the phrase in the upper-cased text, so the
            // phrase may come in either case.
            if (!msg.contains(QStringLiteral("Field")) || !up.contains(QStringLiteral("IS NOT OF THE EXPECTED TYPE")))
                return std::nullopt;
            return Resposta{QStringLiteral("O Tipo do Campo \"") + campoEntreAspas(msg)
                                + QStringLiteral("\" foi modificado !!  \rAtualize a estrutura dos arquivos!!!\rEntre no "
                                                 "\"Módulo Principal\"- Menu \"Utilitarios\"-\"Correção da Base de Dados\" - "
                                                 "\"Correção da Estrutura\"!!!\r\rCaso a atualização não resolver o problema, "
                                                 "atualize a \"Definição das tabelas\" pela internet no site."),
                            erroEstrutura};
        },
        [](const QString& msg, const QString&) -> std::optional<Resposta> {
            // Only the bare text matches here and gives a warning; a longer message that contains
            // it goes on to the later rule, which appends the message itself.
            if (msg != QStringLiteral("Key violation"))
                return std::nullopt;
            Resposta r = info(QStringLiteral("Não foi possível inserir este Registro. Violação de Chave!!"));
            r.tipo = TipoDialogo::Aviso;
            return r;
        },
        [](const QString& msg, const QString&) -> std::optional<Resposta> {
            // The whole sentence is compared, final full stop included.
            if (msg != QStringLiteral("Master has detail records. Cannot delete or modify."))
                return std::nullopt;
            return info(QStringLiteral("Não é possivel deletar este registro.\rEstá sendo utilizado em outro(s) "
                                       "cadastro(s).\r\rVerifique e tente novamente..."));
        },
        [](const QString& msg, const QString&) -> std::optional<Resposta> {
            if (!msg.contains(QStringLiteral("a valid date")))
                return std::nullopt;
            return info(QStringLiteral("Data inválida, favor redigitá-la."));
        },
        [](const QString& msg, const QString&) -> std::optional<Resposta> {
            // Example: in "Field NOME must have a value" the phrase is at 11, so fim is 10 and
            // mid(6, 4) gives NOME. The lower bound of 6 keeps the length from going negative: a
            // phrase at 6 would otherwise give -1, which mid() takes as the whole rest of the
            // text.
            const qsizetype p = msg.indexOf(QStringLiteral("must have a value"));
            if (p < 0)
                return std::nullopt;
            // from the seventh character to the blank before the phrase
            const qsizetype fim = std::max<qsizetype>(6, p - 1);
            return info(QStringLiteral("O Campo ") + msg.mid(6, fim - 6) + QStringLiteral(" deve ser preenchido!!"));
        },
        [](const QString& msg, const QString&) -> std::optional<Resposta> {
            if (!msg.contains(QStringLiteral("Record locked by another user")))
                return std::nullopt;
            return info(QStringLiteral("Acesso ao registro foi negado.\r\rO mesmo esta em uso por outro usuário.\r\r"
                                       "Verifique, ou tente mais tarde."));
        },
        [](const QString& msg, const QString&) -> std::optional<Resposta> {
            if (msg != QStringLiteral("Record/Key deleted"))
                return std::nullopt;
            return info(QStringLiteral("Este registro foi excluído por outro usuário!!"));
        },
        [](const QString& msg, const QString&) -> std::optional<Resposta> {
            if (!msg.contains(QStringLiteral("Field value required")))
                return std::nullopt;
            const qsizetype p = msg.indexOf(QStringLiteral("Field:"));
            const QString campo = p < 0 ? QString() : msg.mid(p + 7, p + 1 + 27);
            return info(QStringLiteral("O Campo ") + campo + QStringLiteral(" deve ser preenchido!!"));
        },
        [](const QString& msg, const QString&) -> std::optional<Resposta> {
            if (msg != QStringLiteral("Cannot perform this operation on a closed dataset"))
                return std::nullopt;
            return info(QStringLiteral("Um Arquivo utilizado por esta janela não está Aberto!!"));
        },
        [](const QString& msg, const QString&) -> std::optional<Resposta> {
            if (!msg.contains(QStringLiteral("There is no default printer currently selected")))
                return std::nullopt;
            return info(QStringLiteral("ATENÇÃO! Não existe impressora instala ou definida como padrão."));
        },
        [](const QString& msg, const QString&) -> std::optional<Resposta> {
            if (!msg.contains(QStringLiteral("Table does not exist")))
                return std::nullopt;
            // The offset of 6 skips the five characters of "File:" and the one blank after them;
            // without that mark the text ends at the arrow.
            const qsizetype p = msg.indexOf(QStringLiteral("File:"));
            return info(QStringLiteral("O Arquivo não existe. -> ") + (p < 0 ? QString() : msg.mid(p + 6)));
        },
        [](const QString& msg, const QString&) -> std::optional<Resposta> {
            if (!msg.contains(QStringLiteral("Dataset not in edit or insert mode")))
                return std::nullopt;
            return info(QStringLiteral("O Arquivo não está em modo edição ou inserção!!"));
        },
        [](const QString& msg, const QString&) -> std::optional<Resposta> {
            if (!msg.contains(QStringLiteral("Cannot focus a disable")))
                return std::nullopt;
            return info(QStringLiteral("Não é possível focar uma janela invisível ou inexistente!!"));
        },
        [](const QString& msg, const QString&) -> std::optional<Resposta> {
            if (!msg.contains(QStringLiteral("empty dataset")))
                return std::nullopt;
            return info(QStringLiteral("Operação inválida em uma tabela vazia!!"));
        },
        [](const QString& msg, const QString&) -> std::optional<Resposta> {
            if (!msg.contains(QStringLiteral("Circular datalinks are not")))
                return std::nullopt;
            return info(QStringLiteral("Ocorreu um Circular Datalink!!"));
        },
        [](const QString& msg, const QString&) -> std::optional<Resposta> {
            if (!msg.contains(QStringLiteral("is not a valid floating point")))
                return std::nullopt;
            return info(QStringLiteral("Número inválido favor redigitá-lo!"));
        },
        [](const QString& msg, const QString&) -> std::optional<Resposta> {
            // Reached by messages that hold more than the bare phrase, since the exact test above
            // has already taken that one.
            if (!msg.contains(QStringLiteral("Key violation")))
                return std::nullopt;
            return info(QStringLiteral("Violação de chave primária! Código já existe! Verifique! \r") + msg);
        },
        [](const QString& msg, const QString&) -> std::optional<Resposta> {
            if (!msg.contains(QStringLiteral("Invalid input value.")))
                return std::nullopt;
            return info(QStringLiteral("Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para retornar "
                                       "o conteúdo anterior"));
        },
        [](const QString& msg, const QString&) -> std::optional<Resposta> {
            // Example: "120 is not a valid value for field 'PercPerda'. The allowed range is 0 to
            // 100" gives the value 120, the field PercPerda and the limits 0 and 100. The value is
            // simply all that stands before the phrase.
            const QString frase = QStringLiteral("is not a valid value for field");
            const qsizetype p = msg.indexOf(frase);
            if (p < 0)
                return std::nullopt;
            const QString valor = msg.left(p).trimmed();
            const QString faixa = QStringLiteral("The allowed range is");
            const qsizetype r = msg.indexOf(faixa, p);
            const qsizetype aspa = msg.indexOf(QLatin1Char('\''), p + frase.size());
            // The field ends at a quote followed by a full stop and a blank, so a lone quote
            // inside the name does not cut it short. If either end is missing the name stays
            // empty.
            const qsizetype fimCampo = msg.indexOf(QStringLiteral("'. "), aspa + 1);
            QString campo = aspa < 0 || fimCampo < 0 ? QString() : msg.mid(aspa + 1, fimCampo - aspa - 1).trimmed();
            QString baixo, alto;
            // A message without a range leaves both limits empty and the dialog shows empty
            // brackets. Otherwise the first "to" splits the remainder, and without it the whole
            // remainder becomes the lower limit.
            if (r >= 0) {
                const QString resto = msg.mid(r + faixa.size());
                const qsizetype to = resto.indexOf(QStringLiteral("to"));
                baixo = (to < 0 ? resto : resto.left(to)).trimmed();
                alto = (to < 0 ? QString() : resto.mid(to + 2)).trimmed();
            }
            // Two fields get a readable label; other names are shown as they come.
            if (campo == QStringLiteral("PercConsumo"))
                campo = QStringLiteral("Percentual de Consumo");
            else if (campo == QStringLiteral("PercPerda"))
                campo = QStringLiteral("Percentual da Perda");
            return info(QStringLiteral("O Valor Informado de: <") + valor + QStringLiteral("%> é Inválido!!  O Valor do Campo  <")
                        + campo + QStringLiteral(">  deve estar entre  <") + baixo + QStringLiteral(">  e  <") + alto
                        + QStringLiteral("%>"));
        },
        [](const QString& msg, const QString& up) -> std::optional<Resposta> {
            // Dataset errors are judged by their text alone here, whereas outras() also receives
            // the driver's verdict.
            if (!up.contains(QStringLiteral("UNABLE TO COMPLETE")))
                return std::nullopt;
            return conexaoPerdida(msg);
        },
        [](const QString& msg, const QString&) -> std::optional<Resposta> {
            // Catch-all: a message that no earlier rule knew is shown unchanged. Only an empty one
            // leaves the list without an answer, and then no dialog appears.
            if (msg.isEmpty())
                return std::nullopt;
            return info(msg);
        },
    };
    return regras;
}

/// What follows a word and its one separator, up to the next line feed.
QString aposPalavra(const QString& msg, qsizetype posPalavra, qsizetype tamPalavra, qsizetype limite)
{
    // Example: for "Table unknown", a line feed, "AGENTE" and another line feed, the word is at 0
    // with length 13, so ini is 14, fim is 20 and the result is AGENTE. Without a later line feed
    // the name runs to the end of the message, and limite caps its length.
    const qsizetype ini = posPalavra + tamPalavra + 1;
    qsizetype fim = msg.indexOf(QLatin1Char('\n'), ini);
    if (fim < 0)
        fim = msg.size();
    return msg.mid(ini, std::min(fim - ini, limite));
}

/// The exceptions that are neither the client's nor a dataset's: the
/// driver's errors (with the server's text) and everything else. perdida:
/// the driver's error codes say the attachment is gone, whatever the text.
std::optional<Resposta> outras(const QString& msg, const QString& up, bool perdida)
{
    // The position is found in the upper-cased text but used on the original message, which works
    // only because maiusculas() keeps the length. The 13 passed below is the length of the phrase.
    if (const qsizetype p = up.indexOf(QStringLiteral("TABLE UNKNOWN")); p >= 0) {
        return Resposta{QStringLiteral("A Tabela \"") + aposPalavra(msg, p, 13, msg.size())
                            + QStringLiteral("\" não foi encontrada no banco de dados !! \rAtualize a estrutura dos "
                                             "arquivos!!!\rComo: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da "
                                             "Base de Dados\" !!!\r\rCaso a atualização não resolver o problema, atualize a "
                                             "\"Definição das tabelas\"-\"MORSIL\" pelo atualizador automático ou pela "
                                             "internet no site. "),
                        erroEstrutura};
    }
    if (up.contains(QStringLiteral("COLUMN UNKNOWN"))) {
        // The name follows the second word of the phrase, hence its position and its length of 7.
        const qsizetype p = up.indexOf(QStringLiteral("UNKNOWN"));
        return Resposta{QStringLiteral("O Campo \"") + aposPalavra(msg, p, 7, 19999)
                            + QStringLiteral("\" não foi encontrado na tabela !! \rAtualize a estrutura dos arquivos!!!\r"
                                             "Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de "
                                             "Dados\" !!!\r\rCaso a atualização não resolver o problema, atualize a "
                                             "\"Definição das tabelas\"-\"MORSIL\" através do módulo \"atualizador "
                                             "automático via internet\" ou pelo site."),
                        erroEstrutura};
    }
    // the engine words an ended attachment "connection shutdown" and a
    // server gone "Error reading data from the connection": the codes tell
    if (perdida || up.contains(QStringLiteral("UNABLE TO COMPLETE")))
        return conexaoPerdida(msg);
    // Last resort of this function, which therefore answers in every case; resposta relies on that
    // when it reads the result without a test.
    Resposta r = info(QStringLiteral("O seguinte erro ocorreu...\rErro: ") + msg);
    r.tipo = TipoDialogo::Erro;
    return r;
}

/// Closes and reopens the entity connection of the main data module. While
/// a unit of work is open on it (a run, a save, whose progress let this
/// event through) the unit must fail whole rather than go on on a new
/// attachment: the reconnect waits until the unit has ended.
void reconecta()
{
    // The main data module is looked up by name among the application's direct children, and the
    // connection by name below it. If either is absent, as before the module is made, there is
    // nothing to reopen and the call ends quietly.
    QObject* dm = QCoreApplication::instance() ? QCoreApplication::instance()->findChild<QObject*>(
                                                     QStringLiteral("dm"), Qt::FindDirectChildrenOnly)
                                               : nullptr;
    auto* conexao = dm ? dm->findChild<Conexao*>(QStringLiteral("Conexao")) : nullptr;
    if (!conexao)
        return;
    if (conexao->emTransacao()) {
        // one reconnect waits, however many errors the unit met
        const char* const pendente = "reconexaoPendente";
        // The mark lives on the connection itself, so further errors of the same unit find it and
        // return without queueing a second callback.
        if (conexao->property(pendente).toBool())
            return;
        conexao->setProperty(pendente, true);
        // The callback may run much later; the guarded pointer turns null if the connection is
        // destroyed in between.
        QPointer<Conexao> alvo(conexao);
        conexao->quandoSemTransacao([alvo, pendente] {
            if (!alvo)
                return;
            // Cleared before the call: if another unit of work is open by then, reconecta must be
            // able to queue itself again, and a mark still set would make it return at once.
            alvo->setProperty(pendente, false);
            reconecta();
        });
        return;
    }
    // Failures are dealt with here because AppException would swallow them without a message, and
    // with them the exit code of FimPrograma. An Abortar stays silent.
    try {
        conexao->desconectar();
        conexao->conectar();
    } catch (const FimPrograma& e) {
        // the database is gone for good: its message was shown
        QCoreApplication::exit(e.codigoSaida());
    } catch (const Abortar&) {
    } catch (const Excecao& e) {
        // Showing the dialog can itself throw, and nothing may leave this handler.
        try {
            dialogos().mostrar({atencao, QStringLiteral("O seguinte erro ocorreu...\rErro: ") + e.mensagem(),
                                TipoDialogo::Erro, BotaoOK, BotaoNenhum});
        } catch (...) {
        }
    } catch (...) {
    }
}

} // namespace

// Chooses the dialog without showing it or touching the connection. An empty result means silence;
// reconectar may be null when the caller does not need the flag.
std::optional<PedidoDialogo> TfrmAppException::resposta(const std::exception& E, bool* reconectar)
{
    // Reset first, because several paths below return early and the caller must not read a stale
    // value.
    if (reconectar)
        *reconectar = false;
    // These two steer the program rather than report an error, so they get no dialog; the exit
    // itself is made by trataExcecaoAtual.
    if (dynamic_cast<const Abortar*>(&E) || dynamic_cast<const FimPrograma*>(&E))
        return std::nullopt;
    const auto* x = dynamic_cast<const Excecao*>(&E);
    // The program's own exceptions carry their text as a QString; for others what() is read as
    // UTF-8.
    const QString msg = x ? x->mensagem() : QString::fromUtf8(E.what());
    const QString up = maiusculas(msg);

    std::optional<Resposta> r;
    // The first matching class decides, so a class derived from one tested here must be tested
    // before its base.
    if (const auto* c = dynamic_cast<const ErroClienteFirebird*>(&E)) {
        r = mensagemErroInterbase(c->codigo(), msg);
        if (!r)
            return std::nullopt;
    } else if (dynamic_cast<const ErroDataSet*>(&E)) {
        // The assignment inside the condition is intended: it keeps the answer and stops at the
        // first rule that gives one.
        for (const Regra& regra : regrasDataSet())
            if ((r = regra(msg, up)))
                break;
        if (!r)
            return std::nullopt;
    } else if (dynamic_cast<const ErroArquivoCorrompido*>(&E)) {
        // a broken file is nothing the user typed: its own message names the
        // file and what to do, the parser's detail after it
        r = info(msg);
        r->tipo = TipoDialogo::Aviso;
    } else if (dynamic_cast<const ErroTextoNaoGravavel*>(&E)) {
        // the message says which character and why
        r = info(QStringLiteral("O texto digitado não pode ser gravado na base de dados.\r") + msg);
    } else if (dynamic_cast<const ErroConversao*>(&E)) {
        r = info(QStringLiteral("Data ou Número Inválido.\r Verifique se os dados digitados estão dentro da faixa "
                                "permitida! O seguinte Erro Ocorreu: ")
                 + msg);
    } else {
        // Null for an exception that is not a database error; the test of b must come first, and
        // the text alone then decides.
        const auto* b = dynamic_cast<const ErroBanco*>(&E);
        r = outras(msg, up, b && b->conexaoPerdida());
    }
    // Each branch has either filled r or returned by now, so it can be read directly.
    if (reconectar)
        *reconectar = r->reconecta;
    return PedidoDialogo{r->titulo, r->texto, r->tipo, BotaoOK, BotaoNenhum};
}

TfrmAppException::TfrmAppException(QObject* dono) : QObject(dono)
{
    setObjectName(QStringLiteral("frmAppException"));
}

void TfrmAppException::instalar()
{
    // Further calls change nothing. The application object becomes the owner, so it must exist
    // before the first call.
    if (!g_handler)
        g_handler = new TfrmAppException(QCoreApplication::instance());
}

TfrmAppException* TfrmAppException::instancia()
{
    // Null until instalar has run.
    return g_handler;
}

void TfrmAppException::AppException(QObject*, const std::exception& E)
{
    // The message comes first and the reconnect after it, so the user has been told of the failure
    // before a further connection error can show its own dialog.
    try {
        bool reconectar = false;
        const std::optional<PedidoDialogo> p = resposta(E, &reconectar);
        if (p)
            dialogos().mostrar(*p);
        if (reconectar)
            reconecta();
    } catch (...) {
        // the handler of last resort has nobody to hand a failure to
    }
}

void TfrmAppException::AppExceptionDesconhecida(QObject*)
{
    try {
        // An exception outside std::exception has no text to read, so nothing follows the label.
        dialogos().mostrar({atencao, QStringLiteral("O seguinte erro ocorreu...\rErro: "), TipoDialogo::Erro,
                            BotaoOK, BotaoNenhum});
    } catch (...) {
    }
}

// Call it only from inside a catch block: the bare throw picks up the exception in flight, and
// with none active the program would terminate. The same holds for an exception that leaves this
// noexcept function, hence the catch-alls.
void trataExcecaoAtual(QObject* Sender) noexcept
{
    try {
        throw;
    } catch (const FimPrograma& e) {
        // Ends the event loop with the exception's own code; passed on to AppException it would
        // only be met with silence.
        QCoreApplication::exit(e.codigoSaida());
    } catch (const std::exception& e) {
        if (g_handler) {
            g_handler->AppException(Sender, e);
        } else if (!dynamic_cast<const Abortar*>(&e)) {
            // before the handler exists (the first data module being made):
            // the plain message
            try {
                const auto* x = dynamic_cast<const Excecao*>(&e);
                dialogos().mostrar({QString(), x ? x->mensagem() : QString::fromUtf8(e.what()), TipoDialogo::Erro,
                                    BotaoOK, BotaoNenhum});
            } catch (...) {
            }
        }
    } catch (...) {
        if (g_handler)
            g_handler->AppExceptionDesconhecida(Sender);
    }
}

// QApplication keeps referring to argc and argv, so both must outlive this object; argc is
// therefore passed by reference.
AplicacaoNorva::AplicacaoNorva(int& argc, char** argv) : QApplication(argc, argv) {}

bool AplicacaoNorva::notify(QObject* receptor, QEvent* evento)
{
    try {
        // The result is kept because entregue must run after the delivery. If the delivery throws,
        // entregue is skipped and the screen still counts as being shown, which is what repassa
        // tests in the catch below.
        const bool tratado = QApplication::notify(receptor, evento);
        RepasseDaExibicao::entregue(receptor, evento);
        return tratado;
    } catch (...) {
        // The same exception goes on to the caller of the delivery. Nested deliveries of one
        // showing each let it pass, until it reaches the code that showed the screen.
        if (RepasseDaExibicao::repassa(receptor, evento))
            throw;
        trataExcecaoAtual(receptor);
        // The exception has been dealt with, but the event is reported as not handled.
        return false;
    }
}

namespace {

/// The live repasses, the innermost last (a screen shown from a screen).
QList<RepasseDaExibicao*>& repasses()
{
    // Holds plain pointers to objects it does not own; each one enters in its constructor and must
    // leave in its destructor.
    static QList<RepasseDaExibicao*> lista;
    return lista;
}

} // namespace

// A null screen is accepted: the entry is listed but m_mostrando stays false, so it never lets
// anything through.
RepasseDaExibicao::RepasseDaExibicao(QWidget* tela) : m_tela(tela), m_mostrando(tela && !tela->isVisible())
{
    // a screen already on screen has no showing left to watch
    repasses().append(this);
}

RepasseDaExibicao::~RepasseDaExibicao()
{
    // Removed by address, so the order of destruction does not matter; an entry left behind would
    // be read by the next event that walks the list.
    repasses().removeOne(this);
}

// Decides whether an exception thrown during a delivery belongs to a showing in progress. For
// example, an error raised in an edit of a screen while show() runs passes through, but one raised
// by a later click there gets the dialog.
bool RepasseDaExibicao::repassa(const QObject* receptor, const QEvent* evento)
{
    // the events show() sends are sent, never spontaneous; a nested loop's
    // window-system events belong to whoever runs it
    if (evento->spontaneous() || !receptor || !receptor->isWidgetType())
        return false;
    // The widget test above is what makes this cast valid.
    const auto* w = static_cast<const QWidget*>(receptor);
    // One matching entry is enough, innermost or not. isAncestorOf looks only within the same
    // window, so a separate window opened from the screen is not covered by the screen's entry.
    for (const RepasseDaExibicao* r : std::as_const(repasses()))
        if (r->m_mostrando && r->m_tela && (w == r->m_tela || r->m_tela->isAncestorOf(w)))
            return true;
    return false;
}

void RepasseDaExibicao::entregue(const QObject* receptor, const QEvent* evento)
{
    // Nearly every event stops at this test, which matters because notify calls this after each
    // successful delivery.
    if (evento->type() != QEvent::Show || repasses().isEmpty())
        return;
    // The screen's own Show event ends the watch; those of its children do not. The receiver is
    // only compared by address, and there is no early exit, so all entries for the same screen are
    // closed together.
    for (RepasseDaExibicao* r : std::as_const(repasses()))
        if (r->m_tela == receptor)
            r->m_mostrando = false;
}
