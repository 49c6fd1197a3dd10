#pragma once
// Fixture of the invoice tests: a logged-in user, a branch, a concession contract with its plan
// contract, written straight into the tables; invoices written through the data module's invoice
// procedures as the windows write them.
#include "app/uDMPai.h"
#include "platform/db/Query.h"
#include "support/TesteComBanco.h"

#include <QDateTime>
#include <QTreeWidget>

class FaturasDeTeste : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        defineAgora(QDateTime(QDate(2025, 3, 10), QTime(9, 30)));
        filial = insere("INSERT INTO tbgFilial (nmFilial) VALUES ('MATRIZ') RETURNING idFilial");
        usuario = usuarioDe("Maria Caixa", "maria");
        local->idUsuario = usuario;
        local->nmLogin = "maria";
        contratoPlano = insere("INSERT INTO cntContrato (cdContrato) VALUES (5150) RETURNING idContrato");
        contrato = insere("INSERT INTO qrvContrato (cdContrato) VALUES (777) RETURNING idContrato");
    }

    int insere(const QString& sql, const QVariantMap& valores = {}) {
        qrv::db::Query q(con());
        q.setSql(sql);
        q.bind(valores);
        q.open();
        return q.value(0).toInt();
    }
    int usuarioDe(const QString& nome, const QString& login) {
        const int id = insere("INSERT INTO tbgPessoa (nmPessoa) VALUES (:n) RETURNING idPessoa", {{"n", nome}});
        insere("INSERT INTO segUsuario (idPessoa, nmLogin) VALUES (:p, :l) RETURNING idPessoa", {{"p", id}, {"l", login}});
        return id;
    }

    // The invoice's values as SPIFatura takes them.
    struct Fatura {
        QVariant idContrato;
        QString cdReferencia = "03/2025";
        QVariant dtVencimento = QDateTime(QDate(2025, 3, 10), QTime(0, 0));
        QVariant vlFatura = QVariant::fromValue(qrv::Money::fromCents(12550));
        QVariant vlDesconto;
        QVariant dtPago;
        QVariant vlPago;
        QVariant idPessoaBaixa;
        QVariant idFilialBaixa;
        int idTipoFatura = 10;
    };
    static void preenche(qrv::db::StoredProc& sp, const Fatura& f, const QString& login) {
        sp.setValue("@idContrato", f.idContrato)
            .setValue("@cdReferencia", f.cdReferencia)
            .setValue("@dtVencimento", f.dtVencimento)
            .setValue("@dtPago", f.dtPago)
            .setValue("@vlFatura", f.vlFatura)
            .setValue("@vlDesconto", f.vlDesconto)
            .setValue("@vlPago", f.vlPago)
            .setValue("@flPlano", false)
            .setValue("@idAcordo", QVariant())
            .setValue("@idPessoaBaixa", f.idPessoaBaixa)
            .setValue("@idFilialBaixa", f.idFilialBaixa)
            .setValue("@idTipoFatura", f.idTipoFatura)
            .setValue("@nmLoginConectado", login);
    }
    // SPIFatura: the new key, or -1 when refused.
    int inclui(const Fatura& f) {
        qrv::db::StoredProc& sp = DM->Componente("SPIFatura");
        preenche(sp, f, local->nmLogin);
        sp.execProc();
        return sp.retorno() == -1 ? -1 : sp.asInteger("@idFatura");
    }
    // SPUFatura on `sp` (the data module's or another connection's component): its @Retorno.
    static int altera(qrv::db::StoredProc& sp, int idFatura, const Fatura& f, const QString& login) {
        preenche(sp, f, login);
        sp.setValue("@idFatura", idFatura).setValue("@Retorno", 0);
        sp.execProc();
        return sp.retorno();
    }
    int altera(int idFatura, const Fatura& f) { return altera(DM->Componente("SPUFatura"), idFatura, f, local->nmLogin); }
    int exclui(int idFatura) {
        qrv::db::StoredProc& sp = DM->Componente("SPDFatura");
        sp.setValue("@idFatura", idFatura).setValue("@nmLoginConectado", local->nmLogin);
        sp.execProc();
        return sp.retorno();
    }
    // The same invoice paid today at the branch by the user.
    Fatura paga(Fatura f) const {
        f.dtPago = QDateTime(QDate(2025, 3, 10), QTime(9, 30));
        f.vlPago = f.vlFatura;
        f.idPessoaBaixa = usuario;
        f.idFilialBaixa = filial;
        return f;
    }
    // The rows of a list view: the texts of `colunas` joined by "|".
    static QStringList linhas(const QTreeWidget& lsv, std::initializer_list<int> colunas) {
        QStringList out;
        for (int i = 0; i < lsv.topLevelItemCount(); ++i) {
            QStringList cel;
            for (int c : colunas) cel << lsv.topLevelItem(i)->text(c);
            out << cel.join('|');
        }
        return out;
    }

    // The operations of an invoice's change copy, in order.
    QString copias(int idFatura) {
        qrv::db::Query q(con());
        q.setSql("SELECT cdOperacao FROM cntFaturaBAK WHERE idFatura = :f ORDER BY idBak");
        q.bind("f", idFatura).open();
        QString s;
        for (; !q.eof(); q.next()) s += q.asString("cdOperacao");
        return s;
    }

    int filial = 0, usuario = 0, contratoPlano = 0, contrato = 0;
};
