// TfrmCadContrato: "Cancelar Recorrência" of the two invoice pages. One open card recurrence of the
// ticked invoices is shown, confirmed (default "Não") and cancelled at the card gateway through
// banking's routine; the page's list is read again after a cancellation.
#include "contracts/ufrmCadContrato.h"

#include "app/GeralConsultas.h"
#include "app/Mensagens.h"
#include "app/uDM.h"
#include "banking/RecorrenciaCartao.h"
#include "contracts/FaturaJazigo.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/ItemComChave.h"

#include <QTreeWidget>

// Collects the ticked invoices of one page, finds an open recurrence among them, asks for
// confirmation and has it cancelled. The two pages differ only in how a row yields its invoice key
// and its recurrence, and in which list is reloaded. A first check uses what the list shows; the
// database then decides which recurrence is still open. The outcome travels in erro, where an
// empty text means success.
void TfrmCadContrato::CancelaRecorrenciaDaPagina(bool jazigo) {
    QTreeWidget* lista = jazigo ? lsvFaturasJazigo : lsvFaturasManutencao;
    QVariantList faturas;
    int comRecorrencia = 0;
    for (const QTreeWidgetItem* item : qrv::ui::marcados(*lista)) {
        if (jazigo) {
            const auto f = item->data(0, qrv::contratos::kPapelDaFatura).value<TFaturaJazigo>();
            // Ticked invoices without a recurrence are collected too; they match nothing in the
            // join below, and only the counter tells whether any has one.
            faturas << QVariant::fromValue<qint64>(f.idFatura);
            if (f.idRecorrencia > 0) ++comRecorrencia;
        } else {
            faturas << item->data(0, qrv::ui::kPapelDaChave).toLongLong();
            // The tree column is one beyond the constant, and a blank cell means the invoice has
            // no recurrence.
            if (!item->text(ncolIdRecorrenciaMan + 1).trimmed().isEmpty()) ++comRecorrencia;
        }
    }
    if (comRecorrencia == 0) {
        MSG_OK(QStringLiteral("Pagamento em recorrência não encontrado!"), true);
        return;
    }
    // Builds one named parameter per invoice: three invoices give ":f0, :f1, :f2". The IN list
    // cannot be empty, because a counter above 0 means at least one invoice was collected.
    QStringList marcadores;
    QVariantMap valores;
    for (int i = 0; i < faturas.size(); ++i) {
        marcadores << QStringLiteral(":f%1").arg(i);
        valores.insert(QStringLiteral("f%1").arg(i), faturas.at(i));
    }
    // Only the lowest open recurrence is taken. If the ticked invoices belong to 8 and 15, this
    // run handles 8 and leaves 15 for another. COALESCE turns no match into 0, as when the
    // recurrence was already cancelled.
    const int idRecorrencia =
        Volte(QStringLiteral("SELECT COALESCE((SELECT R.idRecorrencia FROM cntFaturaRecorrencia FR "
                             "JOIN cntRecorrencia R ON FR.idRecorrencia = R.idRecorrencia WHERE R.dtCancelado IS NULL "
                             "AND FR.idFatura IN (%1) ORDER BY R.idRecorrencia LIMIT 1), 0) AS idRecorrencia")
                  .arg(marcadores.join(QStringLiteral(", "))),
              QStringLiteral("idRecorrencia"), valores)
            .toInt();
    QString erro;
    if (idRecorrencia > 0) {
        QString inicio, fim, valor;
        try {
            qrv::db::Query q(DM->ADOConnection1);
            q.setSql(QStringLiteral("SELECT dtInicio, dtFim, vlRecorrencia FROM cntRecorrencia WHERE idRecorrencia = :r"));
            q.bind(QStringLiteral("r"), idRecorrencia).open();
            inicio = q.asDate(QStringLiteral("dtInicio")).toString(QStringLiteral("dd/MM/yyyy"));
            fim = q.asDate(QStringLiteral("dtFim")).toString(QStringLiteral("dd/MM/yyyy"));
            valor = q.isNull(QStringLiteral("vlRecorrencia")) ? QString() : q.asMoney(QStringLiteral("vlRecorrencia")).toPtBr();
        } catch (const std::exception& e) {
            MSG_OK(QStringLiteral("ERRO: ") + QString::fromUtf8(e.what()), true);
        }
        const QString pergunta = QStringLiteral("ATENÇÃO: Recorrência selecionada: \r\r   Dt. Início: ") + inicio +
                                 QStringLiteral("\r   Dt. Fim:    ") + fim + QStringLiteral("\r   Valor:      R$ ") + valor +
                                 QStringLiteral("\r\rConfirma o cancelamento?");
        // Any answer other than yes leaves before the gateway routine is called, with nothing
        // changed and no further message.
        if (MSG_SIM_NAO(pergunta, true) != qrv::ui::mrYes) return;
        erro = qrv::boleto::CancelarRecorrencia(idRecorrencia);
    } else {
        erro = QStringLiteral("Erro. Pagamento em recorrência não encontrado!");
    }
    // Both failures meet here, a recurrence not found and an error text from the cancellation, and
    // the list is then not reloaded.
    if (!erro.isEmpty()) {
        MSG_OK(erro, true);
        return;
    }
    MSG_OK(QStringLiteral("Recorrência cancelada com sucesso!"));
    // Reloads only the page the request came from, so its rows reflect the cancellation.
    if (jazigo)
        MontaFaturasJazigo();
    else
        MontaFaturasManutencao();
}
