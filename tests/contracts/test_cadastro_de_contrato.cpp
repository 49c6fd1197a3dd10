// The contract register window as a clerk uses it: a contract made by picking the holder, plot,
// plan and address and found again by every search; the grace rules and the due day; a deceased
// holder refused; home collection; contracts lacking a status or a street still found; a long list
// read a page at a time; every search served by an index.
#include "CadastroDeContratoTeste.h"
#include "contracts/DatasDoContrato.h"
#include "contracts/ListaDeContratos.h"
#include "contracts/ufrmEscolherPessoasContrato.h"
#include "platform/db/Transaction.h"
#include "platform/ui/ModeloConsulta.h"
#include "registers/ufrmCadastraCEP.h"
#include "support/PlanoDaConsulta.h"

#include <QLabel>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTableView>
#include <chrono>
#include <future>
#include <map>
#include <thread>

using namespace qrv::contratos;

namespace {

class CadastroDeContrato : public CadastroDeContratoTeste {};

}  // namespace

TEST_F(CadastroDeContrato, AContractMadeAsAClerkDoesIsFoundByEverySearch) {
    auto j = abre();
    EXPECT_EQ(j->QRY.recordCount(), 0);  // nothing listed until a search
    EXPECT_EQ(itens(combo(*j, "cmbLocalizaPor")),
              (QStringList{"Cód. Contrato", "Nome do Titular", "Cód. Contrato Halvern", "Cód. Jazigo/Gaveta/Ossuário",
                           "CPF Titular", "Logradouro", "Bairro", "Nome do Procurador"}));
    const int ana = pessoaComNome("Ána Beatriz Souza", "11144477735");

    j->tbtInclui->click();
    EXPECT_EQ(edit(*j, "edtAquisicao")->text(), "06/05/2024");  // the server's day
    EXPECT_EQ(combo(*j, "cbbVencimento")->currentText(), "6");
    EXPECT_FALSE(edit(*j, "edtCPF")->isEnabled());  // no holder yet
    escolhe(combo(*j, "cbbLocal"), "CEMITÉRIO CENTRAL");
    escolhe(combo(*j, "cbbPlano"), "Plano Bronze");
    escolheJazigo(*j, "101");
    EXPECT_EQ(edit(*j, "edtJazigo")->text(), "Cód.: 101 Setor: S1 Quadra: Q1");
    edit(*j, "edtDefinicao")->setText("06/05/2024");
    escolhePessoaFisica(*j, "Ána Beatriz");
    EXPECT_EQ(j->idPessoa, ana);
    EXPECT_EQ(edit(*j, "EdtPessoaFisica")->text(), "Ána Beatriz Souza");
    EXPECT_EQ(edit(*j, "edtCPF")->text(), "111.444.777-35");
    escolheResidencia(*j, "Rua das Flores", "Centro");
    EXPECT_EQ(edit(*j, "edtCEPReside")->text(), "01000-000");
    edit(*j, "edtNumeroReside")->setText("12");
    auto* plano = ctl<TIntegerEdt>(*j, "edtContratoPlano");
    plano->setText("777");
    sai(plano);
    j->tbtGrava->click();
    EXPECT_EQ(dialogos->mensagens().size(), 0u) << dialogos->ultimaMensagem().toStdString();

    const int id = j->ChaveID;
    ASSERT_GT(id, 0);
    EXPECT_EQ(j->Op, TOperacao::b);
    EXPECT_EQ(doContrato("idPessoa", id).toInt(), ana);
    EXPECT_EQ(doContrato("idJazigo", id).toInt(), jazigo1);
    EXPECT_EQ(doContrato("idLogradouro", id).toInt(), rua);
    EXPECT_EQ(doContrato("idPlanoManutencao", id).toInt(), planoA);
    EXPECT_EQ(doContrato("idContratoPlano", id).toInt(), contratoPlano);
    EXPECT_EQ(doContrato("nnDiaVencimento", id).toInt(), 6);
    EXPECT_EQ(doContrato("nnEndereco", id).toString(), "12");
    EXPECT_TRUE(doContrato("idLogradouroCobranca", id).isNull());
    EXPECT_EQ(historico(id), QStringList{"I|Novo Cadastro de Contrato|" + QString::number(usuario)});
    const QString numero = doContrato("cdContrato", id).toString();
    EXPECT_EQ(ctl<TIntegerEdt>(*j, "EdtCdContrato")->text(), numero);
    EXPECT_EQ(ctl<QLabel>(*j, "lblNmStatus")->text(), "ATIVO");

    const int procurador = insere("INSERT INTO qrvProcurador (nmProcurador) VALUES ('Carlos Teixeira Lima') "
                                  "RETURNING idProcurador", {});
    insere("INSERT INTO qrvProcuradorContrato (idContrato, idProcurador) VALUES (:c, :p) RETURNING idContrato",
           {{"c", id}, {"p", procurador}});
    // Another holder's contract, which no search below may find.
    const int bruno = pessoaComNome("Bruno Andrade", "52998224725");
    j->tbtInclui->click();
    escolhe(combo(*j, "cbbLocal"), "CEMITÉRIO CENTRAL");
    escolhe(combo(*j, "cbbPlano"), "Plano Prata");
    escolhePessoaFisica(*j, "Bruno Andrade");
    escolheResidencia(*j, "Avenida Beira Mar", "Meireles");
    j->tbtGrava->click();
    ASSERT_NE(j->ChaveID, id);
    EXPECT_EQ(doContrato("idPessoa", j->ChaveID).toInt(), bruno);

    struct Busca {
        BuscaDeContrato item;
        QString texto;
    };
    for (const Busca& b : {Busca{BuscaDeContrato::Codigo, numero}, {BuscaDeContrato::NomeTitular, "ana b"},
                           {BuscaDeContrato::CodigoPlano, "777"}, {BuscaDeContrato::CodigoJazigo, "101"},
                           {BuscaDeContrato::CPF, "111.444.777-35"}, {BuscaDeContrato::Logradouro, "RUA DAS"},
                           {BuscaDeContrato::Bairro, "centr"}, {BuscaDeContrato::NomeProcurador, "teixeira"}}) {
        procura(*j, static_cast<int>(b.item), b.texto);
        EXPECT_EQ(coluna(*j, "idContrato"), QStringList{QString::number(id)}) << b.texto.toStdString();
    }
    // A name search matches the beginning of the name only; typed quotes are text.
    procura(*j, static_cast<int>(BuscaDeContrato::NomeTitular), "souza");
    EXPECT_TRUE(coluna(*j, "idContrato").isEmpty());
    procura(*j, static_cast<int>(BuscaDeContrato::Codigo), "1' OR '1'='1");
    EXPECT_TRUE(coluna(*j, "idContrato").isEmpty());
    EXPECT_EQ(j->dbg->model()->columnCount(), 7);
}

TEST_F(CadastroDeContrato, AltersAContractWritingTheHolderAndTheChangeText) {
    auto j = abre();
    const int id = novoContrato(*j, "Ana Souza", "101");
    ASSERT_GT(id, 0);
    procura(*j, static_cast<int>(BuscaDeContrato::NomeTitular), "Ana");
    j->tbtAltera->click();
    ASSERT_EQ(j->Op, TOperacao::u);
    edit(*j, "edtTelefones")->setText("85 99999-0000");
    escolhe(combo(*j, "cbbVencimento"), "10");
    j->tbtGrava->click();
    EXPECT_EQ(doContrato("nnDiaVencimento", id).toInt(), 10);
    EXPECT_EQ(valor("SELECT cdTelefones FROM tbgPessoa WHERE idPessoa = :p", {{"p", j->idPessoa}}).toString(),
              "85 99999-0000");
    // A holder without civil status, profession or religion is given none.
    EXPECT_TRUE(valor("SELECT idEstadoCivil FROM tbgPessoaFisica WHERE idPessoa = :p", {{"p", j->idPessoa}}).isNull());
    EXPECT_EQ(historico(id).value(1), "U|Alterações: Telefones de:  para: 85 99999-0000. Dia Vencimento de: 6 para: 10. |" +
                                          QString::number(usuario));
    EXPECT_EQ(valor("SELECT nmUsuarioAlteracao FROM tbgPessoa WHERE idPessoa = :p", {{"p", j->idPessoa}}).toString(),
              "maria");

    // Only a cancelled contract may be deleted.
    j->tbtExclui->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Somente Contrato Cancelados podem Ser Excluídos");
    EXPECT_EQ(conta("qrvContrato"), 1);
    insere("UPDATE qrvContrato SET idStatus = 4 WHERE idContrato = :c RETURNING idContrato", {{"c", id}});
    dialogos->responde(qrv::ui::Resposta::Sim);
    j->tbtExclui->click();
    EXPECT_EQ(conta("qrvContrato"), 0);

    // Picking a holder who already holds contracts warns with their numbers.
    const int outro = novoContrato(*j, "Ana Souza", "102");
    ASSERT_GT(outro, 0);
    dialogos->limpa();
    j->tbtInclui->click();
    escolhePessoaFisica(*j, "Ana Souza");
    EXPECT_EQ(dialogos->ultimaMensagem(), "ATENÇÃO: \rEste CPF/CNPJ está vinculado ao(s) seguinte(s) contrato(s):\r" +
                                              doContrato("cdContrato", outro).toString() + " - Titular\r");
}

// A contract saved without a type (before types were registered) shows no type and keeps none when it
// is altered and saved unchanged; the types listed are still there to be chosen.
TEST_F(CadastroDeContrato, AContractWithoutATypeKeepsNoneWhenSavedUnchanged) {
    insere("INSERT INTO qrvTipoContrato (nmTipoContrato) VALUES ('Arrendamento') RETURNING idTipoContrato", {});
    auto j = abre();
    const int id = novoContrato(*j, "Ana Souza", "101");
    ASSERT_GT(id, 0);
    insere("UPDATE qrvContrato SET idTipoContrato = NULL WHERE idContrato = :c RETURNING idContrato", {{"c", id}});
    const int linhas = historico(id).size();

    procura(*j, static_cast<int>(BuscaDeContrato::NomeTitular), "Ana");
    j->tbtAltera->click();
    ASSERT_EQ(j->Op, TOperacao::u);
    EXPECT_EQ(combo(*j, "cbbTipo")->currentIndex(), -1);
    EXPECT_EQ(combo(*j, "cbbTipo")->count(), 2);
    j->tbtGrava->click();
    ASSERT_EQ(j->Op, TOperacao::b) << dialogos->ultimaMensagem().toStdString();
    EXPECT_TRUE(doContrato("idTipoContrato", id).isNull());
    ASSERT_EQ(historico(id).size(), linhas + 1);
    EXPECT_FALSE(historico(id).last().contains("Tipo de Contrato")) << historico(id).last().toStdString();

    // Choosing a type then saves it.
    j->tbtAltera->click();
    escolhe(combo(*j, "cbbTipo"), "Arrendamento");
    j->tbtGrava->click();
    EXPECT_EQ(valor("SELECT nmTipoContrato FROM qrvTipoContrato WHERE idTipoContrato = :t",
                    {{"t", doContrato("idTipoContrato", id)}}).toString(), "Arrendamento");
}

// Maximised, the window moves no label of "Dados do Contrato" away from the field it names.
TEST_F(CadastroDeContrato, AMaximisedWindowKeepsEachLabelBesideItsField) {
    auto j = abre();
    j->PGC->setCurrentWidget(j->tbsDados);
    QApplication::processEvents();
    // The room between each label's text and its field, on the label's row.
    const auto distancias = [&] {
        std::map<QString, int> d;
        for (QLabel* rotulo : j->findChild<QWidget*>("tbsPrincipal")->findChildren<QLabel*>()) {
            QWidget* campo = rotulo->buddy();
            if (!campo || !campo->isVisible()) continue;
            const QPoint fim = rotulo->mapTo(j.get(), QPoint(rotulo->sizeHint().width(), rotulo->height() / 2));
            const QPoint inicio = campo->mapTo(j.get(), QPoint(0, 0));
            if (fim.y() < inicio.y() || fim.y() > inicio.y() + campo->height()) continue;
            d[rotulo->text()] = inicio.x() - fim.x();
        }
        return d;
    };
    const auto antes = distancias();
    EXPECT_GE(antes.size(), 10u);
    j->resize(1900, 1000);
    QApplication::processEvents();
    const auto depois = distancias();
    for (const auto& [rotulo, distancia] : antes) {
        ASSERT_TRUE(depois.count(rotulo)) << rotulo.toStdString();
        EXPECT_LE(depois.at(rotulo), distancia + 4) << rotulo.toStdString();
    }
}

TEST_F(CadastroDeContrato, ALegalPersonHolderIsWrittenWithTheUsersFullName) {
    const int empresa = insereNome(qrv::registros::pessoas::kNomeDaPessoa,
                                   "INSERT INTO tbgPessoa (nmPessoa, flPessoaFisica, cdTelefones) VALUES ('Flores Ltda', 0, '85 3000-0000') "
                                   "RETURNING idPessoa", {});
    insere("INSERT INTO tbgPessoaJuridica (idPessoa, nmRazaoSocial, cdCNPJ) VALUES (:p, 'Flores e Coroas Ltda', "
           "'11222333000181') RETURNING idPessoa", {{"p", empresa}});
    auto j = abre();
    j->tbtInclui->click();
    escolhe(combo(*j, "cbbLocal"), "CEMITÉRIO CENTRAL");
    escolhe(combo(*j, "cbbPlano"), "Plano Bronze");
    dialogos->aoAbrirModal([](QDialog& d) {
        auto& p = dynamic_cast<TfrmCad_SPComum&>(d);
        if (p.Op == TOperacao::i) p.tbtCancela->click();
        procura(p, 0, "Flores");
        p.btnOK->click();
        return p.result();
    });
    ctl<QAbstractButton>(*j, "BtnPessoaJuridica")->click();
    EXPECT_EQ(j->idPessoa, empresa);
    EXPECT_FALSE(j->flPessoaFisica);
    EXPECT_EQ(edit(*j, "edtRazaoSocial")->text(), "Flores e Coroas Ltda");
    escolheResidencia(*j, "Rua das Flores", "Centro");
    j->tbtGrava->click();
    ASSERT_GT(j->ChaveID, 0) << dialogos->ultimaMensagem().toStdString();
    EXPECT_EQ(doContrato("idPessoa", j->ChaveID).toInt(), empresa);
    EXPECT_EQ(valor("SELECT nmUsuarioAlteracao FROM tbgPessoa WHERE idPessoa = :p", {{"p", empresa}}).toString(),
              "Maria Operadora da Silva");
    EXPECT_EQ(valor("SELECT cdCNPJ FROM tbgPessoaJuridica WHERE idPessoa = :p", {{"p", empresa}}).toString(),
              "11222333000181");
}

TEST_F(CadastroDeContrato, PayerChecksBeforeSlips) {
    auto j = abre();
    EXPECT_TRUE(j->VerificaCEP("60.165-121"));
    EXPECT_TRUE(dialogos->mensagens().empty());
    j->idLogradouroBoleto = rua;
    dialogos->aoAbrirModal([this](QDialog& d) {
        EXPECT_EQ(QString(d.metaObject()->className()), "TfrmCadastraCEP");
        EXPECT_EQ(dynamic_cast<TfrmCadastraCEP&>(d).idLogradouro, rua);
        return static_cast<int>(QDialog::Rejected);
    });
    EXPECT_FALSE(j->VerificaCEP("6016512"));
    EXPECT_EQ(dialogos->mensagens().front().texto,
              "Para efeitos de cobrança, é obrigatório o fornecimento de um CEP válido para o endereço do solicitante.");
    EXPECT_TRUE(j->VerificaCPF_CNPJBoleto("111.444.777-35", true));
    EXPECT_FALSE(j->VerificaCPF_CNPJBoleto("11222333000180", false));
    EXPECT_TRUE(dialogos->ultimaMensagem().startsWith("CNPJ do Comprador em Branco e/ou Inválido, proceda com a "
                                                      "alteração do CNPJ"));
}

TEST_F(CadastroDeContrato, RequiredRulesStopTheSaveOnTheirPage) {
    auto j = abre();
    j->tbtInclui->click();
    j->tbtGrava->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "ERRO: É obrigatório o Local do Contrato.");
    escolhe(combo(*j, "cbbLocal"), "CEMITÉRIO CENTRAL");
    escolhe(combo(*j, "cbbPlano"), "Plano Bronze");
    j->tbtGrava->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "O Titular do Contrato é obrigatório!");
    EXPECT_EQ(j->pgcDados->currentWidget()->objectName(), "tbsTitular");
    escolhePessoaFisica(*j, "Ana Souza");
    j->tbtGrava->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "ERRO: É obrigatório a escolha do Logradouro do endereço do Titular.");
    EXPECT_EQ(j->pgcDados->currentWidget()->objectName(), "tsEndereco");
    EXPECT_EQ(conta("qrvContrato"), 0);
}

TEST_F(CadastroDeContrato, OfTwoClerksSavingContractsForOneFreePlotTheSecondIsRefused) {
    // The clerk fills a new contract with the free plot 101; before "Grava" another workstation saves
    // a contract with the same plot and keeps its transaction open for a moment.
    auto j = abre();
    j->tbtInclui->click();
    escolhe(combo(*j, "cbbLocal"), "CEMITÉRIO CENTRAL");
    escolhe(combo(*j, "cbbPlano"), "Plano Bronze");
    escolheJazigo(*j, "101");
    edit(*j, "edtDefinicao")->setText("06/05/2024");
    escolhePessoaFisica(*j, "Ana Souza");
    escolheResidencia(*j, "Rua das Flores", "Centro");
    edit(*j, "edtNumeroReside")->setText("12");
    ASSERT_EQ(j->idJazigo, jazigo1);

    std::promise<void> gravou;
    int outro = 0;
    std::thread outra([&] {
        qrv::db::Connection c2;
        if (c2.open(banco->alvo())) {
            qrv::db::Transaction transacao(c2);
            auto d = novo();
            d.idJazigo = jazigo1;
            d.dtDefinicaoJazigo = "06/05/2024";
            qrv::db::StoredProc sp(c2, "SPIqrvContrato2");
            qrv::registros::contratos::PreencheParametros(sp, d, true, 0, usuario);
            try {
                sp.execProc();
                outro = sp.asInteger("@idContrato");
            } catch (const std::exception&) {
            }
            gravou.set_value();
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            transacao.commit();
            c2.close();
        } else {
            gravou.set_value();
        }
    });
    gravou.get_future().wait();
    j->tbtGrava->click();
    outra.join();
    ASSERT_GT(outro, 0);
    EXPECT_TRUE(dialogos->ultimaMensagem().startsWith("Tentativa de Inserir falhou!")) << dialogos->ultimaMensagem().toStdString();
    EXPECT_EQ(conta("qrvContrato"), 1);
    EXPECT_EQ(valor("SELECT idContrato FROM qrvJazigo WHERE idJazigo = :j", {{"j", jazigo1}}).toInt(), outro);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvContrato WHERE idJazigo = :j", {{"j", jazigo1}}).toInt(), 1);
}

TEST_F(CadastroDeContrato, ADeceasedHolderIsRefused) {
    auto j = abre();
    pessoaComNome("José Falecido", "52998224725", QDate(2020, 1, 1));
    j->tbtInclui->click();
    escolhePessoaFisica(*j, "Ana Souza");
    const int ana = j->idPessoa;
    escolhePessoaFisica(*j, "José Falecido");
    EXPECT_EQ(dialogos->ultimaMensagem(), "Pessoa escolhida é falecida. Não é possível alterar.");
    EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Erro);
    EXPECT_EQ(j->idPessoa, ana);
    EXPECT_EQ(edit(*j, "EdtPessoaFisica")->text(), "Ana Souza");

    // From the persons of a plan contract too.
    const int falecido = valor("SELECT idPessoa FROM tbgPessoa WHERE nmPessoa = 'José Falecido'").toInt();
    insere("INSERT INTO cntDependente (idContrato, idPessoa) VALUES (:c, :p) RETURNING idDependente",
           {{"p", falecido}, {"c", contratoPlano}});
    ctl<TIntegerEdt>(*j, "edtContratoPlano")->setText("777");
    dialogos->aoAbrirModal([](QDialog& d) {
        auto& e = dynamic_cast<TfrmEscolherPessoasContrato&>(d);
        e.LSV->setCurrentItem(e.LSV->topLevelItem(0));
        e.btnOk->click();
        return e.result();
    });
    ctl<QAbstractButton>(*j, "BtnPessoaFisica")->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Pessoa Escolhida é Falecida. Não é Possível Alterar.");
    EXPECT_EQ(j->idPessoa, ana);
}

TEST_F(CadastroDeContrato, HomeCollectionCopiesAndClearsTheBillingAddress) {
    auto j = abre();
    j->tbtInclui->click();
    escolhe(combo(*j, "cbbLocal"), "CEMITÉRIO CENTRAL");
    escolheResidencia(*j, "Rua das Flores", "Centro");
    edit(*j, "edtNumeroReside")->setText("12");
    edit(*j, "edtComplementoReside")->setText("Casa 2");
    auto* domicilio = ctl<QCheckBox>(*j, "chkDomicilio");

    domicilio->click();
    EXPECT_EQ(combo(*j, "cmbEstadoCobra")->currentText(), "CE");
    EXPECT_EQ(combo(*j, "cmbCidadeCobra")->currentText(), "Fortaleza");
    EXPECT_EQ(combo(*j, "cmbBairroCobra")->currentText(), "Centro");
    EXPECT_EQ(combo(*j, "cmbLogradouroCobra")->currentText(), "Rua das Flores");
    EXPECT_EQ(edit(*j, "edtNumeroCobra")->text(), "12");
    EXPECT_EQ(edit(*j, "edtComplementoCobra")->text(), "Casa 2");
    EXPECT_EQ(edit(*j, "edtCEPCobra")->text(), "01000-000");
    EXPECT_EQ(j->idLogradouroCobra, rua);
    EXPECT_EQ(itens(combo(*j, "cbbCobrador")), QStringList{"-- SEM COBRADOR --"});

    domicilio->click();
    EXPECT_EQ(combo(*j, "cmbEstadoCobra")->currentIndex(), 0);
    EXPECT_EQ(combo(*j, "cmbLogradouroCobra")->currentText(), "-- Selecione um Logradouro -");
    EXPECT_EQ(edit(*j, "edtNumeroCobra")->text(), "");
    EXPECT_EQ(edit(*j, "edtCEPCobra")->text(), "");
    EXPECT_EQ(j->idLogradouroCobra, rua);  // kept

    // The collectors are those of the place's branch, refilled at each tick.
    const int cobrador = pessoaComNome("Carlos Cobrador", "52998224725");
    const int representante = insere("INSERT INTO cntRepresentante (idPessoa) VALUES (:p) RETURNING idRepresentante",
                                     {{"p", cobrador}});
    insere("INSERT INTO fidRepresentanteTipoFilial (idRepresentante, idTipoRepresentante, idFilial) VALUES (:r, 5, :f) "
           "RETURNING idRepresentante", {{"r", representante}, {"f", filial}});
    insere("INSERT INTO fidRepresentanteTipoFilial (idRepresentante, idTipoRepresentante, idFilial) VALUES (:r, 3, :f) "
           "RETURNING idRepresentante", {{"r", representante}, {"f", filial}});

    // Ticked again it brings the billing street back, not the residence that changed meanwhile.
    escolheResidencia(*j, "Avenida Beira Mar", "Meireles");
    domicilio->click();
    EXPECT_EQ(combo(*j, "cmbLogradouroCobra")->currentText(), "Rua das Flores");
    EXPECT_EQ(edit(*j, "edtNumeroCobra")->text(), "");
    EXPECT_EQ(itens(combo(*j, "cbbCobrador")), (QStringList{"-- SEM COBRADOR --", "Carlos Cobrador"}));
}

TEST_F(CadastroDeContrato, ContractsWithoutStatusOrStreetAreStillFound) {
    auto j = abre();
    const int semNada = contrato(901, jazigo2);  // no status, street, plan, holder's address or place
    insere("UPDATE qrvContrato SET idPessoa = :p WHERE idContrato = :c RETURNING idContrato",
           {{"p", titular}, {"c", semNada}});
    procura(*j, static_cast<int>(BuscaDeContrato::Codigo), "901");
    ASSERT_EQ(coluna(*j, "idContrato"), QStringList{QString::number(semNada)});
    EXPECT_EQ(coluna(*j, "Jazigo"), QStringList{"Cód.: 102 Setor: S1 Quadra: Q1"});
    EXPECT_EQ(coluna(*j, "TipoJazigo"), QStringList{"Não Definido"});
    EXPECT_EQ(coluna(*j, "nmStatus"), QStringList{""});
    procura(*j, static_cast<int>(BuscaDeContrato::CodigoJazigo), "102");
    EXPECT_EQ(coluna(*j, "idContrato"), QStringList{QString::number(semNada)});
    // A plot the contract holds only on loan is not its own.
    insere("INSERT INTO qrvJazigoAlugado (idJazigo, idContrato) VALUES (:j, :c) RETURNING idJazigo",
           {{"j", jazigo2}, {"c", semNada}});
    procura(*j, static_cast<int>(BuscaDeContrato::Codigo), "901");
    EXPECT_EQ(coluna(*j, "Jazigo"), QStringList{"Não Definido"});
}

TEST_F(CadastroDeContrato, TheLatestPlotSaleIsTheSameRowOnEveryForm) {
    const int c1 = contrato(501, jazigo1), c2 = contrato(502, jazigo2);
    insere("UPDATE qrvContrato SET idPessoa = :p RETURNING idContrato", {{"p", titular}});
    const int tipoComNome = insere("INSERT INTO qrvTipoItem (idTipoItem, nmTipoItem) VALUES (5, 'Ossuário') RETURNING idTipoItem", {});
    const int tipoComum = insere("INSERT INTO qrvTipoItem (idTipoItem, nmTipoItem) VALUES (9, 'Jazigo') RETURNING idTipoItem", {});
    const auto item = [&](const QString& nome, int tipo, int jazigo, int preventivo) {
        return insere("INSERT INTO qrvItem (nmItem, idTipoItem, flJazigo, flPreventivo) VALUES (:n, :t, :j, :p) RETURNING idItem",
                      {{"n", nome}, {"t", tipo}, {"j", jazigo}, {"p", preventivo}});
    };
    const int antigo = item("Jazigo Antigo", tipoComum, 1, 0), preventivo = item("Jazigo Família", tipoComum, 1, 1),
              ossuario = item("Ossuário 3", tipoComNome, 1, 0), servico = item("Taxa", tipoComum, 0, 0);
    const auto venda = [&](int contratoId, const QDate& dia, std::initializer_list<int> itens) {
        const int v = insere("INSERT INTO qrvVenda (idContrato, dtVenda) VALUES (:c, :d) RETURNING idVenda",
                             {{"c", contratoId}, {"d", dia}});
        for (int i : itens)
            insere("INSERT INTO qrvItemVenda (idVenda, idItem) VALUES (:v, :i) RETURNING idItemVenda", {{"v", v}, {"i", i}});
    };
    venda(c1, QDate(2023, 1, 1), {antigo});
    venda(c1, QDate(2024, 2, 1), {preventivo, servico});
    venda(c1, QDate(2024, 3, 1), {servico});  // newest, but without a plot
    venda(c2, QDate(2022, 5, 5), {ossuario});
    (void)tipoComNome;

    const auto linhas = [&](qrv::db::Backend forma) {
        qrv::db::Query q(con());
        q.setSql(PaginaDeContratos(forma, false, {}));
        q.bind("qrv_linhas", kLinhasPorPagina);
        q.open();
        QStringList r;
        for (; !q.eof(); q.next()) r << q.asString("cdContrato") + "|" + q.asString("TipoJazigo") + "|" + q.asString("nmItem");
        return r;
    };
    const QStringList esperadas{"501|Jazigo Preventivo|Jazigo Família", "502|Ossuário|Ossuário 3"};
    EXPECT_EQ(linhas(con().backend()), esperadas);
    // The SQLite form runs on PostgreSQL too and must agree with LATERAL there.
    if (con().backend() == qrv::db::Backend::PostgreSQL) {
        EXPECT_EQ(linhas(qrv::db::Backend::SQLite), esperadas);
    }
}

// The list's pages are read with growing limits: each must be the start of the whole list, in its
// order (number, key, plot), with each row's own columns, and the count its whole length, whatever
// the search: a contract without a plot, one with two plots of its own (one of them also in a loan
// written without a contract), one whose second plot is only on loan, one without a holder (not
// listed), and the plot search keeping only the plot's row.
TEST_F(CadastroDeContrato, EveryPageIsTheStartOfTheWholeListAndTheCountItsLength) {
    const int quadra = valor("SELECT idQuadra FROM qrvJazigo WHERE idJazigo = :j", {{"j", jazigo1}}).toInt();
    const int tipoJazigo = valor("SELECT idTipoJazigo FROM qrvJazigo WHERE idJazigo = :j", {{"j", jazigo1}}).toInt();
    const int outroTitular = pessoaComNome("Bruno Lima", "52998224725");
    const auto novo = [&](int numero, const QVariant& pessoa, std::initializer_list<const char*> jazigos) {
        const int id = insere("INSERT INTO qrvContrato (cdContrato, idPessoa, idLogradouro) VALUES (:n, :p, :r) RETURNING idContrato",
                              {{"n", numero}, {"p", pessoa}, {"r", rua}});
        for (const char* codigo : jazigos)
            insere("UPDATE qrvJazigo SET idContrato = :c WHERE idJazigo = :j RETURNING idJazigo",
                   {{"c", id}, {"j", jazigo(codigo, quadra, tipoJazigo)}});
        return id;
    };
    novo(30, titular, {"A2", "A1"});  // A2 written first: the plots list by their key
    novo(20, titular, {"B1", "B2"});
    insere("INSERT INTO qrvJazigoAlugado (idJazigo, idContrato) SELECT idJazigo, idContrato FROM qrvJazigo WHERE cdJazigo = 'B2' "
           "RETURNING idJazigo", {});
    // A loan written without its contract takes no plot from the contract holding it.
    insere("INSERT INTO qrvJazigoAlugado (idJazigo, idContrato) SELECT idJazigo, NULL FROM qrvJazigo WHERE cdJazigo = 'A1' "
           "RETURNING idJazigo", {});
    novo(10, outroTitular, {});
    novo(5, QVariant(), {"C1"});

    struct Caso {
        BuscaDeContrato busca;
        const char* texto;
        QStringList linhas;  // number|plot|holder
    };
    const QString a2 = "30|Cód.: A2 Setor: S1 Quadra: Q1|Ana Souza", a1 = "30|Cód.: A1 Setor: S1 Quadra: Q1|Ana Souza";
    const QString b1 = "20|Cód.: B1 Setor: S1 Quadra: Q1|Ana Souza", semJazigo = "10|Não Definido|Bruno Lima";
    const Caso casos[] = {
        {BuscaDeContrato::Logradouro, "rua das", {semJazigo, b1, a2, a1}},
        {BuscaDeContrato::NomeTitular, "ana sou", {b1, a2, a1}},
        {BuscaDeContrato::Codigo, "30", {a2, a1}},
        {BuscaDeContrato::CodigoJazigo, "A1", {a1}},
        {BuscaDeContrato::CodigoJazigo, "B2", {}},
        {BuscaDeContrato::CodigoJazigo, "C1", {}},
    };
    for (const Caso& c : casos) {
        const QString caso = ItensDeBusca().at(static_cast<int>(c.busca)) + " " + c.texto;
        qrv::db::Query contagem(con());
        contagem.setSql(ContagemDeContratos(false, CondicaoDeBusca(contagem, c.busca, c.texto)));
        contagem.open();
        EXPECT_EQ(contagem.value(0).toInt(), c.linhas.size()) << caso.toStdString();
        for (int limite = 1; limite <= c.linhas.size() + 1; ++limite) {
            qrv::db::Query q(con());
            q.setSql(PaginaDeContratos(con().backend(), false, CondicaoDeBusca(q, c.busca, c.texto)));
            q.bind("qrv_linhas", limite);
            q.open();
            QStringList lidas;
            for (; !q.eof(); q.next()) lidas << q.asString("cdContrato") + "|" + q.asString("Jazigo") + "|" + q.asString("nmPessoa");
            EXPECT_EQ(lidas, c.linhas.mid(0, limite)) << caso.toStdString() << " limite " << limite;
        }
    }
}

// A page is first looked for among the first contracts by number (eight per row asked for) and, when
// they do not hold it, among all the contracts found. Either way it is the start of the list: here a
// street of contracts 5 and 30 to 40 (31 with two plots) and one without a number, among forty on
// another street, read with every limit, so some pages come from the first contracts and others not.
TEST_F(CadastroDeContrato, APageIsTheStartOfTheListWhetherTheFirstContractsByNumberHoldItOrNot) {
    const int quadra = valor("SELECT idQuadra FROM qrvJazigo WHERE idJazigo = :j", {{"j", jazigo1}}).toInt();
    const int tipoJazigo = valor("SELECT idTipoJazigo FROM qrvJazigo WHERE idJazigo = :j", {{"j", jazigo1}}).toInt();
    const int beco = logradouro("Beco Quieto", valor("SELECT idBairro FROM tbgLogradouro WHERE idLogradouro = :r", {{"r", rua}}).toInt());
    QStringList esperadas;  // number|plot, in the list's order
    const auto novo = [&](const QVariant& numero, int logradouro, std::initializer_list<const char*> jazigos) {
        const int id = insere("INSERT INTO qrvContrato (cdContrato, idPessoa, idLogradouro) VALUES (:n, :p, :r) RETURNING idContrato",
                              {{"n", numero}, {"p", titular}, {"r", logradouro}});
        for (const char* codigo : jazigos)
            insere("UPDATE qrvJazigo SET idContrato = :c WHERE idJazigo = :j RETURNING idJazigo",
                   {{"c", id}, {"j", jazigo(codigo, quadra, tipoJazigo)}});
        if (logradouro != beco) return;
        const QString n = numero.isNull() ? QString() : numero.toString();
        if (jazigos.size() == 0) esperadas << n + "|Não Definido";
        for (const char* codigo : jazigos) esperadas << n + "|Cód.: " + codigo + " Setor: S1 Quadra: Q1";
    };
    // A contract without a number comes first on SQLite and last on PostgreSQL, as each orders nulls.
    const bool nuloPrimeiro = con().backend() == qrv::db::Backend::SQLite;
    if (nuloPrimeiro) novo(QVariant(), beco, {});
    for (int numero = 1; numero <= 40; ++numero) {
        const bool doBeco = numero == 5 || numero >= 30;
        if (numero == 31)
            novo(numero, beco, {"D1", "D2"});
        else
            novo(numero, doBeco ? beco : rua, {});
    }
    if (!nuloPrimeiro) novo(QVariant(), beco, {});

    qrv::db::Query contagem(con());
    contagem.setSql(ContagemDeContratos(false, CondicaoDeBusca(contagem, BuscaDeContrato::Logradouro, "beco")));
    contagem.open();
    EXPECT_EQ(contagem.value(0).toInt(), esperadas.size());
    for (int limite = 1; limite <= esperadas.size() + 1; ++limite) {
        qrv::db::Query q(con());
        q.setSql(PaginaDeContratos(con().backend(), false, CondicaoDeBusca(q, BuscaDeContrato::Logradouro, "beco")));
        q.bind("qrv_linhas", limite);
        q.open();
        QStringList lidas;
        for (; !q.eof(); q.next()) lidas << q.asString("cdContrato") + "|" + q.asString("Jazigo");
        EXPECT_EQ(lidas, esperadas.mid(0, limite)) << "limite " << limite;
    }
}

TEST_F(CadastroDeContrato, GraceRulesAndDueDay) {
    struct Caso {
        const char* regra;
        int local, plano;
        bool preventivo;
        QString aquisicao, carencia;
    };
    // The plan click counts plans 9 and 14 (72 hours at place 3, else 9 months); the acquisition
    // exit counts a preventive plan (72 hours at place 3 for any plan, else 12 months).
    const Caso casos[] = {
        {"plano", 3, 9, false, "10/01/2024", "13/01/2024"},
        {"plano", 3, 1, false, "10/01/2024", ""},
        {"plano", 5, 14, false, "10/01/2024", "10/10/2024"},
        {"plano", 5, 1, true, "10/01/2024", ""},
        {"aquisicao", 3, 1, false, "10/01/2024", "13/01/2024"},
        {"aquisicao", 3, 0, false, "10/01/2024", ""},
        {"aquisicao", 5, 1, true, "10/01/2024", "10/01/2025"},
        {"aquisicao", 5, 9, false, "10/01/2024", ""},
        {"aquisicao", 5, 1, true, "31/01/2024", "31/01/2025"},
    };
    for (const Caso& c : casos) {
        const QString r = QString(c.regra) == "plano" ? CarenciaPeloPlano(c.local, c.plano, c.aquisicao)
                                                      : CarenciaPelaAquisicao(c.local, c.plano > 0, c.preventivo, c.aquisicao);
        EXPECT_EQ(r, c.carencia) << c.regra << " " << c.local << " " << c.plano;
    }
    EXPECT_THROW(CarenciaPeloPlano(5, 9, "31/02/2024"), std::runtime_error);
    EXPECT_EQ(DiaDeVencimento("17/03/2024"), 17);
    // The colour against the server's day (06/05/2024).
    const QDate hoje = local->dtServidor.date();
    EXPECT_EQ(CorDaCarenciaEm("07/05/2024", hoje), CorDaCarencia::Futura);
    EXPECT_EQ(CorDaCarenciaEm("06/05/2024", hoje), CorDaCarencia::Hoje);
    EXPECT_EQ(CorDaCarenciaEm("05/05/2024", hoje), CorDaCarencia::Passada);
    EXPECT_EQ(CorDaCarenciaEm("  /  /    ", hoje), CorDaCarencia::Nenhuma);

    // On the window: place 3 with plan 9, then the acquisition typed.
    insere("INSERT INTO qrvLocal (idLocal, nmLocal, idFilial, flVertical, flHorizontal, flDesativado) "
           "VALUES (3, 'CEMITÉRIO DAS HORAS', :f, 0, 1, 0) RETURNING idLocal", {{"f", filial}});
    insere("INSERT INTO qrvPlanoManutencao (idPlanoManutencao, nmPlanoManutencao) VALUES (9, 'Plano Nove') "
           "RETURNING idPlanoManutencao", {});
    insere("INSERT INTO qrvPlanoManutencao (idPlanoManutencao, nmPlanoManutencao, flPreventivo) VALUES (14, 'Plano Preventivo', 1) "
           "RETURNING idPlanoManutencao", {});
    auto j = abre();
    j->tbtInclui->click();
    auto* aquisicao = edit(*j, "edtAquisicao");
    auto* carencia = edit(*j, "edtCarencia");
    escolhe(combo(*j, "cbbLocal"), "CEMITÉRIO DAS HORAS");
    aquisicao->setText("04/05/2024");
    escolhe(combo(*j, "cbbPlano"), "Plano Nove");
    EXPECT_EQ(carencia->text(), "07/05/2024");
    EXPECT_EQ(carencia->palette().color(QPalette::Text), QColor(Qt::red));
    EXPECT_TRUE(carencia->font().bold());
    aquisicao->setText("17/03/2024");
    sai(aquisicao);
    EXPECT_EQ(carencia->text(), "20/03/2024");
    EXPECT_FALSE(carencia->font().bold());
    EXPECT_EQ(combo(*j, "cbbVencimento")->currentText(), "17");
    escolhe(combo(*j, "cbbLocal"), "CEMITÉRIO CENTRAL");
    escolhe(combo(*j, "cbbPlano"), "Plano Preventivo");
    EXPECT_EQ(carencia->text(), "17/12/2024");  // the plan click: 9 months
    sai(aquisicao);
    EXPECT_EQ(carencia->text(), "17/03/2025");  // the acquisition exit: 12 months
}

TEST_F(CadastroDeContrato, ThePlanContractChoosesPlanAndTypeAndCommandsNotBuiltAreDisabled) {
    insere("INSERT INTO qrvPlanoManutencao (idPlanoManutencao, nmPlanoManutencao) VALUES (46, 'Serviço Total') "
           "RETURNING idPlanoManutencao", {});
    insere("INSERT INTO qrvTipoContrato (idTipoContrato, nmTipoContrato) VALUES (8, 'Plano Total') RETURNING idTipoContrato", {});
    const int servico = insere("INSERT INTO cntServico (idServico, nmServico, flQuorvanel) VALUES (2065, 'Total', 1) "
                               "RETURNING idServico", {});
    insere("INSERT INTO cntServicoContrato (idContrato, idServico) VALUES (:c, :s) RETURNING idServicoContrato",
           {{"c", contratoPlano}, {"s", servico}});
    auto j = abre();
    j->tbtInclui->click();
    auto* plano = ctl<TIntegerEdt>(*j, "edtContratoPlano");
    plano->setText("777");
    sai(plano);
    EXPECT_EQ(combo(*j, "cbbPlano")->currentText(), "Serviço Total");
    EXPECT_EQ(combo(*j, "cbbTipo")->currentText(), "Plano Total");

    // The slip prints are built: only their rights decide (this user has not got them).
    for (const char* nome : {"BoletodeVenda1", "BoletodeManutencao1"}) {
        auto* a = j->findChild<QAction*>(nome);
        ASSERT_NE(a, nullptr) << nome;
        EXPECT_FALSE(a->isEnabled()) << nome;
        EXPECT_NE(a->toolTip(), "Em construção") << nome;
    }
    // The status commands are built: only their rights decide.
    for (const char* nome : {"btnAtivarContrato", "btnCancelarContrato"})
        EXPECT_TRUE(ctl<QAbstractButton>(*j, nome)->toolTip().isEmpty()) << nome;
    EXPECT_TRUE(j->findChild<QAction*>("Mensagens1")->isEnabled());
    EXPECT_FALSE(j->findChild<QAction*>("Contrato2")->isEnabled());
    EXPECT_FALSE(j->pgcDados->isTabVisible(j->pgcDados->indexOf(j->findChild<QWidget*>("tbsDependentes"))));
}

TEST_F(CadastroDeContrato, IncludingWithoutContractTypesSaysWhereToRegisterThem) {
    auto j = abre();
    j->tbtInclui->click();
    EXPECT_TRUE(dialogos->mensagens().empty()) << dialogos->ultimaMensagem().toStdString();
    j->tbtCancela->click();
    qrv::db::Query apaga(con());
    apaga.setSql(QStringLiteral("DELETE FROM qrvTipoContrato"));
    apaga.exec();
    dialogos->limpa();
    j->tbtInclui->click();
    EXPECT_EQ(dialogos->ultimaMensagem(),
              "Não há tipo de contrato cadastrado. Cadastre os tipos em Cadastro > Administrativo > Tipo de Contrato.");
    EXPECT_EQ(j->Op, TOperacao::i);  // the contract is typed all the same
}

// A search finding more contracts than a page lists the first page at once with the exact count,
// and reads the next pages, in the list's order, as the clerk scrolls the grid down.
TEST_F(CadastroDeContrato, ALongListShowsItsFirstPageAndReadsOnAsTheGridScrolls) {
    const int total = 2 * kLinhasPorPagina + 50;
    // Numbered backwards, so the list's order is not the order they were written in.
    insere("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < :t) "
           "INSERT INTO qrvContrato (cdContrato, idPessoa, idLogradouro) SELECT 5000 - i, :p, :r FROM n "
           "RETURNING idContrato",
           {{"t", total}, {"p", titular}, {"r", rua}});
    auto j = abre();
    QSignalSpy contou(qrv::ui::modeloDaGrade(*j->dbg), &qrv::ui::ModeloConsulta::contou);
    procura(*j, static_cast<int>(BuscaDeContrato::Logradouro), "rua das flores");
    QAbstractItemModel* grade = j->dbg->model();
    EXPECT_EQ(grade->rowCount(), kLinhasPorPagina);
    EXPECT_EQ(j->QRY.asInteger("cdContrato"), 5000 - total);  // the first row is current
    // The rows show before the count, made on a connection of its own, arrives; the quantity then.
    EXPECT_EQ(j->lblQtdResultado->text(), "");
    ASSERT_TRUE(contou.wait(10000));
    EXPECT_EQ(j->lblQtdResultado->text(), QString("Qtd.: %1").arg(total));

    QCoreApplication::processEvents();
    for (const int lidas : {2 * kLinhasPorPagina, total, total}) {
        j->dbg->scrollToBottom();
        EXPECT_EQ(grade->rowCount(), lidas);
    }
    QStringList esperados;
    for (int c = 5000 - total; c < 5000; ++c) esperados << QString::number(c);
    EXPECT_EQ(coluna(*j, "cdContrato"), esperados);
    EXPECT_EQ(j->lblQtdResultado->text(), QString("Qtd.: %1").arg(total));

    // The row picked at the end of the list is the contract loaded.
    j->dbg->setCurrentIndex(grade->index(total - 1, 0));
    EXPECT_EQ(j->QRY.asInteger("cdContrato"), 4999);
}

// Each search reaches the contracts it finds through an index, for the list's page and its count:
// none reads every contract, however many the register holds.
TEST_F(CadastroDeContrato, EverySearchReachesItsContractsThroughAnIndex) {
    // PostgreSQL weighs a full read against the indexes by the table's size and reads tens of
    // thousands of rows whole sooner than look a few up: bench_contratos measures its searches at
    // 100,000 and 1,000,000 contracts.
    if (con().backend() == qrv::db::Backend::PostgreSQL) GTEST_SKIP() << "measured by bench_contratos";
    // The plan's reads of qrvContrato that are not searches of an index.
    const auto leiturasInteiras = [&](const QString& sql, const qrv::db::Query& q) {
        static const QRegularExpression scan("^SCAN C( |$)");
        QStringList achadas;
        for (const NoDoPlano& no : planoDaConsulta(con(), sql, q))
            if (scan.match(no.tipo).hasMatch()) achadas << no.tipo;
        return achadas;
    };
    // A register of thousands of contracts spread over holders, streets, districts and plan
    // contracts, so the planners weigh each search as on a real one, statistics taken (a table of a
    // few rows is best read whole).
    const auto executa = [this](const QString& sql, const QVariantMap& valores) {
        qrv::db::Query q(con());
        q.setSql(sql);
        q.bind(valores);
        q.exec();
    };
    const QString serie = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < :n) ";
    executa(serie + "INSERT INTO tbgBairro (nmBairro, idCidade) SELECT 'Bairro ' || i, :c FROM n",
            {{"n", 200}, {"c", valor("SELECT MIN(idCidade) FROM tbgCidade")}});
    executa(serie + "INSERT INTO tbgLogradouro (nmLogradouro, idBairro) SELECT 'Travessa ' || i, :b + i % 200 FROM n",
            {{"n", 2000}, {"b", valor("SELECT MIN(idBairro) FROM tbgBairro WHERE nmBairro LIKE 'Bairro %'")}});
    executa(serie + "INSERT INTO cntContrato (cdContrato) SELECT 10000 + i FROM n", {{"n", 2000}});
    executa(serie + "INSERT INTO tbgPessoa (nmPessoa) SELECT 'Zulmira ' || i FROM n", {{"n", 20000}});
    executa("INSERT INTO qrvContrato (cdContrato, idPessoa, idLogradouro, idContratoPlano) "
            "SELECT 100000 + idPessoa, idPessoa, :r + idPessoa % 2000, :p + idPessoa % 2000 FROM tbgPessoa "
            "WHERE nmPessoa LIKE 'Zulmira %'",
            {{"r", valor("SELECT MIN(idLogradouro) FROM tbgLogradouro WHERE nmLogradouro LIKE 'Travessa %'")},
             {"p", valor("SELECT MIN(idContrato) FROM cntContrato WHERE cdContrato > 10000")}});
    con().execRaw("ANALYZE");
    const std::pair<BuscaDeContrato, QString> buscas[] = {
        {BuscaDeContrato::Codigo, "501"},         {BuscaDeContrato::NomeTitular, "ana"},
        {BuscaDeContrato::CodigoPlano, "777"},    {BuscaDeContrato::CodigoJazigo, "101"},
        {BuscaDeContrato::CPF, "11144477735"},    {BuscaDeContrato::Logradouro, "rua das"},
        {BuscaDeContrato::Bairro, "centro"},      {BuscaDeContrato::NomeProcurador, "teixeira"}};
    for (const auto& [busca, texto] : buscas) {
        qrv::db::Query q(con());
        const CondicoesDaBusca condicao = CondicaoDeBusca(q, busca, texto);
        q.bind("qrv_linhas", kLinhasPorPagina);
        const QString pagina = PaginaDeContratos(con().backend(), false, condicao);
        EXPECT_EQ(leiturasInteiras(pagina, q).join("; ").toStdString(), "") << texto.toStdString() << " (página)";
        EXPECT_EQ(leiturasInteiras(ContagemDeContratos(false, condicao), q).join("; ").toStdString(), "")
            << texto.toStdString() << " (contagem)";
    }
}
