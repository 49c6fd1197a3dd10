// The duplicate-name and similar-name checks as the city, bairro and street registers run them, and
// the similar-name dialogs' answers.
#include "EnderecosDeTeste.h"
#include "registers/ufrmBairrosSemelhantes.h"
#include "registers/ufrmCadBairro.h"
#include "registers/ufrmCadCidade.h"
#include "registers/ufrmCadEstado.h"
#include "registers/ufrmCadLogradouro.h"
#include "registers/ufrmCidadesSemelhantes.h"
#include "app/Geral.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTreeWidget>

using qrv::ui::Resposta;

namespace {

class Semelhantes : public EnderecosDeTeste {
protected:
    void SetUp() override {
        EnderecosDeTeste::SetUp();
        local->Permissoes = {"102012000", "102012001", "102012002", "102013000", "102013001", "102013002",
                             "102014000", "102014001", "102014002"};
        sp = estado("São Paulo", "SP");
        saoPaulo = cidade("São Paulo", sp);
    }
    // A new city typed in the city register, with its state picked.
    std::unique_ptr<TfrmCadCidade> incluiCidade(const QString& nome) {
        auto j = std::make_unique<TfrmCadCidade>();
        j->show();
        j->tbtInclui->click();
        ctl<QLineEdit>(*j, "EdtNmCidade")->setText(nome);
        dialogos->aoAbrirModal([](QDialog& d) {
            auto& p = dynamic_cast<TfrmCadEstado&>(d);
            p.btnOK->click();
            return p.result();
        });
        ctl<QAbstractButton>(*j, "btnEstado")->click();
        return j;
    }
    int cidades() { return valor("SELECT COUNT(*) FROM tbgCidade").toInt(); }
    int sp = 0, saoPaulo = 0;
};

int selecionaPrimeiro(QDialog& d) {
    auto& s = dynamic_cast<TfrmNomesSemelhantes&>(d);
    s.lsv->setCurrentItem(s.lsv->topLevelItem(0));
    s.btnOK->click();
    return s.result();
}

}  // namespace

TEST_F(Semelhantes, TheCityDialogListsSaoPauloAndReturnsTheUsersChoice) {
    TfrmCidadesSemelhantes dialogo;
    dialogo.nmCidade = "Sao Paulo";
    dialogo.nmEstado = "São Paulo";
    dialogo.sgEstado = "SP";

    // "Usar uma cidade da lista" without a row keeps the dialog open; with one, its key.
    dialogos->aoAbrirModal([&](QDialog& d) {
        auto& s = dynamic_cast<TfrmCidadesSemelhantes&>(d);
        EXPECT_EQ(s.windowTitle(), "Cidades Semelhantes");
        EXPECT_EQ(s.lsv->objectName(), "lsvCidades");
        EXPECT_EQ(s.lsv->topLevelItemCount(), 1);
        EXPECT_EQ(s.lsv->topLevelItem(0)->text(0), "São Paulo");
        EXPECT_EQ(s.lsv->topLevelItem(0)->text(2), "SP");
        s.btnOK->click();
        EXPECT_EQ(dialogos->ultimaMensagem(), "Selecione uma cidade na lista.");
        EXPECT_TRUE(s.isVisible());
        return selecionaPrimeiro(d);
    });
    EXPECT_EQ(ExecutaSemelhantes(dialogo), saoPaulo);
    EXPECT_EQ(dialogo.idCidade, saoPaulo);

    // "Usar a cidade cadastrada": 0. Esc: -1.
    dialogos->aoAbrirModal([](QDialog& d) {
        dynamic_cast<TfrmCidadesSemelhantes&>(d).btnCancelar->click();
        return d.result();
    });
    EXPECT_EQ(ExecutaSemelhantes(dialogo), 0);
    dialogos->aoAbrirModal([](QDialog& d) {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&d, &esc);
        return d.result();
    });
    EXPECT_EQ(ExecutaSemelhantes(dialogo), -1);

    // Nothing similar: no dialog at all.
    dialogo.nmCidade = "Campinas";
    EXPECT_EQ(ExecutaSemelhantes(dialogo), 0);
    EXPECT_EQ(dialogos->modaisPendentes(), 0);
}

TEST_F(Semelhantes, ADuplicateCityIsRefusedIgnoringAccentsAndCase) {
    auto j = incluiCidade("SAO PAULO");
    j->tbtGrava->click();
    EXPECT_EQ(cidades(), 1);
    EXPECT_EQ(dialogos->ultimaMensagem(),
              "Não é permitido incluir esta cidade pois já existe uma cidade com este nome no mesmo estado.\n\n"
              "Clique no botão 'Cancelar' e depois localize a cidade desejada ao invés de incluir.");
    EXPECT_EQ(j->Op, TOperacao::i);
    EXPECT_EQ(ctl<QLineEdit>(*j, "EdtNmCidade")->text(), "SAO PAULO");
}

TEST_F(Semelhantes, TakingASimilarCityDiscardsWhatWasTypedAndAPickerReturnsIt) {
    cidade("Campinas", sp);
    // The city register as a picker: a new city is typed, its state picked, and the save offers São Paulo.
    dialogos->aoAbrirModal([&](QDialog& d) {
        auto& p = dynamic_cast<TfrmCadCidade&>(d);
        p.tbtInclui->click();
        ctl<QLineEdit>(p, "EdtNmCidade")->setText("Sao Paulo Capital");
        ctl<QAbstractButton>(p, "btnEstado")->click();
        p.tbtGrava->click();
        EXPECT_EQ(p.ChaveID, saoPaulo);
        EXPECT_EQ(p.Op, TOperacao::b);
        EXPECT_EQ(p.PGC->currentWidget(), p.tbsLista);
        return p.result();
    });
    dialogos->aoAbrirModal([](QDialog& d) {
        auto& p = dynamic_cast<TfrmCadEstado&>(d);
        p.btnOK->click();
        return p.result();
    });
    dialogos->aoAbrirModal(selecionaPrimeiro);
    local->Coringa.clear();
    TfrmCadCidade* frm = nullptr;
    EXPECT_EQ(local->CriaFormSP(frm, true, false, 0, 0), qrv::ui::mrOk);
    delete frm;
    EXPECT_EQ(cidades(), 2);
    EXPECT_EQ(local->Coringa, QString::number(saoPaulo));
    EXPECT_EQ(dialogos->modaisPendentes(), 0);
}

TEST_F(Semelhantes, KeepingTheTypedCitySavesIt) {
    auto j = incluiCidade("São Paulo do Norte");
    dialogos->aoAbrirModal([](QDialog& d) {
        dynamic_cast<TfrmNomesSemelhantes&>(d).btnCancelar->click();
        return d.result();
    });
    j->tbtGrava->click();
    EXPECT_EQ(cidades(), 2);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM tbgCidade WHERE nmCidade = 'São Paulo do Norte'").toInt(), 1);
    EXPECT_EQ(dialogos->modaisPendentes(), 0);
}

TEST_F(Semelhantes, ClosingTheDialogWithoutAChoiceSavesNothingAndKeepsTheTyping) {
    // Esc and the close box.
    for (const bool esc : {true, false}) {
        auto j = incluiCidade("São Paulo do Sul");
        dialogos->aoAbrirModal([esc](QDialog& d) {
            if (esc) {
                QKeyEvent tecla(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(&d, &tecla);
            } else {
                d.close();
            }
            return d.result();
        });
        j->tbtGrava->click();
        EXPECT_EQ(cidades(), 1) << esc;
        EXPECT_EQ(j->Op, TOperacao::i);
        EXPECT_EQ(ctl<QLineEdit>(*j, "EdtNmCidade")->text(), "São Paulo do Sul");
        EXPECT_TRUE(j->tbtGrava->isEnabled());
        EXPECT_EQ(dialogos->modaisPendentes(), 0);
    }
}

TEST_F(Semelhantes, ACityNameCorrectedInItsAccentsOnlySaves) {
    const int errada = cidade("Jacarei", sp);
    auto j = std::make_unique<TfrmCadCidade>();
    j->show();
    j->EdtTextoLocaliza->setText("Jacarei");
    j->BtnLocaliza->click();
    j->tbtAltera->click();
    ctl<QLineEdit>(*j, "EdtNmCidade")->setText("Jacareí");
    j->tbtGrava->click();
    EXPECT_EQ(valor("SELECT nmCidade FROM tbgCidade WHERE idCidade = :id", {{"id", errada}}), "Jacareí");
    EXPECT_EQ(dialogos->modaisPendentes(), 0);
    EXPECT_EQ(dialogos->mensagens().size(), 0u);
    // Renaming onto another city of the state is still refused.
    j->tbtAltera->click();
    ctl<QLineEdit>(*j, "EdtNmCidade")->setText("sao paulo");
    j->tbtGrava->click();
    EXPECT_EQ(valor("SELECT nmCidade FROM tbgCidade WHERE idCidade = :id", {{"id", errada}}), "Jacareí");
    EXPECT_TRUE(dialogos->mostrou("Não é permitido alterar esta cidade"));
}

TEST_F(Semelhantes, ABairroWithAnApostropheIsAnOrdinaryNameAndDuplicatesAreRefused) {
    const int santana = bairro("Sant'Ana", saoPaulo);
    auto j = std::make_unique<TfrmCadBairro>();
    j->show();
    j->tbtInclui->click();
    ctl<QLineEdit>(*j, "EdtNmBairro")->setText("SANT'ANA");
    dialogos->aoAbrirModal([](QDialog& d) {
        auto& p = dynamic_cast<TfrmCadCidade&>(d);
        p.btnOK->click();
        return p.result();
    });
    ctl<QAbstractButton>(*j, "BtnCidade")->click();
    j->tbtGrava->click();
    EXPECT_TRUE(dialogos->mostrou("Não é permitido incluir este bairro pois já existe um bairro com este nome na mesma cidade."));
    // A look-alike is offered in the bairro dialog.
    ctl<QLineEdit>(*j, "EdtNmBairro")->setText("Sant'Ana de Cima");
    dialogos->aoAbrirModal([&](QDialog& d) {
        auto& s = dynamic_cast<TfrmBairrosSemelhantes&>(d);
        EXPECT_EQ(s.lsv->topLevelItem(0)->data(0, Qt::UserRole).toInt(), santana);
        EXPECT_EQ(s.lsv->topLevelItem(0)->text(1), "São Paulo");
        s.btnCancelar->click();
        return s.result();
    });
    j->tbtGrava->click();
    EXPECT_EQ(valor("SELECT COUNT(*) FROM tbgBairro").toInt(), 2);
}

TEST_F(Semelhantes, AStreetSavedWithoutARenameRunsNoCheckAndKeepsItsNewCep) {
    const int centro = bairro("Centro", saoPaulo);
    const int rua = logradouro("Rua Augusta", centro, "01305-000");
    logradouro("Rua Augusta Velha", centro);
    auto j = std::make_unique<TfrmCadLogradouro>();
    j->show();
    j->EdtTextoLocaliza->setText("Rua Augusta");
    j->BtnLocaliza->click();
    j->tbtAltera->click();
    EXPECT_EQ(ctl<QLineEdit>(*j, "edtCdCEP")->displayText(), "01305-000");
    EXPECT_EQ(ctl<QLineEdit>(*j, "edtNmBairro")->text(), "Centro");
    ctl<QLineEdit>(*j, "edtNmLogradouro")->setText("RUA AUGUSTA");  // letter case only
    ctl<QLineEdit>(*j, "edtCdCEP")->setText("01305-100");
    j->tbtGrava->click();
    EXPECT_EQ(dialogos->modaisPendentes(), 0);
    EXPECT_EQ(valor("SELECT cdCEP FROM tbgLogradouro WHERE idLogradouro = :id", {{"id", rua}}), "01305-100");
    EXPECT_EQ(valor("SELECT nmLogradouro FROM tbgLogradouro WHERE idLogradouro = :id", {{"id", rua}}), "RUA AUGUSTA");
}
