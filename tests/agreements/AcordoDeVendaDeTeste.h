/*
 * Inserts linked master rows once per test and then, on request, a sale with six installments.
 * SetUp runs in dependency order and keeps the generated keys in members, which novaVenda reads,
 * so a sale can be created only after SetUp. The rows use fixed dates, and their overdue or
 * upcoming state follows from comparing these with the fixture's clock.
 */
#pragma once
// Sales to make agreements on: a company with its own Bradesco account's slip settings, its branch,
// a contract on a preventive plan that migrates to an immediate one, a plot sale to a buyer with a
// valid CPF with two paid and four open installments (two overdue since 07/2023, one due this month,
// one next month), the sale rates 1 % and 2 %, the debt-age limits 18 and 60 months, a consultant
// with a career and the commission service 1908. The server's clock is 01/03/2025 10:30.
#include "agreements/AcordoDeVenda.h"
#include "banking/BoletosDeTeste.h"
#include "platform/core/Money.h"
#include "platform/db/Dialect.h"

class AcordoDeVendaDeTeste : public BoletosDeTeste {
protected:
    static constexpr const char* kCpfComprador = "52998224725";

    // The base SetUp must come first, because the statements below use the connection and helpers
    // it provides.
    void SetUp() override {
        BoletosDeTeste::SetUp();
        executa("UPDATE qrvParametroJurosMulta SET prJuros = 1, prMulta = 2, idUsuario = 7 WHERE flManutencao = 0");
        empresa = insere("INSERT INTO tbgEmpresa (nmRazaoSocial, nmPlano) VALUES ('Cemitério Norte Ltda', 'Plano Norte') "
                         "RETURNING idEmpresa", {});
        filial = insere("INSERT INTO tbgFilial (nmFilial, idEmpresa, idLogradouro, nnEndereco, cdTelefones) "
                        "VALUES ('Unidade Campinas', :e, :l, '10', '(19) 3232-4545') RETURNING idFilial",
                        {{"e", empresa}, {"l", idLogradouro}});
        // The settings prefix ends in the generated company key, so this call has to follow the
        // company's insert; a prefix with another number would belong to another company.
        configuraConta(QStringLiteral("BOLETO QUORVANEL BRADESCO %1").arg(empresa), "1234-5", "0012345-6", "09");
        // The immediate plan is inserted first because the preventive one stores its key in
        // idPlanoMigracao.
        imediato = insere("INSERT INTO qrvPlanoManutencao (nmPlanoManutencao, vlParcela) VALUES ('Imediato', 50) "
                          "RETURNING idPlanoManutencao", {});
        preventivo = insere("INSERT INTO qrvPlanoManutencao (nmPlanoManutencao, vlParcela, flPreventivo, idPlanoMigracao) "
                            "VALUES ('Preventivo', 30, 1, :m) RETURNING idPlanoManutencao",
                            {{"m", imediato}});
        comprador = insere("INSERT INTO tbgPessoa (nmPessoa, flPessoaFisica, cdTelefones) VALUES ('Maria José da Silva', 1, "
                           "'(19) 98888-7777') RETURNING idPessoa", {});
        executa("INSERT INTO tbgPessoaFisica (idPessoa, cdCPF) VALUES (:p, :c)", {{"p", comprador}, {"c", kCpfComprador}});
        const int tipo = insere("INSERT INTO qrvTipoItem (nmTipoItem) VALUES ('Jazigo') RETURNING idTipoItem", {});
        item = insere("INSERT INTO qrvItem (nmItem, idTipoItem, flJazigo) VALUES ('Jazigo duplo', :t, 1) RETURNING idItem",
                      {{"t", tipo}});
        // Both age limits share one parameter id and differ only by column: 18 goes to vlReal and
        // 60 to vlInteger. Swapping the columns would swap the limits.
        parametroPorId(qrv::acordos::kParametroIdadeDaDivida, "vlReal", 18);
        parametroPorId(qrv::acordos::kParametroIdadeDaDivida, "vlInteger", 60);
        boleto = insere("INSERT INTO tbgFormaPagamento (nmFormaPagamento, flAcordoQuorvanel) VALUES ('Boleto Bancário', 1) "
                        "RETURNING idFormaPagamento", {});
        carne = insere("INSERT INTO tbgFormaPagamento (nmFormaPagamento, flAcordoQuorvanel) VALUES ('Carnê', 1) "
                       "RETURNING idFormaPagamento", {});
        consultor = insere("INSERT INTO dbFolha.folFuncionario (nmFuncionario) VALUES ('Carlos Consultor') RETURNING idFuncionario", {});
        // The career starts on 01/01/2020, before the sale date of 20/04/2023 used by novaVenda,
        // and the insert sets no end date.
        executa("INSERT INTO dbFolha.folCarreira (idFuncionario, idCargoNivel, idFilial, dtInicio, flVendaBalcao) "
                "VALUES (:f, 4, :fl, :d, 1)",
                {{"f", consultor}, {"fl", filial}, {"d", QDateTime(QDate(2020, 1, 1), QTime())}});
        // The key 1908 is written explicitly instead of being generated, which is why the key
        // sequence of cntServico is brought up to date next.
        executa("INSERT INTO cntServico (idServico, nmServico, vlServico, vlAdesao) VALUES (1908, 'Resgate', 75, 80)");
        // An explicit key does not advance a database sequence, so a later generated key could
        // collide with 1908. An empty text means there is no statement to run, and the step is
        // skipped.
        const QString acerto = qrv::db::Dialect(con()).keySequenceCatchUp("cntServico", "idServico");
        if (!acerto.isEmpty()) valor(acerto);
    }

    // A plot sale with its contract (or without), its installments "001" to "006" of 100,00 each: two
    // paid, two overdue (07/2023 and 08/2023), one due 10/03/2025 and one 10/04/2025.
    struct Venda {
        // Without a contract idContrato stays 0 here, while the sale row itself stores NULL.
        int idVenda = 0, idContrato = 0;
        // Invoice keys in due-date order: pagas holds "001" and "002", abertas "003" to "006", so
        // abertas[0] is the one due 10/07/2023.
        QList<int> pagas, abertas;
    };
    // The same codigo becomes both the contract's and the sale's code; the generated keys are
    // returned separately in Venda.
    Venda novaVenda(int codigo, bool comContrato = true) {
        Venda v;
        if (comContrato)
            v.idContrato = insere("INSERT INTO qrvContrato (cdContrato, idPessoa, idFilial, idPlanoManutencao, idLogradouro) "
                                  "VALUES (:cd, :p, :f, :pl, :l) RETURNING idContrato",
                                  {{"cd", codigo}, {"p", comprador}, {"f", filial}, {"pl", preventivo}, {"l", idLogradouro}});
        v.idVenda = insere("INSERT INTO qrvVenda (cdVenda, idContrato, idFilial, idPessoaCompra, idLogradouro, nnEndereco, dtVenda, "
                           "idStatus) VALUES (:cd, :c, :f, :p, :l, '45', :d, 3) RETURNING idVenda",
                           {{"cd", codigo}, {"c", comContrato ? QVariant(v.idContrato) : QVariant()}, {"f", filial},
                            {"p", comprador}, {"l", idLogradouro}, {"d", QDateTime(QDate(2023, 4, 20), QTime())}});
        insere("INSERT INTO qrvItemVenda (idVenda, idItem) VALUES (:v, :i) RETURNING idItemVenda", {{"v", v.idVenda}, {"i", item}});
        // The order matters, since the loop takes the first two dates as paid. The loop runs
        // exactly six times, so its bound must change together with this list.
        const QDate vencimentos[] = {QDate(2023, 5, 10), QDate(2023, 6, 10), QDate(2023, 7, 10),
                                     QDate(2023, 8, 10), QDate(2025, 3, 10), QDate(2025, 4, 10)};
        for (int i = 0; i < 6; ++i) {
            const bool paga = i < 2;
            // The reference is the position padded to three digits: i = 0 gives "001" and i = 5
            // gives "006". A paid installment is settled on its due date for the full 100, so it
            // carries no delay and no difference; an open one has both payment columns null.
            const int f = insere("INSERT INTO cntFatura (cdReferencia, dtVencimento, vlFatura, dtPago, vlPago, idTipoFatura, flExcluida) "
                                 "VALUES (:r, :d, 100, :p, :vp, 11, 0) RETURNING idFatura",
                                 {{"r", QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0'))},
                                  {"d", QDateTime(vencimentos[i], QTime())},
                                  {"p", paga ? QVariant(QDateTime(vencimentos[i], QTime())) : QVariant()},
                                  {"vp", paga ? QVariant(100) : QVariant()}});
            // The invoice is tied to the sale only through this row, which needs the key just
            // generated. Every installment starts with the booklet payment form.
            insere("INSERT INTO qrvFaturaVenda (idFatura, idVenda, idFormaPagamento) VALUES (:f, :v, :fp) RETURNING idFaturaVenda",
                   {{"f", f}, {"v", v.idVenda}, {"fp", carne}});
            (paga ? v.pagas : v.abertas) << f;
        }
        return v;
    }

    // Zero until SetUp stores the generated keys.
    int empresa = 0, filial = 0, imediato = 0, preventivo = 0, comprador = 0, item = 0, boleto = 0, carne = 0, consultor = 0;
};
