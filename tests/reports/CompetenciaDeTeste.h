#pragma once
// Fixture of the competence warehouse: the payment statuses with their weights and order, and rows of
// qrvDwResultadoCompetencia loaded as the month's closing writes them.
#include "reports/RelatoriosDeTeste.h"

#include <vector>

class CompetenciaDeTeste : public RelatoriosDeTeste {
protected:
    // A payment status with its commission weight ("0.5": a contract counts half).
    void statusAdimplencia(const QString& nome, const QString& peso, int ordem = 0) {
        insere("INSERT INTO cntStatusAdimplencia (nmStatusAdimplencia, cdCor, nnOrdem, prValidoQuorvanel) "
               "VALUES (:n, 'clSilver', :o, :p) RETURNING idStatusAdimplencia",
               {{"n", nome}, {"o", ordem}, {"p", peso}});
    }

    // One row of the warehouse: a contract (or plot sale) in a competence.
    struct LinhaDw {
        QString competencia;
        int codigo = 0;
        QString filial;
        QString status;
        int ordem = 0;
        int inadimplente = 0;
        int emDias = 0;
        QString tipo = QStringLiteral("MANUTENÇÃO");
        QString servico = QStringLiteral("Manutenção");
        QString cor = QStringLiteral("clSilver");
        int qtdVencida = 0;
        QString vlDivida = QStringLiteral("0");
        int qtdPaga = 0;
        QString vlPago = QStringLiteral("0");
        int ativo = 1;
    };
    void carregaDw(const std::vector<LinhaDw>& linhas) {
        for (const LinhaDw& l : linhas)
            insere("INSERT INTO qrvDwResultadoCompetencia (cdCompetencia, nmTipo, flAtivo, cdCodigo, nmFilial, nmServico, "
                   "nmStatusAdimplencia, nnOrdem, cdCor, flEmDias, flInadimplente, QtdVencida, vlDivida, QtdPaga, vlPago) "
                   "VALUES (:c, :t, :a, :cd, :f, :s, :st, :o, :cor, :ed, :i, :qv, :vd, :qp, :vp) RETURNING idDwResultadoCompetencia",
                   {{"c", l.competencia}, {"t", l.tipo}, {"a", l.ativo}, {"cd", l.codigo}, {"f", l.filial}, {"s", l.servico},
                    {"st", l.status}, {"o", l.ordem}, {"cor", l.cor}, {"ed", l.emDias}, {"i", l.inadimplente},
                    {"qv", l.qtdVencida}, {"vd", l.vlDivida}, {"qp", l.qtdPaga}, {"vp", l.vlPago}});
    }
    // `n` rows of one branch and status (in the status's order; 9 for an unregistered one), codes from
    // `primeiro` on.
    void carregaVarios(const QString& competencia, const QString& filial, const QString& status, int n, int inadimplente,
                       int primeiro) {
        const QVariant ordem = valor("SELECT nnOrdem FROM cntStatusAdimplencia WHERE nmStatusAdimplencia = :n", {{"n", status}});
        std::vector<LinhaDw> linhas;
        for (int i = 0; i < n; ++i)
            linhas.push_back({competencia, primeiro + i, filial, status, ordem.isNull() ? 9 : ordem.toInt(), inadimplente});
        carregaDw(linhas);
    }
};
