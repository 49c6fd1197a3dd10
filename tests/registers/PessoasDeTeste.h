#pragma once
// Fixture of the person tests: the user's rights on both person registers, a fixed server clock,
// the reference rows the lists offer, and persons written through the person procedures.
#include "EnderecosDeTeste.h"
#include "app/windows/ufrmCad_SPComum.h"
#include "platform/db/StoredProc.h"

#include <QComboBox>

class PessoasDeTeste : public EnderecosDeTeste {
protected:
    void SetUp() override {
        EnderecosDeTeste::SetUp();
        local->Permissoes = QStringList{"102022000", "102022001", "102022002", "102022005",
                                        "102023000", "102023001", "102023002", "102023005"};
        local->nmLogin = "maria";
        local->Nome = "Maria Aparecida da Silva";
        defineAgora(QDateTime(QDate(2024, 5, 6), QTime(9, 0)));
    }

    void exec(const QString& sql) {
        qrv::db::Query q(con());
        q.setSql(sql);
        q.exec();
    }

    // A row of a reference table (tbgEstadoCivil, ...) with its name; returns the key.
    int referencia(const QString& tabela, const QString& chave, const QString& coluna, const QString& nome) {
        return insere("INSERT INTO " + tabela + " (" + coluna + ") VALUES (:n) RETURNING " + chave, {{"n", nome}});
    }

    // Runs a procedure with the given inputs (any other parameter Null).
    qrv::db::StoredProc executa(const QString& procedimento, const QVariantMap& valores) {
        qrv::db::StoredProc sp(con(), procedimento);
        for (auto it = valores.begin(); it != valores.end(); ++it) sp.setValue("@" + it.key(), it.value());
        sp.execProc();
        return sp;
    }

    // A natural person through the register's insert procedure; returns its key.
    int pessoaFisica(const QString& nome, const QVariantMap& outros = {}) {
        QVariantMap v{{"nmPessoa", nome}, {"flPessoaFisica", 1}, {"idGenero", 1}};
        for (auto it = outros.begin(); it != outros.end(); ++it) v.insert(it.key(), it.value());
        auto sp = executa("SPNItbgPessoaFisica4", v);
        EXPECT_EQ(sp.retorno(), 1) << nome.toStdString();
        return sp.asInteger("@idPessoa");
    }

    int pessoaJuridica(const QString& fantasia, const QString& razao, const QVariantMap& outros = {}) {
        QVariantMap v{{"nmPessoa", fantasia}, {"flPessoaFisica", 0}, {"nmRazaoSocial", razao}, {"cdCNPJ", ""}};
        for (auto it = outros.begin(); it != outros.end(); ++it) v.insert(it.key(), it.value());
        auto sp = executa("SPNItbgPessoaJuridica", v);
        EXPECT_EQ(sp.retorno(), 1) << fantasia.toStdString();
        return sp.asInteger("@idPessoa");
    }

    // Searches the register's list by the search column `coluna`.
    static void procura(TfrmCad_SPComum& j, const QString& texto, int coluna = 0) {
        j.cmbLocalizaPor->setCurrentIndex(coluna);
        j.EdtTextoLocaliza->setText(texto);
        j.BtnLocaliza->click();
    }

    static QStringList listados(TfrmCad_SPComum& j, const QString& campo) {
        QStringList valores;
        for (j.QRY.first(); !j.QRY.eof(); j.QRY.next()) valores << j.QRY.asString(campo).trimmed();
        j.QRY.first();
        return valores;
    }

    // Chooses the item with `texto` as the user does (a user's choice, so its handlers run).
    static void escolhe(QComboBox* cbb, const QString& texto) {
        const int i = cbb->findText(texto);
        if (i < 0) throw std::runtime_error("no item " + texto.toStdString() + " in " + cbb->objectName().toStdString());
        cbb->setCurrentIndex(i);
        emit cbb->activated(i);
    }
};
