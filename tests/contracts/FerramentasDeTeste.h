#pragma once
// Fixture of the contract tools: the contract fixture with the contract statuses, a second branch,
// persons written as the person procedures keep them (with their folded names), and the contract
// locator answered ahead by a contract number.
#include "TransferenciaDeTeste.h"
#include "app/localizadores/ufrmLocalizaContratoQuorv.h"
#include "records/tbgPessoa.h"
#include "support/TeclasDeTeste.h"

#include <QTreeWidget>

class FerramentasDeTeste : public TransferenciaDeTeste {
protected:
    void SetUp() override {
        TransferenciaDeTeste::SetUp();
        for (const auto& [id, nome, ativo] : {std::tuple{2, "Ativo", 1}, std::tuple{3, "Inativo", 0},
                                              std::tuple{4, "Cancelado", 0}, std::tuple{6, "Pré-Venda", 0}})
            insere("INSERT INTO qrvStatus (idStatus, nmStatus, flAtivo) VALUES (:i, :n, :a) RETURNING idStatus",
                   {{"i", id}, {"n", nome}, {"a", ativo}});
        filialSul = insere("INSERT INTO tbgFilial (nmFilial, flDesativada, idRamoDeAtividade) VALUES ('CEMITÉRIO SUL', 0, 2) "
                           "RETURNING idFilial",
                           {});
    }

    // A natural person with its folded name kept, its CPF and optional social name and death date.
    int pessoaFisica(const QString& nome, const QString& cpf, const QVariant& social = {}, const QVariant& falecimento = {}) {
        const int id = insereNome(qrv::registros::pessoas::kNomeDaPessoa,
                                  "INSERT INTO tbgPessoa (nmPessoa, flPessoaFisica, cdTelefones) VALUES (:n, 1, '85 9999-0000') "
                                  "RETURNING idPessoa",
                                  {{"n", nome}});
        insere("INSERT INTO tbgPessoaFisica (idPessoa, cdCPF, dsNomeSocial, dtFalecimento) VALUES (:p, :c, :s, :f) "
               "RETURNING idPessoa",
               {{"p", id}, {"c", cpf}, {"s", social}, {"f", falecimento}});
        return id;
    }
    int pessoaJuridica(const QString& nome, const QString& cnpj) {
        const int id = insereNome(qrv::registros::pessoas::kNomeDaPessoa,
                                  "INSERT INTO tbgPessoa (nmPessoa, flPessoaFisica) VALUES (:n, 0) RETURNING idPessoa", {{"n", nome}});
        insere("INSERT INTO tbgPessoaJuridica (idPessoa, cdCNPJ) VALUES (:p, :c) RETURNING idPessoa", {{"p", id}, {"c", cnpj}});
        return id;
    }
    // A concession contract written straight into the table.
    int contratoSimples(int codigo, int idPessoa, int status, int idFilial) {
        return insere("INSERT INTO qrvContrato (cdContrato, idPessoa, idStatus, idFilial, idLogradouro) "
                      "VALUES (:c, :p, :s, :f, :r) RETURNING idContrato",
                      {{"c", codigo}, {"p", idPessoa}, {"s", status}, {"f", idFilial}, {"r", rua}});
    }

    // The next contract locator finds the contract `numero` and confirms it (or cancels).
    void localizaContrato(int numero, bool confirma = true) {
        dialogos->aoAbrirModal([numero, confirma](QDialog& d) {
            auto& l = dynamic_cast<TfrmLocalizaContratoQuorv&>(d);
            if (!confirma) return qrv::ui::mrCancel;
            l.cmbLocalizaPor->setCurrentIndex(0);
            l.EdtLocaliza->setText(QString::number(numero));
            teste::enter(l.EdtLocaliza);
            return l.qry.isEmpty() ? qrv::ui::mrCancel : qrv::ui::mrOk;
        });
    }

    // The rows of a list view, the columns of each joined by "|".
    static QStringList linhas(const QTreeWidget* lista) {
        QStringList r;
        for (int i = 0; i < lista->topLevelItemCount(); ++i) {
            QStringList c;
            for (int j = 0; j < lista->columnCount(); ++j) c << lista->topLevelItem(i)->text(j);
            r << c.join('|');
        }
        return r;
    }

    int filialSul = 0;
};
