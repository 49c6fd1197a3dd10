#pragma once
// Fixture of the maintenance-fee agreements: the booklet fixture's contract 1234 (server clock
// 10/03/2026, booklet 2026 with its single installment 00/2026 and monthly installments of 48,90 due
// on day 10, January paid, February open and one month overdue), a holder with a valid CPF, the own
// Bradesco account's settings of the branch's company, the maintenance rates (1 % interest, 2 %
// fine), the payment forms an agreement offers and a user who may cancel agreements.
#include "billing/CarneDeTeste.h"

#include "agreements/ArranjoDoAcordo.h"
#include "agreements/GravacaoDoAcordoManutencao.h"
#include "billing/ufrmLocalizaQuorvanel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <optional>

class AcordoDeTeste : public CarneDeTeste {
protected:
    static inline const QString kCpfDoTitular = QStringLiteral("52998224725");

    void SetUp() override {
        CarneDeTeste::SetUp();
        executa("UPDATE cntFatura SET dtPago = NULL, vlPago = NULL WHERE idFatura = :f", {{"f", idDaParcela("02/2026")}});
        executa("INSERT INTO tbgPessoaFisica (idPessoa, cdCPF) VALUES (:p, :c)", {{"p", titular}, {"c", kCpfDoTitular}});
        executa("UPDATE qrvParametroJurosMulta SET prJuros = 1, prMulta = 2, idUsuario = :u WHERE flManutencao = 1", {{"u", usuario}});
        empresa = valor("SELECT idEmpresa FROM tbgFilial WHERE idFilial = 7").toInt();
        boleto = insere("INSERT INTO tbgFormaPagamento (nmFormaPagamento, flAcordoQuorvanel) VALUES ('BOLETO BANCÁRIO', 1) "
                        "RETURNING idFormaPagamento");
        dinheiro = insere("INSERT INTO tbgFormaPagamento (nmFormaPagamento, flAcordoQuorvanel) VALUES ('CARNÊ', 1) "
                          "RETURNING idFormaPagamento");
        local->Permissoes = {"23234", "23235", "23239", "103040000"};
    }

    // The settings rows of the own Bradesco account of company `idEmpresa`.
    void contaPropria(int idEmpresa) {
        const QString prefixo = QStringLiteral("BOLETO QUORVANEL BRADESCO %1 - ").arg(idEmpresa);
        const QList<QPair<QString, QString>> campos = {
            {"Local de Pagamento", "Pagável em qualquer banco"}, {"Cedente", "Quorvanel Cemitérios S.A."},
            {"CNPJ do Cedente", "11.222.333/0001-81"},          {"Cód. Agência", "1234-5"},
            {"Conta do Cedente", "0012345-6"},                   {"Endereço Cedente", "Av. Brasil, 100"},
            {"Espécie Doc.", "DM"},                              {"Aceite", "N"},
            {"Carteira", "09"}};
        for (const auto& [nome, texto] : campos)
            executa("INSERT INTO cntParametro (nmParametro, vlTexto) VALUES (:n, :t)", {{"n", prefixo + nome}, {"t", texto}});
        executa("INSERT INTO cntParametro (nmParametro, vlReal) VALUES (:n, 2)", {{"n", prefixo + "Num. Espécie Doc."}});
    }

    // The contract locator's next opening answered with contract 1234.
    void localizaContrato() {
        dialogos->aoAbrirModal([](QDialog& d) {
            auto& l = dynamic_cast<TfrmLocalizaQuorvanel&>(d);
            l.cmbLocalizaPor->setCurrentText("Contrato");
            l.EdtLocaliza->setText("1234");
            QTest::mouseClick(l.btnLocaliza, Qt::LeftButton);
            return l.qry.isOpen() && !l.qry.isEmpty() ? qrv::ui::mrOk : qrv::ui::mrCancel;
        });
    }
    QList<qrv::acordos::FaturaParaArranjo> parcelas(const QStringList& referencias) {
        QList<qrv::acordos::FaturaParaArranjo> out;
        for (const QString& r : referencias) out.append({idDaParcela(r), r});
        return out;
    }
    int conta(const QString& sql, const QVariantMap& valores = {}) { return valor(sql, valores).toInt(); }
    // An agreement by lucia over `referencias` worth `total` (48,90 each when not given), one
    // installment a month from `primeiro`.
    qrv::acordos::AcordoManutencao acordoDe(const QStringList& referencias, const QDate& primeiro,
                                            std::optional<qrv::Money> total = std::nullopt) {
        qrv::acordos::AcordoManutencao a;
        a.idContrato = contrato;
        a.dtAcordo = QDate(2026, 3, 10);
        a.idStatusAnterior = 1;
        a.idUsuarioCadastro = a.idUsuarioLogado = usuario;
        a.nmLogin = "lucia";
        a.linhas = qrv::acordos::MontaArranjo(parcelas(referencias),
                                              total.value_or(qrv::Money::fromCents(4890 * referencias.size())), 1, primeiro);
        return a;
    }
    // Another clerk's agreement over `referencias` from 20/04/2026, saved and committed on a
    // connection of its own; its key.
    int acordoDeOutraEstacao(const QStringList& referencias) {
        qrv::db::Connection outra;
        EXPECT_TRUE(outra.open(banco->alvo()));
        const qrv::acordos::ResultadoDoAcordo r = qrv::acordos::GravaAcordoManutencao(outra, acordoDe(referencias, QDate(2026, 4, 20)));
        EXPECT_TRUE(r.gravado) << r.erro.toStdString();
        return r.idAcordo;
    }

    int empresa = 0, boleto = 0, dinheiro = 0;
};
