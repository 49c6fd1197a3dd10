// The audit of paid invoices (the scanned codes read back, a session marking, unmarking and flagging
// occurrences, the summary and the sort) and the payment-type register with its one type per form.
#include "CorrecoesDeTeste.h"
#include "billing/CodigoDeBarrasDaAuditoria.h"
#include "billing/ufrmAuditoriaDeMensalidadesQuorvanel.h"
#include "billing/ufrmAuditoriaDeMensalidades_Preparar_Quorvanel.h"
#include "billing/ufrmCadTipoPagamento.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlFunctions.h"
#include "support/CombosDeTeste.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Checks run from the pure barcode functions up to whole windows driven by typed text, keys and
// clicks, with the outcome read from the widgets, the recorded messages and the tables. A scanned
// text passes through two functions, a general check and then a reading by its first two digits,
// and the audit window turns the resulting code and reference into a row to mark. The audit tests
// share contract 777 and its booklet, while the payment-type tests need only the basic fixture and
// their own payment forms. Inside a test the steps build on each other, so moving one changes what
// later steps expect.
TEST(CodigoDeBarrasDaAuditoria, LeCadaLeiaute) {
    // The layout follows the first two digits: 10000123092024 splits into 10, 000123 and 092024,
    // giving code 123 and reference 09/2024; prefix 01 takes eight digits of code, and 11 and 12
    // take seven plus a three-digit reference. Leading zeros are dropped but a code of zeros keeps
    // one. An unlisted prefix such as 02 yields empty fields and no error.
    struct Caso {
        QString texto, erroAntes, erroDoTamanho, codigo, referencia;
    } casos[] = {
        {"10000123092024", "", "", "123", "09/2024"},
        {"0100001234112024", "", "", "1234", "11/2024"},
        {"110000456002", "", "", "456", "002"},
        {"120000456002", "", "", "456", "002"},
        {"10000000012025", "", "", "0", "01/2025"},
        {"1000012309202", "", "ERRO: O tamanho do código de barras deve conter 14 caracteres!", "", ""},
        {"010000123411202", "", "ERRO: O tamanho do código de barras deve conter 16 caracteres!", "", ""},
        {"1100004560020", "", "ERRO:O tamanho do código de barras deve conter 12 caracteres!", "", ""},
        {"12000045600", "", "ERRO: O tamanho do código de barras deve conter 12 caracteres!", "", ""},
        {"02000123092024", "", "", "", ""},
        {"7", "ERRO: O tamanho do código de barras é inválido!", "", "", ""},
        {"", "ERRO: O tamanho do código de barras é inválido!", "", "", ""},
        {"1000012A092024", "ERRO: O código de barras deve conter somente números!", "", "", ""},
        {"10 00123092024", "ERRO: O código de barras deve conter somente números!", "", "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        EXPECT_EQ(qrv::faturas::ErroDoCodigoDeBarras(c.texto), c.erroAntes);
        // The reader is called just for texts that passed the first check, so the rows refused
        // there leave its expected fields empty.
        if (!c.erroAntes.isEmpty()) continue;
        const auto lido = qrv::faturas::LeCodigoDeBarras(c.texto);
        EXPECT_EQ(lido.erro, c.erroDoTamanho);
        EXPECT_EQ(lido.codigo, c.codigo);
        EXPECT_EQ(lido.referencia, c.referencia);
    }
}

// Adds a maintenance plan and three paid installments to the corrections fixture, two inside the
// audited period and one just past it, so lists and sums have known values.
class Auditoria : public CorrecoesDeTeste {
protected:
    void SetUp() override {
        CorrecoesDeTeste::SetUp();
        local->Nome = "Maria Caixa";
        const int plano = insere("INSERT INTO qrvPlanoManutencao (nmPlanoManutencao) VALUES ('Plano Ouro') RETURNING idPlanoManutencao");
        executa("UPDATE qrvContrato SET idPlanoManutencao = :p WHERE idContrato = :c", {{"p", plano}, {"c", contrato}});
        // The amounts are in cents: 50,00 and 30,50, which give the 80,50 expected in the summary
        // total.
        a = parcela("01/2025", QDate(2025, 1, 10), 5000);
        b = parcela("02/2025", QDate(2025, 2, 10), 3050);
        // Paid by Maria: a on the first day of the period, b at 23:50 on its last day.
        paga(a, QDateTime(QDate(2025, 3, 1), QTime(8, 0)));
        paga(b, QDateTime(QDate(2025, 3, 10), QTime(23, 50)));
        // Paid the day after the period: not listed.
        fora = parcela("03/2025", QDate(2025, 3, 10), 7000);
        // Midnight is the first instant after the period, ten minutes later than b, so the two
        // payments pin the end date as covering its whole day and nothing more.
        paga(fora, QDateTime(QDate(2025, 3, 11), QTime(0, 0)));
    }
    // Writes the payment columns straight into the table, with the paid value equal to the invoice
    // value, so a test can choose the payment time freely. Its name hides the base fixture's paga,
    // which takes a Fatura.
    void paga(int idFatura, const QDateTime& quando) {
        executa("UPDATE cntFatura SET dtPago = :d, vlPago = vlFatura, idPessoaBaixa = :u, idFilialBaixa = :f WHERE idFatura = :id",
                {{"d", quando}, {"u", usuario}, {"f", filial}, {"id", idFatura}});
    }
    // Fills in what the preparation dialog would otherwise supply. The fields are set before
    // show() because the tests read the list right afterwards; nmFilial is only the label text,
    // and idFilial keeps its default.
    void abre(TfrmAuditoriaDeMensalidadesQuorvanel& j) {
        j.dtIni = QDate(2025, 3, 1);
        j.dtFim = QDate(2025, 3, 10);
        j.idUsuario = usuario;
        j.nmUsuario = "MARIA - Maria Caixa";
        j.nmFilial = "Sem filtro pela Filial da baixa.";
        j.show();
    }
    // Imitates a scanner, which types the code and ends with Return. The field must be enabled,
    // since a disabled widget ignores key input.
    static void escaneia(TfrmAuditoriaDeMensalidadesQuorvanel& j, const QString& codigo) {
        j.EdtCdBarras->setText(codigo);
        QTest::keyClick(j.EdtCdBarras, Qt::Key_Return);
    }
    // Makes the row current and selected, because whether setCurrentItem also selects depends on
    // the list's selection mode. The row must exist: topLevelItem gives null out of range.
    static void seleciona(QTreeWidget& lista, int linha) {
        lista.setCurrentItem(lista.topLevelItem(linha));
        lista.topLevelItem(linha)->setSelected(true);
    }
    // Summary rows as plan, audited count and value, pending count and value. Each cell loses its
    // leading blanks, so expectations need not repeat the padding of the amounts.
    QStringList resumo(const TfrmAuditoriaDeMensalidadesQuorvanel& j) {
        QStringList r = linhas(*j.LSVResumo, {0, 1, 2, 3, 4});
        for (QString& s : r) s = s.split('|').replaceInStrings(QRegularExpression("^\\s+"), "").join('|');
        return r;
    }
    int a = 0, b = 0, fora = 0;
};

// One window stays open through the whole session; the marks, the selection and the loaded list
// carry over from step to step.
TEST_F(Auditoria, SessaoMarcaDesmarcaERegistraOcorrencia) {
    TfrmAuditoriaDeMensalidadesQuorvanel j;
    abre(j);
    EXPECT_EQ(j.lblPeriodo->text(), "01/03/2025 a 10/03/2025");
    // The amount cells are padded to eight characters, and the empty last cell is the audit time
    // still missing.
    EXPECT_EQ(linhas(*j.LSV, {0, 1, 2, 6, 7}),
              (QStringList{"777|01/2025|Ana Titular|   50,00|", "777|02/2025|Ana Titular|   30,50|"}));
    EXPECT_EQ(resumo(j), (QStringList{"Plano Ouro|0|0,00|2|80,50", "-----------------------|----------|----------|----------|----------",
                                      "TOTAL|0|0,00|2|80,50"}));

    // A wrong length names the length, then finds nothing; a letter stops at once.
    escaneia(j, "1000077702202");
    // Stops the test if fewer than two messages exist, since the next line indexes the one before
    // the last.
    ASSERT_GE(dialogos->mensagens().size(), 2u);
    EXPECT_EQ(dialogos->mensagens().end()[-2].texto, "ERRO: O tamanho do código de barras deve conter 14 caracteres!");
    EXPECT_EQ(dialogos->ultimaMensagem(), "A fatura não foi encontrada na Relação das Faturas Baixadas");
    // Fourteen characters long, so the length is right and only the letter can be the reason for
    // refusal.
    escaneia(j, "100007770A2025");
    EXPECT_EQ(dialogos->ultimaMensagem(), "ERRO: O código de barras deve conter somente números!");
    EXPECT_TRUE(valor("SELECT COUNT(*) FROM cntFatura WHERE dtAuditada IS NOT NULL").toInt() == 0);

    // The booklet's code of February marks b, by Maria, at the server's time.
    const size_t antes = dialogos->mensagens().size();
    // Splits into 10, 000777 and 022025: contract 777, reference 02/2025.
    escaneia(j, "10000777022025");
    EXPECT_EQ(dialogos->mensagens().size(), antes);
    EXPECT_EQ(valor("SELECT idUsuarioAudita FROM cntFatura WHERE idFatura = :f", {{"f", b}}).toInt(), usuario);
    // The exact comparison works because the base fixture fixes the clock at 09:30 on 10/03/2025.
    EXPECT_EQ(qrv::db::sqlDateTime(valor("SELECT dtAuditada FROM cntFatura WHERE idFatura = :f", {{"f", b}})),
              QDateTime(QDate(2025, 3, 10), QTime(9, 30)));
    EXPECT_EQ(linhas(*j.LSV, {1, 7, 8}), (QStringList{"01/2025||", "02/2025|10/03/2025 09:30|Maria Caixa"}));
    // The 30,50 of b moves from the pending pair to the audited one, leaving 80,50 - 30,50 = 50,00
    // pending.
    EXPECT_EQ(resumo(j).first(), "Plano Ouro|1|30,50|1|50,00");
    EXPECT_TRUE(j.EdtCdBarras->text().isEmpty());
    // Scanned again: refused, no second mark.
    escaneia(j, "10000777022025");
    EXPECT_EQ(dialogos->ultimaMensagem(), "A Fatura Selecionada Já foi Auditada e Não pode ser Auditada Novamente!");
    // One letter per change copy, in order; a second mark that left its own copy would lengthen
    // the string.
    EXPECT_EQ(copias(b), "IU");

    // Audited meanwhile from another workstation: the procedure refuses and the row shows no mark.
    executa("UPDATE cntFatura SET dtAuditada = :d, idUsuarioAudita = 999 WHERE idFatura = :f",
            {{"d", QDateTime(QDate(2025, 3, 10), QTime(9, 0))}, {"f", a}});
    // The list was loaded before the other workstation's mark, so the row still looks pending and
    // the refusal has to come from the procedure. The earlier auditor, 999, must survive.
    escaneia(j, "10000777012025");
    EXPECT_TRUE(dialogos->ultimaMensagem().startsWith("A fatura não pôde ser marcada como Auditada"));
    EXPECT_EQ(linhas(*j.LSV, {1, 7}).first(), "01/2025|");
    EXPECT_EQ(valor("SELECT idUsuarioAudita FROM cntFatura WHERE idFatura = :f", {{"f", a}}).toInt(), 999);

    // Unmarking b.
    seleciona(*j.LSV, 1);
    j.btnNaoAuditada->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Operação concluída! A fatura não está mais auditada");
    EXPECT_TRUE(valor("SELECT dtAuditada FROM cntFatura WHERE idFatura = :f", {{"f", b}}).isNull());
    EXPECT_TRUE(valor("SELECT idUsuarioAudita FROM cntFatura WHERE idFatura = :f", {{"f", b}}).isNull());
    EXPECT_EQ(linhas(*j.LSV, {1, 7, 8}).last(), "02/2025||");
    // The row stays selected after the first click, so this one meets an invoice already unmarked.
    j.btnNaoAuditada->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "A fatura ainda não foi Auditada. Não há o que alterar.");

    // Occurrences: F1 flags once, again says so, the popup removes.
    QTest::keyClick(j.LSV, Qt::Key_F1);
    EXPECT_EQ(dialogos->ultimaMensagem(), "Fatura Marcada Como Obtida Ocorrência");
    QTest::keyClick(j.LSV, Qt::Key_F1);
    EXPECT_EQ(dialogos->ultimaMensagem(), "Fatura Já Marcada Como Obtida Ocorrência");
    // The second F1 must not add a duplicate row; the reason checked next stays null because the
    // key asks for none.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM audFaturaOcorrencia WHERE idFatura = :f", {{"f", b}}), 1);
    EXPECT_TRUE(valor("SELECT dsMotivo FROM audFaturaOcorrencia WHERE idFatura = :f", {{"f", b}}).isNull());
    j.RemoverOcorrencia1->trigger();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Fatura DesMarcada Como Obtida Ocorrência");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM audFaturaOcorrencia"), 0);

    // The box shows the audited ones too and blocks the scan.
    j.chkExibeAuditados->click();
    EXPECT_FALSE(j.EdtCdBarras->isEnabled());
    // January is audited by 999 in the table and February is pending, so two rows show that the
    // audited one was kept.
    EXPECT_EQ(j.LSV->topLevelItemCount(), 2);
}

// The sale installment hangs on qrvFaturaVenda instead of a contract, so it is found by the sale
// code 456. The audited invoice then leaves two rows for the sort check.
TEST_F(Auditoria, BuscaManualMarcaOsTicadosEOrdemSegueEntreAberturas) {
    const int venda = insere("INSERT INTO qrvVenda (cdVenda, idFilial, idPessoaCompra) VALUES (456, :f, :p) RETURNING idVenda",
                             {{"f", filial}, {"p", titular}});
    Fatura f;
    f.cdReferencia = "002";
    f.idTipoFatura = 12;
    f.vlFatura = QVariant::fromValue(qrv::Money::fromCents(1000));
    const int parcelaDaVenda = inclui(f);
    insere("INSERT INTO qrvFaturaVenda (idFatura, idVenda) VALUES (:f, :v) RETURNING idFaturaVenda", {{"f", parcelaDaVenda}, {"v", venda}});
    paga(parcelaDaVenda, QDateTime(QDate(2025, 3, 5), QTime(10, 0)));
    {
        TfrmAuditoriaDeMensalidadesQuorvanel j;
        abre(j);
        EXPECT_EQ(j.LSV->topLevelItemCount(), 3);
        // A code that is not a number finds nothing; the sale code finds its installment.
        j.btnLocalizarManualmente->click();
        EXPECT_TRUE(j.pnlLateral->isVisible());
        EXPECT_FALSE(j.EdtCdBarras->isEnabled());
        j.edtContratoFiltra->trigger();
        EXPECT_EQ(dialogos->ultimaMensagem(), "Informe o Código para Filtrar a Busca!");
        // Text that is not a number empties the list without failing the search.
        j.edtContrato->setText("45x");
        j.edtContratoFiltra->trigger();
        EXPECT_EQ(j.LSV->topLevelItemCount(), 0);
        j.edtContrato->setText("456");
        j.edtContratoFiltra->trigger();
        ASSERT_EQ(j.LSV->topLevelItemCount(), 1);
        j.btnAudita->click();
        EXPECT_EQ(dialogos->ultimaMensagem(), "Você deve primeiro selecionar a fatura que será marcada como Auditada");
        // Here the tick chooses the invoice; the click before it, with nothing ticked, was
        // refused.
        j.LSV->topLevelItem(0)->setCheckState(0, Qt::Checked);
        j.btnAudita->click();
        EXPECT_EQ(valor("SELECT idUsuarioAudita FROM cntFatura WHERE idFatura = :f", {{"f", parcelaDaVenda}}).toInt(), usuario);
        // The list is read again without filter: the audited one left it.
        EXPECT_EQ(j.LSV->topLevelItemCount(), 2);
        j.btnVoltar->click();
        EXPECT_FALSE(j.pnlLateral->isVisible());
        EXPECT_TRUE(j.EdtCdBarras->isEnabled());
        // A first click on "Vl. Pago" sorts ascending; the next window's click on it turns the direction.
        j.LSVColumnClick(TfrmAuditoriaDeMensalidadesQuorvanel::cVlPago);
        // Ascending by value: 30,50 of February before 50,00 of January.
        EXPECT_EQ(linhas(*j.LSV, {1}), (QStringList{"02/2025", "01/2025"}));
    }
    TfrmAuditoriaDeMensalidadesQuorvanel k;
    abre(k);
    k.LSVColumnClick(TfrmAuditoriaDeMensalidadesQuorvanel::cVlPago);
    // The same click now sorts descending, 50,00 before 30,50.
    EXPECT_EQ(linhas(*k.LSV, {1}), (QStringList{"01/2025", "02/2025"}));
}

// Follows the dialog's checks in order, dates before user, and then inspects the audit window it
// opens.
TEST_F(Auditoria, DialogoPedeDatasEUsuarioEAbreAAuditoria) {
    executa("UPDATE tbgFilial SET idFilialAdministrativa = :a WHERE idFilial = :f",
            {{"a", insere("INSERT INTO tbgFilialAdministrativa (nmFilialAdministrativa) VALUES (' Sul ') RETURNING idFilialAdministrativa")},
             {"f", filial}});
    insere("INSERT INTO tbgFilialAdministrativa (nmFilialAdministrativa, flDesativada) VALUES ('Antiga', 1) RETURNING idFilialAdministrativa");
    TfrmAuditoriaDeMensalidades_Preparar_Quorvanel d;
    d.show();
    EXPECT_EQ(d.edtDataIni->text(), "10/03/2025");
    // The name stored with blanks around it appears trimmed, and the deactivated entry is not
    // offered.
    EXPECT_EQ(teste::itens(d.cbbFilialAdministrativa), (QStringList{"-- TODAS AS FILIAIS ADM. --", "Sul"}));
    EXPECT_EQ(teste::itens(d.cbbUsuario), (QStringList{"-- SELECIONE UM USUÁRIO --", "MARIA - Maria Caixa"}));
    // A date in the right format that does not exist in the calendar.
    d.edtDataIni->setText("31/02/2025");
    d.btnVisualiza->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "A data inicial digitada é inválida!");
    d.edtDataIni->setText("01/03/2025");
    d.btnVisualiza->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Você deve selecionar um usuário!");
    d.cbbUsuario->setCurrentIndex(1);
    d.rbManutencao->click();
    // Starts at -1 so that the final check fails if the audit window never opens.
    int listadas = -1;
    // The answer is queued before the click because the click opens the window modally and returns
    // only once it closes.
    dialogos->aoAbrirModal([&](QDialog& janela) {
        auto& j = dynamic_cast<TfrmAuditoriaDeMensalidadesQuorvanel&>(janela);
        j.show();
        EXPECT_EQ(j.idTipoPesquisa, 1);
        EXPECT_EQ(j.idFilial, 0);
        EXPECT_EQ(j.lblFilial->text(), "Sem filtro pela Filial da baixa.");
        listadas = j.LSV->topLevelItemCount();
        return QDialog::Rejected;
    });
    d.btnVisualiza->click();
    // The end date was left as the dialog filled it: b at 23:50 on the 10th is listed and the
    // payment at midnight on the 11th is not.
    EXPECT_EQ(listadas, 2);
}

// Three payment forms, two flagged for this program and one not, to check what the register offers
// and accepts.
class TipoPagamento : public FaturasDeTeste {
protected:
    void SetUp() override {
        FaturasDeTeste::SetUp();
        local->Permissoes << "23294";
        pix = insere("INSERT INTO tbgFormaPagamento (nmFormaPagamento, flQuorvanel) VALUES ('PIX', 1) RETURNING idFormaPagamento");
        boleto = insere("INSERT INTO tbgFormaPagamento (nmFormaPagamento, flQuorvanel) VALUES ('Boleto', 1) RETURNING idFormaPagamento");
        antiga = insere("INSERT INTO tbgFormaPagamento (nmFormaPagamento, flQuorvanel) VALUES ('Cheque', 0) RETURNING idFormaPagamento");
    }
    int pix = 0, boleto = 0, antiga = 0;
};

TEST_F(TipoPagamento, UmaPorFormaNaJanelaENoBanco) {
    TfrmCadTipoPagamento j;
    j.show();
    // Only flagged forms are offered, in name order although PIX was inserted first.
    EXPECT_EQ(teste::itens(j.cbbFormaPagamento), (QStringList{"-- ESCOLHA UM FORMA DE PAGAMENTO --", "Boleto", "PIX"}));
    j.tbtInclui->click();
    j.tbtGrava->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Selecione a forma de Pagamento!");
    teste::escolhe(j.cbbFormaPagamento, "PIX");
    j.chkAVista->setChecked(true);
    j.tbtGrava->click();
    EXPECT_EQ(valor("SELECT flAvista FROM qrvTipoPagamento WHERE idFormaPagamento = :f", {{"f", pix}}).toInt(), 1);
    // A second PIX is refused by the window ...
    j.tbtInclui->click();
    teste::escolhe(j.cbbFormaPagamento, "PIX");
    j.tbtGrava->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "A Forma de Pagamento Já se Encontra Cadastrada. Localize a na aba anterior!");
    j.tbtCancela->click();
    // ... and by the database when two workstations save at once (the window's count passed on both).
    qrv::db::StoredProc sp(con(), "SPIqrvTipoPagamento");
    sp.setValue("@idFormaPagamento", pix).setValue("@flAvista", false);
    try {
        sp.execProc();
        // Reached only if the duplicate was accepted; without it a missing exception would pass
        // unnoticed.
        ADD_FAILURE() << "a second type of the same form was saved";
    } catch (const qrv::db::DbError& e) {
        EXPECT_EQ(e.message(), "A Forma de Pagamento Já se Encontra Cadastrada. Localize a na aba anterior!");
    }
    EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvTipoPagamento").toInt(), 1);
    // Changing only the cash flag saves; changing to a form another type holds is refused.
    const int boletoTipo = [&] {
        qrv::db::StoredProc i(con(), "SPIqrvTipoPagamento");
        i.setValue("@idFormaPagamento", boleto).setValue("@flAvista", false).execProc();
        return i.asInteger("@idTipoPagamento");
    }();
    qrv::db::StoredProc u(con(), "SPUqrvTipoPagamento");
    // Keeping its own form must not count as a duplicate of itself.
    u.setValue("@idTipoPagamento", boletoTipo).setValue("@idFormaPagamento", boleto).setValue("@flAvista", true).execProc();
    EXPECT_EQ(u.retorno(), 1);
    // The type key and cash flag set above remain on the component, so just the form changes.
    u.setValue("@idFormaPagamento", pix);
    EXPECT_THROW(u.execProc(), qrv::db::DbError);
    EXPECT_EQ(valor("SELECT idFormaPagamento FROM qrvTipoPagamento WHERE idTipoPagamento = :t", {{"t", boletoTipo}}).toInt(), boleto);
}

// A type may already exist for a form the register no longer offers; it is still found, but cannot
// be saved again without choosing another form.
TEST_F(TipoPagamento, FormaForaDoProgramaEListaPelaBusca) {
    insere("INSERT INTO qrvTipoPagamento (idFormaPagamento, flAvista) VALUES (:f, 0) RETURNING idTipoPagamento", {{"f", antiga}});
    insere("INSERT INTO qrvTipoPagamento (idFormaPagamento, flAvista) VALUES (:f, 1) RETURNING idTipoPagamento", {{"f", boleto}});
    TfrmCadTipoPagamento j;
    j.show();
    j.cmbLocalizaPor->setCurrentIndex(0);
    j.EdtTextoLocaliza->setText("Che");
    j.BtnLocaliza->click();
    ASSERT_EQ(j.QRY.recordCount(), 1);
    j.tbtAltera->click();
    // The stored form has no entry in the combo, so the prompt at index 0 is shown and saving is
    // refused.
    EXPECT_EQ(j.cbbFormaPagamento->currentIndex(), 0);
    j.tbtGrava->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Selecione a forma de Pagamento!");
    j.tbtCancela->click();
    // Text from the middle of Boleto finds nothing, while Che found Cheque: the search matches the
    // start of the name.
    j.EdtTextoLocaliza->setText("leto");
    j.BtnLocaliza->click();
    EXPECT_EQ(j.QRY.recordCount(), 0);
}

}  // namespace
