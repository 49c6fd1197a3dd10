// Two workstations over the same open maintenance installments of contract 1234: the agreement or
// negotiation saved second, on its own connection, after the first one's commit or at the same
// moment, is refused naming the installment and leaves nothing behind; both are never saved. Nor are
// two agreements of the contract over different installments: a contract holds one active agreement.
#include "AcordoDeTeste.h"

#include "agreements/GravacaoDoAcordoManutencao.h"
#include "agreements/Negociacao.h"
#include "support/DuasConexoes.h"

#include <functional>
#include <gtest/gtest.h>

using qrv::Money;
using namespace qrv::acordos;

namespace {

enum class Gravacao { Acordo, Negociacao };

class AcordosConcorrentes : public AcordoDeTeste {
protected:
    void SetUp() override {
        AcordoDeTeste::SetUp();
        for (int mes = 2; mes <= 12; ++mes) {
            const QString r = QStringLiteral("%1/2026").arg(mes, 2, 10, QLatin1Char('0'));
            id[r] = idDaParcela(r);
        }
    }

    // The save of `referencias` as one workstation makes it, prepared here (every read on this
    // connection) and run on the connection it is given: "" when it was saved, else what the clerk
    // reads.
    std::function<QString(qrv::db::Connection&)> gravacao(Gravacao g, const QStringList& referencias) {
        const Money total = Money::fromCents(4890 * referencias.size());
        if (g == Gravacao::Acordo) {
            return [a = acordoDe(referencias, QDate(2026, 4, 15))](qrv::db::Connection& c) {
                const ResultadoDoAcordo r = GravaAcordoManutencao(c, a);
                return r.gravado ? QString() : r.erro;
            };
        }
        qrv::acordos::Negociacao n;
        n.idContrato = contrato;
        n.dtNegociacao = QDate(2026, 3, 10);
        n.idUsuario = usuario;
        n.nmLogin = "lucia";
        n.cdReferencia = referencias.first();
        n.dtVencimento = QDate(2026, 3, 20);
        n.valores = qrv::acordos::CalculaNegociacao(total, Money());
        for (const QString& r : referencias) n.faturas << id.value(r);
        return [n](qrv::db::Connection& c) {
            const auto r = qrv::acordos::GravaNegociacao(c, n);
            return r.gravado ? QString() : r.erro;
        };
    }

    // What the saves leave: agreements, negotiations, invoices, agreement links, deleted invoices.
    QString estado() {
        return QStringLiteral("acordos %1, negociações %2, faturas %3, vínculos %4, excluídas %5")
            .arg(conta("SELECT COUNT(*) FROM qrvAcordo"))
            .arg(conta("SELECT COUNT(*) FROM qrvNegociacao"))
            .arg(conta("SELECT COUNT(*) FROM cntFatura"))
            .arg(conta("SELECT COUNT(*) FROM qrvFaturaAcordo"))
            .arg(conta("SELECT COUNT(*) FROM cntFatura WHERE flExcluida = 1"));
    }
    // Invoices linked to more than one agreement, or both in an agreement and replaced by a negotiation.
    int faturasEmDobro() {
        return conta("SELECT COUNT(*) FROM cntFatura F WHERE "
                     "(SELECT COUNT(*) FROM qrvFaturaAcordo FA WHERE FA.idFatura = F.idFatura) + "
                     "(SELECT COUNT(*) FROM qrvFaturaNegociacao FN WHERE FN.idFatura = F.idFatura) > 1");
    }
    int ultimoAcordo() { return conta("SELECT MAX(idAcordo) FROM qrvAcordo"); }
    // The agreements of the cases before are cancelled: each case starts on a contract without one.
    void cancelaOsAcordos() { executa("UPDATE qrvAcordo SET idStatusAcordo = 2 WHERE idStatusAcordo = 1"); }

    QMap<QString, int> id;  // the booklet's installments by reference
};

// The first clerk saves on another connection and commits; the second clerk's save, prepared from
// what its window listed before, comes after.
TEST_F(AcordosConcorrentes, TheSecondSaveIsRefusedNamingTheInstallmentAndLeavesNothing) {
    qrv::db::Connection outra;
    ASSERT_TRUE(outra.open(banco->alvo()));
    struct Caso {
        const char* nome;
        Gravacao primeira;
        QStringList daPrimeira;
        Gravacao segunda;
        QStringList daSegunda;
        const char* recusa;  // %1: the first save's agreement
    };
    const std::vector<Caso> casos{
        {"acordo depois de acordo", Gravacao::Acordo, {"02/2026", "03/2026"}, Gravacao::Acordo, {"03/2026", "04/2026"},
         "A fatura 03/2026 (vencimento 10/03/2026) já está no acordo ativo nº %1!\rNada foi gravado."},
        {"negociação depois de acordo", Gravacao::Acordo, {"05/2026"}, Gravacao::Negociacao, {"05/2026", "06/2026"},
         "A fatura 05/2026 (vencimento 10/05/2026) já está no acordo ativo nº %1!\rNada foi gravado."},
        {"negociação depois de negociação", Gravacao::Negociacao, {"07/2026", "08/2026"}, Gravacao::Negociacao, {"08/2026"},
         "A parcela 08/2026 (vencimento 10/08/2026) não está mais em aberto: foi paga, excluída ou negociada.\rNada foi "
         "gravado."},
        {"acordo depois de negociação", Gravacao::Negociacao, {"09/2026"}, Gravacao::Acordo, {"09/2026", "10/2026"},
         "A fatura 09/2026 não pôde entrar no acordo: ela não está mais em aberto."},
        {"acordo de outras parcelas depois de acordo", Gravacao::Acordo, {"11/2026"}, Gravacao::Acordo, {"12/2026"},
         "Contrato com Acordo Ativo!\nQuite e/ou Cancele o Anterior\nNada foi gravado."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        cancelaOsAcordos();
        const auto segunda = gravacao(c.segunda, c.daSegunda);  // the second window's list, read first
        ASSERT_EQ(gravacao(c.primeira, c.daPrimeira)(outra), "");
        const QString depoisDaPrimeira = estado();
        const QString recusa = QString::fromUtf8(c.recusa);
        EXPECT_EQ(segunda(con()), recusa.contains(QLatin1String("%1")) ? recusa.arg(ultimoAcordo()) : recusa);
        EXPECT_EQ(estado(), depoisDaPrimeira);
        EXPECT_EQ(faturasEmDobro(), 0);
        EXPECT_FALSE(con().inTransaction());
    }
}

// Both clerks press "Gravar" at the same moment, each on its own connection: one save waits for the
// other's locks, and only one of them is kept.
TEST_F(AcordosConcorrentes, TwoSavesAtTheSameMomentNeverBothPass) {
    struct Caso {
        const char* nome;
        Gravacao gravacoes[2];
        QStringList referencias;
        QStringList daSegunda = {};  // empty: the same installments
        const char* recusa = nullptr;  // empty: one naming the first installment
    };
    const std::vector<Caso> casos{
        {"dois acordos", {Gravacao::Acordo, Gravacao::Acordo}, {"02/2026", "03/2026", "04/2026"}},
        {"acordo e negociação", {Gravacao::Acordo, Gravacao::Negociacao}, {"05/2026", "06/2026"}},
        {"duas negociações", {Gravacao::Negociacao, Gravacao::Negociacao}, {"07/2026", "08/2026"}},
        {"dois acordos de parcelas diferentes", {Gravacao::Acordo, Gravacao::Acordo}, {"09/2026", "10/2026"}, {"11/2026"},
         "Contrato com Acordo Ativo!\nQuite e/ou Cancele o Anterior\nNada foi gravado."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        cancelaOsAcordos();
        const int gravadasAntes = conta("SELECT COUNT(*) FROM qrvAcordo") + conta("SELECT COUNT(*) FROM qrvNegociacao");
        const std::function<QString(qrv::db::Connection&)> saves[2] = {
            gravacao(c.gravacoes[0], c.referencias), gravacao(c.gravacoes[1], c.daSegunda.isEmpty() ? c.referencias : c.daSegunda)};
        QString resultado[2];
        const auto falhas = teste::emDuasConexoes(banco->alvo(), [&](qrv::db::Connection& c, int i) { resultado[i] = saves[i](c); });
        ASSERT_EQ(falhas[0], "");
        ASSERT_EQ(falhas[1], "");
        EXPECT_NE(resultado[0].isEmpty(), resultado[1].isEmpty()) << resultado[0].toStdString() << " / " << resultado[1].toStdString();
        const QString recusa = resultado[0].isEmpty() ? resultado[1] : resultado[0];
        if (c.recusa)
            EXPECT_EQ(recusa, QString::fromUtf8(c.recusa));
        else
            EXPECT_TRUE(recusa.contains(c.referencias.first())) << recusa.toStdString();
        EXPECT_EQ(conta("SELECT COUNT(*) FROM qrvAcordo") + conta("SELECT COUNT(*) FROM qrvNegociacao"), gravadasAntes + 1);
        EXPECT_EQ(faturasEmDobro(), 0);
    }
}

}  // namespace
