// Card recurrence cancellation against the card gateway's double, and service invoices through the
// eNotas double: the request records, the listing of a competence, the emission with each kind of
// answer and its reservation, the status, the cancellation and the PDF download.
#include "BoletosDeTeste.h"
#include "banking/NFSeENotas.h"
#include "banking/RecorrenciaCartao.h"
#include "banking/ufrmConsultarNFSeQuorvanel.h"
#include "banking/ufrmEmitirNFSeQuorvanel.h"
#include "platform/db/DbError.h"
#include "platform/db/StoredProc.h"
#include "platform/net/Curl.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

using namespace qrv::boleto;
using qrv::Money;

namespace {

// Fixture for cancelling a recurrence. Its helpers write the starting rows directly and read back
// the two effects of a cancellation: the date on the recurrence and the request and reply files.
class RecorrenciaDeCartao : public BoletosDeTeste {
protected:
    // Creates an active recurrence of one year and returns its id. It has no transaction yet, so
    // there is no order to name to the gateway until pedido() adds one.
    int recorrencia() {
        return insere("INSERT INTO cntRecorrencia (idContrato, cdNumeroCartao, dtInicio, dtFim, vlRecorrencia) "
                      "VALUES (1, '4321', :i, :f, 89.9) RETURNING idRecorrencia",
                      {{"i", kAgora}, {"f", kAgora.addYears(1)}});
    }
    // Records the accepted 'recurring' transaction whose orderID the cancellation sends. Its
    // presence is what separates a cancellation through the gateway from one made just in the
    // database.
    void pedido(int rec, const QString& orderID) {
        executa("INSERT INTO cntRecorrenciaTransacao (idRecorrencia, command, orderID, responseCode, dtGerado, flCancelamento) "
                "VALUES (:r, 'recurring', :o, '0', :d, 0)",
                {{"r", rec}, {"o", orderID}, {"d", kAgora}});
    }
    // Names come sorted. A folder that does not exist gives an empty list, so a test where nothing
    // was sent needs no special case.
    QStringList arquivosDeTroca() {
        return QDir(QDir(local->PastaTemporaria).filePath("Recorrencia")).entryList(QDir::Files, QDir::Name);
    }
    // A null value means that the recurrence is still active.
    QVariant cancelada(int rec) { return valor("SELECT dtCancelado FROM cntRecorrencia WHERE idRecorrencia = :r", {{"r", rec}}); }
};

TEST_F(RecorrenciaDeCartao, WithoutOrderIdCancelsLocallyWithoutRequest) {
    const int rec = recorrencia();
    // No setting of the gateway at all: nothing is sent.
    EXPECT_EQ(qrv::boleto::CancelarRecorrencia(rec), QString());
    // The date equals kAgora exactly, so the cancellation takes its time from the test's fixed
    // clock and not from the machine.
    EXPECT_EQ(cancelada(rec).toDateTime(), kAgora);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM cntRecorrenciaTransacao"), 0);
    EXPECT_TRUE(arquivosDeTroca().isEmpty());
    EXPECT_TRUE(dialogos->mensagens().empty());
}

TEST_F(RecorrenciaDeCartao, RequestEscapesValuesAndReplyIsReadTrimmed) {
    // Each argument carries characters that mean something in XML. The third one tries to close
    // its own element and open another, which must remain plain text inside orderID.
    const QString xml = qrv::boleto::XMLCancelamentoRecorrencia("loja<1>", "a&b", "P\"1</orderID><x>");
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<merchantId>loja&lt;1&gt;</merchantId>")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<merchantKey>a&amp;b</merchantKey>"));
    EXPECT_TRUE(xml.contains("<command>cancel-recurring</command>"));
    EXPECT_FALSE(xml.contains("<x>"));
    // The request is read back with the parser used for replies, which shows that the escaped text
    // is still well-formed XML.
    const auto doc = qrv::boleto::LeXMLRecorrencia(xml.toUtf8());
    EXPECT_EQ(doc.raiz, "api-request");
    EXPECT_EQ(doc.filho("command"), "cancel-recurring");
    // An error reply has a different root and the same way of reading its children. The spaces
    // around 7 and x are dropped, so codes can be compared as plain text.
    const auto r = qrv::boleto::LeXMLRecorrencia("<api-error><errorCode> 7 </errorCode><errorMsg> x </errorMsg></api-error>");
    EXPECT_EQ(r.raiz, "api-error");
    EXPECT_EQ(r.filho("errorCode"), "7");
    EXPECT_EQ(r.filho("errorMsg"), "x");
    // An unclosed element raises an exception instead of giving a half-read record, so a page
    // returned in place of XML cannot pass for an answer.
    EXPECT_THROW(qrv::boleto::LeXMLRecorrencia("<html>erro"), std::runtime_error);
}

TEST_F(RecorrenciaDeCartao, GatewayAnswers) {
    const QByteArray servico = qgetenv("QRV_TESTE_RECORRENCIA");
    if (servico.isEmpty()) GTEST_SKIP() << "dublê da operadora do cartão ausente (scripts/test.sh o inicia)";
    // Makes the network layer accept the certificate of the local double. It is process-wide,
    // which is why the end of the test removes it.
    qputenv("QRV_REDE_CA", qgetenv("QRV_TESTE_CA"));
    const QByteArray chave = qgetenv("QRV_TESTE_MAXIPAGO_CHAVE");
    qputenv("QRV_MAXIPAGO_CHAVE", chave);
    parametroPorId(1230, "vlTexto", QString::fromUtf8(servico));
    // The helper above takes an id, a column and a value, so the name by which the setting is
    // known is put in the row afterwards. The same pair of steps serves the other two settings.
    executa("UPDATE cntParametro SET nmParametro = 'MAXIPAGO URL' WHERE idParametro = 1230");
    parametroPorId(1233, "vlTexto", "loja-7");
    executa("UPDATE cntParametro SET nmParametro = 'MAXIPAGO MERCHANT ID' WHERE idParametro = 1233");
    // The key stored in the database differs from the one put in the environment above, so the two
    // sources cannot be mistaken for one another.
    parametroPorId(1234, "vlTexto", "chave-antiga-do-banco");
    executa("UPDATE cntParametro SET nmParametro = 'MAXIPAGO MERCHANT KEY' WHERE idParametro = 1234");
    // One order and what must come of it. An empty erro means success; codigo, texto and hora are
    // the expected columns of the new transaction row, where a null hora stands for a NULL
    // timestamp.
    struct Caso {
        const char* pedido;
        QString erro;
        bool cancelada;
        const char* codigo;
        const char* texto;
        const char* hora;
    };
    // The second and third replies share code 1 and end differently. A recurrence that the gateway
    // says is already cancelled counts as cancelled here too, while "Pedido inexistente" is an
    // error, so the code alone does not decide the outcome.
    const Caso casos[] = {
        {"PED-100", {}, true, "0", "", "1740835800123"},
        {"JA-CANCELADA-1", {}, true, "1", "The recurring status is equals to CANCELLED. It cannot be cancel", "1740835800000"},
        {"ERRO-3",
         "Cancelamento não efetuado. Erro ao tentar efetuar o cancelamento da recorrência!\r\rCódigo do erro: 1\r\r"
         "Erro: Pedido inexistente",
         false, "1", "Pedido inexistente", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pedido);
        // Removes the files of the previous order, so the count of two below belongs to this one.
        QDir(QDir(local->PastaTemporaria).filePath("Recorrencia")).removeRecursively();
        const int rec = recorrencia();
        pedido(rec, c.pedido);
        EXPECT_EQ(qrv::boleto::CancelarRecorrencia(rec), c.erro);
        if (c.cancelada)
            EXPECT_EQ(cancelada(rec).toDateTime(), kAgora);
        else
            EXPECT_TRUE(cancelada(rec).isNull());
        // A refused cancellation leaves a transaction row as well, with its code, message, user
        // and time. COALESCE lets an absent message count as an empty one, while authCode has to
        // be NULL.
        EXPECT_EQ(conta("SELECT COUNT(*) FROM cntRecorrenciaTransacao WHERE idRecorrencia = :r AND command = 'cancel-recurring' "
                        "AND flCancelamento = 1 AND orderID = :o AND responseCode = :c AND COALESCE(errorMessage, '') = :t "
                        "AND idUsuario = :u AND dtGerado = :d AND authCode IS NULL AND COALESCE(responseMessage, '') = ''",
                        {{"r", rec}, {"o", c.pedido}, {"c", c.codigo}, {"t", c.texto}, {"u", kUsuario}, {"d", kAgora}}),
                  1);
        // The timestamp is kept as the text the gateway sent, digits unchanged. Without one in the
        // reply, as for ERRO-3, the column stays NULL.
        EXPECT_EQ(valor("SELECT transactionTimestamp FROM cntRecorrenciaTransacao WHERE idRecorrencia = :r AND "
                        "command = 'cancel-recurring'", {{"r", rec}}),
                  c.hora ? QVariant(QString(c.hora)) : QVariant());
        // The request and the reply are kept, the merchant key masked.
        const QStringList arquivos = arquivosDeTroca();
        ASSERT_EQ(arquivos.size(), 2) << arquivos.join(' ').toStdString();
        EXPECT_TRUE(arquivos[0].startsWith("XML_CANCEL_2025-03-01-103000-000_")) << arquivos[0].toStdString();
        // The request is picked by its suffix, not by position. If no name matches, value(0) is an
        // empty string, the open fails and the test stops there.
        QFile enviado(QDir(QDir(local->PastaTemporaria).filePath("Recorrencia")).filePath(arquivos.filter("_Enviado.XML").value(0)));
        ASSERT_TRUE(enviado.open(QIODevice::ReadOnly));
        const QByteArray texto = enviado.readAll();
        // Looking for the real key covers the whole file, wherever it might appear; the next line
        // proves that the element was kept with a mask. The orderID stays readable so that the
        // file can be matched to its transaction.
        EXPECT_FALSE(texto.contains(chave));
        EXPECT_TRUE(texto.contains("<merchantKey>********</merchantKey>"));
        EXPECT_TRUE(texto.contains(QByteArray("<orderID>") + c.pedido + "</orderID>"));
    }
    EXPECT_TRUE(dialogos->mensagens().empty()) << dialogos->ultimaMensagem().toStdString();
    // A reply that is no XML reaches the caller, and the recurrence stays active.
    const int rec = recorrencia();
    pedido(rec, "LIXO-1");
    EXPECT_THROW(qrv::boleto::CancelarRecorrencia(rec), std::runtime_error);
    EXPECT_TRUE(cancelada(rec).isNull());
    qunsetenv("QRV_REDE_CA");
}

// ---- Service invoices ------------------------------------------------------------------------------

class NotasDeServico : public BoletosDeTeste {
protected:
    // The base fixture goes first because the inserts need its database. The company and the
    // maintenance plan are shared by the branches and contracts the helpers create.
    void SetUp() override {
        BoletosDeTeste::SetUp();
        empresa = insere("INSERT INTO tbgEmpresa (nmRazaoSocial) VALUES ('Cemitério São João Ltda') RETURNING idEmpresa", {});
        plano = insere("INSERT INTO qrvPlanoManutencao (nmPlanoManutencao) VALUES ('Manutenção Anual') RETURNING idPlanoManutencao", {});
    }
    // A branch of business line 2 whose invoices its issuing branch of company `empresaENotas` emits.
    int filial(const QString& nome, const QString& empresaENotas, const char* aliquota = "2") {
        // Two rows are needed. This first one is the issuer and holds the CNPJ, the eNotas company
        // and the ISS rate; the second is the branch of the contracts and points to it through
        // idFilialNFSe. The id returned is that of the second, which is what the listing filters
        // by.
        const int emissora = insere("INSERT INTO tbgFilial (nmFilial, idEmpresa, idRamoDeAtividade, cdCNPJ, idEmpresaENotas, "
                                    "vlAliquotaISS) VALUES (:n, :e, 2, '11222333000181', :en, :a) RETURNING idFilial",
                                    {{"n", nome + " NFSe"}, {"e", empresa}, {"en", empresaENotas}, {"a", QString(aliquota)}});
        return insere("INSERT INTO tbgFilial (nmFilial, idEmpresa, idRamoDeAtividade, idFilialNFSe) VALUES (:n, :e, 2, :x) "
                      "RETURNING idFilial",
                      {{"n", nome}, {"e", empresa}, {"x", emissora}});
    }
    // A paid maintenance installment of a new contract of `idFilial`; the invoice's key.
    int parcela(int idFilial, const QString& nome, bool fisica, qint64 centavos, const QDate& vencimento, bool paga = true,
                const QString& email = "titular@exemplo.com.br") {
        // Builds the chain that the listing walks: person, document, contract, booklet, invoice
        // and the link between the last two. The e-mail can be replaced by the caller, and the
        // rest of the person's data is the same in each call.
        const int pessoa = insere("INSERT INTO tbgPessoa (nmPessoa, flPessoaFisica, dsEmail, cdFoneSMS) VALUES (:n, :f, :e, "
                                  "'19999990000') RETURNING idPessoa",
                                  {{"n", nome}, {"f", fisica ? 1 : 0}, {"e", email}});
        // The document goes to a different table for a person and for a company, so just one of
        // the two rows exists.
        if (fisica)
            executa("INSERT INTO tbgPessoaFisica (idPessoa, cdCPF) VALUES (:p, '12345678909')", {{"p", pessoa}});
        else
            executa("INSERT INTO tbgPessoaJuridica (idPessoa, cdCNPJ) VALUES (:p, '11444777000161')", {{"p", pessoa}});
        // The counter is raised before use, so the first contract of a test gets the code 101 and
        // later ones cannot repeat it.
        const int contrato = insere("INSERT INTO qrvContrato (cdContrato, idPessoa, idPlanoManutencao, idFilial, idLogradouro, "
                                    "nnEndereco, dsComplementoEndereco) VALUES (:c, :p, :pl, :f, :l, '15', 'casa 2') "
                                    "RETURNING idContrato",
                                    {{"c", ++proximoContrato}, {"p", pessoa}, {"pl", plano}, {"f", idFilial}, {"l", idLogradouro}});
        const int carne = insere("INSERT INTO qrvCarne (idContrato, nnAnoCompetencia) VALUES (:c, 2025) RETURNING idCarne",
                                 {{"c", contrato}});
        // The reference comes from the due date, so an invoice due in March 2025 gets "03/2025".
        // An unpaid one leaves both vlPago and dtPago NULL, and a paid one is settled in full at
        // 9:00 of the due day.
        const int fat = insere("INSERT INTO cntFatura (idContrato, cdReferencia, dtVencimento, vlFatura, vlPago, dtPago, "
                               "idTipoFatura, flExcluida) VALUES (:c, :r, :v, :valor, :pago, :dp, 10, 0) RETURNING idFatura",
                               {{"c", contrato},
                                {"r", vencimento.toString("MM/yyyy")},
                                {"v", QDateTime(vencimento, QTime(0, 0))},
                                {"valor", QVariant::fromValue(Money::fromCents(centavos))},
                                {"pago", paga ? QVariant::fromValue(Money::fromCents(centavos)) : QVariant()},
                                {"dp", paga ? QVariant(QDateTime(vencimento, QTime(9, 0))) : QVariant()}});
        executa("INSERT INTO qrvFaturaCarne (idCarne, idFatura) VALUES (:c, :f)", {{"c", carne}, {"f", fat}});
        return fat;
    }
    // Returns the ids in the order of the listing, so comparing with a list checks the order as
    // well as the content. The default days, 1 to 31, cover the whole month.
    QList<int> faturasListadas(const QList<int>& filiais, int de = 1, int ate = 31, const QString& comp = "03/2025") {
        QList<int> ids;
        for (const TFaturaManutencao& f : ListaParcelasNFSe(con(), comp, filiais, de, ate)) ids << f.idFatura;
        return ids;
    }
    // A recorded invoice written directly (idExterno from 9000 on: the double's fixed cases).
    int notaGravada(int fat, int idExterno, const QVariant& status, const QVariant& cdNFSe = QString("nfe-1"),
                    const QDateTime& emissao = {}) {
        // The branch and the contract are taken from the invoice itself, so the row agrees with
        // the parcela() that made it. Writing it directly, without the stored procedure, allows
        // states that an emission would not leave, such as a sent invoice without status. The
        // competence is fixed at "03/2025".
        return insere("INSERT INTO fisNFSe (idFatura, cdCompetencia, dtEmissao, idExterno, cdNFSe, dsStatusNota, idFilial, "
                      "idContratoQuorvanelManutencao) SELECT F.idFatura, '03/2025', :d, :e, :n, :s, C.idFilial, C.idContrato "
                      "FROM cntFatura F LEFT JOIN qrvContrato C ON C.idContrato = F.idContrato WHERE F.idFatura = :f "
                      "RETURNING idNFSe",
                      {{"f", fat}, {"d", emissao.isValid() ? emissao : kAgora}, {"e", idExterno}, {"n", cdNFSe}, {"s", status}});
    }
    // Points the program at the double and tells whether there is one. It has to be called before
    // the first request, and on false the caller skips the rest of its test.
    bool comDubles() {
        if (qgetenv("QRV_TESTE_ENOTAS").isEmpty()) return false;
        qputenv("QRV_REDE_CA", qgetenv("QRV_TESTE_CA"));
        qputenv("QRV_ENOTAS_ENDERECO", qgetenv("QRV_TESTE_ENOTAS"));
        qputenv("QRV_ENOTAS_CHAVE", qgetenv("QRV_TESTE_ENOTAS_CHAVE"));
        return true;
    }
    // Runs after a skipped or failed test too, so the address and certificate of the double do not
    // leak into the next test.
    void TearDown() override {
        qunsetenv("QRV_REDE_CA");
        qunsetenv("QRV_ENOTAS_ENDERECO");
        BoletosDeTeste::TearDown();
    }
    // The emissions the double received ("name|external id"), in order.
    QStringList envios() {
        // Asks the double itself over HTTP, not the database, so it shows what really left the
        // program. The double may have served other tests before, so callers filter the list by
        // name. A body that is not a JSON array gives an empty list.
        qrv::net::HttpRequest r;
        r.url = qgetenv("QRV_TESTE_ENOTAS") + "/envios";
        r.maxResponseBytes = 1 << 20;
        qrv::net::ConnectionOptions o;
        o.caFile = QString::fromUtf8(qgetenv("QRV_TESTE_CA"));
        QStringList ids;
        for (const auto& v : QJsonDocument::fromJson(qrv::net::performHttp(r, o, false, "dublê").body).array()) ids << v.toString();
        return ids;
    }

    int empresa = 0, plano = 0, proximoContrato = 100;
};

TEST_F(NotasDeServico, RequestRecordAndItsJson) {
    TFaturaManutencao f;
    f.nmTitular = "Ana \"Nina\" Souza";
    f.dsEmail = "ana.exemplo.com";
    f.cdCPF = "12345678909";
    f.vlNota = Money::fromInt(150);
    f.vlAliquotaISS = Money::fromInt(2);
    f.nmPlanoManutencao = "Manutenção Anual";
    f.sgEstado = "SP";
    // The tax text comes from the rate: 2 % of 150,00 is 3,00, shown as the municipal share.
    // flPessoaFisica was not set, and the record counts as a person until the test turns it off
    // further down.
    TNFSe n = MontaNFSe(f, "41", true);
    // No "@" in the e-mail: not sent by e-mail, even when asked.
    EXPECT_FALSE(n.enviarPorEmail);
    EXPECT_EQ(n.cliente.tipoPessoa, "F");
    EXPECT_EQ(n.observacoes, "Valor aprox dos tributos: R$ 0,00 federal, R$ 0,00 estadual e R$ 3,00 municipal");
    f.flPessoaFisica = false;
    f.dsEmail = "ana@exemplo.com";
    // 2,5 % of 33,33 is 0,83325: rounded at the end only.
    f.vlNota = Money::fromCents(3333);
    f.vlAliquotaISS = Money::parse("2.5").value();
    // The same record is reused with a company, a valid e-mail and a fractional rate, so both
    // sides of each choice are covered.
    n = MontaNFSe(f, "42", true);
    EXPECT_TRUE(n.enviarPorEmail);
    EXPECT_EQ(n.cliente.tipoPessoa, "J");
    EXPECT_TRUE(n.observacoes.endsWith("R$ 0,83 municipal")) << n.observacoes.toStdString();
    const QByteArray json = n.ToJson();
    const QJsonDocument doc = QJsonDocument::fromJson(json);
    ASSERT_TRUE(doc.isObject()) << json.toStdString();
    // The quotes in the name survive the trip through JSON, which shows that they are escaped when
    // written.
    EXPECT_EQ(doc.object()["cliente"].toObject()["nome"].toString(), "Ana \"Nina\" Souza");
    // An exact comparison is fine here: the text 33.33 is parsed to the same double as the
    // literal.
    EXPECT_EQ(doc.object()["valorTotal"].toDouble(), 33.33);
    EXPECT_EQ(doc.object()["servico"].toObject()["aliquotaIss"].toDouble(), 2.5);
    EXPECT_TRUE(doc.object()["dataCompetencia"].isNull());
    EXPECT_EQ(doc.object()["cliente"].toObject()["endereco"].toObject()["pais"].toString(), "Brasil");
    // Members in the record's order.
    const char* ordem[] = {"\"idExterno\"", "\"ambienteEmissao\"", "\"dataCompetencia\"", "\"enviarPorEmail\"", "\"cliente\"",
                           "\"endereco\"", "\"tipoPessoa\"", "\"servico\"", "\"issRetidoFonte\"", "\"valorTotal\"",
                           "\"observacoes\""};
    // The order is read from the bytes because a QJsonObject sorts its keys and would hide it.
    // indexOf() gives -1 for a missing member, which is not greater than the starting -1 or any
    // later position, so an absent name fails too.
    qsizetype anterior = -1;
    for (const char* m : ordem) {
        const qsizetype i = json.indexOf(m);
        EXPECT_GT(i, anterior) << m;
        anterior = i;
    }
}

TEST_F(NotasDeServico, ListingOfACompetence) {
    // Both branches are used to show that the filter works and that the order does not follow the
    // branch. The unpaid invoice and the one due in April are there to be left out.
    const int a = filial("Filial A", "empresa-ok");
    const int b = filial("Filial B", "empresa-ok");
    const int paga = parcela(a, "Carlos", true, 15000, QDate(2025, 3, 10));
    const int outraFilial = parcela(b, "Beatriz", true, 15000, QDate(2025, 3, 5));
    parcela(a, "Aberta", true, 15000, QDate(2025, 3, 10), false);
    parcela(a, "Abril", true, 15000, QDate(2025, 4, 1));
    const int fimDoMes = parcela(a, "Fim", true, 15000, QDate(2025, 3, 31));
    EXPECT_EQ(faturasListadas({a}), (QList<int>{paga, fimDoMes}));
    // Beatriz is due on day 5 and still comes after Carlos, due on day 10: the listing follows
    // neither the due day nor the name, but the order in which the invoices were created.
    EXPECT_EQ(faturasListadas({a, b}), (QList<int>{paga, outraFilial, fimDoMes}));
    // The due days restrict the listing; the two days in either order.
    EXPECT_EQ(faturasListadas({a, b}, 1, 9), (QList<int>{outraFilial}));
    // 31 to 10 is read as 10 to 31, which keeps days 10 and 31 and drops day 5.
    EXPECT_EQ(faturasListadas({a, b}, 31, 10), (QList<int>{paga, fimDoMes}));
    EXPECT_TRUE(faturasListadas({a}, 1, 31, "02/2025").isEmpty());
    // An invoice of the competence blocks it unless cancelled; one being sent or without status too.
    struct Caso {
        QVariant status;
        bool listada;
    };
    // The status is compared without regard to case, as the two spellings of "Cancelada" show. A
    // null status blocks the installment, because it belongs to an invoice that was accepted and
    // not yet queried.
    const Caso casos[] = {{QString("Cancelada"), true}, {QString("CANCELADA"), true}, {QString("Autorizada"), false},
                          {QString("Enviando"), false}, {QVariant(), false}};
    int externo = 1;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.status.toString().toStdString());
        // The table is emptied so that each case depends on its own row, and the external id moves
        // on so that it is not repeated.
        executa("DELETE FROM fisNFSe");
        notaGravada(paga, externo++, c.status);
        EXPECT_EQ(faturasListadas({a}).contains(paga), c.listada);
    }
    const auto lista = ListaParcelasNFSe(con(), "03/2025", {a}, 1, 31);
    // The last case left a row without status for Carlos, so the front of this list is the invoice
    // due on day 31. The assertion comes first because front() needs a list that is not empty.
    ASSERT_FALSE(lista.empty());
    EXPECT_EQ(lista.front().idEmpresaENotas, "empresa-ok");
    EXPECT_EQ(lista.front().cdCEP, "12345-678");
    EXPECT_EQ(lista.front().nmCidade, "Campinas");
}

TEST_F(NotasDeServico, EmissionWithEachAnswerAndItsRow) {
    if (!comDubles()) GTEST_SKIP() << "dublê do eNotas ausente (scripts/test.sh o inicia)";
    // The result alone does not tell what happens to the installment. The two flags separate an
    // answer that frees it for another try from one that keeps it reserved.
    struct Caso {
        const char* empresa;
        ResultadoDaEmissao resultado;
        bool linha;          // a row of fisNFSe stays
        bool listadaDepois;  // offered again by the next listing
    };
    // 400, 401 and 403 are clear refusals, so the reservation is removed and the installment is
    // offered again. A 500 is reported as refused too, but the gateway may have taken the request,
    // so the row stays and blocks a second emission. 422 has its own result and leaves no row.
    const Caso casos[] = {
        {"empresa-ok", ResultadoDaEmissao::Emitida, true, false},
        {"empresa-400", ResultadoDaEmissao::Recusada, false, true},
        {"empresa-401", ResultadoDaEmissao::Recusada, false, true},
        {"empresa-403", ResultadoDaEmissao::Recusada, false, true},
        {"empresa-500", ResultadoDaEmissao::Recusada, true, false},
        {"empresa-422", ResultadoDaEmissao::SemEfeito, false, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.empresa);
        // A new branch for each case keeps the listing down to a single installment, whatever the
        // earlier cases left behind.
        const int fil = filial(QString("Filial ") + c.empresa, c.empresa);
        // A name of this run only: other runs may use the double at the same time.
        const QString nome = QString("Titular %1 %2").arg(c.empresa).arg(QCoreApplication::applicationPid());
        const int fat = parcela(fil, nome, true, 15000, QDate(2025, 3, 10));
        const auto lista = ListaParcelasNFSe(con(), "03/2025", {fil}, 1, 31);
        ASSERT_EQ(lista.size(), 1u);
        const Emissao e = EmiteNFSe(lista.front(), "03/2025", true, kAgora);
        EXPECT_EQ(e.resultado, c.resultado);
        const QJsonObject enviado = QJsonDocument::fromJson(e.json.toUtf8()).object();
        // Joining the matches means that a second sending would show up as another entry after a
        // comma. The "|" closes the name, so process 123 does not match an entry of process 1234.
        // The external id must be the one in the JSON that the program kept.
        EXPECT_EQ(envios().filter(nome + "|").join(','), nome + "|" + enviado["idExterno"].toString());
        EXPECT_EQ(conta("SELECT COUNT(*) FROM fisNFSe WHERE idFatura = :f", {{"f", fat}}), c.linha ? 1 : 0);
        EXPECT_EQ(faturasListadas({fil}).contains(fat), c.listadaDepois);
    }
    // The accepted one is recorded with the gateway's id and every column the listing of invoices reads.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM fisNFSe WHERE cdNFSe LIKE 'nfe-%' AND dsStatusNota IS NULL AND cdCompetencia = '03/2025' "
                    "AND idUsuarioEmitiu = :u AND dtEmissao = :d AND vlServicos = 150 AND dsServicos = 'Manutenção Anual' "
                    "AND idContratoQuorvanelManutencao IS NOT NULL AND dsTextoNota LIKE '{\"idExterno\"%'",
                    {{"u", kUsuario}, {"d", kAgora}}),
              1);
    // The server error's row waits as being sent.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM fisNFSe WHERE dsStatusNota = 'Enviando' AND cdNFSe IS NULL"), 1);

    // An accepted emission whose reply cannot be read is told with the reply's body (the start of a
    // long one, on one line) and status, and its row waits too: the gateway may hold the invoice.
    const struct {
        // Expected start and end of the error text. For a short reply both are the whole of it,
        // while for the long page the start is a piece with line breaks turned into spaces and the
        // end tells the full size.
        const char* empresa;
        QString inicio;
        QString fim;
    } ilegiveis[] = {
        {"empresa-lixo", "<html>ok</html>\r\rHTTP 200", "<html>ok</html>\r\rHTTP 200"},
        {"empresa-pagina", "<html> <body> <p>linha 0 do aviso </p> <p>linha 1 do aviso </p>",
         "… (resposta de 298918 bytes)\r\rHTTP 200"},
    };
    for (const auto& c : ilegiveis) {
        SCOPED_TRACE(c.empresa);
        const int fil = filial(QString("Filial ") + c.empresa, c.empresa);
        const int fat = parcela(fil, QString("Titular %1 %2").arg(c.empresa).arg(QCoreApplication::applicationPid()), true,
                                15000, QDate(2025, 3, 10));
        const auto lista = ListaParcelasNFSe(con(), "03/2025", {fil}, 1, 31);
        ASSERT_EQ(lista.size(), 1u);
        try {
            // The call has to throw, so reaching the next line is itself a failure.
            EmiteNFSe(lista.front(), "03/2025", true, kAgora);
            ADD_FAILURE() << "a resposta ilegível passou";
        } catch (const std::exception& e) {
            const QString texto = QString::fromUtf8(e.what());
            const QString motivo = "\r\rA resposta do serviço de NFSe não é um objeto JSON.";
            EXPECT_TRUE(texto.startsWith(c.inicio)) << texto.left(200).toStdString();
            // The message has three parts parted by blank lines: the reply's body, the HTTP status
            // and the reason. Checking both ends leaves open where exactly a long body is cut.
            EXPECT_TRUE(texto.endsWith(c.fim + motivo)) << texto.right(200).toStdString();
            // The limit keeps the text fit for a message box: the page had 298918 bytes and the
            // message must stay under 600 characters.
            EXPECT_LT(texto.size(), 600);
        }
        // The exception does not undo the reservation. If it did, the next listing would offer an
        // installment whose invoice may already exist.
        EXPECT_EQ(conta("SELECT COUNT(*) FROM fisNFSe WHERE idFatura = :f AND dsStatusNota = 'Enviando'", {{"f", fat}}), 1);
        EXPECT_FALSE(faturasListadas({fil}).contains(fat));
    }
}

TEST_F(NotasDeServico, NoSecondEmissionOfAnInstallment) {
    const int fil = filial("Filial A", "empresa-ok");
    const int fat = parcela(fil, "Titular", true, 15000, QDate(2025, 3, 10));
    // A row left being sent (the program stopped between the acceptance and its update) keeps the
    // installment out of the listing, and a second row of the installment cannot be written.
    notaGravada(fat, 501, QString("Enviando"), QVariant());
    EXPECT_TRUE(faturasListadas({fil}).isEmpty());
    // The procedure is called directly to show that the database refuses a duplicate by itself,
    // even if the listing were bypassed or out of date.
    qrv::db::StoredProc sp(con(), "SPIfisNFSe2");
    sp.setValue("@idFatura", fat);
    sp.setValue("@cdCompetencia", "03/2025");
    // The row of this installment holds 501, so 502 would be a second invoice for the same
    // competence.
    sp.setValue("@idExterno", 502);
    EXPECT_THROW(sp.execProc(), qrv::db::DbError);
    // The same external id completes the row (the acceptance recognised).
    sp.setValue("@idExterno", 501);
    // The procedure object keeps its earlier parameters, so the installment and the competence are
    // still those of the first call. With the external id back at 501 it updates the reserved row,
    // and as no status is given the "Enviando" mark is cleared.
    sp.setValue("@cdNFSe", "nfe-501");
    sp.execProc();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM fisNFSe WHERE idFatura = :f AND cdNFSe = 'nfe-501' AND dsStatusNota IS NULL",
                    {{"f", fat}}),
              1);
    // An external id cannot be taken over by another installment.
    const int outra = parcela(fil, "Outro", true, 15000, QDate(2025, 3, 11));
    // The external id is still 501 from the call above and just the installment changes, so the
    // refusal is due to the id belonging to another one.
    sp.setValue("@idFatura", outra);
    EXPECT_THROW(sp.execProc(), qrv::db::DbError);

    if (!comDubles()) GTEST_SKIP() << "dublê do eNotas ausente (scripts/test.sh o inicia)";
    // Emitted once: the next listing does not offer it, so it is never sent twice.
    const auto lista = ListaParcelasNFSe(con(), "03/2025", {fil}, 1, 31);
    // The first installment now has an invoice with a code and no longer appears, which leaves the
    // second alone in the list.
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista.front().idFatura, outra);
    EXPECT_EQ(EmiteNFSe(lista.front(), "03/2025", false, kAgora).resultado, ResultadoDaEmissao::Emitida);
    EXPECT_TRUE(faturasListadas({fil}).isEmpty());
    // A row being sent that the gateway never received is released by the status query.
    executa("UPDATE fisNFSe SET cdNFSe = NULL, dsStatusNota = 'Enviando' WHERE idExterno = 501");
    // The row is put back to being sent and without a code, as if the program had stopped halfway.
    // 501 was written by the test and not emitted, so the double does not know it.
    const int id = valor("SELECT idNFSe FROM fisNFSe WHERE idExterno = 501").toInt();
    const ResultadoDaNota r = ConsultaStatusNFSe({id, 501, {}, 0, "empresa-ok"});
    // The query tells a failure and also deletes the reservation. This is the way out for a row
    // left as "Enviando", which would otherwise keep its installment blocked.
    EXPECT_EQ(r.marca, MarcaDaNota::Falhou);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM fisNFSe WHERE idExterno = 501"), 0);
    // The first installment is offered again, while the second stays out because its emission was
    // accepted.
    EXPECT_EQ(faturasListadas({fil}), QList<int>{fat});
}

TEST_F(NotasDeServico, StatusCancellationAndPdf) {
    if (!comDubles()) GTEST_SKIP() << "dublê do eNotas ausente (scripts/test.sh o inicia)";
    const int fil = filial("Filial A", "empresa-ok");
    // One fixed external id of the double and what the query makes of it. guardado is the status
    // stored afterwards; a null one means that the error left the column as it was, since the row
    // starts without a status.
    struct Caso {
        int externo;
        MarcaDaNota marca;
        const char* texto;
        QVariant guardado;
    };
    // The text joins status and reason even when the reason is empty, so "Autorizada - Motivo: "
    // keeps its trailing space. For an HTTP error the text carries the code and the service's
    // message, except for 500, which has a fixed text.
    const Caso casos[] = {
        {9001, MarcaDaNota::Pendente, "AguardandoAutorizacao - Motivo: Em fila", QString("AguardandoAutorizacao")},
        {9002, MarcaDaNota::Concluida, "Autorizada - Motivo: ", QString("Autorizada")},
        {9003, MarcaDaNota::Falhou, "Negada - Motivo: CPF inválido", QString("Negada")},
        {9400, MarcaDaNota::Falhou, "ERRO (400)  -  Nota sem PDF", QVariant()},
        {9401, MarcaDaNota::Falhou, "ERRO (401)  -  Acesso negado à nota", QVariant()},
        {9403, MarcaDaNota::Falhou, "ERRO (403)  -  Acesso negado à nota", QVariant()},
        {9500, MarcaDaNota::Falhou, "ERRO interno do servidor.", QVariant()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.externo);
        // Each case has its own installment, since a second invoice for one already taken would be
        // a different situation.
        const int fat = parcela(fil, "Titular", true, 15000, QDate(2025, 3, 10));
        const int id = notaGravada(fat, c.externo, QVariant());
        const ResultadoDaNota r = ConsultaStatusNFSe({id, c.externo, "nfe-1", 0, "empresa-ok"});
        EXPECT_EQ(r.marca, c.marca);
        EXPECT_EQ(r.texto, QString::fromUtf8(c.texto));
        EXPECT_EQ(valor("SELECT dsStatusNota FROM fisNFSe WHERE idNFSe = :i", {{"i", id}}), c.guardado);
    }
    // A status still in progress is pending, and one that waits just for its PDF already counts as
    // done. The match is exact, so "autorizada" in lower case is unknown, and an unknown status is
    // a failure.
    EXPECT_EQ(MarcaDoStatus("SolicitandoAutorizacao"), MarcaDaNota::Pendente);
    EXPECT_EQ(MarcaDoStatus("AutorizadaAguardandoGeracaoPDF"), MarcaDaNota::Concluida);
    EXPECT_EQ(MarcaDoStatus("autorizada"), MarcaDaNota::Falhou);

    // A cancellation stores "Cancelada" and offers the installment again.
    const int fat = parcela(fil, "Cancelável", true, 15000, QDate(2025, 3, 12));
    const int id = notaGravada(fat, 9010, QString("Autorizada"));
    EXPECT_TRUE(faturasListadas({fil}).isEmpty() || !faturasListadas({fil}).contains(fat));
    const ResultadoDaNota cancelada = CancelaNFSe({id, 9010, "nfe-1", 0, "empresa-ok"});
    EXPECT_EQ(cancelada.marca, MarcaDaNota::Concluida);
    EXPECT_EQ(cancelada.texto, "Solicitação de cancelamento enviada com sucesso!");
    // The stored status changes as soon as the request is accepted, without waiting for a later
    // query. That is what puts the installment back in the listing on the next line.
    EXPECT_EQ(valor("SELECT dsStatusNota FROM fisNFSe WHERE idNFSe = :i", {{"i", id}}).toString(), "Cancelada");
    EXPECT_TRUE(faturasListadas({fil}).contains(fat));
    // With an external id whose answer is a server error, the cancellation gives the same text as
    // the status query.
    EXPECT_EQ(CancelaNFSe({id, 9500, "nfe-1", 0, "empresa-ok"}).texto, "ERRO interno do servidor.");

    // The PDF under a hostile code stays in its folder, named by the code's digits.
    QTemporaryDir raiz;
    // The folder is one level below the temporary root, so a file name that climbed with ".."
    // would land in the root, where it is looked for below.
    const QString pasta = QDir(raiz.path()).filePath("notas");
    QDir().mkpath(pasta);
    // The name keeps the digits and drops the rest, so "../../etc/passwd77" becomes "77.pdf".
    // Without a digit the result is empty, which the download takes as having no file to save.
    EXPECT_EQ(NomeDoPDF("../../etc/passwd77"), "77.pdf");
    EXPECT_EQ(NomeDoPDF("abc"), QString());
    // The code mixes both kinds of slash, so it is tested whichever one the platform uses as
    // separator. Its digits give "9002.pdf".
    const ResultadoDaNota pdf = BaixaPDFNFSe({id, 9010, "../nfe/..\\9002", 0, "empresa-ok"}, pasta);
    EXPECT_EQ(pdf.marca, MarcaDaNota::Concluida);
    EXPECT_EQ(pdf.texto, "PDF baixado com sucesso!");
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files), QStringList{"9002.pdf"});
    EXPECT_EQ(QDir(raiz.path()).entryList(QDir::Files), QStringList{});
    QFile salvo(QDir(pasta).filePath("9002.pdf"));
    ASSERT_TRUE(salvo.open(QIODevice::ReadOnly));
    EXPECT_TRUE(salvo.readAll().startsWith("%PDF"));
    // Links to another host or over plain http are not followed; a code without digits saves nothing.
    for (const auto& [externo, codigo] : {std::pair{9666, "nfe-9666"}, std::pair{9667, "nfe-9667"}, std::pair{9002, "sem-numero"}}) {
        // The first two codes have digits, so their names are usable and just the link can stop
        // the download. The third is the reverse: the note with id 9002 exists, but its code gives
        // no name.
        SCOPED_TRACE(externo);
        const ResultadoDaNota r = BaixaPDFNFSe({id, externo, codigo, 0, "empresa-ok"}, pasta);
        EXPECT_EQ(r.marca, MarcaDaNota::Falhou);
        EXPECT_EQ(r.texto, "Erro ao tentar baixar o PDF.");
    }
    // The failed downloads left no empty or partial file beside the earlier one.
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files), QStringList{"9002.pdf"});
    // An error answered by the service keeps its own text, unlike the general message used when
    // the link or the name is not usable.
    EXPECT_EQ(BaixaPDFNFSe({id, 9401, "nfe-1", 0, "empresa-ok"}, pasta).texto, "ERRO (401)  -  Acesso negado à nota");
}

// ---- The two windows -------------------------------------------------------------------------------

void marcaLinhas(QTreeWidget* lista, const QList<int>& linhas) {
    // Rows that are not in the list are unticked, so nothing carries over from an earlier
    // selection and an empty list clears them all.
    for (int i = 0; i < lista->topLevelItemCount(); ++i)
        lista->topLevelItem(i)->setCheckState(0, linhas.contains(i) ? Qt::Checked : Qt::Unchecked);
}

// Gives the first row whose text matches in full, or -1. The tests look rows up this way because
// the positions depend on what else the fixture has put in the list.
int linhaDe(QTreeWidget* lista, const QString& texto, int coluna) {
    for (int i = 0; i < lista->topLevelItemCount(); ++i)
        if (lista->topLevelItem(i)->text(coluna) == texto) return i;
    return -1;
}

TEST_F(NotasDeServico, EmissionWindowChecksAndFinalMessages) {
    const int a = filial("Filial Alfa", "empresa-ok");
    const int b = filial("Filial Beta", "empresa-400");
    // This branch has no issuer and the next one is deactivated. The first is listed and refused
    // when ticked; the second must not be listed at all.
    insere("INSERT INTO tbgFilial (nmFilial, idEmpresa, idRamoDeAtividade) VALUES ('Filial Sem Emissora', :e, 2) "
           "RETURNING idFilial", {{"e", empresa}});
    insere("INSERT INTO tbgFilial (nmFilial, idEmpresa, idRamoDeAtividade, flDesativada) VALUES ('Filial Fechada', :e, 2, 1) "
           "RETURNING idFilial", {{"e", empresa}});
    parcela(a, "Carlos Alfa", true, 15000, QDate(2025, 3, 10));
    parcela(b, "Beatriz Beta", false, 12050, QDate(2025, 3, 11));
    TfrmEmitirNFSe j;
    j.show();
    // Lets the events that show() left pending run before the controls are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(j.windowTitle(), "Emitir NFSe");
    EXPECT_EQ(j.edtCompetencia->text(), "03/2025");
    EXPECT_EQ(linhaDe(j.lsvFiliais, "Filial Fechada", 0), -1);
    const int alfa = linhaDe(j.lsvFiliais, "Filial Alfa", 0), beta = linhaDe(j.lsvFiliais, "Filial Beta", 0),
              sem = linhaDe(j.lsvFiliais, "Filial Sem Emissora", 0);
    // One check covers the three positions: the smallest is -1 if a branch was not found. It has
    // to stop the test, because topLevelItem(-1) is null and is used right below.
    ASSERT_GE(std::min({alfa, beta, sem}), 0);
    EXPECT_EQ(j.lsvFiliais->topLevelItem(alfa)->text(2), "Filial Alfa NFSe       (11222333000181)");
    EXPECT_EQ(j.lsvFiliais->topLevelItem(sem)->text(2), "");
    // What is filled in on the filter page and the single message that must follow.
    struct Verificacao {
        QList<int> filiais;
        const char* diaDe;
        const char* diaAte;
        const char* competencia;
        const char* mensagem;
        qrv::ui::Icone icone;
    };
    // Each entry has one thing wrong and the rest valid, so the message can have no other cause.
    // In the second, one branch without issuer is enough to stop the query although the other is
    // fine; its icon is informative, not an error.
    const Verificacao verificacoes[] = {
        {{}, "1", "31", "03/2025", "Marque pelo menos 1 filial na lista.", qrv::ui::Icone::Erro},
        {{alfa, sem}, "1", "31", "03/2025", "A filial \"Filial Sem Emissora\" não está ligada a uma filial para emissão de NFSe.",
         qrv::ui::Icone::Informacao},
        {{alfa}, "0", "31", "03/2025", "O dia de Adesão digitado não é válido.", qrv::ui::Icone::Erro},
        {{alfa}, "1", "32", "03/2025", "O dia de Adesão digitado não é válido.", qrv::ui::Icone::Erro},
        {{alfa}, "1", "31", "13/2025", "A competência não é válida.", qrv::ui::Icone::Erro},
    };
    for (const Verificacao& v : verificacoes) {
        SCOPED_TRACE(v.mensagem);
        marcaLinhas(j.lsvFiliais, v.filiais);
        j.edtDiaDe->setText(v.diaDe);
        j.edtDiaAte->setText(v.diaAte);
        j.edtCompetencia->setText(v.competencia);
        dialogos->limpa();
        j.btnVisualizar->click();
        ASSERT_EQ(dialogos->mensagens().size(), 1u);
        EXPECT_EQ(dialogos->ultimaMensagem(), QString::fromUtf8(v.mensagem));
        EXPECT_EQ(dialogos->mensagens().back().icone, v.icone);
        // After a refusal the window stays on the filters, so the user can correct the value.
        EXPECT_EQ(j.pgcPrincipal->currentWidget(), j.tbsFiltros);
    }
    // "Até o dia" below "Venc. do dia" is accepted.
    marcaLinhas(j.lsvFiliais, {alfa, beta});
    // 31 to 1 is read as 1 to 31, which brings both installments.
    j.edtDiaDe->setText("31");
    j.edtDiaAte->setText("1");
    j.edtCompetencia->setText("03/2025");
    dialogos->limpa();
    j.btnVisualizar->click();
    EXPECT_TRUE(dialogos->mensagens().empty()) << dialogos->ultimaMensagem().toStdString();
    EXPECT_EQ(j.pgcPrincipal->currentWidget(), j.tbsDados);
    ASSERT_EQ(j.lsvParcelas->topLevelItemCount(), 2);
    EXPECT_EQ(j.lsvParcelas->topLevelItem(1)->text(6), "120,50");
    EXPECT_EQ(j.lblQuantidade->text(), "Quantidade: 2");
    // The total is 150,00 plus 120,50, the second being the row checked just above.
    EXPECT_EQ(j.lblValorTotal->text(), "Valor total: 270,50");
    EXPECT_TRUE(j.btnEmitirNota->isEnabled());
    // A double click shows the row's contract and holder in a box without an icon.
    dialogos->limpa();
    // The signal is emitted by hand, which calls the window's handler without having to place a
    // click over the row.
    emit j.lsvParcelas->itemDoubleClicked(j.lsvParcelas->topLevelItem(0), 0);
    ASSERT_EQ(dialogos->mensagens().size(), 1u);
    EXPECT_TRUE(dialogos->ultimaMensagem().endsWith(" - " + j.lsvParcelas->topLevelItem(0)->text(1)))
        << dialogos->ultimaMensagem().toStdString();
    EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Nenhum);

    // The checks above need no service and have already run; without the double just the emissions
    // are left out.
    if (!comDubles()) GTEST_SKIP() << "dublê do eNotas ausente (scripts/test.sh o inicia)";
    // An emission disables its button, so each new one needs the list to be built again: back to
    // the filters, then "Visualizar". The messages are cleared in between so that the checks see
    // just the new ones.
    const auto relista = [&] {
        j.btnVoltar->click();
        dialogos->limpa();
        j.btnVisualizar->click();
    };
    // Ticks exactly the given rows and emits. Afterwards the button must be disabled, so the same
    // list cannot be sent twice, and have its usual caption.
    const auto emite = [&](const QList<int>& linhas) {
        marcaLinhas(j.lsvParcelas, linhas);
        dialogos->limpa();
        j.btnEmitirNota->click();
        EXPECT_FALSE(j.btnEmitirNota->isEnabled());
        EXPECT_EQ(j.btnEmitirNota->text(), "Emitir Nota");
    };
    // Nothing ticked.
    emite({});
    EXPECT_EQ(dialogos->ultimaMensagem(), "Nenhuma nota emitida.");
    // Only the refused one: an error and nothing emitted.
    relista();
    // The position is looked up again because the list was rebuilt.
    const int linhaBeta = linhaDe(j.lsvParcelas, "Beatriz Beta", 1);
    emite({linhaBeta});
    EXPECT_EQ(dialogos->ultimaMensagem(), "Erro: nenhuma nota emitida.");
    EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Erro);
    // In this window mark 2 is an installment refused and 1 is one sent.
    EXPECT_EQ(TfrmEmitirNFSe::Marca(j.lsvParcelas->topLevelItem(linhaBeta)), 2);
    EXPECT_EQ(j.lblErros->text(), "Erro ao enviar: 1");
    // Only the accepted one.
    relista();
    // The refused installment is still offered, so there are two rows again and the accepted one
    // can be sent alone.
    ASSERT_EQ(j.lsvParcelas->topLevelItemCount(), 2);
    const int linhaAlfa = linhaDe(j.lsvParcelas, "Carlos Alfa", 1);
    emite({linhaAlfa});
    EXPECT_EQ(dialogos->ultimaMensagem(), "Operação concluída!");
    EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Informacao);
    EXPECT_EQ(TfrmEmitirNFSe::Marca(j.lsvParcelas->topLevelItem(linhaAlfa)), 1);
    EXPECT_EQ(j.lblEnviadas->text(), "Enviadas com sucesso: 1");
    // The emitted one is not listed again; both kinds in one run.
    parcela(a, "Daniel Alfa", true, 9000, QDate(2025, 3, 20));
    relista();
    // Carlos is gone and Daniel is new, so the two rows are the refused installment and a fresh
    // one. Sending both gives one refusal and one success, which is the mixed ending.
    ASSERT_EQ(j.lsvParcelas->topLevelItemCount(), 2);
    EXPECT_EQ(linhaDe(j.lsvParcelas, "Carlos Alfa", 1), -1);
    emite({0, 1});
    EXPECT_EQ(dialogos->ultimaMensagem(), "Operação concluída com erros.");
    EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Erro);
    // The two codes are those of Carlos and Daniel. The refused attempts add none.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM fisNFSe WHERE cdNFSe IS NOT NULL"), 2);
    // Each invoice went to the issuer of its own branch.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM fisNFSe N INNER JOIN tbgFilial F ON F.idFilial = N.idFilial WHERE F.idFilial = :a",
                    {{"a", a}}),
              2);
}

TEST_F(NotasDeServico, QueryWindowStatusCancellationAndPdf) {
    const int fil = filial("Filial Alfa", "empresa-ok");
    const int f1 = parcela(fil, "Ana", true, 15000, QDate(2025, 3, 10));
    const int f2 = parcela(fil, "Bruno", true, 15000, QDate(2025, 3, 10));
    const int f3 = parcela(fil, "Célia", true, 15000, QDate(2025, 3, 10));
    // The three emissions surround the limits of a day: one on the day before, one at 10:31 and
    // one in the last second. The codes and external ids match the double's fixed notes, and the
    // second code holds a path.
    notaGravada(f1, 9001, QVariant(), QString("nfe-9001"), kAgora.addDays(-1));
    const int n2 = notaGravada(f2, 9002, QVariant(), QString("../../etc/9002"), kAgora.addSecs(60));
    notaGravada(f3, 9003, QVariant(), QString("nfe-9003"), QDateTime(kAgora.date(), QTime(23, 59, 59)));
    TfrmConsultarNFSeQuorvanel j;
    j.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(j.windowTitle(), "Consultar NFSe");
    EXPECT_EQ(j.edtEmissaoDe->text(), "01/03/2025");
    // "Até" equal to "Emissão de": the day's invoices at any hour.
    j.btnVisualizar->click();
    // The final day counts up to its last second, so 10:31 and 23:59:59 are both in, while the
    // note of the day before is out.
    EXPECT_EQ(j.lsvNotas->topLevelItemCount(), 2);
    // kAgora is 10:30:00, and this note was issued 60 seconds later.
    EXPECT_EQ(j.lsvNotas->topLevelItem(0)->text(3), "01/03/2025 10:31:00");
    j.btnVoltar->click();
    j.edtContrato->setText("12a");
    dialogos->limpa();
    j.btnVisualizar->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "O contrato digitado é inválido.");
    // The contract is cleared before the date is spoilt, so that the next message can come just
    // from the date. That date is well formed but does not exist in the calendar.
    j.edtContrato->setText("");
    j.edtEmissaoDe->setText("31/02/2025");
    dialogos->limpa();
    j.btnVisualizar->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "A data digitada é inválida");
    // All filters empty: every recorded invoice.
    j.edtEmissaoDe->clear();
    j.edtEmissaoAte->clear();
    dialogos->limpa();
    j.btnVisualizar->click();
    EXPECT_TRUE(dialogos->mensagens().empty()) << dialogos->ultimaMensagem().toStdString();
    ASSERT_EQ(j.lsvNotas->topLevelItemCount(), 3);
    EXPECT_EQ(j.lsvNotas->topLevelItem(0)->text(1), "Ana");
    // -1 marks a note on which no operation has run yet.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(TfrmConsultarNFSeQuorvanel::Marca(j.lsvNotas->topLevelItem(i)), -1);
    dialogos->limpa();
    j.btnConsultarStatus->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Marque uma ou mais notas para consultar.");

    if (!comDubles()) GTEST_SKIP() << "dublê do eNotas ausente (scripts/test.sh o inicia)";
    // Ticks the rows through the window's own control, unlike marcaLinhas(), so this is also a
    // test of that control.
    j.chkMarcarTodas->setChecked(true);
    dialogos->limpa();
    j.btnConsultarStatus->click();
    // The operation ends well although one note was denied: the queries were answered, and the
    // denial shows in the row.
    EXPECT_EQ(dialogos->ultimaMensagem(), "Operação concluída!");
    EXPECT_EQ(j.btnConsultarStatus->text(), "Consultar Status");
    // Here 1 is pending, 2 is done and 3 is failed, for the notes 9001, 9002 and 9003 in that
    // order. The numbers do not mean the same as in the emission window, where 1 is the success.
    const int esperadas[] = {1, 2, 3};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(TfrmConsultarNFSeQuorvanel::Marca(j.lsvNotas->topLevelItem(i)), esperadas[i]) << i;
    EXPECT_EQ(j.lsvNotas->topLevelItem(1)->text(5), "Autorizada - Motivo: ");
    EXPECT_EQ(valor("SELECT dsStatusNota FROM fisNFSe WHERE idNFSe = :n", {{"n", n2}}).toString(), "Autorizada");

    // The cancellation asks first; "Não" sends nothing.
    marcaLinhas(j.lsvNotas, {1});
    // The answer is queued before the click because the question is opened and answered inside the
    // click.
    dialogos->responde(qrv::ui::Resposta::Nao);
    j.btnCancelarNotas->click();
    EXPECT_EQ(valor("SELECT dsStatusNota FROM fisNFSe WHERE idNFSe = :n", {{"n", n2}}).toString(), "Autorizada");
    dialogos->responde(qrv::ui::Resposta::Sim);
    j.btnCancelarNotas->click();
    EXPECT_EQ(j.lsvNotas->topLevelItem(1)->text(5), "Solicitação de cancelamento enviada com sucesso!");
    // Once confirmed, the cancellation is stored right away, as in the direct call.
    EXPECT_EQ(valor("SELECT dsStatusNota FROM fisNFSe WHERE idNFSe = :n", {{"n", n2}}).toString(), "Cancelada");

    // The PDF of a hostile code lands in the chosen folder under the code's digits.
    QTemporaryDir raiz;
    QDir(raiz.path()).mkdir("pdfs");
    // Stands in for the user in the folder dialog. The cast to a reference throws if the window
    // opens some other kind of dialog, so a change there is noticed.
    dialogos->aoAbrirModal([&](QDialog& d) {
        auto& escolha = dynamic_cast<QFileDialog&>(d);
        escolha.setDirectory(raiz.path());
        escolha.selectFile("pdfs");
        return int(QDialog::Accepted);
    });
    dialogos->limpa();
    j.btnBaixarPDF->click();
    // Row 1 is still the ticked one, so a single note is downloaded.
    EXPECT_EQ(j.lsvNotas->topLevelItem(1)->text(5), "PDF baixado com sucesso!");
    // The code "../../etc/9002" gives "9002.pdf" inside the chosen folder, and the root above it
    // gets no file.
    EXPECT_EQ(QDir(raiz.path() + "/pdfs").entryList(QDir::Files), QStringList{"9002.pdf"});
    EXPECT_EQ(QDir(raiz.path()).entryList(QDir::Files), QStringList{});
    // No folder chosen: nothing happens.
    dialogos->aoAbrirModal([](QDialog&) { return int(QDialog::Rejected); });
    dialogos->limpa();
    j.btnBaixarPDF->click();
    // A dismissed dialog leaves no folder to save in, so the window explains this to the user
    // instead of downloading to a default place.
    EXPECT_EQ(dialogos->ultimaMensagem(), "É necessário selecionar a pasta onde os arquivos pdf serão salvos.");
}

}  // namespace
