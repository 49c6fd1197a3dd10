// The booklet prints: the booklet codes and their overflow rules, the rows each booklet prints, the
// refusals of both windows in their order, and the clerk's road: a booklet with its protocol shown,
// exported to PDF, its bar codes read back from the raster, and the history and protocol rows.
#include "CarneDeTeste.h"
#include "billing/CodigosDoCarne.h"
#include "billing/LinhasDoCarne.h"
#include "billing/ufrmImpCarne.h"
#include "billing/ufrmImpCarneVenda.h"

#include <QCheckBox>
#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace qrv::faturas;
using qrv::Money;

namespace {

// ---- The codes ----------------------------------------------------------------------------------

TEST(CodigosDoCarne, MaintenanceCodesAndTheirOverflow) {
    // The two codes pad the contract differently. The nosso número takes 8 digits, month, year and
    // a closing 9, so 1234 in 03/2026 gives 00001234 03 2026 9. The bar code takes "10", 6 digits,
    // month and year, giving 10 001234 03 2026.
    struct Caso {
        const char* contrato;
        const char* referencia;
        // A null QVariant stands for "no code". A contract with too many digits must yield null
        // and not a shortened number, which would read as another contract's.
        QVariant nossoNumero;
        QVariant barras;
    };
    const Caso casos[] = {
        {"1234", "03/2026", "000012340320269", "10001234032026"},
        {"1234", "00/2026", "000012340020269", "10001234002026"},   // the single installment
        {"123456", "12/2025", "001234561220259", "10123456122025"},  // the longest code both hold
        {"1234567", "03/2026", "012345670320269", QVariant()},      // too long for the bar code
        {"12345678", "03/2026", "123456780320269", QVariant()},
        {"123456789", "03/2026", QVariant(), QVariant()},           // too long for both
        {"1234 ", "03/2026", "000012340320269", "10001234032026"},  // trailing blanks cut
    };
    for (const Caso& c : casos) {
        const MesDoCodigo mes = MesDaReferencia(c.referencia);
        EXPECT_EQ(NossoNumeroManutencao(c.contrato, mes), c.nossoNumero) << c.contrato << " " << c.referencia;
        EXPECT_EQ(CodigoDeBarrasManutencao(c.contrato, mes), c.barras) << c.contrato << " " << c.referencia;
    }
    // An agreement's coupon carries its due date's month.
    EXPECT_EQ(CodigoDeBarrasManutencao("1234", MesDoVencimento(QDate(2026, 4, 15))), QVariant("10001234042026"));
}

TEST(CodigosDoCarne, SaleBarCodeAndTitles) {
    // A sale's bar code is the type in two digits, a 0, the sale in six digits and the reference
    // as it stands: type 11, sale 4567 and reference 001 give 11 0 004567 001. A null type becomes
    // 00.
    struct Caso {
        QVariant tipo;
        qint64 venda;
        const char* referencia;
        QVariant barras;
    };
    const Caso casos[] = {
        {"11", 4567, "001", "110004567001"},
        {"12", 4567, "012", "120004567012"},
        {QVariant(), 4567, "001", "000004567001"},  // a type without code
        {"11", 123456, "001", "110123456001"},
        {"11", 1234567, "001", QVariant()},         // more than 6 digits
        {"11", 4567, "03/2026", QVariant()},        // not digits: no Interleaved 2 of 5 holds it
        {"11", 4567, "01", QVariant()},             // an odd number of digits would read back with a 0 in front
    };
    for (const Caso& c : casos)
        EXPECT_EQ(CodigoDeBarrasVenda(c.tipo, c.venda, c.referencia), c.barras) << c.venda << " " << c.referencia;

    // The title depends on the branch and also on the kind of booklet: branch 39 is Serenalto for
    // maintenance but Ostrevia for a sale, while 149 keeps its own title in both.
    struct Titulo {
        int filial;
        bool venda;
        const char* titulo;
    };
    const Titulo titulos[] = {{128, false, "Quorvanel Parque Ostrevia"}, {149, false, "Memorial Calventa"},
                              {39, false, "Quorvanel Parque Serenalto"}, {39, true, "Quorvanel Parque Ostrevia"},
                              {149, true, "Memorial Calventa"},          {7, true, "Quorvanel Parque Serenalto"}};
    for (const Titulo& t : titulos) EXPECT_EQ(TituloDoCarne(t.filial, t.venda), t.titulo) << t.filial << " " << t.venda;
}

// ---- The rows -----------------------------------------------------------------------------------

class LinhasDoCarne : public CarneDeTeste {
protected:
    // Reads one column from top to bottom as text, so a single comparison checks the number of
    // rows, their order and their values. A null cell comes out as an empty string here.
    QStringList coluna(const qrv::report::MemoryDataSet& ds, const char* campo) {
        QStringList v;
        for (int r = 0; r < ds.rowCount(); ++r) v << ds.value(r, ds.fieldIndex(campo)).toString();
        return v;
    }
    QVariant campo(const qrv::report::MemoryDataSet& ds, int linha, const char* nome) { return ds.value(linha, ds.fieldIndex(nome)); }
    MensagensDoCarne padrao;
};

// The period runs from January to June, yet January and February are missing because they are paid
// and May because it is flagged as deleted. Only the single installment and three months remain.
TEST_F(LinhasDoCarne, OpenInstallmentsInTheirOrderWithTheCouponColumns) {
    executa("UPDATE cntFatura SET flExcluida = 1 WHERE idFatura = :f", {{"f", idDaParcela("05/2026")}});
    const auto ds = MontaCarneManutencao(con(), "1234", PeriodoDasReferencias("01/2026", "06/2026"), false, padrao, "Quorvanel - Versão: 4.2.1");
    // The single installment precedes January's; paid and deleted ones are left out.
    EXPECT_EQ(coluna(*ds, "cdReferencia"), (QStringList{"00/2026", "03/2026", "04/2026", "06/2026"}));
    EXPECT_EQ(coluna(*ds, "cdNossoNumero"), (QStringList{"000012340020269", "000012340320269", "000012340420269", "000012340620269"}));
    EXPECT_EQ(coluna(*ds, "cdBarras"), (QStringList{"10001234002026", "10001234032026", "10001234042026", "10001234062026"}));
    // Both sides are compared as text, so a date matches in its ISO form and an empty string
    // cannot be told from a null. Where that difference matters a test has to call isNull itself.
    const std::pair<const char*, QVariant> esperado[] = {
        {"idContrato", contrato}, {"cdContrato", "1234"}, {"idCarne", carne}, {"idFilial", 7},
        {"nmAssociado", "Maria José da Silva"}, {"nmFilial", "Unidade Campinas - SP"}, {"cdTelefones", "(19) 3232-4545"},
        {"nmRazaoSocial", "Quorvanel Cemitérios S.A."}, {"nmPlano", "Plano Família"}, {"cdCNPJ", "12345678000190"},
        {"Endereco", "Rua das Acácias 45"}, {"Bairro", "Centro - Casa 2"}, {"Cidade", "Campinas - SP - 13010-000"},
        {"dsPontoRefEndereco", "Em frente à praça"}, {"dsServicos", "Manutenção Mensal"},
        {"dtVencimento", QDate(2026, 1, 31)}, {"dtInicioManutencao", QDate(2020, 5, 1)},
        {"Titulo", "Quorvanel Parque Serenalto"}, {"Copyright", "Quorvanel - Versão: 4.2.1"},
        {"MSG1", "Pague em dia e evite juros."}, {"MSG2", ""}, {"MSG3", "Após o vencimento, multa de 2%."},
        {"MSG4", "Dúvidas: (19) 3232-4545."}};
    for (const auto& [nome, v] : esperado) EXPECT_EQ(campo(*ds, 0, nome).toString(), v.toString()) << nome;
    // The amount is compared as Money, in cents: 50000 is 500,00. The picture is only required to
    // hold some bytes.
    EXPECT_EQ(campo(*ds, 0, "vlFatura").value<Money>(), Money::fromCents(50000));
    EXPECT_FALSE(campo(*ds, 0, "Logomarca").toByteArray().isEmpty());
}

// With the flag set, the single installment is the only row, and once it is paid the result is
// empty: the monthly installments do not take its place.
TEST_F(LinhasDoCarne, SingleInstallmentOnlyBranchTitlesAndMessages) {
    const PeriodoDoCarne ano = PeriodoDasReferencias("01/2026", "12/2026");
    EXPECT_EQ(coluna(*MontaCarneManutencao(con(), "1234", ano, true, padrao, {}), "cdReferencia"), QStringList{"00/2026"});
    paga(idDaParcela("00/2026"));
    EXPECT_EQ(MontaCarneManutencao(con(), "1234", ano, true, padrao, {})->rowCount(), 0);
    // Codes that are no contract's, or typed as no number, find nothing.
    EXPECT_EQ(MontaCarneManutencao(con(), "9999", ano, false, padrao, {})->rowCount(), 0);
    // A code that is not a number must give an empty set like an unknown contract does, and not an
    // error from the query.
    EXPECT_EQ(MontaCarneManutencao(con(), "12x4", ano, false, padrao, {})->rowCount(), 0);

    // Branch 149: its own title and no first standard message; typed messages go on every coupon.
    executa("UPDATE qrvContrato SET idFilial = 149 WHERE idContrato = :c", {{"c", contrato}});
    auto ds = MontaCarneManutencao(con(), "1234", ano, false, padrao, {});
    // The year has twelve months and the single installment, 13 in all. January, February and now
    // the single installment are paid, which leaves 10. The assertion also protects the reads of
    // row 0 below.
    ASSERT_EQ(ds->rowCount(), 10);
    EXPECT_EQ(campo(*ds, 0, "Titulo").toString(), "Memorial Calventa");
    EXPECT_EQ(campo(*ds, 0, "MSG1").toString(), "");
    EXPECT_EQ(campo(*ds, 0, "MSG3").toString(), "Após o vencimento, multa de 2%.");
    // Typed messages replace the standard ones as a whole. Index 0 feeds MSG1 and index 3 feeds
    // MSG4, and the untouched index 1 prints empty instead of falling back to a standard text.
    // MSG1 appears even for branch 149, which has no standard one.
    MensagensDoCarne minhas;
    minhas.padrao = false;
    minhas.personalizadas[0] = "Feliz 2026!";
    minhas.personalizadas[3] = "Última linha";
    ds = MontaCarneManutencao(con(), "1234", ano, false, minhas, {});
    for (int r = 0; r < ds->rowCount(); ++r) {
        EXPECT_EQ(campo(*ds, r, "MSG1").toString(), "Feliz 2026!");
        EXPECT_EQ(campo(*ds, r, "MSG2").toString(), "");
        EXPECT_EQ(campo(*ds, r, "MSG4").toString(), "Última linha");
    }
    // A missing parameter row prints nothing (null).
    executa("DELETE FROM cntParametro WHERE nmParametro = 'CARNE.QUORV.MANUT.MSG.04'");
    // This has to be isNull and not a comparison with "", since a null and an empty text both turn
    // into an empty string.
    EXPECT_TRUE(campo(*MontaCarneManutencao(con(), "1234", ano, false, padrao, {}), 0, "MSG4").isNull());
}

// Invoices of one agreement that share a due date collapse into one row. The open ones give 25,00
// + 30,00 = 55,00; counting the paid February one as well would give 80,00.
TEST_F(LinhasDoCarne, AnAgreementPrintsOneCouponPerDueDateWithTheSumOfItsInvoices) {
    // Two open invoices and a paid one under agreement 55, the first two due on the same day.
    for (const char* ref : {"03/2026", "04/2026", "02/2026"}) {
        const int f = idDaParcela(ref);
        executa("UPDATE cntFatura SET idAcordo = 55 WHERE idFatura = :f", {{"f", f}});
        insere("INSERT INTO qrvFaturaAcordo (idFatura, idAcordo, vlFatura, dtVencimento) VALUES (:f, 55, :v, :d) "
               "RETURNING idFaturaAcordo",
               {{"f", f}, {"v", QVariant::fromValue(Money::fromCents(QString(ref) == "04/2026" ? 3000 : 2500))},
                {"d", QDateTime(QDate(2026, 4, 20), QTime(0, 0))}});
    }
    const auto ds = MontaCarneAcordo(con(), "1234", 55, PeriodoDasReferencias("01/2026", "12/2026"), padrao, {});
    ASSERT_EQ(ds->rowCount(), 1);
    EXPECT_EQ(campo(*ds, 0, "vlFatura").value<Money>(), Money::fromCents(5500));
    // The reference and both codes come from the agreement's due date, 20/04/2026. They are not
    // taken from the invoices, one of which belongs to March.
    EXPECT_EQ(campo(*ds, 0, "cdReferencia").toString(), "04/2026");
    EXPECT_EQ(campo(*ds, 0, "cdNossoNumero").toString(), "000012340420269");
    EXPECT_EQ(campo(*ds, 0, "cdBarras").toString(), "10001234042026");
    // The coupon stands for several invoices and carries no booklet key, unlike an ordinary
    // maintenance row, which has idCarne filled.
    EXPECT_TRUE(campo(*ds, 0, "idCarne").isNull());
    EXPECT_EQ(MontaCarneAcordo(con(), "1234", 56, PeriodoDasReferencias("01/2026", "12/2026"), padrao, {})->rowCount(), 0);
}

// ---- The windows --------------------------------------------------------------------------------

struct Recusa {
    bool venda;
    const char* codigo;
    const char* de;
    const char* ate;
    const char* mensagem;
    const char* foco;
};

class ImpressaoDeCarne : public CarneDeTeste {
protected:
    // A template because each window has its own code field while the two reference fields bear
    // the same names. The caller passes the code field and the rest is found through J.
    template <class J>
    void preenche(J& j, QLineEdit* codigo, const QString& c, const QString& de, const QString& ate) {
        codigo->setText(c);
        j.edtRefInicial->setText(de);
        j.edtRefFinal->setText(ate);
    }
    // The next preview: the report exported to `pdf`.
    void exportaAoVisualizar(qrv::report::Report& r, const QString& pdf) {
        // The handler runs later, when the preview opens, so the path is copied: callers pass a
        // temporary string. The report is held by reference and its window must therefore outlive
        // the handler.
        dialogos->aoAbrirModal([&r, pdf](QDialog&) {
            r.exportPdf(pdf);
            return 0;
        });
    }
    // Chooses a protocol type as the user does; the note box is answered with `obs`.
    void escolheProtocolo(TfrmImpCarnePai& j, const QString& tipo, const QString& obs) {
        // The answer has to be queued before the type is activated below, because the note box
        // opens during that signal and would otherwise find no answer waiting.
        dialogos->aoAbrirModal([obs](QDialog& d) {
            // The cast to a reference throws if another kind of dialog opens, so a wrong window
            // fails the test instead of being given the note.
            auto& caixa = dynamic_cast<QInputDialog&>(d);
            EXPECT_EQ(caixa.windowTitle(), "Observação");
            EXPECT_EQ(caixa.labelText(), "Descreva a Observação:");
            caixa.setTextValue(obs);
            return static_cast<int>(QDialog::Accepted);
        });
        const int i = j.cbbProtocolo->findText(tipo);
        // findText gives -1 for an unknown type, and entry 0 is the one that prints no protocol,
        // so a real type lies above 0. A failure here leaves only this helper, not the calling
        // test.
        ASSERT_GT(i, 0);
        j.cbbProtocolo->setCurrentIndex(i);
        // Changing the index from code does not emit activated, which Qt keeps for a choice made
        // by the user. Without this line the note box would not be asked for.
        emit j.cbbProtocolo->activated(i);
    }
    // A table name cannot be bound as a parameter, so it is put into the text. Callers pass
    // literals.
    int linhas(const char* tabela) { return valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)).toInt(); }
};

TEST_F(ImpressaoDeCarne, RefusalsInTheirOrderWriteNothing) {
    // Some rows break two rules, which fixes the order of the checks: 03/2026 to 00/2026 is also a
    // reversed period, but the invalid second date is what gets reported. Month 00, valid as the
    // single installment's reference, is refused as a limit. A contract of blanks counts as empty.
    const Recusa casos[] = {
        {false, "  ", "03/2026", "12/2026", "Informe o Número do Contrato!", "edtCdContrato"},
        {false, "1234", "13/2026", "12/2026", "A primeira data digitada está errada!", "edtRefInicial"},
        {false, "1234", "", "12/2026", "A primeira data digitada está errada!", "edtRefInicial"},
        {false, "1234", "03/2026", "00/2026", "A segunda data digitada está errada!", "edtRefFinal"},
        {false, "1234", "05/2026", "04/2026", "ERRO: A primeira referência não deve ser maior que a segunda!", "edtRefInicial"},
        {true, "", "03/2026", "12/2026", "Informe o Número da Venda!", "edtcdVenda"},
        {true, "12a", "03/2026", "12/2026", "O número da Venda está errado!", "edtcdVenda"},
        {true, "-45", "03/2026", "12/2026", "O número da Venda está errado!", "edtcdVenda"},
        {true, "4567", "03/2026", "13/2026", "A segunda data digitada está errada!", "edtRefFinal"},
        {true, "4567", "04/2027", "03/2027", "ERRO: A primeira referência não deve ser maior que a segunda!", "edtRefInicial"},
    };
    for (const Recusa& c : casos) {
        // The owner is of the shared base type, so both windows go through the same checks below.
        // The raw pointers only serve to reach each window's own code field.
        std::unique_ptr<TfrmImpCarnePai> j;
        if (c.venda) {
            auto* v = new TfrmImpCarneVenda;
            j.reset(v);
            j->show();
            // The fields are filled after show, since opening the window puts default references
            // into empty ones. Filled earlier, a case with an empty reference would no longer be
            // empty when the button is clicked.
            preenche(*v, v->edtcdVenda, c.codigo, c.de, c.ate);
        } else {
            auto* m = new TfrmImpCarne;
            j.reset(m);
            j->show();
            preenche(*m, m->edtCdContrato, c.codigo, c.de, c.ate);
        }
        // Clears what was recorded up to here, so that the count of one message refers to this
        // click alone.
        dialogos->limpa();
        j->btnVisualizar->click();
        ASSERT_EQ(dialogos->mensagens().size(), 1u) << c.mensagem;
        EXPECT_EQ(dialogos->ultimaMensagem(), c.mensagem);
        EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Erro);
        // Guards the dereference on the next line. focusWidget names the child that last asked for
        // focus within this window, so the check does not need the window to be active on the
        // desktop.
        ASSERT_TRUE(j->focusWidget());
        EXPECT_EQ(j->focusWidget()->objectName(), c.foco) << c.mensagem;
    }
    EXPECT_EQ(dialogos->modaisPendentes(), 0);
    // Counted once after the loop, which is enough: a row written by any of the cases would still
    // be there.
    EXPECT_EQ(linhas("qrvHistorico"), 0);
    EXPECT_EQ(linhas("qrvProtocolo"), 0);
}

// Follows the whole road in the order a clerk takes it: defaults on opening, the message panel,
// the protocol and its note, the preview. Then it checks the PDF and the two rows written to the
// database.
TEST_F(ImpressaoDeCarne, TheClerkPrintsTheYearsBookletWithItsProtocol) {
    TfrmImpCarne j;
    j.show();
    EXPECT_EQ(j.windowTitle(), "Impressão de Carnê de Manutenção");
    EXPECT_EQ(j.edtRefInicial->text(), "03/2026");
    EXPECT_EQ(j.edtRefFinal->text(), "12/2026");
    EXPECT_TRUE(j.rdbMensagensPadrao->isChecked());
    EXPECT_TRUE(j.lblMensagensDoCarne->isHidden());
    EXPECT_EQ(j.focusWidget(), j.edtCdContrato);
    ASSERT_EQ(j.cbbProtocolo->count(), 3);
    EXPECT_EQ(j.cbbProtocolo->itemText(0), QStringLiteral("-- NÃO IMPRIMIR PROTOCOLO --"));
    EXPECT_EQ(j.cbbProtocolo->itemText(1), "Correio");
    EXPECT_EQ(j.cbbProtocolo->itemText(2), "Entrega no Balcão");
    // "Mensagens" opens the panel and closes it again.
    const int curta = j.height();
    j.btnMensagens->click();
    EXPECT_FALSE(j.lblMensagensDoCarne->isHidden());
    EXPECT_GT(j.height(), curta);
    EXPECT_EQ(j.focusWidget(), j.edtMsg[0]);
    j.btnMensagens->click();
    EXPECT_TRUE(j.lblMensagensDoCarne->isHidden());

    j.edtCdContrato->setText("1234");
    escolheProtocolo(j, "Entrega no Balcão", "Entregue ao neto da titular");
    EXPECT_EQ(j.Obs, "Entregue ao neto da titular");
    const QString pdf = pasta.filePath("carne.pdf");
    // Queued only after the protocol choice has used its own answer, so that the next modal dialog
    // to open is the preview.
    exportaAoVisualizar(j.frxReport, pdf);
    j.btnVisualizar->click();
    // No answer left over means that the preview did open and ran the export. Without this check,
    // a missing PDF would be harder to explain.
    EXPECT_EQ(dialogos->modaisPendentes(), 0);
    EXPECT_TRUE(dialogos->mensagens().empty()) << dialogos->ultimaMensagem().toStdString();

    // Ten open installments, March to December: the protocol and two coupons on the first sheet,
    // then three to a sheet.
    const Impresso impresso = le(pdf);
    // Two coupons share the first sheet with the protocol. The other eight, three to a sheet, need
    // three more, which makes four.
    EXPECT_EQ(impresso.paginas, 4);
    QStringList esperados;
    // The year is appended apart from the pattern on purpose. Written as %12026, Qt would read the
    // marker as %12 and swallow the first digit of the year.
    for (int mes = 3; mes <= 12; ++mes) esperados << QStringLiteral("10001234%1").arg(mes, 2, 10, QLatin1Char('0')) + "2026";
    EXPECT_EQ(impresso.codigos, esperados);
    // The protocol shows the due dates of the first and last coupons, 10/03 and 10/12, whereas its
    // database row holds the first day of each reference month, as checked further down.
    for (const char* trecho : {"PROTOCOLO DE ENTREGA DE CARNÊ", "Entregue ao neto da titular", "10/03/2026 a 10/12/2026",
                               "000012340320269", "000012341220269", "Maria José da Silva", "Quorvanel Parque Serenalto",
                               "Pague em dia e evite juros.", "48,90", "Entrega no Balcão", "A-12"})
        EXPECT_TRUE(impresso.texto.contains(QString::fromUtf8(trecho))) << trecho;

    // The history text quotes the references as typed in the window and ends with the user's key,
    // so a change to its wording or separators shows up here.
    EXPECT_EQ(historico(), QStringList{QStringLiteral("IMPRESSÃO DE CARNÊ - MANUTENÇÃO Ref.: 03/2026 Até 12/2026 |U|%1").arg(usuario)});
    qrv::db::Query p(con());
    p.setSql("SELECT idTipoProtocolo, idCarne, idVenda, dtInicio, dtFim, dsObservacoes, dtEntrega, nmRecebedor FROM qrvProtocolo");
    p.open();
    ASSERT_EQ(p.recordCount(), 1);
    EXPECT_EQ(p.asInteger("idTipoProtocolo"), balcao);
    EXPECT_EQ(p.asInteger("idCarne"), carne);
    // A maintenance protocol fills idCarne and leaves idVenda null; a sale's does the reverse.
    EXPECT_TRUE(p.isNull("idVenda"));
    EXPECT_EQ(p.asDate("dtInicio"), QDate(2026, 3, 1));
    // The end is the first day of December, not its last day and not the due date of the 10th.
    // Code that reads this column must treat it as a month.
    EXPECT_EQ(p.asDate("dtFim"), QDate(2026, 12, 1));
    EXPECT_EQ(p.asString("dsObservacoes"), "Entregue ao neto da titular");
    // Printing only opens the protocol: the delivery date and the receiver's name stay null.
    EXPECT_TRUE(p.isNull("dtEntrega"));
    EXPECT_TRUE(p.isNull("nmRecebedor"));
}

// The question and the booklet look at different invoices. A paid January invoice is enough to
// raise the question, but only open ones are printed.
TEST_F(ImpressaoDeCarne, ThePrintShopQuestionEvenForPaidInvoicesAndAnEmptyPeriod) {
    // January went to the print shop and is paid: a print of January asks first.
    executa("UPDATE cntFatura SET idArquivo = 9 WHERE idFatura = :f", {{"f", idDaParcela("01/2026")}});
    TfrmImpCarne j;
    j.show();
    preenche(j, j.edtCdContrato, "1234", "01/2026", "01/2026");
    dialogos->responde(qrv::ui::Resposta::Nao);
    j.btnVisualizar->click();
    EXPECT_EQ(dialogos->ultimaMensagem(),
              "AVISO: Há faturas neste período que já foram impressas na gráfica.\r\rDeseja imprimir mesmo assim?");
    EXPECT_EQ(dialogos->modaisPendentes(), 0);
    EXPECT_EQ(historico(), QStringList{});

    // Yes prints January's open coupons (the single installment) and writes the row.
    dialogos->responde(qrv::ui::Resposta::Sim);
    exportaAoVisualizar(j.frxReport, pasta.filePath("janeiro.pdf"));
    j.btnVisualizar->click();
    EXPECT_EQ(dialogos->modaisPendentes(), 0);
    // January's own invoice is paid, so only the single installment is printed. Its due date is
    // 31/01/2026, which places it in this period although its reference says 00.
    EXPECT_EQ(le(pasta.filePath("janeiro.pdf")).codigos, QStringList{"10001234002026"});
    EXPECT_EQ(historico().size(), 1);

    // A period without open installments (February is paid, never sent) prints an empty booklet and
    // writes no row; no protocol is printed without a type.
    preenche(j, j.edtCdContrato, "1234", "02/2026", "02/2026");
    exportaAoVisualizar(j.frxReport, pasta.filePath("vazio.pdf"));
    j.btnVisualizar->click();
    EXPECT_EQ(dialogos->modaisPendentes(), 0);
    EXPECT_FALSE(le(pasta.filePath("vazio.pdf")).texto.contains("PROTOCOLO"));
    // Still the one row from January: the preview of an empty booklet opens, but a print without
    // coupons leaves no trace in the history.
    EXPECT_EQ(historico().size(), 1);
    EXPECT_EQ(linhas("qrvProtocolo"), 0);
}

// The two invoices are for May and June but fall due together on 05/07/2026 at 60,00 each, so one
// July coupon of 120,00 is expected.
TEST_F(ImpressaoDeCarne, AnAgreementsBookletKeepsTheCallersReferencesAndHasNoProtocol) {
    for (const char* ref : {"05/2026", "06/2026"}) {
        const int f = idDaParcela(ref);
        executa("UPDATE cntFatura SET idAcordo = 8 WHERE idFatura = :f", {{"f", f}});
        insere("INSERT INTO qrvFaturaAcordo (idFatura, idAcordo, vlFatura, dtVencimento) VALUES (:f, 8, 60, :d) "
               "RETURNING idFaturaAcordo", {{"f", f}, {"d", QDateTime(QDate(2026, 7, 5), QTime(0, 0))}});
    }
    TfrmImpCarne j;
    // The agreement and the references are set before show, as a calling window does. Opening then
    // has to keep the references and disable the protocol list.
    j.flAcordo = true;
    j.idAcordoImprime = 8;
    j.edtCdContrato->setText("1234");
    j.edtRefInicial->setText("07/2026");
    j.edtRefFinal->setText("07/2026");
    j.show();
    EXPECT_EQ(j.edtRefInicial->text(), "07/2026");
    EXPECT_FALSE(j.cbbProtocolo->isEnabled());
    exportaAoVisualizar(j.frxReport, pasta.filePath("acordo.pdf"));
    j.btnVisualizar->click();
    const Impresso impresso = le(pasta.filePath("acordo.pdf"));
    EXPECT_EQ(impresso.codigos, QStringList{"10001234072026"});
    EXPECT_TRUE(impresso.texto.contains("120,00"));
    // The history names the window's references, 07/2026, and not the months of the invoices under
    // the agreement.
    EXPECT_EQ(historico(), QStringList{QStringLiteral("IMPRESSÃO DE CARNÊ - MANUTENÇÃO Ref.: 07/2026 Até 07/2026 |U|%1").arg(usuario)});
}

// ---- The sale booklet ---------------------------------------------------------------------------

class ImpressaoDeCarneVenda : public ImpressaoDeCarne {
protected:
    // The base set-up must run first, because the sale below uses the contract and the street it
    // creates.
    void SetUp() override {
        ImpressaoDeCarne::SetUp();
        const int item = insere("INSERT INTO qrvItem (nmItem, idTipoItem, flJazigo) VALUES ('Jazigo Perpétuo', 1, 1) RETURNING idItem");
        const int lapide = insere("INSERT INTO qrvItem (nmItem, idTipoItem) VALUES ('Lápide de Granito', 1) RETURNING idItem");
        comprador = insere("INSERT INTO tbgPessoa (nmPessoa) VALUES ('João Carlos Pereira') RETURNING idPessoa");
        venda = insere("INSERT INTO qrvVenda (cdVenda, idContrato, idFilial, idPessoaCompra, idLogradouro, nnEndereco) "
                       "VALUES (4567, :c, 7, :p, :r, '210') RETURNING idVenda",
                       {{"c", contrato}, {"p", comprador}, {"r", ruaDoContrato}});
        for (int i : {item, lapide})
            insere("INSERT INTO qrvItemVenda (idVenda, idItem) VALUES (:v, :i) RETURNING idItemVenda", {{"v", venda}, {"i", i}});
        const int tipos[] = {11, 11, 12, 11};
        // Builds references 001 to 004, due on the 15th of March to June at 250,00 each. The third
        // has type 12 and the second is paid, so three coupons stay open.
        for (int n = 1; n <= 4; ++n) {
            const int f = fatura(QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')), QDate(2026, 2 + n, 15), 25000, tipos[n - 1]);
            insere("INSERT INTO qrvFaturaVenda (idFatura, idVenda) VALUES (:f, :v) RETURNING idFaturaVenda", {{"f", f}, {"v", venda}});
            if (n == 2) paga(f);
        }
    }
    int comprador = 0, venda = 0;
};

TEST_F(ImpressaoDeCarneVenda, TheSaleBookletWithItsProtocolAndTheContractsHistory) {
    TfrmImpCarneVenda j;
    j.edtcdVenda->setText("4567");
    j.edtRefFinal->setText("06/2026");  // the opener's reference stays, the other takes the default
    j.show();
    EXPECT_EQ(j.windowTitle(), "Impressão de Carnê de Venda");
    EXPECT_EQ(j.edtRefInicial->text(), "03/2026");
    EXPECT_EQ(j.edtRefFinal->text(), "06/2026");
    EXPECT_EQ(j.lblMensagensDoCarne->text(), "Mensagens do Carnê de Venda:");
    // findChild returns null when no such child exists: the single installment is a matter of
    // maintenance only, and the sale window must not offer it.
    EXPECT_FALSE(j.findChild<QCheckBox*>("chbParcelaUnica"));
    escolheProtocolo(j, "Correio", "Enviado pelo correio");
    exportaAoVisualizar(j.frxReport, pasta.filePath("venda.pdf"));
    j.btnVisualizar->click();
    EXPECT_EQ(dialogos->modaisPendentes(), 0);

    const Impresso impresso = le(pasta.filePath("venda.pdf"));
    // Reference 002 is missing because it is paid. Reference 003 begins with 12, its own type, and
    // stands after 004 in the expected list.
    EXPECT_EQ(impresso.codigos, (QStringList{"110004567001", "110004567004", "120004567003"}));
    // The protocol covers the first to the last open coupon. The sale's items are joined with
    // commas into one line.
    for (const char* trecho : {"João Carlos Pereira", "Rua das Acácias, Nº210", "Jazigo Perpétuo, Lápide de Granito",
                               "CARNÊ DE VENDA", "PROTOCOLO DE ENTREGA DE CARNÊ", "Enviado pelo correio", "15/03/2026 a 15/06/2026"})
        EXPECT_TRUE(impresso.texto.contains(QString::fromUtf8(trecho))) << trecho;
    // Standard sale messages: none of the first two.
    EXPECT_FALSE(impresso.texto.contains("Pague em dia"));
    EXPECT_TRUE(impresso.texto.contains("Após o vencimento, multa de 2%."));

    EXPECT_EQ(historico(), QStringList{QStringLiteral("IMPRESSÃO DE CARNÊ - VENDA Ref.: 03/2026 Até 06/2026 |U|%1").arg(usuario)});
    EXPECT_EQ(valor("SELECT idVenda FROM qrvProtocolo WHERE idCarne IS NULL").toInt(), venda);
}

// With its contract, buyer and street keys set to null, the sale has to take name and address from
// the text columns. The house number 210 is still the one from the set-up.
TEST_F(ImpressaoDeCarneVenda, ASaleWithoutContractUsesItsTypedBuyerAndWritesNoHistory) {
    executa("UPDATE qrvVenda SET idContrato = NULL, idPessoaCompra = NULL, idLogradouro = NULL, nmComprador = 'Pedro Alves', "
            "dsEndereco = 'Travessa do Sol', nmBairro = 'Vila Nova', nmCidade = 'Sumaré' WHERE idVenda = :v", {{"v", venda}});
    const auto ds = MontaCarneVenda(con(), 4567, PeriodoDasReferencias("01/2026", "12/2026"), MensagensDoCarne{}, {});
    ASSERT_EQ(ds->rowCount(), 3);
    // The due date arrives here already formatted as 15/03/2026, while the maintenance rows hold a
    // real date. The typed street also keeps a blank before the comma, unlike the address of a
    // registered street.
    const std::pair<const char*, QVariant> esperado[] = {
        {"Comprador", "Pedro Alves"}, {"dsEndereco", "Travessa do Sol , Nº210"}, {"nmBairro", "Vila Nova"},
        {"nmCidade", "Sumaré"}, {"cdReferencia", "001"}, {"dtVencimento", "15/03/2026"}, {"cdNossoNumero", ""},
        {"vlDesconto", ""}, {"cdBarras", "110004567001"}, {"Titulo", "Quorvanel Parque Serenalto"}, {"MSG1", ""}};
    for (const auto& [nome, v] : esperado) EXPECT_EQ(ds->value(0, ds->fieldIndex(nome)).toString(), v.toString()) << nome;
    EXPECT_TRUE(ds->value(0, ds->fieldIndex("idContrato")).isNull());
    EXPECT_EQ(ds->value(0, ds->fieldIndex("vlTotal")).value<Money>(), Money::fromCents(25000));

    TfrmImpCarneVenda j;
    j.show();
    j.edtcdVenda->setText("4567");
    exportaAoVisualizar(j.frxReport, pasta.filePath("semcontrato.pdf"));
    j.btnVisualizar->click();
    EXPECT_EQ(dialogos->modaisPendentes(), 0);
    // History belongs to a contract, so a sale without one prints normally and writes no row, and
    // that is no error.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvHistorico").toInt(), 0);
}

}  // namespace

namespace {

// The history is written after the preview closes, so a failure there cannot undo the print. It is
// reported with the information icon, where the refusals use the error icon.
TEST_F(ImpressaoDeCarne, AHistoryRowThatFailsIsSaidAfterThePrint) {
    TfrmImpCarne j;
    j.show();
    j.edtCdContrato->setText("1234");
    // The contract goes away while the preview is open: the booklet was shown, the row cannot be written.
    dialogos->aoAbrirModal([this](QDialog&) {
        executa("DELETE FROM qrvContrato WHERE idContrato = :c", {{"c", contrato}});
        return 0;
    });
    j.btnVisualizar->click();
    EXPECT_EQ(dialogos->modaisPendentes(), 0);
    EXPECT_EQ(dialogos->ultimaMensagem(), "Erro Ao Inserir Histórico");
    EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Informacao);
    EXPECT_EQ(linhas("qrvHistorico"), 0);
}

}  // namespace
