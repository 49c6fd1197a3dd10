/*
 * Seeds the database on top of the base contract fixture and then drives the sale form through its
 * own widgets. SetUp leaves the generated ids in the members, and both the clerk's steps and the
 * tests read them to choose rows and to check what was written. Modal dialogs are answered by
 * handlers registered on dialogos, so a step registers its handler before the click that opens the
 * dialog. The order is abreVenda, novaVenda, then incluiItem, because items are added to a sale
 * already saved.
 */
#pragma once
// Fixture of the sale tests: the contract register's rows (a holder, a street, the statuses) plus a
// saved contract of that holder, an employee, a plot item, a stock-managed product with five units in
// one of the user's stock locations of the branch, a payment form, the discount parameter, and the
// clerk's steps in the sale register.
#include "contracts/CadastroDeContratoTeste.h"
#include "contracts/ufrmCadVenda.h"
#include "contracts/ufrmEscolherItem.h"
#include "contracts/ufrmEscolherPessoasContrato.h"
#include "contracts/ufrmGeraFaturaVenda.h"
#include "app/windows/ufrmListaFuncionarioAtivo.h"
#include "platform/ui/FloatEdt.h"

#include <QMenu>
#include <QRadioButton>
#include <QTreeWidget>

class VendasDeTeste : public CadastroDeContratoTeste {
protected:
    void SetUp() override {
        CadastroDeContratoTeste::SetUp();
        // Granted before abreVenda creates a form, so the permissions are already there while the
        // form is being built.
        local->Permissoes << "21020" << "23224" << "23291" << "23252" << "23255" << "23272" << "102031017";
        local->Nome = "Maria Operadora";
        idContrato = grava(novo(), true);
        // The clerk types the contract's code, not its id, so the code is read back as text for
        // edtContrato.
        cdContrato = doContrato("cdContrato", idContrato).toString();
        insere("INSERT INTO dbFolha.folFuncionario (nmFuncionario, cpf, cdMatriculaDp) VALUES ('Paulo Vendedor', "
               "'52998224725', 'V1') RETURNING idFuncionario", {});
        // The highest id is the row just inserted only while ids are handed out in ascending
        // order.
        vendedor = valor("SELECT MAX(idFuncionario) FROM dbFolha.folFuncionario").toInt();
        insere("INSERT INTO dbFolha.folCarreira (idFuncionario, idFilial, dtInicio) VALUES (:f, 1, '2020-01-01 00:00:00') "
               "RETURNING idFuncionario", {{"f", vendedor}});
        const int tipoItem = insere("INSERT INTO qrvTipoItem (nmTipoItem) VALUES ('Geral') RETURNING idTipoItem", {});
        // flJazigo = 1 makes this the plot. Its price of 9000 is not what a sale stores: the tests
        // expect a sale item of zero value.
        itemJazigo = insere("INSERT INTO qrvItem (nmItem, vlItem, idTipoItem, flJazigo) VALUES ('Jazigo Perpétuo', 9000, :t, 1) "
                            "RETURNING idItem", {{"t", tipoItem}});
        // The product has two ids: this catalogue id, which the stock row uses, and the qrvItem id
        // below, which the sale uses. idItemCatalogo joins them.
        const int catalogo = insere("INSERT INTO estItem (nmItem) VALUES ('Lápide de granito') RETURNING idItem", {});
        itemLapide = insere("INSERT INTO qrvItem (nmItem, vlItem, idTipoItem, flBaixaEstoque, idItemCatalogo) "
                            "VALUES ('Lápide de granito', 150, :t, 1, :c) RETURNING idItem", {{"t", tipoItem}, {"c", catalogo}});
        itemServico = insere("INSERT INTO qrvItem (nmItem, vlItem, idTipoItem) VALUES ('Limpeza de jazigo', 80, :t) "
                             "RETURNING idItem", {{"t", tipoItem}});
        const int deposito = insere("INSERT INTO estLocal (nmLocal, idFilial) VALUES ('Depósito', :f) RETURNING idLocal",
                                    {{"f", filial}});
        insere("INSERT INTO estUsuarioLocal (idUsuario, idLocal) VALUES (:u, :l) RETURNING idLocal",
               {{"u", usuario}, {"l", deposito}});
        // Five units is the boundary the picker tests rely on: 5 is accepted and 6 refused. The id
        // kept is the stock row's, not the item's.
        estoque = insere("INSERT INTO vwItemLocal (idItem, idLocal, idFilial, qtAtual) VALUES (:c, :l, :f, 5) "
                         "RETURNING idItemLocal", {{"c", catalogo}, {"l", deposito}, {"f", filial}});
        boleto = insere("INSERT INTO tbgFormaPagamento (nmFormaPagamento, flQuorvanel) VALUES ('Boleto', 1) "
                        "RETURNING idFormaPagamento", {});
        insere("INSERT INTO cntParametro (idParametro, nmParametro, vlReal) VALUES (9050, 'Desconto venda', 5) "
               "RETURNING idParametro", {});
    }

    // The caller owns the form. It is shown without a modal loop, so the test keeps control and
    // can go on clicking.
    std::unique_ptr<TfrmCadVenda> abreVenda() {
        auto j = std::make_unique<TfrmCadVenda>();
        j->show();
        return j;
    }

    // A new sale as the clerk makes it: date, branch, salesman, buyer (the contract's holder or a
    // person of the register) and the address; saved.
    void novaVenda(TfrmCadVenda& j, bool doContrato) {
        j.tbtInclui->click();
        escolhe(combo(j, "cbbFilial"), "CEMITÉRIO NORTE");
        dialogos->aoAbrirModal([](QDialog& d) {
            auto& f = dynamic_cast<TfrmListaFuncionarioAtivo&>(d);
            f.edtLocaliza->setText("Paulo");
            f.btnLocaliza->click();
            f.done(1);
            return 1;
        });
        ctl<QAbstractButton>(j, "btnFuncionario")->click();
        // The contract's code must be in the field before the buyer button is clicked, since the
        // dialog it opens lists that contract's people; the first row is taken.
        if (doContrato) {
            ctl<QRadioButton>(j, "rdbSim")->click();
            edit(j, "edtContrato")->setText(cdContrato);
            dialogos->aoAbrirModal([](QDialog& d) {
                auto& e = dynamic_cast<TfrmEscolherPessoasContrato&>(d);
                e.LSV->setCurrentItem(e.LSV->topLevelItem(0));
                e.btnOk->click();
                return e.result();
            });
            ctl<QAbstractButton>(j, "BtnPessoaFisica")->click();
        } else {
            ctl<QRadioButton>(j, "rdbNao")->click();
            escolhePessoaFisica(j, "Ana Souza");
        }
        escolhe(combo(j, "cmbEstado"), "CE");
        escolhe(combo(j, "cmbCidade"), "Fortaleza");
        escolhe(combo(j, "cmbBairro"), "Centro");
        escolhe(combo(j, "cmbLogradouro"), "Rua das Flores");
        edit(j, "edtNumero")->setText("40");
        // The outcome is not checked here. Callers look at the messages and at ChaveID to know
        // whether the save went through.
        j.tbtGrava->click();
    }

    // An item added through the picker; `ajusta` fills the picker after the item is chosen.
    void incluiItem(TfrmCadVenda& j, const QString& item, int quantidade, double desconto = 0) {
        dialogos->aoAbrirModal([=](QDialog& d) {
            auto& p = dynamic_cast<TfrmEscolherItem&>(d);
            escolhe(p.cbbItem, item);
            // A field the picker has disabled is left alone, so a quantity or discount passed for
            // it is dropped without notice.
            if (p.edtQtd->isEnabled()) p.edtQtd->SetValor(quantidade);
            // Rounded to whole cents: 80.01 becomes 8001, even if the floating-point product falls
            // slightly below it.
            if (p.edtDesconto->isEnabled()) p.edtDesconto->SetValor(qrv::Money::fromCents(qRound(desconto * 100)));
            p.btnOK->click();
            // A refused item leaves the picker open with a result other than 1. Closing it with 2
            // lets the click in incluiItem return, and the test can then read the refusal message.
            if (p.result() != 1) p.done(2);
            return p.result();
        });
        j.btnIncluiObs->click();
    }

    // Finds the action by object name. An unknown name gives null, so triggering it would crash
    // the test.
    QAction* acao(TfrmCadVenda& j, const char* nome) { return ctl<QMenu>(j, "popOpcoes")->findChild<QAction*>(nome); }

    // The column name is joined into the SQL because a name cannot be bound; the tests pass
    // literals. The id is bound.
    QVariant daVenda(const QString& coluna, qint64 id) {
        return valor("SELECT " + coluna + " FROM qrvVenda WHERE idVenda = :id", {{"id", id}});
    }

    int idContrato = 0, vendedor = 0, itemJazigo = 0, itemLapide = 0, itemServico = 0, estoque = 0, boleto = 0;
    QString cdContrato;
};
