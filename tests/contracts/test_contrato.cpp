// The contract record: its required rules in order, the values its procedures receive, the save
// transaction with its history rows, deletion, and the contract number under two workstations.
#include "ContratosDeTeste.h"
#include "app/Geral.h"
#include "contracts/ChavesDoContrato.h"
#include "platform/db/Transaction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>
#include <thread>

using qrv::registros::contratos::DadosDoContrato;
using qrv::registros::contratos::GravaHistoricoContrato;
using qrv::registros::contratos::LeContrato;
using qrv::registros::contratos::PreencheParametros;
namespace rotulo = qrv::registros::contratos::rotulo;

using namespace qrv::contratos;
using qrv::db::StoredProc;

namespace {

// Adds nothing to its base: the helpers called below (novo, grava, historico, doContrato, valor,
// insere) and the shared people, plans and plots come from ContratosDeTeste. In these tests grava
// returns the contract's id after a successful save and 0 after a refused or failed one.
class Contrato : public ContratosDeTeste {};

}  // namespace

// Takes one contract through insert, read back, change, unchanged save and deletion. The history
// is compared as a whole list near the end, so every save in between has to leave exactly one row,
// in order.
TEST_F(Contrato, IsCreatedReadBackChangedAndDeletedWithItsHistory) {
    // The change text comes from the shared snapshot of the window's labelled controls.
    QWidget janela;
    // The window is built by hand with three controls. The expected history text names them by a
    // label rather than by object name, which is why each one gets a tooltip from rotulo besides
    // its name.
    auto* plano = new QComboBox(&janela);
    plano->setObjectName("cbbPlano");
    plano->setToolTip(rotulo::Plano);
    plano->addItems({"Plano Bronze", "Plano Prata"});
    auto* dia = new QComboBox(&janela);
    dia->setObjectName("cbbDiaVencimento");
    dia->setToolTip(rotulo::DiaVencimento);
    for (int i = 1; i <= 31; ++i) dia->addItem(QString::number(i));
    // Index 5 is day 6, because the items start at 1. That matches the due day read back from the
    // record below, so window and record start out equal.
    dia->setCurrentIndex(5);
    auto* boleto = new QCheckBox(&janela);
    boleto->setObjectName("chkGeraBoleto");
    boleto->setToolTip(rotulo::GeraBoleto);

    const int id = grava(novo(), true);
    ASSERT_GT(id, 0);
    EXPECT_EQ(historico(id), QStringList{"I|Novo Cadastro de Contrato|" + QString::number(usuario)});
    EXPECT_EQ(doContrato("idStatus", id).toInt(), kStatusAtivo);
    EXPECT_EQ(doContrato("idFilial", id).toInt(), filial);
    EXPECT_GE(doContrato("cdContrato", id).toInt(), 1);

    auto lido = LeContrato(con(), id);
    ASSERT_TRUE(lido);
    // Dates come back from LeContrato as day/month/year text, and the plot definition date of a
    // contract without a plot as an empty string.
    EXPECT_EQ(lido->dtAquisicaoJazigo, "06/05/2024");
    EXPECT_EQ(lido->idPessoa, titular);
    EXPECT_EQ(lido->nnEndereco, "12");
    EXPECT_EQ(lido->nnDiaVencimento, 6);
    EXPECT_EQ(lido->CPF, "11144477735");
    EXPECT_EQ(lido->dtDefinicaoJazigo, "");

    // The snapshot has to be taken before the controls change: MontaDescricaoAlteracao compares
    // the window as it stands now with the values kept in foto.
    TListaHistoricoAlteracao foto;
    objLocal->GravaInformacoesJanela(&janela, foto);
    plano->setCurrentIndex(1);
    dia->setCurrentIndex(9);
    boleto->setChecked(true);
    const QString alteracoes = objLocal->MontaDescricaoAlteracao(&janela, true, true, foto);
    // The record is changed separately from the controls. The history text comes from the window
    // and the stored values come from lido, so both must be moved to the same state: plan B, day
    // 10 (index 9), bank slip on.
    lido->idPlanoManutencao = planoB;
    lido->nnDiaVencimento = 10;
    lido->flViaBoleto = true;
    EXPECT_EQ(grava(*lido, false, id, alteracoes), id);
    EXPECT_EQ(doContrato("idPlanoManutencao", id).toInt(), planoB);
    EXPECT_EQ(doContrato("flViaBoleto", id).toInt(), 1);

    // Saved again without a change.
    const QString nada = objLocal->MontaDescricaoAlteracao(&janela, true, true, [&] {
        // This snapshot is taken while the arguments are evaluated, after the last control change,
        // so it equals the current window and the text reports that nothing changed.
        TListaHistoricoAlteracao f;
        objLocal->GravaInformacoesJanela(&janela, f);
        return f;
    }());
    // The record is read again instead of reusing lido, so this save starts from what the previous
    // one really stored.
    EXPECT_EQ(grava(*LeContrato(con(), id), false, id, nada), id);
    const QString u = QString::number(usuario);
    // Each entry is operation code, text and user, joined by bars. The change text lists the
    // controls as "label de: old para: new. " and keeps its trailing space before the bar; a check
    // box is written as Marcado or Desmarcado.
    EXPECT_EQ(historico(id),
              (QStringList{"I|Novo Cadastro de Contrato|" + u,
                           "U|Alterações: Plano de Manutenção de: Plano Bronze para: Plano Prata. Dia Vencimento de: 6 "
                           "para: 10. Gera Boleto de: Desmarcado para: Marcado. |" + u,
                           "U|Não foram detectadas informações alteradas.|" + u}));

    // Only a cancelled contract is deleted; its history stays.
    StoredProc exclui(con(), "SPDqrvContrato");
    exclui.setValue("@idContrato", id).setValue("@idUsuario", usuario);
    exclui.execProc();
    // The refusal arrives as the return value -1, not as an exception, and the contract must still
    // be there for the second attempt.
    EXPECT_EQ(exclui.retorno(), -1);
    insere("UPDATE qrvContrato SET idStatus = :s WHERE idContrato = :c RETURNING idContrato",
           {{"s", kStatusCancelado}, {"c", id}});
    // The same procedure object runs again with the parameters set above; only the contract's
    // status has changed in between, so the different result is due to the status alone.
    exclui.execProc();
    EXPECT_EQ(exclui.retorno(), 1);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvContrato WHERE idContrato = :c", {{"c", id}}).toInt(), 0);
    // Three rows, as before: the deletion neither removes the earlier history nor adds a row under
    // this contract.
    EXPECT_EQ(historico(id).size(), 3);
}

TEST_F(Contrato, SavesTheValuesAsTheRecordSays) {
    auto d = novo();
    // An old contract number of 0, even with blanks around it, counts as no number and is stored
    // as null; the blank father's name below is treated the same way.
    d.ContratoAntigo = " 0 ";
    d.nmPai = "   ";
    // The name has 55 characters, so the stored value is cut to the first 50 and ends in "Caval";
    // the save still succeeds.
    d.nmMae = "Maria das Dores de Albuquerque e Vasconcelos Cavalcanti";  // longer than its 50 characters
    // With home collection off, the collection street and the collector are dropped and stored as
    // null, while the collection number "99" is kept. The three fields are filled here to show
    // that difference.
    d.nnEnderecoCobranca = "99";
    d.idLogradouroCobranca = rua;
    d.idCobrador = usuario;
    d.flCobrarEmDomicilio = false;
    d.flDescontoEmFolha = true;
    // The payroll discount counts only while its control is visible: the flag is set to true
    // above, yet 0 is stored because this is false.
    d.DescontoEmFolhaVisivel = false;
    d.idJazigo = jazigo1;
    d.dtDefinicaoJazigo = "07/05/2024";
    // This is what an empty date mask holds, separators and blanks. It has to be stored as null,
    // not rejected as an invalid date.
    d.dtCarencia = "  /  /    ";
    const int id = grava(d, true);
    ASSERT_GT(id, 0);
    EXPECT_TRUE(doContrato("cdContratoAntigo", id).isNull());
    EXPECT_TRUE(doContrato("nmPai", id).isNull());
    EXPECT_EQ(doContrato("nmMae", id).toString(), d.nmMae.left(50));
    EXPECT_TRUE(doContrato("idLogradouroCobranca", id).isNull());
    EXPECT_TRUE(doContrato("idCobrador", id).isNull());
    EXPECT_EQ(doContrato("nnEnderecoCobranca", id).toString(), "99");
    EXPECT_EQ(doContrato("flDescontoEmFolha", id).toInt(), 0);
    EXPECT_TRUE(doContrato("idBanco", id).isNull());
    EXPECT_TRUE(doContrato("dtCarencia", id).isNull());
    // The plot row points back to its contract, so a save with a plot writes both tables.
    EXPECT_EQ(valor("SELECT idContrato FROM qrvJazigo WHERE idJazigo = :j", {{"j", jazigo1}}).toInt(), id);

    // A second contract cannot take the plot; moving the first one's plot releases the old one.
    auto outro = novo();
    outro.idJazigo = jazigo1;
    outro.dtDefinicaoJazigo = "07/05/2024";
    dialogos->limpa();
    // The refused insert must leave no contract behind, hence the count of 1 right after it. The
    // plot still belongs to the first contract.
    EXPECT_EQ(grava(outro, true), 0);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvContrato").toInt(), 1);
    auto lido = *LeContrato(con(), id);
    // One save has to do both halves of the move: clear the contract on the old plot and set it on
    // the new one. Otherwise the old plot would stay taken by a contract that no longer uses it.
    lido.idJazigo = jazigo2;
    EXPECT_EQ(grava(lido, false, id, "x"), id);
    EXPECT_TRUE(valor("SELECT idContrato FROM qrvJazigo WHERE idJazigo = :j", {{"j", jazigo1}}).isNull());
    EXPECT_EQ(valor("SELECT idContrato FROM qrvJazigo WHERE idJazigo = :j", {{"j", jazigo2}}).toInt(), id);
}

TEST_F(Contrato, AFailedStepLeavesNothingWritten) {
    // The holder's phone serves as the probe for the person update. It is read from the database
    // at each call, so it shows whether that part of the save was kept or undone.
    const auto telefone = [&] { return valor("SELECT cdTelefones FROM tbgPessoa WHERE idPessoa = :p", {{"p", titular}}); };
    // The holder update fails: no person change, no contract, no history, and the user is told.
    EXPECT_EQ(grava(novo(), true, 0, {}, true), 0);
    // The last argument of the grava call above makes the holder update fail. Phone, contract and
    // history are each checked, since a partial rollback could leave just one of them written.
    EXPECT_TRUE(telefone().isNull());
    EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvContrato").toInt(), 0);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvHistorico").toInt(), 0);
    ASSERT_FALSE(dialogos->mensagens().empty());
    EXPECT_EQ(dialogos->mensagens().back().texto, "Erro Geral! \nO titular não pôde ser atualizado.");
    // A transaction left open after a failure would swallow the work of the next save on this
    // connection.
    EXPECT_FALSE(con().inTransaction());

    // The procedure refuses (the contract was removed meanwhile): the holder update is undone too.
    const int id = grava(novo(), true);
    ASSERT_GT(id, 0);
    // The row is deleted directly, not through the procedure, so the later change addresses an id
    // that no longer exists.
    insere("DELETE FROM qrvContrato WHERE idContrato = :c RETURNING idContrato", {{"c", id}});
    EXPECT_EQ(telefone().toString(), kTelefoneGravado);
    // The successful save has already written the phone. It is set back to null so that a null
    // after the failed save proves the rollback; otherwise the old value would hide a phone that
    // was written and kept.
    insere("UPDATE tbgPessoa SET cdTelefones = NULL WHERE idPessoa = :p RETURNING idPessoa", {{"p", titular}});
    EXPECT_EQ(grava(novo(), false, id, "Alterações: x"), 0);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvHistorico WHERE dsHistorico = 'Alterações: x'").toInt(), 0);
    EXPECT_TRUE(telefone().isNull());
    EXPECT_FALSE(con().inTransaction());
}

// Every case starts from a valid record and breaks it in one way, so the rule that answers is the
// one meant. The order matters because only the first rule broken is reported.
TEST_F(Contrato, RequiredRulesRefuseInTheirOrder) {
    const int associado = plano("Plano Associado", {{"flAssociado", 1}});
    const int exigeJazigo = plano("Plano Jazigo", {{"flExigeJazigo", 1}});
    const int desativado = plano("Plano Antigo", {{"dtDesativado", "2020-01-01 00:00:00"}});
    insere("INSERT INTO cntContrato (cdContrato) VALUES (5000) RETURNING idContrato", {});
    const int juridica = insere("INSERT INTO tbgPessoa (nmPessoa, flPessoaFisica) VALUES ('Funerária', 0) RETURNING idPessoa", {});

    // What one refusal must report: the rule's number, the exact message, whether it counts as an
    // error or as a plain warning, and the field concerned.
    struct Caso {
        int regra;
        std::function<void(DadosDoContrato&)> muda;
        QString mensagem;
        bool erro;
        CampoDoContrato campo;
    };
    using C = CampoDoContrato;
    // Case 1 clears the plan as well as the place, and rule 1 must win over rule 2. In case 6 the
    // CPF of eleven equal digits satisfies the check digit arithmetic and still has to be refused;
    // in case 8 the CNPJ fails on its last digit, which should be 1. Case 11 asks for 4999 where
    // only 5000 exists. Rule 12 has its own test below.
    const std::vector<Caso> casos = {
        {1, [](auto& d) { d.idLocal = 0; d.idPlanoManutencao = 0; }, "ERRO: É obrigatório o Local do Contrato.", true, C::Local},
        {2, [](auto& d) { d.idPlanoManutencao = 0; }, "ERRO: É obrigatório a escolha do Plano de Manutenção.", true, C::Plano},
        {3, [](auto& d) { d.dtAquisicaoJazigo = "31/02/2024"; }, "A data de Aquisição de Jazigo digitada é inválida!", true, C::Aquisicao},
        {4, [](auto& d) { d.idPessoa = 0; }, "O Titular do Contrato é obrigatório!", false, C::Titular},
        {5, [](auto& d) { d.CPF = "  "; }, "ERRO: É obrigatório informar o CPF do titular.", true, C::CPF},
        {6, [](auto& d) { d.CPF = "11111111111"; }, "ERRO: O CPF informado é inválido!", true, C::CPF},
        {7, [&](auto& d) { d.idPessoa = juridica; d.flPessoaFisica = false; }, "ERRO: É obrigatório informar o CNPJ do titular.", true, C::CNPJ},
        {8, [&](auto& d) { d.idPessoa = juridica; d.flPessoaFisica = false; d.CNPJ = "11222333000180"; },
         "ERRO: O CNPJ informado é inválido!", true, C::CNPJ},
        {9, [&](auto& d) { d.idPlanoManutencao = exigeJazigo; },
         "O Plano de Manutenção Escolhido Exige a Escolha de um Jazigo. Por Favor Defina o Jazigo!", false, C::Jazigo},
        {10, [&](auto& d) { d.idPlanoManutencao = associado; d.ContratoPlano = "abc"; },
         "O Plano de Manutenção Escolhido Exige a Informação do Contrato OBRIM. Por Favor Defina o Contrato OBRIm do Associado!",
         false, C::ContratoPlano},
        {11, [](auto& d) { d.ContratoPlano = "4999"; },
         "Não Foi Encontrado nenhum Contrato pelo Código Informado! Favor Verificar e informar novamente.", true, C::ContratoPlano},
        {13, [&](auto& d) { d.idPlanoManutencao = desativado; },
         "O Plano de Manutenção Escolhido está Desativado. Escolha outro Plano de Manutenção!", false, C::Plano},
        {14, [&](auto& d) { d.idJazigo = jazigo1; d.dtDefinicaoJazigo = "  /  /    "; }, "A data de Definição do Jazigo é inválida!",
         true, C::Definicao},
        {15, [](auto& d) { d.idLogradouro = 0; }, "ERRO: É obrigatório a escolha do Logradouro do endereço do Titular.", true,
         C::Logradouro},
        {16, [](auto& d) { d.flCobrarEmDomicilio = true; },
         "Contrato Marcado como Cobrança em Domicílio.\nInforme o Logradouro de Cobrança.", false, C::LogradouroCobranca},
    };
    for (const Caso& caso : casos) {
        auto d = novo();
        caso.muda(d);
        // The last argument is the plan the contract was loaded with. Passing planoA makes the
        // deactivated plan of case 13 a new choice, which is refused.
        const auto r = VerificaCamposObrigatorios(con(), d, true, planoA);
        // Stops here when no rule answers, because the lines below dereference the result.
        ASSERT_TRUE(r) << caso.regra;
        EXPECT_EQ(r->regra, caso.regra);
        EXPECT_EQ(r->mensagem, caso.mensagem) << caso.regra;
        EXPECT_EQ(r->erro, caso.erro) << caso.regra;
        EXPECT_EQ(r->campo, caso.campo) << caso.regra;
    }

    // A valid record passes and resolves the plan contract from its code; a code of 0 clears it.
    auto d = novo();
    d.ContratoPlano = "5000";
    EXPECT_FALSE(VerificaCamposObrigatorios(con(), d, false, 0));
    // The check also writes to the record it is given: it looks up code 5000 and puts the id found
    // in idContratoPlano. Callers must therefore save the same object they had checked.
    EXPECT_GT(d.idContratoPlano, 0);
    d.ContratoPlano = "0";
    EXPECT_FALSE(VerificaCamposObrigatorios(con(), d, false, 0));
    EXPECT_EQ(d.idContratoPlano, 0);
    // A deactivated plan kept from the load may be saved.
    d.idPlanoManutencao = desativado;
    // Same plan as in case 13, but here it equals the plan from the load, so rule 13 lets it pass.
    EXPECT_FALSE(VerificaCamposObrigatorios(con(), d, true, desativado));
}

TEST_F(Contrato, TheTotalServicePlanNeedsAPlanContractWithACemeteryService) {
    // The rule recognises this plan by its fixed id, so the row is inserted with that id instead
    // of a generated one.
    insere("INSERT INTO qrvPlanoManutencao (idPlanoManutencao, nmPlanoManutencao) VALUES (:p, 'Serviço Total') "
           "RETURNING idPlanoManutencao",
           {{"p", kPlanoServicoTotal}});
    const int planoContrato = insere("INSERT INTO cntContrato (cdContrato) VALUES (7000) RETURNING idContrato", {});
    const int outroServico = insere("INSERT INTO cntServico (nmServico, flQuorvanel) VALUES ('Funeral', 0) RETURNING idServico", {});
    // Only flQuorvanel tells the two services apart, and it is what decides whether a plan
    // contract qualifies.
    const int doCemiterio = insere("INSERT INTO cntServico (nmServico, flQuorvanel) VALUES ('Jazigo', 1) RETURNING idServico", {});
    insere("INSERT INTO cntServicoContrato (idContrato, idServico) VALUES (:c, :s) RETURNING idServicoContrato",
           {{"c", planoContrato}, {"s", outroServico}});
    auto d = novo();
    d.idPlanoManutencao = kPlanoServicoTotal;
    const QString msg = "O Plano Escolhido Só Pode Ser Usado Pra Contrato de Planos que Possuem Algum Serviço Total!";
    EXPECT_EQ(VerificaCamposObrigatorios(con(), d, false, 0)->mensagem, msg);  // no plan contract
    d.ContratoPlano = "7000";
    // The plan contract now exists and has a service, but one with the flag at 0, so rule 12 still
    // refuses.
    EXPECT_EQ(VerificaCamposObrigatorios(con(), d, false, 0)->regra, 12);
    // The first service stays linked; a single qualifying service among several is enough.
    insere("INSERT INTO cntServicoContrato (idContrato, idServico) VALUES (:c, :s) RETURNING idServicoContrato",
           {{"c", planoContrato}, {"s", doCemiterio}});
    EXPECT_FALSE(VerificaCamposObrigatorios(con(), d, false, 0));
}

TEST_F(Contrato, NumbersFollowTheHighestOneAndStayUnique) {
    // Gives the numbering a known start: with 41 as the highest number, the next two saves must
    // get 42 and 43.
    insere("INSERT INTO qrvContrato (cdContrato) VALUES (41) RETURNING idContrato", {});
    const int a = grava(novo(), true);
    const int b = grava(novo(), true);
    EXPECT_EQ(doContrato("cdContrato", a).toInt(), 42);
    EXPECT_EQ(doContrato("cdContrato", b).toInt(), 43);
    // The database itself refuses a repeated number, even for a row written without the procedure.
    EXPECT_THROW(insere("INSERT INTO qrvContrato (cdContrato) VALUES (43) RETURNING idContrato", {}), std::exception);
}

TEST_F(Contrato, TwoWorkstationsSavingAtOnceGetDifferentNumbers) {
    if (con().backend() != qrv::db::Backend::PostgreSQL) GTEST_SKIP() << "one workstation at a time on SQLite";
    // The first workstation takes a number and keeps its transaction open; the second one saves
    // meanwhile from its own connection and must wait for it, then take the next number.
    qrv::db::Transaction primeira(con());
    int primeiro = 0;
    // gravaRegistro is used here instead of grava because the number must be taken inside the
    // transaction opened above, which stays uncommitted while the other workstation saves.
    ASSERT_TRUE(gravaRegistro(novo(), true, primeiro));
    int segundo = 0;
    bool segundoGravou = false;
    std::thread outra([&] {
        // The second workstation needs a connection of its own; on the shared one it would be
        // inside the first transaction and would have nothing to wait for.
        qrv::db::Connection c2;
        ASSERT_TRUE(c2.open(banco->alvo()));
        qrv::db::Transaction segunda(c2);
        qrv::db::StoredProc sp(c2, "SPIqrvContrato2");
        PreencheParametros(sp, novo(), true, 0, usuario);
        sp.execProc();
        segundoGravou = sp.retorno() != -1;
        segundo = sp.asInteger("@idContrato");
        segunda.commit();
        c2.close();
    });
    // Gives the thread time to reach its save while the first transaction is still open. If it is
    // slower than that, it simply runs after the commit and the expected numbers are the same.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    primeira.commit();
    // The join comes before the results are read, since the thread writes segundo and
    // segundoGravou without a lock.
    outra.join();
    ASSERT_TRUE(segundoGravou);
    EXPECT_NE(doContrato("cdContrato", primeiro).toInt(), doContrato("cdContrato", segundo).toInt());
    // Exactly one more, not merely different: the second save must see the number the first one
    // committed.
    EXPECT_EQ(doContrato("cdContrato", segundo).toInt(), doContrato("cdContrato", primeiro).toInt() + 1);
}

TEST_F(Contrato, TwoWorkstationsGivingOneFreePlotTheSecondWriterIsRefused) {
    // The first workstation gives a free plot to a new contract and keeps its transaction open; the
    // second one gives the same plot from its own connection meanwhile. On PostgreSQL the second waits
    // on the plot's row, on SQLite to begin its transaction; either way it then finds the plot taken.
    const int semJazigo = grava(novo(), true);
    // The block and type of an existing plot are reused below to create a new free plot for each
    // case.
    const int q = valor("SELECT idQuadra FROM qrvJazigo WHERE idJazigo = :j", {{"j", jazigo1}}).toInt();
    const int t = valor("SELECT idTipoJazigo FROM qrvJazigo WHERE idJazigo = :j", {{"j", jazigo1}}).toInt();
    const auto comJazigo = [this](int j) {
        auto d = novo();
        d.idJazigo = j;
        d.dtDefinicaoJazigo = "06/05/2024";
        return d;
    };
    struct Caso {
        const char* nome;
        // Each writer runs on the second connection. The two contract procedures report a refusal
        // by returning -1; the loan always returns true here, so its refusal can only show as an
        // exception.
        std::function<bool(qrv::db::Connection&, int)> grava;  // false: refused
    };
    const std::vector<Caso> casos = {
        {"a new contract", [&](qrv::db::Connection& c2, int j) {
             StoredProc sp(c2, "SPIqrvContrato2");
             PreencheParametros(sp, comJazigo(j), true, 0, usuario);
             sp.execProc();
             return sp.retorno() != -1;
         }},
        {"the change of a contract", [&](qrv::db::Connection& c2, int j) {
             StoredProc sp(c2, "SPUqrvContrato2");
             PreencheParametros(sp, comJazigo(j), false, semJazigo, usuario);
             sp.execProc();
             return sp.retorno() != -1;
         }},
        {"a loan to a contract", [&](qrv::db::Connection& c2, int j) {
             StoredProc sp(c2, "SPUqrvJazigo_contrato_Alugado");
             sp.setValue("@idJazigo", j).setValue("@idContrato", semJazigo).setValue("@flAluguel", true);
             sp.execProc();
             return true;
         }},
    };
    int n = 200;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // A fresh plot for each case, numbered 201, 202 and 203, so no case finds a plot already
        // taken by the one before.
        const int j = jazigo(QString::number(++n), q, t);
        qrv::db::Transaction primeira(con());
        int primeiro = 0;
        ASSERT_TRUE(gravaRegistro(comJazigo(j), true, primeiro));
        // Starts as true so that a connection that fails to open, which leaves the thread early,
        // fails the test instead of passing for a refusal.
        bool segundoGravou = true;
        std::thread outra([&] {
            qrv::db::Connection c2;
            if (!c2.open(banco->alvo())) return;
            qrv::db::Transaction segunda(c2);
            // An exception leaving the thread function would end the whole program, so it is
            // caught here and counted as a refusal.
            try {
                segundoGravou = k.grava(c2, j);
            } catch (const std::exception&) {
                segundoGravou = false;
            }
            // A writer that was accepted commits, so a plot given twice would show in the queries
            // after the join as well as in the flag.
            if (segundoGravou) segunda.commit();
            else segunda.rollback();
            c2.close();
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        primeira.commit();
        outra.join();
        EXPECT_FALSE(segundoGravou);
        // The plot must point to the first contract, be named by that one contract only and have
        // no loan row; together these cover what the three writers could have left behind.
        EXPECT_EQ(valor("SELECT idContrato FROM qrvJazigo WHERE idJazigo = :j", {{"j", j}}).toInt(), primeiro);
        EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvContrato WHERE idJazigo = :j", {{"j", j}}).toInt(), 1);
        EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvJazigoAlugado WHERE idJazigo = :j", {{"j", j}}).toInt(), 0);
    }
}

TEST_F(Contrato, HistoryTextsKeepTheirSpelling) {
    using namespace qrv::registros::contratos::historico;
    // The missing cedilla and tilde are part of the expected text, unlike in "Inclusão" below.
    // Correcting the spelling would make new rows differ from those already stored.
    EXPECT_EQ(InclusaoDeProcurador("Ana"), "Inclusao de Procurador: Ana");
    EXPECT_EQ(DescontoVendaJazigo(true, "10,00"), "Desconto Venda de Jazigo Por Percentual: 10,00");
    EXPECT_EQ(DescontoVenda("123", false, "50,00"), "Desconto Venda 123 Por Valor: 50,00");
    EXPECT_EQ(ImpressaoCarneManutencao("01/2024", "12/2024").toStdString(), "IMPRESSÃO DE CARNÊ - MANUTENÇÃO Ref.: 01/2024 Até 12/2024");
    EXPECT_EQ(CancelamentoManual("motivo"), "Cancelamento Manual Contrato |motivo");
    EXPECT_EQ(NomeDaOperacao("I"), "Inclusão");
    EXPECT_EQ(NomeDaOperacao("U"), "Alteração");
    EXPECT_EQ(NomeDaOperacao("D"), "Exclusão");
    // A row written outside a save: a fixed text with code "U".
    const int id = grava(novo(), true);
    // The false argument marks the row as not being an insert, which gives code "U". No save is
    // involved: the row is written directly for an existing contract.
    GravaHistoricoContrato(con(), id, usuario, false, Distrato());
    EXPECT_EQ(historico(id).last(), "U|Distrato de Contrato|" + QString::number(usuario));
    // No contract has this id, and the call must throw instead of writing a history row that
    // belongs to nothing.
    EXPECT_THROW(GravaHistoricoContrato(con(), id + 100, usuario, false, Distrato()), std::exception);
}
