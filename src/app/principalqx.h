// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The main window: an MDI frame with the side menu, the status bar and the
// developer's XSD tool.
#pragma once

#include <QDialog>
#include <QMainWindow>

#include <functional>

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QStackedWidget;
class QToolBox;
class QToolButton;
class QPushButton;
class TEvFocusColor;
class TEvXPStyle;

class TFrmPrincipalQX : public QMainWindow {
    Q_OBJECT
public:
    explicit TFrmPrincipalQX(QWidget* pai = nullptr);
    ~TFrmPrincipalQX() override;

    /// Makes the screens the side menu opens. The generation screen belongs
    /// to the export and is handed over by the start block; a screen not
    /// handed over makes its item do nothing.
    std::function<QWidget*()> criaTelaGeracao;
    std::function<QDialog*()> criaTelaEntidades;
    std::function<QDialog*()> criaTelaAgentes;
    std::function<QDialog*()> criaTelaGestores;
    std::function<QDialog*()> criaTelaOrdenadores;

    QMdiArea* areaMdi() const { return m_mdi; }
    /// The MDI child in front, when it is visible.
    QMdiSubWindow* filhoAtivo() const;

    // event handlers, also run by tests
    void FormCreate();
    /// The first showing: status panels and the start-up repairs.
    void FormShow();
    void FormResize();
    void spGerarClick();
    void spEntidadeTelmirClick();
    void spAgentesClick();
    void spUnidadeOrcClick();
    void spOrdenadoresClick();
    void spSairClick();
    void btnValidaXMLClick();
    /// "1" for a fiscal note, "2" for a receipt, "4" for anything else.
    QString TCE_TipoDocumento(const QString& docum) const;

    QLabel* painelStatus(int i) const { return m_painel[i]; }
    /// The focus colouring of every form of the application.
    TEvFocusColor* EvFocusColor1;
    /// The flat visual style of every form of the application.
    TEvXPStyle* EvXPStyle1;

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    /// The program does not end while a screen refuses to close (a run in
    /// progress).
    void closeEvent(QCloseEvent* e) override;

private:
    QMdiArea* m_mdi;
    QStackedWidget* m_centro;
    QWidget* PLeft;
    QWidget* PRight;
    QWidget* PCenter;
    QToolBox* RzGroupBar1;
    QToolButton* spGerar;
    QToolButton* spEntidadeTelmir;
    QToolButton* spAgentes;
    QToolButton* spUnidadeOrc;
    QToolButton* spOrdenadores;
    QPushButton* spSair;
    QPushButton* BitHelp;
    QPushButton* btnValidaXML;
    QLabel* m_painel[4];
    bool m_mostrou = false;

    void abreModal(const std::function<QDialog*()>& cria);
    /// Puts the window, frame included, on the free area of its screen.
    void ocupaTelaDisponivel();
    void atualizaCentro();
};

extern TFrmPrincipalQX* FrmPrincipalQX;
