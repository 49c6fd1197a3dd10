/*
 * Issues service invoices (NFSe) for paid maintenance installments through the eNotas gateway, and
 * later queries, cancels or downloads them. ListaParcelasNFSe finds the installments, and
 * EmiteNFSe takes one, draws an external id, builds the JSON, records the row as being sent and
 * only then posts it. The reply either completes that row with the gateway's id, releases it, or
 * leaves it for a later status query. The external id ties the local row to the gateway's invoice,
 * and the later actions address the invoice by it. Requests go through RequisicaoENotas; the
 * writes use the shared connection of DM, and user and settings come from objLocal.
 */
#include "banking/NFSeENotas.h"

#include "app/ConfiguracaoDaRede.h"
#include "app/Local.h"
#include "app/uDM.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/net/Curl.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QUrl>
#include <stdexcept>

namespace qrv::boleto {

namespace {

// The largest bodies accepted, in bytes: 1 MiB for a JSON answer and 20 MiB for a PDF. They are
// handed to the HTTP layer as the limit of each request.
constexpr qint64 kMaiorRespostaENotas = 1024 * 1024;
constexpr qint64 kMaiorPDF = 20 * 1024 * 1024;
// The status a row carries from just before the request until its answer is recorded. It differs
// from a cancelled one, so the listing does not offer the installment meanwhile.
const QString kEnviando = QStringLiteral("Enviando");

// A small writer that keeps the members in the order they are written.
class JsonOrdenado {
public:
    // One flag is enough for nested objects: opening sets it for the first member inside, and
    // closing clears it because the object just closed was itself a member of its parent. In
    // {"a":{"b":1},"c":2} that is why a comma comes before "c" and none before "b".
    void abre() { m_texto += '{'; m_primeiro = true; }
    void fecha() { m_texto += '}'; m_primeiro = false; }
    // The name is written as it is, without escaping, so it has to be a plain literal.
    void nome(const char* n) {
        if (!m_primeiro) m_texto += ',';
        m_primeiro = false;
        m_texto += '"';
        m_texto += n;
        m_texto += "\":";
    }
    void texto(const char* n, const QString& v) {
        nome(n);
        // The array form escapes the text as JSON does; its brackets are taken off.
        const QByteArray a = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
        // For the value ab the array is ["ab"], six bytes; taking four from position 1 leaves "ab"
        // with its quotes.
        m_texto += a.mid(1, a.size() - 2);
    }
    void logico(const char* n, bool v) { nome(n); m_texto += v ? "true" : "false"; }
    // Written without quotes, as a JSON number. JSON accepts only a point as the decimal mark,
    // hence the database form and not the Brazilian one.
    void dinheiro(const char* n, Money v) { nome(n); m_texto += v.toDbString().toLatin1(); }
    void nulo(const char* n) { nome(n); m_texto += "null"; }
    void objeto(const char* n) { nome(n); abre(); }
    QByteArray resultado() const { return m_texto; }

private:
    QByteArray m_texto;
    bool m_primeiro = true;
};

// The company id is percent-encoded so that a slash or space in it stays inside its path segment.
QString caminhoDaNota(const TNota& nota) {
    return QStringLiteral("/v1/empresas/") + QString::fromLatin1(QUrl::toPercentEncoding(nota.idEmpresaENotas.trimmed())) +
           QStringLiteral("/nfes/porIdExterno/") + QString::number(nota.idExterno);
}

// "ERRO (codigo)  -  mensagem" of the first element of an array of errors; a body of another shape throws.
QString erroDoArray(const QByteArray& corpo) {
    const QJsonDocument doc = QJsonDocument::fromJson(corpo);
    // Text that is not JSON at all parses to a null document, so it ends here too, as do an empty
    // array and one whose first element is not an object.
    if (!doc.isArray() || doc.array().isEmpty() || !doc.array().first().isObject())
        throw std::runtime_error("A resposta de erro do serviço de NFSe não tem o formato esperado.");
    const QJsonObject o = doc.array().first().toObject();
    const QJsonValue codigo = o.value(QStringLiteral("codigo"));
    // The code may come as a number or as a string; reading a number with toString alone would
    // give an empty text.
    const QString textoDoCodigo = codigo.isDouble() ? QString::number(codigo.toDouble()) : codigo.toString();
    return QStringLiteral("ERRO (") + textoDoCodigo + QStringLiteral(")  -  ") + o.value(QStringLiteral("mensagem")).toString();
}

// The text of a 400 answer: the array of errors, or the "Message" of an object.
QString erroDe400(const QByteArray& corpo) {
    const QJsonDocument doc = QJsonDocument::fromJson(corpo);
    // An object without "Message" still counts as an answer and gives "ERRO: " with nothing after
    // it.
    if (doc.isObject()) return QStringLiteral("ERRO: ") + doc.object().value(QStringLiteral("Message")).toString();
    return erroDoArray(corpo);
}

QJsonObject objetoDaResposta(const QByteArray& corpo) {
    const QJsonDocument doc = QJsonDocument::fromJson(corpo);
    if (!doc.isObject()) throw std::runtime_error("A resposta do serviço de NFSe não é um objeto JSON.");
    return doc.object();
}

QString membroTexto(const QJsonObject& o, const char* nome) {
    const QJsonValue v = o.value(QLatin1String(nome));
    // A missing member, a null and a number are all refused alike, so callers can rely on having a
    // text the gateway really sent, though it may be empty.
    if (!v.isString())
        throw std::runtime_error(QStringLiteral("A resposta do serviço de NFSe não traz \"%1\".").arg(QLatin1String(nome)).toStdString());
    return v.toString();
}

// Called twice in a successful emission with the same idExterno: before the request with a null
// cdNFSe and the sending status, and after it with the gateway's id and a null status. A null
// status still blocks the installment in the listing.
void gravaNota(const TFaturaManutencao& f, const QString& competencia, const QDateTime& dtEmissao, int idExterno,
               const QVariant& cdNFSe, const QByteArray& json, const QVariant& status) {
    qrv::db::StoredProc sp(DM->ADOConnection1, QStringLiteral("SPIfisNFSe2"));
    sp.setValue(QStringLiteral("@idContratoPlano"), QVariant());
    sp.setValue(QStringLiteral("@idVendaPlano"), QVariant());
    sp.setValue(QStringLiteral("@idFatura"), f.idFatura);
    sp.setValue(QStringLiteral("@cdCompetencia"), competencia.trimmed());
    sp.setValue(QStringLiteral("@dtEmissao"), dtEmissao);
    sp.setValue(QStringLiteral("@idUsuarioEmitiu"), objLocal->idUsuario);
    sp.setValue(QStringLiteral("@idExterno"), idExterno);
    sp.setValue(QStringLiteral("@idFilial"), f.idFilial);
    // Only the first 200 characters of the plan's name are recorded; the JSON sent to the gateway
    // carries the full name.
    sp.setValue(QStringLiteral("@dsServicos"), f.nmPlanoManutencao.left(200));
    sp.setValue(QStringLiteral("@vlServicos"), QVariant::fromValue(f.vlNota));
    sp.setValue(QStringLiteral("@cdNFSe"), cdNFSe);
    sp.setValue(QStringLiteral("@dsTextoNota"), QString::fromUtf8(json).trimmed());
    sp.setValue(QStringLiteral("@dsStatusNota"), status);
    sp.setValue(QStringLiteral("@idContratoQuorvanelManutencao"), f.idContrato);
    sp.execProc();
}

// Gives up the row of an emission that left no invoice at the gateway. Call it only when that is
// known: releasing the row of an invoice that does exist would let the installment be emitted a
// second time.
void liberaReserva(int idExterno) {
    qrv::db::StoredProc sp(DM->ADOConnection1, QStringLiteral("SPDfisNFSe_Envio"));
    sp.setValue(QStringLiteral("@idExterno"), idExterno);
    sp.execProc();
}

// Finds the row by idNFSe, the local key, while the requests use idExterno. The status is cut to
// 100 characters.
void gravaStatus(int idNFSe, const QString& status) {
    qrv::db::StoredProc sp(DM->ADOConnection1, QStringLiteral("SPUfisNFSe_dsStatusNota"));
    sp.setValue(QStringLiteral("@idNFSe"), idNFSe);
    sp.setValue(QStringLiteral("@dsStatusNota"), status.trimmed().left(100));
    sp.execProc();
}

// The answers that every action reads alike: the errors.
bool respostaDeErro(const RespostaENotas& r, ResultadoDaNota& resultado) {
    // True means that resultado was filled and the caller is done; false leaves it untouched. The
    // parsers throw on a body of unexpected shape, and that exception passes through to the
    // caller.
    switch (r.status) {
    case 400: resultado = {MarcaDaNota::Falhou, erroDe400(r.corpo)}; return true;
    case 401:
    case 403: resultado = {MarcaDaNota::Falhou, erroDoArray(r.corpo)}; return true;
    case 500: resultado = {MarcaDaNota::Falhou, QStringLiteral("ERRO interno do servidor.")}; return true;
    default: return false;
    }
}

// An invoice the gateway does not know while its row still waits for the answer of its emission: the
// emission never arrived, and the installment is offered again.
bool liberaSeNaoEnviada(const TNota& nota, const RespostaENotas& r, ResultadoDaNota& resultado) {
    // A filled cdNFSe shows that the gateway once accepted the invoice, so a 404 then does not
    // prove that the emission failed, and the row is kept.
    if (r.status != 404 || !nota.cdNFSe.trimmed().isEmpty()) return false;
    liberaReserva(nota.idExterno);
    resultado = {MarcaDaNota::Falhou, QStringLiteral("Nota não encontrada no eNotas: a parcela pode ser emitida de novo.")};
    return true;
}

}  // namespace

// Writes the body by hand so that the members go out in the order of these calls. Each objeto
// needs its own fecha, and what lies between them belongs to that object.
QByteArray TNFSe::ToJson() const {
    JsonOrdenado j;
    j.abre();
    j.texto("idExterno", idExterno);
    j.texto("ambienteEmissao", ambienteEmissao);
    // The date goes out in UTC, ending in Z: midnight of 10 March at three hours behind UTC
    // becomes 2024-03-10T03:00:00Z. MontaNFSe sets no date.
    if (dataCompetencia.isValid())
        j.texto("dataCompetencia", dataCompetencia.toUTC().toString(Qt::ISODate));
    else
        j.nulo("dataCompetencia");
    j.logico("enviarPorEmail", enviarPorEmail);
    j.objeto("cliente");
    j.objeto("endereco");
    const TEndereco& e = cliente.endereco;
    j.texto("pais", e.pais);
    j.texto("uf", e.uf);
    j.texto("cidade", e.cidade);
    j.texto("logradouro", e.logradouro);
    j.texto("numero", e.numero);
    j.texto("complemento", e.complemento);
    j.texto("bairro", e.bairro);
    j.texto("cep", e.cep);
    // Closes only the address; the members from here to the next fecha belong to the customer.
    j.fecha();
    j.texto("tipoPessoa", cliente.tipoPessoa);
    j.texto("nome", cliente.nome);
    j.texto("email", cliente.email);
    j.texto("cpfCnpj", cliente.cpfCnpj);
    j.texto("inscricaoMunicipal", cliente.inscricaoMunicipal);
    j.texto("inscricaoEstadual", cliente.inscricaoEstadual);
    j.texto("telefone", cliente.telefone);
    j.fecha();
    j.objeto("servico");
    j.texto("descricao", servico.descricao);
    j.logico("issRetidoFonte", servico.issRetidoFonte);
    j.dinheiro("valorCofins", servico.valorCofins);
    j.dinheiro("valorCsll", servico.valorCsll);
    j.dinheiro("valorInss", servico.valorInss);
    j.dinheiro("valorIr", servico.valorIr);
    j.dinheiro("valorPis", servico.valorPis);
    j.dinheiro("aliquotaIss", servico.aliquotaIss);
    j.fecha();
    j.dinheiro("valorTotal", valorTotal);
    j.texto("observacoes", observacoes);
    j.fecha();
    return j.resultado();
}

// Lists the paid installments of the month that have no invoice in force for it, for the given
// branches and due days. It only reads, so two stations can get the same list; the row written by
// EmiteNFSe is what takes an installment off later ones.
std::vector<TFaturaManutencao> ListaParcelasNFSe(qrv::db::Connection& con, const QString& competencia,
                                                 const QList<int>& filiais, int diaDe, int diaAte) {
    std::vector<TFaturaManutencao> parcelas;
    // A competence of 03/2024 becomes 01/03/2024. Text of another form gives an invalid date and
    // so an empty list, not an error.
    const QDate mes = QDate::fromString(QStringLiteral("01/") + competencia.trimmed(), QStringLiteral("dd/MM/yyyy"));
    // An empty branch list has to stop here, since it would produce IN () in the statement, which
    // is not valid SQL.
    if (!mes.isValid() || filiais.isEmpty()) return parcelas;
    // The days may come in either order and beyond the month's end: 31 and 1 in February 2024
    // become 1 to 29.
    const int primeiro = std::clamp(std::min(diaDe, diaAte), 1, mes.daysInMonth());
    const int ultimo = std::clamp(std::max(diaDe, diaAte), 1, mes.daysInMonth());
    qrv::db::Query q(con);
    QStringList marcadores;
    // The range is half open, so a due date with a time of day on the last day still counts. Days
    // 5 to 10 of March run from 5 March at midnight up to, but not including, 11 March at
    // midnight.
    QVariantMap valores{{QStringLiteral("de"), QDateTime(mes.addDays(primeiro - 1), QTime(0, 0))},
                        {QStringLiteral("ate"), QDateTime(mes.addDays(ultimo), QTime(0, 0))},
                        {QStringLiteral("comp"), competencia.trimmed()}};
    for (int i = 0; i < filiais.size(); ++i) {
        // One named marker per branch, :fil0, :fil1 and so on, so that the ids are bound as values
        // and only the markers enter the SQL text.
        marcadores << QStringLiteral(":fil%1").arg(i);
        valores.insert(QStringLiteral("fil%1").arg(i), filiais.at(i));
    }
    // The amount of the invoice is vlFatura, not the amount paid; the payment only has to exist
    // and be above zero. The issuing branch is the one named by idFilialNFSe, joined on the left
    // so that an installment without one is still listed, with an empty company id that EmiteNFSe
    // refuses. NOT EXISTS blocks rows with a null status explicitly, because comparing null with
    // 'CANCELADA' would not be true and the installment would be offered again.
    q.setSql(QStringLiteral(
                 "SELECT C.idContrato, C.cdContrato, P.nmPessoa AS nmTitular, P.dsEmail, P.cdFoneSMS AS nrTelefone, "
                 "P.flPessoaFisica, CASE WHEN P.flPessoaFisica = 1 THEN PF.cdCPF ELSE PJ.cdCNPJ END AS cdCPF, "
                 "C.idFilial, FL.nmFilial, FL.cdCNPJ, FE.idEmpresaENotas, FE.vlAliquotaISS, PM.nmPlanoManutencao, "
                 "F.idFatura, F.cdReferencia, F.vlFatura AS vlNota, E.nmLogradouro, C.nnEndereco, C.dsComplementoEndereco, "
                 "C.dsPontoRefEndereco, E.nmBairro, E.nmCidade, E.sgEstado, E.cdCEP "
                 "FROM qrvCarne CA "
                 "INNER JOIN qrvFaturaCarne FC ON FC.idCarne = CA.idCarne "
                 "INNER JOIN cntFatura F ON F.idFatura = FC.idFatura "
                 "INNER JOIN qrvContrato C ON C.idContrato = CA.idContrato "
                 "INNER JOIN qrvPlanoManutencao PM ON PM.idPlanoManutencao = C.idPlanoManutencao "
                 "INNER JOIN tbgFilial FL ON FL.idFilial = C.idFilial "
                 "LEFT JOIN tbgFilial FE ON FE.idFilial = FL.idFilialNFSe "
                 "INNER JOIN tbgPessoa P ON P.idPessoa = C.idPessoa "
                 "LEFT JOIN tbgPessoaFisica PF ON PF.idPessoa = P.idPessoa "
                 "LEFT JOIN tbgPessoaJuridica PJ ON PJ.idPessoa = P.idPessoa "
                 "LEFT JOIN vwEndereco E ON E.idLogradouro = C.idLogradouro "
                 "WHERE F.dtVencimento >= :de AND F.dtVencimento < :ate AND COALESCE(F.flExcluida, 0) = 0 "
                 "AND F.dtPago IS NOT NULL AND F.vlPago > 0 AND C.idFilial IN (%1) "
                 "AND NOT EXISTS (SELECT 1 FROM fisNFSe N WHERE N.idFatura = F.idFatura AND N.cdCompetencia = :comp "
                 "AND (N.dsStatusNota IS NULL OR UPPER(N.dsStatusNota) <> 'CANCELADA')) "
                 "ORDER BY C.cdContrato, F.idFatura")
                 .arg(marcadores.join(QStringLiteral(", "))));
    q.bind(valores);
    // Saved before the query is opened, so the text is there to look at even when opening it
    // fails.
    objLocal->SalvaTextoSQL(q, QStringLiteral("EmitirNFSe_MontaQry.sql"));
    q.open();
    for (; !q.eof(); q.next()) {
        TFaturaManutencao f;
        const auto t = [&q](const char* c) { return q.asString(QLatin1String(c)).trimmed(); };
        f.idFatura = q.asInteger(QStringLiteral("idFatura"));
        f.idContrato = q.asInteger(QStringLiteral("idContrato"));
        f.cdContrato = QString::number(q.asLargeInt(QStringLiteral("cdContrato")));
        f.nmTitular = t("nmTitular");
        f.dsEmail = t("dsEmail");
        f.cdCPF = t("cdCPF");
        f.nrTelefone = t("nrTelefone");
        f.nmPlanoManutencao = t("nmPlanoManutencao");
        f.cdReferencia = t("cdReferencia");
        f.vlNota = q.asMoney(QStringLiteral("vlNota"));
        f.idFilial = q.asInteger(QStringLiteral("idFilial"));
        f.nmFilial = t("nmFilial");
        f.flPessoaFisica = q.asFlag(QStringLiteral("flPessoaFisica"));
        f.idEmpresaENotas = t("idEmpresaENotas");
        f.vlAliquotaISS = q.asMoney(QStringLiteral("vlAliquotaISS"));
        f.sgEstado = t("sgEstado");
        f.nmCidade = t("nmCidade");
        f.nmLogradouro = t("nmLogradouro");
        f.nnEndereco = t("nnEndereco");
        f.dsComplementoEndereco = t("dsComplementoEndereco");
        f.dsPontoRefEndereco = t("dsPontoRefEndereco");
        f.nmBairro = t("nmBairro");
        f.cdCEP = t("cdCEP");
        parcelas.push_back(f);
    }
    return parcelas;
}

// Fills the invoice from one listed row without touching the database or the network.
TNFSe MontaNFSe(const TFaturaManutencao& f, const QString& idExterno, bool enviarPorEmail) {
    TNFSe n;
    n.idExterno = idExterno;
    // Without an @ in the address the gateway is not asked to send the e-mail, whatever the user
    // chose.
    n.enviarPorEmail = enviarPorEmail && f.dsEmail.contains(QLatin1Char('@'));
    n.cliente.endereco.uf = f.sgEstado;
    n.cliente.endereco.cidade = f.nmCidade;
    n.cliente.endereco.logradouro = f.nmLogradouro;
    n.cliente.endereco.numero = f.nnEndereco;
    n.cliente.endereco.complemento = f.dsComplementoEndereco;
    n.cliente.endereco.bairro = f.nmBairro;
    n.cliente.endereco.cep = f.cdCEP;
    n.cliente.tipoPessoa = f.flPessoaFisica ? QStringLiteral("F") : QStringLiteral("J");
    n.cliente.nome = f.nmTitular;
    n.cliente.email = f.dsEmail;
    n.cliente.cpfCnpj = f.cdCPF;
    n.cliente.telefone = f.nrTelefone;
    n.servico.descricao = f.nmPlanoManutencao;
    n.servico.aliquotaIss = f.vlAliquotaISS;
    n.valorTotal = f.vlNota;
    // The rate is a percentage, hence the division by 100: 150,00 at 5 gives 7,50. The product is
    // rounded to cents only at the end.
    const Money municipal = f.vlNota.times(f.vlAliquotaISS).mulDiv(1, 100).rounded(2);
    n.observacoes = QStringLiteral("Valor aprox dos tributos: R$ 0,00 federal, R$ 0,00 estadual e R$ ") +
                    municipal.toPtBr(2, false) + QStringLiteral(" municipal");
    return n;
}

// Inserts a row just to have the database generate the number, so each call uses one up even if
// the emission then fails. The statement is opened, not executed, because RETURNING gives back a
// row.
int ProximoIdExterno(qrv::db::Connection& con) {
    qrv::db::Query q(con);
    q.setSql(QStringLiteral("INSERT INTO fisIdExternoNFSe (dtGerado) VALUES (:d) RETURNING idExterno"));
    q.bind(QStringLiteral("d"), objLocal->dtServidor.isValid() ? QVariant(objLocal->dtServidor) : QVariant());
    q.open();
    return q.asInteger(QStringLiteral("idExterno"));
}

// Sends one request to the gateway and returns its status and body without judging them; an HTTP
// error status is left for the caller to read.
RespostaENotas RequisicaoENotas(const QByteArray& metodo, const QString& caminho, const QByteArray& corpo) {
    const QString base = qrv::app::EnderecoDoENotas(*objLocal);
    const QUrl url(base + caminho);
    // Checked before the key is put in a header, so a wrong setting is told as a configuration
    // error and not as a failed connection.
    if (!url.isValid() || url.host().isEmpty())
        throw qrv::net::NetError(qrv::net::NetError::Kind::Configuration,
                                 QStringLiteral("O endereço do serviço de NFSe ([ENotas] Endereco) é inválido."));
    qrv::net::HttpRequest pedido;
    pedido.method = metodo;
    pedido.url = url.toEncoded();
    pedido.headers = {{"Content-Type", "application/json"}, {"Authorization", "Basic " + qrv::app::ChaveDoENotas().toLatin1()}};
    pedido.body = corpo;
    pedido.maxResponseBytes = kMaiorRespostaENotas;
    const qrv::net::HttpResponse r = qrv::net::performHttp(pedido, qrv::app::OpcoesDeConexao(*objLocal, 5000, 60000),
                                                           qrv::net::isLoopbackHost(url.host()),
                                                           QStringLiteral("o serviço de NFSe"));
    return {r.status, r.body};
}

Emissao EmiteNFSe(const TFaturaManutencao& f, const QString& competencia, bool enviarPorEmail, const QDateTime& dtEmissao,
                  const std::function<void(const QByteArray&)>& antesDeEnviar) {
    // Refused before an external id is drawn and before a row is written, so nothing has to be
    // undone.
    if (f.idEmpresaENotas.trimmed().isEmpty())
        throw std::runtime_error("A filial emissora de NFSe não possui o ID do Enotas. Contacte o DASKOR.");
    const int idExterno = ProximoIdExterno(DM->ADOConnection1);
    const TNFSe nota = MontaNFSe(f, QString::number(idExterno), enviarPorEmail);
    Emissao e;
    const QByteArray json = nota.ToJson();
    e.json = QString::fromUtf8(json);
    // The callback sees the same bytes that are recorded and posted. If it throws, no row exists
    // yet and nothing was sent.
    if (antesDeEnviar) antesDeEnviar(json);
    // The row is written and committed before the request: no one sends this installment again.
    gravaNota(f, competencia, dtEmissao, idExterno, QVariant(), json, kEnviando);
    // If this throws, for instance on a timeout, the row stays as being sent, because the gateway
    // may have received the invoice all the same. ConsultaStatusNFSe settles it later: it records
    // the status found, or releases the row on a 404.
    const RespostaENotas r = RequisicaoENotas(
        "POST", QStringLiteral("/v1/empresas/") + QString::fromLatin1(QUrl::toPercentEncoding(f.idEmpresaENotas.trimmed())) +
                    QStringLiteral("/nfes"),
        json);
    // A reply that cannot be read or recorded is told with its body and status before the reason.
    const auto comAResposta = [&r](const std::exception& ex) {
        QStringList partes;
        // The excerpt is left out when the body is blank, so the message then starts with the HTTP
        // status.
        if (!r.corpo.trimmed().isEmpty()) partes << qrv::net::readableExcerpt(r.corpo);
        partes << QStringLiteral("HTTP %1").arg(r.status) << QString::fromUtf8(ex.what());
        return std::runtime_error(partes.join(QStringLiteral("\r\r")).toStdString());
    };
    if (r.status == 200) {
        try {
            QString nfeId = membroTexto(objetoDaResposta(r.corpo), "nfeId");
            nfeId.remove(QLatin1Char('"'));
            // Completes the row written before the request, under the same external id.
            gravaNota(f, competencia, dtEmissao, idExterno, nfeId, json, QVariant());
        } catch (const std::exception& ex) {
            // The invoice already exists at the gateway here, so the message carries the body,
            // from which its id can still be read.
            throw comAResposta(ex);
        }
        e.resultado = ResultadoDaEmissao::Emitida;
        return e;
    }
    if (r.status == 401 || r.status == 403) {
        try {
            // The returned text is dropped: the call only tests the shape of the body. One that is
            // not an array of errors throws here, ahead of the release below, and the row stays.
            erroDoArray(r.corpo);
        } catch (const std::exception& ex) {
            throw comAResposta(ex);
        }
    }
    // A refusal leaves nothing at the gateway; a server error may have, and its row waits for its status.
    if (r.status >= 400 && r.status < 500) liberaReserva(idExterno);
    // Any other status keeps the initial value of resultado. A 404, for example, releases the row
    // above but is not marked as refused.
    if (r.status == 400 || r.status == 401 || r.status == 403 || r.status == 500) e.resultado = ResultadoDaEmissao::Recusada;
    return e;
}

// Sorts the gateway's status into a mark. The comparison is exact, including case, and a status in
// neither list counts as failed, so a new waiting status has to be added here.
MarcaDaNota MarcaDoStatus(const QString& status) {
    static const QStringList pendentes = {QStringLiteral("AguardandoAutorizacao"), QStringLiteral("SolicitandoAutorizacao"),
                                          QStringLiteral("AutorizacaoSolicitada"), QStringLiteral("EmProcessoDeAutorizacao")};
    static const QStringList autorizadas = {QStringLiteral("AutorizadaAguardandoGeracaoPDF"), QStringLiteral("Autorizada")};
    if (pendentes.contains(status)) return MarcaDaNota::Pendente;
    if (autorizadas.contains(status)) return MarcaDaNota::Concluida;
    return MarcaDaNota::Falhou;
}

ResultadoDaNota ConsultaStatusNFSe(const TNota& nota) {
    const RespostaENotas r = RequisicaoENotas("GET", caminhoDaNota(nota));
    ResultadoDaNota resultado;
    if (r.status == 200) {
        const QJsonObject o = objetoDaResposta(r.corpo);
        const QString status = membroTexto(o, "status").trimmed();
        // Read before anything is written, so an answer lacking either member throws and leaves
        // the stored status as it was.
        const QString motivo = membroTexto(o, "motivoStatus");
        gravaStatus(nota.idNFSe, status);
        return {MarcaDoStatus(status), status + QStringLiteral(" - Motivo: ") + motivo};
    }
    // The order is harmless, since respostaDeErro does not take 404 and liberaSeNaoEnviada takes
    // nothing else. An answer neither of them takes returns the initial result.
    if (respostaDeErro(r, resultado) || liberaSeNaoEnviada(nota, r, resultado)) return resultado;
    return resultado;
}

ResultadoDaNota CancelaNFSe(const TNota& nota) {
    const RespostaENotas r = RequisicaoENotas("DELETE", caminhoDaNota(nota));
    ResultadoDaNota resultado;
    if (r.status == 200) {
        // Recorded as soon as the request is accepted. The listing compares the status in upper
        // case with 'CANCELADA', so the installment can then be emitted again for the same month.
        gravaStatus(nota.idNFSe, QStringLiteral("Cancelada"));
        return {MarcaDaNota::Concluida, QStringLiteral("Solicitação de cancelamento enviada com sucesso!")};
    }
    // A 404 is not handled here: the row is not released and the initial result is returned. Only
    // the status query releases rows.
    respostaDeErro(r, resultado);
    return resultado;
}

// Keeps only the digits 0 to 9, so 12a-34 gives 1234.pdf and no slash or dot of the id can lead
// out of the folder. Without a digit the name is empty, which BaixaPDFNFSe treats as a failure.
QString NomeDoPDF(const QString& cdNFSe) {
    QString digitos;
    for (const QChar c : cdNFSe)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digitos += c;
    return digitos.isEmpty() ? QString() : digitos + QStringLiteral(".pdf");
}

ResultadoDaNota BaixaPDFNFSe(const TNota& nota, const QString& pasta) {
    const RespostaENotas r = RequisicaoENotas("GET", caminhoDaNota(nota));
    ResultadoDaNota resultado;
    // Handled apart from the shared errors because here only the array form is read; an object,
    // which erroDe400 would accept, throws.
    if (r.status == 400) {
        resultado = {MarcaDaNota::Falhou, erroDoArray(r.corpo)};
        return resultado;
    }
    if (r.status != 200) {
        respostaDeErro(r, resultado);
        return resultado;
    }
    // Still outside the try, so an answer without the link throws to the caller. From the try on,
    // each failure comes back as the same general message.
    const QString link = membroTexto(objetoDaResposta(r.corpo), "linkDownloadPDF").trimmed();
    const ResultadoDaNota falhou{MarcaDaNota::Falhou, QStringLiteral("Erro ao tentar baixar o PDF.")};
    try {
        // Only the gateway's own host, over https, is followed.
        const QUrl destino(link);
        const QUrl base(qrv::app::EnderecoDoENotas(*objLocal));
        const QString nome = NomeDoPDF(nota.cdNFSe);
        if (!destino.isValid() || destino.scheme() != QLatin1String("https") ||
            destino.host().compare(base.host(), Qt::CaseInsensitive) != 0 || nome.isEmpty())
            return falhou;
        // No Authorization header is set on this request, so the gateway's key does not go out
        // with the download.
        qrv::net::HttpRequest pedido;
        pedido.url = destino.toEncoded();
        pedido.maxResponseBytes = kMaiorPDF;
        const qrv::net::HttpResponse pdf = qrv::net::performHttp(pedido, qrv::app::OpcoesDeConexao(*objLocal, 5000, 120000),
                                                                 false, QStringLiteral("o serviço de NFSe"));
        if (pdf.status != 200) return falhou;
        // QSaveFile writes to a temporary file and puts it in place on commit, so a failed or
        // short write leaves an earlier PDF of the same name intact.
        QSaveFile arquivo(QDir(pasta).filePath(nome));
        if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(pdf.body) != pdf.body.size() || !arquivo.commit())
            return falhou;
    } catch (const std::exception&) {
        return falhou;
    }
    return {MarcaDaNota::Concluida, QStringLiteral("PDF baixado com sucesso!")};
}

}  // namespace qrv::boleto
