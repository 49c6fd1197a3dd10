// The batch of ticked installments: its checks stop in their order and write nothing; an installment
// due today passes at any hour, one due yesterday does not; each route makes its slips (the own
// Bradesco account with the discount up to the day before the due date, also across a month's end;
// the dispatcher with "BOLETO ADM"); a bank without slips says so; every failing installment is
// listed, and the success is said only when every one got its slip.
#include "BoletosDeTeste.h"
#include "banking/BoletoUnificado.h"
#include "banking/LoteDeBoletos.h"
#include "banking/RotasDeBoleto.h"

using qrv::Money;
using namespace qrv::boleto;

namespace {

const QString kCpfDoLote = QStringLiteral("52998224725");
const QString kSucessoDoLote = QStringLiteral("Boletos Gerados.");

class LoteDeBoletos : public BoletosDeTeste {
protected:
    void SetUp() override {
        BoletosDeTeste::SetUp();
        configuraConta("BOLETO QUORVANEL BRADESCO 4", "1234-5", "0012345-6", "09");
        configuraConta("BOLETO ADM BRADESCO", "1234-5", "0012345-6", "09");
    }
    PagadorDoLote pagador(int idBanco) const {
        PagadorDoLote p;
        p.idBanco = idBanco;
        p.idLogradouro = idLogradouro;
        p.flPessoaFisica = true;
        p.nmSacado = QStringLiteral("  Maria da Silva  ");
        p.cdCPFSacado = QStringLiteral(" ") + kCpfDoLote;
        p.nnEndereco = QStringLiteral("12");
        p.idFilial = 3;
        p.idEmpresa = 4;
        return p;
    }
    ParcelaDoLote parcela(const QDate& vencimento, Money desconto = {}, bool temBoleto = false) {
        return ParcelaDoLote{fatura(10000, vencimento), vencimento.toString("MM/yyyy"), vencimento, temBoleto, desconto};
    }
    int slips(const char* tabela) { return conta(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)); }
};

TEST_F(LoteDeBoletos, ChecksStopInTheirOrderAndWriteNothing) {
    const QDate hoje = kAgora.date();
    struct Caso {
        const char* nome;
        int idBanco;
        std::vector<ParcelaDoLote> parcelas;
        RecusaDoLote recusa;
        QString mensagem;
        bool erro;
    };
    const Caso casos[] = {
        {"nada marcado", 6, {}, RecusaDoLote::NenhumaMarcada, kNenhumaParcelaMarcada, true},
        // A slip already made wins over a due date long gone.
        {"uma já tem boleto", 6, {parcela(hoje.addDays(-40)), parcela(hoje, {}, true)}, RecusaDoLote::JaTemBoleto,
         kParcelaComBoleto, true},
        {"venceu ontem", 6, {parcela(hoje.addDays(5)), parcela(hoje.addDays(-1))}, RecusaDoLote::VencimentoPassado,
         kVencimentoPassado, true},
        {"sem banco", 0, {parcela(hoje)}, RecusaDoLote::SemGerador, kBancoNaoDefinido, false},
        {"banco que não é rota", 30, {parcela(hoje)}, RecusaDoLote::SemGerador, kBancoNaoDefinido, false},
        {"banco sem boletos", 17, {parcela(hoje)}, RecusaDoLote::SemGerador,
         QStringLiteral("O banco SELVARIM - ITAU não gera boletos."), false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const ResultadoDoLote r = GeraLoteDeBoletos(pagador(c.idBanco), QList<ParcelaDoLote>(c.parcelas.begin(), c.parcelas.end()), kSucessoDoLote);
        EXPECT_EQ(r.recusa, c.recusa);
        EXPECT_EQ(r.mensagem, c.mensagem);
        EXPECT_EQ(r.erro, c.erro);
        EXPECT_EQ(r.gerados, 0);
        EXPECT_EQ(slips("braBoletoQuorvanel") + slips("braBoleto"), 0);
    }
}

// The server says 01/03/2025 10:30: an installment due that day still gets its slip, late in the day
// too; the day before it did not.
TEST_F(LoteDeBoletos, AnInstallmentDueTodayPassesAllDay) {
    for (const QTime hora : {QTime(10, 30), QTime(23, 59, 59)}) {
        defineAgora(QDateTime(kAgora.date(), hora));
        const ResultadoDoLote r = GeraLoteDeBoletos(pagador(6), {parcela(kAgora.date())}, kSucessoDoLote);
        EXPECT_EQ(r.recusa, RecusaDoLote::Nenhuma) << r.mensagem.toStdString();
        EXPECT_EQ(r.gerados, 1);
        EXPECT_EQ(r.mensagem, kSucessoDoLote);
        EXPECT_FALSE(r.erro);
    }
    defineAgora(QDateTime(kAgora.date().addDays(1), QTime(0, 0, 1)));
    EXPECT_EQ(GeraLoteDeBoletos(pagador(6), {parcela(kAgora.date())}, kSucessoDoLote).recusa, RecusaDoLote::VencimentoPassado);
}

// The own Bradesco account gives the discount up to the day before each due date (the first of a month
// gives the last of the one before); without a discount both fields stay empty. The payer's name and
// tax id reach the slip trimmed.
TEST_F(LoteDeBoletos, TheOwnAccountTakesTheDiscountUpToTheDayBeforeTheDueDate) {
    const Money desconto = Money::fromCents(1250);
    const QList<ParcelaDoLote> parcelas = {parcela(QDate(2025, 5, 10), desconto), parcela(QDate(2025, 3, 1), desconto),
                                           parcela(QDate(2025, 4, 10))};
    const ResultadoDoLote r = GeraLoteDeBoletos(pagador(6), parcelas, kSucessoDoLote);
    ASSERT_EQ(r.gerados, 3) << r.mensagem.toStdString();
    struct Esperado {
        int idFatura;
        QVariant limite;
    };
    for (const Esperado& e : {Esperado{parcelas[0].idFatura, QDate(2025, 5, 9)}, Esperado{parcelas[1].idFatura, QDate(2025, 2, 28)},
                              Esperado{parcelas[2].idFatura, QVariant()}}) {
        qrv::db::Query q(con());
        q.setSql("SELECT vlDesconto, dtLimiteDesconto, nmSacado, cdCPFSacado FROM braBoletoQuorvanel WHERE idFatura = :f");
        q.bind("f", e.idFatura).open();
        ASSERT_FALSE(q.isEmpty());
        EXPECT_EQ(q.isNull("dtLimiteDesconto"), e.limite.isNull());
        if (!e.limite.isNull()) {
            EXPECT_EQ(q.asDate("dtLimiteDesconto"), e.limite.toDate());
            EXPECT_EQ(q.asMoney("vlDesconto"), desconto);
        } else {
            EXPECT_TRUE(q.isNull("vlDesconto"));
        }
        EXPECT_EQ(q.asString("nmSacado"), "Maria da Silva");
        EXPECT_EQ(q.asString("cdCPFSacado"), kCpfDoLote);
    }
}

// Any other route goes through the dispatcher with the administrative prefix, without a discount.
TEST_F(LoteDeBoletos, OtherRoutesGoThroughTheDispatcher) {
    const ResultadoDoLote r = GeraLoteDeBoletos(pagador(2), {parcela(QDate(2025, 3, 20), Money::fromCents(500))}, kSucessoDoLote);
    EXPECT_EQ(r.gerados, 1) << r.mensagem.toStdString();
    EXPECT_EQ(slips("braBoleto"), 1);
    EXPECT_EQ(slips("braBoletoQuorvanel"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM braBoletoArquivoRemessa WHERE cdMovimento = '01'"), 1);
}

// Every installment left without a slip is listed with its reason, in list order, after the count;
// the others keep their slips.
TEST_F(LoteDeBoletos, EveryFailureIsListed) {
    const QList<ParcelaDoLote> parcelas = {parcela(QDate(2025, 3, 20)), parcela(QDate(2050, 1, 10)),
                                           parcela(QDate(2025, 4, 20)), parcela(QDate(2050, 2, 10))};
    const ResultadoDoLote r = GeraLoteDeBoletos(pagador(6), parcelas, kSucessoDoLote);
    EXPECT_EQ(r.recusa, RecusaDoLote::Nenhuma);
    EXPECT_EQ(r.gerados, 2);
    ASSERT_EQ(r.falhas.size(), 2);
    EXPECT_TRUE(r.falhas[0].startsWith("01/2050: Data de vencimento inválida")) << r.falhas[0].toStdString();
    EXPECT_TRUE(r.falhas[1].startsWith("02/2050: Data de vencimento inválida")) << r.falhas[1].toStdString();
    EXPECT_TRUE(r.erro);
    EXPECT_EQ(r.mensagem, "Algum Boleto não foi gerado.\r\n2 de 4 parcelas ficaram sem boleto:\r" + r.falhas.join('\r'));
    EXPECT_EQ(slips("braBoletoQuorvanel"), 2);

    // The own Santander account: maintenance installments by its maintenance route (no discount), a
    // sale installment by its sale route with the discount up to the day before its due date.
    contratoDasFaturas();
    configuraConta("BOLETO QUORVANEL SANTANDER 4", "1234", "0012345", "09", "7654321");
    ParcelaDoLote venda = parcela(QDate(2025, 4, 20), Money::fromCents(700));
    executa("UPDATE cntFatura SET idTipoFatura = 12 WHERE idFatura = :f", {{"f", venda.idFatura}});
    const ResultadoDoLote santander = GeraLoteDeBoletos(
        pagador(7), {parcela(QDate(2025, 3, 20), Money::fromCents(500)), venda}, kSucessoDoLote);
    EXPECT_EQ(santander.mensagem, kSucessoDoLote);
    EXPECT_FALSE(santander.erro);
    EXPECT_EQ(slips("sanBoletoQuorvanel"), 2);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM sanBoletoQuorvanel WHERE vlDesconto IS NULL AND dtLimiteDesconto IS NULL"), 1);
    EXPECT_EQ(valor("SELECT vlDesconto FROM sanBoletoQuorvanel WHERE idFatura = :f", {{"f", venda.idFatura}}).toDouble(), 7.0);
    EXPECT_EQ(valor("SELECT dtLimiteDesconto FROM sanBoletoQuorvanel WHERE idFatura = :f", {{"f", venda.idFatura}}).toString().left(10),
              "2025-04-19");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM sanBoletoQuorvanelArquivoRemessa WHERE cdMovimento = '01'"), 2);
}

TEST_F(LoteDeBoletos, ThePayerDocumentCheckNamesWhoseItIs) {
    EXPECT_TRUE(RecusaDoDocumento("529.982.247-25", true, DonoDoDocumento::Titular).isEmpty());
    EXPECT_TRUE(RecusaDoDocumento("11.222.333/0001-81", false, DonoDoDocumento::Comprador).isEmpty());
    EXPECT_EQ(RecusaDoDocumento("", true, DonoDoDocumento::Comprador),
              "CPF do Comprador em Branco e/ou Inválido, proceda com a alteração do CPF para prosseguir com a "
              "alteração.\r\rVá até a aba 'Dados do Comprador' no Cadastro da Venda e cadastre o CPF. Depois continue "
              "com o lançamento dos Boletos.");
    EXPECT_EQ(RecusaDoDocumento("11222333000180", false, DonoDoDocumento::Titular),
              "CNPJ do Titular em branco e/ou Inválido, proceda com a alteração do CNPJ para prosseguir com a "
              "alteração.\r\rVá até a aba 'Titular' e cadastre o CNPJ. Depois continue com o lançamento dos Boletos.");
    // The letters of an alphanumeric CNPJ are kept, typed with its punctuation or not.
    EXPECT_TRUE(RecusaDoDocumento("12.ABC.345/01DE-35", false, DonoDoDocumento::Titular).isEmpty());
    EXPECT_TRUE(RecusaDoDocumento("12abc34501de35", false, DonoDoDocumento::Comprador).isEmpty());
    EXPECT_FALSE(RecusaDoDocumento("12.ABC.345/01DE-36", false, DonoDoDocumento::Titular).isEmpty());
    // A CNPJ is no CPF.
    EXPECT_FALSE(RecusaDoDocumento("11222333000181", true, DonoDoDocumento::Titular).isEmpty());
}

}  // namespace

namespace {

// The lists name a slip's bank; cancelling maps the name back to its route, exactly, and anything
// else to no route.
TEST(RotasDeBoleto, EveryRouteIsFoundByItsNameInTheLists) {
    for (const qrv::boleto::RotaDeBoleto& r : qrv::boleto::RotasDeBoleto())
        EXPECT_EQ(qrv::boleto::RotaPorNome(r.nome), r.idBanco) << r.nome.toStdString();
    EXPECT_EQ(qrv::boleto::RotaPorNome(" BRADESCO QRV "), 6);
    EXPECT_EQ(qrv::boleto::RotaPorNome("SANTANDER QRV"), 7);
    EXPECT_EQ(qrv::boleto::RotaPorNome("QI TECH"), 28);
    for (const char* outro : {"", "  ", "Bradesco", "BRADESCO  QRV", "CAIXA"}) EXPECT_EQ(qrv::boleto::RotaPorNome(outro), 0) << outro;
}

}  // namespace
