// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// What the month calendar draws, read from its pixels: both month arrows,
// and the day names of the fixed row parted from each other.
#include "ecalendario.h"

#include <QImage>
#include <QLocale>
#include <QtTest>

namespace {

/// Pixels of a colour inside a rectangle of an image.
int contaCor(const QImage& img, const QRect& r, QRgb cor)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += img.pixel(x, y) == cor;
    return n;
}

/// Whether a column of pixels between two heights holds anything but the background.
bool colunaTemTexto(const QImage& img, int x, int topo, int base, QRgb fundo)
{
    for (int y = topo; y <= base; ++y)
        if (img.pixel(x, y) != fundo)
            return true;
    return false;
}

} // namespace

class TstCalendarioDesenho : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void setasDoMes();
    void nomesDosDiasSeparados_data();
    void nomesDosDiasSeparados();
};

void TstCalendarioDesenho::initTestCase()
{
    // the program's locale, whose short day names end in a dot
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
}

void TstCalendarioDesenho::setasDoMes()
{
    TFrmDateEdCal c;
    c.prepara(nullptr, QDate(2020, 1, 15), false, {});
    c.show();
    QVERIFY(QTest::qWaitForWindowExposed(&c));
    QWidget* ud = c.upDown();
    const QImage img = ud->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(img.size(), ud->size() * img.devicePixelRatio());
    const QRgb seta = ud->palette().color(QPalette::ButtonText).rgb();
    const QRgb face = img.pixel(2, 2);
    QVERIFY(face != seta);
    const int meio = ud->width() / 2;
    // inside each half's frame: a small arrow on the face, not a filled box
    const QRect anterior(1, 1, meio - 2, ud->height() - 2);
    const QRect proximo(meio + 1, 1, ud->width() - meio - 2, ud->height() - 2);
    for (const QRect& r : {anterior, proximo}) {
        const int area = r.width() * r.height();
        const int pontos = contaCor(img, r, seta);
        QVERIFY2(pontos > 0, "a seta não foi desenhada");
        QVERIFY2(pontos * 4 < area, qPrintable(QStringLiteral("%1 de %2 pixels na cor da seta").arg(pontos).arg(area)));
        QVERIFY2(contaCor(img, r, face) * 2 > area, "a face do botão não aparece");
    }
    // the two arrows are alike, one the other's mirror
    QCOMPARE(contaCor(img, proximo, seta), contaCor(img, anterior, seta));
}

void TstCalendarioDesenho::nomesDosDiasSeparados_data()
{
    QTest::addColumn<int>("coluna");
    const char* nomes[] = {"dom-seg", "seg-ter", "ter-qua", "qua-qui", "qui-sex", "sex-sab"};
    for (int c = 0; c < 6; ++c)
        QTest::newRow(nomes[c]) << c;
}

void TstCalendarioDesenho::nomesDosDiasSeparados()
{
    QFETCH(int, coluna);
    TFrmDateEdCal c;
    c.prepara(nullptr, QDate(2020, 1, 15), false, {});
    c.show();
    QVERIFY(QTest::qWaitForWindowExposed(&c));
    QWidget* g = c.grade();
    const QImage img = g->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect esquerda = TFrmDateEdCal::retanguloCelula(coluna, 0);
    const QRect direita = TFrmDateEdCal::retanguloCelula(coluna + 1, 0);
    const QRgb fundo = img.pixel(esquerda.topLeft());
    // each name drawn, and blank columns between the two names
    bool textoEsquerda = false;
    bool textoDireita = false;
    for (int x = esquerda.left(); x <= esquerda.right(); ++x)
        textoEsquerda |= colunaTemTexto(img, x, esquerda.top(), esquerda.bottom(), fundo);
    for (int x = direita.left(); x <= direita.right(); ++x)
        textoDireita |= colunaTemTexto(img, x, direita.top(), direita.bottom(), fundo);
    QVERIFY(textoEsquerda);
    QVERIFY(textoDireita);
    int ultimaEsquerda = esquerda.left();
    for (int x = esquerda.left(); x <= esquerda.right(); ++x)
        if (colunaTemTexto(img, x, esquerda.top(), esquerda.bottom(), fundo))
            ultimaEsquerda = x;
    int primeiraDireita = direita.right();
    for (int x = direita.right(); x >= direita.left(); --x)
        if (colunaTemTexto(img, x, direita.top(), direita.bottom(), fundo))
            primeiraDireita = x;
    const int vao = primeiraDireita - ultimaEsquerda - 1;
    QVERIFY2(vao >= 2 * EvCalendario::MargemNomeDia,
             qPrintable(QStringLiteral("%1 pixels entre os nomes").arg(vao)));
}

QTEST_MAIN(TstCalendarioDesenho)
#include "tst_calendariodesenho.moc"
