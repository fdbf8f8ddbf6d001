// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The shared routines: values, dialogs, browse and edit looks, grid sort,
// word filter and the dimming backdrops.
#include "cadastrocomum.h"
#include "clientdataset.h"
#include "dialogosroteirizados.h"
#include "excecoes.h"
#include "funcoes.h"
#include "trataerros.h"
#include "uappexception.h"
#include "ufundo.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>

namespace {

// Leaves the length at 0 for types that need none, as the integer IDADE in ordenaGrid; only the
// text fields pass one.
CampoDef campo(const QString& nome, TipoCampo tipo, int tamanho = 0)
{
    CampoDef c;
    c.nome = nome;
    c.tipo = tipo;
    c.tamanho = tamanho;
    return c;
}

/// A screen that closes itself with a result once shown; optionally opens
/// another screen over itself first.
class TelaTeste : public QDialog {
public:
    // A result of 0 means closing the screen as a user would, instead of ending it with a chosen
    // code. The callback runs inside the screen's own event loop, so a screen it opens is really
    // nested over this one.
    explicit TelaTeste(int resultado, std::function<void()> aoMostrar = {})
        : m_resultado(resultado), m_aoMostrar(std::move(aoMostrar))
    {
    }
    // The timer is queued before the base exec starts its loop, so it can fire only once that loop
    // runs. Without it the modal loop would wait for a user.
    int exec() override
    {
        QTimer::singleShot(0, this, [this] {
            if (m_aoMostrar)
                m_aoMostrar();
            // close() goes through the dialog's rejection, so exec returns the cancel result;
            // fundoAninhado relies on this to expect mrCancel.
            if (m_resultado == 0)
                close();
            else
                done(m_resultado);
        });
        return QDialog::exec();
    }

private:
    int m_resultado;
    std::function<void()> m_aoMostrar;
};

// Fails before QDialog::exec is reached: no event loop starts and the exception comes straight out
// of the exec call, not through event delivery.
class TelaQueFalha : public QDialog {
public:
    int exec() override
    {
        throw Excecao(QStringLiteral("sem dados"));
    }
};

/// A screen whose show handler fails, as a screen that cannot open its data.
class ExibicaoQueFalha : public QDialog {
protected:
    // The base handler runs first, so the throw happens in the middle of being shown. The
    // exception leaves through Qt's event delivery, which is why the test needs the program's own
    // application object.
    void showEvent(QShowEvent* e) override
    {
        QDialog::showEvent(e);
        throw Excecao(QStringLiteral("sem dados"));
    }
};

/// A registration screen whose data cannot be opened when it shows.
class CadastroSemDados : public TFrmCadastro {
public:
    CadastroSemDados() : TFrmCadastro(nullptr) {}

protected:
    // Called by the base screen, not by the test. The error carries several message parts, as a
    // failed query would, and must still end without a dialog.
    void abreDados() override
    {
        throw ErroBanco(335544569, {QStringLiteral("Dynamic SQL Error"), QStringLiteral("SQL error code = -206"),
                                    QStringLiteral("Column unknown"), QStringLiteral("TIPO")});
    }
    // This and the two overrides below do nothing, so opening the data is the only step of this
    // screen that can fail.
    void navegaDados(const QString&) override {}
    void fechaDados() override {}
    void atualizaControles() override {}
};

/// A screen one of whose handlers fails once it is on screen; it is then
/// closed with mrOk.
class TelaQueFalhaDepois : public QDialog {
public:
    bool abertaDepoisDoErro = false;
    // Two zero timers are queued in order: the first throws, the second looks at the screen and
    // ends it. The second runs only if the event loop outlives the exception, so mrOk from exec is
    // itself part of the proof.
    int exec() override
    {
        QTimer::singleShot(0, this, [] { throw Excecao(QStringLiteral("depois de mostrar")); });
        QTimer::singleShot(0, this, [this] {
            // Read before done(), which hides the screen and would make the answer false in every
            // case.
            abertaDepoisDoErro = isVisible();
            done(mrOk);
        });
        return QDialog::exec();
    }
};

/// Closes a screen with result 99 should it ever be seen on screen, so a
/// test that expects it never shown ends instead of waiting on it.
class VigiaTela : public QObject {
public:
    // Polls instead of filtering events, so it leaves the delivery of the show event, which is
    // under test, untouched.
    explicit VigiaTela(QDialog* tela) : m_tela(tela)
    {
        // The timer is a child of the watcher and stops with it at the end of the test.
        auto* t = new QTimer(this);
        t->setInterval(10);
        connect(t, &QTimer::timeout, this, [this] {
            if (m_tela && m_tela->isVisible()) {
                apareceu = true;
                // 99 differs from mrOk and mrCancel, so a screen ended from here also fails the
                // comparison of results.
                m_tela->done(99);
            }
        });
        t->start();
    }
    bool apareceu = false;

private:
    // Becomes null when the dialog is destroyed. The test frees its screen while the watcher's
    // timer is still running, and a plain pointer would then dangle.
    QPointer<QDialog> m_tela;
};

} // namespace

// Each slot with a _data partner runs once per row of it, the others once. Rows share no locals,
// but the backdrop pointers are global, so the backdrop tests check at their end that they are
// null again.
class TstFuncoes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void arredonda_data();
    void arredonda();
    void ultimoDiaMes_data();
    void ultimoDiaMes();
    void dataVazia_data();
    void dataVazia();
    void somenteDigitos();
    void versao();
    void montaFiltroLike_data();
    void montaFiltroLike();
    void dialogos_data();
    void dialogos();
    void looks();
    void ordenaGrid();
    void fundoAninhado();
    void fundoSextoNivel();
    void fundoTelaQueFalha_data();
    void fundoTelaQueFalha();
    void fundoErroDepoisDeMostrar();
    void executaPrograma();
};

// Halves go away from zero, judged on the value the double really holds. 0.125 is exact in binary,
// so two places give 0.13; 2.675 is stored slightly below the half, so it gives 2.67. Rounding to
// even would turn 2.5 into 2 and fail here.
void TstFuncoes::arredonda_data()
{
    QTest::addColumn<double>("valor");
    QTest::addColumn<int>("casas");
    QTest::addColumn<double>("esperado");
    QTest::newRow("meio sobe") << 0.5 << 0 << 1.0;
    QTest::newRow("2.5 sobe (não par)") << 2.5 << 0 << 3.0;
    QTest::newRow("negativo afasta do zero") << -2.5 << 0 << -3.0;
    QTest::newRow("0.125 exato") << 0.125 << 2 << 0.13;
    QTest::newRow("2.675 binário abaixo") << 2.675 << 2 << 2.67;
    QTest::newRow("margem 1025") << 0.5 << 0 << 1.0;
    QTest::newRow("nove em cadeia") << 9.995 << 2 << 9.99; // 9.995 is below the half in binary
    // Just above the half, so the carry runs through both nines: 9.9951 becomes 10.00.
    QTest::newRow("9.9951") << 9.9951 << 2 << 10.0;
    QTest::newRow("sem casas a perder") << 12.34 << 4 << 12.34;
}

void TstFuncoes::arredonda()
{
    QFETCH(double, valor);
    QFETCH(int, casas);
    QFETCH(double, esperado);
    // For doubles QCOMPARE allows a tiny relative difference, so the result need not match the
    // literal to the last bit.
    QCOMPARE(Arredonda(valor, casas), esperado);
}

void TstFuncoes::ultimoDiaMes_data()
{
    QTest::addColumn<int>("mes");
    QTest::addColumn<int>("ano");
    QTest::addColumn<int>("dia");
    QTest::newRow("fev 2021") << 2 << 2021 << 28;
    QTest::newRow("fev 2020") << 2 << 2020 << 29;
    // 1900 divides by 4 and by 100 but not by 400, so it is no leap year; testing only for
    // division by 4 would give 29.
    QTest::newRow("fev 1900") << 2 << 1900 << 28;
    QTest::newRow("dez 2020") << 12 << 2020 << 31;
    QTest::newRow("abr") << 4 << 2020 << 30;
}

void TstFuncoes::ultimoDiaMes()
{
    QFETCH(int, mes);
    QFETCH(int, ano);
    QFETCH(int, dia);
    QCOMPARE(UltimoDiaMes(mes, ano), dia);
}

// An empty date has many spellings: the blank edit mask, zeros, and day zero of the date type,
// 30/12/1899, in either order of day and month and with or without separators.
void TstFuncoes::dataVazia_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("vazia");
    QTest::newRow("máscara vazia") << QStringLiteral("  /  /    ") << true;
    QTest::newRow("data zero") << QStringLiteral("30/12/1899") << true;
    QTest::newRow("data zero com pontos") << QStringLiteral("30.12.1899") << true;
    QTest::newRow("americana") << QStringLiteral("12/30/1899") << true;
    QTest::newRow("zeros") << QStringLiteral("00/00/0000") << true;
    QTest::newRow("só dígitos") << QStringLiteral("00000000") << true;
    QTest::newRow("vazio") << QString() << true;
    QTest::newRow("barras") << QStringLiteral("//") << true;
    // Tab and line ends around the digits do not keep the text from being recognised.
    QTest::newRow("com tab") << QStringLiteral("\t30121899\r\n") << true;
    QTest::newRow("data real") << QStringLiteral("01/01/2020") << false;
    // A single blank between the slashes is neither the full mask nor the bare slashes, so the
    // text counts as filled.
    QTest::newRow("uma barra a mais") << QStringLiteral("/ /") << false;
}

void TstFuncoes::dataVazia()
{
    QFETCH(QString, texto);
    QFETCH(bool, vazia);
    QCOMPARE(DataVazia(texto), vazia);
}

void TstFuncoes::somenteDigitos()
{
    // The result stays text, so the leading zero survives; a number would lose it.
    QCOMPARE(SomenteDigitos(QStringLiteral("05.132.874/0001-16")), QStringLiteral("05132874000116"));
    QCOMPARE(SomenteDigitos(QString()), QString());
    QCOMPARE(SomenteDigitos(QStringLiteral("-12,5 x")), QStringLiteral("125"));
    QCOMPARE(SomenteDigitos(QStringLiteral("²³")), QString()); // superscripts are no digits
    // A lone carriage return, the same break the messages use; dialogos checks that it turns into
    // a line feed on screen.
    QCOMPARE(QuebraLinha(), QStringLiteral("\r"));
    // The two choices may differ in type, so the result is a QVariant and the comparison checks
    // the type along with the value.
    QCOMPARE(IIF(true, 1, QStringLiteral("b")), QVariant(1));
    QCOMPARE(IIF(false, 1, QStringLiteral("b")), QVariant(QStringLiteral("b")));
}

void TstFuncoes::versao()
{
    const QString v = VersaoExecutavel();
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$")).match(v).hasMatch(), qPrintable(v));
    QCOMPARE(VersaoExecutavel(QStringLiteral("NOR-VA")), QStringLiteral("NOR-VA (") + v + QLatin1Char(')'));
    // A label of blanks counts as no label: the bare version comes back, without parentheses.
    QCOMPARE(VersaoExecutavel(QStringLiteral("  ")), v);
}

// Each letter becomes a pair of both cases, so the match ignores case without UPPER. The first
// word is anchored at the start of the field; later ones get a leading % and may stand anywhere.
void TstFuncoes::montaFiltroLike_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("tamanho");
    QTest::addColumn<QStringList>("padroes"); // per word; empty: the word finds nothing
    QTest::newRow("palavras") << "jo; si" << 0 << QStringList{"[Jj][Oo]%", "%[Ss][Ii]%"};
    // a quote typed by the user is a value, never SQL
    QTest::newRow("aspa e acento") << "d'ávila" << 0 << QStringList{"[Dd]'[Áá][Vv][Ii][Ll][Aa]%"};
    // No word still gives one condition, whose lone % lets any text through.
    QTest::newRow("vazio") << "" << 0 << QStringList{"%"};
    // with the field's length each word is cut to it, its wildcards kept
    QTest::newRow("cortadas") << "abcdefgh;ijklmn;op" << 6
                              << QStringList{"[Aa][Bb][Cc][Dd][Ee][Ff]%", "%[Ii][Jj][Kk][Ll][Mm][Nn]%", "%[Oo][Pp]%"};
    // The capitals of these two letters do not exist in WIN1252, so each stays a single character
    // instead of a pair.
    QTest::newRow("maiúscula fora do WIN1252") << "ƒµ" << 0 << QStringList{"ƒµ%"};
    QTest::newRow("as duas no WIN1252") << "ÿŠœ" << 0 << QStringList{"[Ÿÿ][Šš][Œœ]%"};
    // % and _ are wildcards in SIMILAR TO; typed by the user they are escaped and match
    // themselves. Digits have no case and get no brackets.
    QTest::newRow("operadores") << "100%_x" << 0 << QStringList{"100\\%\\_[Xx]%"};
    QTest::newRow("mais operadores") << "[a](b)|*+?{}^-\\" << 0
                                     << QStringList{"\\[[Aa]\\]\\([Bb]\\)\\|\\*\\+\\?\\{\\}\\^\\-\\\\%"};
    // A word the character set cannot hold can match nothing. It keeps its place in the numbering:
    // the third word still binds FILTRO_LIKE_3, and FILTRO_LIKE_2 does not exist.
    QTest::newRow("fora do WIN1252") << "jo;Ω;si" << 0 << QStringList{"[Jj][Oo]%", "", "%[Ss][Ii]%"};
}

void TstFuncoes::montaFiltroLike()
{
    QFETCH(QString, texto);
    QFETCH(int, tamanho);
    QFETCH(QStringList, padroes);
    const FiltroLike f = MontaFiltroLike(QStringLiteral("NOME"), texto, tamanho);
    // the engine's UPPER is never used, and nothing typed is in the SQL: its
    // one quoted text is the escape character
    QVERIFY(!f.condicao.contains(QStringLiteral("UPPER")));
    // The escape clauses are taken out first, as their quotes are legitimate; a quote left over
    // would mean typed text had reached the SQL.
    QVERIFY(!QString(f.condicao).remove(QStringLiteral(" ESCAPE '\\'")).contains(QLatin1Char('\'')));
    // Splitting is reliable because the words travel as parameters, so an AND typed by the user
    // could not appear here.
    const QStringList condicoes = f.condicao.split(QStringLiteral(" AND "));
    QCOMPARE(condicoes.size(), padroes.size());
    for (int i = 0; i < padroes.size(); ++i) {
        const QString nome = QStringLiteral("FILTRO_LIKE_%1").arg(i + 1);
        if (padroes[i].isEmpty()) {
            // An always false condition, joined by AND, empties the whole result, so one
            // impossible word is enough to find nothing.
            QCOMPARE(condicoes[i], QStringLiteral("1 = 0"));
            QVERIFY(!f.parametros.contem(nome));
            continue;
        }
        const QString inicio = QStringLiteral("NOME SIMILAR TO CAST(:") + nome + QStringLiteral(" AS VARCHAR(");
        QVERIFY2(condicoes[i].startsWith(inicio), qPrintable(condicoes[i]));
        QVERIFY(condicoes[i].endsWith(QStringLiteral(" ESCAPE '\\'")));
        QCOMPARE(f.parametros.valor(nome).toString(), padroes[i]);
        // the parameter has room for its pattern
        const int largura = condicoes[i].section(QStringLiteral("VARCHAR("), 1).section(QLatin1Char(')'), 0, 0).toInt();
        // The pattern is much longer than the word: jo becomes [Jj][Oo]%, 9 characters for 2. A
        // cast sized by the word would be too narrow for it.
        QVERIFY(largura >= padroes[i].size());
    }
}

void TstFuncoes::dialogos_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("titulo");
    QTest::newRow("aviso") << int(TipoDialogo::Aviso) << QStringLiteral("Aviso");
    QTest::newRow("erro") << int(TipoDialogo::Erro) << QStringLiteral("Erro");
    QTest::newRow("informação") << int(TipoDialogo::Informacao) << QStringLiteral("Informação");
    QTest::newRow("confirmação") << int(TipoDialogo::Confirmacao) << QStringLiteral("Confirmação");
}

void TstFuncoes::dialogos()
{
    QFETCH(int, tipo);
    QFETCH(QString, titulo);
    // Must exist before the first dialog call, so that the requests are recorded here and answered
    // without a user.
    DialogosRoteirizados d;
    d.responder({BotaoNao});
    // The scripted answer is No while the default button is Yes, so a result taken from the
    // default would show up as an error.
    QCOMPARE(Pergunta(QStringLiteral("Continua?"), TipoDialogo(tipo), BotaoSim | BotaoNao, BotaoSim), int(mrNo));
    MensagemOK(QStringLiteral("linha 1\rlinha 2"), TipoDialogo(tipo));
    QCOMPARE(d.pedidos().size(), 2);
    QCOMPARE(d.pedidos()[0].titulo, titulo);
    QCOMPARE(d.pedidos()[0].botaoPadrao, int(BotaoSim));
    QCOMPARE(d.pedidos()[1].botoes, int(BotaoOK));
    QCOMPARE(textoNaTela(d.pedidos()[1].texto), QStringLiteral("linha 1\nlinha 2"));
}

// One form goes through the browse look and then the edit look. What happens to each control
// depends on its class role, its tag and, for buttons, its object name; the set holds one control
// per rule, and most must flip between the two looks.
void TstFuncoes::looks()
{
    QWidget form;
    auto* edit = new QLineEdit(QStringLiteral("texto"), &form);
    papelWidget(edit, "TEdit");
    auto* edit99 = new QLineEdit(QStringLiteral("fica"), &form);
    // Tag 99 keeps an edit enabled and its text intact in the browse look; the edit look clears it
    // all the same.
    papelWidget(edit99, "TEdit", 99);
    auto* grid = new QTableView(&form);
    papelWidget(grid, "TDBGrid", 99); // grids follow their class whatever the tag
    auto* bitOk = new QPushButton(&form);
    bitOk->setObjectName(QStringLiteral("BitOk"));
    papelWidget(bitOk, "TRzBitBtn", 66);
    auto* bitNovo = new QPushButton(&form);
    bitNovo->setObjectName(QStringLiteral("BitNovo"));
    papelWidget(bitNovo, "TRzBitBtn");
    auto* btnOkUpper = new QPushButton(&form);
    btnOkUpper->setObjectName(QStringLiteral("BtnOk"));
    papelWidget(btnOkUpper, "TBitBtn");
    auto* bitAmbos = new QPushButton(&form);
    bitAmbos->setObjectName(QStringLiteral("BitImprimir"));
    // With tag 3 the button stays enabled in both looks.
    papelWidget(bitAmbos, "TRzBitBtn", 3);
    auto* inverso = new QPushButton(&form);
    inverso->setObjectName(QStringLiteral("btnOK"));
    // Tag 2 outweighs the name here: the button is enabled while browsing and disabled while
    // editing, the reverse of BitOk.
    papelWidget(inverso, "TRzBitBtn", 2);
    auto* check = new QCheckBox(&form);
    // Tag 99 does not spare a check box: it is disabled in the browse look, unlike the edit with
    // the same tag.
    papelWidget(check, "TCheckBox", 99);

    ModoConsulta(&form);
    QVERIFY(!edit->isEnabled());
    QCOMPARE(edit->text(), QString());
    QVERIFY(edit99->isEnabled());
    QCOMPARE(edit99->text(), QStringLiteral("fica"));
    QVERIFY(grid->isEnabled());
    QVERIFY(!bitOk->isEnabled());
    QVERIFY(bitNovo->isEnabled());
    QVERIFY(btnOkUpper->isEnabled()); // the exact-name rule that follows enables it again
    QVERIFY(bitAmbos->isEnabled());
    QVERIFY(inverso->isEnabled());
    QVERIFY(!check->isEnabled());

    // Fresh text, so that the empty field expected below can only come from the edit look.
    edit99->setText(QStringLiteral("limpa"));
    ModoEdicao(&form);
    QVERIFY(edit99->isEnabled());
    QCOMPARE(edit99->text(), QString());
    QVERIFY(!grid->isEnabled());
    QVERIFY(bitOk->isEnabled());
    QVERIFY(!bitNovo->isEnabled());
    QVERIFY(!btnOkUpper->isEnabled());
    QVERIFY(bitAmbos->isEnabled());
    QVERIFY(!inverso->isEnabled());
    QVERIFY(check->isEnabled());
}

// The index name carries the whole sort state: idx, the field, then Asc or Dec. A repeated click
// on one field flips the direction; a click on another field starts ascending again.
void TstFuncoes::ordenaGrid()
{
    ClientDataSet ds;
    ds.definirCampos({campo(QStringLiteral("NOME"), TipoCampo::Texto, 20), campo(QStringLiteral("IDADE"), TipoCampo::Inteiro)});
    ds.criarDataSet();
    // Names and ages sort differently: Ana leads by name, Caio by name descending, and Bia by age
    // with 30, so the first record tells which order is in force.
    const QList<std::pair<QString, int>> linhas{{QStringLiteral("Bia"), 30}, {QStringLiteral("Ana"), 50}, {QStringLiteral("Caio"), 40}};
    for (const auto& [n, i] : linhas) {
        ds.acrescentar();
        ds.setCampo(QStringLiteral("NOME"), n);
        ds.setCampo(QStringLiteral("IDADE"), i);
        ds.postar();
    }
    // Moves to the first record before reading, since the cursor may be left elsewhere by the
    // appends or by a change of index.
    const auto primeiroNome = [&] {
        ds.primeiro();
        return ds.campo(QStringLiteral("NOME")).texto();
    };
    OrdenaGrid(&ds, QStringLiteral("NOME"));
    QCOMPARE(ds.indice(), QStringLiteral("idxNOMEAsc"));
    QCOMPARE(primeiroNome(), QStringLiteral("Ana"));
    OrdenaGrid(&ds, QStringLiteral("NOME"));
    QCOMPARE(ds.indice(), QStringLiteral("idxNOMEDec"));
    QCOMPARE(primeiroNome(), QStringLiteral("Caio"));
    OrdenaGrid(&ds, QStringLiteral("NOME"));
    QCOMPARE(ds.indice(), QStringLiteral("idxNOMEAsc"));
    OrdenaGrid(&ds, QStringLiteral("IDADE"));
    QCOMPARE(ds.indice(), QStringLiteral("idxIDADEAsc"));
    QCOMPARE(primeiroNome(), QStringLiteral("Bia"));

    // sorted by index field names on the clicked field: the click descends
    ClientDataSet ds2;
    ds2.definirCampos({campo(QStringLiteral("NOME"), TipoCampo::Texto, 20)});
    ds2.criarDataSet();
    ds2.setCamposIndice(QStringLiteral("NOME"));
    OrdenaGrid(&ds2, QStringLiteral("NOME"));
    QCOMPARE(ds2.indice(), QStringLiteral("idxNOMEDec"));
}

// The outer screen opens the picker from its own loop, so two backdrops are up at once. The picker
// ends first with mrOk, then the outer screen closes, and each call must return its own screen's
// result.
void TstFuncoes::fundoAninhado()
{
    DialogosRoteirizados d;
    int resultadoInterno = -1;
    bool doisNiveis = false;
    TelaTeste picker(mrOk);
    TelaTeste cadastro(0, [&] {
        resultadoInterno = MostraFormFundo(&picker);
        // Set only after the inner call has returned, so it proves that control came back to the
        // outer screen.
        doisNiveis = true;
    });
    const int r = MostraFormFundo(&cadastro);
    QVERIFY(doisNiveis);
    QCOMPARE(resultadoInterno, int(mrOk));
    QCOMPARE(r, int(mrCancel)); // simply closed
    QVERIFY(!FrmFundo && !FrmFundo2);
    QVERIFY(d.pedidos().isEmpty());
}

// Each screen opens the next from inside its loop, so the calls nest: levels 1 to 5 are shown, and
// the sixth call returns at once.
void TstFuncoes::fundoSextoNivel()
{
    QList<int> resultados;
    // The vector may reallocate while outer screens are still running; holding them by pointer
    // keeps the dialogs themselves in place.
    std::vector<std::unique_ptr<TelaTeste>> telas;
    std::function<void(int)> abre = [&](int nivel) {
        // nivel is captured by value because the callback runs later, from the event loop. The
        // rest is captured by reference and outlives all the screens.
        telas.push_back(std::make_unique<TelaTeste>(mrOk, [&, nivel] {
            if (nivel < 6)
                abre(nivel + 1);
        }));
        // The screen's pointer is taken before the call, while it is still the last element;
        // deeper levels append theirs during the call. The innermost call returns first, so
        // prepending leaves level 1 at the front and level 6 at the back.
        resultados.prepend(MostraFormFundo(telas.back().get()));
    };
    abre(1);
    QCOMPARE(resultados.size(), 6);
    QCOMPARE(resultados.first(), int(mrOk));
    QCOMPARE(resultados.last(), 0); // the sixth call: no level left, nothing shown
    QVERIFY(!FrmFundo && !FrmFundo5);
}

void TstFuncoes::fundoTelaQueFalha_data()
{
    QTest::addColumn<int>("tela");
    QTest::addColumn<bool>("sobreOutra"); // shown from a screen that is itself over a backdrop

    QTest::newRow("exibição que falha") << 0 << false;
    QTest::newRow("manipulador de exibição que falha") << 1 << false;
    QTest::newRow("cadastro cujos dados não abrem") << 2 << false;
    QTest::newRow("cadastro que falha sobre outra tela") << 2 << true;
}

// The failure may come from exec itself, from a show handler or from opening the data. In each
// case the caller gets mrCancel, as if the user had given up, and the backdrop level is released.
void TstFuncoes::fundoTelaQueFalha()
{
    QFETCH(int, tela);
    QFETCH(bool, sobreOutra);
    // the program's own application object delivers the events here, with its
    // exception handler installed, as in the program
    QVERIFY(qobject_cast<AplicacaoNorva*>(QCoreApplication::instance()));
    TfrmAppException::instalar();

    DialogosRoteirizados d;
    std::unique_ptr<QDialog> falha;
    if (tela == 0)
        falha = std::make_unique<TelaQueFalha>();
    else if (tela == 1)
        falha = std::make_unique<ExibicaoQueFalha>();
    else
        falha = std::make_unique<CadastroSemDados>();
    VigiaTela vigia(falha.get());

    // -1 is no result the call is expected to give, so a callback that never ran cannot pass for a
    // cancelled screen.
    int resultado = -1;
    bool segundoNivel = false;
    TelaTeste cadastro(mrOk, [&] {
        resultado = MostraFormFundo(falha.get());
        // Read while the outer screen is still open: the failed screen's backdrop must be gone as
        // soon as its call returns, not only when everything has closed.
        segundoNivel = FrmFundo2 != nullptr;
    });
    const int externo = sobreOutra ? MostraFormFundo(&cadastro) : -1;
    if (!sobreOutra)
        resultado = MostraFormFundo(falha.get());

    // no message, the screen never seen, mrCancel, and the level free again
    QVERIFY2(d.pedidos().isEmpty(), qPrintable(d.textos().join(QLatin1Char('|'))));
    QVERIFY(!vigia.apareceu);
    QVERIFY(!falha->isVisible());
    QCOMPARE(resultado, int(mrCancel));
    QVERIFY(!FrmFundo && !FrmFundo2);
    QVERIFY(!segundoNivel);
    // the screen it was shown from goes on and ends as it would
    if (sobreOutra)
        QCOMPARE(externo, int(mrOk));
    // the opener still frees the screen
    falha.reset();
    // A null screen also yields mrCancel, unlike the 0 given when no backdrop level is left.
    QCOMPARE(MostraFormFundo(nullptr), int(mrCancel));
}

void TstFuncoes::fundoErroDepoisDeMostrar()
{
    QVERIFY(qobject_cast<AplicacaoNorva*>(QCoreApplication::instance()));
    TfrmAppException::instalar();
    DialogosRoteirizados d;
    // once on screen, a screen's failing handler is the application handler's
    // business: its message, and the screen goes on until it is closed
    TelaQueFalhaDepois tela;
    // mrOk comes from the screen's own second timer, so the exception neither ended the screen nor
    // replaced its result.
    QCOMPARE(MostraFormFundo(&tela), int(mrOk));
    QVERIFY(tela.abertaDepoisDoErro);
    // Comparing the full list also proves that the message came exactly once.
    QCOMPARE(d.textos(), QStringList{QStringLiteral("O seguinte erro ocorreu...\rErro: depois de mostrar")});
    QVERIFY(!FrmFundo);
}

// A true result means the program was started; its work is checked separately through the file it
// creates.
void TstFuncoes::executaPrograma()
{
    QTemporaryDir dir;
    // the argument travels apart: a name with blanks and a quote is one argument, never a command
    const QString alvo = dir.filePath(QStringLiteral("um arquivo; rm -rf x'.txt"));
    QVERIFY(ExecutaPrograma(QStringLiteral("/usr/bin/touch"), {alvo}));
    // Waits for the file, since touch runs as a separate process and may finish after the call
    // returns.
    QTRY_VERIFY(QFileInfo::exists(alvo));
    // The path lies in the fresh temporary directory, so it cannot exist by chance; a program that
    // does not start must be reported as false.
    QVERIFY(!ExecutaPrograma(dir.filePath(QStringLiteral("nao-existe")), {}));
}

// Written out instead of using QTEST_MAIN, which would create a standard application; the backdrop
// tests check for this class and depend on how it delivers events.
int main(int argc, char* argv[])
{
    // the program's own application, whose event delivery guards every handler
    AplicacaoNorva app(argc, argv);
    // Declared after the application, so it is destroyed before it.
    TstFuncoes t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_funcoes.moc"
