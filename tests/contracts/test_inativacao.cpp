// The inactivation of contracts and plot sales: its two limits, the candidates on a set server
// clock, dropping rows from the list and the all-or-nothing batch.
#include "FerramentasDeTeste.h"
#include "contracts/InativacaoDeContratos.h"
#include "contracts/ufrmInativarContratoJAzigo.h"
#include "contracts/ufrmParametroInativarContrato.h"
#include "platform/ui/GrupoDeOpcoes.h"
#include "platform/ui/IntegerEdt.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

// Checks the inactivation window and the window of its two limits against a database filled in
// SetUp, with the server clock held at 6 May 2024 10:30. The fixture creates contracts and sales
// whose installments fall just on, short of or past the limits, and the tests compare the listed
// rows with fixed strings. One path filters, drops rows with Delete and inactivates what is left;
// then the status columns are read straight from the tables. Since expected counts and dates
// depend on the clock and the limits, changing either in SetUp means reworking the constants below
// the class.
class Inativacao : public FerramentasDeTeste {
protected:
    void SetUp() override {
        FerramentasDeTeste::SetUp();
        // The base SetUp has to run first, because the branches and the user used from here on
        // come from it. The date splits the installments: one due on 5 May is overdue, one due on
        // 6 May is not yet.
        defineAgora(QDateTime(QDate(2024, 5, 6), QTime(10, 30)));
        // Maintenance contracts need three overdue installments and plot sales two, so contract 11
        // with two stays out while sale 20 with two is listed.
        limite(qrv::contratos::kParametroParcelasManutencao, 3);
        limite(qrv::contratos::kParametroParcelasJazigo, 2);
        const int bruno = pessoaFisica("Bruno Costa", "11144477735");
        const int clara = pessoaFisica("Clara Dias", "52998224725");
        // Three installments overdue: listed.
        c10 = contratoSimples(10, bruno, 2, filial);
        carne(c10, {{"2024-03-01", false, false}, {"2024-04-01", false, false}, {"2024-05-01", false, false}});
        // Two overdue and one due today: not listed.
        carne(contratoSimples(11, clara, 2, filial),
              {{"2024-04-01", false, false}, {"2024-05-01", false, false}, {"2024-05-06", false, false}});
        // Four overdue, one of them paid and one deleted: two count.
        carne(contratoSimples(12, clara, 2, filial), {{"2024-01-10", false, false}, {"2024-02-10", true, false},
                                                     {"2024-03-10", false, true}, {"2024-04-10", false, false}});
        // Cancelled: never inactivated.
        carne(contratoSimples(13, clara, 4, filial), {{"2024-01-10", false, false}, {"2024-02-10", false, false},
                                                     {"2024-03-10", false, false}, {"2024-04-10", false, false}});
        // The one listed contract of the southern branch, which lets the tests tell the branch
        // filter from the type filter.
        c14 = contratoSimples(14, clara, 2, filialSul);
        carne(c14, {{"2023-12-20", false, false}, {"2024-01-20", false, false}, {"2024-02-20", false, false}});
        // Both dates lie before 6 May, the later one by a single day, so the sale has exactly the
        // two overdue installments its limit asks for.
        v20 = venda(20, bruno, {}, 2, {"2024-04-15", "2024-05-05"});
        // The buyer has no person record, so the list has to take the typed name. The installment
        // of 15 May is still to come, which leaves a count of 2 and 15/04/2024 as the last overdue
        // date.
        v21 = venda(21, {}, "José Avulso", 2, {"2024-03-15", "2024-04-15", "2024-05-15"});
        venda(22, bruno, {}, 3, {"2024-01-15", "2024-02-15", "2024-03-15"});  // already inactive
    }

    // Sets one limit along with its author and a fixed time; the limits window later shows that
    // time as 01/05/2024 08:15. The parameter row must already exist, since this is an UPDATE run
    // through the insert helper for its RETURNING value.
    void limite(int parametro, int valor) {
        insere("UPDATE cntParametro SET vlInteger = :v, idUsuario = :u, vlData = '2024-05-01 08:15:00' WHERE idParametro = :p "
               "RETURNING idParametro",
               {{"v", valor}, {"u", usuario}, {"p", parametro}});
    }
    // An unpaid invoice gets a null payment date; a paid one gets a fixed date, whatever its due
    // date is.
    int fatura(const char* vencimento, bool paga, bool excluida) {
        return insere("INSERT INTO cntFatura (dtVencimento, dtPago, vlFatura, flExcluida, idTipoFatura) "
                      "VALUES (:v, :p, 50, :e, 10) RETURNING idFatura",
                      {{"v", QString(vencimento) + " 00:00:00"}, {"p", paga ? QVariant("2024-02-11 00:00:00") : QVariant()},
                       {"e", excluida ? 1 : 0}});
    }
    struct Parcela {
        const char* vencimento;
        bool paga;
        bool excluida;
    };
    // Writes one booklet for the contract, then an invoice and a link row for each installment, so
    // a contract's installments are reached through two tables.
    void carne(int idContrato, std::initializer_list<Parcela> parcelas) {
        const int c = insere("INSERT INTO qrvCarne (idContrato, nnAnoCompetencia) VALUES (:c, 2024) RETURNING idCarne", {{"c", idContrato}});
        for (const Parcela& p : parcelas)
            insere("INSERT INTO qrvFaturaCarne (idCarne, idFatura) VALUES (:c, :f) RETURNING idFaturaCarne",
                   {{"c", c}, {"f", fatura(p.vencimento, p.paga, p.excluida)}});
    }
    // Either the buyer's id or the typed name may be null. The branch is fixed to the main one,
    // which is why the southern branch has no sales to list.
    int venda(int codigo, const QVariant& comprador, const QVariant& nome, int status, std::initializer_list<const char*> vencimentos) {
        const int v = insere("INSERT INTO qrvVenda (cdVenda, idFilial, idPessoaCompra, nmComprador, idStatus) "
                             "VALUES (:c, :f, :p, :n, :s) RETURNING idVenda",
                             {{"c", codigo}, {"f", filial}, {"p", comprador}, {"n", nome}, {"s", status}});
        for (const char* d : vencimentos)
            insere("INSERT INTO qrvFaturaVenda (idFatura, idVenda) VALUES (:f, :v) RETURNING idFaturaVenda",
                   {{"f", fatura(d, false, false)}, {"v", v}});
        return v;
    }
    // Sets both filters and clicks the button as a user would, then returns the rows as joined
    // text. The branch must match an entry of the combo exactly, as findText gives -1 otherwise
    // and the combo is left with no choice.
    QStringList lista(TfrmInativarContratoJAzigo& j, int tipo, const QString& filialEscolhida) {
        qrv::ui::marcaOpcao(*j.rgTipo, tipo);
        j.cbbFilial->setCurrentIndex(j.cbbFilial->findText(filialEscolhida));
        j.btnFiltar->click();
        return linhas(j.lvLista);
    }
    // Returns both status columns as one text, with 0 for a null second one: an untouched active
    // row reads 2/0 and an inactivated one 3/8. The table and key names are pasted into the SQL
    // because identifiers cannot be bound.
    QString status(const char* tabela, const char* chave, int id) {
        return valor(QString("SELECT idStatus || '/' || COALESCE(idStatusAdimplencia, 0) FROM %1 WHERE %2 = :id").arg(tabela, chave),
                     {{"id", id}})
            .toString();
    }

    int c10 = 0, c14 = 0, v20 = 0, v21 = 0;
};

// The columns are type, code, branch, person, overdue count, and first and last overdue due dates.
// Here 1 March, 1 April and 1 May give 3.
const QString kC10 = "Manutenção|10|CEMITÉRIO NORTE|Bruno Costa|3|01/03/2024|01/05/2024";
const QString kC14 = "Manutenção|14|CEMITÉRIO SUL|Clara Dias|3|20/12/2023|20/02/2024";
const QString kV20 = "Venda Jazigo|20|CEMITÉRIO NORTE|Bruno Costa|2|15/04/2024|05/05/2024";
const QString kV21 = "Venda Jazigo|21|CEMITÉRIO NORTE|José Avulso|2|15/03/2024|15/04/2024";

}  // namespace

TEST_F(Inativacao, TheCandidatesAreTheActiveOnesThatReachTheLimits) {
    struct Caso {
        int tipo;
        const char* filial;
        QStringList esperado;
    };
    const Caso casos[] = {
        {0, "-- TODAS AS FILIAIS", {kC10, kC14, kV20, kV21}},
        {1, "-- TODAS AS FILIAIS", {kC10, kC14}},
        {2, "-- TODAS AS FILIAIS", {kV20, kV21}},
        {0, "CEMITÉRIO SUL", {kC14}},
        {2, "CEMITÉRIO SUL", {}},
    };
    TfrmInativarContratoJAzigo j;
    j.show();
    EXPECT_EQ(j.lvLista->topLevelItemCount(), 0);  // empty until "Atualizar"
    EXPECT_EQ(j.cbbFilial->itemText(0), "-- TODAS AS FILIAIS");
    // The same window serves every case, so each pass also shows that a new filter replaces the
    // rows of the one before.
    for (const Caso& c : casos) EXPECT_EQ(lista(j, c.tipo, c.filial), c.esperado) << c.tipo << " " << c.filial;

    // A day later the installment due today counts too, and the contract 11 reaches the limit.
    defineAgora(QDateTime(QDate(2024, 5, 7), QTime(8, 0)));
    // Contract 11 now counts 1 April, 1 May and 6 May, which makes three. Contract 12 still counts
    // two, as its paid and deleted installments stay out.
    EXPECT_EQ(lista(j, 1, "CEMITÉRIO NORTE"),
              (QStringList{kC10, "Manutenção|11|CEMITÉRIO NORTE|Clara Dias|3|01/04/2024|06/05/2024"}));
}

TEST_F(Inativacao, DroppedRowsAreLeftAndTheRestInactivatedTogether) {
    TfrmInativarContratoJAzigo j;
    j.show();
    lista(j, 0, "-- TODAS AS FILIAIS");
    // Both the current item and the selection are cleared, so that Delete meets a list with no
    // chosen row.
    j.lvLista->setCurrentItem(nullptr);
    j.lvLista->clearSelection();
    teste::tecla(j.lvLista, Qt::Key_Delete);
    EXPECT_EQ(dialogos->ultimaMensagem(), "Selecione um Registro Antes de Clicar na tecla Delete!");

    // Row 1 is contract 14, as contracts are listed before sales and by code.
    j.lvLista->setCurrentItem(j.lvLista->topLevelItem(1));
    // The answer is set before the key is pressed, because the question is asked while the key is
    // being handled.
    dialogos->responde(qrv::ui::Resposta::Nao);
    teste::tecla(j.lvLista, Qt::Key_Delete);
    EXPECT_EQ(dialogos->ultimaMensagem(), "Deseja mesmo Remover o Código 14 do Tipo Manutenção");
    EXPECT_EQ(j.lvLista->topLevelItemCount(), 4);
    dialogos->responde(qrv::ui::Resposta::Sim);
    teste::tecla(j.lvLista, Qt::Key_Delete);
    EXPECT_EQ(linhas(j.lvLista), (QStringList{kC10, kV20, kV21}));

    j.btnInativar->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Registros Inativados com Sucesso!");
    EXPECT_EQ(status("qrvContrato", "idContrato", c10), "3/8");
    EXPECT_EQ(status("qrvVenda", "idVenda", v20), "3/8");
    EXPECT_EQ(status("qrvVenda", "idVenda", v21), "3/8");
    // Dropping a row takes it out of this batch only; the contract itself keeps its active status.
    EXPECT_EQ(status("qrvContrato", "idContrato", c14), "2/0");
    // The list is read again: the dropped row comes back, the inactivated ones are gone.
    EXPECT_EQ(linhas(j.lvLista), QStringList{kC14});
}

// The sale changes after the list is read, so the window still offers a row that can no longer be
// inactivated. The three other rows are valid and must nevertheless keep 2/0.
TEST_F(Inativacao, ARowRefusedOnTheWayRollsTheWholeBatchBack) {
    TfrmInativarContratoJAzigo j;
    j.show();
    lista(j, 0, "-- TODAS AS FILIAIS");
    // Another workstation cancels a sale after the list was read.
    insere("UPDATE qrvVenda SET idStatus = 4 WHERE idVenda = :v RETURNING idVenda", {{"v", v21}});
    j.btnInativar->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Erro ao Inativar os registros");
    EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Erro);
    EXPECT_EQ(status("qrvContrato", "idContrato", c10), "2/0");
    EXPECT_EQ(status("qrvContrato", "idContrato", c14), "2/0");
    EXPECT_EQ(status("qrvVenda", "idVenda", v20), "2/0");
    // The cancellation was written before the batch began, so the rollback does not undo it.
    EXPECT_EQ(status("qrvVenda", "idVenda", v21), "4/0");
    // The failure must also close the transaction, or later work on this connection would run
    // inside it.
    EXPECT_FALSE(con().inTransaction());

    // The southern branch has no sales, so the list is empty and the button gives a message
    // instead of running a batch.
    lista(j, 2, "CEMITÉRIO SUL");
    j.btnInativar->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Não Existe Registros a serem  Inativados!");
}

TEST_F(Inativacao, TheLimitsAreSavedTogetherWithWhoAndWhen) {
    local->Nome = "Maria Operadora";
    TfrmParametroInativarContrato j;
    j.show();
    EXPECT_EQ(j.edtQtdManutencao->Valor(), 3);
    EXPECT_EQ(j.edtQtdJazigo->Valor(), 2);
    EXPECT_EQ(j.lblAtualizadoPor->text(), "Atualizar Por: Maria Operadora");
    EXPECT_EQ(j.lblUltimaAtualizacao->text(), "Última Atualização em: 01/05/2024 08:15");

    // The plot limit is checked first.
    j.edtQtdManutencao->SetValor(0);
    // With both limits at zero, the message shows which one is checked first.
    j.edtQtdJazigo->SetValor(0);
    j.btnSalvar->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Informe a Qtd de Parcelas de jazigo!");
    j.edtQtdJazigo->SetValor(4);
    j.btnSalvar->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Informe a Qtd de Parcelas de Manutenção!");
    // The window already holds 4 for plots, but the refused save wrote nothing, so the stored
    // limit is still 2.
    EXPECT_EQ(valor("SELECT vlInteger FROM cntParametro WHERE idParametro = 9049").toInt(), 2);

    j.edtQtdManutencao->SetValor(5);
    j.btnSalvar->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Informações Alteradas com Sucesso!");
    EXPECT_EQ(valor("SELECT vlInteger FROM cntParametro WHERE idParametro = 9048").toInt(), 5);
    EXPECT_EQ(valor("SELECT vlInteger FROM cntParametro WHERE idParametro = 9049").toInt(), 4);
    EXPECT_EQ(valor("SELECT idUsuario FROM cntParametro WHERE idParametro = 9048").toInt(), usuario);
    // After saving, the label shows the server clock set in SetUp in place of the stored 1 May.
    EXPECT_EQ(j.lblUltimaAtualizacao->text(), "Última Atualização em: 06/05/2024 10:30");
    EXPECT_EQ(j.lblAtualizadoPor->text(), "Atualizar Por: Maria Operadora");
}
