// The contract's small windows: messages and their unsaved-change rules, the history viewer, the
// persons of a plan contract, the discount release, and the three contract and sale pickers.
#include "ContratosDeTeste.h"
#include "app/localizadores/ufrmLocalizaContratoQuorv.h"
#include "app/localizadores/ufrmLocalizaContratoQuorvanel.h"
#include "app/localizadores/ufrmLocalizaVendaQuorvanel.h"
#include "records/tbgPessoa.h"
#include "contracts/ChavesDoContrato.h"
#include "contracts/ufrmCadMensagem.h"
#include "contracts/ufrmEscolherPessoasContrato.h"
#include "contracts/ufrmHistoricoContrato.h"
#include "contracts/ufrmLiberaDesconto.h"
#include "platform/ui/Dialogos.h"
#include "support/TeclasDeTeste.h"

using namespace qrv::contratos;

namespace {

// Each test starts with one stored contract, whose key and number are kept for the windows to load
// or search. The helpers add messages, read list columns and query fields as string lists, and
// drive a picker from the keyboard.
class DialogosDoContrato : public ContratosDeTeste {
protected:
    void SetUp() override {
        ContratosDeTeste::SetUp();
        contrato = grava(novo(), true);
        // The number is read back from the stored row, since the windows show it and search by it
        // while the inserts need the key.
        numero = doContrato("cdContrato", contrato).toInt();
    }
    // The avisar flag decides whether TfrmCadMensagem shows the message; the history viewer lists
    // it either way. The author is the fixture's usuario.
    int mensagem(const QString& texto, const QString& quando, bool avisar) {
        return insere("INSERT INTO qrvMensagem (idContrato, dsMensagem, dtMensagem, flAvisar, idPessoa) "
                      "VALUES (:c, :t, :d, :a, :p) RETURNING idMensagem",
                      {{"c", contrato}, {"t", texto}, {"d", quando}, {"a", avisar ? 1 : 0}, {"p", usuario}});
    }
    // Reads one column of the top-level rows in display order, so a comparison with a list checks
    // the order as well as the texts.
    static QStringList linhas(const QTreeWidget* lista, int coluna) {
        QStringList r;
        for (int i = 0; i < lista->topLevelItemCount(); ++i) r << lista->topLevelItem(i)->text(coluna);
        return r;
    }
    // Searches a picker as the user does: option, text, Enter.
    static void procura(TfrmLocalizaNaConsulta& j, int opcao, const QString& texto) {
        // What an index means depends on the picker. In the general picker 0 is the contract
        // number, 1 the holder's name and 3 the old contract number; in the sale picker 0 is the
        // sale number, 1 the contract number and 2 the date.
        j.cmbLocalizaPor->setCurrentIndex(opcao);
        j.EdtLocaliza->setText(texto);
        teste::enter(j.EdtLocaliza);
    }
    // Walks the whole result and then goes back to the first row. Without that last step the query
    // would stand past its end, and the tests that go on to press Enter or read a field would find
    // no row.
    static QStringList valores(qrv::db::Query& q, const QString& campo) {
        QStringList r;
        for (q.first(); !q.eof(); q.next()) r << q.asString(campo).trimmed();
        q.first();
        return r;
    }

    // Key and number of the contract stored in SetUp; both are zero before it.
    int contrato = 0, numero = 0;
};

}  // namespace

TEST_F(DialogosDoContrato, MessagesShowOnlyThoseToRemindAndGuardUnsavedChanges) {
    mensagem("Cliente pediu retorno", "2024-05-01 10:00:00", true);
    mensagem("Já resolvido", "2024-05-02 10:00:00", false);
    TfrmCadMensagem frm;
    // The key comes first because the two calls below load the messages and the heading of that
    // contract.
    frm.idContrato = contrato;
    frm.MontaMensagens();
    frm.MontaContrato();
    frm.show();
    EXPECT_EQ(frm.windowTitle(), "Mensagens");
    // Two messages are stored, but only the one flagged for a reminder gets a tab and is counted
    // in the title.
    EXPECT_EQ(frm.TBC->count(), 1);
    EXPECT_EQ(frm.TBC->tabText(0), "01/05/2024 10:00");
    EXPECT_EQ(frm.LblTitulo->text(), "O Cliente possui 1 Mensagem.");
    EXPECT_EQ(frm.edtMensagem->toPlainText(), "Cliente pediu retorno");
    EXPECT_EQ(frm.LblUsuario->text(), "Maria Operadora");
    EXPECT_EQ(frm.lblContrato->text(), QString::number(numero));
    EXPECT_EQ(frm.lblAdesao->text(), "06/05/2024");
    EXPECT_FALSE(frm.btnGravar->isEnabled());

    // A new message: the saved tab cannot be reached until it is saved; an empty one is refused.
    frm.btnNova->click();
    EXPECT_EQ(frm.TBC->count(), 2);
    EXPECT_EQ(frm.TBC->tabText(1), "Nova Mensagem");
    // A new message starts with its reminder ticked and locked, so it cannot be saved in a state
    // that would hide it at once.
    EXPECT_TRUE(frm.ChbAvisarNovamente->isChecked());
    EXPECT_FALSE(frm.ChbAvisarNovamente->isEnabled());
    EXPECT_FALSE(frm.btnNova->isEnabled());
    EXPECT_TRUE(frm.MsgAlterada);
    frm.TBC->setCurrentIndex(0);
    // The window undoes the tab change and returns to the draft at index 1.
    EXPECT_EQ(frm.TBC->currentIndex(), 1);
    frm.btnGravar->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Informe a Mensagem!");
    frm.edtMensagem->setPlainText("Ligar na segunda");
    frm.btnGravar->click();
    // The count stays at 2 because the draft's own tab becomes the saved message.
    EXPECT_EQ(frm.TBC->count(), 2);
    EXPECT_EQ(frm.LblTitulo->text(), "O Cliente possui 2 Mensagens.");
    EXPECT_FALSE(frm.MsgAlterada);
    // The test never hands the window an author, so the window itself has to store the current
    // user.
    EXPECT_EQ(valor("SELECT idPessoa FROM qrvMensagem WHERE dsMensagem = 'Ligar na segunda'").toInt(), usuario);

    // Unticking the reminder and saving takes the message off; tabs can be changed again.
    frm.TBC->setCurrentIndex(1);
    EXPECT_EQ(frm.TBC->currentIndex(), 1);
    frm.ChbAvisarNovamente->click();
    // Unticking only marks the message as altered. The tab goes away with the save, not with the
    // click.
    EXPECT_TRUE(frm.MsgAlterada);
    frm.btnGravar->click();
    EXPECT_EQ(frm.TBC->count(), 1);
    // After the save the remaining message is the current one, so the same two clicks take it off
    // too.
    frm.ChbAvisarNovamente->click();
    frm.btnGravar->click();
    EXPECT_EQ(frm.LblTitulo->text(), "O Cliente não possui Mensagens.");
    EXPECT_FALSE(frm.ChbAvisarNovamente->isEnabled());
    // This counts flags, not rows: no message may be left that still asks for a reminder.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvMensagem WHERE flAvisar = 1").toInt(), 0);
}

TEST_F(DialogosDoContrato, ClosingWithAnUnsavedMessageAsksFirst) {
    TfrmCadMensagem frm;
    frm.idContrato = contrato;
    frm.MontaMensagens();
    frm.show();
    frm.btnNova->click();
    const QString pergunta = "Esta mensagem foi alterada. Você deseja salvar as alterações?";
    // Cancel keeps the window; Yes with an empty text writes nothing and keeps it open.
    dialogos->responde(qrv::ui::Resposta::Cancelar);
    // The question is raised inside close(), so the answer has to be set beforehand.
    frm.close();
    EXPECT_TRUE(frm.isVisible());
    EXPECT_EQ(dialogos->mensagens().back().texto, pergunta);
    dialogos->responde(qrv::ui::Resposta::Sim);
    frm.close();
    EXPECT_TRUE(frm.isVisible());
    // The question came first and the refusal of the empty text second, so the refusal is now the
    // last message.
    EXPECT_EQ(dialogos->ultimaMensagem(), "Informe a Mensagem!");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvMensagem").toInt(), 0);
    // Yes with a text saves and closes.
    frm.edtMensagem->setPlainText("Trazer documentos");
    dialogos->responde(qrv::ui::Resposta::Sim);
    frm.close();
    EXPECT_FALSE(frm.isVisible());
    EXPECT_EQ(valor("SELECT dsMensagem FROM qrvMensagem").toString(), "Trazer documentos");
    // No closes without saving.
    TfrmCadMensagem outra;
    outra.idContrato = contrato;
    outra.MontaMensagens();
    outra.show();
    outra.btnNova->click();
    outra.edtMensagem->setPlainText("Descartada");
    dialogos->responde(qrv::ui::Resposta::Nao);
    // The count is taken just before closing, so only messages raised by close() are added. A
    // second question would make it two more.
    const size_t perguntas = dialogos->mensagens().size();
    outra.close();
    EXPECT_FALSE(outra.isVisible());
    EXPECT_EQ(dialogos->mensagens().size(), perguntas + 1) << "asked once";
    // The one row is "Trazer documentos" from the first window; "Descartada" was not stored.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvMensagem").toInt(), 1);
}

TEST_F(DialogosDoContrato, HistoryListsRowsSalesAndMessagesByDate) {
    // Storing the contract in SetUp already wrote a history row. Moving it to 1 May places the
    // three entries on 1, 2 and 3 May, so the expected order is fixed.
    insere("UPDATE qrvHistorico SET dtHistorico = '2024-05-01 08:00:00' WHERE idContrato = :c RETURNING idHistorico",
           {{"c", contrato}});
    const int tipoItem = insere("INSERT INTO qrvTipoItem (nmTipoItem) VALUES ('Jazigo') RETURNING idTipoItem", {});
    const int gaveta = insere("INSERT INTO qrvItem (nmItem, idTipoItem) VALUES ('Gaveta Extra', :t) RETURNING idItem", {{"t", tipoItem}});
    const int placa = insere("INSERT INTO qrvItem (nmItem, idTipoItem) VALUES ('Placa', :t) RETURNING idItem", {{"t", tipoItem}});
    const int venda = insere("INSERT INTO qrvVenda (cdVenda, dtVenda, idContrato, idUsuarioVende) "
                             "VALUES (1, '2024-05-03 09:30:00', :c, :u) RETURNING idVenda",
                             {{"c", contrato}, {"u", usuario}});
    // The sale gets two items, which the viewer must join into one line, "Gaveta Extra, Placa",
    // and not list as two purchases.
    insere("INSERT INTO qrvItemVenda (idVenda, idItem) VALUES (:v, :i) RETURNING idItemVenda", {{"v", venda}, {"i", gaveta}});
    insere("INSERT INTO qrvItemVenda (idVenda, idItem) VALUES (:v, :i) RETURNING idItemVenda", {{"v", venda}, {"i", placa}});
    mensagem("Aviso ao cliente", "2024-05-02 11:15:00", false);

    TfrmHistoricoContrato frm;
    frm.idContrato = contrato;
    frm.show();
    EXPECT_TRUE(frm.LSVContrato->isVisible());
    EXPECT_FALSE(frm.LSVEvento->isVisible());
    // The sale of 3 May was inserted before the message of 2 May, so this order can only come from
    // sorting by date across the different sources.
    EXPECT_EQ(linhas(frm.LSVContrato, 0), (QStringList{"01/05/2024 08:00", "02/05/2024 11:15", "03/05/2024 09:30"}));
    EXPECT_EQ(linhas(frm.LSVContrato, 1), (QStringList{"Inclusão", "Mensagem", "Compra"}));
    EXPECT_EQ(linhas(frm.LSVContrato, 3),
              (QStringList{"Novo Cadastro de Contrato", "Aviso ao cliente", "Gaveta Extra, Placa"}));
    EXPECT_EQ(linhas(frm.LSVContrato, 2).first(), "Maria Operadora");
    // The date column is as wide as its dates in this desktop's font: none is cut.
    QApplication::processEvents();
    EXPECT_GT(frm.LSVContrato->columnWidth(0), frm.LSVContrato->fontMetrics().horizontalAdvance("01/05/2024 08:00") + 4);

    // The events view: an exhumation that has not vacated its drawer is not concluded.
    const int exumacao = insere("INSERT INTO qrvTipoEvento (idTipoEvento, nmTipoEvento) VALUES (:t, 'Exumação') "
                                "RETURNING idTipoEvento",
                                {{"t", kTipoEventoExumacao}});
    const int g = insere("INSERT INTO qrvGaveta (cdGaveta, idJazigo) VALUES ('G1', :j) RETURNING idGaveta", {{"j", jazigo1}});
    const int falecido = insere("INSERT INTO qrvFalecido (nmFalecido) VALUES ('José Lima') RETURNING idFalecido", {});
    // The first pass stores an exhumation on 3 May that leaves the drawer occupied, the second one
    // on 4 May that vacates it. In date order the unconcluded one therefore comes first.
    for (int desocupa : {0, 1})
        insere("INSERT INTO qrvEvento (idContrato, idTipoEvento, dtEvento, idGaveta, idFalecido, flDesocupaGaveta) "
               "VALUES (:c, :t, :d, :g, :f, :o) RETURNING idEvento",
               {{"c", contrato}, {"t", exumacao}, {"d", desocupa ? "2024-05-04" : "2024-05-03"}, {"g", g}, {"f", falecido}, {"o", desocupa}});
    TfrmHistoricoContrato eventos;
    eventos.idContrato = contrato;
    // Type 1 switches the window to the events list; left at its default above, it showed the
    // contract list.
    eventos.idTipo = 1;
    eventos.show();
    EXPECT_FALSE(eventos.LSVContrato->isVisible());
    EXPECT_EQ(linhas(eventos.LSVEvento, 2), (QStringList{"Exumação Não Concluída", "Exumação"}));
    EXPECT_EQ(linhas(eventos.LSVEvento, 1).first(), "José Lima");
    // The fixture's contract has no plot of its own, so this text is reached through the event's
    // drawer, which belongs to jazigo1.
    EXPECT_EQ(linhas(eventos.LSVEvento, 3).first(), "Cód.: 101 Setor.: S1 Quadra.: Q1");
    EXPECT_EQ(linhas(eventos.LSVEvento, 4).first(), "G1");
}

TEST_F(DialogosDoContrato, PersonsOfAPlanContractAreListedOnce) {
    const int parentesco = insere("INSERT INTO tbgParentesco (dsParentesco) VALUES ('Filho') RETURNING idParentesco", {});
    const int morto = pessoa("Carlos Antigo", "39053344705");
    insere("UPDATE tbgPessoaFisica SET dtFalecimento = '2023-01-01' WHERE idPessoa = :p RETURNING idPessoa", {{"p", morto}});
    const int filho = pessoa("Bruno Souza", "52998224725");
    insere("UPDATE tbgPessoaFisica SET dtNascimento = '2000-05-07' WHERE idPessoa = :p RETURNING idPessoa", {{"p", filho}});
    const int plano = insere("INSERT INTO cntContrato (cdContrato, idPessoa, idLogradouroCobra, nnEnderecoCobra) "
                             "VALUES (800, :p, :l, '12') RETURNING idContrato",
                             {{"p", titular}, {"l", rua}});
    // A second plan contract, held by Carlos. Its number, 801, is passed at the end as one that
    // the link must override.
    const int outroPlano = insere("INSERT INTO cntContrato (cdContrato, idPessoa) VALUES (801, :p) RETURNING idContrato", {{"p", morto}});
    for (int dependente : {filho, morto})
        insere("INSERT INTO cntDependente (idContrato, idPessoa, idParentesco, idLogradouroReside, nnEnderecoReside) "
               "VALUES (:c, :p, :k, :l, '30') RETURNING idDependente",
               {{"c", plano}, {"p", dependente}, {"k", parentesco}, {"l", rua}});

    // A new cemetery contract: the plan contract's living holder and all its dependants.
    {
        TfrmEscolherPessoasContrato frm;
        frm.ContratoObrim = "800";
        // "0" stands for a cemetery contract that does not exist yet, which is why its label stays
        // hidden.
        frm.ContratoQuorvanel = "0";
        frm.show();
        EXPECT_EQ(frm.windowTitle(), "Pessoas do Contrato");
        EXPECT_FALSE(frm.LblContrato->isVisible());
        EXPECT_EQ(frm.lblObrim->text(), "800");
        // Carlos has a date of death but is still listed, because he is a dependant here and not
        // the holder.
        EXPECT_EQ(linhas(frm.LSV, 0), (QStringList{"Ana Souza", "Bruno Souza", "Carlos Antigo"}));
        // The column with the date of death holds a single blank, not an empty text, for the
        // living.
        EXPECT_EQ(linhas(frm.LSV, 4), (QStringList{" ", " ", "01/01/2023"}));
        EXPECT_EQ(linhas(frm.LSV, 2)[1], "529.982.247-25");
        // Entering the list selected its first row; without a selection OK is refused.
        EXPECT_EQ(frm.LSV->currentItem(), frm.LSV->topLevelItem(0));
        // Current row and selection are separate states in the list, so both are cleared to leave
        // nothing chosen.
        frm.LSV->setCurrentItem(nullptr);
        frm.LSV->clearSelection();
        frm.btnOk->click();
        EXPECT_EQ(dialogos->ultimaMensagem(), "Você deve selecionar uma pessoa antes de clicar em OK.");
        EXPECT_NE(frm.result(), qrv::ui::mrOk);
        frm.LSV->setCurrentItem(frm.LSV->topLevelItem(1));
        // Enter on the list accepts the row just as OK does.
        teste::enter(frm.LSV);
        EXPECT_EQ(frm.result(), qrv::ui::mrOk);
        EXPECT_EQ(frm.idPessoa, filho);
        EXPECT_EQ(frm.qry.asString("dsParentesco"), "Filho");
        // The number is the dependant's residence, 30, not the 12 stored as the plan contract's
        // collection address.
        EXPECT_EQ(frm.qry.asString("nnEndereco"), "30");
        // Born on 7 May 2000, Bruno is 23 up to 6 May 2024 and 24 from the day after. Subtracting
        // the years alone, 2024 - 2000, would give 24.
        EXPECT_EQ(frm.Idade(), 23);
    }
    // The cemetery contract linked to the plan: its holder is the plan's holder at the same
    // address, listed once; the plan contract's number comes from the link.
    insere("UPDATE qrvContrato SET idContratoPlano = :p WHERE idContrato = :c RETURNING idContrato",
           {{"p", plano}, {"c", contrato}});
    TfrmEscolherPessoasContrato frm;
    // The window is given 801 but must end up with 800, the plan linked to the cemetery contract.
    // Had 801 been kept, the list would be built from Carlos's plan.
    frm.ContratoObrim = "801";
    frm.ContratoQuorvanel = QString::number(numero);
    frm.show();
    EXPECT_TRUE(frm.LblContrato->isVisible());
    EXPECT_EQ(frm.LblContrato->text(), QString::number(numero));
    EXPECT_EQ(frm.ContratoObrim, "800");
    // Ana is holder of both contracts at the same address, and the two sources must yield one row
    // for her.
    EXPECT_EQ(linhas(frm.LSV, 0), (QStringList{"Ana Souza", "Bruno Souza", "Carlos Antigo"}));
    (void)outroPlano;
}

TEST_F(DialogosDoContrato, DiscountReleaseRefusesZeroAndMoreThanTheWholePrice) {
    TfrmLiberaDesconto frm;
    frm.show();
    EXPECT_EQ(frm.windowTitle(), "Liberar Desconto");
    EXPECT_EQ(frm.lblTitulo->text(), "Liberar Desconto de Venda");
    EXPECT_TRUE(frm.rdbPercentual->isChecked());
    EXPECT_EQ(frm.edtDesconto->text(), "0,00");
    frm.btnConfirmar->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "O percentual do desconto deve ser maior que zero!");
    EXPECT_NE(frm.result(), qrv::ui::mrOk);
    // Changing the kind of discount leaves the figure as it is, so the same zero is now refused
    // with the wording for an amount.
    frm.rdbValor->setChecked(true);
    frm.btnConfirmar->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "O valor do desconto deve ser maior que zero!");
    frm.rdbPercentual->setChecked(true);
    frm.edtDesconto->SetValor(qrv::Money::fromInt(150));
    frm.btnConfirmar->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "O percentual do desconto não pode ser maior que 100%!");
    EXPECT_NE(frm.result(), qrv::ui::mrOk);
    // The limit of 100 applies to percentages only: 150 was refused as a percentage and is
    // accepted unchanged as an amount.
    frm.rdbValor->setChecked(true);
    frm.btnConfirmar->click();
    EXPECT_EQ(frm.result(), qrv::ui::mrOk);
    EXPECT_EQ(frm.edtDesconto->Valor(), qrv::Money::fromInt(150));
}

TEST_F(DialogosDoContrato, TheGeneralPickerHandsTheContractBack) {
    const int maria = pessoa("MARIA DE FÁTIMA", "39053344705");
    // Both names contain "MAR", but only the other one begins with it. The search for "mar" must
    // find just MARIA, so it matches from the start of the name and ignores case.
    const int ana = pessoa("ANA MARTA", "52998224725");
    // The folded copy is rebuilt once both persons are stored and before the search by name.
    qrv::db::rebuildFoldedCopy(con(), qrv::registros::pessoas::kNomeDaPessoa);
    auto d = novo();
    d.idPessoa = maria;
    d.idJazigo = jazigo2;
    d.dtDefinicaoJazigo = "06/05/2024";
    d.ContratoAntigo = "A-77";
    const int daMaria = grava(d, true);
    // A fresh record is taken so that Ana's contract does not inherit the plot and the old number
    // set for Maria's.
    d = novo();
    d.idPessoa = ana;
    grava(d, true);

    TfrmLocalizaContratoQuorv frm;
    frm.show();
    EXPECT_EQ(frm.windowTitle(), "Localiza Contrato");
    // A text of blanks only counts as no text.
    procura(frm, 0, "  ");
    EXPECT_EQ(dialogos->ultimaMensagem(), "Digite a informação a ser pesquisada.");
    procura(frm, 1, "mar");
    EXPECT_EQ(valores(frm.qry, "Titular"), QStringList{"MARIA DE FÁTIMA"});
    EXPECT_EQ(valores(frm.qry, "Jazigo"), QStringList{"Cód. Jazigo: 102 Setor: S1 Quadra: Q1"});
    // A search with a hit moves the focus to the grid, so the next Enter picks the row instead of
    // searching again.
    EXPECT_EQ(frm.focusWidget(), frm.dbg);
    teste::enter(frm.dbg);
    EXPECT_EQ(frm.result(), qrv::ui::mrOk);
    EXPECT_EQ(frm.qry.asInteger("idContrato"), daMaria);
    EXPECT_EQ(frm.qry.asInteger("idJazigo"), jazigo2);

    frm.show();
    procura(frm, 3, "A-77");
    EXPECT_EQ(frm.qry.asInteger("idContrato"), daMaria);
    procura(frm, 0, QString::number(numero));
    EXPECT_TRUE(frm.qry.isNull("idJazigo"));
    // A contract without a plot shows this fixed text, with a blank at either end; asString does
    // not trim it.
    EXPECT_EQ(frm.qry.asString("Jazigo"), " Não Definido ");
    // The caller's own contract is never listed; a number that is no number finds nothing.
    frm.Contrato = contrato;
    procura(frm, 0, QString::number(numero));
    EXPECT_EQ(dialogos->ultimaMensagem(), "Nenhum Contrato foi localizado!");
    EXPECT_TRUE(frm.EdtLocaliza->text().isEmpty());
    // Placed in the condition as it stands, this text would match every contract; an empty result
    // shows that it did not become part of the condition.
    procura(frm, 0, "1 OR 1=1");
    EXPECT_TRUE(frm.qry.isEmpty());
    // The earlier acceptance set the result to mrOk. It is reset so that the check below shows
    // whether Enter on an empty grid accepts anything.
    frm.setResult(0);
    teste::enter(frm.dbg);
    EXPECT_EQ(frm.result(), 0);
}

TEST_F(DialogosDoContrato, TheAddressLookupAndTheSaleLookupHandTheirRowsBack) {
    insere("UPDATE qrvContrato SET dsComplementoEndereco = 'Casa 2' WHERE idContrato = :c RETURNING idContrato", {{"c", contrato}});
    TfrmLocalizaContratoQuorvanel frm;
    frm.show();
    EXPECT_EQ(frm.windowTitle(), "Localizar Contrato");
    frm.cmbLocalizaPor->setCurrentIndex(0);
    frm.EdtLocaliza->setText(QString::number(numero));
    // This search goes through the button, whereas procura() uses Enter.
    frm.btnLocaliza->click();
    // The contract must appear exactly once; the field checks below read that single row.
    ASSERT_EQ(frm.qry.recordCount(), 1);
    EXPECT_EQ(frm.qry.asInteger("idContrato"), contrato);
    EXPECT_EQ(frm.qry.asString("Tipo"), "Titular");
    EXPECT_EQ(frm.qry.asString("TipoPessoa"), "Pes. Física");
    EXPECT_EQ(frm.qry.asString("nmLogradouro"), "Rua das Flores");
    EXPECT_EQ(frm.qry.asString("nmCidade"), "Fortaleza");
    EXPECT_EQ(frm.qry.asString("sgEstado"), "CE");
    teste::enter(frm.dbg);
    EXPECT_EQ(frm.result(), qrv::ui::mrOk);

    const int filial2 = insere("INSERT INTO tbgFilial (nmFilial) VALUES ('CEMITÉRIO SUL') RETURNING idFilial", {});
    // The four sales sit on the edges of 5 March: 10 at its first instant and 11 at 23:59 belong
    // to it, 12 at the next midnight and 13 one second before it begins do not.
    for (const auto& [codigo, quando] : std::vector<std::pair<int, QString>>{
             {10, "2024-03-05 00:00:00"}, {11, "2024-03-05 23:59:00"}, {12, "2024-03-06 00:00:00"}, {13, "2024-03-04 23:59:59"}})
        insere("INSERT INTO qrvVenda (cdVenda, dtVenda, idContrato, idFilial) VALUES (:n, :d, :c, :f) RETURNING idVenda",
               {{"n", codigo}, {"d", quando}, {"c", contrato}, {"f", filial2}});
    TfrmLocalizaVendaQuorvanel venda;
    venda.show();
    EXPECT_EQ(venda.windowTitle(), "Localizar Venda");
    // A date without a time must cover the whole day, so a comparison for equality would find sale
    // 10 and miss 11.
    procura(venda, 2, "05/03/2024");
    EXPECT_EQ(valores(venda.qry, "cdVenda"), (QStringList{"10", "11"}));
    procura(venda, 1, QString::number(numero));
    // Sale 13 is the earliest by date yet comes last, so the rows are not ordered by date.
    EXPECT_EQ(valores(venda.qry, "cdVenda"), (QStringList{"10", "11", "12", "13"}));
    procura(venda, 0, "12");
    EXPECT_EQ(venda.qry.asString("nmFilial"), "CEMITÉRIO SUL");
    teste::enter(venda.dbg);
    EXPECT_EQ(venda.result(), qrv::ui::mrOk);
    EXPECT_EQ(venda.qry.asInteger("cdVenda"), 12);
    // The text has the form of a date, but 31 February does not exist, so it is refused with its
    // own message and not reported as a search without hits.
    procura(venda, 2, "31/02/2024");
    EXPECT_EQ(dialogos->ultimaMensagem(), "A data informada é inválida!");
    procura(venda, 0, "99");
    EXPECT_EQ(dialogos->ultimaMensagem(), "Nenhuma Venda foi localizada!");
}
