// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// CPF and CNPJ validators: the check digits, the check of a text, the
// number and Valid properties, and the guard of a real line edit.
#include "echkcnpj.h"
#include "echkcpf.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {

// Returns the common base type so that one test body serves both documents. Any type other than
// CNPJ gives a CPF validator, so a misspelt type in a row would be tested as CPF.
std::unique_ptr<TEvCheckDocumento> novoValidador(const QString& tipo)
{
    if (tipo == QLatin1String("CNPJ"))
        return std::make_unique<TEvCheckCNPJ>();
    return std::make_unique<TEvCheckCPF>();
}

bool confere(const QString& tipo, const QString& S)
{
    return tipo == QLatin1String("CNPJ") ? TEvCheckCNPJ::IsValid(S) : TEvCheckCPF::IsValid(S);
}

/// Counts the focus-outs an edit's own exit handling sees: installed before
/// the validator is attached, it stands for the edit's earlier exit handler.
class SaidaAnterior : public QObject {
public:
    // Set back to 0 by init, because the object outlives the form of a single test.
    int saidas = 0;
    // Qt calls the filter installed last first, so one added later can hold back a focus-out
    // before it is counted here. Returning false lets the event go on to the edit.
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FocusOut)
            ++saidas;
        return false;
    }
};

void foca(QWidget* w)
{
    w->setFocus(Qt::OtherFocusReason);
    // Lets queued events run, so that the focus has settled before the caller checks it or sends
    // keys.
    QCoreApplication::processEvents();
}

} // namespace

// The first tests check the digits, texts and properties on their own; from guarda on, real focus
// changes between two edits show whether an exit is allowed. init and cleanup run around each data
// row, so each row gets a new form, zeroed counters and a beep that is counted instead of heard.
class TstEvCheck : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void verificadores_data();
    void verificadores();
    void isValid_data();
    void isValid();
    void propriedades_data();
    void propriedades();
    void guarda_data();
    void guarda();
    void trocaDeEdit();
    void validadorDestruido();
    void editDestruido();

private:
    // Parent of both edits, so deleting it deletes them too. The pointers m_a and m_b are then
    // stale until init sets them again.
    QWidget* m_form = nullptr;
    QLineEdit* m_a = nullptr;
    QLineEdit* m_b = nullptr;
    SaidaAnterior m_anteriorA;
    int m_bipes = 0;
};

void TstEvCheck::init()
{
    m_bipes = 0;
    // Bipe is static and so shared by the validators of both types. The lambda holds this test
    // object, which is why cleanup has to put another function back.
    TEvCheckDocumento::Bipe = [this] { ++m_bipes; };
    m_anteriorA.saidas = 0;
    m_form = new QWidget;
    auto* l = new QVBoxLayout(m_form);
    m_a = new QLineEdit(m_form);
    m_b = new QLineEdit(m_form);
    l->addWidget(m_a);
    l->addWidget(m_b);
    // Must come before any setAssociate, so that this filter counts as the older one.
    m_a->installEventFilter(&m_anteriorA);
    m_form->show();
    // Tab and focus events work reliably only in an active window, so the test waits for that
    // before going on.
    QVERIFY(QTest::qWaitForWindowActive(m_form));
}

void TstEvCheck::cleanup()
{
    // editDestruido has already deleted m_a itself; a deleted child leaves its parent's list, so
    // it is not deleted twice.
    delete m_form;
    m_form = nullptr;
    TEvCheckDocumento::Bipe = [] { QApplication::beep(); };
}

void TstEvCheck::verificadores_data()
{
    QTest::addColumn<QString>("tipo");
    // The digits without the two check digits: 9 for a CPF and 12 for a CNPJ.
    QTest::addColumn<QString>("base");
    QTest::addColumn<int>("k1");
    QTest::addColumn<int>("k2");
    // a remainder of 10 gives the check digit 0
    QTest::newRow("cpf comum") << "CPF" << "529982247" << 2 << 5;
    QTest::newRow("cpf outro") << "CPF" << "091390996" << 3 << 6;
    // The digits weighted 10 down to 2 add up to 199, and 1990 % 11 is 10, which is no single
    // digit and becomes 0.
    QTest::newRow("cpf resto 10 no primeiro") << "CPF" << "526018159" << 0 << 6;
    QTest::newRow("cpf resto 10 no segundo") << "CPF" << "768426846" << 5 << 0;
    // The first digit must enter the second sum as 0 and not as 10. The sum is then 254 and 2540 %
    // 11 = 10 gives 0; with 10 it would be 274 and give 1.
    QTest::newRow("cpf resto 10 nos dois") << "CPF" << "825067104" << 0 << 0;
    // The CNPJ weights run 5 to 2 and then 9 to 2. The sum is 214 and 2140 % 11 = 6; for the
    // second digit the sum is 230 and 2300 % 11 = 1.
    QTest::newRow("cnpj comum") << "CNPJ" << "114447770001" << 6 << 1;
    QTest::newRow("cnpj outro") << "CNPJ" << "083016613186" << 8 << 1;
    QTest::newRow("cnpj resto 10 no primeiro") << "CNPJ" << "280841485253" << 0 << 3;
    QTest::newRow("cnpj resto 10 no segundo") << "CNPJ" << "920831240234" << 9 << 0;
    QTest::newRow("cnpj resto 10 nos dois") << "CNPJ" << "002675112532" << 0 << 0;
}

void TstEvCheck::verificadores()
{
    QFETCH(QString, tipo);
    QFETCH(QString, base);
    QFETCH(int, k1);
    QFETCH(int, k2);
    const auto dv = tipo == QLatin1String("CNPJ") ? EChk::verificadoresCNPJ(base) : EChk::verificadoresCPF(base);
    QCOMPARE(dv.first, k1);
    QCOMPARE(dv.second, k2);
}

void TstEvCheck::isValid_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("S");
    QTest::addColumn<bool>("valido");
    // The rows fix the rules: dots, slashes, hyphens, underscores and spaces may stand anywhere,
    // while a comma, bracket, tab or letter makes the text invalid. A text with separators alone
    // counts as empty and is valid. A number of one repeated digit is invalid, even where its
    // check digits would agree.
    const struct {
        const char* nome;
        const char* tipo;
        // UTF-16, because one row ends in a digit five from another script. It would complete a
        // valid CPF if any Unicode digit were accepted, so just 0 to 9 may count.
        const char16_t* S;
        bool valido;
    } linhas[] = {
        {"cpf pontuado", "CPF", u"529.982.247-25", true},
        {"cpf sem pontuacao", "CPF", u"52998224725", true},
        {"cpf digito 0 por resto 10", "CPF", u"825.067.104-00", true},
        {"cpf resto 10 no primeiro", "CPF", u"526.018.159-06", true},
        {"cpf resto 10 no segundo", "CPF", u"768.426.846-50", true},
        {"cpf separadores fora do lugar", "CPF", u"5/29_98 2.2-4725", true},
        {"cpf com brancos de mascara", "CPF", u" 529.982.247-25 ", true},
        {"cpf sublinhados e barras", "CPF", u"529_982_247/25", true},
        {"cpf primeiro digito errado", "CPF", u"529.982.247-35", false},
        {"cpf segundo digito errado", "CPF", u"529.982.247-24", false},
        {"cpf digitos trocados", "CPF", u"529.982.247-52", false},
        {"cpf base alterada", "CPF", u"529.982.248-25", false},
        {"cpf todos iguais", "CPF", u"111.111.111-11", false},
        {"cpf todos zeros", "CPF", u"000.000.000-00", false},
        {"cpf 10 digitos", "CPF", u"529.982.247-2", false},
        {"cpf 12 digitos", "CPF", u"529.982.247-250", false},
        {"cpf dado um cnpj valido", "CPF", u"11.444.777/0001-61", false},
        {"cpf com letra", "CPF", u"529.982.247-25a", false},
        {"cpf com virgula", "CPF", u"529,982,247-25", false},
        {"cpf com parentese", "CPF", u"(529.982.247-25)", false},
        {"cpf com tab", "CPF", u"529.982.247-25\t", false},
        {"cpf digito nao latino", "CPF", u"529.982.247-2\u0665", false},
        {"cpf vazio", "CPF", u"", true},
        {"cpf mascara vazia", "CPF", u"..-", true},
        {"cpf mascara de brancos", "CPF", u"   .   .   -  ", true},
        {"cpf mascara de sublinhados", "CPF", u"___.___.___-__", true},
        {"cpf so letra", "CPF", u"x", false},
        {"cnpj pontuado", "CNPJ", u"11.444.777/0001-61", true},
        {"cnpj sem pontuacao", "CNPJ", u"11444777000161", true},
        {"cnpj digitos 0 por resto 10", "CNPJ", u"00.267.511/2532-00", true},
        {"cnpj resto 10 no primeiro", "CNPJ", u"28.084.148/5253-03", true},
        {"cnpj resto 10 no segundo", "CNPJ", u"92.083.124/0234-90", true},
        {"cnpj outro", "CNPJ", u"08.301.661/3186-81", true},
        {"cnpj separadores fora do lugar", "CNPJ", u"114_4477 7.0001/61", true},
        {"cnpj primeiro digito errado", "CNPJ", u"11.444.777/0001-71", false},
        {"cnpj segundo digito errado", "CNPJ", u"11.444.777/0001-62", false},
        {"cnpj base alterada", "CNPJ", u"11.444.777/0002-61", false},
        {"cnpj todos zeros", "CNPJ", u"00.000.000/0000-00", false},
        {"cnpj todos iguais", "CNPJ", u"77.777.777/7777-77", false},
        {"cnpj 13 digitos", "CNPJ", u"11.444.777/0001-6", false},
        {"cnpj 15 digitos", "CNPJ", u"11.444.777/0001-610", false},
        {"cnpj dado um cpf valido", "CNPJ", u"529.982.247-25", false},
        {"cnpj com letra", "CNPJ", u"11.444.777/0001-6A", false},
        {"cnpj com virgula", "CNPJ", u"11,444,777/0001-61", false},
        {"cnpj vazio", "CNPJ", u"", true},
        {"cnpj mascara vazia", "CNPJ", u"  .   .   /    -  ", true},
    };
    for (const auto& l : linhas)
        QTest::newRow(l.nome) << QString::fromLatin1(l.tipo) << QString::fromUtf16(l.S) << l.valido;
}

void TstEvCheck::isValid()
{
    QFETCH(QString, tipo);
    QFETCH(QString, S);
    QFETCH(bool, valido);
    QCOMPARE(confere(tipo, S), valido);
    // the check neither reads nor changes the number held
    auto v = novoValidador(tipo);
    // The property has the same name as the type, CPF or CNPJ, so the test reaches it by that
    // string on either class.
    QCOMPARE(v->property(qPrintable(tipo)).toString(), QString());
    // A new validator is not Valid although IsValid accepts an empty text: the state starts as
    // false and not as the result of a check.
    QVERIFY(!v->Valid());
}

void TstEvCheck::propriedades_data()
{
    // steps: "N=<text>" writes the number property, "V=1"/"V=0" writes Valid
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QStringList>("passos");
    QTest::addColumn<bool>("valido");
    QTest::newRow("cpf novo") << "CPF" << QStringList{} << false;
    // Writing the text already held is no change and starts no check, so Valid keeps its first
    // value, false.
    QTest::newRow("cpf vazio no novo nao muda nada") << "CPF" << QStringList{"N="} << false;
    QTest::newRow("cpf valido") << "CPF" << QStringList{"N=529.982.247-25"} << true;
    QTest::newRow("cpf invalido depois de valido")
        << "CPF" << QStringList{"N=529.982.247-25", "N=529.982.247-26"} << false;
    // Here the empty text does differ from the one held, so it is checked, and empty counts as
    // valid.
    QTest::newRow("cpf vazio depois de invalido") << "CPF" << QStringList{"N=123", "N="} << true;
    QTest::newRow("cpf mesmo numero com outra pontuacao")
        << "CPF" << QStringList{"N=52998224725", "N=529.982.247-25"} << true;
    // Writing Valid on a new validator ends in true, which agrees with a check of the empty number
    // it holds.
    QTest::newRow("cpf Valid true no novo") << "CPF" << QStringList{"V=1"} << true;
    QTest::newRow("cpf Valid true e depois o vazio") << "CPF" << QStringList{"V=1", "N="} << true;
    // The value written to Valid is not kept; the number held decides. Writing false over a valid
    // number leaves true, and the row after this one shows the opposite case.
    QTest::newRow("cpf Valid false com numero valido")
        << "CPF" << QStringList{"N=529.982.247-25", "V=0"} << true;
    QTest::newRow("cpf Valid true com numero invalido")
        << "CPF" << QStringList{"N=529.982.247-26", "V=1"} << false;
    QTest::newRow("cnpj novo") << "CNPJ" << QStringList{} << false;
    QTest::newRow("cnpj vazio no novo nao muda nada") << "CNPJ" << QStringList{"N="} << false;
    QTest::newRow("cnpj valido") << "CNPJ" << QStringList{"N=11.444.777/0001-61"} << true;
    // Writing the same formatted text of 18 characters twice must not lose the result of the first
    // check.
    QTest::newRow("cnpj 18 caracteres e depois o mesmo")
        << "CNPJ" << QStringList{"N=11.444.777/0001-61", "N=11.444.777/0001-61"} << true;
    QTest::newRow("cnpj cpf valido") << "CNPJ" << QStringList{"N=529.982.247-25"} << false;
    QTest::newRow("cnpj Valid false com numero valido")
        << "CNPJ" << QStringList{"N=11.444.777/0001-61", "V=0"} << true;
}

void TstEvCheck::propriedades()
{
    QFETCH(QString, tipo);
    QFETCH(QStringList, passos);
    QFETCH(bool, valido);
    auto v = novoValidador(tipo);
    QString ultimo;
    for (const QString& p : passos) {
        // Skips the two characters of the step's prefix, so that "N=" alone gives an empty text.
        const QString valor = p.mid(2);
        if (p.startsWith(QLatin1String("N="))) {
            // setProperty returns true only for a declared property. A missing or renamed one
            // would become a dynamic property, return false and fail here.
            QVERIFY(v->setProperty(qPrintable(tipo), valor));
            ultimo = valor;
        } else {
            QVERIFY(v->setProperty("Valid", valor == QLatin1String("1")));
        }
    }
    // The text is held as last written, with its punctuation and even when invalid. Steps that
    // write Valid do not touch it.
    QCOMPARE(v->property(qPrintable(tipo)).toString(), ultimo);
    QCOMPARE(v->property("Valid").toBool(), valido);
}

void TstEvCheck::guarda_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("mascara");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("comOnError");
    QTest::addColumn<bool>("peloMouse");
    QTest::addColumn<bool>("sai");
    const QString semMascara;
    // In a Qt mask 0 allows a digit without requiring it, so the mask itself accepts a partly
    // filled text and the decision is left to the validator. The part after the semicolon sets the
    // blank character.
    const QString mascaraCPF = QStringLiteral("000.000.000-00;_");
    QTest::newRow("valido sai pelo tab") << "CPF" << semMascara << "529.982.247-25" << true << false << true;
    QTest::newRow("valido sai pelo mouse") << "CPF" << semMascara << "52998224725" << false << true << true;
    QTest::newRow("vazio sai") << "CPF" << semMascara << "" << false << false << true;
    // With this mask an empty edit still returns its separators as text, and that must count as
    // empty.
    QTest::newRow("mascara vazia sai") << "CPF" << mascaraCPF << "" << false << false << true;
    QTest::newRow("mascara valida sai") << "CPF" << mascaraCPF << "52998224725" << false << true << true;
    // Eight digits satisfy the mask but are too few for a CPF, so the focus stays.
    QTest::newRow("mascara incompleta fica") << "CPF" << mascaraCPF << "52998224" << false << false << false;
    QTest::newRow("digito errado com OnError") << "CPF" << semMascara << "529.982.247-26" << true << false << false;
    QTest::newRow("digito errado bipa") << "CPF" << semMascara << "529.982.247-26" << false << true << false;
    QTest::newRow("todos iguais") << "CPF" << semMascara << "111.111.111-11" << false << false << false;
    QTest::newRow("letra") << "CPF" << semMascara << "529.982.247-2x" << true << true << false;
    QTest::newRow("cnpj valido") << "CNPJ" << semMascara << "11.444.777/0001-61" << false << false << true;
    QTest::newRow("cnpj errado") << "CNPJ" << semMascara << "11.444.777/0001-60" << true << false << false;
}

void TstEvCheck::guarda()
{
    QFETCH(QString, tipo);
    QFETCH(QString, mascara);
    QFETCH(QString, texto);
    QFETCH(bool, comOnError);
    QFETCH(bool, peloMouse);
    QFETCH(bool, sai);
    auto v = novoValidador(tipo);
    QList<QObject*> erros;
    if (comOnError)
        v->OnError = [&](QObject* Sender) { erros.append(Sender); };
    v->setAssociate(m_a);
    QCOMPARE(v->property("Associate").value<QLineEdit*>(), m_a);
    m_a->setInputMask(mascara);
    m_a->setText(texto);
    // Created after the text is set and before the focus moves, so that it records just the exit
    // under test.
    QSignalSpy terminou(m_a, &QLineEdit::editingFinished);
    foca(m_a);
    QVERIFY(m_a->hasFocus());
    // Clears any selection first, so that the one checked after a refused exit must come from the
    // validator.
    m_a->deselect();

    if (peloMouse)
        QTest::mouseClick(m_b, Qt::LeftButton);
    else
        QTest::keyClick(m_a, Qt::Key_Tab);
    // Gives the focus time to settle before the result is read.
    QCoreApplication::processEvents();

    QCOMPARE(QApplication::focusWidget(), sai ? m_b : m_a);
    // A refused exit must stay hidden from the earlier handler, while an allowed one must reach it
    // exactly once.
    QCOMPARE(m_anteriorA.saidas, sai ? 1 : 0);
    if (sai) {
        QCOMPARE(m_bipes, 0);
        QVERIFY(erros.isEmpty());
        // With a mask QLineEdit also makes editingFinished depend on the mask, so the count is
        // checked just for plain edits.
        if (mascara.isEmpty())
            QCOMPARE(terminou.count(), 1);
    } else {
        QCOMPARE(terminou.count(), 0);
        QCOMPARE(erros, comOnError ? QList<QObject*>{m_a} : QList<QObject*>{});
        // OnError takes the place of the beep: an exit is reported by one or the other, not both.
        QCOMPARE(m_bipes, comOnError ? 0 : 1);
        // A refused exit selects the whole text for retyping. It is compared with displayText,
        // which includes the mask's blanks.
        QCOMPARE(m_a->selectedText(), m_a->displayText());
        // the next exit is checked again
        QTest::keyClick(m_a, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), m_a);
        // One report per attempt, whichever way it is made, so two refused exits add up to 2.
        QCOMPARE(m_bipes + erros.size(), 2);
    }
    // the exit check leaves the number held and Valid alone
    QCOMPARE(v->property(qPrintable(tipo)).toString(), QString());
    // The text of the edit is checked without being stored in the validator, so leaving an edit
    // does not fill the number property.
    QVERIFY(!v->Valid());
}

void TstEvCheck::trocaDeEdit()
{
    TEvCheckCPF v;
    v.setAssociate(m_a);
    v.setAssociate(m_a); // the same edit again changes nothing
    v.setAssociate(m_b);
    QCOMPARE(v.Associate(), m_b);
    // Both texts are invalid, so whether the focus can leave an edit shows directly whether that
    // edit is guarded.
    m_a->setText(QStringLiteral("123"));
    m_b->setText(QStringLiteral("456"));
    foca(m_a);
    QTest::keyClick(m_a, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), m_b); // the first edit is free again
    // The count of 1 shows that the earlier handler receives the focus-out again once the
    // validator has moved on.
    QCOMPARE(m_anteriorA.saidas, 1);
    QCOMPARE(m_bipes, 0);
    QTest::keyClick(m_b, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), m_b); // the second is guarded
    QCOMPARE(m_bipes, 1);
    // A null edit detaches the validator: the same key that was refused just above now moves the
    // focus, and no beep is added.
    v.setAssociate(nullptr);
    QTest::keyClick(m_b, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), m_a);
    QCOMPARE(m_bipes, 1);
}

void TstEvCheck::validadorDestruido()
{
    auto v = std::make_unique<TEvCheckCNPJ>();
    v->setAssociate(m_a);
    m_a->setText(QStringLiteral("1"));
    // The validator goes first while the edit lives on, so it has to give up its hold on the edit
    // when destroyed. Otherwise the invalid text "1" would still keep the focus.
    v.reset();
    foca(m_a);
    QTest::keyClick(m_a, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), m_b);
    QCOMPARE(m_anteriorA.saidas, 1);
    QCOMPARE(m_bipes, 0);
}

void TstEvCheck::editDestruido()
{
    TEvCheckCPF v;
    v.setAssociate(m_a);
    // The reverse order: the edit goes first, and the validator's reference must turn null by
    // itself, so that the next setAssociate does not reach for a deleted edit.
    delete m_a;
    m_a = nullptr;
    QVERIFY(!v.Associate());
    v.setAssociate(m_b); // nothing left to give back
    QCOMPARE(v.Associate(), m_b);
}

// Provides the QApplication on which the focus checks and the beep restored by cleanup depend.
QTEST_MAIN(TstEvCheck)
#include "tst_echkcpf.moc"
