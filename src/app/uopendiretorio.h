// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The output-folder picker: a folder tree, the chosen folder in the status
// bar, new and delete folder buttons.
#pragma once

#include <QDialog>

#include <functional>
#include <optional>

class QFileSystemModel;
class QLabel;
class QPushButton;
class QStatusBar;
class QTreeView;

class TfrmOpenDiretorio : public QDialog {
    Q_OBJECT
public:
    explicit TfrmOpenDiretorio(QWidget* dono = nullptr);

    /// The chosen folder, ending with a separator; empty when none was chosen.
    QString DiretorioSelecionado;

    QTreeView* RzShellTree1 = nullptr;
    QFileSystemModel* modeloPastas = nullptr;
    QStatusBar* RzStatusBar1 = nullptr;
    QLabel* legenda = nullptr; ///< the status bar's one caption
    QPushButton* BitNovaPasta = nullptr;
    QPushButton* BitDeletePasta = nullptr;
    QPushButton* BitOk = nullptr;
    QPushButton* BitCancelar = nullptr;

    /// The input box of "Nova Pasta" (caption, prompt, default text); no
    /// value when the box was cancelled. Replaceable, so that the question
    /// can be answered without a window.
    std::function<std::optional<QString>(const QString& titulo, const QString& prompt, const QString& padrao)>
        InputBox;

    /// Shows Pasta in the status bar as the tree's selection would.
    void selecionaPasta(const QString& Pasta);

    /// Any way of closing ends the picker with mrCancel.
    void done(int resultado) override;

public Q_SLOTS:
    void BitOkClick();
    void BitCancelarClick();
    void BitNovaPastaClick();
    void BitDeletePastaClick();

private:
    void mostraCaminho(const QString& caminho);
};

extern TfrmOpenDiretorio* frmOpenDiretorio;
