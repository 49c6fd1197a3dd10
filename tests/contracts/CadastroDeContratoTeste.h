#pragma once
// Fixture of the contract register window: the contract fixture's rows plus what the window lists
// (status, contract type, a second address, a plan contract, an attorney), the user's rights on the
// window, and the clerk's steps: open the window, pick the holder and the plot, choose the lists.
#include "ContratosDeTeste.h"
#include "records/tbgPessoa.h"
#include "contracts/ufrmCadContrato.h"
#include "platform/ui/IntegerEdt.h"
#include "registers/ufrmCadPessoaFisica.h"
#include "registers/ufrmLocalizaJazigo.h"

#include <QCheckBox>
#include <QTabWidget>

class CadastroDeContratoTeste : public ContratosDeTeste {
protected:
    void SetUp() override {
        ContratosDeTeste::SetUp();
        local->Permissoes = QStringList{"23236", "23237", "23222", "102022000", "102022001", "102022002",
                                        "102023000", "102014000"};
        local->Nome = "Maria Operadora da Silva";
        qrv::db::rebuildFoldedCopy(con(), qrv::registros::pessoas::kNomeDaPessoa);
        insere("INSERT INTO qrvStatus (idStatus, nmStatus, flAtivo) VALUES (2, 'Ativo', 1) RETURNING idStatus", {});
        insere("INSERT INTO qrvStatus (idStatus, nmStatus, flAtivo) VALUES (4, 'Cancelado', 0) RETURNING idStatus", {});
        tipoContrato = insere("INSERT INTO qrvTipoContrato (nmTipoContrato) VALUES ('Concessão') RETURNING idTipoContrato", {});
        outraRua = logradouro("Avenida Beira Mar", bairro("Meireles", valor("SELECT idCidade FROM tbgCidade").toInt()),
                              "60165-121");
        contratoPlano = insere("INSERT INTO cntContrato (cdContrato) VALUES (777) RETURNING idContrato", {});
    }

    std::unique_ptr<TfrmCadContrato> abre() {
        auto j = std::make_unique<TfrmCadContrato>();
        j->show();
        return j;
    }

    // A person written as the person procedures keep it (with its folded name), natural or legal.
    int pessoaComNome(const QString& nome, const QString& cpf, const QVariant& falecimento = {}) {
        const int id = insereNome(qrv::registros::pessoas::kNomeDaPessoa,
                                  "INSERT INTO tbgPessoa (nmPessoa, flPessoaFisica) VALUES (:n, 1) RETURNING idPessoa",
                                  {{"n", nome}});
        insere("INSERT INTO tbgPessoaFisica (idPessoa, cdCPF, dtFalecimento) VALUES (:p, :c, :f) RETURNING idPessoa",
               {{"p", id}, {"c", cpf}, {"f", falecimento}});
        return id;
    }

    // A person picked in the person register through the window's "BtnPessoaFisica" (the contract's
    // holder, the sale's buyer): the clerk leaves the new person, finds the one by name and confirms it.
    void escolhePessoaFisica(QWidget& j, const QString& nome) {
        dialogos->aoAbrirModal([nome](QDialog& d) {
            auto& p = dynamic_cast<TfrmCadPessoaFisica&>(d);
            if (p.Op == TOperacao::i) p.tbtCancela->click();
            procura(p, 0, nome);
            p.btnOK->click();
            return p.result();
        });
        ctl<QAbstractButton>(j, "BtnPessoaFisica")->click();
    }

    // The plot found by its code in the plot locator.
    void escolheJazigo(TfrmCadContrato& j, const QString& codigo) {
        dialogos->aoAbrirModal([codigo](QDialog& d) {
            auto& l = dynamic_cast<TfrmLocalizaJazigo&>(d);
            l.EdtTextoLocaliza->setText(codigo);
            teclaEnter(l.EdtTextoLocaliza);
            l.btnOk->click();
            return l.result();
        });
        ctl<QAbstractButton>(j, "btnJazigo")->click();
    }

    // The residence address chosen list by list.
    void escolheResidencia(TfrmCadContrato& j, const QString& rua, const QString& bairroDaRua) {
        escolhe(ctl<QComboBox>(j, "cmbEstadoReside"), "CE");
        escolhe(ctl<QComboBox>(j, "cmbCidadeReside"), "Fortaleza");
        escolhe(ctl<QComboBox>(j, "cmbBairroReside"), bairroDaRua);
        escolhe(ctl<QComboBox>(j, "cmbLogradouroReside"), rua);
    }

    // A new contract as a clerk makes it: place, plan, plot, holder, residence; saved.
    int novoContrato(TfrmCadContrato& j, const QString& titularNome, const QString& jazigoCodigo) {
        j.tbtInclui->click();
        escolhe(ctl<QComboBox>(j, "cbbLocal"), "CEMITÉRIO CENTRAL");
        escolhe(ctl<QComboBox>(j, "cbbPlano"), "Plano Bronze");
        escolheJazigo(j, jazigoCodigo);
        ctl<QLineEdit>(j, "edtDefinicao")->setText("06/05/2024");
        escolhePessoaFisica(j, titularNome);
        escolheResidencia(j, "Rua das Flores", "Centro");
        ctl<QLineEdit>(j, "edtNumeroReside")->setText("12");
        j.tbtGrava->click();
        return j.ChaveID;
    }

    // Chooses the item as the user does: the window answers the user's choice (activated).
    static void escolhe(QComboBox* cbb, const QString& texto) {
        EstruturaDeTeste::escolhe(cbb, texto);
        emit cbb->activated(cbb->currentIndex());
    }

    static QComboBox* combo(QWidget& j, const char* nome) { return ctl<QComboBox>(j, nome); }
    static QLineEdit* edit(QWidget& j, const char* nome) { return ctl<QLineEdit>(j, nome); }

    int tipoContrato = 0, outraRua = 0, contratoPlano = 0;
};
