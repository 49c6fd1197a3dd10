// The delinquency report: contracts and sales with their overdue invoices priced by the system's
// interest and fine rule, the printed list with its group and summary totals, the summary alone, the
// chart per payment status, the filters, and the import sheet of the Monest collection platform.
#include "agreements/JurosMulta.h"
#include "collection/ufrmImpInadimplencia.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/report/Layout.h"
#include "platform/report/preview/ufrmPreview.h"
#include "reports/RelatoriosDeTeste.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>

#include "app/GeralListas.h"
#include <functional>

namespace {

QDateTime diaInad(int d, int m, int a, int h = 0, int min = 0) { return QDateTime(QDate(a, m, d), QTime(h, min)); }

class Inadimplencia : public RelatoriosDeTeste {
protected:
    void SetUp() override {
        RelatoriosDeTeste::SetUp();
        defineAgora(diaInad(15, 4, 2024, 10));
        local->AbreNoDesktop = [this](const QUrl& url) {
            abertos << url.toLocalFile();
            return true;
        };
        insere("UPDATE qrvParametroJurosMulta SET prJuros = 1, prMulta = 2 RETURNING flManutencao");
        adimplente = insere("INSERT INTO cntStatusAdimplencia (nmStatusAdimplencia, nnOrdem) VALUES ('Adimplente', 1) RETURNING idStatusAdimplencia");
        inadimplente =
            insere("INSERT INTO cntStatusAdimplencia (nmStatusAdimplencia, nnOrdem) VALUES ('Inadimplente', 2) RETURNING idStatusAdimplencia");
        norte = filial("CEMITÉRIO NORTE");
        const int ce = estado("CE");
        const int fortaleza = cidade("Fortaleza", ce);
        centro = bairro("Centro", fortaleza);
        aldeota = bairro("Aldeota", fortaleza);
        status(2, "Ativo");
        status(3, "Suspenso");
        jazigoItem = item("Jazigo Perpétuo");
        taxa = item("Taxa de Abertura");

        carlos = pessoa("Carlos Lima", "85 3333-1111", "85999998888");
        insere("INSERT INTO tbgPessoaFisica (idPessoa, cdCPF) VALUES (:p, '12345678909') RETURNING idPessoa", {{"p", carlos}});
        flores = rua("Rua das Flores", centro);
        c1001 = contrato(1001, carlos, norte, flores, {{"idStatusAdimplencia", inadimplente}, {"dtAquisicaoJazigo", diaInad(10, 1, 2015)}});
        const int carne1001 = carne(c1001, 2024);
        f1001 = faturaDoCarne(carne1001, {"01/2024", diaInad(10, 1, 2024), "1000.00"});   // 3 months overdue
        faturaDoCarne(carne1001, {"00/2024", diaInad(10, 1, 2024), "5000.00"});            // single payment: never counted
        faturaDoCarne(carne1001, {"04/2024", diaInad(15, 4, 2024), "80.00"});              // due today: not yet
        faturaDoCarne(carne1001, {"12/2023", diaInad(10, 12, 2023), "90.00", diaInad(9, 12, 2023), "90.00"});  // paid

        beatriz = pessoa("Beatriz Souza", {}, "85988887777");
        c1002 = contrato(1002, beatriz, norte, rua("Avenida Sol", aldeota),
                         {{"idStatusAdimplencia", inadimplente}, {"dtAquisicaoJazigo", diaInad(1, 3, 2020)}, {"dtInicioManutencao", diaInad(1, 3, 2020)}});
        faturaDoCarne(carne(c1002, 2024), {"04/2024", diaInad(14, 4, 2024), "200.00"});    // due yesterday: overdue, no interest

        davi = pessoa("Davi Rocha", {}, "85977776666");
        c1003 = contrato(1003, davi, norte, rua("Travessa Azul", aldeota), {{"idStatusAdimplencia", adimplente}, {"dtAquisicaoJazigo", diaInad(1, 6, 2022)}});

        const int folha = contrato(1004, pessoa("Fora Folha", {}, "85900000000"), norte, rua("Rua Fora", centro),
                                   {{"idStatusAdimplencia", inadimplente}, {"flDescontoEmFolha", 1}, {"dtAquisicaoJazigo", diaInad(1, 6, 2022)}});
        faturaDoCarne(carne(folha, 2024), {"01/2024", diaInad(10, 1, 2024), "70.00"});

        v501 = venda(501, c1001, carlos);
        altera("qrvVenda", "idVenda", v501, {{"idStatusAdimplencia", inadimplente}, {"idLogradouro", flores},
                                             {"idFilial", norte}, {"idStatus", 3}, {"nnEndereco", "7"}});
        itemDaVenda(v501, jazigoItem);
        fv501 = faturaDaVenda(v501, {"03/2024", diaInad(10, 3, 2024), "300.00"});          // 1 month: 3,00 + 6,06
    }

    std::unique_ptr<TfrmImpInadimplencia> janela() {
        auto j = abre<TfrmImpInadimplencia>(QStringLiteral("TfrmImpInadimplencia"));
        j->edtDe->setText("01/01/2000");
        return j;
    }
    static void marca(QTreeWidget* lista, const QString& texto) {
        for (int i = 0; i < lista->topLevelItemCount(); ++i)
            if (lista->topLevelItem(i)->text(0) == texto) lista->topLevelItem(i)->setCheckState(0, Qt::Checked);
    }
    QString visualiza(TfrmImpInadimplencia& j, QPushButton* botao) {
        QString texto;
        leAoVisualizar(j.frxReport, texto);
        botao->click();
        return texto;
    }
    // Each row of the list as "contract|Cod|Qtd|Total|TotalJuros|TotalMulta|SubTotal".
    static QStringList valores(qrv::db::Query& q) {
        QStringList lidas;
        for (q.first(); !q.eof(); q.next())
            lidas << QStringList{q.asString("cdContrato"), q.asString("Cod"), q.asString("Qtd"), q.asMoney("Total").toPtBr(),
                                 q.asMoney("TotalJuros").toPtBr(), q.asMoney("TotalMulta").toPtBr(), q.asMoney("SubTotal").toPtBr()}
                         .join('|');
        return lidas;
    }
    // The invoice `fatura` held by the agreement `acordo`, due then at `vencimento` for `valor`.
    void sobAcordo(int fatura, int acordo, const QDateTime& vencimento, const char* valor) {
        altera("cntFatura", "idFatura", fatura, {{"idAcordo", acordo}});
        termos(fatura, acordo, vencimento, valor);
    }
    // A row of terms of the agreement `acordo` for the invoice `fatura`, whichever agreement holds it.
    void termos(int fatura, int acordo, const QDateTime& vencimento, const char* valor) {
        insere("INSERT INTO qrvFaturaAcordo (idFatura, idAcordo, vlFatura, dtVencimento) VALUES (:f, :a, :v, :d) RETURNING idFaturaAcordo",
               {{"f", fatura}, {"a", acordo}, {"v", valor}, {"d", vencimento}});
    }
    // The rows of the report's "ResumoContrato" as the layout reads them (RelatoriosDeTeste::conjunto).
    static QStringList resumo(const TfrmImpInadimplencia& j, const QStringList& campos) { return conjunto(j.frxReport, "ResumoContrato", campos); }
    QStringList relatorio(TfrmImpInadimplencia& j) {
        visualiza(j, j.btnVisualiza);
        return linhas(j.qryRelatorio, {"cdContrato", "Cod"});
    }

    QStringList abertos;
    int flores = 0, adimplente = 0, inadimplente = 0, norte = 0, centro = 0, aldeota = 0, jazigoItem = 0, taxa = 0;
    int carlos = 0, beatriz = 0, davi = 0, c1001 = 0, c1002 = 0, c1003 = 0, v501 = 0, f1001 = 0, fv501 = 0;
};

}  // namespace

TEST_F(Inadimplencia, TheListPricesEachOverdueInvoiceByTheOneInterestAndFineRule) {
    auto j = janela();
    EXPECT_EQ(j->windowTitle(), "Relatório de Adimplência");
    EXPECT_TRUE(j->chkComFoneSMS->isChecked());
    EXPECT_EQ(itens(j->cbbTipo), (QStringList{"TODOS OS TIPOS", "MANUTENÇÃO", "VENDA"}));
    const QString texto = visualiza(*j, j->btnVisualiza);
    QStringList linhasLidas;
    auto& q = j->qryRelatorio;
    for (q.first(); !q.eof(); q.next())
        linhasLidas << QStringList{q.asString("cdContrato"), q.asString("Cod"), q.asString("Qtd"), q.asMoney("Total").toPtBr(),
                                   q.asMoney("TotalJuros").toPtBr(), q.asMoney("TotalMulta").toPtBr(), q.asMoney("SubTotal").toPtBr(),
                                   q.asString("dsServicos")}
                              .join('|');
    // By district, address, contract: Aldeota (1003 without overdue invoice, 1002), then Centro.
    EXPECT_EQ(linhasLidas, (QStringList{
                               "1002|Carnê - De 04/2024 Até 04/2024|1|200,00|0,00|0,00|200,00|",
                               "1003|Adimplente|0|0,00|0,00|0,00|0,00|",
                               "1001|Carnê - De 01/2024 Até 01/2024|1|1.000,00|30,00|20,60|1.050,60|",
                               "1001|Venda - 501 Da Ref.: 03/2024 Até 03/2024|1|300,00|3,00|6,06|309,06|Jazigo Perpétuo",
                           }));
    // The same amounts as the rule in C++.
    const auto regra = qrv::acordos::CalculaJurosMulta(qrv::Money::fromInt(1000), 3, false, {qrv::Money::fromInt(1), qrv::Money::fromInt(2)});
    EXPECT_EQ(regra.vlJuros.toPtBr(), "30,00");
    EXPECT_EQ(regra.vlMulta.toPtBr(), "20,60");
    // The printed list: the contract's amounts, its footer, the contract count and the summary page.
    EXPECT_TRUE(texto.contains("Lista de Inadimplência")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Bairro: Aldeota")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("1.000,00 20,60 30,00 1.050,60")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Totais: 2 1.300,00 26,66 33,00 1.359,66")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Total de Contrato: 3")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Qtd. Total de Faturas: 3 1.500,00")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Resumo Por Contrato")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Faturas: TODOS OS TIPOS")) << texto.toStdString();
    EXPECT_EQ(resumo(*j, {"cdContrato", "Tipo", "nmPessoa", "Qtd"}),
              (QStringList{"1001|Carnê|Carlos Lima|1", "1001|Venda|Carlos Lima|1", "1002|Carnê|Beatriz Souza|1", "1003|Carnê|Davi Rocha|0"}));
}

// Values and rates whose ten-thousandths or hundredths are not exact in binary (12,3456; 0,29 %;
// 0,57 %), half cents and month ends: each invoice priced and rounded as the rule in C++ does, the
// list's sums, the summary read from the list and the summary's own statement alike.
TEST_F(Inadimplencia, ValuesAndRatesNotExactInBinaryArePricedAsTheRuleInCode) {
    insere("UPDATE qrvParametroJurosMulta SET prJuros = 0.29, prMulta = 0.57 WHERE flManutencao = 1 RETURNING flManutencao");
    insere("UPDATE qrvParametroJurosMulta SET prJuros = 1.25, prMulta = 2 WHERE flManutencao = 0 RETURNING flManutencao");
    const int carne2023 = carne(c1002, 2023);
    faturaDoCarne(carne2023, {"01/2023", diaInad(31, 1, 2023), "12.3456"});
    faturaDoCarne(carne2023, {"02/2024", diaInad(29, 2, 2024), "33.30"});
    faturaDaVenda(v501, {"02/2024", diaInad(29, 2, 2024), "100.50"});
    const QDate hoje(2024, 4, 15);
    // "Qtd|Total|TotalJuros|TotalMulta|SubTotal" of invoices (value, due date) by the rule in C++.
    const auto pelaRegra = [&](qrv::acordos::TipoJurosMulta tipo, const std::vector<std::pair<const char*, QDate>>& faturas) {
        const auto taxas = qrv::acordos::LeTaxasJurosMulta(con(), tipo);
        qrv::Money total, juros, multa, subTotal;
        for (const auto& [valor, vencimento] : faturas) {
            const qrv::Money v = qrv::Money::parse(valor).value();
            const auto r = qrv::acordos::CalculaJurosMulta(v, qrv::acordos::MesesVencidos(vencimento, hoje), false, taxas);
            total += v;
            juros += r.vlJuros;
            multa += r.vlMulta;
            subTotal += r.vlTotal;
        }
        return QString::number(faturas.size()) + "|" + total.toPtBr() + "|" + juros.toPtBr() + "|" + multa.toPtBr() + "|" + subTotal.toPtBr();
    };
    const QString de1002 = pelaRegra(qrv::acordos::TipoJurosMulta::Manutencao,
                                     {{"12.3456", QDate(2023, 1, 31)}, {"33.30", QDate(2024, 2, 29)}, {"200.00", QDate(2024, 4, 14)}});
    const QString de1001 = pelaRegra(qrv::acordos::TipoJurosMulta::Manutencao, {{"1000.00", QDate(2024, 1, 10)}});
    const QString de501 = pelaRegra(qrv::acordos::TipoJurosMulta::Venda, {{"100.50", QDate(2024, 2, 29)}, {"300.00", QDate(2024, 3, 10)}});
    auto j = janela();
    visualiza(*j, j->btnVisualiza);
    EXPECT_EQ(valores(j->qryRelatorio), (QStringList{
                                            "1002|Carnê - De 01/2023 Até 04/2024|" + de1002,
                                            "1003|Adimplente|0|0,00|0,00|0,00|0,00",
                                            "1001|Carnê - De 01/2024 Até 01/2024|" + de1001,
                                            "1001|Venda - 501 Da Ref.: 02/2024 Até 03/2024|" + de501,
                                        }));
    const QStringList esperado{"1001|Carnê|" + de1001.section('|', 0, 0) + "|" + de1001.section('|', 4),
                               "1001|Venda|" + de501.section('|', 0, 0) + "|" + de501.section('|', 4),
                               "1002|Carnê|" + de1002.section('|', 0, 0) + "|" + de1002.section('|', 4)};
    const QRegularExpression comFaturas("^100[12]\\|");
    EXPECT_EQ(resumo(*j, {"cdContrato", "Tipo", "Qtd", "Total"}).filter(comFaturas), esperado);
    // The summary button: the summary's own statement.
    visualiza(*j, j->btnResumo);
    EXPECT_EQ(resumo(*j, {"cdContrato", "Tipo", "Qtd", "Total"}).filter(comFaturas), esperado);
}

// A contract's invoices are its booklets' installments and the invoices created with its key in no
// booklet; one in a booklet that also carries its contract's key counts once, one created with
// another contract's key counts for its booklet's contract.
TEST_F(Inadimplencia, AContractCountsItsBookletsAndItsInvoicesOutsideAnyBookletOnce) {
    const int avulsa = fatura({"03/2024", diaInad(10, 3, 2024), "100.00"});  // 1 month: 1,00 + 2,02
    altera("cntFatura", "idFatura", avulsa, {{"idContrato", c1003}});
    const int dupla = faturaDoCarne(carne(c1002, 2023), {"02/2024", diaInad(10, 2, 2024), "100.00"});  // 2 months: 2,00 + 2,04
    altera("cntFatura", "idFatura", dupla, {{"idContrato", c1002}});
    altera("cntFatura", "idFatura", f1001, {{"idContrato", c1003}});  // in 1001's booklet: 1001's
    auto j = janela();
    j->cbbTipo->setCurrentIndex(1);
    visualiza(*j, j->btnVisualiza);
    EXPECT_EQ(valores(j->qryRelatorio), (QStringList{
                         "1002|Carnê - De 02/2024 Até 04/2024|2|300,00|2,00|2,04|304,04",
                         "1003|Carnê - De 03/2024 Até 03/2024|1|100,00|1,00|2,02|103,02",
                         "1001|Carnê - De 01/2024 Até 01/2024|1|1.000,00|30,00|20,60|1.050,60",
                     }));
    EXPECT_EQ(resumo(*j, {"cdContrato", "Qtd", "Total"}), (QStringList{"1001|1|1.050,60", "1002|2|304,04", "1003|1|103,02"}));
}

TEST_F(Inadimplencia, AnInvoiceUnderAnAgreementIsOverdueByTheAgreementsDueDateAndValue) {
    const int carne1003 = carne(c1003, 2024);
    const int adiantada = faturaDoCarne(carne1003, {"05/2024", diaInad(10, 5, 2024), "100.00"});  // the agreement brings it to March
    const int adiada = faturaDoCarne(carne1003, {"01/2024", diaInad(10, 1, 2024), "100.00"});     // the agreement puts it off to May
    const int acordo = insere("INSERT INTO qrvAcordo (idContrato) VALUES (:c) RETURNING idAcordo", {{"c", c1003}});
    sobAcordo(adiantada, acordo, diaInad(10, 3, 2024), "150.00");  // 1 month: 1,50 + 3,03
    sobAcordo(adiada, acordo, diaInad(10, 5, 2024), "100.00");
    auto j = janela();
    j->cbbTipo->setCurrentIndex(1);
    visualiza(*j, j->btnVisualiza);
    EXPECT_EQ(valores(j->qryRelatorio).filter(QRegularExpression("^1003\\|")),
              QStringList{"1003|Carnê - De 03/2024 Até 03/2024|1|150,00|1,50|3,03|154,53"});
    // The summary counts and prices it as the list does.
    const QStringList doResumo = resumo(*j, {"cdContrato", "Qtd", "Total"});
    EXPECT_TRUE(doResumo.contains("1003|1|154,53")) << doResumo.join(' ').toStdString();
}

// An agreement's terms given again: its latest row holds, once; the rows of an agreement that no
// longer holds the invoice, even later ones, count for nothing.
TEST_F(Inadimplencia, AnInvoiceIsPricedOnceByTheLatestTermsOfTheAgreementHoldingIt) {
    const int carne1003 = carne(c1003, 2024);
    const int primeiro = insere("INSERT INTO qrvAcordo (idContrato) VALUES (:c) RETURNING idAcordo", {{"c", c1003}});
    const int segundo = insere("INSERT INTO qrvAcordo (idContrato) VALUES (:c) RETURNING idAcordo", {{"c", c1003}});
    // Terms of February, then of March: March's, 150,00 for 1 month (1,50 + 3,03).
    const int renegociada = faturaDoCarne(carne1003, {"05/2024", diaInad(10, 5, 2024), "100.00"});
    sobAcordo(renegociada, primeiro, diaInad(10, 2, 2024), "120.00");
    termos(renegociada, primeiro, diaInad(10, 3, 2024), "150.00");
    // Under the first agreement, then under the second, and the first one's terms given again after:
    // the second's, 60,00 for 1 month (0,60 + 1,21).
    const int mudou = faturaDoCarne(carne1003, {"06/2024", diaInad(10, 6, 2024), "100.00"});
    sobAcordo(mudou, primeiro, diaInad(10, 2, 2024), "80.00");
    sobAcordo(mudou, segundo, diaInad(10, 3, 2024), "60.00");
    termos(mudou, primeiro, diaInad(10, 1, 2024), "500.00");
    // Held by an agreement whose terms put it off to May: not overdue, whatever the first one's said.
    const int adiada = faturaDoCarne(carne1003, {"02/2024", diaInad(10, 2, 2024), "100.00"});
    termos(adiada, primeiro, diaInad(10, 1, 2024), "400.00");
    sobAcordo(adiada, segundo, diaInad(10, 5, 2024), "100.00");
    auto j = janela();
    j->cbbTipo->setCurrentIndex(1);
    visualiza(*j, j->btnVisualiza);
    EXPECT_EQ(valores(j->qryRelatorio).filter(QRegularExpression("^1003\\|")),
              QStringList{"1003|Carnê - De 03/2024 Até 03/2024|2|210,00|2,10|4,24|216,34"});
    const QStringList doResumo = resumo(*j, {"cdContrato", "Qtd", "Total"});
    EXPECT_TRUE(doResumo.contains("1003|2|216,34")) << doResumo.join(' ').toStdString();
}

// The overdue invoices are found in two readings, those whose own due date has passed and those an
// agreement holds whose own due date has not (or is unknown): each open one counts once, by the
// agreement's date and value, and a deleted or paid one under an agreement in neither.
TEST_F(Inadimplencia, EachOpenInvoiceAnAgreementHoldsCountsOnceWhateverItsOwnDueDate) {
    const int carne1003 = carne(c1003, 2024);
    const int acordo = insere("INSERT INTO qrvAcordo (idContrato) VALUES (:c) RETURNING idAcordo", {{"c", c1003}});
    struct Caso {
        const char* referencia;
        QDateTime propria;  // the invoice's own due date (null: none)
        QDateTime doAcordo;
        const char* valor;
        int excluida;
        bool paga;
    };
    const Caso casos[] = {
        {"01/2024", diaInad(10, 1, 2024), diaInad(10, 2, 2024), "120.00", 0, false},  // both dates past: once, 2 months
        {"06/2024", QDateTime(), diaInad(10, 3, 2024), "50.00", 0, false},            // no own date: 1 month
        {"07/2024", diaInad(10, 7, 2024), diaInad(10, 3, 2024), "70.00", 1, false},   // deleted
        {"08/2024", diaInad(10, 8, 2024), diaInad(10, 3, 2024), "80.00", 0, true},    // paid
        {"02/2024", diaInad(10, 2, 2024), diaInad(10, 3, 2024), "90.00", 1, false},   // deleted, both dates past
    };
    for (const Caso& c : casos) {
        Fatura f{c.referencia, c.propria.isNull() ? diaInad(1, 1, 2024) : c.propria, "10.00"};
        f.excluida = c.excluida;
        if (c.paga) {
            f.pago = diaInad(1, 4, 2024);
            f.vlPago = "80.00";
        }
        const int id = faturaDoCarne(carne1003, f);
        if (c.propria.isNull()) altera("cntFatura", "idFatura", id, {{"dtVencimento", QVariant()}});
        sobAcordo(id, acordo, c.doAcordo, c.valor);
    }
    auto j = janela();
    j->cbbTipo->setCurrentIndex(1);
    visualiza(*j, j->btnVisualiza);
    // 120,00 for 2 months: 2,40 + 2,45; 50,00 for 1: 0,50 + 1,01.
    EXPECT_EQ(valores(j->qryRelatorio).filter(QRegularExpression("^1003\\|")),
              QStringList{"1003|Carnê - De 02/2024 Até 03/2024|2|170,00|2,90|3,46|176,36"});
    const QStringList doResumo = resumo(*j, {"cdContrato", "Qtd", "Total"});
    EXPECT_TRUE(doResumo.contains("1003|2|176,36")) << doResumo.join(' ').toStdString();
}

TEST_F(Inadimplencia, FiltersSelectContractsAndSalesEachByItsOwnRule) {
    // Beatriz has no SMS phone of 11 characters in this case, Davi none at all.
    altera("tbgPessoa", "idPessoa", davi, {{"cdFoneSMS", QVariant()}});
    struct Caso {
        const char* nome;
        std::function<void(TfrmImpInadimplencia&)> prepara;
        QStringList esperado;
    };
    const QString venda = "1001|Venda - 501 Da Ref.: 03/2024 Até 03/2024";
    const QString carlos = "1001|Carnê - De 01/2024 Até 01/2024";
    const QString beatrizL = "1002|Carnê - De 04/2024 Até 04/2024";
    const QString daviL = "1003|Adimplente";
    const Caso casos[] = {
        {"padrão: com fone SMS", [](TfrmImpInadimplencia&) {}, {beatrizL, carlos, venda}},
        {"sem fone SMS", [](TfrmImpInadimplencia& j) { j.chkSemFoneSMS->click(); }, {daviL}},
        {"nenhum dos dois", [](TfrmImpInadimplencia& j) { j.chkComFoneSMS->click(); }, {beatrizL, daviL, carlos, venda}},
        {"5 anos", [](TfrmImpInadimplencia& j) { j.chkVencido5Anos->click(); }, {carlos}},
        {"sem data de início de manutenção", [](TfrmImpInadimplencia& j) { j.chkSemDataManutencao->click(); }, {carlos, venda}},
        {"manutenção", [](TfrmImpInadimplencia& j) { j.cbbTipo->setCurrentIndex(1); }, {beatrizL, carlos}},
        {"status do contrato (a venda lê o do contrato)", [](TfrmImpInadimplencia& j) { marca(j.lsvStatus, "ATIVO"); }, {beatrizL, carlos, venda}},
        {"status suspenso", [](TfrmImpInadimplencia& j) { marca(j.lsvStatus, "SUSPENSO"); }, {}},
        {"adimplência", [](TfrmImpInadimplencia& j) { marca(j.lsvAdimplencia, "INADIMPLENTE"); }, {beatrizL, carlos, venda}},
        {"bairro", [](TfrmImpInadimplencia& j) { marca(j.lvBairros, "Centro"); }, {carlos, venda}},
        {"item de outra venda", [](TfrmImpInadimplencia& j) {
             j.cbbTipo->setCurrentIndex(2);
             j.clbItems->item(1)->setCheckState(Qt::Checked);  // "TAXA DE ABERTURA"
         }, {}},
        {"item da venda", [](TfrmImpInadimplencia& j) {
             j.cbbTipo->setCurrentIndex(2);
             j.clbItems->item(0)->setCheckState(Qt::Checked);  // "JAZIGO PERPÉTUO"
         }, {venda}},
    };
    for (const Caso& c : casos) {
        auto j = janela();
        c.prepara(*j);
        EXPECT_EQ(relatorio(*j), c.esperado) << c.nome;
    }
}

TEST_F(Inadimplencia, CheckBoxesKeepTheirOwnRules) {
    auto j = janela();
    // The SMS boxes exclude each other; both may stay unticked.
    j->chkSemFoneSMS->click();
    EXPECT_FALSE(j->chkComFoneSMS->isChecked());
    j->chkComFoneSMS->click();
    EXPECT_FALSE(j->chkSemFoneSMS->isChecked());
    j->chkComFoneSMS->click();
    EXPECT_FALSE(j->chkComFoneSMS->isChecked());
    EXPECT_FALSE(j->chkSemFoneSMS->isChecked());
    // The filter boxes leave the ticked statuses alone.
    marca(j->lsvStatus, "ATIVO");
    for (QCheckBox* b : {j->chkViaBoleto, j->chkComEVentos, j->chkJazigoDefinido}) b->click();
    EXPECT_EQ(RetornaValoresListView(j->lsvStatus, 0, true, ", "), "2");
    j->ChbMarcaDesmarcaStatus->click();
    EXPECT_EQ(RetornaValoresListView(j->lsvStatus, 0, true, ", "), "2, 3");
    // Items only for "VENDA": leaving it clears and disables them.
    EXPECT_FALSE(j->clbItems->isEnabled());
    j->cbbTipo->setCurrentIndex(2);
    EXPECT_TRUE(j->clbItems->isEnabled());
    j->chkItems->click();
    EXPECT_EQ(ChavesClb(j->clbItems).split(", ").size(), 2);
    j->cbbTipo->setCurrentIndex(1);
    EXPECT_FALSE(j->clbItems->isEnabled());
    EXPECT_FALSE(j->chkItems->isChecked());
    EXPECT_EQ(ChavesClb(j->clbItems), "");
}

TEST_F(Inadimplencia, TheSummaryButtonPrintsOnlyTheSummaryPage) {
    auto j = janela();
    const QString texto = visualiza(*j, j->btnResumo);
    EXPECT_TRUE(texto.contains("Resumo Por Contrato")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("Bairro:")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("Total de Contrato")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Totais: 3 1.559,66")) << texto.toStdString();
}

// A list of more pages than the preview counts at once opens on its first page before the rest is
// laid out ("de ?"); its last page, reached from the preview, is the whole layout's last page.
TEST_F(Inadimplencia, ALongListOpensOnItsFirstPageBeforeTheRestIsLaidOut) {
    const int comprida = rua("Rua Comprida", centro);
    for (int i = 0; i < 380; ++i)
        contrato(5000 + i, pessoa(QStringLiteral("Cliente %1").arg(i, 3, 10, QLatin1Char('0')), {}, "85911112222"), norte, comprida,
                 {{"idStatusAdimplencia", inadimplente}, {"dtAquisicaoJazigo", diaInad(1, 2, 2016)}});
    auto j = janela();
    QString aoAbrir;
    int paginas = 0;
    QStringList ultima;
    dialogos->aoAbrirModal([&](QDialog& d) {
        auto& preview = dynamic_cast<qrv::report::TfrmPreview&>(d);
        aoAbrir = preview.findChild<QLabel*>("lblPaginas")->text();
        vaiParaAUltimaPagina(preview);
        paginas = preview.paginaAtual() + 1;
        ultima = textosDaPaginaMostrada(preview);
        return QDialog::Accepted;
    });
    j->btnVisualiza->click();
    EXPECT_EQ(aoAbrir, "de ?");
    ASSERT_GT(paginas, qrv::report::TfrmPreview::kPaginasContadasAoAbrir);
    EXPECT_EQ(j->frxReport.prepared().pageCount(), paginas);
    EXPECT_EQ(ultima, j->frxReport.prepared().texts(paginas - 1));
    EXPECT_TRUE(ultima.contains("Totais:")) << ultima.join('|').toStdString();
}

TEST_F(Inadimplencia, TheChartShowsEachStatusWithItsPercentage) {
    auto j = janela();
    j->chkComFoneSMS->click();
    const QString texto = visualiza(*j, j->BtnGrafico);
    EXPECT_EQ(linhas(j->QRyGrafico, {"ST", "Tipo", "Qtd", "QtdTotal", "PercT"}),
              (QStringList{"Adimplente|Carnê|1|3|Adimplente - 33,33%", "Inadimplente|Carnê|2|3|Inadimplente - 66,67%",
                           "Inadimplente|Venda|1|1|Inadimplente - 100,00%"}));
    EXPECT_TRUE(texto.contains("Adimplente - 33,33%")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Inadimplente - 66,67%")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Tipo: TODOS OS TIPOS")) << texto.toStdString();
}

TEST_F(Inadimplencia, TheMonestSheetHasItsFixedHeaderAndOneRowPerOverdueInvoice) {
    // The same booklet invoice 1000,00, and one due yesterday: the sheet counts by the date alone.
    faturaDoCarne(carne(c1001, 2023), {"03/2024", diaInad(14, 4, 2024, 18), "50.00"});
    auto j = janela();
    j->btnExcelMonest->click();
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_TRUE(objLocal->LCarregando.isNull());
    EXPECT_EQ(teste::abasXlsx(abertos.first()), QStringList{"Importador Monest"});
    const auto c = teste::lePlanilha(abertos.first());
    for (int linha = 1; linha <= 11; ++linha)
        for (const char* col : {"A", "B", "C", "Q"}) EXPECT_EQ(c.value(QString(col) + QString::number(linha)).valor, "") << linha;
    QStringList cabecalho;
    const QStringList colunas = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q"};
    for (const QString& col : colunas) cabecalho << c.value(col + "12").valor;
    EXPECT_EQ(cabecalho, (QStringList{"Nome Completo", "Documento: CPF ou CNPJ", "Valor original parcela", "Vencimento", "Descrição da parcela",
                                      "Identificado da parcela", "Telefone 1", "Telefone 2", "E-mail 1", "E-mail 2", "CEP", "Endereço", "Número",
                                      "Complemento", "Bairro", "Cidade", "UF"}));
    EXPECT_TRUE(c.value("A12").negrito);
    EXPECT_EQ(c.value("A12").corFonte, "FFFFFFFF");
    // Contracts first, by contract and due date: 1001's three (its "00/" single payment too), 1002's,
    // then the sale.
    const auto linha = [&](int n) {
        QStringList v;
        for (const QString& col : {QString("A"), QString("B"), QString("E"), QString("F"), QString("G"), QString("M"), QString("O"), QString("Q")})
            v << c.value(col + QString::number(n)).valor;
        return v.join('|');
    };
    EXPECT_EQ(linha(13), QString("Carlos Lima|123.456.789-09|01/2024|QRV10%1|(85)99999-8888|120|Centro|CE").arg(f1001));
    EXPECT_EQ(c.value("C13").valor, "1000");
    EXPECT_EQ(c.value("C13").formato, "\"R$ \"###,##0.00");  // "R$ ###.##0,00" as Excel writes it
    EXPECT_EQ(c.value("D13").valor, QString::number(QDate(1899, 12, 30).daysTo(QDate(2024, 1, 10))));
    EXPECT_EQ(c.value("E13").formato, "@");
    EXPECT_EQ(c.value("A13").corFundo, "FFFFFFFF");
    EXPECT_EQ(c.value("A14").corFundo, "FFD7D9DB");
    EXPECT_EQ(c.value("E14").valor, "00/2024");
    EXPECT_EQ(c.value("E15").valor, "03/2024");
    EXPECT_EQ(c.value("A15").corFundo, "FFFFFFFF");
    EXPECT_EQ(c.value("E16").valor, "04/2024");
    EXPECT_EQ(c.value("A16").valor, "Beatriz Souza");
    EXPECT_EQ(c.value("B16").valor, "");
    EXPECT_EQ(linha(17), QString("Carlos Lima|123.456.789-09|03/2024|VND12%1|(85)99999-8888|7|Centro|CE").arg(fv501));
    EXPECT_EQ(c.value("A18").valor, "");

    // Nothing overdue for the filters: the message, no sheet.
    abertos.clear();
    j->cbbTipo->setCurrentIndex(1);
    marca(j->lsvAdimplencia, "ADIMPLENTE");
    j->btnExcelMonest->click();
    EXPECT_TRUE(abertos.isEmpty());
    EXPECT_EQ(dialogos->ultimaMensagem(), "Nenhum Registro localizado!");
    EXPECT_TRUE(objLocal->LCarregando.isNull());
}

TEST_F(Inadimplencia, AnInvoiceDueTodayReachesTheSheetOnlyTheNextDay) {
    auto j = janela();
    j->cbbTipo->setCurrentIndex(1);
    j->btnExcelMonest->click();
    ASSERT_EQ(abertos.size(), 1);
    auto c = teste::lePlanilha(abertos.first());
    // 1001's 01/2024 and 00/2024, then 1002's invoice due yesterday; 1001's due today not yet.
    EXPECT_EQ(c.value("A15").valor, "Beatriz Souza");
    EXPECT_EQ(c.value("A16").valor, "");
    defineAgora(diaInad(16, 4, 2024, 0, 1));
    abertos.clear();
    j->btnExcelMonest->click();
    ASSERT_EQ(abertos.size(), 1);
    c = teste::lePlanilha(abertos.first());
    EXPECT_EQ(c.value("E15").valor, "04/2024");
    EXPECT_EQ(c.value("A15").valor, "Carlos Lima");
    EXPECT_EQ(c.value("A16").valor, "Beatriz Souza");
}

// The summary page follows the whole list: its statement runs when the layout reaches it, not before
// the first page shows, and a view that prints the summary alone runs it before its first page.
// With the list, the summary's rows are the list's: they are taken from the rows already read when
// the layout reaches the summary's page, and its statement never runs; only "Sem Data de Início
// Manutenção", which the summary ignores, makes them differ, and then its statement runs there.
TEST_F(Inadimplencia, TheListsSummaryIsMadeFromItsRowsWhenTheLayoutReachesItsPage) {
    const int comprida = rua("Rua Comprida", centro);
    for (int i = 0; i < 380; ++i)
        contrato(5000 + i, pessoa(QStringLiteral("Cliente %1").arg(i, 3, 10, QLatin1Char('0')), {}, "85911112222"), norte, comprida,
                 {{"idStatusAdimplencia", inadimplente}, {"dtAquisicaoJazigo", diaInad(1, 2, 2016)}});
    struct Caso {
        const char* nome;
        bool semDataManutencao;
    };
    const Caso casos[] = {{"da lista", false}, {"sem data de início de manutenção", true}};
    for (const Caso& c : casos) {
        auto j = janela();
        if (c.semDataManutencao) j->chkSemDataManutencao->click();
        bool resumoAoAbrir = true, lidoAoAbrir = true, statementAoAbrir = true, resumoNoFim = false, statementNoFim = true;
        QStringList ultima;
        dialogos->aoAbrirModal([&](QDialog& preview) {
            const auto* feito = dynamic_cast<const qrv::report::DataSetMadeOnRead*>(j->frxReport.dataSet("ResumoContrato").get());
            resumoAoAbrir = feito != nullptr;
            lidoAoAbrir = feito && feito->isMade();
            statementAoAbrir = j->qryResumoContrato.isOpen();
            vaiParaAUltimaPagina(preview);
            resumoNoFim = feito && feito->isMade();
            statementNoFim = j->qryResumoContrato.isOpen();
            ultima = textosDaPaginaMostrada(preview);
            return QDialog::Accepted;
        });
        j->btnVisualiza->click();
        ASSERT_EQ(dialogos->modaisPendentes(), 0) << c.nome << ": no preview";
        EXPECT_FALSE(statementAoAbrir) << c.nome;
        EXPECT_TRUE(j->qryRelatorio.packedRows()) << c.nome;
        if (c.semDataManutencao) {
            EXPECT_FALSE(resumoAoAbrir) << c.nome;
            EXPECT_TRUE(statementNoFim) << c.nome;
            EXPECT_TRUE(j->qryResumoContrato.packedRows()) << c.nome;
        } else {
            EXPECT_TRUE(resumoAoAbrir) << c.nome;
            EXPECT_FALSE(lidoAoAbrir) << c.nome;
            EXPECT_TRUE(resumoNoFim) << c.nome;
            EXPECT_FALSE(statementNoFim) << c.nome;
        }
        // The summary ignores that box: the same contracts either way.
        EXPECT_TRUE(ultima.join(' ').contains("Totais: 3 1.559,66")) << c.nome << ": " << ultima.join('|').toStdString();
    }

    // The summary alone: its statement runs before the preview, as the list's does.
    auto j = janela();
    bool resumoSozinho = false;
    dialogos->aoAbrirModal([&](QDialog&) {
        resumoSozinho = j->qryResumoContrato.isOpen();
        return QDialog::Accepted;
    });
    j->btnResumo->click();
    EXPECT_TRUE(resumoSozinho);
}

// The summary taken from the list's rows is the summary's statement's, row by row in its order: a row
// without contract where each database puts a null (first on the embedded engine, last on
// PostgreSQL), names alike but for accents and letter case by the name order, a sale's contract
// status and its buyer.
TEST_F(Inadimplencia, TheSummaryFromTheListsRowsIsTheSummarysStatementInItsOrder) {
    const int nova = rua("Rua Nova", centro);
    int codigo = 600;
    for (const char* nome : {"bruno Dias", "Érica Alves", "Bruno Dias", "alice Souza", "Álvaro Reis"}) {
        const int v = venda(codigo++, 0, pessoa(nome, {}, "85933334444"));
        altera("qrvVenda", "idVenda", v, {{"idStatusAdimplencia", inadimplente}, {"idLogradouro", nova}, {"idFilial", norte}});
        faturaDaVenda(v, {"03/2024", diaInad(10, 3, 2024), "300.00"});  // 1 month: 3,00 + 6,06
    }
    const int v506 = venda(506, c1002, pessoa("Ana Compradora", {}, "85922223333"));
    altera("qrvVenda", "idVenda", v506, {{"idStatusAdimplencia", adimplente}, {"idLogradouro", nova}, {"idFilial", norte}});
    altera("qrvContrato", "idContrato", c1002, {{"idStatus", 3}});
    const QStringList campos = {"cdContrato", "nmStatus", "nmStatusAdimplencia", "Tipo", "nmPessoa", "Qtd", "Total", "QtdInumacao"};
    auto j = janela();
    visualiza(*j, j->btnVisualiza);
    const QStringList daLista = resumo(*j, campos);
    visualiza(*j, j->btnResumo);
    ASSERT_TRUE(j->qryResumoContrato.isOpen());
    QStringList doStatement;
    auto& r = j->qryResumoContrato;
    for (r.first(); !r.eof(); r.next()) {
        QStringList v;
        for (const QString& c : campos) v << (c == "Total" && !r.isNull(c) ? r.asMoney(c).toPtBr() : r.asString(c));
        doStatement << v.join('|');
    }
    EXPECT_EQ(daLista, doStatement);
    const bool nulosPorUltimo = j->qryRelatorio.connection().backend() == qrv::db::Backend::PostgreSQL;
    const QStringList semContrato = {"||Inadimplente|Venda|alice Souza|1|309,06|0", "||Inadimplente|Venda|Álvaro Reis|1|309,06|0",
                                     "||Inadimplente|Venda|Bruno Dias|1|309,06|0", "||Inadimplente|Venda|bruno Dias|1|309,06|0",
                                     "||Inadimplente|Venda|Érica Alves|1|309,06|0"};
    ASSERT_EQ(daLista.size(), 10);
    EXPECT_EQ(nulosPorUltimo ? daLista.mid(5) : daLista.mid(0, 5), semContrato);
    EXPECT_EQ(nulosPorUltimo ? daLista.mid(0, 5) : daLista.mid(5),
              (QStringList{"1001|Ativo|Inadimplente|Carnê|Carlos Lima|1|1.050,60|0", "1001|Ativo|Inadimplente|Venda|Carlos Lima|1|309,06|0",
                           "1002|Suspenso|Inadimplente|Carnê|Beatriz Souza|1|200,00|0", "1002|Suspenso|Adimplente|Venda|Ana Compradora|0||0",
                           "1003|Ativo|Adimplente|Carnê|Davi Rocha|0||0"}));
}

TEST_F(Inadimplencia, EveryNameTheThreeLayoutsReadIsGivenByTheWindow) {
    const struct {
        int tipo;
        const char* botao;
        const char* layout;
    } casos[] = {{0, "btnVisualiza", "Inadimplencia.fr3"}, {2, "btnVisualiza", "InadimplenciaVenda.fr3"}, {0, "BtnGrafico", "InadimplenciaGrafico.fr3"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.layout);
        auto j = janela();
        j->cbbTipo->setCurrentIndex(c.tipo);
        dialogos->aoAbrirModal([](QDialog&) { return 0; });
        j->findChild<QPushButton*>(c.botao)->click();
        ASSERT_EQ(dialogos->modaisPendentes(), 0) << "no preview";
        const qrv::report::Report& r = j->frxReport;
        confereLayout(r, c.layout);
    }
}

// Rates never set are a validation message naming the kinds the chosen type prices and the window
// that sets them (error icon, focus on the type), never the application's error box; the list runs
// when the type prices no kind that lacks them, and the chart prices nothing.
TEST_F(Inadimplencia, RatesNeverSetAreAValidationMessageBeforeTheList) {
    const QString ambos = "Os percentuais de juros e multa de manutenção e de venda não estão cadastrados. "
                          "Informe-os em Parâmetro Juros / Multa.";
    const QString venda = "Os percentuais de juros e multa de venda não estão cadastrados. Informe-os em Parâmetro Juros / Multa.";
    const struct {
        const char* semTaxas;  // the kinds whose rates are emptied (flManutencao)
        int tipo;
        const char* botao;
        QString mensagem;      // empty: the report runs
    } casos[] = {
        {"0, 1", 0, "btnVisualiza", ambos},
        {"0, 1", 0, "btnResumo", ambos},
        {"0", 0, "btnVisualiza", venda},
        {"0", 2, "btnVisualiza", venda},
        {"0", 1, "btnVisualiza", {}},
        {"0, 1", 0, "BtnGrafico", {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.semTaxas) + " / tipo " + std::to_string(c.tipo) + " / " + c.botao);
        insere("UPDATE qrvParametroJurosMulta SET prJuros = 1, prMulta = 2 RETURNING flManutencao");
        insere(QString("UPDATE qrvParametroJurosMulta SET prJuros = NULL WHERE flManutencao IN (%1) RETURNING flManutencao")
                   .arg(c.semTaxas));
        QString erro;
        qrv::setErrorHandler([&erro](const QString& mensagem) { erro = mensagem; });
        auto j = janela();
        j->cbbTipo->setCurrentIndex(c.tipo);
        dialogos->limpa();
        if (!c.mensagem.isEmpty()) {
            j->findChild<QPushButton*>(c.botao)->click();  // no preview is answered: one opening would fail the test
        } else {
            dialogos->aoAbrirModal([](QDialog&) { return 0; });
            j->findChild<QPushButton*>(c.botao)->click();
            EXPECT_EQ(dialogos->modaisPendentes(), 0) << "no preview";
        }
        qrv::setErrorHandler({});
        EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
        if (c.mensagem.isEmpty()) {
            EXPECT_TRUE(dialogos->mensagens().empty()) << dialogos->ultimaMensagem().toStdString();
            continue;
        }
        ASSERT_EQ(dialogos->mensagens().size(), 1u);
        EXPECT_EQ(dialogos->ultimaMensagem(), c.mensagem);
        EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Erro);
        EXPECT_EQ(j->focusWidget(), j->cbbTipo);
        EXPECT_FALSE(j->qryRelatorio.isOpen());
        EXPECT_FALSE(j->qryResumoContrato.isOpen());
        EXPECT_TRUE(objLocal->LCarregando.isNull());
    }
}

TEST_F(Inadimplencia, TheItemsOfASaleAsOneText) {
    const int outra = venda(502, 0);
    insere("INSERT INTO qrvItemVenda (idVenda, idItem, qtItem, vlItem) VALUES (:v, :i, 2, 10) RETURNING idItemVenda", {{"v", v501}, {"i", taxa}});
    EXPECT_EQ(valor("SELECT fnItensVenda(:v)", {{"v", v501}}).toString(), "Jazigo Perpétuo, 2 x Taxa de Abertura");
    EXPECT_TRUE(valor("SELECT fnItensVenda(:v)", {{"v", outra}}).isNull());
}

// What the list and the summary read beside the overdue invoices, where a statement reading them
// once per part could part from one reading them per row: the first plot not on loan, the events of
// each kind, the collector, the plan contract, the two newest notes of three; overdue invoices in two
// booklets; two sales of one contract; a sale without contract; a sale and a contract of another
// branch, each under its own branch's filter.
TEST_F(Inadimplencia, EachRowsPlotEventsNotesAndInvoicesOfSeveralBookletsSalesAndBranches) {
    const int local = insere("INSERT INTO qrvLocal (nmLocal) VALUES ('Cemitério') RETURNING idLocal");
    const int setor = insere("INSERT INTO qrvJazigoSetor (idLocal, cdSetor) VALUES (:l, 'S1') RETURNING idSetor", {{"l", local}});
    const int quadra = insere("INSERT INTO qrvJazigoQuadra (idSetor, cdQuadra) VALUES (:s, 'Q7') RETURNING idQuadra", {{"s", setor}});
    const auto jazigo = [&](const char* codigo, int contrato) {
        return insere("INSERT INTO qrvJazigo (cdJazigo, idTipoJazigo, idLocal, idSetor, idQuadra, idContrato) VALUES (:c, 1, :l, :s, :q, :ct) "
                      "RETURNING idJazigo",
                      {{"c", codigo}, {"l", local}, {"s", setor}, {"q", quadra}, {"ct", contrato}});
    };
    const int emprestado = jazigo("J01", c1001);  // on loan: not shown
    insere("INSERT INTO qrvJazigoAlugado (idJazigo, idContrato) VALUES (:j, :c) RETURNING idJazigo", {{"j", emprestado}, {"c", c1001}});
    jazigo("J02", c1001);
    jazigo("J03", c1001);
    jazigo("J09", c1002);
    const int inumacao = insere("INSERT INTO qrvTipoEvento (nmTipoEvento, flOcupaGaveta) VALUES ('Sepultamento', 1) RETURNING idTipoEvento");
    const int exumacao = insere("INSERT INTO qrvTipoEvento (nmTipoEvento, flOcupaGaveta) VALUES ('Exumação', 0) RETURNING idTipoEvento");
    for (int tipo : {inumacao, inumacao, exumacao})
        insere("INSERT INTO qrvEvento (idContrato, idTipoEvento, dtEvento) VALUES (:c, :t, :d) RETURNING idEvento",
               {{"c", c1001}, {"t", tipo}, {"d", diaInad(1, 2, 2024)}});
    insere("INSERT INTO qrvEvento (idContrato, idTipoEvento, dtEvento) VALUES (:c, :t, :d) RETURNING idEvento",
           {{"c", c1002}, {"t", exumacao}, {"d", diaInad(1, 2, 2024)}});
    const int cobradora = pessoa("Rita Cobradora");
    const int plano = insere("INSERT INTO cntContrato (cdContrato) VALUES (77001) RETURNING idContrato");
    altera("qrvContrato", "idContrato", c1001, {{"idCobrador", cobradora}, {"idContratoPlano", plano}});
    const int joao = usuario("João Cobrança", " joao ");
    for (const char* nota : {"Primeira ligação", "Segunda ligação", "Terceira ligação"})
        insere("INSERT INTO qrvMensagemContrato (idContrato, cdMSG, idUsuario, idTipoMensagem, dtRegistro) VALUES (:c, :m, :u, 2, :d) "
               "RETURNING idMensagemContrato",
               {{"c", c1001}, {"m", nota}, {"u", joao}, {"d", diaInad(1, 3, 2024)}});
    insere("INSERT INTO qrvMensagemContrato (idContrato, cdMSG, idUsuario, idTipoMensagem, dtRegistro) VALUES (:c, 'Só uma', NULL, 2, :d) "
           "RETURNING idMensagemContrato",
           {{"c", c1002}, {"d", diaInad(1, 3, 2024)}});
    // A second booklet of 1001 with an invoice overdue by 5 months and one paid.
    const int carne2023 = carne(c1001, 2023);
    faturaDoCarne(carne2023, {"11/2023", diaInad(10, 11, 2023), "100.00"});
    faturaDoCarne(carne2023, {"10/2023", diaInad(10, 10, 2023), "100.00", diaInad(9, 10, 2023), "100.00"});
    // A second sale of 1001 with two overdue invoices, and a sale without contract.
    const int v503 = venda(503, c1001, carlos);
    altera("qrvVenda", "idVenda", v503, {{"idStatusAdimplencia", inadimplente}, {"idLogradouro", flores}, {"idFilial", norte}});
    faturaDaVenda(v503, {"02/2024", diaInad(10, 2, 2024), "40.00"});
    faturaDaVenda(v503, {"03/2024", diaInad(10, 3, 2024), "40.00"});
    const int v504 = venda(504, 0, beatriz);
    altera("qrvVenda", "idVenda", v504, {{"idStatusAdimplencia", adimplente}, {"idLogradouro", rua("Rua Nova", centro)}, {"idFilial", norte}});
    faturaDaVenda(v504, {"01/2024", diaInad(10, 1, 2024), "10.00"});
    // Another branch: a contract and a sale of 1002 there.
    const int sul = filial("CEMITÉRIO SUL");
    const int c1005 = contrato(1005, pessoa("Elisa Sul", {}, "85911112222"), sul, flores,
                               {{"idStatusAdimplencia", inadimplente}, {"dtAquisicaoJazigo", diaInad(1, 1, 2021)}});
    faturaDoCarne(carne(c1005, 2024), {"02/2024", diaInad(10, 2, 2024), "60.00"});
    const int v505 = venda(505, c1002, beatriz);
    altera("qrvVenda", "idVenda", v505, {{"idStatusAdimplencia", inadimplente}, {"idLogradouro", flores}, {"idFilial", sul}});
    faturaDaVenda(v505, {"03/2024", diaInad(10, 3, 2024), "20.00"});

    const QStringList colunas = {"cdContrato", "Cod", "Qtd", "SubTotal", "nmFilial", "Jazigo", "QtdInumacao", "QtdExumacao", "nmCobrador",
                                 "ContratoPlano", "txtHistorico"};
    // Amounts as money: "SubTotal" and "Total" read the same on both databases.
    const auto le = [](qrv::db::Query& q, const QStringList& campos) {
        QStringList r;
        for (q.first(); !q.eof(); q.next()) {
            QStringList v;
            for (const QString& c : campos) v << (c.endsWith("Total") ? q.asMoney(c).toPtBr() : q.asString(c));
            r << v.join('|');
        }
        return r;
    };
    const auto lista = [&](int filial) {
        auto j = janela();
        j->chkComFoneSMS->click();
        if (filial > 0) escolhe(j->cbbFilial, "CEMITÉRIO SUL");
        visualiza(*j, j->btnVisualiza);
        return std::make_pair(le(j->qryRelatorio, colunas), resumo(*j, {"cdContrato", "Tipo", "nmPessoa", "Qtd", "Total", "QtdInumacao"}));
    };
    const QString notas1001 = "Terceira ligação - Usuário: joao\rSegunda ligação - Usuário: joao";
    const QString de1001 = "|CEMITÉRIO NORTE|Cód. J02 Setor: S1 Quadra: Q7|2|1|Rita Cobradora|77001|" + notas1001;
    const QString de1002 = "|Cód. J09 Setor: S1 Quadra: Q7|0|1|Sem Cobrança em Domicílio||Só uma - Usuário: ";
    const QString sem = "|Não Definido|0|0|Sem Cobrança em Domicílio||";
    auto [todas, doResumo] = lista(0);
    // By district and address ("Rua das Flores" of the sales without a number, then "Nº 120", "Nº 7"),
    // then contract.
    EXPECT_EQ(todas, (QStringList{"1002|Carnê - De 04/2024 Até 04/2024|1|200,00|CEMITÉRIO NORTE" + de1002, "1003|Adimplente|0|0,00|CEMITÉRIO NORTE" + sem,
                                  "1001|Venda - 503 Da Ref.: 02/2024 Até 03/2024|2|82,83" + de1001,
                                  "1002|Venda - 505 Da Ref.: 03/2024 Até 03/2024|1|20,60|CEMITÉRIO SUL" + de1002,
                                  "1001|Carnê - De 11/2023 Até 01/2024|2|1.157,70" + de1001,
                                  "1005|Carnê - De 02/2024 Até 02/2024|1|62,42|CEMITÉRIO SUL" + sem,
                                  "1001|Venda - 501 Da Ref.: 03/2024 Até 03/2024|1|309,06" + de1001,
                                  "|Venda - 504 Da Ref.: 01/2024 Até 01/2024|1|10,51|CEMITÉRIO NORTE" + sem}));
    // A row without contract has no place of its own among the contract codes.
    doResumo.sort();
    EXPECT_EQ(doResumo, (QStringList{"1001|Carnê|Carlos Lima|2|1.157,70|2", "1001|Venda|Carlos Lima|1|309,06|2", "1001|Venda|Carlos Lima|2|82,83|2",
                                   "1002|Carnê|Beatriz Souza|1|200,00|0", "1002|Venda|Beatriz Souza|1|20,60|0", "1003|Carnê|Davi Rocha|0||0",
                                   "1005|Carnê|Elisa Sul|1|62,42|0", "|Venda|Beatriz Souza|1|10,51|0"}));
    // The other branch: its contract, and the sale made there of a contract of the first.
    EXPECT_EQ(lista(sul).first, (QStringList{"1002|Venda - 505 Da Ref.: 03/2024 Até 03/2024|1|20,60|CEMITÉRIO SUL" + de1002,
                                             "1005|Carnê - De 02/2024 Até 02/2024|1|62,42|CEMITÉRIO SUL" + sem}));
}

// A list of one branch reads its contracts' own invoices: those of their booklets, whichever contract
// created them, and those in no booklet created with their key, held by an agreement or not; an
// invoice another contract's booklet holds is that contract's. Each counts once, as in the list of
// every branch.
TEST_F(Inadimplencia, ABranchsListCountsItsContractsOwnInvoicesOnceAsTheListOfEveryBranch) {
    const int sul = filial("CEMITÉRIO SUL");
    const int c1005 = contrato(1005, pessoa("Elisa Sul", {}, "85911112222"), sul, flores,
                               {{"idStatusAdimplencia", inadimplente}, {"dtAquisicaoJazigo", diaInad(1, 1, 2021)}});
    const int carne1005 = carne(c1005, 2024);
    const int propria = faturaDoCarne(carne1005, {"02/2024", diaInad(10, 2, 2024), "60.00"});  // 2 months: 1,20 + 1,22
    altera("cntFatura", "idFatura", propria, {{"idContrato", c1005}});  // created with the booklet's contract, as most are
    const int criadaPorOutro = faturaDoCarne(carne1005, {"03/2024", diaInad(10, 3, 2024), "100.00"});  // 1 month: 1,00 + 2,02
    altera("cntFatura", "idFatura", criadaPorOutro, {{"idContrato", c1001}});
    const int avulsa = fatura({"03/2024", diaInad(10, 3, 2024), "50.00"});  // 1 month: 0,50 + 1,01
    altera("cntFatura", "idFatura", avulsa, {{"idContrato", c1005}});
    const int noCarneDoOutro = faturaDoCarne(carne(c1001, 2023), {"01/2024", diaInad(10, 1, 2024), "500.00"});  // 1001's
    altera("cntFatura", "idFatura", noCarneDoOutro, {{"idContrato", c1005}});
    const int acordo = insere("INSERT INTO qrvAcordo (idContrato) VALUES (:c) RETURNING idAcordo", {{"c", c1005}});
    const int adiantada = faturaDoCarne(carne1005, {"05/2024", diaInad(10, 5, 2024), "100.00"});  // brought to March: 1 month, 0,40 + 0,81
    sobAcordo(adiantada, acordo, diaInad(10, 3, 2024), "40.00");
    Fatura excluida{"01/2024", diaInad(10, 1, 2024), "70.00"};
    excluida.excluida = 1;
    faturaDoCarne(carne1005, excluida);
    faturaDoCarne(carne1005, {"12/2023", diaInad(10, 12, 2023), "80.00", diaInad(9, 12, 2023), "80.00"});  // paid
    const auto lista = [&](bool daFilial) {
        auto j = janela();
        j->cbbTipo->setCurrentIndex(1);
        if (daFilial) escolhe(j->cbbFilial, "CEMITÉRIO SUL");
        visualiza(*j, j->btnVisualiza);
        return std::make_pair(valores(j->qryRelatorio), resumo(*j, {"cdContrato", "Qtd", "Total"}));
    };
    const QString de1005 = "1005|Carnê - De 02/2024 Até 03/2024|4|250,00|3,10|5,06|258,16";
    const auto [daFilial, resumoDaFilial] = lista(true);
    EXPECT_EQ(daFilial, QStringList{de1005});
    EXPECT_EQ(resumoDaFilial, QStringList{"1005|4|258,16"});
    const auto [todas, resumoDeTodas] = lista(false);
    EXPECT_EQ(todas.filter(QRegularExpression("^1005\\|")), QStringList{de1005});
    EXPECT_TRUE(resumoDeTodas.contains("1005|4|258,16")) << resumoDeTodas.join(' ').toStdString();
    // 1001's booklet holds the invoice 1005 created: 1001 counts it (500,00 for 3 months: 15,00 + 10,30).
    EXPECT_EQ(todas.filter(QRegularExpression("^1001\\|")),
              QStringList{"1001|Carnê - De 01/2024 Até 01/2024|2|1.500,00|45,00|30,90|1.575,90"});
}
