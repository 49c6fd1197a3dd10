// The REST banks' slips (finBoleto), the administrative Itaú route with its online PIX registration,
// the banks' tokens and the JSON bodies they are sent. The requests run against the local doubles of
// tests/doubles/servico_bancos_rest.py (BV, and Itaú demanding a client certificate).
#include "BoletosDeTeste.h"
#include "banking/BoletoCalculo.h"
#include "banking/BoletoPixItau.h"
#include "banking/BoletoUnificado.h"
#include "banking/FinBoleto.h"
#include "banking/ImpressaoDeBoleto.h"
#include "banking/TokensDeBanco.h"
#include "app/GeralArquivos.h"
#include "platform/core/IniFile.h"
#include "platform/report/DataSet.h"
#include "support/PastasDeTeste.h"

#include <QElapsedTimer>
#include <functional>
#include <QFile>
#include <QRegularExpression>

using qrv::Money;
using qrv::db::Query;
using namespace qrv::boleto;

namespace {

// A CPF whose check digits hold: the weighted sums 295 and 347 leave 9 and 6 when divided by 11,
// so the digits are 2 and 5. The slip routes refuse a payer whose number does not fit the kind of
// person, so a changed value here must keep both digits right.
const QString kCpfRest = QStringLiteral("52998224725");

// Reads the raw bytes, without newline translation, so CR LF endings survive for the byte-for-byte
// comparisons. A file that cannot be opened gives a text with its path instead of an empty array:
// the failed comparison then names what is missing. An existing but empty file still gives an
// empty array.
QByteArray arquivoRest(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(sem o arquivo ") + caminho.toUtf8() + ')';
}
// The expected bodies are kept as files in the source tree, not built by the program, so a change
// in member order or number format shows as a difference.
QByteArray esperadoRest(const char* nome) { return arquivoRest(teste::pastaDoFonte() + QStringLiteral("/tests/banking/dados/") + nome); }

// The record of the bodies' worked example.
void preencheExemploRest(DadosDoBoletoPix& b) {
    // Takes the common base, so the same example fills the BV object and the Itaú one. The fields
    // that differ by bank (nosso número, agreement number, issuer's CNPJ) are left for the caller.
    // The value is 15050 cents, that is 150.50.
    b.IdBoleto = "77";
    b.IdFatura = "123";
    b.SeuNumero = "123";
    b.CdEspecie = "02";
    b.CdCarteira = "109";
    b.CdChavePIX = "11222333000181";
    b.IdBeneficiario = "01234567";
    b.ValorNominal = Money::fromCents(15050);
    b.DataVencimento = QDateTime(QDate(2025, 4, 10), QTime(0, 0));
    b.TipoPessoa = "F";
    b.CpfCnpj = kCpfRest;
    // The name carries an apostrophe, parentheses, a comma and an ordinal sign, which the cleaner
    // treats in different ways. The BV registration test types this same name and expects its
    // cleaned form back, so the two must change together.
    b.Nome = QStringLiteral("José D'Ávila (Filho), 2º");
    b.Endereco = QStringLiteral("Rua das Acácias");
    b.Numero = "20-A";
    b.Bairro = "Centro";
    b.Cidade = "Campinas";
    b.UF = "SP";
    b.CEP = "12345678";
    b.Linha1 = QStringLiteral("Não receber após o vencimento");
    b.Linha2 = kLinha2DoBoletoPix;
}

// Pure text functions, with no database and no double, so these cases run everywhere.
TEST(TextosDosBancos, CleanerCutValueAndCorrelation) {
    struct Caso {
        const char* texto;
        const char* limpo;
    };
    // A separator becomes one space and is not merged with its neighbours: "Rua A, 10" keeps two
    // spaces. Apostrophes and line breaks vanish, the ordinal and degree signs become letters, "ü"
    // becomes a space, while "ç", "ã", "õ" and "Á" stay. The comma born of "@@SEPARADOR" survives
    // although a plain comma does not, so the order of the replacements matters.
    const Caso casos[] = {
        {"", ""},
        {"Rua A, 10", "Rua A  10"},
        {"Nº 5 (fundos)", "No 5  fundos "},
        {"1ª vila", "1a vila"},
        {"Ana@@SEPARADORBeto", "Ana,Beto"},
        {"D'Ávila\r\nçãõ", "DÁvilaçãõ"},
        {"a/b:c;d?e&f=g+h-i`j´k\"l<m>n[o]p#q|r*süt°", "a b c d e f g h i j k l m n o p q r s to"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(RemoveCaracteresEspeciais(QString::fromUtf8(c.texto)), QString::fromUtf8(c.limpo));
    }
    // Sixty characters cut to 50. Without the third argument the end is lost and 50 A's remain;
    // with it the end survives, and the ten characters dropped are A's, leaving 40 A's and the 10
    // B's. A text already within the limit comes back unchanged and is not padded.
    const QString nome = QString(50, 'A') + QString(10, 'B');
    EXPECT_EQ(CortaTexto(nome, 50), QString(50, 'A'));
    EXPECT_EQ(CortaTexto(nome, 50, true), QString(40, 'A') + QString(10, 'B'));
    EXPECT_EQ(CortaTexto("0123456789", 50), "0123456789");
    // The value goes out as cents in nine digits, with no decimal mark, so amounts below one real
    // still need their leading zeros.
    EXPECT_EQ(ValorDoBoletoPixItau(Money::fromCents(15000)), "000015000");
    EXPECT_EQ(ValorDoBoletoPixItau(Money::fromCents(7)), "000000007");
    EXPECT_EQ(ValorDoBoletoPixItau(Money::fromCents(50)), "000000050");
    // A unit of Money is a hundredth of a cent: 1234565 units are 12345.65 cents, which round to
    // 12346. Plain truncation would give 12345.
    EXPECT_EQ(ValorDoBoletoPixItau(Money::fromUnits(1234565)), "000012346");
    const QString id = GeraIdCorrelacao();
    // The identifier is upper-case hexadecimal in groups of 8-4-4-4-12, without braces; the
    // anchors of the expression refuse anything around it. The next check asks for a fresh one at
    // each call, so a cached value would fail.
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$").match(id).hasMatch()) << id.toStdString();
    EXPECT_NE(GeraIdCorrelacao(), id);
}

// The bodies byte for byte: member order, numbers against texts, the repeated "mensagem".
TEST(TextosDosBancos, BodiesAsTheBanksReadThem) {
    fin::TBoletoPIX bv;
    preencheExemploRest(bv);
    // The agreement number is kept as text with leading zeros but leaves as a JSON number:
    // "00123456" goes out as 123456 in the write-off body tested further down. That is why a text
    // with a letter in it cannot be sent.
    bv.CdEmpresa = "00123456";
    bv.NossoNumero = "0000000045";
    bv.CpfCnpjEmissor = "11222333000181";
    // The issue time is an argument and not the clock, which keeps the body the same on every run
    // and comparable with a stored file.
    const QDateTime emissao(QDate(2025, 3, 1), QTime(10, 30));
    EXPECT_EQ(CorpoRegistroBV(bv, emissao), esperadoRest("corpo_registro_bv.json"));
    // An agreement number that is no number never goes out as broken JSON.
    bv.CdEmpresa = "12A";
    EXPECT_THROW(CorpoRegistroBV(bv, emissao), ErroBoleto);

    DadosDoBoletoPix itau;
    preencheExemploRest(itau);
    // The Itaú nosso número has eight digits here, where BV's has ten.
    itau.NossoNumero = "00000045";
    EXPECT_EQ(CorpoBoletoPixItau(itau, emissao.date(), "01001000", "RJ"), esperadoRest("corpo_boleto_pix_itau.json"));
    // Species 33 is sent as any other (no guarantor); the default postal code brings the default
    // state; the cuts: name 50, street and number 45, district 15, city 20.
    itau.CdEspecie = "33";
    itau.CEP = "01001000";
    itau.Nome = QString(60, 'N');
    // Street and number share the limit of 45. The 44 E's and the comma fill it, so the number
    // "20-A" is cut off whole and the expected street ends in a comma.
    itau.Endereco = QString(44, 'E');
    itau.Bairro = QString(20, 'B');
    itau.Cidade = QString(25, 'C');
    const QByteArray corpo = CorpoBoletoPixItau(itau, emissao.date(), "01001000", "RJ");
    const QByteArray pessoa = "{\"nome_pessoa\":\"" + QByteArray(50, 'N') + "\"";
    // The district is cut from 20 to 15 and the city from 25 to 20. The state is RJ although the
    // record still says SP, because the postal code equals the default one passed in the call.
    const QByteArray endereco = "{\"nome_logradouro\":\"" + QByteArray(44, 'E') + ",\",\"nome_bairro\":\"" + QByteArray(15, 'B') +
                                "\",\"nome_cidade\":\"" + QByteArray(20, 'C') + "\",\"sigla_UF\":\"RJ\",\"numero_CEP\":\"01001000\"}";
    EXPECT_TRUE(corpo.contains("\"pagador\":{\"pessoa\":" + pessoa)) << corpo.toStdString();
    EXPECT_TRUE(corpo.contains("\"codigo_especie\":\"33\"")) << corpo.toStdString();
    EXPECT_FALSE(corpo.contains("sacador_avalista")) << corpo.toStdString();
    // Exactly one occurrence: the payer's address must not be repeated for another party of the
    // slip.
    EXPECT_EQ(corpo.count(endereco), 1) << corpo.toStdString();
    // A slip due at the end of August may be paid until the end of February.
    itau.DataVencimento = QDateTime(QDate(2025, 8, 31), QTime(0, 0));
    // Six months after 31 August would be 31 February, which does not exist, so the date falls
    // back to the last day of the month, 2026-02-28. Adding a fixed number of days would miss it.
    EXPECT_TRUE(CorpoBoletoPixItau(itau, emissao.date(), "", "").contains("\"data_limite_pagamento\":\"2026-02-28\""));
}

// Fixture for the slips that go through the banks' interfaces. SetUp lays down the accounts, a
// test adds a credential and ties it to an account by `idToken`, then usaDubles() points the
// program at a double and chooses how it answers. Results are read back from the database, from
// the text given to the caller and from the files the double writes. The addresses travel in
// environment variables, which belong to the whole process, so TearDown must clear them.
class BancosRest : public BoletosDeTeste {
protected:
    // The base comes first, since the folder, the database and the local data used below are its
    // work. The contract comes before the invoices, which refer to it.
    void SetUp() override {
        BoletosDeTeste::SetUp();
        contratoDasFaturas();
        local->Ini = std::make_unique<qrv::IniFile>(banco->pasta() + "/Config.ini");
        // A short limit, so that the "demora" mode ends as a time-out well within the 15 seconds
        // the BV test allows.
        local->Ini->writeInteger("Rede", "TempoLimite", 2000);
        // Accounts 5, 6 and 7 carry the `idBanco` values 26, 27 and 28, by which GerarBoleto finds
        // them. Account 2 has 0 and is reached in these tests by its own key, through
        // GeraBoletoAPI. The tests rely on these keys in their SQL, and on there being no account
        // 8.
        for (const auto& [conta, idBanco, cdBanco, agencia, contaCedente, carteira] :
             {std::tuple{2, 0, "341", "1234", "12345-6", "109"}, std::tuple{5, 26, "274", "1234", "12345-6", "09"},
              std::tuple{6, 27, "655", "0001", "1234567-8", "500"}, std::tuple{7, 28, "329", "0001", "12345-6", "09"}})
            executa("INSERT INTO finContaBancaria (idContaBancaria, idBanco, cdBanco, nmLocalPag, nmCedente, cdCNPJ, "
                    "cdCedente, cdEmpresa, cdAgencia, cdConta, nmEnderecoCedente, cdEspecieDoc, nnEspecieDoc, cdAceite, "
                    "cdCarteira, cdChavePIX, dsInstrucao1, dsInstrucao2) VALUES (:c, :b, :cb, 'Pagável em qualquer banco', "
                    "'Cemitério São João Ltda', '11222333000181', '998877', '00123456', :ag, :cc, 'Av. Brasil, 100', "
                    "'DM', 2, 'N', :ca, 'pix@cemiterio.com.br', 'Não receber após o vencimento', 'Segunda')",
                    {{"c", conta}, {"b", idBanco}, {"cb", cdBanco}, {"ag", agencia}, {"cc", contaCedente}, {"ca", carteira}});
    }
    void TearDown() override {
        // A variable left set would send the next test's requests to this test's double or give it
        // this test's credentials. A new variable set by usaDubles() or by a test belongs in this
        // list too.
        for (const char* v : {"QRV_REDE_CA", "QRV_BV_ENDERECO", "QRV_ITAU_TOKEN_ENDERECO", "QRV_ITAU_ENDERECO",
                              "QRV_ITAU_PIX_CLIENTE", "QRV_ITAU_PIX_SEGREDO", "QRV_ITAU_FLUXO", "QRV_ITAU_BLT_CLIENTE",
                              "QRV_ITAU_BLT_SEGREDO", "QRV_ITAU_CONSULTA_ENDERECO", "QRV_ITAU_BENEFICIARIO"})
            qunsetenv(v);
        BoletosDeTeste::TearDown();
    }
    // A credential row; its key.
    int credencial(const QString& cliente, const QString& segredo, const QByteArray& cert = {}, const QByteArray& chave = {}) {
        // The row starts without a token, so the first call that needs one has to ask the bank.
        // The certificate and key are stored as text and may be empty, as for BV, which is called
        // here without a client certificate.
        return insere("INSERT INTO tbgTokenAPI (client_id, secret_id, dsCertFile, dsKeyFile) VALUES (:c, :s, :ce, :ch) "
                      "RETURNING idToken",
                      {{"c", cliente}, {"s", segredo}, {"ce", QString::fromUtf8(cert)}, {"ch", QString::fromUtf8(chave)}});
    }
    // `dtToken` holds the moment the token expires, not when it was issued: `segundos` is the life
    // left, counted from the fixture's fixed clock. With 11 a token is still reused, with 10 it is
    // not.
    void tokenGuardado(int idToken, const QString& token, int segundos) {
        executa("UPDATE tbgTokenAPI SET token = :t, dtToken = :d WHERE idToken = :i",
                {{"t", token}, {"d", kAgora.addSecs(segundos)}, {"i", idToken}});
    }
    // True when the script that starts the doubles has published BV's address. Tests that need a
    // bank skip themselves otherwise instead of failing.
    bool doubles() { return !qgetenv("QRV_TESTE_BV").isEmpty(); }
    // The mode is the first part of the path, so the double learns from the address itself how to
    // answer and nothing has to be restarted between cases. A mode may carry a mark, as in
    // "recusa+baixa", which gives a test its own files. Changing the mode does not clear stored
    // tokens; a case that needs a new token request must clear them itself.
    void usaDubles(const QByteArray& modo) {
        qputenv("QRV_REDE_CA", qgetenv("QRV_TESTE_CA"));
        qputenv("QRV_BV_ENDERECO", qgetenv("QRV_TESTE_BV") + "/" + modo);
        qputenv("QRV_ITAU_TOKEN_ENDERECO", qgetenv("QRV_TESTE_ITAU") + "/" + modo);
        qputenv("QRV_ITAU_ENDERECO", qgetenv("QRV_TESTE_ITAU") + "/" + modo);
        qputenv("QRV_ITAU_CONSULTA_ENDERECO", qgetenv("QRV_TESTE_ITAU") + "/" + modo);
        qputenv("QRV_ITAU_FLUXO", "5e0d7a1c-0000-4000-8000-000000000001");
    }
    // What the double wrote about a request it received. A request with the same file name
    // replaces or extends it, so read it right after the call under test.
    QByteArray recebido(const char* nome) { return arquivoRest(qEnvironmentVariable("QRV_TESTE_BANCOS_PASTA") + "/" + nome); }
    // A slip of the BV account registered online (its "PX" sent), with the nosso número `nn`.
    int boletoBvRegistrado(const QString& nn) {
        // Builds the state directly, without a call to the bank: the movement "PX" with file
        // number 1 is how an online registration looks in the tables. Each call makes its own
        // invoice.
        const int b = insere("INSERT INTO finBoleto (idFatura, idBanco, idContaBancaria, nnNossoNumero) "
                             "VALUES (:f, 27, 6, :n) RETURNING idBoleto",
                             {{"f", fatura(15000, QDate(2025, 4, 10))}, {"n", nn}});
        movimento("finBoleto", b, "PX", 1);
        return b;
    }
    // Whether BV was asked to write off the slip `nn` (the log of write-offs of the mode's mark).
    bool bvPediuBaixa(const QString& nn, const char* marca) {
        // The request log can hold earlier requests, so the test looks for its own number in it.
        // "4410" is searched as "0000004410", since BV receives ten digits.
        return recebido(QByteArray("bv-atualizar" + QByteArray(marca) + ".pedidos").constData())
            .contains("\"identificadorNossoNumero\":\"" + nn.rightJustified(10, '0').toUtf8() + '"');
    }
    // `arquivo` is the end of the SQL condition, such as "IS NULL", "IS NOT NULL" or "= 1". It
    // tells a write-off waiting for a remittance file (null) from one already sent online (1).
    int cancelamentosBv(int idBoleto, const char* arquivo) {
        return conta(QStringLiteral("SELECT COUNT(*) FROM finBoletoArquivoRemessa WHERE idBoleto = :b AND cdMovimento = '02' "
                                    "AND idArquivoRemessa %1").arg(QLatin1String(arquivo)),
                     {{"b", idBoleto}});
    }
    // Joins the slip with its movement and keeps the first row, so it suits an invoice with one
    // slip and one movement. With more, which row comes first is not defined by the query. No slip
    // gives an empty map, whose fields then read as null.
    QVariantMap slip(int f) {
        Query q(con());
        q.setSql("SELECT B.*, M.cdMovimento, M.idArquivoRemessa FROM finBoleto B "
                 "INNER JOIN finBoletoArquivoRemessa M ON M.idBoleto = B.idBoleto WHERE B.idFatura = :f");
        q.bind("f", f).open();
        QVariantMap m;
        if (q.isEmpty()) return m;
        // Only these columns are copied. A check with isNull() on a column left out of the list
        // would pass whatever the database holds, so add the name here before testing it.
        for (const char* c : {"idBoleto", "idBanco", "idContaBancaria", "nnDocumento", "nnNossoNumero", "dsNossoNumero",
                              "dsAgenciaCodCedente", "cdCodBarras", "dsLinhaDigitavel", "codQrCode", "codUrlQrCode",
                              "cdMovimento", "idArquivoRemessa", "cdCEPSacado", "cdUFSacado", "cdCedente"})
            m.insert(c, q.value(QString::fromLatin1(c)));
        return m;
    }
    int faturaComId(int id, qint64 centavos, const QDate& vencimento) {
        executa("INSERT INTO cntFatura (idFatura, idContrato, cdReferencia, dtVencimento, vlFatura, idTipoFatura) "
                "VALUES (:i, 1, '04/2025', :v, :valor, 10)",
                {{"i", id}, {"v", QDateTime(vencimento, QTime(0, 0))}, {"valor", QVariant::fromValue(Money::fromCents(centavos))}});
        // An insert with an explicit key does not advance a PostgreSQL sequence, and a later
        // automatic key could collide with this one. The dialect gives the statement that catches
        // the sequence up, or an empty text where none is needed.
        const QString acerto = qrv::db::Dialect(con()).keySequenceCatchUp("cntFatura", "idFatura");
        if (!acerto.isEmpty()) valor(acerto);
        return id;
    }
};

// A stored token is reused while the server's clock gives it more than 10 seconds: then no request
// is made (the token address leads nowhere); at 10 seconds a new one is asked and stored.
TEST_F(BancosRest, TokenReuseAndRenewalOnTheServerClock) {
    // The part before the skip needs no bank: it tests the stored token alone.
    const int id = credencial("cliente-bv", "segredo");
    // A key without a row is an error and raises. An expired token is an ordinary case and gives
    // an empty text, which tells the caller to ask for a new one.
    EXPECT_THROW(RetornaTokenValido(id + 100), ErroBoleto);
    tokenGuardado(id, "guardado", 11);
    EXPECT_EQ(RetornaTokenValido(id), "guardado");
    qputenv("QRV_REDE_CA", qgetenv("QRV_TESTE_CA"));
    EXPECT_EQ(GeraTokenOAuth(id, "cliente-bv", "segredo", "https://127.0.0.1:1/auth/oauth/v2/token", false), "guardado");
    tokenGuardado(id, "guardado", 10);
    EXPECT_EQ(RetornaTokenValido(id), "");
    // The workstation's clock plays no part.
    local->dtServidor = kAgora.addDays(-1);
    // By that clock the token would still have a day and ten seconds to live, so a reuse here
    // would show that the wrong clock was read.
    EXPECT_EQ(RetornaTokenValido(id), "");
    if (!doubles()) GTEST_SKIP() << "dublês dos bancos ausentes (scripts/test.sh os inicia)";
    usaDubles("aceita");
    executa("UPDATE tbgTokenAPI SET secret_id = :s", {{"s", qEnvironmentVariable("QRV_TESTE_BV_SEGREDO")}});
    // The stored token is at its limit, so this call does reach the bank.
    const QString novo = GeraTokenOAuth(id, "cliente-bv", qEnvironmentVariable("QRV_TESTE_BV_SEGREDO"), UrlTokenBV(), false);
    EXPECT_TRUE(novo.startsWith("tok-")) << novo.toStdString();
    EXPECT_EQ(valor("SELECT token FROM tbgTokenAPI WHERE idToken = :i", {{"i", id}}).toString(), novo);
    // The new expiry is the bank's 3600 seconds counted from the server's clock, which the fixture
    // keeps fixed; hence an exact comparison.
    EXPECT_EQ(valor("SELECT dtToken FROM tbgTokenAPI WHERE idToken = :i", {{"i", id}}).toDateTime(), kAgora.addSecs(3600));
    // A refused request gives no token and keeps the stored one.
    tokenGuardado(id, "velho", 5);
    // Five seconds left are too few for reuse, so the wrong secret is really tried. The old token
    // stays in the row because a failed request must not erase what is stored.
    EXPECT_EQ(GeraTokenOAuth(id, "cliente-bv", "outro-segredo", UrlTokenBV(), false), "");
    EXPECT_EQ(valor("SELECT token FROM tbgTokenAPI WHERE idToken = :i", {{"i", id}}).toString(), "velho");
}

// The routes' texts for the worked examples, and the dispatcher's identifiers 26 to 28.
TEST_F(BancosRest, SlipTextsOfTheRoutesWithoutOnlineRegistration) {
    // Each account counts its own nosso números, and the table keeps the last one used: 44 makes
    // the next slip 45. Accounts 5 and 7 start level so that their slips can be compared. Account
    // 6 has no row and starts at 1.
    executa("INSERT INTO sysNumeracaoBoleto (nmTabela, nnUltimoNossoNumero) VALUES ('SEQ_nnNossoNumero_idContaBancaria5', 44)");
    executa("INSERT INTO sysNumeracaoBoleto (nmTabela, nnUltimoNossoNumero) VALUES ('SEQ_nnNossoNumero_idContaBancaria7', 44)");
    const int f = faturaComId(123, 15000, QDate(2025, 4, 10));
    // Starts with a text in it, to show that a success clears what an earlier call left.
    QString erro = "antes";
    ASSERT_TRUE(GerarBoleto(26, f, idLogradouro, true, "Maria", kCpfRest, "20", 3, "BOLETO ADM", erro)) << erro.toStdString();
    EXPECT_TRUE(erro.isEmpty());
    QVariantMap bmp = slip(f);
    EXPECT_EQ(bmp["idBanco"].toInt(), 26);
    EXPECT_EQ(bmp["idContaBancaria"].toInt(), 5);
    EXPECT_EQ(bmp["nnDocumento"].toString(), "0000000123");
    EXPECT_EQ(bmp["nnNossoNumero"].toString(), "45");
    // The digit covers the portfolio "09" followed by the eleven digits. With weights 2 to 7 from
    // the right the sum is 5x2 + 4x3 + 9x7 = 85, the remainder of 11 is 8 and the digit is 3.
    // Leaving out the portfolio would give another digit.
    EXPECT_EQ(bmp["dsNossoNumero"].toString(), "00000000045-" + CalculaModulo11NossoNumero("0900000000045"));
    EXPECT_EQ(bmp["dsAgenciaCodCedente"].toString(), "1234/012345-6");
    EXPECT_EQ(bmp["cdCedente"].toString(), "12345-6");
    EXPECT_EQ(bmp["cdCodBarras"].toString().left(3), "274");
    EXPECT_EQ(bmp["cdCodBarras"].toString().size(), 44);
    // Compares the printed line with one made from the stored bar code by the program's own
    // function. It proves that the two columns agree, not that the layout is right.
    EXPECT_EQ(bmp["dsLinhaDigitavel"].toString(), MontaLinhaDigitavel(bmp["cdCodBarras"].toString()));
    EXPECT_EQ(bmp["cdMovimento"].toString(), "01");
    // No file number yet: the slip waits for a remittance file. A slip registered online carries
    // "PX" and file 1 instead.
    EXPECT_TRUE(bmp["idArquivoRemessa"].isNull());

    // QI: the same slip but for the agency/account text and the bank code.
    executa("UPDATE finContaBancaria SET cdAgencia = '1234', cdConta = '12345-6', cdBanco = '274' WHERE idContaBancaria = 7");
    // The movements go first, since they refer to the slips. Both must go because the same invoice
    // is used again, and slip() would otherwise find the old slip beside the new one.
    executa("DELETE FROM finBoletoArquivoRemessa");
    executa("DELETE FROM finBoleto");
    ASSERT_TRUE(GerarBoleto(28, f, idLogradouro, true, "Maria", kCpfRest, "20", 3, "BOLETO ADM", erro)) << erro.toStdString();
    QVariantMap qi = slip(f);
    EXPECT_EQ(qi["idBanco"].toInt(), 28);
    EXPECT_EQ(qi["dsAgenciaCodCedente"].toString(), "1234/12345-6");
    for (const char* c : {"nnDocumento", "nnNossoNumero", "dsNossoNumero", "cdCodBarras", "dsLinhaDigitavel", "cdMovimento"})
        EXPECT_EQ(qi[c], bmp[c]) << c;

    // A payer without postal code takes the configured one and its state.
    const int semCep = logradouro("00000-000");
    const int f2 = fatura(9990, QDate(2025, 5, 31));
    ASSERT_TRUE(GeraBoletoAPI(5, f2, semCep, false, "Empresa", "11222333000181", "1", 3, erro)) << erro.toStdString();
    EXPECT_EQ(slip(f2)["cdCEPSacado"].toString(), "01001000");
    EXPECT_EQ(slip(f2)["cdUFSacado"].toString(), "RJ");

    // Refusals before anything is written.
    EXPECT_FALSE(GeraBoletoAPI(8, f2, idLogradouro, true, "Maria", kCpfRest, "1", 3, erro));
    EXPECT_TRUE(erro.isEmpty());
    // The flag says a natural person but the number is a CNPJ; the second call has them the other
    // way round. The kind of person decides which document is demanded.
    EXPECT_FALSE(GeraBoletoAPI(5, f2, idLogradouro, true, "Maria", "11222333000181", "1", 3, erro));
    EXPECT_EQ(erro, QStringLiteral("O CPF do pagador é inválido ou ausente."));
    EXPECT_FALSE(GeraBoletoAPI(5, f2, idLogradouro, false, "Maria", kCpfRest, "1", 3, erro));
    EXPECT_EQ(erro, QStringLiteral("O CNPJ do pagador é inválido ou ausente."));
    EXPECT_FALSE(GeraBoletoAPI(5, 99999, idLogradouro, true, "Maria", kCpfRest, "1", 3, erro));
    EXPECT_TRUE(erro.contains("não encontrados")) << erro.toStdString();
    EXPECT_FALSE(con().inTransaction());
    // The two slips are the QI one and the one of the payer without postal code. The four refusals
    // above left nothing behind.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM finBoleto"), 2);

    // BV without credential: no bar code, so the slip is marked and the caller told.
    const int f3 = fatura(15000, QDate(2025, 4, 10));
    // A true result means that the slip was written, not that it can be used: the text in `erro`
    // carries the warning. BV gives the bar code itself, so without its answer there is none.
    ASSERT_TRUE(GerarBoleto(27, f3, idLogradouro, true, "Maria", kCpfRest, "20", 3, "BOLETO ADM", erro)) << erro.toStdString();
    const QVariantMap bv = slip(f3);
    EXPECT_EQ(bv["idBanco"].toInt(), 27);
    EXPECT_EQ(bv["dsNossoNumero"].toString(), "0000000001");
    EXPECT_EQ(bv["dsAgenciaCodCedente"].toString(), "0001/1234567-8");
    EXPECT_EQ(bv["cdCodBarras"].toString(), "");
    EXPECT_EQ(bv["dsLinhaDigitavel"].toString(), kBoletoNaoRegistrado);
    EXPECT_EQ(bv["cdMovimento"].toString(), "01");
    EXPECT_TRUE(erro.contains("não pode ser impresso")) << erro.toStdString();
    // The slip print leaves it out; a registered slip prints.
    const auto impressas = [this](int f) {
        return qrv::boleto::LinhasDoBoletoUnificado(con(), qrv::boleto::OrigemDoBoleto::Manutencao, {f})->rowCount();
    };
    EXPECT_EQ(impressas(f2), 1);
    EXPECT_EQ(impressas(f3), 0);
}

// The Itaú administrative route (3): parameter 9054 off is the classic route; without the row the
// route fails whole.
TEST_F(BancosRest, ItauRouteWithoutOnlineRegistration) {
    configuraConta("BOLETO ADM ITAU", "1234", "12345-6", "109");
    parametro("BOLETO ADM ITAU - Chave PIX", "11222333000181");
    const int f = fatura(15000, QDate(2025, 4, 10));
    QString erro;
    // Without the row of parameter 9054 the route does not fall back to a default: it gives false
    // and the text names the parameter. A row holding 0 is a choice and leads to the classic slip.
    EXPECT_FALSE(GerarBoleto(3, f, idLogradouro, true, "Maria", kCpfRest, "20", 3, "BOLETO ADM", erro));
    EXPECT_TRUE(erro.contains("9054")) << erro.toStdString();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM itauBoleto"), 0);
    parametroPorId(9054, "vlBoolean", 0);
    ASSERT_TRUE(GerarBoleto(3, f, idLogradouro, true, "Maria", kCpfRest, "20", 3, "BOLETO ADM", erro)) << erro.toStdString();
    EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM itauBoleto"), 1);
    Query q(con());
    q.setSql("SELECT B.*, M.cdMovimento, M.idArquivoRemessa FROM itauBoleto B INNER JOIN itauBoletoArquivoRemessa M "
             "ON M.idBoleto = B.idBoleto WHERE B.idFatura = :f");
    q.bind("f", f).open();
    EXPECT_EQ(q.asString("cdMovimento"), "01");
    EXPECT_TRUE(q.isNull("idArquivoRemessa"));
    EXPECT_EQ(q.asString("nnDocumento"), QString::number(f).rightJustified(10, '0'));
    // This route writes to its own tables, itauBoleto and itauBoletoArquivoRemessa, so slip()
    // cannot be used to read it.
    EXPECT_EQ(q.asString("dsAgenciaCodCedente"), "1234/12345-6");
    EXPECT_EQ(q.asString("cdCodBarras").left(3), "341");
    EXPECT_TRUE(q.isNull("codQrCode"));
}

// BV against its double: each answer leaves the slip and its movement in the decided state.
TEST_F(BancosRest, BvRegistrationAgainstTheBank) {
    if (!doubles()) GTEST_SKIP() << "dublês dos bancos ausentes (scripts/test.sh os inicia)";
    const int id = credencial("cliente-bv", qEnvironmentVariable("QRV_TESTE_BV_SEGREDO"));
    executa("UPDATE finContaBancaria SET idToken = :t WHERE idContaBancaria = 6", {{"t", id}});
    struct Caso {
        const char* modo;
        const char* movimento;
        const char* aviso;  // part of the caller's text; empty: none
    };
    // A request that went out without an answer to read (a reply that is no JSON, a time-out) leaves
    // the slip registered online and unfinished: the bank may hold it.
    const Caso casos[] = {
        {"aceita", "PX", ""},
        {"recusa", "01", "Erro: 422 - "},
        {"expira", "01", "Erro: 401 - "},
        {"semtoken", "01", "Erro: Token OAuth não gerado ou venceu!"},
        {"lixo", "PX", "Resposta inválida do BV"},
        {"demora", "PX", "não terminou"},
    };
    // Each round makes a new invoice, so the slip of one answer never mixes with that of another.
    // The slip is written whatever the bank says; what differs is the movement, the file number
    // and the warning.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modo);
        usaDubles(c.modo);
        // Without this the token won in the "aceita" round would be reused, and the mode that
        // refuses a token would never be asked for one.
        executa("UPDATE tbgTokenAPI SET token = NULL, dtToken = NULL");
        const int f = fatura(15050, QDate(2025, 4, 10));
        QString erro;
        QElapsedTimer relogio;
        relogio.start();
        ASSERT_TRUE(GerarBoleto(27, f, idLogradouro, true, QStringLiteral("José D'Ávila (Filho), 2º"), kCpfRest, "20-A", 3,
                                "BOLETO ADM", erro))
            << erro.toStdString();
        // Bounds the wait in milliseconds for the mode in which the bank does not answer in time.
        EXPECT_LT(relogio.elapsed(), 15000);
        // A transaction still open here would go on holding its locks after the call, also in the
        // rounds where the bank failed.
        EXPECT_FALSE(con().inTransaction());
        const QVariantMap s = slip(f);
        EXPECT_EQ(s["cdMovimento"].toString(), c.movimento);
        if (QString::fromUtf8(c.aviso).isEmpty()) {
            EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
            EXPECT_EQ(s["idArquivoRemessa"].toInt(), 1);
            EXPECT_EQ(s["cdCodBarras"].toString().size(), 44);
            // The line has 47 digits, and three dots and four spaces bring it to 54.
            EXPECT_EQ(s["dsLinhaDigitavel"].toString().size(), 54);
            // The double puts the name it received in the QR text. The apostrophe is gone, "(" and
            // the space before it make two spaces, and ")", "," and the space after them make
            // three.
            EXPECT_EQ(s["codQrCode"].toString(),
                      QStringLiteral("PIXBV|José DÁvila  Filho   2o|") + s["nnNossoNumero"].toString().rightJustified(10, '0'));
            // BV's printed number is the counter padded to ten digits with no check digit, so both
            // columns must be the same number.
            EXPECT_EQ(s["nnNossoNumero"].toString().toInt(), s["dsNossoNumero"].toString().toInt());
            // What the bank received, byte for byte (the payer's number, the slip's own numbers aside).
            fin::TBoletoPIX esperado;
            // The expected body is built from the worked example, not from the slip, so an error
            // in reading the account, payer or address shows. The invoice key and the nosso número
            // change at each round and are taken from the run.
            preencheExemploRest(esperado);
            esperado.IdFatura = QString::number(f);
            esperado.CdEspecie = "02";
            esperado.CdEmpresa = "00123456";
            esperado.CpfCnpjEmissor = "11222333000181";
            esperado.NossoNumero = s["dsNossoNumero"].toString();
            // The double's file ends in one line break more than the body function returns, and
            // the comparison must add it.
            EXPECT_EQ(recebido("bv-incluir.json"), CorpoRegistroBV(esperado, kAgora) + "\r\n");
            const QByteArray cabecalhos = recebido("bv-incluir.cabecalhos");
            EXPECT_TRUE(cabecalhos.contains("Content-Type: application/json; charset=UTF-8")) << cabecalhos.toStdString();
            EXPECT_TRUE(cabecalhos.contains("User-Agent: Mozilla/5.0 (Windows NT 6.1; WOW64; rv:12.0)"));
        } else if (QString::fromUtf8(c.movimento) == "PX") {
            EXPECT_TRUE(erro.contains(QString::fromUtf8(c.aviso))) << erro.toStdString();
            EXPECT_TRUE(erro.contains("registrá-lo novamente ou cancelá-lo")) << erro.toStdString();
            // The file number keeps the slip out of the next remittance file, where it could be
            // registered a second time if the bank did accept it.
            EXPECT_EQ(s["idArquivoRemessa"].toInt(), 1);
            EXPECT_EQ(s["cdCodBarras"].toString(), "");
            // An empty line here, not the "unregistered" mark of a refused slip: nobody knows yet
            // whether the bank has it. The view tells this state through `flRegistroInacabado`.
            EXPECT_EQ(s["dsLinhaDigitavel"].toString(), "");
            EXPECT_EQ(valor("SELECT flRegistroInacabado FROM vwUltimoBoletoUnificado WHERE idFatura = :f", {{"f", f}}).toInt(), 1);
        } else {
            EXPECT_TRUE(erro.contains(QString::fromUtf8(c.aviso))) << erro.toStdString();
            // The bank said no, or was never asked, so the slip goes back to waiting for a
            // remittance file.
            EXPECT_TRUE(s["idArquivoRemessa"].isNull());
            EXPECT_EQ(s["cdCodBarras"].toString(), "");
            EXPECT_EQ(s["dsLinhaDigitavel"].toString(), kBoletoNaoRegistrado);
            EXPECT_TRUE(erro.contains("não pode ser impresso")) << erro.toStdString();
        }
    }
    // The write-off of a slip the bank knows: queued "02", and the bank asked.
    usaDubles("aceita");
    // The lowest key is the slip of the "aceita" round, because that case comes first in the
    // table. The later "PX" slips are unfinished ones, so moving the case would change which slip
    // is written off.
    const int idBoleto = valor("SELECT MIN(B.idBoleto) FROM finBoleto B INNER JOIN finBoletoArquivoRemessa M "
                               "ON M.idBoleto = B.idBoleto WHERE M.cdMovimento = 'PX'").toInt();
    // Removes what an earlier request left, so that the file read below can come only from this
    // write-off.
    QFile::remove(qEnvironmentVariable("QRV_TESTE_BANCOS_PASTA") + "/bv-atualizar.json");
    EXPECT_TRUE(CancelarBoletos(27, idBoleto));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM finBoletoArquivoRemessa WHERE idBoleto = :b AND cdMovimento = '02'", {{"b", idBoleto}}), 1);
    const QString nn = valor("SELECT nnNossoNumero FROM finBoleto WHERE idBoleto = :b", {{"b", idBoleto}}).toString();
    EXPECT_EQ(recebido("bv-atualizar.json"),
              "{\"numeroConvenio\":123456,\"identificadorNossoNumero\":\"" + nn.rightJustified(10, '0').toUtf8() +
                  "\",\"instrucao\":{\"codInstrucao\":2}}\r\n");
    // Called directly, this function gives the bank's answer in its result fields. CancelarBoletos
    // above is the way that also writes the movement.
    const fin::TBoletoPIX baixa = CancelaBoletoPIX_BV(idBoleto);
    EXPECT_TRUE(baixa.PostResult) << baixa.PostError.toStdString();
    usaDubles("recusa");
    const fin::TBoletoPIX recusada = CancelaBoletoPIX_BV(idBoleto);
    EXPECT_FALSE(recusada.PostResult);
    EXPECT_EQ(recusada.PostError, "Erro: Titulo nao encontrado");
}

// A BV slip's write-off goes to the bank online: its "02" is written as sent (file 1) and stays only
// when the bank confirms the write-off. One the bank refused is removed and told, and the write-off
// may be asked again, also past an older "02" still waiting for a file.
TEST_F(BancosRest, BvWriteOffStaysOnlyWhenTheBankConfirmsIt) {
    if (!doubles()) GTEST_SKIP() << "dublês dos bancos ausentes (scripts/test.sh os inicia)";
    const int id = credencial("cliente-bv", qEnvironmentVariable("QRV_TESTE_BV_SEGREDO"));
    executa("UPDATE finContaBancaria SET idToken = :t WHERE idContaBancaria = 6", {{"t", id}});
    // A nosso número used by no other test, since the request log is searched by it.
    const int boleto = boletoBvRegistrado("4410");

    // Its own mark keeps the double's files of this test apart from those of the tests running beside it.
    usaDubles("recusa+baixa");
    EXPECT_FALSE(CancelarBoletos(27, boleto));
    // Proves that the refusal came from the bank's answer and not from a check made before the
    // request.
    EXPECT_TRUE(bvPediuBaixa("4410", "+baixa"));
    ASSERT_EQ(dialogos->mensagens().size(), 1u);
    EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Erro);
    EXPECT_TRUE(dialogos->mostrou("ERRO: Titulo nao encontrado")) << dialogos->ultimaMensagem().toStdString();
    EXPECT_TRUE(dialogos->mostrou("A baixa do boleto 4410 no BV não foi confirmada")) << dialogos->ultimaMensagem().toStdString();
    // Neither a sent nor a waiting "02" may remain. Such a row would say that a slip the bank
    // still holds as open was written off.
    EXPECT_EQ(cancelamentosBv(boleto, "IS NOT NULL") + cancelamentosBv(boleto, "IS NULL"), 0);
    EXPECT_FALSE(con().inTransaction());

    // Asked again, past an older "02" that waits for a file: the bank confirms it now.
    movimento("finBoleto", boleto, "02", QVariant());
    dialogos->limpa();
    usaDubles("aceita+baixa");
    EXPECT_TRUE(CancelarBoletos(27, boleto));
    EXPECT_TRUE(dialogos->mensagens().empty()) << dialogos->ultimaMensagem().toStdString();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM finBoletoArquivoRemessa WHERE idBoleto = :b AND cdMovimento = '02' "
                    "AND idArquivoRemessa = 1 AND idUsuarioMovimento = :u",
                    {{"b", boleto}, {"u", kUsuario}}),
              1);
    // The confirmed write-off is a row of its own, and the older one still waits untouched.
    EXPECT_EQ(cancelamentosBv(boleto, "IS NULL"), 1);
}

// A token the bank revoked before its time (stored as valid for an hour, but the bank answers 401)
// is forgotten and a new one asked once: every client of the banks' interfaces goes on with it, and
// the new token is stored for the calls that follow.
TEST_F(BancosRest, ARevokedTokenIsForgottenAndANewOneAskedOnce) {
    if (!doubles()) GTEST_SKIP() << "dublês dos bancos ausentes (scripts/test.sh os inicia)";
    const QByteArray cert = arquivoRest(qEnvironmentVariable("QRV_TESTE_CLIENTE_CERTIFICADO"));
    const QByteArray chave = arquivoRest(qEnvironmentVariable("QRV_TESTE_CLIENTE_CHAVE"));
    const QString segredoItau = qEnvironmentVariable("QRV_TESTE_ITAU_SEGREDO");
    const int bv = credencial("cliente-bv", qEnvironmentVariable("QRV_TESTE_BV_SEGREDO"));
    executa("UPDATE finContaBancaria SET idToken = :t WHERE idContaBancaria = 6", {{"t", bv}});
    const int itau = credencial("cliente-itau", segredoItau, cert, chave);
    executa("UPDATE finContaBancaria SET idToken = :t WHERE idContaBancaria = 2", {{"t", itau}});
    // This row and the next are not tied to an account: their clients are found by the client id
    // given in the environment.
    const int itauPix = credencial("cliente-itau-pix", segredoItau, cert, chave);
    const int itauBlt = credencial("cliente-itau-blt", segredoItau, cert, chave);
    qputenv("QRV_ITAU_PIX_CLIENTE", "cliente-itau-pix");
    qputenv("QRV_ITAU_PIX_SEGREDO", segredoItau.toUtf8());
    qputenv("QRV_ITAU_BLT_CLIENTE", "cliente-itau-blt");
    qputenv("QRV_ITAU_BLT_SEGREDO", segredoItau.toUtf8());
    qputenv("QRV_ITAU_BENEFICIARIO", "012345678");
    configuraConta("BOLETO ADM ITAU", "1234", "12345-6", "109");
    parametro("BOLETO ADM ITAU - Chave PIX", "11222333000181");
    parametroPorId(9054, "vlBoolean", 1);
    usaDubles("aceita+revogado");

    // `%1` stands for the slip table and, with "ArquivoRemessa" after it, for its movement table,
    // so one query serves both finBoleto and itauBoleto.
    const auto registrado = [this](const QString& tabela, int f) {
        return valor(QStringLiteral("SELECT M.cdMovimento FROM %1 B INNER JOIN %1ArquivoRemessa M ON M.idBoleto = B.idBoleto "
                                    "WHERE B.idFatura = :f").arg(tabela),
                     {{"f", f}})
            .toString();
    };
    struct Caso {
        const char* nome;
        int idToken;
        std::function<QString()> chama;  // "" when the bank did what was asked, otherwise what happened
    };
    const Caso casos[] = {
        {"registro no BV", bv,
         [&] {
             const int f = fatura(15000, QDate(2025, 4, 10));
             QString erro;
             // The result is left aside because it is true for a refused slip as well. The
             // movement "PX" is what shows that the bank registered it.
             GerarBoleto(27, f, idLogradouro, true, "Maria", kCpfRest, "20", 3, "BOLETO ADM", erro);
             return registrado("finBoleto", f) == "PX" ? QString() : erro;
         }},
        {"baixa no BV", bv,
         [&] {
             const int b = boletoBvRegistrado("4420");
             const bool feito = CancelarBoletos(27, b);
             return feito && cancelamentosBv(b, "= 1") == 1 ? QString() : dialogos->ultimaMensagem();
         }},
        {"registro na conta do Itaú", itau,
         [&] {
             const int f = fatura(15000, QDate(2025, 4, 10));
             QString erro;
             GeraBoletoAPI(2, f, idLogradouro, true, "Maria", kCpfRest, "20", 3, erro);
             return registrado("finBoleto", f) == "PX" ? QString() : erro;
         }},
        {"registro do PIX do Itaú", itauPix,
         [&] {
             const int f = fatura(15000, QDate(2025, 4, 10));
             QString erro;
             GerarBoleto(3, f, idLogradouro, true, "Maria", kCpfRest, "20", 3, "BOLETO ADM", erro);
             return registrado("itauBoleto", f) == "PX" ? QString() : erro;
         }},
        {"consulta de boletos do Itaú", itauBlt,
         [&] {
             itau::TBoletoPIX pix;
             pix.GetTokenBLT();
             // GetTokenBLT takes the stored token, which looks good for an hour. The refusal comes
             // only inside the query, which has to renew the token and repeat the request by
             // itself.
             pix.NossoNumero = "00000045";
             pix.ConsultaBLT();
             return pix.ConsultaBLTResult ? QString() : pix.ConsultaBLTError;
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // An hour of life left makes the program use this token without asking. The double did not
        // issue it and answers 401, which starts the renewal.
        tokenGuardado(c.idToken, "revogado", 3600);
        dialogos->limpa();
        const QString falha = c.chama();
        EXPECT_TRUE(falha.isEmpty()) << falha.toStdString();
        const QString novo = valor("SELECT token FROM tbgTokenAPI WHERE idToken = :i", {{"i", c.idToken}}).toString();
        EXPECT_TRUE(novo.startsWith("tok-")) << novo.toStdString();
        // The old row had the same expiry, so this line alone proves little: the "tok-" prefix
        // above shows the change, and this one that the new life was stored with it.
        EXPECT_EQ(valor("SELECT dtToken FROM tbgTokenAPI WHERE idToken = :i", {{"i", c.idToken}}).toDateTime(),
                  kAgora.addSecs(3600));
        EXPECT_FALSE(con().inTransaction());
    }
}

// The Itaú accounts and the Itaú route against the double that demands a client certificate.
TEST_F(BancosRest, ItauRegistrationsWithClientCertificate) {
    if (!doubles()) GTEST_SKIP() << "dublês dos bancos ausentes (scripts/test.sh os inicia)";
    const QByteArray cert = arquivoRest(qEnvironmentVariable("QRV_TESTE_CLIENTE_CERTIFICADO"));
    const QByteArray chave = arquivoRest(qEnvironmentVariable("QRV_TESTE_CLIENTE_CHAVE"));
    const QString segredo = qEnvironmentVariable("QRV_TESTE_ITAU_SEGREDO");
    const int id = credencial("cliente-itau", segredo, cert, chave);
    executa("UPDATE finContaBancaria SET idToken = :t WHERE idContaBancaria = 2", {{"t", id}});
    // The route-3 client's own credential row, addressed by its client id.
    credencial("cliente-itau-pix", segredo, cert, chave);
    qputenv("QRV_ITAU_PIX_CLIENTE", "cliente-itau-pix");
    qputenv("QRV_ITAU_PIX_SEGREDO", segredo.toUtf8());
    configuraConta("BOLETO ADM ITAU", "1234", "12345-6", "109");
    parametro("BOLETO ADM ITAU - Chave PIX", "11222333000181");
    parametroPorId(9054, "vlBoolean", 1);
    struct Caso {
        const char* modo;
        bool certificadoEstranho;
        const char* movimento;
        const char* aviso;
    };
    const Caso casos[] = {
        {"aceita", false, "PX", ""},
        {"recusa", false, "01", "Erro: 422 - "},
        {"aceita", true, "01", "falhou"},  // the TLS handshake refuses a certificate of another authority
        {"lixo", false, "01", "Resposta inválida do Itaú"},
    };
    for (const Caso& c : casos) {
        // "aceita" appears twice in the table, so the trace also tells which certificate was in
        // use.
        SCOPED_TRACE(std::string(c.modo) + (c.certificadoEstranho ? " estranho" : ""));
        usaDubles(c.modo);
        const QByteArray ce = c.certificadoEstranho ? arquivoRest(qEnvironmentVariable("QRV_TESTE_ESTRANHO_CERTIFICADO")) : cert;
        const QByteArray ch = c.certificadoEstranho ? arquivoRest(qEnvironmentVariable("QRV_TESTE_ESTRANHO_CHAVE")) : chave;
        // Changes both credential rows, the account's and that of route 3, so that the two halves
        // of the round meet the same certificate. Clearing the token forces a token request, where
        // a strange certificate is already refused.
        executa("UPDATE tbgTokenAPI SET token = NULL, dtToken = NULL, dsCertFile = :c, dsKeyFile = :k",
                {{"c", QString::fromUtf8(ce)}, {"k", QString::fromUtf8(ch)}});
        // The REST Itaú account.
        const int f = fatura(15000, QDate(2025, 4, 10));
        QString erro;
        ASSERT_TRUE(GeraBoletoAPI(2, f, idLogradouro, true, "Maria", kCpfRest, "20", 3, erro)) << erro.toStdString();
        QVariantMap s = slip(f);
        EXPECT_EQ(s["cdMovimento"].toString(), c.movimento);
        if (QString::fromUtf8(c.aviso).isEmpty()) {
            EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
            EXPECT_EQ(s["codQrCode"].toString(), "PIXITAU|Maria|" + s["nnNossoNumero"].toString().rightJustified(8, '0'));
            EXPECT_EQ(s["codUrlQrCode"].toString(), "pix.itau.teste/qr/" + s["nnNossoNumero"].toString().rightJustified(8, '0'));
            const QByteArray cabecalhos = recebido("itau-boletos_pix.cabecalhos");
            // The line break at the end matters: without it "cliente-itau" would also match the
            // header of "cliente-itau-pix", and the wrong client would pass.
            EXPECT_TRUE(cabecalhos.contains("x-itau-apikey: cliente-itau\n")) << cabecalhos.toStdString();
            EXPECT_TRUE(cabecalhos.contains("x-itau-flowID: 5e0d7a1c-0000-4000-8000-000000000001"));
            EXPECT_TRUE(QRegularExpression("x-itau-correlationID: [0-9A-F-]{36}\n").match(cabecalhos).hasMatch());
        } else {
            EXPECT_TRUE(erro.contains(QString::fromUtf8(c.aviso))) << erro.toStdString();
            EXPECT_TRUE(s["idArquivoRemessa"].isNull());
            EXPECT_EQ(s["cdCodBarras"].toString().size(), 44);  // the slip keeps its own bar code
            EXPECT_TRUE(s["codQrCode"].isNull());
        }
        // The administrative route 3 through the dispatcher.
        const int f3 = fatura(15000, QDate(2025, 4, 10));
        // A second invoice, since the first already has a slip. Both ways share the bank's rules
        // but write to different tables and use different clients.
        ASSERT_TRUE(GerarBoleto(3, f3, idLogradouro, true, "Maria", kCpfRest, "20", 3, "BOLETO ADM", erro)) << erro.toStdString();
        Query q(con());
        q.setSql("SELECT B.*, M.cdMovimento, M.idArquivoRemessa FROM itauBoleto B INNER JOIN itauBoletoArquivoRemessa M "
                 "ON M.idBoleto = B.idBoleto WHERE B.idFatura = :f");
        q.bind("f", f3).open();
        EXPECT_EQ(q.asString("cdMovimento"), c.movimento);
        if (QString::fromUtf8(c.aviso).isEmpty()) {
            EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
            EXPECT_EQ(q.asInteger("idArquivoRemessa"), 1);
            EXPECT_EQ(q.asString("codQrCode"), "PIXITAU|Maria|" + q.asString("nnNossoNumero").rightJustified(8, '0'));
            EXPECT_EQ(q.asString("dsLinhaDigitavel").size(), 54);
            EXPECT_TRUE(recebido("itau-boletos_pix.cabecalhos").contains("x-itau-apikey: cliente-itau-pix\n"));
        } else {
            EXPECT_TRUE(erro.contains(QString::fromUtf8(c.aviso))) << erro.toStdString();
            EXPECT_TRUE(q.isNull("idArquivoRemessa"));
            EXPECT_TRUE(q.isNull("codQrCode"));
        }
    }
    // An overdue slip (on the server's clock) is not sent: the registration cannot start.
    usaDubles("aceita");
    const int vencida = fatura(15000, QDate(2025, 2, 28));
    QString erro;
    // The slip is still written and the call gives true; only the registration is left out, so the
    // slip stays as "01".
    ASSERT_TRUE(GeraBoletoAPI(2, vencida, idLogradouro, true, "Maria", kCpfRest, "20", 3, erro));
    EXPECT_TRUE(erro.contains("Erro: Informe todos os campos obrigatórios!")) << erro.toStdString();
    EXPECT_EQ(slip(vencida)["cdMovimento"].toString(), "01");

    // Route 3 registered at the bank, but the PIX it answered not written (a trigger refuses it here):
    // the slip stays registered ("PX"), never sent to a remittance file to be registered a second
    // time, and the clerk is told.
    if (con().backend() == qrv::db::Backend::SQLite) {
        // The condition on `codQrCode` lets the insert of the slip and other updates pass. Only
        // the write of the PIX data fails, which happens after the bank has already accepted the
        // slip.
        con().execRaw("CREATE TRIGGER trRecusaPix BEFORE UPDATE ON itauBoleto WHEN NEW.codQrCode IS NOT NULL "
                      "BEGIN SELECT RAISE(ABORT, 'gravação recusada'); END");
    } else {
        con().execRaw("CREATE FUNCTION fnRecusaPix() RETURNS trigger LANGUAGE plpgsql AS "
                      "$$ BEGIN RAISE EXCEPTION 'gravação recusada'; END $$");
        con().execRaw("CREATE TRIGGER trRecusaPix BEFORE UPDATE ON itauBoleto FOR EACH ROW WHEN (NEW.codQrCode IS NOT NULL) "
                      "EXECUTE FUNCTION fnRecusaPix()");
    }
    const int semPix = fatura(15000, QDate(2025, 4, 10));
    ASSERT_TRUE(GerarBoleto(3, semPix, idLogradouro, true, "Maria", kCpfRest, "20", 3, "BOLETO ADM", erro)) << erro.toStdString();
    EXPECT_TRUE(erro.contains("foi registrado no Itaú, mas o PIX que o banco devolveu não pôde ser gravado")) << erro.toStdString();
    Query q(con());
    q.setSql("SELECT B.codQrCode, M.cdMovimento FROM itauBoleto B INNER JOIN itauBoletoArquivoRemessa M ON M.idBoleto = B.idBoleto "
             "WHERE B.idFatura = :f");
    q.bind("f", semPix).open();
    // The movement outlives the refused update, so the two writes cannot depend on each other's
    // success.
    EXPECT_EQ(q.asString("cdMovimento"), "PX");
    EXPECT_TRUE(q.isNull("codQrCode"));
    EXPECT_FALSE(con().inTransaction());
}

// The slip query refuses without a token or without the slip to ask for, before any request: no
// address, no credential row, and still no error raised.
TEST_F(BancosRest, ItauSlipQueryRefusedWithoutRequest) {
    // The address leads nowhere and the client has no row, so a query that went past its checks
    // would give another text than the expected one.
    qputenv("QRV_REDE_CA", qgetenv("QRV_TESTE_CA"));
    qputenv("QRV_ITAU_CONSULTA_ENDERECO", "https://127.0.0.1:1");
    qputenv("QRV_ITAU_BLT_CLIENTE", "cliente-sem-linha");
    struct Caso {
        const char* token;
        const char* nossoNumero;
        const char* erro;
    };
    const Caso casos[] = {
        {"", "00000045", "Erro: Token OAuth não gerado ou venceu!"},
        {"tok-x", "", "Erro: Informe todos os campos obrigatórios!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.erro);
        itau::TBoletoPIX pix;
        // Set by hand in place of GetTokenBLT, to test each missing field alone.
        pix.Token_BLT = c.token;
        pix.NossoNumero = c.nossoNumero;
        // A leftover reply, which the query must clear even when it makes no request, or the old
        // answer would seem to belong to this call.
        pix.GetResponseError = "anterior";
        EXPECT_NO_THROW(pix.ConsultaBLT());
        EXPECT_FALSE(pix.ConsultaBLTResult);
        EXPECT_EQ(pix.ConsultaBLTError, QString::fromUtf8(c.erro));
        EXPECT_TRUE(pix.GetResponseError.isEmpty());
        EXPECT_TRUE(pix.CdCarteira.isEmpty());
    }
}

// The query client's token and the slip query against the Itaú double: the token is the query
// client's own (the PIX client's is refused), the reply's fields are read and the line punctuated,
// a refusal and a reply that is no JSON are told in the error text.
TEST_F(BancosRest, ItauSlipQueryAgainstTheBank) {
    if (!doubles()) GTEST_SKIP() << "dublês dos bancos ausentes (scripts/test.sh os inicia)";
    const QByteArray cert = arquivoRest(qEnvironmentVariable("QRV_TESTE_CLIENTE_CERTIFICADO"));
    const QByteArray chave = arquivoRest(qEnvironmentVariable("QRV_TESTE_CLIENTE_CHAVE"));
    const QString segredo = qEnvironmentVariable("QRV_TESTE_ITAU_SEGREDO");
    const int idBlt = credencial("cliente-itau-blt", segredo, cert, chave);
    credencial("cliente-itau-pix", segredo, cert, chave);
    qputenv("QRV_ITAU_BLT_CLIENTE", "cliente-itau-blt");
    // Wrong on purpose for the first request; it is corrected below and the same object is used
    // again.
    qputenv("QRV_ITAU_BLT_SEGREDO", "outro-segredo");
    qputenv("QRV_ITAU_PIX_CLIENTE", "cliente-itau-pix");
    qputenv("QRV_ITAU_PIX_SEGREDO", segredo.toUtf8());
    qputenv("QRV_ITAU_BENEFICIARIO", "012345678");
    usaDubles("aceita");

    // A refused token request: no token, the status told, the stored row untouched.
    itau::TBoletoPIX pix;
    pix.GetTokenBLT();
    EXPECT_FALSE(pix.GetTokenResult);
    EXPECT_TRUE(pix.Token_BLT.isEmpty());
    EXPECT_EQ(pix.GetTokenError, "Erro: 401");
    EXPECT_TRUE(pix.GetResponseError.contains("invalid_client")) << pix.GetResponseError.toStdString();
    EXPECT_TRUE(valor("SELECT token FROM tbgTokenAPI WHERE idToken = :i", {{"i", idBlt}}).isNull());

    qputenv("QRV_ITAU_BLT_SEGREDO", segredo.toUtf8());
    const QDateTime antes = QDateTime::currentDateTime();
    pix.GetTokenBLT();
    ASSERT_TRUE(pix.GetTokenResult) << pix.GetTokenError.toStdString();
    EXPECT_TRUE(pix.Token_BLT.startsWith("tok-")) << pix.Token_BLT.toStdString();
    EXPECT_TRUE(pix.Token_PIX.isEmpty());
    EXPECT_EQ(pix.TempoValidade_BLT, 3600);
    // The expiry kept in the object is 3600 seconds less a margin of 10, counted on the
    // workstation's clock. The clock runs during the call, so the time is held between a moment
    // before it and one after it.
    EXPECT_GE(pix.TokenTime_BLT, antes.addSecs(3590));
    EXPECT_LE(pix.TokenTime_BLT, QDateTime::currentDateTime().addSecs(3590));
    EXPECT_EQ(valor("SELECT token FROM tbgTokenAPI WHERE idToken = :i", {{"i", idBlt}}).toString(), pix.Token_BLT);
    // The reply is kept, its token masked.
    EXPECT_TRUE(pix.GetResponseError.contains("\"access_token\": \"***\"")) << pix.GetResponseError.toStdString();
    EXPECT_FALSE(pix.GetResponseError.contains(pix.Token_BLT));
    // A second object reuses the stored token without asking.
    itau::TBoletoPIX outro;
    outro.GetTokenBLT();
    EXPECT_EQ(outro.Token_BLT, pix.Token_BLT);
    EXPECT_TRUE(outro.GetResponseError.isEmpty());
    // The life in seconds comes from the bank's reply. With a reused token there is no reply, so
    // it stays 0 and must not be read as an expired token.
    EXPECT_EQ(outro.TempoValidade_BLT, 0);

    const QString pasta = qEnvironmentVariable("QRV_TESTE_BANCOS_PASTA");
    pix.NossoNumero = "00000045";
    pix.ConsultaBLT();
    ASSERT_TRUE(pix.ConsultaBLTResult) << pix.ConsultaBLTError.toStdString();
    EXPECT_TRUE(pix.ConsultaBLTError.isEmpty());
    EXPECT_EQ(pix.CdCarteira, "109");
    EXPECT_EQ(pix.SeuNumero, "0000000123");
    EXPECT_EQ(pix.NossoNumero, "00000045");
    EXPECT_EQ(pix.NossoNumeroDac, "7");
    // Five digits and 42 of the repeated block make the 47 digits of a line without punctuation.
    const QString linha = QStringLiteral("34191") + QString("0000000045").repeated(5).left(42);
    EXPECT_EQ(pix.LinhaDigitavelNumerica, linha);
    // The 47 digits are grouped as 5.5, 5.6, 5.6, 1 and 14, separated by spaces.
    EXPECT_EQ(pix.LinhaDigitavelFormatada, "34191.00000 00045.000000 00450.000000 0 45000000004500");
    EXPECT_EQ(pix.CodigoBarras.size(), 44);
    EXPECT_EQ(pix.Situacao, "Em Aberto");
    EXPECT_EQ(pix.StatusVencimento, "a vencer");
    EXPECT_TRUE(pix.GetResponseError.contains("dac_titulo"));
    EXPECT_EQ(arquivoRest(pasta + "/itau-boletos.consulta"),
              "id_beneficiario=012345678&codigo_carteira=109&nosso_numero=00000045&view=specific");
    const QByteArray cabecalhos = arquivoRest(pasta + "/itau-boletos.cabecalhos");
    EXPECT_TRUE(cabecalhos.contains("x-itau-apikey: cliente-itau-blt\n")) << cabecalhos.toStdString();
    EXPECT_TRUE(cabecalhos.contains("x-itau-flowID: 5e0d7a1c-0000-4000-8000-000000000001\n"));
    EXPECT_TRUE(cabecalhos.contains("Accept: application/json\n"));
    EXPECT_TRUE(QRegularExpression("x-itau-correlationID: [0-9A-F-]{36}\n").match(cabecalhos).hasMatch());
    // A slip number that carries a query of its own goes out encoded, as one value.
    pix.NossoNumero = "45&view=full";
    pix.ConsultaBLT();
    EXPECT_EQ(arquivoRest(pasta + "/itau-boletos.consulta"),
              "id_beneficiario=012345678&codigo_carteira=109&nosso_numero=45%26view%3Dfull&view=specific");

    // The manual address replaces the built one, slip number or not.
    pix.NossoNumero.clear();
    pix.URL_GET_MANUAL = qEnvironmentVariable("QRV_TESTE_ITAU") + "/aceita/boletoscash/v2/boletos?nosso_numero=00000099";
    pix.ConsultaBLT();
    EXPECT_TRUE(pix.ConsultaBLTResult) << pix.ConsultaBLTError.toStdString();
    // The number was empty before the call, so it was filled from the reply.
    EXPECT_EQ(pix.NossoNumero, "00000099");
    EXPECT_EQ(arquivoRest(pasta + "/itau-boletos.consulta"), "nosso_numero=00000099");
    // Left set, this address would go on replacing the built one, and the cases below would all
    // reach the "aceita" mode.
    pix.URL_GET_MANUAL.clear();

    struct Caso {
        const char* modo;
        const char* erro;
        const char* resposta;
    };
    const Caso casos[] = {
        {"recusa", "Erro: 404 - {\"mensagem\": \"boleto nao encontrado\"}", "{\"mensagem\": \"boleto nao encontrado\"}"},
        {"lixo", "Resposta inválida do Itaú: não é um objeto JSON.", "<html>erro interno</html>"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modo);
        usaDubles(c.modo);
        // A reply also writes to this field, so each round sets it again.
        pix.NossoNumero = "00000045";
        pix.ConsultaBLT();
        EXPECT_FALSE(pix.ConsultaBLTResult);
        EXPECT_EQ(pix.ConsultaBLTError, QString::fromUtf8(c.erro));
        EXPECT_EQ(pix.GetResponseError, QString::fromUtf8(c.resposta));
    }

    // The PIX client's token is not the query client's: the bank refuses it, and the query goes on
    // with the query client's own token, which the PIX client's refusal did not make it forget.
    usaDubles("aceita");
    const QString tokenDaConsulta = pix.Token_BLT;
    pix.GetTokenPIX();
    ASSERT_TRUE(pix.GetTokenResult) << pix.GetTokenError.toStdString();
    EXPECT_NE(pix.Token_PIX, pix.Token_BLT);
    // Puts a token of the other client in the query's field, so that the bank refuses it and the
    // recovery has to choose the right credential row.
    pix.Token_BLT = pix.Token_PIX;
    pix.ConsultaBLT();
    EXPECT_TRUE(pix.ConsultaBLTResult) << pix.ConsultaBLTError.toStdString();
    // The same token as before, not a new one: the stored token was still good and is used again.
    // A renewal here would mean that the wrong client's refusal had erased it.
    EXPECT_EQ(pix.Token_BLT, tokenDaConsulta);
    EXPECT_EQ(valor("SELECT token FROM tbgTokenAPI WHERE idToken = :i", {{"i", idBlt}}).toString(), tokenDaConsulta);
}

// The log and the reply file never carry a token or a client secret; the file's name is a plain name.
TEST_F(BancosRest, ItauLogAndReplyFileMaskSecrets) {
    // Nothing in the object holds this secret, so the mask has to look it up in the environment,
    // as it looks up the two tokens in the object's fields.
    qputenv("QRV_ITAU_PIX_SEGREDO", "segredo-do-pix");
    itau::TBoletoPIX pix;
    pix.Token_BLT = "tok-consulta";
    pix.Token_PIX = "tok-pix";
    pix.LogFile = banco->pasta() + "/itau.log";
    pix.GravarLog("Bearer tok-consulta");
    pix.GravarLog("segredo-do-pix e tok-pix");
    const QStringList linhas = QString::fromUtf8(arquivoRest(pix.LogFile)).split("\r\n");
    // Two entries, each ended by CR LF, split into three parts with the last one empty. This also
    // shows that the second call appends and does not replace the first.
    ASSERT_EQ(linhas.size(), 3) << linhas.join('|').toStdString();
    const QRegularExpression data("^\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d - ");
    EXPECT_TRUE(data.match(linhas[0]).hasMatch()) << linhas[0].toStdString();
    EXPECT_TRUE(linhas[0].endsWith(" - Bearer ***"));
    EXPECT_TRUE(linhas[1].endsWith(" - *** e ***"));
    EXPECT_EQ(linhas[2], "");
    pix.LogFile.clear();
    // Without a file name the log raises an error instead of dropping the entry in silence.
    EXPECT_THROW(pix.GravarLog("x"), ErroBoleto);

    const QString arquivo = DiretorioAplicacao() + "45_ITAU.json";
    QFile::remove(arquivo);
    // The second call writes to the same file, since the spaces around the number are trimmed. Its
    // content replaces the first one whole, and the token is masked before it reaches the disk.
    pix.SalvarEmArquivo("{\"antes\":1}", "45");
    pix.SalvarEmArquivo("{\"token\":\"tok-pix\"}", " 45 ");
    EXPECT_EQ(arquivoRest(arquivo), "{\"token\":\"***\"}\r\n");
    // The file lies in the application's folder, not in the test's own, so the test removes it
    // before and after.
    QFile::remove(arquivo);
    // The number becomes part of a file name. A path separator would let it point to another
    // folder, and an empty one would name no slip.
    for (const char* nn : {"../45", "", "a/b"}) EXPECT_THROW(pix.SalvarEmArquivo("x", nn), ErroBoleto) << nn;
}

}  // namespace
