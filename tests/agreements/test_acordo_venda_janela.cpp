// The sale-installment agreement window offscreen, driven through its named controls: the sale
// picked in the locator, ticking and totals, the kinds and their refusals, the preview, the checks
// of "Gravar", the save with its slips, and "Imprimir" printing the slips read back from the PDF.
#include "AcordoDeVendaDeTeste.h"
#include "agreements/ufrmAcordoQuorvanelVenda.h"
#include "banking/BoletoUnificado.h"
#include "banking/GeracaoDeBoleto.h"
#include "billing/ufrmImpCarneVenda.h"
#include "billing/ufrmLocalizaQuorvanel.h"
#include "platform/report/preview/ufrmPreview.h"
#include "platform/ui/FloatEdt.h"
#include "platform/ui/IntegerEdt.h"
#include "support/ArquivosLidos.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace qrv::acordos;
using qrv::Money;

void PrintTo(const QString& s, std::ostream* os);

namespace {

class JanelaDoAcordoDeVenda : public AcordoDeVendaDeTeste {
protected:
    template <typename W>
    W* ctl(const char* nome) {
        W* w = janela->findChild<W*>(QString::fromLatin1(nome));
        if (!w) ADD_FAILURE() << "controle ausente: " << nome;
        return w;
    }
    QString texto(const char* nome) { return ctl<QLineEdit>(nome)->text(); }
    QString rotulo(const char* nome) { return ctl<QLabel>(nome)->text(); }
    void clica(const char* nome) { ctl<QAbstractButton>(nome)->click(); }
    void digita(const char* nome, const QString& t) {
        QLineEdit* e = ctl<QLineEdit>(nome);
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, t);
    }
    // The locator answers with the sale of code `codigo`.
    void escolheVenda(int codigo) {
        dialogos->aoAbrirModal([codigo](QDialog& d) {
            auto& l = dynamic_cast<TfrmLocalizaQuorvanel&>(d);
            l.cmbLocalizaPor->setCurrentText("Cod. Venda");
            l.EdtLocaliza->setText(QString::number(codigo));
            QTest::mouseClick(l.btnLocaliza, Qt::LeftButton);
            return l.qry.isOpen() && !l.qry.isEmpty() ? qrv::ui::mrOk : qrv::ui::mrCancel;
        });
    }
    void abre(int codigo) {
        escolheVenda(codigo);
        janela = std::make_unique<TfrmAcordoQuorvanelVenda>();
        janela->show();
    }
    QTreeWidget* parcelas() { return ctl<QTreeWidget>("lsvParcelas"); }
    void marca(const QStringList& referencias) {
        for (int i = 0; i < parcelas()->topLevelItemCount(); ++i) {
            QTreeWidgetItem* it = parcelas()->topLevelItem(i);
            if (referencias.contains(it->text(0))) it->setCheckState(0, Qt::Checked);
        }
    }
    QStringList linhas(const char* lista) {
        QStringList l;
        QTreeWidget* t = ctl<QTreeWidget>(lista);
        for (int i = 0; i < t->topLevelItemCount(); ++i) {
            QStringList c;
            for (int k = 0; k < t->columnCount(); ++k)
                if (!t->isColumnHidden(k)) c << t->topLevelItem(i)->text(k);
            l << c.join('|');
        }
        return l;
    }
    void escolheForma(const QString& nome) {
        QComboBox* c = ctl<QComboBox>("cbbFormaPagamento");
        c->setCurrentIndex(c->findText(nome));
    }
    QStringList habilitados() {
        QStringList l;
        for (const char* n : {"btnContrato", "rgTipoAcordo", "lsvParcelas", "btnIncluirParcela", "btnGravar", "btnImprime",
                              "cbbUsuarioTerceiro"})
            if (ctl<QWidget>(n)->isEnabled()) l << n;
        return l;
    }

    std::unique_ptr<TfrmAcordoQuorvanelVenda> janela;
};

// The clerk's way: the sale picked, two overdue installments ticked, a down payment and two
// installments from 31/01 previewed, a slip payment form, saved; the slips exist, only "Contrato" and
// "Imprimir" remain, and "Imprimir" prints the two slips whose bar codes read back.
TEST_F(JanelaDoAcordoDeVenda, PicksTheSaleTicksPreviewsSavesAndPrintsTheSlips) {
    const Venda v = novaVenda(1234);
    abre(1234);
    EXPECT_EQ(janela->windowTitle(), "Cadastro de Acordo - Vendas");
    EXPECT_EQ(dialogos->modaisPendentes(), 0);
    EXPECT_EQ(rotulo("lblCliente"), "Maria José da Silva");
    EXPECT_EQ(rotulo("lblCodigo"), "1234");
    EXPECT_EQ(rotulo("lblEndereco"), "Rua das Acácias, 45");
    EXPECT_EQ(rotulo("lblBairroCidade"), "Centro, Campinas");
    EXPECT_EQ(janela->idVenda, v.idVenda);
    EXPECT_EQ(janela->idTipoFatura, 11);
    EXPECT_TRUE(ctl<QRadioButton>("rbAcordo")->isChecked());
    EXPECT_EQ(habilitados(), (QStringList{"btnContrato", "rgTipoAcordo", "lsvParcelas", "btnIncluirParcela", "btnGravar"}));
    EXPECT_EQ(linhas("lsvParcelas"),
              (QStringList{"003|10/07/2023|100,00|19,00|2,38|121,38|", "004|10/08/2023|100,00|18,00|2,36|120,36|",
                           "005|10/03/2025|100,00|0,00|0,00|100,00|", "006|10/04/2025|100,00|0,00|0,00|100,00|"}));
    EXPECT_EQ(parcelas()->topLevelItem(0)->foreground(0).color(), QColor(Qt::red));
    EXPECT_NE(parcelas()->topLevelItem(2)->foreground(0).color(), QColor(Qt::red));
    EXPECT_EQ(texto("edtDtAcordo"), "01/03/2025");

    marca({"003", "004"});
    EXPECT_EQ(rotulo("lblQtd"), "Selecionadas:  2");
    EXPECT_EQ(rotulo("lblTotalSelecionado"), "Valor Selecionado:  R$ 200,00");
    EXPECT_EQ(texto("edtJuros"), "37,00");
    EXPECT_EQ(texto("edtMulta"), "4,74");
    EXPECT_EQ(texto("edtVlNegociar"), "241,74");
    clica("chkEntrada");
    digita("edtVlEntrada", "41,74");
    digita("EdtQtParcelas", "2");
    digita("edtPrimeiroVencimento", "31012026");
    EXPECT_EQ(texto("edtVlParcela"), "100,00");
    clica("btnIncluirParcela");
    EXPECT_EQ(linhas("lsvVisualizacao"),
              (QStringList{"001|01/03/2025|41,74", "002|31/01/2026|100,00", "003|28/02/2026|100,00"}));
    EXPECT_EQ(janela->QtdFaturasAcordo, 2);

    // A fine above the one the rule gave is refused when the edit is left.
    dialogos->limpa();
    digita("edtMulta", "5");
    ctl<QLineEdit>("edtMulta")->editingFinished();
    EXPECT_EQ(dialogos->ultimaMensagem(), "O valor da Multa Não Pode Ser maior que o Valor Original!");
    digita("edtMulta", "4,74");

    escolheForma("Boleto Bancário");
    dialogos->limpa();
    clica("btnGravar");
    EXPECT_EQ(dialogos->ultimaMensagem(), "Acordo Gravado com Sucesso!") << dialogos->ultimaMensagem().toStdString();
    ASSERT_GT(janela->idAcordo, 0);
    EXPECT_EQ(valor("SELECT idTipoAcordo FROM qrvAcordo WHERE idAcordo = :a", {{"a", janela->idAcordo}}).toInt(), 2);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM qrvFaturaAcordo WHERE idAcordo = :a", {{"a", janela->idAcordo}}), 3);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM qrvFaturaAcordoExcluida WHERE idAcordo = :a", {{"a", janela->idAcordo}}), 2);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM braBoleto B JOIN qrvFaturaAcordo FA ON FA.idFatura = B.idFatura "
                    "WHERE FA.idAcordo = :a",
                    {{"a", janela->idAcordo}}),
              2);
    EXPECT_EQ(habilitados(), (QStringList{"btnContrato", "btnImprime"}));
    EXPECT_EQ(ctl<QComboBox>("cbbFormaPagamento")->currentIndex(), 0);
    EXPECT_EQ(linhas("lsvVisualizacao"), QStringList{});

    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString pdf = pasta.filePath("boletos.pdf");
    dialogos->aoAbrirModal([](QDialog& d) {
        dynamic_cast<qrv::report::TfrmPreview&>(d).findChild<QAction*>("actExportaPdf")->trigger();
        return QDialog::Accepted;
    });
    dialogos->aoAbrirModal([pdf](QDialog& d) {
        dynamic_cast<QFileDialog&>(d).selectFile(pdf);
        return QDialog::Accepted;
    });
    dialogos->limpa();
    clica("btnImprime");
    EXPECT_EQ(dialogos->modaisPendentes(), 0);
    const teste::PdfLido lido = teste::lePdf(pdf, pasta.filePath("pagina"));
    QStringList codigos;
    qrv::db::Query q(con());
    q.setSql("SELECT B.cdCodBarras FROM braBoleto B JOIN qrvFaturaAcordo FA ON FA.idFatura = B.idFatura WHERE FA.idAcordo = :a");
    q.bind("a", janela->idAcordo).open();
    for (; !q.eof(); q.next()) codigos << q.asString("cdCodBarras");
    codigos.sort();
    EXPECT_EQ(lido.codigos, codigos);
}

// A sale under an active agreement, or while the sale rates are not set, is shown but refused; a
// kind the debt age does not allow is refused with the parameter's values and leaves only
// "Contrato" and the kinds.
TEST_F(JanelaDoAcordoDeVenda, ActiveAgreementAndDebtAgeRefusals) {
    const Venda v = novaVenda(55);
    executa("INSERT INTO qrvAcordo (idVenda, idStatusAcordo, idTipoAcordo) VALUES (:v, 1, 2)", {{"v", v.idVenda}});
    abre(55);
    EXPECT_EQ(dialogos->ultimaMensagem(), "Venda com Acordo Ativo!\rQuite e/ou Cancele o Anterior");
    EXPECT_EQ(parcelas()->topLevelItemCount(), 4);
    EXPECT_EQ(habilitados(), QStringList{"btnContrato"});
    for (const char* rb : {"rbAcordo", "rbResgateComValoresPagos", "rbMigracao"}) EXPECT_FALSE(ctl<QRadioButton>(rb)->isChecked());

    // The sale rates never set would price the overdue installments at nothing (the first run leaves
    // them so): the sale is shown but refused. The maintenance rates, never set here, price nothing
    // in this window.
    novaVenda(57);
    executa("UPDATE qrvParametroJurosMulta SET prJuros = NULL, prMulta = NULL WHERE flManutencao = 0");
    dialogos->limpa();
    escolheVenda(57);
    clica("btnContrato");
    EXPECT_EQ(dialogos->ultimaMensagem(),
              "Os percentuais de juros e multa de venda não estão cadastrados. Informe-os em Parâmetro Juros / Multa.");
    EXPECT_EQ(parcelas()->topLevelItemCount(), 4);
    EXPECT_EQ(habilitados(), QStringList{"btnContrato"});
    executa("UPDATE qrvParametroJurosMulta SET prJuros = 1, prMulta = 2 WHERE flManutencao = 0");

    novaVenda(56);
    dialogos->limpa();
    escolheVenda(56);
    clica("btnContrato");
    EXPECT_TRUE(dialogos->mensagens().empty()) << dialogos->ultimaMensagem().toStdString();
    EXPECT_TRUE(ctl<QRadioButton>("rbAcordo")->isChecked());
    dialogos->limpa();
    clica("rbResgateSemValoresPagos");  // debt of 20 months, not above 60
    EXPECT_EQ(dialogos->ultimaMensagem(),
              "Contrato com menos de 5 anos a conta da data da venda até a data Atual! Não é Possivel utilizar este tipo de "
              "Acordo");
    EXPECT_EQ(habilitados(), (QStringList{"btnContrato", "rgTipoAcordo"}));

    // The redemption with paid values takes every installment, locked, less what was paid.
    dialogos->limpa();
    clica("rbResgateComValoresPagos");
    EXPECT_TRUE(dialogos->mensagens().empty());
    EXPECT_EQ(rotulo("lblQtd"), "Selecionadas:  4");
    EXPECT_FALSE(parcelas()->isEnabled());
    EXPECT_EQ(rotulo("lblTotalPago"), "Valor Pago: R$ 200,00");
    EXPECT_EQ(texto("edtVlNegociar"), "241,74");  // 441,74 less 200,00 paid

    // Early payment: only what falls due from yesterday on, one installment, no band: no discount.
    clica("rbAntecipacao");
    ASSERT_TRUE(ctl<QRadioButton>("rbAntecipacao")->isChecked()) << dialogos->ultimaMensagem().toStdString();
    EXPECT_EQ(linhas("lsvParcelas").size(), 2);
    EXPECT_FALSE(ctl<QLineEdit>("EdtQtParcelas")->isEnabled());
    marca({"005", "006"});
    EXPECT_EQ(rotulo("lblTotalPago"), "Desconto Adiantamento:  R$ 0,00");
    EXPECT_EQ(texto("edtVlNegociar"), "200,00");
}

// The amount to negotiate carries the interest and fine as each installment's total does, rounded
// once; a lowered fine is taken as typed.
TEST_F(JanelaDoAcordoDeVenda, TheAmountCarriesTheInterestAndFineRoundedOnce) {
    const Venda v = novaVenda(88);
    executa("UPDATE qrvParametroJurosMulta SET prJuros = 1.25 WHERE flManutencao = 0");
    executa("UPDATE cntFatura SET vlFatura = :v, dtVencimento = :d WHERE idFatura = :f",
            {{"v", QVariant::fromValue(Money::fromCents(10050))}, {"d", QDateTime(QDate(2025, 1, 20), QTime())}, {"f", v.abertas[0]}});
    abre(88);
    EXPECT_TRUE(linhas("lsvParcelas").contains("003|20/01/2025|100,50|1,26|2,04|103,79|")) << linhas("lsvParcelas").join(' ').toStdString();
    marca({"003"});
    EXPECT_EQ(texto("edtJuros"), "1,26");
    EXPECT_EQ(texto("edtMulta"), "2,04");
    EXPECT_EQ(texto("edtVlNegociar"), "103,79");
    digita("edtMulta", "2,00");
    EXPECT_EQ(texto("edtVlNegociar"), "103,76");
    digita("edtMulta", "2,04");
    EXPECT_EQ(texto("edtVlNegociar"), "103,79");
}

// The installment value shown is the first installment's, with the cents the division left: what
// its invoice and its slip carry.
TEST_F(JanelaDoAcordoDeVenda, TheInstallmentShownIsWhatTheFirstInvoiceAndItsSlipCarry) {
    novaVenda(89);
    abre(89);
    marca({"005", "006"});
    EXPECT_EQ(texto("edtVlNegociar"), "200,00");
    digita("EdtQtParcelas", "3");
    digita("edtPrimeiroVencimento", "10042025");
    EXPECT_EQ(texto("edtVlParcela"), "66,68");
    EXPECT_EQ(linhas("lsvVisualizacao"), (QStringList{"001|10/04/2025|66,68", "002|10/05/2025|66,66", "003|10/06/2025|66,66"}));
    escolheForma("Boleto Bancário");
    dialogos->limpa();
    clica("btnGravar");
    ASSERT_EQ(dialogos->ultimaMensagem(), "Acordo Gravado com Sucesso!");
    qrv::db::Query q(con());
    q.setSql("SELECT F.cdReferencia, F.vlFatura, B.vlBoleto FROM qrvFaturaAcordo FA JOIN cntFatura F ON F.idFatura = FA.idFatura "
             "LEFT JOIN braBoleto B ON B.idFatura = F.idFatura WHERE FA.idAcordo = :a ORDER BY F.cdReferencia");
    q.bind("a", janela->idAcordo).open();
    QStringList novas;
    for (; !q.eof(); q.next())
        novas << q.asString("cdReferencia").trimmed() + "|" + q.asMoney("vlFatura").toPtBr() + "|" + q.asMoney("vlBoleto").toPtBr();
    EXPECT_EQ(novas, (QStringList{"001|66,68|66,68", "002|66,66|66,66", "003|66,66|66,66"}));
}

// The checks of "Gravar", in their order, each saving nothing.
TEST_F(JanelaDoAcordoDeVenda, SaveChecksRefuseInOrder) {
    const Venda v = novaVenda(77);
    // 005 already has a slip of the route.
    QString erro;
    ASSERT_TRUE(qrv::boleto::GeraBoletoBradesco(v.abertas[2], idLogradouro, true, "Maria", kCpfComprador, "45", filial,
                                                QStringLiteral("BOLETO QUORVANEL BRADESCO %1").arg(empresa), erro));
    abre(77);
    marca({"004", "005"});
    digita("edtPrimeiroVencimento", "10042025");
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        const char* mensagem;
    };
    const std::vector<Caso> casos{
        {"boleto com parcela que já tem boleto", [&] { escolheForma("Boleto Bancário"); },
         "Já existem boletos gerados para algumas parcelas selecionadas. Você deve Cancelar o boleto existente para poder "
         "gerar um novo."},
        {"comprador sem CPF válido",
         [&] {
             janela->cpfCNPJBoleto = "12345678900";
         },
         "CPF do Titular em branco e/ou Inválido, proceda com a alteração do CPF para prosseguir com a alteração.\r\rVá até "
         "a aba 'Titular' e cadastre o CPF. Depois continue com o lançamento dos Boletos."},
        {"empresa sem parâmetros", [&] { janela->idEmpresa = empresa + 10; },
         "ERRO: Não há parâmetros configurados para a empresa deste contrato."},
        {"entrada sem valor",
         [&] {
             escolheForma("Carnê");
             clica("chkEntrada");
         },
         "Foi Marcada como Entrada, Porém não Informado o Valor da Entrada!"},
        {"data do acordo inválida",
         [&] {
             clica("chkEntrada");
             digita("edtDtAcordo", "31022025");
         },
         "A data do Acordo é Inválida!"},
        {"sem forma de pagamento",
         [&] {
             digita("edtDtAcordo", "01032025");
             ctl<QComboBox>("cbbFormaPagamento")->setCurrentIndex(0);
         },
         "Informe a Forma de Pagamento!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        c.prepara();
        dialogos->limpa();
        clica("btnGravar");
        EXPECT_EQ(dialogos->ultimaMensagem(), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(conta("SELECT COUNT(*) FROM qrvAcordo"), 0);
    }
    // Unticking everything brings the amounts back to 0 and "Incluir Parcela" asks for a tick.
    for (int i = 0; i < parcelas()->topLevelItemCount(); ++i) parcelas()->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(texto("edtVlNegociar"), "0,00");
    EXPECT_EQ(ctl<QLineEdit>("EdtQtParcelas")->text(), "1");
    dialogos->limpa();
    clica("btnIncluirParcela");
    EXPECT_EQ(dialogos->ultimaMensagem(), "Nenhuma Fatura Foi Selecionada.");
}

// A double-click ticks the earliest installment of each month of the range typed; a save with a
// payment form without slips writes none, and "Imprimir" then opens the sale booklet over the
// months of the first and last new due dates.
TEST_F(JanelaDoAcordoDeVenda, RangeTickingAndTheBookletPrintOfAnAgreementWithoutSlips) {
    const Venda v = novaVenda(4321);
    // A second installment in 07/2023: only the first of the month is ticked.
    const int outra = insere("INSERT INTO cntFatura (cdReferencia, dtVencimento, vlFatura, idTipoFatura, flExcluida) "
                             "VALUES ('007', :d, 50, 11, 0) RETURNING idFatura",
                             {{"d", QDateTime(QDate(2023, 7, 25), QTime())}});
    insere("INSERT INTO qrvFaturaVenda (idFatura, idVenda) VALUES (:f, :v) RETURNING idFaturaVenda", {{"f", outra}, {"v", v.idVenda}});
    abre(4321);
    dialogos->aoAbrirModal([](QDialog& d) {
        d.findChild<QLineEdit*>("edtDtIni")->setText("06/2023");
        d.findChild<QLineEdit*>("edtDtFim")->setText("08/2023");
        return qrv::ui::mrOk;
    });
    emit parcelas()->itemDoubleClicked(parcelas()->topLevelItem(0), 0);
    QStringList marcadas;
    for (int i = 0; i < parcelas()->topLevelItemCount(); ++i)
        if (parcelas()->topLevelItem(i)->checkState(0) == Qt::Checked) marcadas << parcelas()->topLevelItem(i)->text(0);
    EXPECT_EQ(marcadas, (QStringList{"003", "004"}));
    EXPECT_EQ(rotulo("lblQtd"), "Selecionadas:  2");

    digita("EdtQtParcelas", "3");
    digita("edtPrimeiroVencimento", "30112025");
    EXPECT_EQ(linhas("lsvVisualizacao"),
              (QStringList{"001|30/11/2025|80,58", "002|30/12/2025|80,58", "003|30/01/2026|80,58"}));
    escolheForma("Carnê");
    dialogos->limpa();
    clica("btnGravar");
    EXPECT_EQ(dialogos->ultimaMensagem(), "Acordo Gravado com Sucesso!");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM braBoleto"), 0);
    QString venda, de, ate;
    dialogos->aoAbrirModal([&](QDialog& d) {
        auto& carne = dynamic_cast<TfrmImpCarneVenda&>(d);
        venda = carne.edtcdVenda->text();
        de = carne.edtRefInicial->text();
        ate = carne.edtRefFinal->text();
        return qrv::ui::mrCancel;
    });
    clica("btnImprime");
    EXPECT_EQ(dialogos->modaisPendentes(), 0);
    EXPECT_EQ(venda, "4321");
    EXPECT_EQ(de, "11/2025");
    EXPECT_EQ(ate, "01/2026");
}

// A slip-paid agreement takes an installment whose slip was made, printed and then cancelled: the
// cancelled slip, its "02" waiting for the bank, no longer stands for the installment.
TEST_F(JanelaDoAcordoDeVenda, AnInstallmentWhoseSlipWasCancelledGoesIntoASlipPaidAgreement) {
    const Venda v = novaVenda(78);
    QString erro;
    ASSERT_TRUE(qrv::boleto::GeraBoletoBradesco(v.abertas[2], idLogradouro, true, "Maria", kCpfComprador, "45", filial,
                                                QStringLiteral("BOLETO QUORVANEL BRADESCO %1").arg(empresa), erro))
        << erro.toStdString();
    const int cancelado = valor("SELECT idBoleto FROM braBoleto WHERE idFatura = :f", {{"f", v.abertas[2]}}).toInt();
    qrv::boleto::MarcaBoletoImpresso(2, cancelado);
    ASSERT_TRUE(qrv::boleto::CancelarBoletos(2, cancelado));
    abre(78);
    marca({"004", "005"});
    digita("edtPrimeiroVencimento", "10042025");
    clica("btnIncluirParcela");
    escolheForma("Boleto Bancário");
    dialogos->limpa();
    clica("btnGravar");
    EXPECT_EQ(dialogos->ultimaMensagem(), "Acordo Gravado com Sucesso!") << dialogos->ultimaMensagem().toStdString();
    ASSERT_GT(janela->idAcordo, 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM braBoleto B JOIN qrvFaturaAcordo FA ON FA.idFatura = B.idFatura WHERE FA.idAcordo = :a",
                    {{"a", janela->idAcordo}}),
              1);
    // The cancelled slip was not asked to be cancelled again.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM braBoletoArquivoRemessa WHERE idBoleto = :b AND cdMovimento = '02'", {{"b", cancelado}}), 1);
}

}  // namespace
