#pragma once
// The cancellation of a card recurrence at the card gateway (XML over HTTPS). The gateway's settings
// are the cntParametro rows "MAXIPAGO..." (1230 address, 1233 merchant id, 1234 merchant key; the
// merchant key of the environment, QRV_MAXIPAGO_CHAVE, wins over the row). Each request and reply is
// kept as a file in the private folder "Recorrencia" of the working folder, with the merchant key
// masked. The recurrence gets its cancellation date when the gateway confirms it, when it says the
// recurrence was already cancelled, and when no exchange ever carried an order id (nothing to send).
#include <QHash>
#include <QString>

namespace qrv::boleto {

// The gateway's settings as last loaded (kept for the program's life, reloaded at each cancellation).
struct ParametrosRecorrencia {
    QString url;          // 1230
    QString parametro1231;
    QString parametro1232;
    QString merchantId;   // 1233
    QString merchantKey;  // 1234, or the environment's
};
const ParametrosRecorrencia& Parametros();

// Loads the settings on DM's connection; a failure is shown ("ERRO: " and its text) and the values
// loaded so far stay.
void CarregaParametrosRecorrencia();

// The request that cancels the recurrence of `orderID`, values escaped.
QString XMLCancelamentoRecorrencia(const QString& merchantId, const QString& merchantKey, const QString& orderID);

// A reply as read: its root element's name and the trimmed texts of the root's child elements.
struct DocumentoXML {
    QString raiz;
    QHash<QString, QString> filhos;
    QString filho(const QString& nome) const { return filhos.value(nome); }
};
// Reads an XML text; a text that is not well formed throws std::runtime_error (pt-BR).
DocumentoXML LeXMLRecorrencia(const QByteArray& texto);

// Keeps the request in `arquivoEnviado` (merchant key masked), posts it to `url`, keeps the reply in
// `arquivoRecebido` and returns it read. Connection, TLS, an HTTP error status and a reply that is
// no XML throw.
DocumentoXML EnviaXMLRecorrencia(const QString& xml, const QString& url, const QString& arquivoEnviado,
                                 const QString& arquivoRecebido);

// Appends one exchange with the gateway (SPIcntRecorrenciaTransacao) for the logged-in user, texts
// trimmed; empty ids, codes and time stamp go as Null; the transaction date text ("dd/mm/aaaa
// [hh:nn[:ss]]") as a date, Null when empty.
void GravaTransacaoRecorrencia(int idRecorrencia, const QString& command, const QString& responseMessage,
                               bool flCancelamento, const QString& processorTransactionID, const QString& authCode,
                               const QString& orderID, const QString& dtTransacao, const QString& transactionTimestamp,
                               const QString& returnCode, const QString& responseCode,
                               const QString& processorReferenceNumber, const QString& transactionID,
                               const QString& errorMessage);

// Cancels the recurrence: an empty text when done, else the text for the clerk. Failures of the
// network, the reply or the database throw.
QString CancelarRecorrencia(int idRecorrencia);

// The gateway's text for a recurrence already cancelled.
inline const QString kRecorrenciaJaCancelada =
    QStringLiteral("The recurring status is equals to CANCELLED. It cannot be cancel");

}  // namespace qrv::boleto
