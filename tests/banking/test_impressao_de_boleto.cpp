// The unified slip print: the rows of the invoices' last slips with the columns the layout reads,
// through the sale or through the contract; the slips printed to PDF, their bar codes read back from
// the page's raster and their digitable lines from its text; paid, deleted and older slips left
// out; the delivery protocol only when asked.
#include "BoletosImpressos.h"
#include "banking/BoletoBradescoQuorvanel.h"
#include "banking/BoletoUnificado.h"
#include "banking/PixSafra.h"
#include "banking/ImpressaoDeBoleto.h"
#include "platform/report/Layout.h"
#include "platform/report/Report.h"

#include <QRegularExpression>

using namespace qrv::boleto;
using qrv::report::MemoryDataSet;

namespace {

// Looks the column up by name, so the tests do not depend on the order of the columns. The check
// is an EXPECT because gtest's ASSERT macros compile only in functions returning void, and this
// one returns a value.
QVariant campo(const MemoryDataSet& linhas, int linha, const QString& nome) {
    const int c = linhas.fieldIndex(nome);
    EXPECT_GE(c, 0) << nome.toStdString();
    return linhas.value(linha, c);
}

}  // namespace

// Adds to the slip fixture the way from rows to a PDF and back, so a test can compare what stands
// on the paper and not just what the rows hold.
class ImpressaoDeBoleto : public BoletosImpressos {
protected:
    // The rows printed to a PDF (with the protocol when `periodo` is given), read back.
    teste::PdfLido imprime(std::shared_ptr<MemoryDataSet> linhas, const QString& periodo, const QString& nome) {
        // A new Report for each print, so nothing set for one print, such as the period, carries
        // over to the next.
        qrv::report::Report r;
        // The parameter is the helper's own copy of the shared pointer, so moving it on leaves the
        // caller's rows usable for another print. An empty `periodo` leaves the delivery protocol
        // out.
        PreparaBoletoUnificado(r, std::move(linhas), AplicacaoDoBoleto(), periodo);
        const QString pdf = pasta.filePath(nome);
        r.exportPdf(pdf);
        return le(pdf);
    }
};

TEST_F(ImpressaoDeBoleto, MaintenanceRowsCarryTheSlipAndTheContract) {
    // The amount is in cents: 4890 is R$ 48,90. The due date in March gives the "03/2025" expected
    // below as reference.
    const int f = parcela(contrato, QDate(2025, 3, 10), 4890);
    const int b = geraBoleto(f);
    const auto linhas = LinhasDoBoletoUnificado(con(), OrigemDoBoleto::Manutencao, {f});
    ASSERT_EQ(linhas->rowCount(), 1);
    const std::pair<const char*, QVariant> esperados[] = {
        {"idBoleto", b},
        {"idBanco", 2},
        {"idBancoBoleto", 2},
        {"cdCodBarras", doBoleto(b, "cdCodBarras")},
        {"dsLinhaDigitavel", doBoleto(b, "dsLinhaDigitavel")},
        {"nmSacadoComCPF", "Maria José da Silva - 52998224725"},
        {"TipoDoc", "CPF"},
        {"cdReferencia", "03/2025"},
        {"cdContrato", 1234},
        {"dsServicos", "Manutenção Mensal"},
        {"nmFilial", "Unidade Campinas"},
        {"dsEndereco1", "Rua das Acácias, 45 - Casa 2"},
        {"dsEndereco2", "Centro - Campinas - SP - 12345-678"},
        {"cdTelefonesFilialPlantao", "(19) 99999-0000"},
        {"dsComplemento", "Casa 2"},
        {"dsPontoRef", "Em frente à praça"},
        {"cdBancoComDigito", "237-2"},
    };
    // Compared as text, so an integer column matches whatever integer type the database returns:
    // the expected 2 and a 64-bit 2 both read "2".
    for (const auto& [nome, valorEsperado] : esperados)
        EXPECT_EQ(campo(*linhas, 0, nome).toString(), valorEsperado.toString()) << nome;
    // The date and the amount stay out of the table above: they are compared as a QDateTime and as
    // Money, where their text form would depend on how the column is stored.
    EXPECT_EQ(campo(*linhas, 0, "dtProcessamento").toDateTime(), kAgora);
    EXPECT_EQ(qrv::Money::fromVariant(campo(*linhas, 0, "vlBoleto")), qrv::Money::fromCents(4890));
}

TEST_F(ImpressaoDeBoleto, SaleRowsTakeTheSaleItsItemsAndItsBuyer) {
    const int f = parcelaDaVenda(QDate(2025, 3, 20), 125050);
    // The slip is made out to a company here, hence TipoDoc "CNPJ" below, where the maintenance
    // slip made with the default payer gives "CPF".
    geraBoleto(f, "Floricultura Ipê Ltda", kCnpjComprador, false);
    const auto linhas = LinhasDoBoletoUnificado(con(), OrigemDoBoleto::Venda, {f});
    ASSERT_EQ(linhas->rowCount(), 1);
    EXPECT_EQ(campo(*linhas, 0, "TipoDoc").toString(), "CNPJ");
    EXPECT_EQ(campo(*linhas, 0, "nmSacadoComCPF").toString(), "Floricultura Ipê Ltda - 11222333000181");
    // The two items of the sale are joined into one text with a comma, so the sale still gives a
    // single row.
    EXPECT_EQ(campo(*linhas, 0, "dsServicos").toString(), "Lápide de granito, Vaso de bronze");
    EXPECT_EQ(campo(*linhas, 0, "cdContrato").toInt(), 1234);
    EXPECT_EQ(campo(*linhas, 0, "dsEndereco1").toString(), "Rua das Acácias, 900 - Galpão 3");
    EXPECT_EQ(campo(*linhas, 0, "dsPontoRef").toString(), "Ao lado do posto");

    // A sale without a street of its own is printed at its contract's address.
    executa("UPDATE qrvVenda SET idLogradouro = NULL WHERE idVenda = :v", {{"v", venda}});
    // The rows are read again but the slip is not made again: the address comes from the sale or
    // the contract when the rows are read, not from the slip.
    const auto doContrato = LinhasDoBoletoUnificado(con(), OrigemDoBoleto::Venda, {f});
    ASSERT_EQ(doContrato->rowCount(), 1);
    EXPECT_EQ(campo(*doContrato, 0, "dsEndereco1").toString(), "Rua das Acácias, 45 - Casa 2");
    EXPECT_EQ(campo(*doContrato, 0, "dsEndereco2").toString(), "Centro - Campinas - SP - 12345-678");
    EXPECT_EQ(campo(*doContrato, 0, "dsComplemento").toString(), "Casa 2");

    // The sale's invoice is not a maintenance invoice: the booklet's print finds nothing.
    EXPECT_EQ(LinhasDoBoletoUnificado(con(), OrigemDoBoleto::Manutencao, {f})->rowCount(), 0);
}

TEST_F(ImpressaoDeBoleto, OnlyTheLastSlipOfAnOpenInvoicePrints) {
    const int aberta = parcela(contrato, QDate(2025, 3, 10), 4890);
    // The first slip was printed and cancelled, then the installment got another.
    const int antigo = geraBoleto(aberta);
    MarcaBoletoImpresso(2, antigo);
    ASSERT_TRUE(CancelarBoletos(2, antigo));
    // An hour between the two slips makes the second the later one by time as well as by key.
    defineAgora(kAgora.addSecs(3600));
    const int ultimo = geraBoleto(aberta);
    // If the second call had handed back the first slip, the test would prove nothing about which
    // of two slips is chosen.
    ASSERT_NE(antigo, ultimo);
    // An older slip of another bank's table under the same key as the last one.
    executa("INSERT INTO bbBoleto (idBoleto, idFatura, nnNossoNumero, dtEmissao, cdCodBarras) "
            "VALUES (:b, :f, '9', :d, '00190000000000000000000000000000000000000000')",
            {{"b", ultimo}, {"f", aberta}, {"d", kAgora.addDays(-10)}});
    const int paga = parcela(contrato, QDate(2025, 4, 10), 4890);
    // The slip is made before the invoice is marked paid, so it is the payment that keeps this row
    // out and not the lack of a slip. The deleted invoice below follows the same order.
    geraBoleto(paga);
    executa("UPDATE cntFatura SET dtPago = :d, vlPago = vlFatura WHERE idFatura = :f", {{"d", kAgora}, {"f", paga}});
    const int excluida = parcela(contrato, QDate(2025, 5, 10), 4890);
    geraBoleto(excluida);
    executa("UPDATE cntFatura SET flExcluida = 1 WHERE idFatura = :f", {{"f", excluida}});
    const int semBoleto = parcela(contrato, QDate(2025, 6, 10), 4890);

    // Four invoices go in and one row must come out: the paid, the deleted and the slipless one
    // each drop out for a reason of their own.
    const auto linhas = LinhasDoBoletoUnificado(con(), OrigemDoBoleto::Manutencao, {aberta, paga, excluida, semBoleto});
    ASSERT_EQ(linhas->rowCount(), 1);
    EXPECT_EQ(campo(*linhas, 0, "idBoleto").toInt(), ultimo);
    // The older slip in bbBoleto has the same idBoleto, so the key alone cannot tell which one was
    // taken; the bank can.
    EXPECT_EQ(campo(*linhas, 0, "idBanco").toInt(), 2);
    // The empty period prints no protocol.
    const auto impresso = imprime(linhas, {}, "ultimo.pdf");
    EXPECT_EQ(impresso.codigos, QStringList{doBoleto(ultimo, "cdCodBarras")});
}

TEST_F(ImpressaoDeBoleto, PrintedSlipsReadBackByScannerAndEye) {
    const int marco = parcela(contrato, QDate(2025, 3, 10), 4890);
    // The three amounts are chosen for their printed form: 123456 cents needs a thousands
    // separator (1.234,56) and the 7 cents below need leading zeros (0,07).
    const int abril = parcela(contrato, QDate(2025, 4, 10), 123456);
    const int maio = parcela(contrato, QDate(2025, 5, 10), 7);
    QStringList codigos, linhasDigitaveis;
    // Made and asked for as May, March, April, so rows that come back as March to May were really
    // sorted by due date.
    for (int f : {maio, marco, abril}) {
        const int b = geraBoleto(f);
        codigos << doBoleto(b, "cdCodBarras");
        linhasDigitaveis << doBoleto(b, "dsLinhaDigitavel");
    }
    // The codes were collected in the order the slips were made, and the lists are compared
    // element by element, so the expected ones are put in text order before either print is
    // checked.
    codigos.sort();
    const auto linhas = LinhasDoBoletoUnificado(con(), OrigemDoBoleto::Manutencao, {maio, marco, abril});
    ASSERT_EQ(linhas->rowCount(), 3);
    // By due date.
    EXPECT_EQ(campo(*linhas, 0, "cdReferencia").toString(), "03/2025");
    EXPECT_EQ(campo(*linhas, 2, "cdReferencia").toString(), "05/2025");

    const auto semProtocolo = imprime(linhas, {}, "boletos.pdf");
    EXPECT_EQ(semProtocolo.paginas, 1);  // three slips to a sheet
    EXPECT_EQ(semProtocolo.codigos, codigos);
    // The digitable lines are looked for one by one in the whole text, so their order on the page
    // does not matter.
    for (const QString& linha : linhasDigitaveis) EXPECT_TRUE(semProtocolo.texto.contains(linha)) << linha.toStdString();
    // Labels and values of the slip, including the April amount and due date, the 7 cents of May
    // and the day the slips were made, 01/03/2025.
    for (const char* trecho : {"Recibo do Pagador", "Ficha de Compensação", "237-2", "Local de Pagamento",
                               "Pagável em qualquer banco", "Beneficiário", "Cemitério São João Ltda", "11.222.333/0001-81",
                               "Agência/Código do Beneficiário", "1234-5 / 0012345-6", "Nosso Número", "Carteira",
                               "Valor do Documento", "1.234,56", "0,07", "Vencimento", "Data do Documento",
                               "Nº do Documento", "Espécie Doc.", "Aceite", "Data Processamento", "Espécie", "R$",
                               "(-) Desconto", "(+) Mora / Multa", "(=) Valor Cobrado", "Instrução 1 da conta",
                               "Instrução 6 da conta", "Pagador", "Maria José da Silva", "CPF: 52998224725",
                               "Rua das Acácias, 45 - Casa 2", "10/04/2025", "01/03/2025"})
        EXPECT_TRUE(semProtocolo.texto.contains(QString::fromUtf8(trecho))) << trecho;
    // The program and its version under each receipt.
    EXPECT_EQ(semProtocolo.texto.count(AplicacaoDoBoleto()), 3);
    EXPECT_FALSE(semProtocolo.texto.contains("PROTOCOLO DE ENTREGA"));

    // The same rows are printed a second time, now with a period, so any difference between the
    // two PDFs comes from the protocol.
    const auto comProtocolo = imprime(linhas, PeriodoDoBoleto("03/2025", "05/2025"), "protocolo.pdf");
    // One sheet with the three slips plus the protocol's own page.
    EXPECT_EQ(comProtocolo.paginas, 2);
    // Pages are split at the form feed. value(1) gives an empty text when there is no second page,
    // so the checks below fail with a message instead of reading past the list.
    const QString protocolo = comProtocolo.texto.split('\f').value(1);
    // The total is the sum of the three slips: 48,90 + 1.234,56 + 0,07 = 1.283,53.
    for (const char* trecho : {"PROTOCOLO DE ENTREGA DE BOLETOS", "Período: 03/2025 a 05/2025", "Quantidade de boletos: 3",
                               "1.283,53", "Assinatura do recebedor"})
        EXPECT_TRUE(protocolo.contains(QString::fromUtf8(trecho))) << trecho << "\n" << protocolo.toStdString();
    // The protocol page adds no bar code of its own: the codes are the same three.
    EXPECT_EQ(comProtocolo.codigos, codigos);
}

TEST_F(ImpressaoDeBoleto, WithoutSlipsTheRowsStillNameTheirColumns) {
    const int f = parcela(contrato, QDate(2025, 3, 10), 4890);
    geraBoleto(f);
    // No invoice asked for means no row, not every slip.
    EXPECT_EQ(LinhasDoBoletoUnificado(con(), OrigemDoBoleto::Manutencao, {})->rowCount(), 0);
    // The columns exist even with no rows, which lets the layout test below check field names on
    // empty prints.
    EXPECT_GE(LinhasDoBoletoUnificado(con(), OrigemDoBoleto::Manutencao, {})->fieldIndex("dsLinhaDigitavel"), 0);
    // An invoice number that does not exist is passed over without spoiling the row of the one
    // that does.
    EXPECT_EQ(LinhasDoBoletoUnificado(con(), OrigemDoBoleto::Manutencao, {f, f + 1000})->rowCount(), 1);
}

// Every field the layout reads is a column of the rows of each print (the sale's, the booklet's and
// the multiple print's), and its variables are the two the prints set.
TEST_F(ImpressaoDeBoleto, TheLayoutReadsOnlyWhatThePrintsGive) {
    // Empty invoice lists are enough for the first two prints, since only the column names matter
    // here.
    const std::shared_ptr<MemoryDataSet> impressoes[] = {
        LinhasDoBoletoUnificado(con(), OrigemDoBoleto::Venda, {}),
        LinhasDoBoletoUnificado(con(), OrigemDoBoleto::Manutencao, {}),
        LinhasDoBoletoMultiplo(con(), {1234}, QDate(2025, 3, 1), QDate(2025, 3, 1)),
    };
    for (const auto& linhas : impressoes) {
        qrv::report::Report r;
        // The period is given so that the variable the protocol reads is set along with the
        // application's name.
        PreparaBoletoUnificado(r, linhas, AplicacaoDoBoleto(), PeriodoDoBoleto("03/2025", "03/2025"));
        const qrv::report::NamesRead nomes = qrv::report::namesRead(r.layout());
        EXPECT_EQ(nomes.dataSets, QSet<QString>{"BoletosBradesco"});
        for (const QString& c : nomes.fields.value("BoletosBradesco")) EXPECT_GE(linhas->fieldIndex(c), 0) << c.toStdString();
        // The variables come as a set, whose order is not fixed, so they are copied to a list and
        // sorted before the comparison.
        QStringList variaveis(nomes.variables.begin(), nomes.variables.end());
        variaveis.sort();
        EXPECT_EQ(variaveis, QStringList({"Aplicacao", "Periodo"}));
        // The report gives its variable names in lower case, hence the toLower on the layout's
        // spelling.
        for (const QString& v : variaveis) EXPECT_TRUE(r.variableNames().contains(v.toLower())) << v.toStdString();
        // The protocol must stay the third page of the layout, at index 2, under this name.
        EXPECT_EQ(r.layout().pages.at(2).name, "Protocolo");
    }
}

// A slip of the cemetery's own account prints with its route and its discount up to its limit date.
TEST_F(ImpressaoDeBoleto, AnOwnAccountSlipPrintsItsDiscount) {
    configuraConta("BOLETO QUORVANEL BRADESCO 1", "1234-5", "0012345-6", "09");
    const int f = parcelaDaVenda(QDate(2025, 3, 20), 30000);
    QString erro;
    // A discount of 1550 cents up to 19/03/2025, the day before the due date, which is what the
    // printed sentence must say. On failure the reason comes back in `erro`.
    ASSERT_TRUE(GeraBoletoBradescoQuorvanel(f, idLogradouro, false, "Floricultura Ipê Ltda", kCnpjComprador, "900", filial,
                                            "BOLETO QUORVANEL BRADESCO 1", qrv::Money::fromCents(1550), QDate(2025, 3, 19),
                                            erro))
        << erro.toStdString();
    const auto linhas = LinhasDoBoletoUnificado(con(), OrigemDoBoleto::Venda, {f});
    ASSERT_EQ(linhas->rowCount(), 1);
    // 6 is the bank number of the own Bradesco account, where the slips made by geraBoleto show 2.
    EXPECT_EQ(campo(*linhas, 0, "idBancoBoleto").toInt(), 6);
    const auto impresso = imprime(linhas, {}, "proprio.pdf");
    EXPECT_TRUE(impresso.texto.contains("Desconto de R$ 15,50 até 19/03/2025")) << impresso.texto.toStdString();
    EXPECT_EQ(impresso.codigos,
              QStringList{valor("SELECT cdCodBarras FROM braBoletoQuorvanel WHERE idFatura = :f", {{"f", f}}).toString()});
}

// A Safra slip with its PIX prints its BR Code as a QR code that a phone reads back whole; a slip
// without PIX prints none.
TEST_F(ImpressaoDeBoleto, ASafraSlipPrintsItsPixQrCode) {
    configuraConta("BOLETO ADM SAFRA", "1234", "12345678", "09");
    parametro("BOLETO ADM SAFRA - PIX Host", "pix.safra.com.br");
    parametro("BOLETO ADM SAFRA - PIX Nome do Recebedor", "Cemitério São João");
    parametro("BOLETO ADM SAFRA - PIX Cidade do Recebedor", "Campinas");
    parametroPorId(qrv::boleto::kParametroPixSafra, "vlBoolean", 1);
    const int comPix = parcela(contrato, QDate(2025, 3, 10), 4890);
    QString erro;
    // The call takes the prefix "BOLETO ADM", while the account above is stored under "BOLETO ADM
    // SAFRA".
    ASSERT_TRUE(GerarBoleto(13, comPix, idLogradouro, true, "Maria José da Silva", kCpfTitular, "45", filial, "BOLETO ADM", erro))
        << erro.toStdString();
    const QString brCode = valor("SELECT codQrCode FROM safraBoleto WHERE idFatura = :f", {{"f", comPix}}).toString();
    // Stops here when no code was stored; the QR comparison below would otherwise be made against
    // an empty text.
    ASSERT_FALSE(brCode.isEmpty());
    const int semPix = parcela(contrato, QDate(2025, 4, 10), 4890);
    geraBoleto(semPix);
    // Both slips go into one print, so the single QR code found must belong to the slip with PIX.
    const auto lido = imprime(LinhasDoBoletoUnificado(con(), OrigemDoBoleto::Manutencao, {comPix, semPix}), {}, "pix.pdf");
    EXPECT_EQ(lido.qrCodes, QStringList{brCode});
    // The slip without PIX is on the page too: two bar codes beside one QR code.
    EXPECT_EQ(lido.codigos.size(), 2);
}
