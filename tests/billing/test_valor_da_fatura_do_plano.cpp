// The monthly fee of a plan contract: the examples as a table over the database (current and new
// prices, living dependants, additional dependants, temporary fees at the edges of their validity,
// individually billed clients), the dependants' count and a contract without services.
#include "billing/ValorDaFaturaDoPlano.h"
#include "platform/db/Query.h"
#include "support/TesteComBanco.h"

#include <gtest/gtest.h>

using qrv::Money;
using namespace qrv::faturas;

namespace {

class ValorDoPlano : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        defineAgora(QDateTime(QDate(2025, 6, 20), QTime(10, 0)));
    }
    int insere(const QString& sql, const QVariantMap& v = {}) { return valor(sql, v).toInt(); }
    int contrato(int codigo) {
        return insere("INSERT INTO cntContrato (cdContrato) VALUES (:c) RETURNING idContrato", {{"c", codigo}});
    }
    struct Servico {
        const char* preco;
        const char* precoNovo;
        const char* adicional;
        const char* adicionalNovo;
        int porDependente, temporaria, individual;
        const char* inicio;
        const char* fim;
    };
    int servico(int idContrato, const Servico& s) {
        auto dinheiro = [](const char* t) { return t ? QVariant::fromValue(*Money::parse(t)) : QVariant(); };
        const int id = insere("INSERT INTO cntServico (nmServico, dsServico, vlServico, vlServicoNovo, vlDependenteAdicional, "
                              "vlDependenteAdicionalNovo, flPorDependente, flTaxaTemporaria, flCobrancaIndividual) "
                              "VALUES ('Serviço', 'Serviço', :p, :pn, :a, :an, :d, :t, :i) RETURNING idServico",
                              {{"p", dinheiro(s.preco)}, {"pn", dinheiro(s.precoNovo)}, {"a", dinheiro(s.adicional)},
                               {"an", dinheiro(s.adicionalNovo)}, {"d", s.porDependente}, {"t", s.temporaria},
                               {"i", s.individual}});
        insere("INSERT INTO cntServicoContrato (idContrato, idServico, cdRefInicio, cdRefFim) VALUES (:c, :s, :i, :f) "
               "RETURNING idServicoContrato",
               {{"c", idContrato}, {"s", id}, {"i", s.inicio ? QVariant(s.inicio) : QVariant()},
                {"f", s.fim ? QVariant(s.fim) : QVariant()}});
        return id;
    }
    int pessoa(bool falecida) {
        const int p = insere("INSERT INTO tbgPessoa (nmPessoa) VALUES ('Dependente') RETURNING idPessoa");
        qrv::db::Query q(con());
        q.setSql("INSERT INTO tbgPessoaFisica (idPessoa, dtFalecimento) VALUES (:p, :d)");
        q.bind({{"p", p}, {"d", falecida ? QVariant(QDateTime(QDate(2024, 1, 5), QTime(0, 0))) : QVariant()}});
        q.exec();
        return p;
    }
    void dependente(int idContrato, bool falecido, bool adicional) {
        insere("INSERT INTO cntDependente (idContrato, idPessoa, flAdicional) VALUES (:c, :p, :a) RETURNING idDependente",
               {{"c", idContrato}, {"p", pessoa(falecido)}, {"a", adicional ? 1 : 0}});
    }
    void cliente(int idContrato, int idServico, bool falecido) {
        qrv::db::Query q(con());
        q.setSql("INSERT INTO cntServicoCliente (idContrato, idServico, idPessoa) VALUES (:c, :s, :p)");
        q.bind({{"c", idContrato}, {"s", idServico}, {"p", pessoa(falecido)}});
        q.exec();
    }
    // The services' rows as the fee reads them, for the fee of another month.
    Money valorNoMes(int idContrato, const QDate& mes, bool novo) {
        qrv::db::Query q(con());
        q.setSql("SELECT S.*, SC.cdRefInicio, SC.cdRefFim FROM cntServicoContrato SC JOIN cntServico S ON S.idServico = SC.idServico "
                 "WHERE SC.idContrato = :c ORDER BY SC.idServicoContrato");
        q.bind("c", idContrato).open();
        return Valor_de_faturas_a_gerar(con(), q, idContrato, mes, novo);
    }
};

Money reais(const char* t) { return *Money::parse(t); }

TEST_F(ValorDoPlano, TheExamplesAtCurrentAndNewPrices) {
    // One per-dependant service of 10.00 (new 12.00), four dependants of whom one deceased.
    const int porDependente = contrato(101);
    servico(porDependente, {"10.00", "12.00", nullptr, nullptr, 1, 0, 0, nullptr, nullptr});
    for (bool falecido : {false, false, false, true}) dependente(porDependente, falecido, false);

    // A temporary fee of 25.50 valid 01/2025 to 06/2025 beside a fixed one of 33.33, and an
    // additional-dependant price of 1.25 (new 1.50) on the temporary fee, with one living additional
    // dependant and one deceased.
    const int temporaria = contrato(102);
    servico(temporaria, {"25.50", "27.00", "1.25", "1.50", 0, 1, 0, "01/2025", "06/2025"});
    servico(temporaria, {"33.33", "34.44", nullptr, nullptr, 0, 0, 0, nullptr, nullptr});
    dependente(temporaria, false, true);
    dependente(temporaria, true, true);

    // Two services with an additional-dependant price of 5.00 each and two living additional
    // dependants (and one that is not additional).
    const int adicionais = contrato(103);
    servico(adicionais, {"0.00", "0.00", "5.00", "5.50", 0, 0, 0, nullptr, nullptr});
    servico(adicionais, {"0.00", "0.00", "5.00", "5.50", 0, 0, 0, nullptr, nullptr});
    dependente(adicionais, false, true);
    dependente(adicionais, false, true);
    dependente(adicionais, false, false);

    // An individually billed service of 19.90 with three clients, one deceased.
    const int individual = contrato(104);
    const int s = servico(individual, {"19.90", "21.10", nullptr, nullptr, 0, 0, 1, nullptr, nullptr});
    for (bool falecido : {false, false, true}) cliente(individual, s, falecido);

    const int semServicos = contrato(105);

    struct Caso {
        int idContrato;
        QDate mes;
        const char* atual;
        const char* novo;
    };
    const Caso casos[] = {
        {porDependente, QDate(2025, 6, 20), "30.00", "36.00"},
        {temporaria, QDate(2025, 6, 30), "60.08", "62.94"},    // last month of the fee: 25.50 + 33.33 + 1.25
        {temporaria, QDate(2025, 7, 1), "34.58", "35.94"},     // after it: only the additional dependant stays
        {temporaria, QDate(2025, 1, 1), "60.08", "62.94"},     // first month of the fee
        {temporaria, QDate(2024, 12, 31), "34.58", "35.94"},   // before it
        {adicionais, QDate(2025, 6, 20), "20.00", "22.00"},
        {individual, QDate(2025, 6, 20), "39.80", "42.20"},
        {semServicos, QDate(2025, 6, 20), "0.00", "0.00"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(valorNoMes(c.idContrato, c.mes, false), reais(c.atual)) << c.idContrato << " " << c.mes.toString().toStdString();
        EXPECT_EQ(valorNoMes(c.idContrato, c.mes, true), reais(c.novo)) << c.idContrato << " " << c.mes.toString().toStdString();
    }

    // For the server's month (06/2025) the fee reads its own rows.
    EXPECT_EQ(CalculaValorFaturas(con(), porDependente, false), reais("30.00"));
    EXPECT_EQ(CalculaValorFaturas(con(), porDependente, true), reais("36.00"));
    EXPECT_EQ(CalculaValorFaturas(con(), temporaria, false), reais("60.08"));
    EXPECT_EQ(CalculaValorFaturas(con(), semServicos, true), Money());
    defineAgora(QDateTime(QDate(2025, 7, 1), QTime(0, 5)));
    EXPECT_EQ(CalculaValorFaturas(con(), temporaria, false), reais("34.58"));
}

TEST_F(ValorDoPlano, DependantsCountedByTheirFlags) {
    const int c = contrato(201);
    dependente(c, false, false);
    dependente(c, true, false);
    dependente(c, false, true);
    dependente(c, true, true);
    dependente(contrato(202), false, true);  // another contract's
    struct Caso {
        bool falecidos, adicionais;
        int quantos;
    };
    for (const Caso& k : {Caso{false, false, 2}, Caso{true, false, 4}, Caso{false, true, 1}, Caso{true, true, 2}})
        EXPECT_EQ(ContaQtdDependentes(con(), c, k.falecidos, k.adicionais), k.quantos) << k.falecidos << k.adicionais;
    EXPECT_EQ(ContaQtdDependentes(con(), 999999, true, false), 0);
}

// A temporary fee whose validity is not a month never counts; prices left empty count as zero.
TEST(ValorDoMes, AValidityThatIsNoMonthLeavesTheTemporaryFeeOut) {
    ServicoDoPlano s;
    s.vlServico = Money::fromCents(1000);
    s.flTaxaTemporaria = true;
    s.cdRefInicio = "13/2025";
    s.cdRefFim = "12/2025";
    PessoasDoPlano p;
    EXPECT_EQ(ValorDoMes({s}, QDate(2025, 6, 1), false, p), Money());
    s.cdRefInicio = "01/2025";
    EXPECT_EQ(ValorDoMes({s}, QDate(2025, 6, 1), false, p), Money::fromCents(1000));
    EXPECT_EQ(ValorDoMes({s}, QDate(2025, 6, 1), true, p), Money());
}

}  // namespace
