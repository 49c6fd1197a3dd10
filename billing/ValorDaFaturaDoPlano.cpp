/*
 * Prices one month of a plan contract. The rows of its services become plain structs, the head
 * counts are gathered beside them, and ValorDoMes adds everything up without touching the database
 * itself. CalculaValorFaturas supplies the rows and the server's date; a caller with its own rows
 * and due date can enter at Valor_de_faturas_a_gerar instead.
 */
#include "billing/ValorDaFaturaDoPlano.h"

#include "app/Geral.h"
#include "app/Local.h"
#include "billing/ReferenciaDeMes.h"

namespace qrv::faturas {

namespace {

// Compares dates, not text, so a validity may cross the year: "11/2024" to "02/2025" includes
// January 2025, although "01/2025" sorts before "11/2024" as a string.
bool taxaNoMes(const ServicoDoPlano& s, const QDate& primeiroDoMes) {
    const QDate inicio = PrimeiroDiaDaReferencia(s.cdRefInicio.trimmed());
    const QDate fim = PrimeiroDiaDaReferencia(s.cdRefFim.trimmed());
    return inicio.isValid() && fim.isValid() && inicio <= primeiroDoMes && primeiroDoMes <= fim;
}

ServicoDoPlano servicoDaLinha(const db::Query& q) {
    ServicoDoPlano s;
    s.idServico = q.asInteger(QStringLiteral("idServico"));
    s.vlServico = q.asMoney(QStringLiteral("vlServico"));
    s.vlServicoNovo = q.asMoney(QStringLiteral("vlServicoNovo"));
    s.vlDependenteAdicional = q.asMoney(QStringLiteral("vlDependenteAdicional"));
    s.vlDependenteAdicionalNovo = q.asMoney(QStringLiteral("vlDependenteAdicionalNovo"));
    s.flPorDependente = q.asInteger(QStringLiteral("flPorDependente")) != 0;
    s.flTaxaTemporaria = q.asInteger(QStringLiteral("flTaxaTemporaria")) != 0;
    s.flCobrancaIndividual = q.asInteger(QStringLiteral("flCobrancaIndividual")) != 0;
    s.cdRefInicio = q.asString(QStringLiteral("cdRefInicio"));
    s.cdRefFim = q.asString(QStringLiteral("cdRefFim"));
    return s;
}

}  // namespace

Money ValorDoMes(const std::vector<ServicoDoPlano>& servicos, const QDate& vencimento, bool valorNovo,
                 const PessoasDoPlano& pessoas) {
    // taxaNoMes compares first days of months; an unreduced due date of the 20th would fall
    // outside the fee's last month.
    const QDate primeiroDoMes(vencimento.year(), vencimento.month(), 1);
    Money total;
    for (const ServicoDoPlano& s : servicos) {
        int quantidade = 1;
        // Charging per dependant takes precedence when both flags are set. With no dependants the
        // price is multiplied by 0, not by 1.
        if (s.flPorDependente) quantidade = pessoas.dependentesVivos;
        else if (s.flCobrancaIndividual) quantidade = pessoas.clientesVivos ? pessoas.clientesVivos(s.idServico) : 0;
        if (!s.flTaxaTemporaria || taxaNoMes(s, primeiroDoMes))
            total += (valorNovo ? s.vlServicoNovo : s.vlServico) * quantidade;
        // Stands outside the validity test. With price 30, two dependants, and 5 for one
        // additional dependant, a per-dependant service adds 60 + 5; a temporary one outside its
        // months still adds 5.
        total += (valorNovo ? s.vlDependenteAdicionalNovo : s.vlDependenteAdicional) * pessoas.adicionaisVivos;
    }
    return total;
}

int ContaQtdDependentes(db::Connection& con, int id_Contrato, bool ConsideraFalecidos, bool SomenteAdicionais) {
    db::Query q(con);
    q.setSql(QStringLiteral("SELECT COUNT(*) AS QTD FROM cntDependente D JOIN cntContrato C ON C.idContrato = D.idContrato"));
    // The living filter is an inner join, so it must be appended before the WHERE clause.
    if (!ConsideraFalecidos)
        q.add(QStringLiteral("JOIN tbgPessoaFisica PF ON PF.idPessoa = D.idPessoa AND PF.dtFalecimento IS NULL"));
    q.add(QStringLiteral("WHERE D.idContrato = :c"));
    if (SomenteAdicionais) q.add(QStringLiteral("AND D.flAdicional = 1"));
    q.bind(QStringLiteral("c"), id_Contrato);
    objLocal->SalvaTextoSQL(q, QStringLiteral("ContaQtdDependentes.SQL"));
    q.open();
    return q.isEmpty() ? 0 : q.asInteger(QStringLiteral("QTD"));
}

Money Valor_de_faturas_a_gerar(db::Connection& con, db::Query& QryValor, int id_Contrato, const QDate& VencimentoAGerar,
                               bool LancarComValorNovo) {
    std::vector<ServicoDoPlano> servicos;
    bool porDependente = false;
    // Rewinds first, so a caller may already have read a row; afterwards the query stands past its
    // last row.
    for (QryValor.first(); !QryValor.eof(); QryValor.next()) {
        servicos.push_back(servicoDaLinha(QryValor));
        porDependente = porDependente || servicos.back().flPorDependente;
    }
    PessoasDoPlano pessoas;
    pessoas.adicionaisVivos = ContaQtdDependentes(con, id_Contrato, false, true);
    // Skips this count when no service is charged per dependant, since ValorDoMes then never reads
    // the field.
    if (porDependente) pessoas.dependentesVivos = ContaQtdDependentes(con, id_Contrato, false, false);
    // Runs inside ValorDoMes, once for each service that needs it, because this count differs by
    // service.
    pessoas.clientesVivos = [id_Contrato](int idServico) {
        return objLocal->ContaQtdClientePlanoIndividual(id_Contrato, idServico, false);
    };
    return ValorDoMes(servicos, VencimentoAGerar, LancarComValorNovo, pessoas);
}

Money CalculaValorFaturas(db::Connection& con, int idContrato, bool LancarComValorNovo) {
    db::Query q(con);
    q.setSql(QStringLiteral(
        "SELECT SC.idServico, S.dsServico, S.vlServico, S.vlServicoNovo, S.flPorDependente, S.vlDependenteAdicional, "
        "S.vlDependenteAdicionalNovo, S.flTaxaTemporaria, S.flCobrancaIndividual, SC.cdRefInicio, SC.cdRefFim, "
        "GETDATE() AS DtHoje "
        "FROM cntServicoContrato SC JOIN cntServico S ON S.idServico = SC.idServico "
        "JOIN cntContrato C ON C.idContrato = SC.idContrato WHERE SC.idContrato = :c ORDER BY SC.idServicoContrato"));
    q.bind(QStringLiteral("c"), idContrato);
    objLocal->SalvaTextoSQL(q, QStringLiteral("CalculaValorFaturaNovo.SQL"));
    q.open();
    if (q.isEmpty()) return {};
    // Must be read before the call below, which walks the same query to its end.
    const QDate hoje = q.asDateTime(QStringLiteral("DtHoje")).date();
    return Valor_de_faturas_a_gerar(con, q, idContrato, hoje, LancarComValorNovo);
}

}  // namespace qrv::faturas
