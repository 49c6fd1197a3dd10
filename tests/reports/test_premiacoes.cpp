// The pay bands of the awards and their reports: the collector rates and the agreement-received bands
// kept through their windows (what makes a look-up ambiguous is refused), the collector award (rates
// by kind, band and collector kind, the manager's share rounded to the cent, summaries equal to the
// detail, a receipt page per collector and per branch), the agreement-received allowance and the
// recovery award with its two parameters.
#include "reports/Premiacoes.h"
#include "reports/RelatoriosDeTeste.h"
#include "reports/ufrmCadComissaoCobrador.h"
#include "reports/ufrmCadFatorComissaoAcordoRecebido.h"
#include "reports/ufrmImpComissaoAcordoRecebido.h"
#include "reports/ufrmImpComissaoCobrador.h"
#include "reports/ufrmImpPremiacaoResgate.h"
#include "reports/ufrmParametrosPremiacaoAcordoRecebido.h"

#include "platform/ui/FloatEdt.h"
#include "platform/ui/IntegerEdt.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

using qrv::Money;

TEST(PercentualNoCentavo, RoundsOnceHalfAwayFromZero) {
    // The percentage is applied to the base and the result is rounded to whole cents, then printed
    // with four places. In the last case 3 % of 333,3333 is 9,999999, which becomes 10,00.
    const struct {
        const char* base;
        const char* percentual;
        const char* esperado;
    } casos[] = {
        {"3.75", "10", "0.3800"},       // 3 x 1,25 at 10 %: 0,375
        {"2.50", "10", "0.2500"},
        {"1000.00", "5", "50.0000"},
        {"1000.01", "7", "70.0000"},    // 70,0007
        {"0.0050", "100", "0.0100"},    // half a cent goes up
        {"0.3749", "100", "0.3700"},    // no rounding to four places first
        {"333.3333", "3", "10.0000"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(qrv::relatorios::PercentualNoCentavo(*Money::parse(c.base), *Money::parse(c.percentual)).toDbString(), c.esperado)
            << c.base << " @ " << c.percentual;
}

namespace {

// Common ground of the award tests: a fixed clock, the menu codes of the logged user and the short
// cuts for reading messages and previews. The fixtures further down extend it with their own
// branches, people and rates.
class Premiacoes : public RelatoriosDeTeste {
protected:
    void SetUp() override {
        RelatoriosDeTeste::SetUp();
        // Two defaults hang on this date: the report windows open on 01/12/2024 to 31/12/2024, and
        // a new agreement band proposes the whole of 2024.
        defineAgora(QDateTime(QDate(2024, 12, 10), QTime(9, 0)));
        local->Permissoes << "23247" << "23282" << "23310";
    }
    // The data page's message after a refused save, and the record left on it.
    QString mensagem() const { return dialogos->ultimaMensagem(); }
    // The fixed hour of 10:00 matters at the end of a period: an invoice paid on `dia(31, 12)` is
    // later than midnight of that day and must still be counted.
    static QDateTime dia(int d, int m, int a = 2024) { return QDateTime(QDate(a, m, d), QTime(10, 0)); }
    // The report and its button are parameters because several windows share this helper. The
    // reader is armed first, since the click runs the preview that fills the text.
    QString visualiza(qrv::report::Report& r, QPushButton* botao) {
        QString t;
        leAoVisualizar(r, t);
        botao->click();
        return t;
    }
};

// ---- Collector rates register -------------------------------------------------------------------

TEST_F(Premiacoes, CollectorRatesSaveByKindAndRefuseWhatWouldMatchTwice) {
    TfrmCadComissaoCobrador j;
    j.show();
    EXPECT_EQ(j.windowTitle(), QString::fromUtf8("Comissões dos Cobradores"));
    // A new rate starts as maintenance, whatever was shown before.
    j.tbtInclui->click();
    j.cbbTipoComissao->setCurrentIndex(1);
    // The plot kind swaps the fields on the page: the quantity band appears and the plan flags
    // disappear.
    EXPECT_TRUE(j.edtQtdDe->isVisibleTo(&j));
    EXPECT_FALSE(j.chkAnual->isVisibleTo(&j));
    j.tbtCancela->click();
    j.tbtInclui->click();
    EXPECT_EQ(j.cbbTipoComissao->currentIndex(), 0);
    EXPECT_FALSE(j.edtQtdDe->isVisibleTo(&j));
    // A refused save keeps the record open, so the fields below complete this same inclusion and
    // the second save needs no new click on include.
    j.tbtGrava->click();
    EXPECT_EQ(mensagem(), QString::fromUtf8("Informe o Valor da Comissão!"));
    j.chkTipoCobrador->setChecked(true);
    j.chkAssociado->setChecked(true);
    j.edtVlComissao->SetValor(*Money::parse("1.25"));
    j.edtPorcentagem->SetValor(Money::fromInt(10));
    j.tbtGrava->click();
    // A maintenance rate has no band, and its two bounds are stored as NULL rather than 0.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvComissaoCobradorTaxas WHERE idTipoComissao = 0 AND flTulom = 1 AND flAssociado = 1 "
                    "AND flAnual = 0 AND qtdDe IS NULL AND qtdAte IS NULL").toInt(), 1);

    // Plot rates: the band before the value, plan flags never stored.
    const auto jazigo = [&](int de, int ate, const char* vl, bool tulom = false) {
        dialogos->limpa();
        j.tbtInclui->click();
        // The yearly flag is ticked while the page still shows maintenance, before the kind
        // changes. It is then hidden but set, and the count further down proves that it is stored
        // as 0.
        j.chkAnual->setChecked(true);
        j.cbbTipoComissao->setCurrentIndex(1);
        j.chkTipoCobrador->setChecked(tulom);
        j.edtQtdDe->SetValor(de);
        j.edtQtdAte->SetValor(ate);
        j.edtVlComissao->SetValor(*Money::parse(vl));
        j.tbtGrava->click();
        const QString m = mensagem();
        if (!m.isEmpty()) j.tbtCancela->click();
        return m;
    };
    // The value is filled in here, so only the missing upper bound can be refused. The next call
    // has a full band and no value.
    EXPECT_EQ(jazigo(100, 0, "3"), QString::fromUtf8("Informe a Qtd.  Até!"));
    EXPECT_EQ(jazigo(100, 199, "0"), QString::fromUtf8("Informe o Valor da Comissão!"));
    EXPECT_EQ(jazigo(100, 199, "3"), "");
    EXPECT_EQ(jazigo(200, 299, "4"), "");
    // 150 to 250 crosses both agency bands, 100 to 199 and 200 to 299, and is accepted because the
    // collector kind is part of what makes two rates clash.
    EXPECT_EQ(jazigo(150, 250, "4", true), "");  // another collector kind: no clash
    EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvComissaoCobradorTaxas WHERE idTipoComissao = 1 AND flAnual = 0 AND flAssociado = 0").toInt(), 3);

    // What would make the award find two rates, each refused with the clash named.
    const struct {
        const char* caso;
        std::function<QString()> tenta;
        const char* trecho;
    } recusas[] = {
        {"second maintenance rate of the same set",
         [&] {
             // The flags repeat the maintenance rate saved above and only the amount differs, 2,00
             // against 1,25. The clash is decided by kind and flags, not by the value.
             dialogos->limpa();
             j.tbtInclui->click();
             j.chkTipoCobrador->setChecked(true);
             j.chkAssociado->setChecked(true);
             j.edtVlComissao->SetValor(Money::fromInt(2));
             j.tbtGrava->click();
             const QString m = mensagem();
             j.tbtCancela->click();
             return m;
         },
         "Já existe a taxa de manutenção nº"},
        {"overlapping plot band", [&] { return jazigo(150, 250, "5"); }, "cruza a faixa de 100 a 199"},
        {"bounds inverted", [&] { return jazigo(400, 300, "5"); }, "O Valor De (400) é maior que o Até (300)"},
    };
    // The attempts are stored as functions and run here one at a time, each finishing with its
    // record cancelled, because they all use the same window. The second one crosses two agency
    // bands, and the check looks for the first of them in the message.
    for (const auto& r : recusas) EXPECT_TRUE(r.tenta().contains(QString::fromUtf8(r.trecho))) << r.caso << ": " << mensagem().toStdString();
    // One maintenance rate and three plot rates remain, so no refused attempt left a row behind.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvComissaoCobradorTaxas").toInt(), 4);

    // The search: any text with MANU lists the maintenance rates, anything else the plot ones.
    const auto busca = [&](int coluna, const QString& texto) {
        j.cmbLocalizaPor->setCurrentIndex(coluna);
        j.EdtTextoLocaliza->setText(texto);
        j.BtnLocaliza->click();
        return j.QRY.recordCount();
    };
    EXPECT_EQ(busca(0, QString::fromUtf8("manutenção")), 1);
    EXPECT_EQ(busca(0, "x"), 3);
    // The two Tulom rows are the maintenance rate and the 150 to 250 band. The agency search finds
    // the other two, typed without the accent.
    EXPECT_EQ(busca(1, "Tulom"), 2);
    EXPECT_EQ(busca(1, "agencia"), 2);
}

TEST_F(Premiacoes, CollectorRatesListTwentyFiveAndAUserWithoutTheMenuCodeCannotInclude) {
    // The bands are 0 to 99, 100 to 199 and so on up to 2900 to 2999, so none crosses another.
    // They are written straight to the table, five more than the opening list shows.
    for (int i = 0; i < 30; ++i)
        insere("INSERT INTO qrvComissaoCobradorTaxas (idTipoComissao, flTulom, qtdDe, qtdAte, vlComissao, prComissao) "
               "VALUES (1, 0, :de, :ate, 1, 0) RETURNING idComissao",
               {{"de", i * 100}, {"ate", i * 100 + 99}});
    {
        TfrmCadComissaoCobrador j;
        j.show();
        EXPECT_EQ(j.QRY.recordCount(), 25);
        j.cmbLocalizaPor->setCurrentIndex(0);
        j.EdtTextoLocaliza->setText("jazigo");
        j.BtnLocaliza->click();
        // The limit of 25 belongs to the list shown on opening; a search brings all 30 matches.
        EXPECT_EQ(j.QRY.recordCount(), 30);
        // A maintenance row shows 0 in both band edits.
        insere("INSERT INTO qrvComissaoCobradorTaxas (idTipoComissao, flTulom, vlComissao, prComissao) VALUES (0, 1, 2, 5) RETURNING idComissao");
        j.EdtTextoLocaliza->setText("manu");
        j.BtnLocaliza->click();
        j.tbtAltera->click();
        // The bounds are NULL in this row, and the edits show them as 0.
        EXPECT_EQ(j.edtQtdDe->Valor(), 0);
        EXPECT_EQ(j.edtQtdAte->Valor(), 0);
        EXPECT_TRUE(j.chkTipoCobrador->isChecked());
    }
    // The codes are removed after the first window has gone out of scope, and a new window is
    // opened to meet the empty list. The refusal comes at the click on include, and the save
    // button stays disabled because no record was opened.
    local->Permissoes.clear();
    TfrmCadComissaoCobrador j;
    j.show();
    j.tbtInclui->click();
    EXPECT_EQ(mensagem(), QString::fromUtf8("Sem permissão para Incluir nesta janela!"));
    EXPECT_FALSE(j.tbtGrava->isEnabled());
}

// ---- Agreement bands register --------------------------------------------------------------------

TEST_F(Premiacoes, AgreementBandsSaveWithTheirYearAndRefuseOverlapsOfOneKind) {
    TfrmCadFatorComissaoAcordoRecebido j;
    j.show();
    // Tries to include one band and returns the refusal, or an empty text when it was saved. Dates
    // left out keep the proposed ones, and `jazigo` chooses the kind. As in the plot rates,
    // messages are cleared before and a refused record is cancelled after.
    const auto faixa = [&](const char* de, const char* ate, const char* fator, bool jazigo = false, const QString& inicio = {},
                           const QString& fim = {}) {
        dialogos->limpa();
        j.tbtInclui->click();
        // This is checked on each call, so it also proves that the 2025 or 2026 dates typed for
        // one band do not linger into the next inclusion.
        EXPECT_EQ(j.edtInicio->text(), "01/01/2024");
        EXPECT_EQ(j.edtFinal->text(), "31/12/2024");
        if (!inicio.isEmpty()) j.edtInicio->setText(inicio);
        if (!fim.isEmpty()) j.edtFinal->setText(fim);
        j.edtValorInicial->SetValor(*Money::parse(de));
        j.edtValorAte->SetValor(*Money::parse(ate));
        j.edtFator->SetValor(*Money::parse(fator));
        (jazigo ? j.rbJazigo : j.rbManutencao)->setChecked(true);
        j.tbtGrava->click();
        const QString m = mensagem();
        if (!m.isEmpty()) j.tbtCancela->click();
        return m;
    };
    // Both the upper value's and the factor's refusals are reached with the proposed dates, so the
    // date check cannot be what stops them.
    EXPECT_EQ(faixa("0", "0", "5"), "Informe o Valor Final!");
    EXPECT_EQ(faixa("0", "1000", "0"), "Informe o Fator!");
    EXPECT_EQ(faixa("0", "1000", "5", false, "31/02/2024"), QString::fromUtf8("A Data Inicial é inválida!"));
    EXPECT_EQ(faixa("0", "1000", "5"), "");
    // The band starts one cent above the end of the previous one. Both bounds belong to their
    // band, so starting at 1000,00 would make that amount match twice.
    EXPECT_EQ(faixa("1000.01", "5000", "7"), "");
    EXPECT_EQ(faixa("0", "1000", "3", true), "");                                   // the other kind
    EXPECT_EQ(faixa("500", "800", "2", false, "01/01/2025", "31/12/2025"), "");     // another period
    // The three attempts run while this table is being filled, in the order written, so the loop
    // below only compares messages already collected. The first crosses 0 to 1.000,00 in the
    // second half of 2024: a clash needs both the amounts and the periods to meet.
    const struct {
        const char* caso;
        QString mensagem;
        const char* trecho;
    } recusas[] = {
        {"overlapping band and period", faixa("900", "1200", "6", false, "01/06/2024", "30/06/2025"), "cruza a faixa de 0,00 a 1.000,00"},
        {"lower value above the upper", faixa("2000", "1500", "6", false, "01/01/2026", "31/12/2026"), "maior que o Valor Até"},
        {"start after end", faixa("0", "100", "6", false, "01/01/2027", "31/12/2026"), "é posterior ao fim"},
    };
    for (const auto& r : recusas) EXPECT_TRUE(r.mensagem.contains(QString::fromUtf8(r.trecho))) << r.caso << ": " << r.mensagem.toStdString();
    EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvFatorComissaoAcordo").toInt(), 4);
    // Altering a band to the values it has is no clash with itself.
    j.cmbLocalizaPor->setCurrentIndex(0);
    // The amount is typed in the Brazilian form, with a dot for thousands and a comma for cents,
    // and finds the band that starts at 1000.01.
    j.EdtTextoLocaliza->setText("1.000,01");
    j.BtnLocaliza->click();
    ASSERT_EQ(j.QRY.recordCount(), 1);
    j.tbtAltera->click();
    j.edtFator->SetValor(*Money::parse("7.5"));
    // The messages are cleared right before saving, so the empty message below means that this
    // save was accepted.
    dialogos->limpa();
    j.tbtGrava->click();
    EXPECT_EQ(mensagem(), "");
    // Only the altered band starts above 1000, so the query reads back the factor just saved.
    EXPECT_EQ(Money::fromVariant(valor("SELECT prFator FROM qrvFatorComissaoAcordo WHERE vlDe > 1000")).toPtBr(), "7,50");
    // The search by the initial value's digits: "5" finds 500,00 only.
    j.EdtTextoLocaliza->setText("5");
    j.BtnLocaliza->click();
    // One row also shows that the upper value is not searched: the band that ends in 5.000,00 is
    // not found by the 5.
    EXPECT_EQ(j.QRY.recordCount(), 1);
}

// ---- Collector award -------------------------------------------------------------------------------

class PremiacaoCobrador : public Premiacoes {
protected:
    // Builds one collector on each side of the rates: Ana belongs to NORTE and earns as Tulom,
    // Beto belongs to the agency branch and earns as agency. Ana has a CPF and a branch with an
    // address; Beto has neither, which the receipts must stand. A private and an associate
    // contract, with a booklet each, give the two maintenance kinds.
    void SetUp() override {
        Premiacoes::SetUp();
        const int ce = estado("CE");
        norte = filial("NORTE");
        agencia = filial("AGÊNCIA CENTRO", 1);
        altera("tbgFilial", "idFilial", norte, {{"idLogradouro", rua("Rua N", bairro("Centro", cidade("Fortaleza", ce)))}});
        associado = insere("INSERT INTO qrvPlanoManutencao (nmPlanoManutencao, flAssociado) VALUES ('Sócio', 1) RETURNING idPlanoManutencao");
        particular = insere("INSERT INTO qrvPlanoManutencao (nmPlanoManutencao, flAssociado) VALUES ('Particular', 0) RETURNING idPlanoManutencao");
        ana = cobradorDoGrupo("Ana Cobradora", "ana", norte, "12345678901");
        beto = cobradorDoGrupo("Beto Agente", "beto", agencia, {});
        // Caio gets a branch but no row in the collectors' group, so the invoices he writes off
        // must not enter the award.
        caio = usuario("Caio Caixa", "caio");
        altera("segUsuario", "idPessoa", caio, {{"idFilial", norte}});
        const int r = rua("Rua C", bairro("Aldeota", cidade("Caucaia", ce)));
        cPart = contrato(1001, pessoa("Titular P"), norte, r, {{"idPlanoManutencao", particular}});
        cSocio = contrato(1002, pessoa("Titular S"), norte, r, {{"idPlanoManutencao", associado}});
        carnePart = carne(cPart, 2024);
        carneSocio = carne(cSocio, 2024);
        lote = item("Lote Simples", {{"flJazigo", 1}});
        gaveta = item("Gaveta Dupla", {{"flJazigo", 1}});
        // The arguments are kind, Tulom, yearly, associate, value per invoice and the manager's
        // percentage. That percentage is taken on the collector's award, not on the amount
        // received.
        taxa(0, 1, 0, 0, "1.25", "10");  // Tulom, monthly, private
        taxa(0, 1, 1, 1, "5.00", "10");  // Tulom, yearly, associate
        taxa(0, 0, 0, 0, "1.00", "50");  // agency, monthly, private
        // Plot bands are matched on the amount of the invoice, and their manager's percentage is
        // 0, so plots pay the collector alone.
        insere("INSERT INTO qrvComissaoCobradorTaxas (idTipoComissao, flTulom, qtdDe, qtdAte, vlComissao, prComissao) VALUES "
               "(1, 1, 100, 199, 3, 0) RETURNING idComissao");
        insere("INSERT INTO qrvComissaoCobradorTaxas (idTipoComissao, flTulom, qtdDe, qtdAte, vlComissao, prComissao) VALUES "
               "(1, 1, 200, 299, 4, 0) RETURNING idComissao");
    }
    // Creates a user, gives him a home branch and puts him in the group whose members are listed
    // as collectors. The home branch decides whether he earns as Tulom or as agency. An invalid
    // `cpf` skips the row that would hold it, which is how Beto ends up without one.
    int cobradorDoGrupo(const QString& nome, const QString& login, int idFilial, const QVariant& cpf) {
        const int id = usuario(nome, login);
        altera("segUsuario", "idPessoa", id, {{"idFilial", idFilial}});
        insere("INSERT INTO segUsuarioGrupo (idPessoa, idGrupo) VALUES (:p, 83) RETURNING idPessoa", {{"p", id}});
        if (cpf.isValid()) insere("INSERT INTO tbgPessoaFisica (idPessoa, cdCPF) VALUES (:p, :c) RETURNING idPessoa", {{"p", id}, {"c", cpf}});
        return id;
    }
    // Writes straight to the table and so skips the clash check of the register. One test depends
    // on this to create two rates that match the same invoice.
    void taxa(int tipo, int tulom, int anual, int assoc, const char* vl, const char* pr) {
        insere("INSERT INTO qrvComissaoCobradorTaxas (idTipoComissao, flTulom, flAnual, flAssociado, vlComissao, prComissao) "
               "VALUES (:t, :tu, :an, :as, :vl, :pr) RETURNING idComissao",
               {{"t", tipo}, {"tu", tulom}, {"an", anual}, {"as", assoc}, {"vl", vl}, {"pr", pr}});
    }
    // A booklet invoice written off by `quem` at the branch `onde`.
    int baixa(int idCarne, const QString& ref, const char* vl, int quem, int onde, const QDateTime& pago, int excluida = 0) {
        const int id = faturaDoCarne(idCarne, {ref, pago, vl, pago, vl, excluida});
        altera("cntFatura", "idFatura", id, {{"idPessoaBaixa", quem}, {"idFilialBaixa", onde}});
        return id;
    }
    // The sale counterpart of `baixa`, for invoices that hang on a sale instead of a booklet.
    int baixaVenda(int idVenda, const char* vl, int quem, int onde, const QDateTime& pago) {
        const int id = faturaDaVenda(idVenda, {"01/2024", pago, vl, pago, vl});
        altera("cntFatura", "idFatura", id, {{"idPessoaBaixa", quem}, {"idFilialBaixa", onde}});
        return id;
    }
    std::unique_ptr<TfrmImpComissaoCobrador> janela() { return abre<TfrmImpComissaoCobrador>("TfrmImpComissaoCobrador"); }
    int norte = 0, agencia = 0, associado = 0, particular = 0, ana = 0, beto = 0, caio = 0;
    int cPart = 0, cSocio = 0, carnePart = 0, carneSocio = 0, lote = 0, gaveta = 0;
};

TEST_F(PremiacaoCobrador, RatesByKindBandAndCollectorWithSummariesEqualToTheDetailAndAReceiptEach) {
    // Three equal invoices, paid on 2, 3 and 4 December, which the detail must join into one row
    // with quantity 3.
    for (int i = 0; i < 3; ++i) baixa(carnePart, "0" + QString::number(i + 1) + "/2024", "50.00", ana, norte, dia(2 + i, 12));
    baixa(carnePart, "04/2024", "70.00", ana, agencia, dia(31, 12));       // another write-off branch, still Ana's Tulom rate
    baixa(carneSocio, "00/2024", "300.00", ana, norte, dia(5, 12));        // yearly single installment
    baixa(carnePart, "05/2024", "50.00", ana, norte, dia(6, 12), 1);       // deleted: earns nothing
    baixa(carnePart, "06/2024", "50.00", ana, norte, dia(1, 1, 2025));     // after the period
    baixa(carnePart, "07/2024", "40.00", beto, agencia, dia(7, 12));       // agency collector without CPF or address
    baixa(carnePart, "08/2024", "40.00", caio, norte, dia(7, 12));         // not a collector
    // The helper is called with its class name because the variable declared here is also called
    // `venda` and hides it in its own initializer.
    const int venda = RelatoriosDeTeste::venda(501, cSocio);
    itemDaVenda(venda, lote);
    itemDaVenda(venda, gaveta);  // two plot items: the invoice counts once, under the first
    // 199,99 is above 199 and below 200, yet it takes the 100 to 199 band and pays 3,00: the cents
    // do not push it out of the band. The next invoice, of 200,00, opens the following band and
    // pays 4,00.
    baixaVenda(venda, "199.99", ana, norte, dia(8, 12));
    baixaVenda(venda, "200.00", ana, norte, dia(9, 12));

    auto j = janela();
    EXPECT_EQ(j->windowTitle(), QString::fromUtf8("Relatório de Premiação Cobrador"));
    EXPECT_EQ(j->edtDe->text(), "01/12/2024");
    EXPECT_EQ(j->edtFim->text(), "31/12/2024");
    EXPECT_EQ(textos(j->clbCobradores), (QStringList{"Ana Cobradora", "Beto Agente"}));
    // The first two entries are skipped, and the rest are the four booklet kinds: associate and
    // private, each with and without the yearly discount.
    EXPECT_EQ(textos(j->clbTipo).mid(2), (QStringList{QString::fromUtf8("Carnê - Manutenção Associado"), QString::fromUtf8("Carnê - Manutenção Particular"),
                                                      QString::fromUtf8("Carnê - Manutenção Com 25% de Desconto Associado"),
                                                      QString::fromUtf8("Carnê - Manutenção Com 25% de Desconto Particular")}));
    const QString texto = visualiza(j->frxReport, j->btnVisualiza);
    confereLayout(j->frxReport, "ComissaoCobrador.fr3");
    // Invoices are grouped by collector, kind and amount, so the three of 50,00 share a row and
    // the 70,00 has its own. The award is quantity times rate, 3 x 1,25 = 3,75. In the last column
    // booklet kinds have negative numbers, while a plot row carries the id of its item.
    EXPECT_EQ(conjunto(j->frxReport, "Comissao", {"nmUsuario", "Tipo", "Valor", "Qtd", "Total", "Fator", "Comissao", "idTipo"}),
              (QStringList{QString::fromUtf8("Ana Cobradora|Carnê - Manutenção Com 25% de Desconto Associado|300,00|1|300,00|5,00|5,00|-2"),
                           QString::fromUtf8("Ana Cobradora|Carnê - Manutenção Particular|50,00|3|150,00|1,25|3,75|-4"),
                           QString::fromUtf8("Ana Cobradora|Carnê - Manutenção Particular|70,00|1|70,00|1,25|1,25|-4"),
                           QString::fromUtf8("Ana Cobradora|Venda - Lote Simples|199,99|1|199,99|3,00|3,00|%1").arg(lote),
                           QString::fromUtf8("Ana Cobradora|Venda - Lote Simples|200,00|1|200,00|4,00|4,00|%1").arg(lote),
                           QString::fromUtf8("Beto Agente|Carnê - Manutenção Particular|40,00|1|40,00|1,00|1,00|-4")}));
    // Manager's share: 3 x 1,25 at 10 % = 0,375 -> 0,38; 1,25 -> 0,13; 5,00 -> 0,50; plots 0.
    EXPECT_EQ(conjunto(j->frxReport, "ComissaoResumoCobrador", {"nmUsuario", "Total", "Comissao", "Extenso", "cpf", "Cidade", "Qtd", "ComissaoGerad"}),
              (QStringList{QString::fromUtf8("Ana Cobradora|919,99|17,00|dezessete reais|123.456.789-01|Fortaleza - CE|7|1,01"),
                           "Beto Agente|40,00|1,00|um real|||1|0,50"}));
    // The branch summary follows the place of the write-off, not the collector's home. Ana's 70,00
    // joins Beto's 40,00 at the agency: 110,00, with 0,13 + 0,50 = 0,63 for the manager. NORTE
    // keeps the other six invoices, with 0,38 + 0,50 = 0,88.
    EXPECT_EQ(conjunto(j->frxReport, "ComissaoResumoFilial", {"nmFilial", "Total", "Qtd", "ComissaoGerad", "Extenso", "Cidade"}),
              (QStringList{QString::fromUtf8("AGÊNCIA CENTRO|110,00|2|0,63|sessenta e três centavos|"),
                           QString::fromUtf8("NORTE|849,99|6|0,88|oitenta e oito centavos|Fortaleza - CE")}));
    EXPECT_TRUE(texto.contains("Cobrador : Ana Cobradora")) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QString::fromUtf8("Totais do Cobrador: 7 919,99 17,00"))) << texto.toStdString();
    // Both summaries must reach these totals: 17,00 + 1,00 for the collectors, and 0,63 + 0,88 =
    // 1,51 for the managers. Shares are rounded on each detail row and then added; rounding Ana's
    // sum at once would give 1,00 instead of 1,01.
    EXPECT_TRUE(texto.contains(QString::fromUtf8("Totais: 959,99 8 18,00 1,51"))) << texto.toStdString();
    // Two collectors and two branches, each with its own receipt.
    EXPECT_EQ(texto.count("RECIBO DE PAGAMENTO"), 4);
    EXPECT_TRUE(texto.contains("R$ 17,00 (dezessete reais)")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("CPF: 123.456.789-01"));
    EXPECT_TRUE(texto.contains("Gerad : NORTE"));
    // One page per receipt.
    EXPECT_EQ(j->frxReport.prepared().pageCount(), 7);

    // Kinds ticked: only the plot item and the yearly associate.
    marca(j->clbTipo, {"Lote Simples", QString::fromUtf8("Carnê - Manutenção Com 25% de Desconto Associado")});
    visualiza(j->frxReport, j->btnVisualiza);
    // The yearly invoice pays 5,00 and the two plot invoices 3,00 and 4,00, which makes three
    // invoices and 12,00.
    EXPECT_EQ(conjunto(j->frxReport, "ComissaoResumoCobrador", {"nmUsuario", "Qtd", "Comissao"}), QStringList{"Ana Cobradora|3|12,00"});
}

// A collector who waives an invoice (a payment date with 0,00 paid, under his name) has not received
// it: the waiver earns nothing.
TEST_F(PremiacaoCobrador, AWaiverIsNoWriteOffAndEarnsNothing) {
    baixa(carnePart, "01/2024", "50.00", ana, norte, dia(2, 12));
    // The invoice is created without a payment and then waived in Ana's name. It has a date inside
    // the period and a collector, so the amount paid is what must keep it out.
    dispensa(faturaDoCarne(carnePart, {"02/2024", dia(3, 12), "50.00"}), dia(3, 12), ana);
    auto j = janela();
    visualiza(j->frxReport, j->btnVisualiza);
    EXPECT_EQ(conjunto(j->frxReport, "Comissao", {"nmUsuario", "Tipo", "Valor", "Qtd", "Comissao"}),
              QStringList{QString::fromUtf8("Ana Cobradora|Carnê - Manutenção Particular|50,00|1|1,25")});
    // The branch summary has to leave the waiver out as well, in the quantity and not just in the
    // total, which a 0,00 payment would not change.
    EXPECT_EQ(conjunto(j->frxReport, "ComissaoResumoFilial", {"nmFilial", "Total", "Qtd"}), QStringList{"NORTE|50,00|1"});
}

TEST_F(PremiacaoCobrador, RatesThatMatchTheSameInvoiceTwiceStopTheReportNamingTheCollector) {
    baixa(carnePart, "01/2024", "50.00", beto, agencia, dia(2, 12));
    // The flags equal those of the agency rate from the setup and only the values differ. With two
    // candidates for Beto's invoice the report has to stop rather than choose one.
    taxa(0, 0, 0, 0, "2.00", "0");  // a second agency private monthly rate written before the register refused it
    auto j = janela();
    QString nenhum;
    // The reader is armed although no preview is expected. It stays pending when the report stops,
    // and the count below uses that as proof.
    leAoVisualizar(j->frxReport, nenhum);
    j->btnVisualiza->click();
    EXPECT_TRUE(mensagem().contains("Beto Agente")) << mensagem().toStdString();
    EXPECT_TRUE(mensagem().contains("Nada foi impresso")) << mensagem().toStdString();
    EXPECT_EQ(dialogos->modaisPendentes(), 1);  // the preview never opened
    // The unused reader is dropped here so that it cannot take the place of the one armed for the
    // next preview.
    dialogos->esqueceModais();
    // A group without a rate is listed with an empty award.
    qrv::db::Query apaga(con());
    // Both agency rates go, the original and the duplicate, which turns an ambiguous look-up into
    // one with no match.
    apaga.setSql("DELETE FROM qrvComissaoCobradorTaxas WHERE flTulom = 0");
    apaga.exec();
    QString t;
    leAoVisualizar(j->frxReport, t);
    j->btnVisualiza->click();
    // With no rate the factor and the award are blank, but the invoice is still counted. The
    // collector's summary turns the blank into 0,00 beside the 50,00 received.
    EXPECT_EQ(conjunto(j->frxReport, "Comissao", {"nmUsuario", "Qtd", "Fator", "Comissao"}), QStringList{"Beto Agente|1||"});
    EXPECT_EQ(conjunto(j->frxReport, "ComissaoResumoCobrador", {"nmUsuario", "Total", "Comissao"}), QStringList{"Beto Agente|50,00|0,00"});
}

// ---- Agreement-received allowance --------------------------------------------------------------

class AcordoRecebido : public Premiacoes {
protected:
    void SetUp() override {
        Premiacoes::SetUp();
        // The branch has to exist before `funcionario` is called below, since that helper gives
        // each employee a career in `norte`.
        norte = filial("NORTE");
        const int r = rua("Rua A", bairro("Centro", cidade("Fortaleza", estado("CE"))));
        consultora = funcionario("Ana Consultora", "12345678901");
        titular = pessoa("Paulo Titular");
        faixa("0", "1000", "5", 1);
        faixa("1000.01", "5000", "7", 1);
        // This range covers the two maintenance bands entirely. It makes no look-up ambiguous
        // because the kind of agreement is compared too.
        faixa("0", "99999", "9", 0);  // plot-sale agreements
        // The number is raised before it is used, so the first agreement gets contract 2001, and
        // the expected lists follow the order of creation.
        contratoBase = 2000;
        rua_ = r;
    }
    int funcionario(const QString& nome, const QString& cpf) {
        const int id = insere("INSERT INTO dbFolha.folFuncionario (nmFuncionario, cpf) VALUES (:n, :c) RETURNING idFuncionario",
                              {{"n", nome}, {"c", cpf}});
        insere("INSERT INTO dbFolha.folCarreira (idFuncionario, idFilial, dtInicio) VALUES (:f, :fi, :d) RETURNING idCarreira",
               {{"f", id}, {"fi", norte}, {"d", dia(1, 1)}});
        return id;
    }
    // Writes a band valid for the whole of 2024 straight to the table, without the register's
    // check for overlaps. The test that needs overlapping bands uses it for that.
    void faixa(const char* de, const char* ate, const char* fator, int manutencao) {
        insere("INSERT INTO qrvFatorComissaoAcordo (dtInicio, dtFinal, vlDe, vlAte, prFator, flManutencao) "
               "VALUES (:i, :f, :de, :ate, :p, :m) RETURNING idFatorComissao",
               {{"i", QDateTime(QDate(2024, 1, 1), QTime(0, 0))}, {"f", QDateTime(QDate(2024, 12, 31), QTime(0, 0))}, {"de", de},
                {"ate", ate}, {"p", fator}, {"m", manutencao}});
    }
    // A maintenance agreement of a new contract made on `feito`, with one invoice due `vence` and paid
    // `valor` on `pago`; `status` of the agreement.
    int acordo(const char* valor, const QDateTime& feito, const QDateTime& vence, const QDateTime& pago, int status = 1) {
        const int c = contrato(++contratoBase, titular, norte, rua_);
        const int a = insere("INSERT INTO qrvAcordo (idContrato, dtAcordo, idConsultor, idStatusAcordo, idTipoAcordo) "
                             "VALUES (:c, :d, :f, :s, 1) RETURNING idAcordo",
                             {{"c", c}, {"d", feito}, {"f", consultora}, {"s", status}});
        parcela(a, valor, vence, pago);
        // Kept so that `evento` can be attached to the contract just made; such a call must come
        // before the next `acordo`.
        ultimoContrato = c;
        return a;
    }
    // Adds one fully paid invoice to an agreement and marks it as written off in `norte`. It
    // serves maintenance, plot-sale and recovery agreements alike, since it needs only the
    // agreement's id.
    void parcela(int idAcordo, const char* valor, const QDateTime& vence, const QDateTime& pago) {
        const int f = fatura({"11/2024", vence, valor, pago, valor});
        altera("cntFatura", "idFatura", f, {{"idFilialBaixa", norte}});
        insere("INSERT INTO qrvFaturaAcordo (idFatura, idAcordo) VALUES (:f, :a) RETURNING idFaturaAcordo", {{"f", f}, {"a", idAcordo}});
    }
    void evento(int idContrato, int tipo, const QDateTime& quando) {
        insere("INSERT INTO qrvEvento (idContrato, idTipoEvento, dtEvento) VALUES (:c, :t, :d) RETURNING idEvento",
               {{"c", idContrato}, {"t", tipo}, {"d", quando}});
    }
    int norte = 0, consultora = 0, titular = 0, contratoBase = 0, rua_ = 0, ultimoContrato = 0;
};

TEST_F(AcordoRecebido, BandsOfTheAmountPaidBeforeTheAgreementAndTheTenDayBurialWindow) {
    acordo("1000.00", dia(1, 11), dia(20, 10), dia(2, 12));        // 5 % -> 50,00
    acordo("1000.01", dia(1, 11), dia(20, 10), dia(3, 12), 3);     // 7 % -> 70,00 (received)
    acordo("5000.01", dia(1, 11), dia(20, 10), dia(31, 12));       // no band -> 0, paid on the period's last day
    // Only invoices due before the day of the agreement count as recovered by it, so one due on
    // the same day leaves the agreement with nothing paid.
    acordo("300.00", dia(1, 11), dia(1, 11), dia(4, 12));          // due on the agreement's day: 0 paid, left out
    acordo("400.00", dia(1, 11), dia(20, 10), dia(5, 12), 2);      // cancelled
    acordo("500.00", dia(1, 11), dia(20, 10), dia(6, 12));
    // The window is counted in calendar days. The agreement was made at 10:00 on the 1st, so 23:00
    // on the 11th is more than 240 hours later and still belongs to the tenth day.
    evento(ultimoContrato, 1, QDateTime(QDate(2024, 11, 11), QTime(23, 0)));  // tenth day: left out
    acordo("600.00", dia(1, 11), dia(20, 10), dia(7, 12));
    evento(ultimoContrato, 4, dia(12, 11));                        // eleventh day: kept
    evento(ultimoContrato, 1, dia(31, 10));                        // before the agreement: kept

    auto j = abre<TfrmImpComissaoAcordoRecebido>("TfrmImpComissaoAcordoRecebido");
    EXPECT_EQ(j->windowTitle(), "Acordos Recebidos - Ajuda de Custo");
    const QString texto = visualiza(j->frxReport, j->btnVisualiza);
    confereLayout(j->frxReport, "ComissaoAcordoRecebido.fr3");
    // Contracts 2004, 2005 and 2006 are missing for the three reasons given above. An amount
    // beyond the last band, as in 2003, keeps its row and earns 0,00, and contract 2007 earns 5 %
    // of 600,00, or 30,00.
    EXPECT_EQ(conjunto(j->frxReport, "ComissaoAcordo", {"nmFuncionario", "Contrato", "qtPagas", "TotalPago", "vlComissao"}),
              (QStringList{"Ana Consultora|Contrato - 2001|1|1.000,00|50,00", "Ana Consultora|Contrato - 2002|1|1.000,01|70,00",
                           "Ana Consultora|Contrato - 2003|1|5.000,01|0,00", "Ana Consultora|Contrato - 2007|1|600,00|30,00"}));
    // The summary adds the four rows, including the one without a band: 50,00 + 70,00 + 0,00 +
    // 30,00 = 150,00.
    EXPECT_EQ(conjunto(j->frxReport, "ResumoAcordo", {"nmFuncionario", "QtdTotalPago", "VlTotalPago", "Comissao", "Extenso", "cdCPF"}),
              QStringList{QString::fromUtf8("Ana Consultora|4|7.600,02|150,00|cento e cinquenta reais|123.456.789-01")});
    EXPECT_EQ(texto.count("RECIBO DE PAGAMENTO"), 1);
    EXPECT_TRUE(texto.contains("R$ 150,00 (cento e cinquenta reais)")) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QString::fromUtf8("PREMIAÇÃO POR ACORDO RECEBIDO - RESUMO")));

    // A band of the year does not cover a period running into the next year.
    j->edtFim->setText("05/01/2025");
    visualiza(j->frxReport, j->btnVisualiza);
    // The band has to contain the whole period of the report, not just the payment dates. Ending
    // on 05/01/2025 leaves each agreement without a band, and the summary shows 0,00 instead of
    // disappearing.
    EXPECT_EQ(conjunto(j->frxReport, "ResumoAcordo", {"Comissao"}), QStringList{"0,00"});
    // Overlapping bands written before the register refused them stop the report.
    j->edtFim->setText("31/12/2024");
    // With 900 to 1100 added, the 1.000,00 agreement fits both the 5 % and the 1 % band, and the
    // 1.000,01 one fits both 7 % and 1 %.
    faixa("900", "1100", "1", 1);
    dialogos->limpa();
    QString nenhum;
    leAoVisualizar(j->frxReport, nenhum);
    j->btnVisualiza->click();
    EXPECT_TRUE(mensagem().contains("Ana Consultora")) << mensagem().toStdString();
    EXPECT_EQ(dialogos->modaisPendentes(), 1);  // the preview never opened
    dialogos->esqueceModais();
}

// An installment of the agreement waived in the period is no installment paid.
TEST_F(AcordoRecebido, AWaivedInstallmentIsNotAmongThePaidOnes) {
    const int a = acordo("1000.00", dia(1, 11), dia(20, 10), dia(2, 12));
    // The invoice is due before the agreement, like the paid one, so the waiver is the only thing
    // that can exclude it.
    const int f = fatura({"12/2024", dia(20, 10), "500.00"});
    insere("INSERT INTO qrvFaturaAcordo (idFatura, idAcordo) VALUES (:f, :a) RETURNING idFaturaAcordo", {{"f", f}, {"a", a}});
    dispensa(f, dia(3, 12));
    auto j = abre<TfrmImpComissaoAcordoRecebido>("TfrmImpComissaoAcordoRecebido");
    visualiza(j->frxReport, j->btnVisualiza);
    // The quantity is the telling column: a waiver adds 0,00 to the total, so counting it would
    // show only as 2 installments instead of 1.
    EXPECT_EQ(conjunto(j->frxReport, "ComissaoAcordo", {"Contrato", "qtPagas", "TotalPago", "vlComissao"}),
              QStringList{QString::fromUtf8("Contrato - 2001|1|1.000,00|50,00")});
    EXPECT_EQ(conjunto(j->frxReport, "ResumoAcordo", {"QtdTotalPago", "VlTotalPago"}), QStringList{"1|1.000,00"});
}

TEST_F(AcordoRecebido, PlotSaleAgreementsCountEveryPaidInvoiceAndFilterByTheSaleBranch) {
    const int sul = filial("SUL");
    const int c = contrato(3001, titular, sul, rua_);
    const int v = insere("INSERT INTO qrvVenda (cdVenda, idContrato, idPessoaCompra, idFilial) VALUES (77, :c, :p, :f) RETURNING idVenda",
                         {{"c", c}, {"p", pessoa("Bia Compradora")}, {"f", sul}});
    // A plot-sale agreement points to the sale instead of a contract, and its type is 2. The
    // report reaches the branch and the buyer through that sale.
    const int a = insere("INSERT INTO qrvAcordo (idVenda, dtAcordo, idConsultor, idStatusAcordo, idTipoAcordo) "
                         "VALUES (:v, :d, :f, 1, 2) RETURNING idAcordo",
                         {{"v", v}, {"d", dia(1, 11)}, {"f", consultora}});
    parcela(a, "100.00", dia(1, 12), dia(2, 12));  // due after the agreement: counts for a sale
    parcela(a, "100.05", dia(1, 10), dia(3, 12));
    auto j = abre<TfrmImpComissaoAcordoRecebido>("TfrmImpComissaoAcordoRecebido");
    j->rbJazigo->setChecked(true);
    visualiza(j->frxReport, j->btnVisualiza);
    EXPECT_EQ(conjunto(j->frxReport, "ComissaoAcordo", {"Contrato", "qtPagas", "TotalPago", "nmPessoa", "vlComissao"}),
              QStringList{"Venda - 77|2|200,05|Bia Compradora|18,00"});  // 9 % of 200,05 = 18,0045
    // The invoices were written off in NORTE and the consultant's career is there too, but the
    // sale belongs to SUL. The empty result shows that this filter looks at the sale's branch.
    marca(j->clbFiliaisContrato, {"NORTE"});
    visualiza(j->frxReport, j->btnVisualiza);
    EXPECT_EQ(conjunto(j->frxReport, "ComissaoAcordo", {"Contrato"}), QStringList{});
}

// ---- Recovery award -----------------------------------------------------------------------------

class PremiacaoResgate : public AcordoRecebido {
protected:
    // Creates an agreement on a sale. `quem` uses 0 to stand for the fixture's consultant, because
    // a default argument in C++ cannot be a data member of the object.
    int resgate(int tipo, int venda, const QDateTime& feito, int status = 1, int quem = 0) {
        return insere("INSERT INTO qrvAcordo (idVenda, dtAcordo, idConsultor, idStatusAcordo, idTipoAcordo) "
                      "VALUES (:v, :d, :f, :s, :t) RETURNING idAcordo",
                      {{"v", venda}, {"d", feito}, {"f", quem ? quem : consultora}, {"s", status}, {"t", tipo}});
    }
    int vendaDe(int codigo) {
        return insere("INSERT INTO qrvVenda (cdVenda, idPessoaCompra, idFilial) VALUES (:c, :p, :f) RETURNING idVenda",
                      {{"c", codigo}, {"p", titular}, {"f", norte}});
    }
};

TEST_F(PremiacaoResgate, ParametersAreWrittenByNameInOneGoAndANegativeIsRefused) {
    auto p = abre<TfrmParametrosPremiacaoAcordoRecebido>("TfrmParametrosPremiacaoAcordoRecebido");
    // With no parameters stored, both amounts open as zero.
    EXPECT_EQ(p->edtValorSem->Valor(), Money());
    EXPECT_EQ(p->edtValorCom->Valor(), Money());
    p->edtValorSem->SetValor(Money::fromInt(50));
    p->edtValorCom->SetValor(Money::fromInt(-1));
    p->btnOK->click();
    EXPECT_EQ(mensagem(), QString::fromUtf8("O valor não pode ser menor zero."));
    // The first amount was valid, yet nothing was written. Both values are checked before either
    // is saved, so a refusal cannot leave one of them changed.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM cntParametro WHERE nmParametro LIKE 'Premiacao para Resgates%'").toInt(), 0);
    p->edtValorCom->SetValor(Money::fromInt(100));
    p->btnOK->click();
    EXPECT_EQ(mensagem(), QString::fromUtf8("Parâmetros salvos!"));
    // Again, with a new amount: the same two rows change.
    auto q = abre<TfrmParametrosPremiacaoAcordoRecebido>("TfrmParametrosPremiacaoAcordoRecebido");
    // A second window shows the 100, which proves that it was read from the database and not kept
    // in the first one.
    EXPECT_EQ(q->edtValorCom->Valor(), Money::fromInt(100));
    q->edtValorSem->SetValor(Money::fromInt(60));
    q->btnOK->click();
    // The count stays at two because saving by name updates the rows that exist; a further insert
    // would give one parameter two values.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM cntParametro WHERE nmParametro LIKE 'Premiacao para Resgates%'").toInt(), 2);
    EXPECT_EQ(Money::fromVariant(valor("SELECT vlReal FROM cntParametro WHERE nmParametro = :n",
                                       {{"n", qrv::relatorios::ParametroResgateSem()}})).toPtBr(), "60,00");
}

TEST_F(PremiacaoResgate, EachAgreementPaysTheAmountOfItsKindAndTheSummaryAddsThem) {
    const int beto = funcionario("Beto Vendedor", "98765432100");
    resgate(3, vendaDe(11), dia(2, 12));
    resgate(3, vendaDe(12), dia(3, 12), 2);  // cancelled: listed like the others
    resgate(4, vendaDe(13), dia(31, 12));
    resgate(2, vendaDe(14), dia(4, 12));     // not a recovery
    // One day after the default period, so this agreement stays out of the award.
    resgate(3, vendaDe(15), dia(1, 1, 2025));
    resgate(4, vendaDe(16), dia(5, 12), 1, beto);
    // Only the amount for kind 3 is stored at first, so the first preview meets kind 4 without a
    // value.
    insere("INSERT INTO cntParametro (nmParametro, vlReal) VALUES (:n, 100) RETURNING idParametro", {{"n", qrv::relatorios::ParametroResgateCom()}});
    auto j = abre<TfrmImpPremiacaoResgate>("TfrmImpPremiacaoResgate");
    visualiza(j->frxReport, j->btnVisualiza);
    // No amount for kind 4 yet: empty awards that add nothing.
    EXPECT_EQ(conjunto(j->frxReport, "Resumo", {"nmFuncionario", "Premiacao"}), (QStringList{"Ana Consultora|200,00", "Beto Vendedor|0,00"}));
    // The second amount arrives while the window is open, and the next preview has to read it.
    insere("INSERT INTO cntParametro (nmParametro, vlReal) VALUES (:n, 50) RETURNING idParametro", {{"n", qrv::relatorios::ParametroResgateSem()}});
    const QString texto = visualiza(j->frxReport, j->btnVisualiza);
    confereLayout(j->frxReport, "PremiacaoPorResgate.fr3");
    // Sales 14 and 15 are missing, one for its type and the other for its date. Each remaining
    // agreement pays the fixed amount of its kind, whatever its status.
    EXPECT_EQ(linhas(j->qryPremiacao, {"nmFuncionario", "cdVenda", "idTipoAcordo", "vlPremiacao"}),
              (QStringList{"Ana Consultora|11|3|100,00", "Ana Consultora|12|3|100,00", "Ana Consultora|13|4|50,00", "Beto Vendedor|16|4|50,00"}));
    // Ana's two agreements of kind 3 and one of kind 4 make 100,00 + 100,00 + 50,00 = 250,00.
    EXPECT_EQ(conjunto(j->frxReport, "Resumo", {"nmFuncionario", "cdCPF", "Premiacao", "Extenso"}),
              (QStringList{QString::fromUtf8("Ana Consultora|123.456.789-01|250,00|duzentos e cinquenta reais"),
                           QString::fromUtf8("Beto Vendedor|987.654.321-00|50,00|cinquenta reais")}));
    EXPECT_EQ(texto.count("RECIBO DE PAGAMENTO"), 2);
    EXPECT_TRUE(texto.contains("R$ 250,00 (duzentos e cinquenta reais)")) << texto.toStdString();
    // A ticked write-off branch keeps the agreements with a paid invoice written off there; a waiver
    // registered there is no payment.
    parcela(resgate(3, vendaDe(17), dia(6, 12)), "10.00", dia(6, 12), dia(6, 12));
    const int operador = usuario("Operador Norte", "opnorte");
    // The operator gets NORTE as home branch before he registers the waiver, so that it is tied to
    // the very branch ticked below.
    altera("segUsuario", "idPessoa", operador, {{"idFilial", norte}});
    const int dispensada = fatura({"12/2024", dia(7, 12), "10.00"});
    insere("INSERT INTO qrvFaturaAcordo (idFatura, idAcordo) VALUES (:f, :a) RETURNING idFaturaAcordo",
           {{"f", dispensada}, {"a", resgate(3, vendaDe(18), dia(7, 12))}});
    dispensa(dispensada, dia(7, 12), operador);
    marca(j->clbFilial, {"NORTE"});
    visualiza(j->frxReport, j->btnVisualiza);
    // Sale 18 has only the waived invoice and the earlier agreements have no invoice at all, so
    // once a branch is ticked only sale 17 is left.
    EXPECT_EQ(linhas(j->qryPremiacao, {"cdVenda"}), QStringList{"17"});
}

}  // namespace
