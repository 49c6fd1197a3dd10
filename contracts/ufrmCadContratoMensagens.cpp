// TfrmCadContrato: the messages shown when a contract is loaded: the contract's own messages still
// to be shown again, and the warning about the overdue plan fees of the linked plan contract.
#include "contracts/ufrmCadContrato.h"

#include "ui_ufrmCadContrato.h"

#include "app/GeralConsultas.h"
#include "app/frame/ufrmExibirMensagem.h"
#include "app/uDM.h"
#include "contracts/CoresDoStatus.h"
#include "contracts/ufrmCadMensagem.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogos.h"

#include <QLabel>
#include <QTextEdit>

using namespace qrv::contratos;

// Shows up to two modal windows about the loaded contract, one from each method. The first loads
// the contract's messages into a window before showing it and drops the window when there are
// none. The second takes the plan contract number from the screen, counts its overdue fees and
// shows a text built from the rows found. Both return silently when there is nothing to tell.
void TfrmCadContrato::MontaMensagensContrato() {
    if (!QRY.isOpen() || QRY.isEmpty() || QRY.eof() || Op == TOperacao::i) return;
    TfrmCadMensagem janela;
    janela.idContrato = QRY.asInteger(QStringLiteral("idContrato"));
    janela.MontaMensagens();
    if (janela.QtdMensagens() == 0) return;  // released unseen
    janela.MontaContrato();
    janela.move(mapToGlobal(QPoint(15, 15)));
    qrv::ui::dialogos().executaModal(janela);
}

// Starts from the text of edtContratoPlano and not from QRY, so it follows what is on screen.
void TfrmCadContrato::MontaMensagemPendenciaContratoObrim() {
    bool numero = false;
    const int codigo = ui->edtContratoPlano->text().trimmed().toInt(&numero);
    // A blank field or one that is not a whole number, such as "12a", ends here without a query.
    if (!numero) return;
    // Plan fees (type 2) not deleted, not paid and due before today, dates without time.
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral(
        "SELECT C.cdContrato, S.nmStatusAdimplencia, S.cdCor, "
        "(SELECT COUNT(*) FROM cntFatura F WHERE F.idContrato = C.idContrato AND F.flExcluida = 0 "
        "AND F.idTipoFatura = 2 AND F.dtPago IS NULL AND F.dtVencimento < :hoje) AS QtdVencida "
        "FROM cntContrato C LEFT JOIN comStatusAdimplencia S ON S.idStatusAdimplencia = C.idStatusAdimplenciaComercial "
        "WHERE C.cdContrato = :codigo ORDER BY C.idContrato"));
    // The comparison is strict against midnight of the current day: on the 10th, a fee due on the
    // 9th counts and one due on the 10th does not.
    q.bind(QStringLiteral("hoje"), DataServidor().date().startOfDay());
    q.bind(QStringLiteral("codigo"), codigo);
    q.open();
    if (q.isEmpty() || q.asInteger(QStringLiteral("QtdVencida")) <= 0) return;

    // Title status and colour come from the first row, the lowest idContrato, and must be read
    // before the loop below moves the cursor to the end.
    const QString status = q.asString(QStringLiteral("nmStatusAdimplencia")).trimmed();
    const QColor cor = CorPeloNome(q.asString(QStringLiteral("cdCor")));
    QString texto;
    // The number is not assumed to be unique: each contract found with it adds its own three
    // lines.
    for (; !q.eof(); q.next())
        texto += QStringLiteral("\nContrato OBRIM N°: ") + q.asString(QStringLiteral("cdContrato")).trimmed() +
                 QStringLiteral("\nQtd. Vencida: ") + q.asString(QStringLiteral("QtdVencida")) +
                 QStringLiteral("\nStatus Adimplência: ") + q.asString(QStringLiteral("nmStatusAdimplencia")).trimmed();

    TfrmExibirMensagem janela;
    janela.idMensagem = 0;
    janela.MostraSemAnexos(410);
    PintaRotulo(janela.lblDsTitulo(), QStringLiteral("Status Adimplência: ") + status, cor);
    janela.redDsMensagem()->setPlainText(texto);
    qrv::ui::dialogos().executaModal(janela);
}
