#pragma once
// Fixture of the invoice corrections: the contract 777 with its holder, branch and a 2025 booklet,
// installments written through the data module, the contract and sale locator answered by typing
// and clicking, and the invoice lists of the contract register read back.
#include "FaturasDeTeste.h"
#include "billing/ufrmLocalizaQuorvanel.h"
#include "contracts/ListasDeFaturas.h"
#include "platform/ui/ItemComChave.h"

#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <map>

class CorrecoesDeTeste : public FaturasDeTeste {
protected:
    void SetUp() override {
        FaturasDeTeste::SetUp();
        local->idFilialUsuario = filial;
        titular = insere("INSERT INTO tbgPessoa (nmPessoa) VALUES ('Ana Titular') RETURNING idPessoa");
        executa("UPDATE qrvContrato SET idPessoa = :p, idFilial = :f WHERE idContrato = :c",
                {{"p", titular}, {"f", filial}, {"c", contrato}});
        executa("UPDATE segUsuario SET idFilial = :f WHERE idPessoa = :u", {{"f", filial}, {"u", usuario}});
        // The payment types a write-off document may take.
        insere("INSERT INTO finTipoPagamento (nmTipoPagamento, idFormaPagamentoAntiga, flExigeDadosDeposito, "
               "flExigeDadosCartao, flExibeNaTelaDeBaixa) VALUES ('Cartão de Crédito/Débito', 2, 0, 1, 1) RETURNING idTipoPagamento");
        insere("INSERT INTO finTipoPagamento (nmTipoPagamento, idFormaPagamentoAntiga, flExigeDadosDeposito, "
               "flExigeDadosCartao, flExibeNaTelaDeBaixa) VALUES ('PIX', 5, 1, 0, 1) RETURNING idTipoPagamento");
        insere("INSERT INTO finTipoPagamento (nmTipoPagamento, idFormaPagamentoAntiga, flExigeDadosDeposito, "
               "flExigeDadosCartao, flExibeNaTelaDeBaixa) VALUES ('Cheque', 1, 0, 0, 1) RETURNING idTipoPagamento");
        insere("INSERT INTO tbgBanco (idBanco, nmBanco, flExibeNaTelaDeBaixa) VALUES (341, 'Itaú', 1) RETURNING idBanco");
        insere("INSERT INTO tbgBanco (idBanco, nmBanco, flExibeNaTelaDeBaixa) VALUES (1, 'Banco do Brasil', 1) RETURNING idBanco");
        carne = insere("INSERT INTO qrvCarne (idContrato, nnAnoCompetencia) VALUES (:c, 2025) RETURNING idCarne",
                       {{"c", contrato}});
    }

    void executa(const QString& sql, const QVariantMap& valores = {}) {
        qrv::db::Query q(con());
        q.setSql(sql);
        q.bind(valores).exec();
    }
    int conta(const QString& sql, const QVariantMap& valores = {}) { return valor(sql, valores).toInt(); }

    // A maintenance installment of the booklet: reference, due date, value in cents.
    int parcela(const QString& referencia, const QDate& vencimento, qint64 centavos, int idCarne = 0) {
        Fatura f;
        f.idContrato = contrato;
        f.cdReferencia = referencia;
        f.dtVencimento = QDateTime(vencimento, QTime(0, 0));
        f.vlFatura = QVariant::fromValue(qrv::Money::fromCents(centavos));
        const int id = inclui(f);
        insere("INSERT INTO qrvFaturaCarne (idCarne, idFatura) VALUES (:c, :f) RETURNING idFaturaCarne",
               {{"c", idCarne ? idCarne : carne}, {"f", id}});
        return id;
    }

    // The locator's answer: the kind (0 "Manutenção", 1 "Jazigo", 2 "Venda"), the search entry and
    // the typed text, then "Localiza" and the first row picked.
    void localiza(int tipo, const QString& busca, const QString& texto) {
        dialogos->aoAbrirModal([=](QDialog& d) {
            auto& l = dynamic_cast<TfrmLocalizaQuorvanel&>(d);
            auto botoes = l.rgQuorvanel->findChildren<QRadioButton*>();
            botoes.at(tipo)->click();
            l.cmbLocalizaPor->setCurrentText(busca);
            l.EdtLocaliza->setText(texto);
            QTest::mouseClick(l.btnLocaliza, Qt::LeftButton);
            return l.qry.isOpen() && !l.qry.isEmpty() ? qrv::ui::mrOk : qrv::ui::mrCancel;
        });
    }
    void localizaContrato() { localiza(0, "Contrato", "777"); }

    static QStringList linhas(const QTreeWidget& lsv, std::initializer_list<int> colunas = {0, 1, 3}) {
        return FaturasDeTeste::linhas(lsv, colunas);
    }
    // Ticks the rows whose reference is one of `referencias`.
    static void marca(QTreeWidget& lsv, const QStringList& referencias) {
        for (int i = 0; i < lsv.topLevelItemCount(); ++i)
            if (referencias.contains(lsv.topLevelItem(i)->text(0))) lsv.topLevelItem(i)->setCheckState(0, Qt::Checked);
    }

    // The state of each invoice of the booklet as the contract register's maintenance list shows it
    // ("ref" -> dsSituacao); deleted invoices are not listed.
    std::map<QString, QString> situacoes(int idCarne = 0) {
        qrv::db::Query q(con());
        q.setSql(qrv::contratos::SqlFaturasManutencao(false));
        q.bind("contrato", contrato).bind("carne", idCarne ? idCarne : carne).open();
        std::map<QString, QString> s;
        for (; !q.eof(); q.next()) s[q.asString("cdReferencia").trimmed()] = q.asString("dsSituacao");
        return s;
    }
    // The invoice's change copies and columns, to show that a failed run left nothing.
    QString retrato(int idFatura) {
        qrv::db::Query q(con());
        q.setSql("SELECT cdReferencia, vlFatura, dtPago, vlPago, flExcluida, idPessoaBaixa FROM cntFatura WHERE idFatura = :f");
        q.bind("f", idFatura).open();
        return QStringList{q.asString("cdReferencia"), q.asMoney("vlFatura").toPtBr(), q.asString("dtPago"),
                           q.asString("vlPago"), q.asString("flExcluida"), q.asString("idPessoaBaixa"), copias(idFatura)}
            .join('|');
    }

    int titular = 0, carne = 0;
};
