// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "uopendiretorio.h"

#include "dialogos.h"
#include "funcoes.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeView>
#include <QVBoxLayout>

// Lets the user choose, create or remove a folder, with the status-bar caption as the one record
// of the current folder. Moving in the tree writes the caption, and the buttons that act on a
// folder read it back instead of asking the tree. Once written it ends with a separator, so a new
// folder's name can be appended directly. The choice leaves through DiretorioSelecionado, since
// the modal result is the same for a selection and for a cancel.
TfrmOpenDiretorio* frmOpenDiretorio = nullptr;

namespace {

const QString naoExiste = QStringLiteral("Diretório Selecionado Não Existe ou Caminho Inválido!");

/// A refusal of the picker, as every other message of the module: titled
/// "Atenção", with its warning icon, one OK button.
void mensagemSimples(const QString& texto)
{
    PedidoDialogo p;
    p.titulo = QStringLiteral("Atenção");
    p.texto = texto;
    p.tipo = TipoDialogo::Aviso;
    p.botoes = BotaoOK;
    dialogos().mostrar(p);
}

bool terminaComSeparador(const QString& s)
{
    return s.endsWith(QLatin1Char('\\')) || s.endsWith(QLatin1Char('/'));
}

} // namespace

TfrmOpenDiretorio::TfrmOpenDiretorio(QWidget* dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("frmOpenDiretorio"));
    setWindowTitle(QStringLiteral("Selecione o Diretório"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    // A box accepted with no text gives an empty string, a cancelled one gives no value:
    // BitNovaPastaClick complains about the first and stays silent on the second.
    InputBox = [this](const QString& titulo, const QString& prompt, const QString& padrao) {
        bool ok = false;
        const QString r = QInputDialog::getText(this, titulo, prompt, QLineEdit::Normal, padrao, &ok);
        return ok ? std::optional<QString>(r) : std::nullopt;
    };

    auto* layout = new QVBoxLayout(this);
    auto* cima = new QHBoxLayout;
    BitNovaPasta = new QPushButton(QStringLiteral("Nova Pasta"), this);
    BitNovaPasta->setObjectName(QStringLiteral("BitNovaPasta"));
    BitDeletePasta = new QPushButton(QStringLiteral("Deletar Pasta"), this);
    BitDeletePasta->setObjectName(QStringLiteral("BitDeletePasta"));
    cima->addWidget(BitNovaPasta);
    cima->addWidget(BitDeletePasta);
    cima->addStretch();
    layout->addLayout(cima);

    modeloPastas = new QFileSystemModel(this);
    modeloPastas->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    modeloPastas->setReadOnly(true);
    // The model reads nothing from the disk until it gets a root path.
    modeloPastas->setRootPath(QDir::rootPath());
    RzShellTree1 = new QTreeView(this);
    RzShellTree1->setObjectName(QStringLiteral("RzShellTree1"));
    RzShellTree1->setModel(modeloPastas);
    // Only column 0, the name, stays visible; the size, type and date columns are hidden.
    for (int c = 1; c < modeloPastas->columnCount(); ++c)
        RzShellTree1->hideColumn(c);
    RzShellTree1->header()->hide();
    layout->addWidget(RzShellTree1, 1);

    auto* baixo = new QHBoxLayout;
    BitOk = new QPushButton(QStringLiteral("Selecionar"), this);
    BitOk->setObjectName(QStringLiteral("BitOk"));
    BitCancelar = new QPushButton(QStringLiteral("Sair"), this);
    BitCancelar->setObjectName(QStringLiteral("BitCancelar"));
    baixo->addStretch();
    baixo->addWidget(BitOk);
    baixo->addWidget(BitCancelar);
    layout->addLayout(baixo);
    // With auto-default off, Enter pressed in the tree does not press a button.
    for (auto* b : {BitNovaPasta, BitDeletePasta, BitOk, BitCancelar}) {
        b->setAutoDefault(false);
        papelWidget(b, "TBitBtn");
    }

    RzStatusBar1 = new QStatusBar(this);
    RzStatusBar1->setObjectName(QStringLiteral("RzStatusBar1"));
    RzStatusBar1->setSizeGripEnabled(false);
    legenda = new QLabel(RzStatusBar1);
    RzStatusBar1->addWidget(legenda, 1);
    layout->addWidget(RzStatusBar1);

    // setModel gives the view a new selection model, so this connection has to come after it.
    connect(RzShellTree1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& atual) {
                if (atual.isValid())
                    mostraCaminho(modeloPastas->filePath(atual));
            });
    connect(BitOk, &QPushButton::clicked, this, &TfrmOpenDiretorio::BitOkClick);
    connect(BitCancelar, &QPushButton::clicked, this, &TfrmOpenDiretorio::BitCancelarClick);
    connect(BitNovaPasta, &QPushButton::clicked, this, &TfrmOpenDiretorio::BitNovaPastaClick);
    connect(BitDeletePasta, &QPushButton::clicked, this, &TfrmOpenDiretorio::BitDeletePastaClick);
    resize(420, 480);
}

void TfrmOpenDiretorio::mostraCaminho(const QString& caminho)
{
    // The separator is added at most once: "/a/b" becomes "/a/b/", while the root "/" stays as it
    // is.
    legenda->setText(terminaComSeparador(caminho) ? caminho : caminho + QLatin1Char('/'));
}

// Moving the tree writes the caption through currentChanged, but no signal comes when the folder
// is already current or the model has no index for it; the direct write at the end covers both.
void TfrmOpenDiretorio::selecionaPasta(const QString& Pasta)
{
    const QModelIndex i = modeloPastas->index(Pasta);
    if (i.isValid())
        RzShellTree1->setCurrentIndex(i);
    // the tree may not have loaded the folder yet: the caption follows at once
    mostraCaminho(QDir::cleanPath(Pasta));
}

void TfrmOpenDiretorio::done(int resultado)
{
    Q_UNUSED(resultado);
    QDialog::done(mrCancel);
}

void TfrmOpenDiretorio::BitOkClick()
{
    const QString caminho = legenda->text();
    // The disk is asked at the click, as the folder may have gone since it was selected. On
    // failure the window stays open and DiretorioSelecionado is not touched.
    if (!caminho.isEmpty() && caminho != QLatin1String("\\") && QFileInfo(caminho).isDir()) {
        DiretorioSelecionado = caminho;
        done(mrCancel);
    } else {
        mensagemSimples(naoExiste);
    }
}

void TfrmOpenDiretorio::BitCancelarClick()
{
    DiretorioSelecionado.clear();
    done(mrCancel);
}

void TfrmOpenDiretorio::BitNovaPastaClick()
{
    const QString base = legenda->text();
    // The parent is checked before the question, so nobody types a name that has nowhere to go.
    if (base.isEmpty() || !QFileInfo(base).isDir()) {
        mensagemSimples(naoExiste);
        return;
    }
    const std::optional<QString> resposta =
        InputBox ? InputBox(QStringLiteral("Nova Pasta"), QStringLiteral("Digite o Nome:"), QStringLiteral("Nova Pasta"))
                 : std::optional<QString>(QStringLiteral("Nova Pasta"));
    // the user gave up on the new folder: nothing is created, nothing is said
    if (!resposta)
        return;
    const QString nome = *resposta;
    // the new folder stays inside the chosen one: no absolute name, no way out with '..'
    const QString pastaBase = QDir::cleanPath(base);
    // cleanPath resolves each ".." before the prefix test below: from "/a/b/", the name "../c"
    // becomes "/a/c" and is refused, while "x/y" becomes "/a/b/x/y" and passes.
    const QString nova = QDir::cleanPath(base + nome);
    // The prefix needs its separator: compared with a bare "/a/b", the name "../bc" would give
    // "/a/bc" and pass. The length test serves the root, where "." resolves to "/" and equals the
    // prefix.
    const QString prefixo = pastaBase.endsWith(QLatin1Char('/')) ? pastaBase : pastaBase + QLatin1Char('/');
    if (nome.trimmed().isEmpty() || nome.startsWith(QLatin1Char('/')) || nome.contains(QLatin1Char('\\'))
        || !nova.startsWith(prefixo) || nova.size() <= prefixo.size()) {
        mensagemSimples(QStringLiteral("Nome de Pasta Inválido! A nova pasta deve ficar dentro do diretório selecionado."));
        return;
    }
    // A plain file with this name also counts as existing.
    if (QFileInfo::exists(nova)) {
        mensagemSimples(QStringLiteral("Diretório Já Existe!"));
        return;
    }
    // mkpath creates missing levels in between, so "x/y" makes both folders.
    if (!QDir().mkpath(nova) || !QFileInfo(nova).isDir()) {
        mensagemSimples(QStringLiteral("Não foi possível criar a pasta ") + nova);
        return;
    }
    // the new folder is the chosen one: the caption names it and
    // "Selecionar" takes it
    selecionaPasta(nova);
    RzStatusBar1->repaint();
}

void TfrmOpenDiretorio::BitDeletePastaClick()
{
    const QString caminho = legenda->text();
    if (!caminho.isEmpty() && QFileInfo(caminho).isDir())
        QDir().rmdir(caminho); // only an empty folder goes; a refusal is silent
    else
        mensagemSimples(naoExiste);
}
