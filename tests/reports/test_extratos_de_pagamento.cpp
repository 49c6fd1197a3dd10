// The payment statements: what a contract or sale paid in a period (whole days, the total on every
// row, the branch's title and company, the customer's document), every paid invoice of a typed
// contract (a waived one in neither), and the cemetery's services of a plan contract split in their
// two shares.
#include "app/localizadores/ufrmLocalizaContrato.h"
#include "billing/ufrmLocalizaQuorvanel.h"
#include "reports/RelatoriosDeTeste.h"
#include "reports/ufrmExtratoPagamento.h"
#include "reports/ufrmExtratoPagamentoObrimTotal.h"
#include "reports/ufrmImpExtratoGeral.h"
#include "support/TeclasDeTeste.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Fixture shared by the three statement windows. SetUp plants contract 555 with six invoices whose
// payment moments surround the period 01/03 to 10/03/2025, and two branches, one complete and one
// nearly empty. The tests put their own sales or plan contracts on top and compare the text read
// from the preview.
class ExtratosDePagamento : public RelatoriosDeTeste {
protected:
    void SetUp() override {
        RelatoriosDeTeste::SetUp();
        // The clock stands at 15:00 while one invoice below is paid at 23:30 of the same day, so
        // the period's end is tested as the end of the day and not as the present moment. The
        // printed date also comes from here.
        defineAgora(QDateTime(QDate(2025, 3, 10), QTime(15, 0)));
        const int empresa = insere("INSERT INTO tbgEmpresa (nmRazaoSocial) VALUES ('Parque Ostrevia Ltda') RETURNING idEmpresa");
        const int fortaleza = cidade("Fortaleza", estado("CE"));
        const int ruaDaFilial = rua("Av. Central", bairro("Aldeota", fortaleza));
        // Any bytes will do as the logo, since the test compares them with what reaches the report
        // and does not draw them.
        const int logo = insere("INSERT INTO tbgImagem (imagem2) VALUES (:i) RETURNING idImagem", {{"i", QByteArray("logo-ostrevia")}});
        // The keys 128 and 149 are given, not drawn from the sequence, so the tests can name them.
        // The printed titles, "Quorvanel Parque Ostrevia" and "Memorial Calventa", are not stored
        // in any column planted here.
        insere("INSERT INTO tbgFilial (idFilial, nmFilial, idEmpresa, idLogradouro, nnEndereco, cdCNPJ, cdTelefones, idImagemLogo) "
               "VALUES (128, 'OSTREVIA', :e, :r, '900', '11222333000181', '85 3333-4444', :l) RETURNING idFilial",
               {{"e", empresa}, {"r", ruaDaFilial}, {"l", logo}});
        // A branch without company or address: its statements still print.
        insere("INSERT INTO tbgFilial (idFilial, nmFilial) VALUES (149, 'CALVENTA') RETURNING idFilial");
        const int titular = insere("INSERT INTO tbgPessoa (nmPessoa, flPessoaFisica) VALUES ('Ana Titular', 1) RETURNING idPessoa");
        insere("INSERT INTO tbgPessoaFisica (idPessoa, cdCPF) VALUES (:p, '11144477735') RETURNING idPessoa", {{"p", titular}});
        // The complement "Casa 2" is expected in the address of the payment statement but not in
        // that of the general statement, which prints the same address without it.
        idContrato = contrato(555, titular, 128, rua("Rua das Flores", bairro("Centro", fortaleza)),
                              {{"dsComplementoEndereco", "Casa 2"}});
        const int c = carne(idContrato, 2025);
        // Takes day before month, with the year fixed at 2025. It builds due dates as well as
        // payment moments.
        const auto pago = [](int dia, int mes, int h, int m) { return QDateTime(QDate(2025, mes, dia), QTime(h, m)); };
        // The fields are reference, due date, value, payment moment, paid value and, optionally,
        // the deleted mark. The payment moment is what decides whether an invoice falls in the
        // period.
        faturaDoCarne(c, {"02/2025", pago(5, 2, 0, 0), "100", pago(28, 2, 23, 59), "100"});     // before the period
        faturaDoCarne(c, {"04/2025", pago(5, 4, 0, 0), "50.25", pago(10, 3, 23, 30), "50.25"});  // the last day, at night
        faturaDoCarne(c, {"03/2025", pago(5, 3, 0, 0), "100.5", pago(1, 3, 0, 0), "100.5"});    // the first moment
        // Midnight of the 11th is the first instant outside a period that ends on the 10th.
        // Together with the payment at 23:30 it fixes the upper bound from both sides.
        faturaDoCarne(c, {"05/2025", pago(5, 5, 0, 0), "70", pago(11, 3, 0, 0), "70"});          // the day after
        faturaDoCarne(c, {"06/2025", pago(5, 6, 0, 0), "80", pago(5, 3, 10, 0), "80", 1});       // deleted
        dispensa(faturaDoCarne(c, {"07/2025", pago(5, 7, 0, 0), "60"}), pago(5, 3, 11, 0));      // waived: no payment
    }

    // The payment statement of the row the locator finds, over the period typed.
    QString extratoDePagamento(const std::function<void(TfrmLocalizaQuorvanel&)>& busca, const QString& de, const QString& ate,
                               TfrmExtratoPagamento*& janela) {
        // The answer to the locator is set before the window is created, because the window asks
        // for the contract while it opens. The search is captured by value, so the handler holds
        // its own copy.
        dialogos->aoAbrirModal([busca](QDialog& d) {
            // The cast to a reference throws if some other dialog opens first, so a wrong window
            // cannot be taken for the locator.
            auto& l = dynamic_cast<TfrmLocalizaQuorvanel&>(d);
            busca(l);
            l.btnLocaliza->click();
            // The choice is confirmed only when the search found a row. A search without result
            // ends as a cancel, and the label checks in the test then show it.
            return l.qry.isOpen() && !l.qry.isEmpty() ? qrv::ui::mrOk : qrv::ui::mrCancel;
        });
        // The fixture owns the window so that the pointer handed to the caller stays valid after
        // the return. A second call in the same test would destroy the first window and leave its
        // pointer dangling.
        m_pagamento = abre<TfrmExtratoPagamento>("TfrmExtratoPagamento");
        janela = m_pagamento.get();
        janela->edtDataInicial->setText(de);
        janela->edtDataFinal->setText(ate);
        QString texto;
        // Set before the click, which is what produces the preview and fills the text.
        leAoVisualizar(janela->frxReport, texto);
        janela->btnVisualiza->click();
        return texto;
    }
    static void porContrato(TfrmLocalizaQuorvanel& l, const QString& codigo) {
        l.cmbLocalizaPor->setCurrentText("Contrato");
        l.EdtLocaliza->setText(codigo);
    }

    int idContrato = 0;
    std::unique_ptr<TfrmExtratoPagamento> m_pagamento;
};

TEST_F(ExtratosDePagamento, PagamentosDoContratoNoPeriodoDeDiasInteiros) {
    TfrmExtratoPagamento* j = nullptr;
    // The period applies to the payment, not to the due date: invoice 04/2025 falls due on 5
    // April, outside the span, and is listed because it was paid on 10 March.
    const QString texto = extratoDePagamento([](auto& l) { porContrato(l, "555"); }, "01/03/2025", "10/03/2025", j);
    EXPECT_EQ(j->lblContrato->text(), "555");
    EXPECT_EQ(j->lblTitular->text(), "Ana Titular");
    EXPECT_EQ(j->lblTipo->text(), "Manutenção");
    confereLayout(j->frxReport, "ExtratoPagamento.fr3");
    // In order of due date, the payment at midnight that opens the period and the one late on its last day.
    EXPECT_TRUE(texto.contains("03/2025 05/03/2025 01/03/2025 À VISTA 100,50 04/2025 05/04/2025 10/03/2025 À VISTA 50,25")) << texto.toStdString();
    // Each is absent for its own reason: paid before the period, paid after it, deleted, and
    // waived without a payment.
    for (const char* fora : {"02/2025", "05/2025", "06/2025", "07/2025"}) EXPECT_FALSE(texto.contains(fora)) << fora;
    // The two listed payments, 100,50 + 50,25. An excluded invoice let into the sum would show
    // here even if its row were not printed.
    EXPECT_TRUE(texto.contains("Total Pago: 150,75")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Da Manuntenção do Contrato Nº 555")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("CPF: 11144477735")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Rua das Flores 120 - Centro - Casa 2 - Fortaleza - CE")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Quorvanel Parque Ostrevia PARQUE OSTREVIA LTDA - CNPJ 11.222.333/0001-81")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Av. Central, 900 - Aldeota - Fortaleza - CE - 85 3333-4444")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("10 de março de 2025")) << texto.toStdString();
    // The report variable tells what was chosen: 1 for a contract, 2 for a sale, 0 when nothing
    // was chosen, as the other tests check.
    EXPECT_EQ(j->frxReport.variable("ID"), "1");
    EXPECT_EQ(j->frxReport.variable("Usuario"), "Maria Operadora");
    // The total is the same on every row.
    const auto& ds = *j->frxReport.dataSet("Relatorio");
    // Asserted, not expected, because the lines below read row 1 directly.
    ASSERT_EQ(ds.rowCount(), 2);
    EXPECT_EQ(ds.value(1, ds.fieldIndex("TotalPago")).toString(), ds.value(0, ds.fieldIndex("TotalPago")).toString());
    EXPECT_EQ(ds.value(0, ds.fieldIndex("imagem2")).toByteArray(), QByteArray("logo-ostrevia"));  // the branch's logo
}

TEST_F(ExtratosDePagamento, VendaSemContratoSegueAFilialDaVenda) {
    const int comprador = insere("INSERT INTO tbgPessoa (nmPessoa, flPessoaFisica) VALUES ('Bruno Empresa', 0) RETURNING idPessoa");
    insere("INSERT INTO tbgPessoaJuridica (idPessoa, cdCNPJ) VALUES (:p, '11222333000181') RETURNING idPessoa", {{"p", comprador}});
    // The call is qualified because the new variable has the same name as the method and already
    // hides it inside its own initialiser. The 0 stands for no contract.
    const int venda = RelatoriosDeTeste::venda(8801, 0, comprador);
    // Moves the sale to the branch without company, address or logo, which is the one the
    // statement must follow when there is no contract.
    altera("qrvVenda", "idVenda", venda, {{"idFilial", 149}});
    const int pix = insere("INSERT INTO tbgFormaPagamento (nmFormaPagamento) VALUES ('PIX') RETURNING idFormaPagamento");
    const int f = faturaDaVenda(venda, {"001", QDateTime(QDate(2025, 3, 2), QTime(0, 0)), "300", QDateTime(QDate(2025, 3, 2), QTime(9, 0)), "300"});
    // Gives the payment a named form, which the row prints as PIX; the contract invoices of the
    // fixture, which set none, print "À VISTA".
    insere("UPDATE qrvFaturaVenda SET idFormaPagamento = :fp WHERE idFatura = :f RETURNING idFatura", {{"fp", pix}, {"f", f}});

    TfrmExtratoPagamento* j = nullptr;
    const QString texto = extratoDePagamento(
        [](TfrmLocalizaQuorvanel& l) {
            l.findChild<QRadioButton*>("rbVenda")->setChecked(true);
            l.cmbLocalizaPor->setCurrentText("Cod. Venda");
            l.EdtLocaliza->setText("8801");
        },
        "01/03/2025", "31/03/2025", j);
    // A sale without a contract leaves the contract label empty; the sale's number appears in the
    // printed text instead.
    EXPECT_EQ(j->lblContrato->text(), "");
    EXPECT_EQ(j->lblTitular->text(), "Bruno Empresa");
    EXPECT_EQ(j->lblTipo->text(), "Venda");
    // Without the branch's company or address, nor the buyer's address, the statement still prints.
    EXPECT_TRUE(texto.contains("Memorial Calventa")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Da Venda Nº 8801")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("001 02/03/2025 02/03/2025 PIX 300,00")) << texto.toStdString();
    // The buyer is a company, so the document comes from the table of legal persons and is
    // labelled CNPJ where a natural person has CPF.
    EXPECT_TRUE(texto.contains("CNPJ: 11222333000181")) << texto.toStdString();
    EXPECT_EQ(j->frxReport.variable("ID"), "2");
    const auto& ds = *j->frxReport.dataSet("Relatorio");
    ASSERT_GT(ds.rowCount(), 0);
    EXPECT_TRUE(ds.value(0, ds.fieldIndex("imagem2")).isNull());  // a branch without a logo
}

TEST_F(ExtratosDePagamento, DatasInvalidasNaoAbremOExtrato) {
    const struct {
        const char* de;
        const char* ate;
        const char* mensagem;
    } casos[] = {
        {"  /  /    ", "10/03/2025", "A Data Inicial digitada é inválida!"},
        {"31/02/2025", "10/03/2025", "A Data Inicial digitada é inválida!"},
        {"01/03/2025", "  /  /    ", "A Data Final digitada é inválida!"},
    };
    // The locator is cancelled, so the window opens with no key. The date checks must work in that
    // state too.
    dialogos->aoAbrirModal([](QDialog&) { return qrv::ui::mrCancel; });  // no contract chosen
    auto j = abre<TfrmExtratoPagamento>("TfrmExtratoPagamento");
    EXPECT_EQ(j->lblContrato->text(), "");
    for (const auto& c : casos) {
        // Clears the previous case's message, or a case that showed none would pass on the text
        // left by the one before.
        dialogos->limpa();
        j->edtDataInicial->setText(c.de);
        j->edtDataFinal->setText(c.ate);
        j->btnVisualiza->click();
        EXPECT_EQ(dialogos->ultimaMensagem(), QString::fromUtf8(c.mensagem)) << c.de << " " << c.ate;
        EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Erro);
        EXPECT_EQ(dialogos->modaisPendentes(), 0);
    }
    // Without a choice the statement of key 0 is empty, not an error.
    QString texto;
    // Set only now, after the refused dates, since none of those clicks is expected to reach a
    // preview.
    leAoVisualizar(j->frxReport, texto);
    j->edtDataInicial->setText("01/03/2025");
    j->edtDataFinal->setText("10/03/2025");
    j->btnVisualiza->click();
    // The report still runs, but key 0 matches nothing and the data set has no rows.
    EXPECT_EQ(j->frxReport.dataSet("Relatorio")->rowCount(), 0);
    EXPECT_EQ(j->frxReport.variable("ID"), "0");
}

TEST_F(ExtratosDePagamento, ExtratoGeralDoContratoDigitado) {
    // A plot sale of the same contract paid earlier: the kinds group before the due dates.
    const int v = RelatoriosDeTeste::venda(9100, idContrato, 0);
    faturaDaVenda(v, {"001", QDateTime(QDate(2024, 1, 5), QTime(0, 0)), "900", QDateTime(QDate(2024, 1, 5), QTime(9, 0)), "900"});
    // The invoice is found by its value: 900 is used by no other invoice planted for this test.
    // The new type is what puts it in the group "Parcela de venda de jazigo".
    insere("UPDATE cntFatura SET idTipoFatura = 11 WHERE vlFatura = 900 RETURNING idFatura");
    auto j = abre<TfrmImpExtratoGeral>("TfrmImpExtratoGeral");
    const struct {
        const char* codigo;
        const char* mensagem;
    } recusas[] = {
        {"", "Informe um Contrato!"},
        {"556", "O Contrato informado NÃO existe! Informe um contrato válido."},
        {"55a", "O Contrato informado NÃO existe! Informe um contrato válido."},
    };
    for (const auto& r : recusas) {
        dialogos->limpa();
        j->edtContrato->setText(r.codigo);
        // Enter in the field starts the search, and for a valid contract it goes straight on to
        // the preview, with no button to press.
        teste::enter(j->edtContrato);
        EXPECT_EQ(dialogos->ultimaMensagem(), QString::fromUtf8(r.mensagem)) << r.codigo;
        EXPECT_EQ(dialogos->modaisPendentes(), 0) << r.codigo;
    }
    QString texto;
    leAoVisualizar(j->frxReport, texto);
    j->edtContrato->setText("555");
    teste::enter(j->edtContrato);
    confereLayout(j->frxReport, "Extrato.fr3");
    // No period applies here, so 02/2025 and 05/2025, left out of the payment statement, are
    // listed. The sale's invoice fell due in January 2024, before all the others, and still comes
    // last because the kinds are grouped first.
    EXPECT_TRUE(texto.contains("Parcela de manutenção 02/2025 05/02/2025 28/02/2025 100,00 03/2025 05/03/2025 01/03/2025 100,50 "
                               "04/2025 05/04/2025 10/03/2025 50,25 05/2025 05/05/2025 11/03/2025 70,00 "
                               "Parcela de venda de jazigo 001 05/01/2024 05/01/2024 900,00"))
        << texto.toStdString();
    // Deleted and waived invoices stay out of this statement as well.
    for (const char* fora : {"06/2025", "07/2025"}) EXPECT_FALSE(texto.contains(fora)) << fora << "\n" << texto.toStdString();
    EXPECT_TRUE(texto.contains("Av. Central, 900 Fortaleza-CE - 85 3333-4444")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Rua das Flores 120 - Centro - Fortaleza - CE")) << texto.toStdString();
}

TEST_F(ExtratosDePagamento, ServicosDoPlanoComAsDuasPartes) {
    const int titular = insere("INSERT INTO tbgPessoa (nmPessoa, flPessoaFisica) VALUES ('Carlos Plano', 1) RETURNING idPessoa");
    // The plan contract has the key of the concession contract 555: the total paid is the plan's own, and
    // the concession booklets under the same key (paid 220,75 in March) never count.
    const int plano = insere("INSERT INTO cntContrato (idContrato, cdContrato, idPessoa, idFilial) VALUES (:id, 7001, :p, 128) "
                             "RETURNING idContrato",
                             {{"id", idContrato}, {"p", titular}});
    // The second argument marks the service as the cemetery's own; only those may appear in this
    // statement. The name also serves as the description.
    const auto servico = [this](const char* nome, int doCemiterio) {
        return insere("INSERT INTO cntServico (nmServico, dsServico, flQuorvanel) VALUES (:n, :n, :q) RETURNING idServico",
                      {{"n", nome}, {"q", doCemiterio}});
    };
    const int manutencao = servico("Manutenção", 1), cremacao = servico("Cremação", 1), assistencia = servico("Assistência", 0);
    // Creates an invoice with a face value of 20 and hangs it directly on the plan contract, with
    // no booklet between. The paid amount and the deleted mark vary, so each exclusion can be
    // tested alone.
    const auto faturaDoPlano = [&](const char* ref, const QDateTime& pago, const char* vlPago, int excluida) {
        const int f = fatura({ref, QDateTime(QDate(2025, 3, 1), QTime(0, 0)), "20", pago, vlPago, excluida, 2});
        insere("UPDATE cntFatura SET idContrato = :c WHERE idFatura = :f RETURNING idFatura", {{"c", plano}, {"f", f}});
        return f;
    };
    // Adds one service to an invoice. An invoice may hold several, and each of the cemetery's
    // becomes a printed row of its own.
    const auto parte = [this](int idFatura, int idServico, const char* valor) {
        insere("INSERT INTO cntServicoFatura (idFatura, idServico, vlServico) VALUES (:f, :s, :v) RETURNING idServicoFatura",
               {{"f", idFatura}, {"s", idServico}, {"v", valor}});
    };
    // The paid 10,05 equals the two cemetery services, 10 + 0,05. The third service, worth 5, is
    // outside that amount and must change neither the rows nor the total.
    const int paga = faturaDoPlano("03/2025", QDateTime(QDate(2025, 3, 4), QTime(8, 0)), "10.05", 0);
    parte(paga, manutencao, "10");
    parte(paga, cremacao, "0.05");  // 0,035 and 0,015 round up to the cent
    parte(paga, assistencia, "5");  // not the cemetery's
    parte(faturaDoPlano("02/2025", QDateTime(QDate(2025, 3, 4), QTime(8, 0)), "20", 1), manutencao, "20");  // deleted
    // It has a payment moment inside the period but an amount of zero, so the amount, not the date
    // alone, has to rule it out.
    parte(faturaDoPlano("01/2025", QDateTime(QDate(2025, 3, 4), QTime(8, 0)), "0", 0), manutencao, "30");   // nothing paid
    // The locator's answer is prepared first, because the window already shows contract 7001 once
    // it has opened.
    localizaContratoDoPlano("7001");
    auto j = abre<TfrmExtratoPagamentoObrimTotal>("TfrmExtratoPagamentoObrimTotal");
    EXPECT_EQ(j->lblContrato->text(), "7001");
    EXPECT_EQ(j->lblTitular->text(), "Carlos Plano");
    j->edtDataInicial->setText("01/03/2025");
    j->edtDataFinal->setText("31/03/2025");
    QString texto;
    leAoVisualizar(j->frxReport, texto);
    j->btnVisualiza->click();
    confereLayout(j->frxReport, "ExtratoPagamentoObrimTotal.fr3");
    // Each row shows the service's value and its shares of 70% and 30%: 10,00 gives 7,00 and 3,00.
    // For 0,05 the shares print as 0,04 and 0,02, each rounded by itself, so they add up to a cent
    // more than the value. Cremação comes before Manutenção although it was added later.
    EXPECT_TRUE(texto.contains("03/2025 01/03/2025 04/03/2025 Cremação 0,05 0,04 0,02 "
                               "03/2025 01/03/2025 04/03/2025 Manutenção 10,00 7,00 3,00"))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains("Assistência")) << texto.toStdString();
    // This covers two things: the deleted invoice's service of 20, and the face value of 20 that
    // the paid invoice also has, which the statement does not print.
    EXPECT_FALSE(texto.contains("20,00")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("30,00")) << texto.toStdString();
    // What was paid on the plan's own invoice. Mixing in the concession contract's booklets, which
    // share the key, would add 220,75 to it.
    EXPECT_TRUE(texto.contains("Total Pago no Período: 10,05")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Da Manuntenção do Contrato Nº 7001 Carlos Plano")) << texto.toStdString();
    EXPECT_EQ(j->frxReport.variable("Usuario"), "Maria Operadora");
}

}  // namespace
