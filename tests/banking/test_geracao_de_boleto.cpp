// The classic slip route and the own Bradesco account: one invoice becomes one slip and its "01"
// movement, whose nosso número, bar code and digitable line agree with figures computed here from the
// collection layout alone; a bad tax id writes nothing; an error in the middle takes back slip, number
// and movement; the postal-code, instruction, due-date and discount rules; the dispatcher's table; one
// live slip per installment, also for two workstations at once.
#include "BoletosDeTeste.h"
#include "ContaIndependente.h"
#include "banking/BoletoBradescoQuorvanel.h"
#include "banking/BoletoSantander.h"
#include "banking/BoletoUnificado.h"
#include "banking/GeracaoDeBoleto.h"
#include "platform/core/IniFile.h"
#include "platform/db/DbError.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"
#include "support/BancoDeTeste.h"
#include "support/LinhaDaTabela.h"

#include <QDir>
#include <QFile>
#include <functional>

using qrv::Money;
using qrv::db::Query;
using namespace qrv::boleto;

namespace {

// The apostrophes and the SQL text would break a statement, or empty the invoice table, if the
// name were written into the SQL instead of bound. The accented letter shows which route strips
// accents, and at 42 characters the name fits the 50 kept by the slip.
const QString kNome = QStringLiteral("Maria D'Ávila'); DELETE FROM cntFatura; --");
// Its check digits hold: the first nine digits weighted 10 down to 2 add up to 295, remainder 9 by
// 11, so 2; with that digit and weights 11 down to 2 the sum is 347, remainder 6, so 5.
const QString kCpf = QStringLiteral("52998224725");
const int kFilial = 3;

// One route: how it is called and configured, and its slip computed from the layout.
struct Rota {
    const char* nome;
    int idBanco;
    const char* tabela;
    const char* prefixo;  // of its settings rows
    const char* agencia;
    const char* conta;
    const char* carteira;
    // Null for a route without an agreement number; `configura` then passes an empty text to the
    // account settings.
    const char* convenio;
    const char* banco;              // bank code of the bar code
    const char* agenciaConta;       // the display text
    int digitosDoDocumento;         // 0: the document number is the slip number
    // What the slip row must show, which may differ from the configured `carteira`: Sofisa is
    // configured with 99 and stores 121, Santander is configured with 09 and stores 101.
    const char* carteiraGravada;
    // Builds the 25 digits at the end of the bar code from the plain slip number. Each route's
    // pieces must add up to 25, or the bar code misses its 44 digits.
    std::function<QString(const QString& seq)> campoLivre;
    // Builds the display text, check digit included, as kept in dsNossoNumero. The plain number is
    // kept apart, in nnNossoNumero.
    std::function<QString(const QString& seq)> nossoNumero;
};

// Agency and account go in without their check digits: 1234-5 gives 1234 and 0012345-6 gives
// 0012345. For number 1 the pieces are 1234, 09, 00000000001, 0012345 and 0, that is 4+2+11+7+1 =
// 25 digits.
QString bradescoLivre(const QString& seq) { return "1234" "09" + conta::zeros(seq, 11) + "0012345" "0"; }
// Santander: weights 2 to 9 from the right, modulus 11, remainders 0 and 1 give 0.
QString santanderNN(const QString& seq) {
    // Number 1 becomes 0000001; its last digit times 2 gives remainder 2, so the check digit is 9
    // and the result 00000019. Number 6 gives 12, remainder 1, and therefore check digit 0.
    const QString n = conta::zeros(seq, 7);
    const int r = conta::resto11(n, 9);
    return n + QString::number(r <= 1 ? 0 : 11 - r);
}
// The number enters with its check digit, padded to 13: number 1 gives 0000000000019. In all,
// 1+7+13+1+3 = 25 digits.
QString santanderLivre(const QString& seq) { return "9" "7654321" + conta::zeros(santanderNN(seq), 13) + "0" "101"; }
QString bradescoNN(const QString& seq) {
    // The check digit covers the 09 as well as the eleven digits of the number. The own account's
    // route shows the same text with a slash after the 09, which it gets by inserting at position
    // 2.
    const QString s = "09" + conta::zeros(seq, 11);
    return s + "-" + conta::modulo11NossoNumero(s);
}

// Built once and returned by reference, so a route keeps its address for the whole run; the
// postal-code test compares such addresses. The order is part of the contract: tests pick routes
// by position (0, 2, 4, 5 and 6), and the numbers expected of the own Bradesco account assume that
// route 2 has run before it. Add new routes at the end.
const std::vector<Rota>& rotas() {
    static const std::vector<Rota> r{
        {"Bradesco", 2, "braBoleto", "BOLETO ADM BRADESCO", "1234-5", "0012345-6", "09", nullptr, "237",
         "1234-5 / 0012345-6", 9, "09", bradescoLivre, bradescoNN},
        {"Banco do Brasil", 4, "bbBoleto", "BOLETO ADM BB", "1234-5", "12345-6", "17", "1234567", "001",
         "1234-5/12345-6", 10, "17",
         [](const QString& seq) { return "000000" "1234567" + conta::zeros(seq, 10) + "17"; },
         [](const QString& seq) { return "1234567" + conta::zeros(seq, 10); }},
        {"Grafeno", 9, "graBoleto", "BOLETO ADM GRAFENO", "0001", "12345-6", "09", nullptr, "310",
         "000001 / 0012345-6", 9, "09",
         [](const QString& seq) { return "0001" "0000123456" + conta::zeros(seq, 11); },
         [](const QString& seq) {
             // The check digit is computed over 09 plus the number, although the 09 is not part of
             // the displayed text.
             return conta::zeros(seq, 11) + "-" + conta::modulo11NossoNumero("09" + conta::zeros(seq, 11), true);
         }},
        {"Sofisa", 14, "sofisaBoleto", "BOLETO ADM SOFISA", "4321", "7654321", "99", nullptr, "637",
         "004321/7654321", 0, "121",
         [](const QString& seq) {
             // The closing digit covers agency, 121 and number but leaves out the account that
             // stands between them in the field. The lengths are 4+3+7+10+1 = 25.
             const QString nn = conta::zeros(seq, 10);
             return "4321" "121" "7654321" + nn + conta::modulo10("4321" "121" + nn);
         },
         [](const QString& seq) {
             // The same check digit as the last one of the free field above, so the two lambdas
             // have to be changed together.
             const QString nn = conta::zeros(seq, 10);
             return nn + conta::modulo10("4321" "121" + nn);
         }},
        {"Bradesco próprio", 6, "braBoletoQuorvanel", "BOLETO QUORVANEL BRADESCO 1", "1234-5", "0012345-6", "09",
         nullptr, "237", "1234-5 / 0012345-6", 9, "09", bradescoLivre,
         [](const QString& seq) { return bradescoNN(seq).insert(2, '/'); }},
        {"Santander", 5, "sanBoleto", "BOLETO ADM SANTANDER", "1234", "0012345", "09", "7654321", "033",
         "001234/7654321", 10, "101", santanderLivre, santanderNN},
        {"Santander próprio, venda", 7, "sanBoletoQuorvanel", "BOLETO QUORVANEL SANTANDER 1", "1234", "0012345", "09",
         "7654321", "033", "001234/7654321", 10, "101", santanderLivre, santanderNN},
        {"Safra", 13, "safraBoleto", "BOLETO ADM SAFRA", "1234", "12345678", "09", nullptr, "422",
         "001234 / 012345678", 9, "09",
         [](const QString& seq) { return "7" "01234" "012345678" + conta::zeros(seq, 9) + "2"; },
         [](const QString& seq) { return conta::zeros(seq, 9); }},
        {"C6", 15, "c6Boleto", "BOLETO ADM C6", "1234", "1234567", "10", "99", "336", "001234/1234567", 0, "10",
         [](const QString& seq) { return "000001234567" + conta::zeros(seq, 10) + "10" "4"; },
         [](const QString& seq) { return seq + conta::modulo11NossoNumero("0" "10" + conta::zeros(seq, 10)); }},
    };
    return r;
}

// Runs one test body over any route. A test calls `configura` for a route before `gera`, since a
// slip is refused while its account settings are missing, and then reads the route's tables
// through the helpers, which derive the table names from `tabela`.
class GeracaoDeBoleto : public BoletosDeTeste {
protected:
    void configura(const Rota& r) {
        configuraConta(r.prefixo, r.agencia, r.conta, r.carteira, r.convenio ? QString(r.convenio) : QString());
        // Safra's PIX parameter must exist; off here.
        if (r.idBanco == 13) parametroPorId(9110, "vlBoolean", 0);
    }
    // Generates through the dispatcher (the own account through its own routine).
    bool gera(const Rota& r, int idFatura, QString& erro, const QString& cpf = kCpf, int logradouro = 0,
              bool pessoaFisica = true) {
        // Zero stands for the fixture's own street, because a default argument cannot name a
        // non-static member. A test of an unknown street therefore has to pass some other number
        // that does not exist.
        const int rua = logradouro ? logradouro : idLogradouro;
        // Identifiers 6 and 7 make no slip through the dispatcher, so they call their own
        // routines. Those take the complete settings prefix, plus a discount and its limit date,
        // left empty here.
        if (r.idBanco == 6)
            return GeraBoletoBradescoQuorvanel(idFatura, rua, pessoaFisica, kNome, cpf, "12A", kFilial, r.prefixo, Money(),
                                               QDate(), erro);
        if (r.idBanco == 7)
            return GeraBoletoSantanderQuorvanelVenda(idFatura, rua, pessoaFisica, kNome, cpf, "12A", kFilial, r.prefixo,
                                                     Money(), QDate(), erro);
        // The dispatcher gets only the common start of the prefix and adds the route's part
        // itself: "BOLETO ADM" and route 2 lead to the "BOLETO ADM BRADESCO" rows.
        return GerarBoleto(r.idBanco, idFatura, rua, pessoaFisica, kNome, cpf, "12A", kFilial, "BOLETO ADM", erro);
    }
    // Counts the whole table, not one invoice's slips. Expecting 0 or 1 from it is right only
    // while nothing earlier in the same test wrote to that table; the movement count below works
    // alike.
    int slips(const Rota& r) { return conta(QStringLiteral("SELECT COUNT(*) FROM %1").arg(r.tabela)); }
    int movimentos(const Rota& r) { return conta(QStringLiteral("SELECT COUNT(*) FROM %1ArquivoRemessa").arg(r.tabela)); }
    // The slip of the invoice, opened.
    void abreBoleto(Query& q, const Rota& r, int idFatura) {
        q.setSql(QStringLiteral("SELECT * FROM %1 WHERE idFatura = :f").arg(r.tabela));
        q.bind("f", idFatura).open();
    }
};

TEST_F(GeracaoDeBoleto, EachRouteWritesTheSlipAndItsRegistration) {
    const QDate vencimento(2025, 3, 15);
    for (const Rota& r : rotas()) {
        SCOPED_TRACE(r.nome);
        configura(r);
        // Settings rows are found with trailing blanks on their names.
        if (r.idBanco == 2)
            executa("UPDATE cntParametro SET nmParametro = nmParametro || '   ' WHERE nmParametro LIKE 'BOLETO ADM BRADESCO%'");
        const int f = fatura(15000, vencimento);
        // A text is put in beforehand so that the check after the call proves a success clears it.
        QString erro = "antes";
        ASSERT_TRUE(gera(r, f, erro)) << erro.toStdString();
        EXPECT_TRUE(erro.isEmpty());
        EXPECT_FALSE(con().inTransaction());

        // The own Bradesco account numbers on from route 2's counter, which two slips took already.
        const QString seq = r.idBanco == 6 ? "3" : "1";
        // The expected bar code comes from the test's own arithmetic, not from the generator's
        // code, so an error there cannot confirm itself. The amount is in cents: 15000 is 150.00.
        const QString cb = conta::codigoBarras(r.banco, vencimento, 15000, r.campoLivre(seq));
        Query q(con());
        abreBoleto(q, r, f);
        ASSERT_EQ(q.recordCount(), 1);
        EXPECT_EQ(q.asString("nnNossoNumero"), seq);
        EXPECT_EQ(q.asString("dsNossoNumero"), r.nossoNumero(seq));
        EXPECT_EQ(q.asString("cdCodBarras"), cb);
        // Checks the length apart from the content, since the comparison above would also pass if
        // both sides were equally too short or too long.
        EXPECT_EQ(q.asString("cdCodBarras").size(), 44);
        // Derived from the expected bar code rather than the stored one, so a wrong bar code
        // cannot produce a line that agrees with it.
        EXPECT_EQ(q.asString("dsLinhaDigitavel"), conta::linhaDigitavel(cb));
        EXPECT_EQ(q.asString("dsAgenciaCodCedente"), r.agenciaConta);
        EXPECT_EQ(q.asString("cdCedente"), r.conta);
        EXPECT_EQ(q.asString("cdCarteira"), r.carteiraGravada);
        // The document number is the invoice's id padded with zeros to the route's width: invoice
        // 7 gives 000000007 at nine digits. A width of 0 means that the slip number itself is
        // expected.
        EXPECT_EQ(q.asString("nnDocumento"),
                  r.digitosDoDocumento ? QString::number(f).rightJustified(r.digitosDoDocumento, '0') : seq);
        EXPECT_EQ(q.asMoney("vlBoleto"), Money::fromCents(15000));
        EXPECT_EQ(q.asDate("dtVencimento"), vencimento);
        // The document date repeats the due date; only the issue date comes from the clock.
        EXPECT_EQ(q.asDate("dtDocumento"), vencimento);
        EXPECT_EQ(q.asDateTime("dtEmissao"), kAgora);
        // Route 9 stores the payer's texts without accents, Ávila as Avila, and the street below
        // likewise. The other routes keep the name as given, up to 50 characters.
        EXPECT_EQ(q.asString("nmSacado"), r.idBanco == 9 ? QString("Maria D'Avila'); DELETE FROM cntFatura; --")
                                                         : kNome.left(50));
        EXPECT_EQ(q.asString("cdCPFSacado"), kCpf);
        EXPECT_EQ(q.asString("nnEnderecoSacado"), "12A");
        EXPECT_EQ(q.asString("nmEnderecoSacado"), r.idBanco == 9 ? "Rua das Acacias" : "Rua das Acácias");
        EXPECT_EQ(q.asString("nmCidadeSacado"), "Campinas");
        EXPECT_EQ(q.asString("cdCEPSacado"), "12345678");
        EXPECT_EQ(q.asString("cdUFSacado"), "SP");
        EXPECT_EQ(q.asString("cdEspecie"), "R$");
        EXPECT_EQ(q.asString("cdEspecieDoc"), "DM");
        EXPECT_EQ(q.asInteger("nnEspecieDoc"), 2);
        EXPECT_EQ(q.asString("cdAceite"), "N");
        EXPECT_EQ(q.asString("dsInstrucoes6"), "Instrução 6 da conta");
        EXPECT_EQ(q.asInteger("idFilialEmite"), kFilial);
        // The printed flag has to start at 0: cancelling an unprinted slip whose registration
        // still waits deletes it, while a printed one is kept and gets a "02".
        EXPECT_EQ(q.asInteger("flImpresso"), 0);
        EXPECT_EQ(q.asInteger("flSacadoPessoaFisica"), 1);
        const int idBoleto = q.asInteger("idBoleto");

        Query m(con());
        m.setSql(QStringLiteral("SELECT * FROM %1ArquivoRemessa WHERE idBoleto = :b").arg(r.tabela));
        m.bind("b", idBoleto).open();
        ASSERT_EQ(m.recordCount(), 1);
        EXPECT_EQ(m.asString("cdMovimento"), "01");
        // Without a file number the registration still waits for the next remittance file.
        EXPECT_TRUE(m.isNull("idArquivoRemessa"));
        EXPECT_EQ(m.asInteger("idUsuarioMovimento"), kUsuario);
        EXPECT_EQ(m.asDateTime("dtMovimento"), kAgora);
        // The invoices are untouched by the payer's text.
        EXPECT_GE(conta("SELECT COUNT(*) FROM cntFatura"), 1);
        // The view gathers the slips of several tables, so this also checks that the route's table
        // appears there under the right bank identifier.
        EXPECT_EQ(conta("SELECT COUNT(*) FROM vwBoletoUnificado WHERE idFatura = :f AND idBanco = :b",
                        {{"f", f}, {"b", r.idBanco}}),
                  1);

        // The next slip of the route takes the next number.
        const int f2 = fatura(15000, vencimento);
        // Needs another invoice, because the first one now has a live slip. For route 2 this
        // second slip also moves the shared counter to 2, which is why the own Bradesco account
        // starts at 3.
        ASSERT_TRUE(gera(r, f2, erro)) << erro.toStdString();
        Query q2(con());
        abreBoleto(q2, r, f2);
        EXPECT_EQ(q2.asString("nnNossoNumero"), QString::number(seq.toInt() + 1));
    }
}

TEST_F(GeracaoDeBoleto, AnInvalidTaxIdWritesNothing) {
    struct Caso {
        const char* documento;
        bool pessoaFisica;
        const char* mensagem;
    };
    // The number must come as bare digits: punctuation, a missing digit and a wrong check digit
    // are each refused. The person flag chooses the rule, so a valid CPF fails when the payer is
    // declared a company. The CNPJ here ends in 80 where its check digits are 81.
    const Caso casos[] = {
        {"529.982.247-25", true, "O CPF do pagador é inválido ou ausente."},
        {"5299822472", true, "O CPF do pagador é inválido ou ausente."},
        {"52998224724", true, "O CPF do pagador é inválido ou ausente."},
        {"", true, "O CPF do pagador é inválido ou ausente."},
        {"11222333000180", false, "O CNPJ do pagador é inválido ou ausente."},
        {"52998224725", false, "O CNPJ do pagador é inválido ou ausente."},
    };
    for (const Rota& r : rotas()) configura(r);
    // One invoice serves each attempt, since a refusal must leave no live slip behind that would
    // block the next.
    const int f = fatura(15000, QDate(2025, 3, 15));
    for (const Rota& r : rotas())
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(r.nome) + " " + c.documento);
            QString erro;
            EXPECT_FALSE(gera(r, f, erro, c.documento, 0, c.pessoaFisica));
            EXPECT_EQ(erro, c.mensagem);
            EXPECT_EQ(slips(r), 0);
            EXPECT_EQ(movimentos(r), 0);
            EXPECT_FALSE(con().inTransaction());
        }
    // No counter row exists at all, so a refused tax id did not use up a slip number either.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM sysNumeracaoBoleto"), 0);
    // A valid CNPJ passes.
    QString erro;
    // Reuses the invoice of the refused attempts, which also shows that none of them left it
    // blocked.
    EXPECT_TRUE(gera(rotas()[0], f, erro, "11222333000181", 0, false)) << erro.toStdString();
}

// Failures after the slip number was taken: the slip row, its number and its movement all go back.
TEST_F(GeracaoDeBoleto, AnErrorInTheMiddleRollsBackSlipNumberAndMovement) {
    // The two databases write triggers differently: SQLite raises the error in the trigger's own
    // body, PostgreSQL needs a separate function.
    const bool sqlite = con().backend() == qrv::db::Backend::SQLite;
    struct Caso {
        const char* nome;
        // Sets up the failure, and `desfaz` removes it again. An empty function means there is
        // nothing to do and is skipped. The undoing is required: the same cases run on the next
        // route, and the final loop expects each route to work again.
        std::function<void(const Rota&)> prepara;
        std::function<void(const Rota&)> desfaz;
        // Belongs to the case because one failure comes from the date itself: 2050-01-10 lies
        // beyond what the four-digit due-date factor of the bar code can express.
        QDate vencimento;
        const char* mensagem;  // the start of the error text
    };
    const Caso casos[] = {
        {"agência não configurada",
         [this](const Rota& r) {
             // Removes one setting of the account, so the name built here must match the stored
             // one exactly, accent included. `desfaz` writes the same name back with the route's
             // agency.
             executa("DELETE FROM cntParametro WHERE nmParametro = :n", {{"n", QString(r.prefixo) + " - Cód. Agência"}});
         },
         [this](const Rota& r) { parametro(QString(r.prefixo) + " - Cód. Agência", r.agencia); },
         QDate(2025, 3, 15), "Parâmetro de boleto não configurado: \""},
        {"vencimento fora do fator", nullptr, nullptr, QDate(2050, 1, 10), "Data de vencimento inválida"},
        {"movimento recusado pelo banco de dados",
         [this, sqlite](const Rota& r) {
             // Refusing the insert into the movement table is the latest of these failures: the
             // slip the movement belongs to and its number are already written, so both have to be
             // taken back.
             const QString m = QString(r.tabela) + "ArquivoRemessa";
             if (sqlite) {
                 con().execRaw(QStringLiteral("CREATE TRIGGER trFalha BEFORE INSERT ON %1 BEGIN "
                                                "SELECT RAISE(ABORT, 'movimento recusado'); END").arg(m));
             } else {
                 con().execRaw("CREATE FUNCTION fnFalha() RETURNS trigger AS $$ BEGIN "
                                 "RAISE EXCEPTION 'movimento recusado'; END $$ LANGUAGE plpgsql");
                 con().execRaw(QStringLiteral("CREATE TRIGGER trFalha BEFORE INSERT ON %1 "
                                                "FOR EACH ROW EXECUTE FUNCTION fnFalha()").arg(m));
             }
         },
         [this, sqlite](const Rota& r) {
             if (sqlite) con().execRaw("DROP TRIGGER trFalha");
             else {
                 // The trigger goes before its function, because PostgreSQL will not drop a
                 // function that a trigger still uses. It also wants the table's name here, which
                 // SQLite does not. Both names are the same for each route, so one left behind
                 // would make the next CREATE fail.
                 con().execRaw(QStringLiteral("DROP TRIGGER trFalha ON %1ArquivoRemessa").arg(r.tabela));
                 con().execRaw("DROP FUNCTION fnFalha()");
             }
         },
         QDate(2025, 3, 15), ""},
    };
    for (const Rota& r : rotas()) configura(r);
    for (const Rota& r : rotas())
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(r.nome) + ": " + c.nome);
            if (c.prepara) c.prepara(r);
            // Each attempt gets an invoice of its own, since the due date is the invoice's and
            // changes with the case.
            const int f = fatura(15000, c.vencimento);
            QString erro;
            EXPECT_FALSE(gera(r, f, erro));
            EXPECT_TRUE(erro.startsWith(QString::fromUtf8(c.mensagem))) << erro.toStdString();
            EXPECT_FALSE(erro.isEmpty());
            // Zero for the whole table is the right figure here, because none of the attempts
            // before this one may have left a row either.
            EXPECT_EQ(slips(r), 0);
            EXPECT_EQ(movimentos(r), 0);
            EXPECT_FALSE(con().inTransaction());
            if (c.desfaz) c.desfaz(r);
        }
    // The numbers taken by the failed slips came back: the first slip of each route is number 1 (the
    // own Bradesco account's, 2: it numbers on from route 2's counter).
    for (const Rota& r : rotas()) {
        SCOPED_TRACE(r.nome);
        const int f = fatura(15000, QDate(2025, 3, 15));
        QString erro;
        ASSERT_TRUE(gera(r, f, erro)) << erro.toStdString();
        // Reads without a condition, which is sound only because the table holds this one slip.
        // Had a failed attempt kept its number, the first slip of the route would be 2 or higher.
        EXPECT_EQ(valor(QStringLiteral("SELECT nnNossoNumero FROM %1").arg(r.tabela)).toString(), r.idBanco == 6 ? "2" : "1");
        EXPECT_EQ(movimentos(r), 1);
    }
}

TEST_F(GeracaoDeBoleto, AMissingInvoiceOrStreetFailsWithAClearText) {
    const Rota& r = rotas()[0];
    configura(r);
    const int f = fatura(15000, QDate(2025, 3, 15));
    QString erro;
    // Takes an invoice id that does not exist; the second attempt has a real invoice but an
    // unknown street. Both texts must name the id that was looked for, so that the user can tell
    // which record is missing.
    EXPECT_FALSE(gera(r, 999999, erro));
    EXPECT_EQ(erro, "Fatura 999999 não encontrada: o boleto não foi gerado.");
    EXPECT_FALSE(gera(r, f, erro, kCpf, 888888));
    EXPECT_EQ(erro, "Endereço do pagador não encontrado (logradouro 888888): o boleto não foi gerado.");
    EXPECT_EQ(slips(r), 0);
    EXPECT_EQ(movimentos(r), 0);
    // Neither refusal leaves a counter row, so the next slip of the route still gets number 1.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM sysNumeracaoBoleto"), 0);
}

// A payer without postal code takes the configured one; the administrative routes also take the
// configured state, the own account keeps the street's.
TEST_F(GeracaoDeBoleto, PostalCodeRule) {
    struct Caso {
        const char* cep;
        const char* cepGravado;
        const char* ufAdm;
        const char* ufPropria;
    };
    // A postal code made only of zeros, or a mask left blank, counts as missing and gives way to
    // the configured 01001000. The state follows only on the administrative routes: RJ from the
    // settings there, against the street's SP on the own accounts. A real code is stored without
    // its hyphen, and its street's state stays.
    const Caso casos[] = {
        {"12345-678", "12345678", "SP", "SP"},
        {"00000-000", "01001000", "RJ", "SP"},
        {"00000000", "01001000", "RJ", "SP"},
        {"     -   ", "01001000", "RJ", "SP"},
        {"", "01001000", "RJ", "SP"},
    };
    const Rota& adm = rotas()[0];
    const Rota& propria = rotas()[4];
    const Rota& santanderAdm = rotas()[5];
    const Rota& santanderProprio = rotas()[6];
    // Pointers rather than copies, because the state check below recognises the administrative
    // routes by comparing addresses.
    for (const Rota* r : {&adm, &propria, &santanderAdm, &santanderProprio}) configura(*r);
    for (const Caso& c : casos)
        for (const Rota* r : {&adm, &propria, &santanderAdm, &santanderProprio}) {
            SCOPED_TRACE(std::string(r->nome) + " [" + c.cep + "]");
            // A new street and a new invoice for each route and case: the postal code belongs to
            // the street, and an invoice takes one live slip.
            const int rua = logradouro(c.cep);
            const int f = fatura(15000, QDate(2025, 3, 15));
            QString erro;
            ASSERT_TRUE(gera(*r, f, erro, kCpf, rua)) << erro.toStdString();
            Query q(con());
            abreBoleto(q, *r, f);
            EXPECT_EQ(q.asString("cdCEPSacado"), c.cepGravado);
            EXPECT_EQ(q.asString("cdUFSacado"), r == &adm || r == &santanderAdm ? c.ufAdm : c.ufPropria);
        }
    // Without a configured postal code such a payer's slip is refused, not written without one.
    executa("DELETE FROM cntParametro WHERE nmParametro = 'BOLETO - CEP Padrão do Pagador'");
    const int f = fatura(15000, QDate(2025, 3, 15));
    QString erro;
    EXPECT_FALSE(gera(adm, f, erro, kCpf, logradouro("00000-000")));
    EXPECT_TRUE(erro.startsWith("O endereço do pagador não tem CEP")) << erro.toStdString();
    // Counts by invoice, since the cases above have already filled this table.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM braBoleto WHERE idFatura = :f", {{"f", f}}), 0);
}

TEST_F(GeracaoDeBoleto, BranchesOfTheCalventaRuleTakeItsInstructionLines) {
    const Rota& adm = rotas()[0];
    const Rota& propria = rotas()[4];
    configura(adm);
    configura(propria);
    for (int i = 1; i <= 6; ++i)
        parametro(QStringLiteral("BOLETO ADM CALVENTA - Instrucoes%1").arg(i), QStringLiteral("Calventa %1").arg(i));
    // The rule is found by its name and applies to the branches linked to it in the next
    // statement; only kFilial is linked.
    const int regra = insere("INSERT INTO tbgRegraNegocio (nmRegraNegocio) VALUES ('UsarEmpresaCalventa') "
                             "RETURNING idRegraNegocio", {});
    executa("INSERT INTO tbgFilialRegra (idFilial, idRegraNegocio) VALUES (:f, :r)", {{"f", kFilial}, {"r", regra}});
    struct Caso {
        const Rota* rota;
        int filial;
        const char* instrucao1;
    };
    // Three outcomes: a linked branch takes the Calventa lines, an unlinked one (kFilial + 1)
    // keeps the account's, and the own account keeps its lines even for the linked branch.
    const Caso casos[] = {
        {&adm, kFilial, "Calventa 1"},
        {&adm, kFilial + 1, "Instrução 1 da conta"},
        {&propria, kFilial, "Instrução 1 da conta"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.rota->nome) + " " + std::to_string(c.filial));
        const int f = fatura(15000, QDate(2025, 3, 15));
        QString erro;
        // The routines are called directly because `gera` fixes the branch at kFilial, and here
        // the branch is what varies.
        const bool ok = c.rota->idBanco == 6
                            ? GeraBoletoBradescoQuorvanel(f, idLogradouro, true, kNome, kCpf, "1", c.filial,
                                                          c.rota->prefixo, Money(), QDate(), erro)
                            : GerarBoleto(2, f, idLogradouro, true, kNome, kCpf, "1", c.filial, "BOLETO ADM", erro);
        ASSERT_TRUE(ok) << erro.toStdString();
        Query q(con());
        abreBoleto(q, *c.rota, f);
        EXPECT_EQ(q.asString("dsInstrucoes1"), c.instrucao1);
    }
}

// Grafeno: a slip is never due within five days of the server's date, whatever its time of day.
TEST_F(GeracaoDeBoleto, GrafenoDueDateIsAtLeastFiveDaysAway) {
    const Rota& g = rotas()[2];
    configura(g);
    // Ten minutes before midnight, so that adding five days to the full date and time, instead of
    // to the date, would show up as a due time of 23:50.
    defineAgora(QDateTime(QDate(2025, 3, 1), QTime(23, 50)));
    struct Caso {
        QDate vencimentoDaFatura;
        QDate vencimentoDoBoleto;
    };
    // From March 1 the earliest due date is March 6. March 4 and the already past February 20 both
    // move to it; March 6 itself and later dates stay as they are.
    const Caso casos[] = {
        {QDate(2025, 3, 4), QDate(2025, 3, 6)},
        {QDate(2025, 2, 20), QDate(2025, 3, 6)},
        {QDate(2025, 3, 6), QDate(2025, 3, 6)},
        {QDate(2025, 3, 7), QDate(2025, 3, 7)},
        {QDate(2025, 3, 31), QDate(2025, 3, 31)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.vencimentoDaFatura.toString(Qt::ISODate).toStdString());
        const int f = fatura(15000, c.vencimentoDaFatura);
        QString erro;
        ASSERT_TRUE(gera(g, f, erro)) << erro.toStdString();
        Query q(con());
        abreBoleto(q, g, f);
        // Compares date and time together, so a time of day carried over from the clock fails even
        // when the date is right.
        EXPECT_EQ(q.asDateTime("dtVencimento"), QDateTime(c.vencimentoDoBoleto, QTime(0, 0)));
        // Positions 6 to 9 of the bar code hold the due-date factor. It must follow the date moved
        // on the slip, not the invoice's, or the two would disagree on when the slip is due.
        EXPECT_EQ(q.asString("cdCodBarras").mid(5, 4), conta::fator(c.vencimentoDoBoleto));
    }
}

TEST_F(GeracaoDeBoleto, OwnAccountStoresTheDiscountAndItsLimitDate) {
    const Rota& r = rotas()[4];
    configura(r);
    struct Caso {
        qint64 desconto;
        QDate limite;
        QVariant descontoGravado;
        QVariant limiteGravado;
    };
    // A discount of zero or less counts as none, and both columns stay null rather than holding 0
    // or a negative amount. The real one is 1250 cents, or 12.50, granted until the day before the
    // due date.
    const Caso casos[] = {
        {0, QDate(), QVariant(), QVariant()},
        {-100, QDate(), QVariant(), QVariant()},
        {1250, QDate(2025, 5, 9), QVariant::fromValue(Money::fromCents(1250)), QDate(2025, 5, 9)},
    };
    for (const Caso& c : casos) {
        const int f = fatura(15000, QDate(2025, 5, 10));
        QString erro;
        ASSERT_TRUE(GeraBoletoBradescoQuorvanel(f, idLogradouro, true, kNome, kCpf, "1", kFilial, r.prefixo,
                                                Money::fromCents(c.desconto), c.limite, erro))
            << erro.toStdString();
        Query q(con());
        abreBoleto(q, r, f);
        // Whether the column is null is checked first, and the value only where one is expected,
        // so a missing discount and a discount of zero are told apart.
        EXPECT_EQ(q.isNull("vlDesconto"), c.descontoGravado.isNull());
        if (!c.descontoGravado.isNull()) {
            EXPECT_EQ(q.asMoney("vlDesconto"), c.descontoGravado.value<Money>());
        }
        EXPECT_EQ(q.isNull("dtLimiteDesconto"), c.limiteGravado.isNull());
        if (!c.limiteGravado.isNull()) {
            EXPECT_EQ(q.asDate("dtLimiteDesconto"), c.limiteGravado.toDate());
        }
    }
    EXPECT_EQ(PrefixoBradescoQuorvanel(12), "BOLETO QUORVANEL BRADESCO 12");
}

// The saved text of the slip query holds no payer data: the payer's texts are bound, never written in.
TEST_F(GeracaoDeBoleto, TheSavedQueryTextHoldsNoPayerData) {
    const Rota& g = rotas()[2];
    configura(g);
    const QString pasta = banco->pasta() + "/sql";
    // The folder is made before its path goes into the settings, so that the query text has
    // somewhere to be saved.
    QDir().mkpath(pasta);
    // Gives the program a settings file inside the test's own folder, where the next line sets the
    // path for saved query texts.
    local->Ini = std::make_unique<qrv::IniFile>(banco->pasta() + "/Config.ini");
    local->Ini->writeString("DASKOR", "CaminhoSalvarTextoSQL", pasta);
    const int f = fatura(15000, QDate(2025, 3, 15));
    QString erro;
    ASSERT_TRUE(gera(g, f, erro)) << erro.toStdString();
    QFile arquivo(pasta + "/" + local->Sistema + "_BoletoGrafeno.SQL");
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(arquivo.readAll());
    // Shows that the file really holds the slip's query. Without this, an empty or unrelated text
    // would pass the two checks that follow.
    EXPECT_TRUE(texto.contains("vwFaturaComAcordo"));
    EXPECT_FALSE(texto.contains(kCpf));
    // This part of the name has no accent, so the check also holds for the form this route stores,
    // with the accents removed.
    EXPECT_FALSE(texto.contains("Maria"));
}

// Two workstations taking slip numbers at once never get the same one (each slip for an invoice of
// its own: an invoice takes one live slip).
TEST_F(GeracaoDeBoleto, TwoConnectionsNeverGetTheSameNumber) {
    const int vezes = 20;
    QList<int> faturas[2];
    // Each connection gets its own twenty invoices, so that the only thing they compete for is the
    // number counter.
    for (QList<int>& lista : faturas)
        for (int n = 0; n < vezes; ++n) lista << fatura(15000, QDate(2025, 3, 15));
    QStringList numeros[2];
    QString falhas[2];
    emDuasConexoes(
        [&](qrv::db::Connection& c, int i) {
            for (int n = 0; n < vezes; ++n) {
                // One transaction per slip: committing each time lets the other connection in, and
                // the two take turns many times instead of one running after the other.
                qrv::db::Transaction transacao(c);
                qrv::db::StoredProc sp(c, "SPIbraBoleto_nnNossoNumero");
                sp.setValue("@idFatura", faturas[i][n]).execProc();
                // Each run appends to the list of its own index, so the two never touch the same
                // one.
                numeros[i] << sp.asString("@nnNossoNumero");
                transacao.commit();
            }
        },
        falhas);
    ASSERT_TRUE(falhas[0].isEmpty()) << falhas[0].toStdString();
    ASSERT_TRUE(falhas[1].isEmpty()) << falhas[1].toStdString();
    QStringList todos = numeros[0] + numeros[1];
    // The total comes first: 40 numbers must be there. After dropping repeats 40 must remain, so a
    // pair of equal numbers would show as 39.
    EXPECT_EQ(todos.size(), 2 * vezes);
    todos.removeDuplicates();
    EXPECT_EQ(todos.size(), 2 * vezes);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM braBoleto"), 2 * vezes);
}

// The own Bradesco account's slips are made by its route (table braBoletoQuorvanel) and, for the
// sale-installment agreement, by route 2 with the account's settings (table braBoleto): drawn on one
// account, they never take the same number, whichever comes first and also at once.
TEST_F(GeracaoDeBoleto, TheOwnBradescoAccountNeverGivesOneNumberTwice) {
    const QString prefixo = PrefixoBradescoQuorvanel(1);
    configuraConta(prefixo, "1234-5", "0012345-6", "09");
    // UNION ALL keeps equal rows. A plain UNION would merge two slips with the same number and
    // hide the very repeat the test looks for.
    const auto numerosDaConta = [&] {
        return valor("SELECT COUNT(*) FROM (SELECT nnNossoNumero FROM braBoleto UNION ALL "
                     "SELECT nnNossoNumero FROM braBoletoQuorvanel) N").toInt();
    };
    // Alternates the two tables, twice each, so that each routine has to number on from the
    // other's slip. The result is four complete slips.
    for (int n = 0; n < 2; ++n) {
        QString erro;
        ASSERT_TRUE(GeraBoletoBradescoQuorvanel(fatura(15000, QDate(2025, 3, 15)), idLogradouro, true, kNome, kCpf, "12A",
                                                kFilial, prefixo, Money(), QDate(), erro))
            << erro.toStdString();
        // Route 2's generator with the own account's prefix: the slip goes to braBoleto but is
        // drawn on the same account as the one above.
        ASSERT_TRUE(GeraBoletoBradesco(fatura(15000, QDate(2025, 3, 15)), idLogradouro, true, kNome, kCpf, "12A", kFilial,
                                       prefixo, erro))
            << erro.toStdString();
    }
    // Two workstations at once, one by each table.
    const int faturas[2] = {fatura(15000, QDate(2025, 3, 15)), fatura(15000, QDate(2025, 3, 15))};
    QString falhas[2];
    emDuasConexoes(
        [&](qrv::db::Connection& c, int i) {
            qrv::db::Transaction transacao(c);
            // The index chooses the table, so the two procedures run against each other. They
            // write a numbered slip without a bar code, which is why the last check expects six
            // distinct numbers but only four bar codes.
            qrv::db::StoredProc sp(c, i == 0 ? "SPIbraBoletoQuorvanel_nnNossoNumero" : "SPIbraBoleto_nnNossoNumero");
            sp.setValue("@idFatura", faturas[i]).execProc();
            transacao.commit();
        },
        falhas);
    ASSERT_TRUE(falhas[0].isEmpty()) << falhas[0].toStdString();
    ASSERT_TRUE(falhas[1].isEmpty()) << falhas[1].toStdString();
    // Four slips from the loop and two from the connections. Checked first, so that the count of
    // distinct numbers below is known to cover them all.
    ASSERT_EQ(numerosDaConta(), 6);
    EXPECT_EQ(valor("SELECT COUNT(DISTINCT nnNossoNumero) FROM (SELECT nnNossoNumero FROM braBoleto UNION ALL "
                    "SELECT nnNossoNumero FROM braBoletoQuorvanel) N").toInt(),
              6);
    // Neither does the bar code of one slip stand for another's.
    EXPECT_EQ(valor("SELECT COUNT(DISTINCT cdCodBarras) FROM (SELECT cdCodBarras FROM braBoleto UNION ALL "
                    "SELECT cdCodBarras FROM braBoletoQuorvanel) N WHERE cdCodBarras IS NOT NULL").toInt(),
              4);
}

// A window's list showed the installment open, and another workstation paid, waived or deleted it
// since: every route refuses its slip, says why and writes nothing (no slip, number or movement).
TEST_F(GeracaoDeBoleto, EveryRouteRefusesTheSlipOfAnInstallmentPaidOrDeletedMeanwhile) {
    struct Caso {
        const char* nome;
        // Run on the invoice after it is created and before its slip is asked for, as another
        // workstation would do between the list and the click. It takes the invoice as :f.
        const char* muda;
        const char* mensagem;
    };
    // Paid and waived both have a payment date and differ only in the amount, 150 against 0, and
    // they share one message. A deleted installment is marked by its own flag and has another
    // text.
    const Caso casos[] = {
        {"paga", "UPDATE cntFatura SET dtPago = '2025-03-01 09:00:00', vlPago = 150 WHERE idFatura = :f",
         "Esta parcela já foi paga ou dispensada: o boleto não foi gerado."},
        {"dispensada", "UPDATE cntFatura SET dtPago = '2025-03-01 09:00:00', vlPago = 0 WHERE idFatura = :f",
         "Esta parcela já foi paga ou dispensada: o boleto não foi gerado."},
        {"excluída", "UPDATE cntFatura SET flExcluida = 1 WHERE idFatura = :f",
         "Esta parcela foi excluída: o boleto não foi gerado."},
    };
    for (const Rota& r : rotas()) configura(r);
    for (const Caso& c : casos)
        for (const Rota& r : rotas()) {
            SCOPED_TRACE(std::string(c.nome) + ", " + r.nome);
            const int f = fatura(15000, QDate(2025, 3, 15));
            executa(QString::fromUtf8(c.muda), {{"f", f}});
            QString erro;
            EXPECT_FALSE(gera(r, f, erro));
            EXPECT_EQ(erro, QString::fromUtf8(c.mensagem));
            // Asks the combined view, so a slip written to another route's table would be noticed
            // too.
            EXPECT_EQ(conta("SELECT COUNT(*) FROM vwBoletoUnificado WHERE idFatura = :f", {{"f", f}}), 0);
            EXPECT_EQ(movimentos(r), 0);
            // A counter row left at zero is accepted here; what must not remain is a number that
            // was taken.
            EXPECT_EQ(conta("SELECT COUNT(*) FROM sysNumeracaoBoleto WHERE nnUltimoNossoNumero > 0"), 0);
            EXPECT_FALSE(con().inTransaction());
        }
}

// Whatever a window showed, an installment takes one live slip: every route refuses a second one,
// also when the first is another route's, and says why; once that slip was printed and cancelled,
// the installment takes its next slip from any route.
TEST_F(GeracaoDeBoleto, EveryRouteRefusesASecondLiveSlipUntilTheFirstIsCancelled) {
    for (const Rota& r : rotas()) configura(r);
    // One invoice goes through every route in turn, so each route's success depends on the slip of
    // the route before having been properly cancelled.
    const int f = fatura(15000, QDate(2025, 3, 15));
    const Rota& bradesco = rotas()[0];
    for (const Rota& r : rotas()) {
        SCOPED_TRACE(r.nome);
        QString erro;
        ASSERT_TRUE(gera(r, f, erro)) << erro.toStdString();
        const int idBoleto = valor(QStringLiteral("SELECT idBoleto FROM %1 WHERE idFatura = :f").arg(r.tabela), {{"f", f}}).toInt();
        // Tries the same route again and then route 2. From the second route on, route 2's own
        // slip is already cancelled, so its refusal can come only from the live slip of the other
        // route.
        for (const Rota* segunda : {&r, &bradesco}) {
            SCOPED_TRACE(segunda->nome);
            const int antes = conta("SELECT COUNT(*) FROM vwBoletoUnificado");
            EXPECT_FALSE(gera(*segunda, f, erro));
            EXPECT_TRUE(erro.startsWith("Esta parcela já tem o boleto ")) << erro.toStdString();
            EXPECT_TRUE(erro.endsWith("Você deve Cancelar o boleto existente para poder gerar um novo.")) << erro.toStdString();
            EXPECT_EQ(conta("SELECT COUNT(*) FROM vwBoletoUnificado"), antes);
            EXPECT_FALSE(con().inTransaction());
        }
        // Marking it printed decides the kind of cancellation. An unprinted slip whose "01" still
        // waits would be deleted instead, leaving no "02" to count here and no cancelled slip for
        // the total at the end.
        MarcaBoletoImpresso(r.idBanco, idBoleto);
        ASSERT_TRUE(CancelarBoletos(r.idBanco, idBoleto));
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM %1ArquivoRemessa WHERE idBoleto = :b AND cdMovimento = '02'")
                            .arg(r.tabela),
                        {{"b", idBoleto}}),
                  1);
    }
    // Every route's cancelled slip stays; the invoice has no live one left.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM vwBoletoUnificado WHERE idFatura = :f", {{"f", f}}), static_cast<int>(rotas().size()));
    // The nine cancelled slips stay in the full view but drop out of this one, which is how the
    // invoice shows as free for a new slip.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM vwUltimoBoletoUnificado WHERE idFatura = :f", {{"f", f}}), 0);
}

// Two workstations whose lists showed the same five installments without a slip run their slip
// batches at once, each on its own connection: every installment gets one slip, and the other
// workstation's insert, waiting on the invoice's lock, is refused; for the classic routes' insert and
// for the REST banks' one.
TEST_F(GeracaoDeBoleto, TwoBatchesOverTheSameInstallmentsMakeOneSlipEach) {
    struct Caso {
        const char* nome;
        const char* tabela;
        // Makes one slip for the given invoice on the given connection and leaves commit or
        // rollback to the caller.
        std::function<void(qrv::db::Connection&, int)> insere;
    };
    const Caso casos[] = {
        {"clássica", "braBoleto",
         [](qrv::db::Connection& c, int f) {
             qrv::db::StoredProc sp(c, "SPIbraBoleto_nnNossoNumero");
             sp.setValue("@idFatura", f).execProc();
         }},
        {"REST", "finBoleto",
         [](qrv::db::Connection& c, int f) {
             // This procedure gets the slip number from its caller instead of returning one. The
             // invoice's id serves, being different for each of the five.
             qrv::db::StoredProc sp(c, "SPIfinBoleto");
             sp.setValue("@idBanco", 27).setValue("@idContaBancaria", 6).setValue("@idFatura", f)
                 .setValue("@nnNossoNumero", QString::number(f)).setValue("@flImpresso", false)
                 .setValue("@flSacadoPessoaFisica", true);
             sp.execProc();
         }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        QList<int> faturas;
        for (int n = 0; n < 5; ++n) faturas << fatura(15000, QDate(2025, 3, 15));
        int feitos[2] = {0, 0};
        QStringList recusas[2];
        QString falhas[2];
        emDuasConexoes(
            [&](qrv::db::Connection& c, int i) {
                for (int f : faturas) {
                    // One transaction per installment, so a refusal takes back only that attempt
                    // and the batch goes on. With a single one for the whole batch, the first
                    // refusal would undo the slips already made.
                    qrv::db::Transaction transacao(c);
                    try {
                        caso.insere(c, f);
                        transacao.commit();
                        // Counted only after the commit, so a slip that failed at the last moment
                        // is not taken as made.
                        ++feitos[i];
                    } catch (const qrv::db::DbError& e) {
                        // The rollback ends the failed transaction before the next installment
                        // starts on the same connection; PostgreSQL accepts no other statement
                        // until then.
                        transacao.rollback();
                        recusas[i] << e.message();
                    }
                }
            },
            falhas);
        ASSERT_TRUE(falhas[0].isEmpty()) << falhas[0].toStdString();
        ASSERT_TRUE(falhas[1].isEmpty()) << falhas[1].toStdString();
        // Ten attempts on five installments must give five slips. How they split between the two
        // connections depends on timing, say 3 and 2, so only the sum is fixed.
        EXPECT_EQ(feitos[0] + feitos[1], 5);
        // Every refusal must be the rule about the existing slip. Some other database error, such
        // as a deadlock, would leave the counts right for the wrong reason.
        for (const QString& recusa : recusas[0] + recusas[1])
            EXPECT_TRUE(recusa.contains("Você deve Cancelar o boleto existente")) << recusa.toStdString();
        for (int f : faturas)
            EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE idFatura = :f").arg(caso.tabela), {{"f", f}}), 1);
    }
}

// The dispatcher: each identifier's generator and settings suffix, nothing for the identifiers that
// make no slips here (the Itaú route and the REST banks' accounts: test_bancos_rest.cpp); the message
// of an earlier call never survives.
TEST_F(GeracaoDeBoleto, DispatcherTable) {
    for (const Rota& r : rotas()) configura(r);
    struct Caso {
        int idBanco;
        bool gera;
        const char* mensagem;
    };
    // The first seven identifiers each make one slip. Those after them return false and write
    // nothing; 6 and 7 are among them because the own accounts are reached through their own
    // routines.
    const Caso casos[] = {
        {2, true, ""},   {4, true, ""},    {9, true, ""},    {14, true, ""},   {5, true, ""},   {13, true, ""},
        {15, true, ""},
        {0, false, ""},  {1, false, ""},   {6, false, ""},   {7, false, ""},   {8, false, ""},  {10, false, ""},
        {16, false, ""}, {17, false, ""},  {18, false, ""},  {19, false, ""},  {25, false, ""}, {29, false, ""},
        {-2, false, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.idBanco);
        const int f = fatura(15000, QDate(2025, 3, 15));
        const int antes = conta("SELECT COUNT(*) FROM vwBoletoUnificado");
        QString mensagem = "mensagem de uma chamada anterior";
        EXPECT_EQ(GerarBoleto(c.idBanco, f, idLogradouro, true, kNome, kCpf, "1", kFilial, "BOLETO ADM", mensagem), c.gera);
        EXPECT_EQ(mensagem, QString::fromUtf8(c.mensagem));
        // Compared with the count before the call, because slips of earlier cases stay in the
        // view. Looking across the tables also shows that an identifier without a generator did
        // not write through some other route.
        EXPECT_EQ(conta("SELECT COUNT(*) FROM vwBoletoUnificado"), antes + (c.gera ? 1 : 0));
        if (c.gera) {
            EXPECT_EQ(conta("SELECT COUNT(*) FROM vwBoletoUnificado WHERE idBanco = :b", {{"b", c.idBanco}}), 1);
        }
    }
    // The caller's prefix and the route's suffix, nothing between: another prefix finds no settings.
    const int f = fatura(15000, QDate(2025, 3, 15));
    QString mensagem;
    // The trailing blank of the prefix and the blank that starts the route's suffix together give
    // two, as the expected message shows. Blanks after a setting's name are ignored, but one
    // inside it makes it another name.
    EXPECT_FALSE(GerarBoleto(2, f, idLogradouro, true, kNome, kCpf, "1", kFilial, "BOLETO ADM ", mensagem));
    EXPECT_TRUE(mensagem.startsWith("Parâmetro de boleto não configurado: \"BOLETO ADM  BRADESCO - ")) << mensagem.toStdString();
}

// The slip's update procedure writes each field as sent: a text trimmed and cut to its column, kept when
// blank; a date sent as text read as a date; a flag as 0 or 1; a number as given.
TEST_F(GeracaoDeBoleto, TheUpdateProcedureWritesEachFieldAsSent) {
    const int f = fatura(15000, QDate(2025, 3, 15));
    // Creates the slip from its invoice alone, leaving the other fields unset. A value found later
    // therefore comes from the update procedure.
    qrv::db::StoredProc cria(con(), "SPIitauBoleto_nnNossoNumero");
    cria.setValue("@idFatura", f).execProc();
    const int boleto = cria.asInteger("@idBoleto");
    ASSERT_GT(boleto, 0);
    qrv::db::StoredProc sp(con(), "SPUitauBoleto");
    // Each value tests one conversion: the name loses its outer blanks, SPX is cut to SP, the date
    // text gains a midnight time, true becomes 1, and the species number 0 is stored as 0, not as
    // null. The amount goes in as @vlDocumento but lands in the column vlBoleto.
    sp.setValue("@idBoleto", boleto)
        .setValue("@dsLocalPagamento", "")
        .setValue("@nmSacado", "  Maria da Silva  ")
        .setValue("@cdUFSacado", "SPX")
        .setValue("@dtVencimento", "2025-03-15")
        .setValue("@vlDocumento", QVariant::fromValue(qrv::Money::fromInt(150)))
        .setValue("@nnEspecieDoc", 0)
        .setValue("@idFilialEmite", 7)
        .setValue("@flImpresso", true)
        .setValue("@idFatura", f);
    sp.execProc();
    // Reads the row back as name=value texts and compares them in one go, so a failure shows all
    // the fields together. Fields that were not sent are covered as well: nmCedente and dtEmissao
    // are null, while the flag flSacadoPessoaFisica reads 0.
    EXPECT_EQ(teste::linhaDaTabela(con(), "itauBoleto", "idBoleto", boleto,
                                   {"dsLocalPagamento", "nmSacado", "cdUFSacado", "nmCedente", "dtVencimento", "dtEmissao",
                                    "vlBoleto", "nnEspecieDoc", "idFilialEmite", "flImpresso", "flSacadoPessoaFisica", "idFatura"}),
              (QStringList{"dsLocalPagamento=", "nmSacado=Maria da Silva", "cdUFSacado=SP", "nmCedente=NULL",
                           "dtVencimento=2025-03-15 00:00:00", "dtEmissao=NULL", "vlBoleto=150,00", "nnEspecieDoc=0",
                           "idFilialEmite=7", "flImpresso=1", "flSacadoPessoaFisica=0", "idFatura=" + QString::number(f)}));
}

}  // namespace
