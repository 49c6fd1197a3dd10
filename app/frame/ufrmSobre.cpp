/*
 * Fills a dialog with the program's name, version and branch from objLocal and with the active
 * version notes from the database, whenever FormShow runs. Key presses take a second path:
 * keyPressEvent closes the window on Escape and passes printable characters to FormKeyPress, which
 * collects them in Lista until they spell the word that starts exportaTags. FormShow has to empty
 * Lista first, because the comparison is with the whole text typed so far. The export reaches the
 * main window through the MDI area, has ListaDeTags build the lines and writes them to a file the
 * user picks.
 */
#include "app/frame/ufrmSobre.h"
#include "ui_ufrmSobre.h"

#include "app/Local.h"
#include "app/Mensagens.h"
#include "app/windows/RegistroDeJanelas.h"
#include "app/uDM.h"
#include "platform/db/Query.h"
#include "platform/ui/AreaMdi.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Tag.h"
#include "platform/core/ExceptionGuard.h"

#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QSaveFile>
#include <QStyle>
#include <QTextCursor>

TfrmSobre::TfrmSobre(QWidget* parent) : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmSobre>()) {
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmSobre"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    QFont fonte(QStringLiteral("Calibri"));
    fonte.setPointSize(10);
    setFont(fonte);
    connect(ui->Button1, &QPushButton::clicked, this, qrv::guarded([this] { done(qrv::ui::mrOk); }));
}

// Defined here and not in the header, where Ui::TfrmSobre is only declared: deleting it through
// the unique_ptr needs the complete type.
TfrmSobre::~TfrmSobre() = default;

void TfrmSobre::FormShow() {
    ui->lblPrograma->setText(objLocal->nmSistema);
    QPalette p = ui->lblPrograma->palette();
    // Without a valid system colour the label keeps the text colour it already has.
    if (objLocal->CorSistema.isValid()) p.setColor(QPalette::WindowText, objLocal->CorSistema);
    ui->lblPrograma->setPalette(p);
    ui->lblDsSistema->setText(objLocal->dsSistema);
    ui->lblVersao->setText(QStringLiteral("Versão: ") + objLocal->Versao);
    ui->lblCopyright->setText(objLocal->Copyright());
    const QIcon icone = QApplication::windowIcon().isNull() ? style()->standardIcon(QStyle::SP_ComputerIcon)
                                                            : QApplication::windowIcon();
    ui->img1->setPixmap(icone.pixmap(48, 48));
    Lista.clear();
    MontaVersoes();
    ui->lblFilial->setText(objLocal->nmFilialComputador);
    // A focused push button ignores letters, so what the user types goes on to keyPressEvent.
    ui->Button1->setFocus();
}

void TfrmSobre::MontaVersoes() {
    qrv::db::Query qryVersoes(DM->ADOConnection1);
    // Sorting on the four parts one after the other puts the highest version first: the second
    // part counts only where the first is equal, and so on.
    qryVersoes.setSql(QStringLiteral(
        "SELECT V.nnVersao1, V.nnVersao2, V.nnVersao3, V.nnVersao4, V.dsVersao "
        "FROM segVersaoSistema V JOIN segSistema S ON S.idSistema = V.idSistema "
        "WHERE V.flAtiva = 1 AND S.nmSistema = :sistema "
        "ORDER BY V.nnVersao1 DESC, V.nnVersao2 DESC, V.nnVersao3 DESC, V.nnVersao4 DESC"));
    qryVersoes.bind(QStringLiteral("sistema"), objLocal->nmSistema);
    qryVersoes.open();

    ui->redVersoes->limpa();
    QTextCharFormat titulo;
    titulo.setFontWeight(QFont::Bold);
    titulo.setFontPointSize(11);
    QTextCharFormat texto;
    texto.setFontWeight(QFont::Normal);
    texto.setFontPointSize(10);
    for (; !qryVersoes.eof(); qryVersoes.next()) {
        QStringList numeros;
        for (const char* n : {"nnVersao1", "nnVersao2", "nnVersao3", "nnVersao4"}) numeros << qryVersoes.asString(QLatin1String(n));
        ui->redVersoes->acrescentaParagrafo(QStringLiteral("Versão ") + numeros.join(QLatin1Char('.')), titulo);
        ui->redVersoes->acrescentaParagrafo(qryVersoes.asString(QStringLiteral("dsVersao")), texto);
        ui->redVersoes->acrescentaParagrafo(QStringLiteral(" "), texto);
    }
    // Goes back to the top, where the newest version stands.
    ui->redVersoes->moveCursor(QTextCursor::Start);
}

void TfrmSobre::keyPressEvent(QKeyEvent* event) {
    // Escape gives the same mrOk as Button1, so the opener can't tell the two apart.
    if (event->key() == Qt::Key_Escape) {
        done(qrv::ui::mrOk);
        return;
    }
    // Keys such as Shift have no text, and Enter or Backspace give control characters, so neither
    // changes Lista; Backspace doesn't take back a typed letter. The event still goes to the base
    // class afterwards.
    if (!event->text().isEmpty() && event->text().at(0).isPrint()) FormKeyPress(event->text());
    TfrmSimples::keyPressEvent(event);
}

void TfrmSobre::FormKeyPress(const QString& texto) {
    Lista += texto;
    // The whole text must be equal, case included: "tag" as the first three characters runs the
    // export, while "Tag" or "xtag" doesn't. A further character ends the match until FormShow
    // clears Lista.
    if (Lista == QLatin1String("tag")) exportaTags();
}

QStringList TfrmSobre::ListaDeTags(const QMainWindow& janela) {
    QStringList linhas{QStringLiteral("LISTA DE TAGS DA JANELA PRINCIPAL"), QString()};
    for (QAction* acao : janela.findChildren<QAction*>()) {
        if (acao->isSeparator()) continue;
        const auto associados = acao->associatedObjects();
        // An action counts as a menu item when at least one menu or menu bar holds it; one that
        // sits only on a toolbar is left out.
        const bool deMenu = std::any_of(associados.begin(), associados.end(), [](QObject* o) {
            return qobject_cast<QMenu*>(o) != nullptr || qobject_cast<QMenuBar*>(o) != nullptr;
        });
        if (deMenu) linhas << acao->text() + QStringLiteral(" - \t") + QString::number(qrv::ui::tag(acao));
    }
    return linhas;
}

void TfrmSobre::exportaTags() {
    QMdiArea* area = qrv::ui::areaMdi();
    auto* principal = area ? qobject_cast<QMainWindow*>(area->window()) : nullptr;
    // Without an MDI area inside a main window there is nothing to list, and the export ends
    // without a message.
    if (!principal) return;
    QFileDialog SD(this, QStringLiteral("Salvar Arquivo de Tags"), QString(), QStringLiteral("Arquivo de Texto (*.TXT)"));
    SD.setAcceptMode(QFileDialog::AcceptSave);
    SD.setDefaultSuffix(QStringLiteral("TXT"));
    if (qrv::ui::dialogos().executaModal(SD) != QDialog::Accepted || SD.selectedFiles().isEmpty()) return;
    const QString arquivo = SD.selectedFiles().first();
    // QSaveFile writes to a temporary file and replaces the target only in commit, so a failure in
    // any of the three steps below leaves an existing file as it was.
    QSaveFile saida(arquivo);
    // The text is converted before writing because write returns a count of bytes, and an accented
    // letter takes more than one in UTF-8.
    const QByteArray conteudo = (ListaDeTags(*principal).join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
    if (!saida.open(QIODevice::WriteOnly) || saida.write(conteudo) != conteudo.size() || !saida.commit())
        MSG_OK(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(arquivo), true);
}

QRV_REGISTRA_JANELA(TfrmSobre)
