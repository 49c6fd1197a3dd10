/*
 * Cancels a card recurrence at the operator and in the local database. CancelarRecorrencia reloads
 * the settings, finds the order id, has the request built and sent, and reads the reply as a flat
 * map of the root's children. The outcome is recorded as a transaction, and the recurrence is
 * marked cancelled locally after a confirmation, or directly when it has no order id. The settings
 * live in one static object shared by the functions here, so they must be loaded before a request
 * is sent.
 */
#include "banking/RecorrenciaCartao.h"

#include "app/ConfiguracaoDaRede.h"
#include "app/GeralConsultas.h"
#include "app/Local.h"
#include "app/Mensagens.h"
#include "app/uDM.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/net/Curl.h"

#include <QDir>
#include <QFile>
#include <QUrl>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <stdexcept>

namespace qrv::boleto {

namespace {

constexpr qint64 kMaiorRespostaRecorrencia = 256 * 1024;
// Used both in the request and as the command of the recorded transaction, so the two agree.
const QString kComandoCancelamento = QStringLiteral("cancel-recurring");
const QString kChaveMascarada = QStringLiteral("********");

// One object for the whole process, created on first use. The reference given out by Parametros
// shows the values of later reloads.
ParametrosRecorrencia& parametrosGuardados() {
    static ParametrosRecorrencia p;
    return p;
}

// The private folder of the exchange files, made owner-only.
QString pastaDaRecorrencia() {
    const QString pasta = QDir(objLocal->PastaTemporaria).filePath(QStringLiteral("Recorrencia"));
    QDir().mkpath(pasta);
    QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return pasta;
}

// "XML_CANCEL_<server time>_<sufixo>.XML" in the private folder; the server's time is read for each name.
QString arquivoDeTroca(const QString& sufixo) {
    // Each call reads the clock again, so the sent and received files of one cancellation can
    // carry different times; the suffix tells them apart.
    const QString hora = DataServidor().toString(QStringLiteral("yyyy-MM-dd-HHmmss-zzz"));
    return QDir(pastaDaRecorrencia()).filePath(QStringLiteral("XML_CANCEL_") + hora + QLatin1Char('_') + sufixo +
                                               QStringLiteral(".XML"));
}

void gravaArquivoDeTroca(const QString& caminho, const QByteArray& conteudo) {
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(caminho).toStdString());
    // The permissions are narrowed while the file is still empty, before the content is written.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    f.write(conteudo);
}

// Lets an optional column receive null instead of an empty text.
QVariant textoOuNulo(const QString& texto) { return texto.isEmpty() ? QVariant() : QVariant(texto); }

void cancelaLocalmente(int idRecorrencia) {
    qrv::db::StoredProc sp(DM->ADOConnection1, QStringLiteral("SPUcntRecorrencia"));
    sp.setValue(QStringLiteral("@idRecorrencia"), idRecorrencia);
    sp.setValue(QStringLiteral("@dtCancelado"), DataServidor());
    sp.execProc();
}

}  // namespace

const ParametrosRecorrencia& Parametros() { return parametrosGuardados(); }

// Values are overwritten one by one: a setting whose row is not found keeps what an earlier load
// left. A database failure is shown to the user and does not reach the caller, which goes on with
// the values held.
void CarregaParametrosRecorrencia() {
    ParametrosRecorrencia& p = parametrosGuardados();
    try {
        qrv::db::Query q(DM->ADOConnection1);
        q.setSql(QStringLiteral("SELECT idParametro, nmParametro, vlTexto FROM cntParametro WHERE nmParametro LIKE 'MAXIPAGO%'"));
        q.open();
        for (; !q.eof(); q.next()) {
            const QString valor = q.asString(QStringLiteral("vlTexto"));
            // A row counts when its name matches the query and its id is one of these; other ids
            // are ignored.
            switch (q.asInteger(QStringLiteral("idParametro"))) {
            case 1230: p.url = valor; break;
            case 1231: p.parametro1231 = valor; break;
            case 1232: p.parametro1232 = valor; break;
            case 1233: p.merchantId = valor; break;
            case 1234: p.merchantKey = valor; break;
            default: break;
            }
        }
    } catch (const std::exception& e) {
        MSG_OK(QStringLiteral("ERRO: ") + QString::fromUtf8(e.what()), true);
    }
    // Outside the try, so the key of the network settings replaces the database's even when the
    // query failed. An empty one leaves the database's key in place.
    const QString chave = qrv::app::ChaveDoComercianteDaRecorrencia();
    if (!chave.isEmpty()) p.merchantKey = chave;
}

// The writer escapes the values, so a key with "&" goes out as "&amp;"; EnviaXMLRecorrencia relies
// on this when it masks the key.
QString XMLCancelamentoRecorrencia(const QString& merchantId, const QString& merchantKey, const QString& orderID) {
    QString xml;
    QXmlStreamWriter w(&xml);
    w.setAutoFormatting(true);
    w.writeStartDocument(QStringLiteral("1.0"));
    w.writeStartElement(QStringLiteral("api-request"));
    w.writeStartElement(QStringLiteral("verification"));
    w.writeTextElement(QStringLiteral("merchantId"), merchantId);
    w.writeTextElement(QStringLiteral("merchantKey"), merchantKey);
    w.writeEndElement();
    w.writeTextElement(QStringLiteral("command"), kComandoCancelamento);
    w.writeStartElement(QStringLiteral("request"));
    w.writeTextElement(QStringLiteral("orderID"), orderID);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    // The declaration names the encoding the text is sent in.
    xml.replace(QStringLiteral("<?xml version=\"1.0\"?>"), QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    return xml;
}

// Keeps the root's name and the text of its direct children. `nivel` is the depth, 1 for the root
// and 2 for a child; deeper text is skipped. From <a><b> 0 </b><c>x<d>y</d></c></a> come b = "0"
// and c = "x".
DocumentoXML LeXMLRecorrencia(const QByteArray& texto) {
    DocumentoXML doc;
    QXmlStreamReader r(texto);
    int nivel = 0;
    QString filho;
    QString conteudo;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            ++nivel;
            if (nivel == 1) doc.raiz = r.name().toString();
            if (nivel == 2) {
                filho = r.name().toString();
                conteudo.clear();
            }
        } else if (r.isCharacters() && nivel == 2) {
            // Appended, because the reader may deliver one element's text in several pieces.
            conteudo += r.text();
        } else if (r.isEndElement()) {
            // The depth drops after this test, since a child's end tag still belongs to level 2.
            // Of repeated children the first is kept.
            if (nivel == 2 && !doc.filhos.contains(filho)) doc.filhos.insert(filho, conteudo.trimmed());
            --nivel;
        }
    }
    // A reply cut short or empty sets the reader's error, so a partly filled document is never
    // returned.
    if (r.hasError() || doc.raiz.isEmpty())
        throw std::runtime_error(
            QStringLiteral("A resposta da operadora do cartão não é um XML válido: %1").arg(r.errorString()).toStdString());
    return doc;
}

DocumentoXML EnviaXMLRecorrencia(const QString& xml, const QString& url, const QString& arquivoEnviado,
                                 const QString& arquivoRecebido) {
    // The copy on disk has the key masked, while the request body is still taken from the unmasked
    // `xml`.
    QString guardado = xml;
    const QString chave = parametrosGuardados().merchantKey;
    if (!chave.isEmpty()) {
        // The key as the writer escaped it.
        QString escapada;
        QXmlStreamWriter w(&escapada);
        w.writeCharacters(chave);
        guardado.replace(escapada, kChaveMascarada);
    }
    // Written before the address is checked and the request goes out, so the attempt leaves its
    // file even when the sending fails.
    gravaArquivoDeTroca(arquivoEnviado, guardado.toUtf8());

    const QString endereco = url.trimmed();
    const QUrl destino(endereco);
    // An address without a scheme, such as "servidor/api", is a valid relative URL with no host,
    // hence the separate host test.
    if (endereco.isEmpty() || !destino.isValid() || destino.host().isEmpty())
        throw qrv::net::NetError(qrv::net::NetError::Kind::Configuration,
                                 QStringLiteral("O endereço da operadora do cartão (parâmetro 1230) não está configurado "
                                                "ou é inválido."));
    qrv::net::HttpRequest pedido;
    pedido.method = "POST";
    pedido.url = destino.toEncoded();
    pedido.headers = {{"Accept", "text/xml"}, {"Content-Type", "text/xml; charset=utf-8"}};
    pedido.body = xml.toUtf8();
    pedido.maxResponseBytes = kMaiorRespostaRecorrencia;
    const qrv::net::HttpResponse r =
        qrv::net::performHttp(pedido, qrv::app::OpcoesDeConexao(*objLocal, 5000, 60000),
                              qrv::net::isLoopbackHost(destino.host()), QStringLiteral("a operadora do cartão"));
    // Any status outside 200 to 299 ends here, with its body neither parsed nor saved.
    if (r.status < 200 || r.status > 299)
        throw qrv::net::NetError(qrv::net::NetError::Kind::Failed,
                                 QStringLiteral("A operadora do cartão respondeu com erro (HTTP %1).").arg(r.status), r.status);
    // Parsed before it is saved, so a reply that is not valid XML throws and leaves no received
    // file.
    const DocumentoXML doc = LeXMLRecorrencia(r.body);
    gravaArquivoDeTroca(arquivoRecebido, r.body);
    return doc;
}

void GravaTransacaoRecorrencia(int idRecorrencia, const QString& command, const QString& responseMessage,
                               bool flCancelamento, const QString& processorTransactionID, const QString& authCode,
                               const QString& orderID, const QString& dtTransacao, const QString& transactionTimestamp,
                               const QString& returnCode, const QString& responseCode,
                               const QString& processorReferenceNumber, const QString& transactionID,
                               const QString& errorMessage) {
    qrv::db::StoredProc sp(DM->ADOConnection1, QStringLiteral("SPIcntRecorrenciaTransacao"));
    // Trims before cutting, so leading blanks do not use up the width. The widths are those passed
    // on each line below.
    const auto curto = [](const QString& t, int largura) { return t.trimmed().left(largura); };
    sp.setValue(QStringLiteral("@idRecorrencia"), idRecorrencia);
    sp.setValue(QStringLiteral("@command"), curto(command, 30));
    sp.setValue(QStringLiteral("@authCode"), textoOuNulo(curto(authCode, 30)));
    sp.setValue(QStringLiteral("@orderID"), textoOuNulo(curto(orderID, 50)));
    sp.setValue(QStringLiteral("@transactionID"), textoOuNulo(curto(transactionID, 30)));
    sp.setValue(QStringLiteral("@transactionTimestamp"), textoOuNulo(curto(transactionTimestamp, 23)));
    sp.setValue(QStringLiteral("@responseCode"), curto(responseCode, 30));
    sp.setValue(QStringLiteral("@returnCode"), textoOuNulo(curto(returnCode, 30)));
    sp.setValue(QStringLiteral("@responseMessage"), curto(responseMessage, 30));
    sp.setValue(QStringLiteral("@errorMessage"), curto(errorMessage, 300));
    sp.setValue(QStringLiteral("@processorTransactionID"), textoOuNulo(curto(processorTransactionID, 30)));
    sp.setValue(QStringLiteral("@processorReferenceNumber"), textoOuNulo(curto(processorReferenceNumber, 30)));
    QVariant data;
    const QString dt = dtTransacao.trimmed();
    if (!dt.isEmpty()) {
        // Tried from the most to the least detailed: "05/03/2024 14:30" fails the first format for
        // lack of seconds and matches the second. An empty date stays null; one that fits none of
        // the formats throws before anything is recorded.
        for (const char* formato : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy"}) {
            const QDateTime d = QDateTime::fromString(dt, QLatin1String(formato));
            if (d.isValid()) {
                data = d;
                break;
            }
        }
        if (data.isNull())
            throw std::runtime_error(QStringLiteral("A data da transação \"%1\" não é válida.").arg(dt).toStdString());
    }
    sp.setValue(QStringLiteral("@dtTransacao"), data);
    sp.setValue(QStringLiteral("@dtGerado"), DataServidor());
    sp.setValue(QStringLiteral("@idUsuario"), objLocal->idUsuario);
    sp.setValue(QStringLiteral("@flCancelamento"), flCancelamento);
    sp.execProc();
}

// Returns an empty text on success and the message for the user when the operator refuses.
// Failures of the settings file, network, XML or database outside the settings load are thrown.
QString CancelarRecorrencia(int idRecorrencia) {
    CarregaParametrosRecorrencia();
    QString erro;
    const QString arquivoEnviado = arquivoDeTroca(QStringLiteral("Enviado"));
    const QString arquivoRecebido = arquivoDeTroca(QStringLiteral("Recebido"));
    // Takes the order id of the oldest transaction that has one; '0' stands for none. The rows
    // recorded by cancellation attempts repeat the same id, so they do not change the choice.
    const QString orderID =
        Volte(QStringLiteral("SELECT COALESCE((SELECT orderID FROM cntRecorrenciaTransacao WHERE orderID IS NOT NULL "
                             "AND idRecorrencia = :r ORDER BY idRecorrenciaTransacao LIMIT 1), '0') AS orderId"),
              QStringLiteral("orderId"), {{QStringLiteral("r"), idRecorrencia}})
            .toString()
            .trimmed();
    // Without an order id there is nothing to name in a request, so the recurrence is cancelled
    // locally and no transaction is recorded.
    if (orderID == QLatin1String("0")) {
        cancelaLocalmente(idRecorrencia);
        return erro;
    }
    const ParametrosRecorrencia& p = parametrosGuardados();
    const DocumentoXML resposta = EnviaXMLRecorrencia(XMLCancelamentoRecorrencia(p.merchantId, p.merchantKey, orderID),
                                                      p.url, arquivoEnviado, arquivoRecebido);
    QString codigo, texto, hora;
    // The two kinds of reply name the message differently, errorMsg here and errorMessage below.
    // The time is read from api-response alone and is recorded as null for api-error.
    if (resposta.raiz == QLatin1String("api-error")) {
        codigo = resposta.filho(QStringLiteral("errorCode"));
        texto = resposta.filho(QStringLiteral("errorMsg"));
    } else if (resposta.raiz == QLatin1String("api-response")) {
        codigo = resposta.filho(QStringLiteral("errorCode"));
        texto = resposta.filho(QStringLiteral("errorMessage"));
        hora = resposta.filho(QStringLiteral("time"));
    } else {
        // Thrown before the recording, so an unknown root changes nothing in the database, though
        // its file has been saved.
        throw std::runtime_error(QStringLiteral("Resposta desconhecida da operadora do cartão: <%1>.")
                                     .arg(resposta.raiz)
                                     .toStdString());
    }
    // A text equal to kRecorrenciaJaCancelada counts as confirmation whatever the code, so such a
    // reply still leads to the local cancellation.
    const bool confirmado = codigo == QLatin1String("0") || texto == kRecorrenciaJaCancelada;
    if (!confirmado)
        erro = QStringLiteral("Cancelamento não efetuado. Erro ao tentar efetuar o cancelamento da recorrência!\r\r"
                              "Código do erro: ") +
               codigo + QStringLiteral("\r\rErro: ") + texto;
    // Recorded for refusals as well as confirmations, with the operator's text as the error
    // message, cut to 300 characters.
    GravaTransacaoRecorrencia(idRecorrencia, kComandoCancelamento, QString(), true, QString(), QString(), orderID, QString(),
                              hora, QString(), codigo, QString(), QString(), texto);
    // Comes after the recording: if that throws, the recurrence is not marked cancelled locally.
    if (confirmado) cancelaLocalmente(idRecorrencia);
    return erro;
}

}  // namespace qrv::boleto
