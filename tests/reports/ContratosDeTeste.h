#pragma once
// Fixture of the contract lists: maintenance plans, plots, payment forms, the plan organisation's
// contracts with their services, and regionals with their administrative branches, over the rows of
// the report windows' fixture.
#include "reports/RelatoriosDeTeste.h"

#include <QListWidget>

class ContratosDeTeste : public RelatoriosDeTeste {
protected:
    void SetUp() override {
        RelatoriosDeTeste::SetUp();
        ruaPadrao = rua("Rua das Flores", bairro("Centro", cidade("Fortaleza", estado("CE"))));
        const int local = insere("INSERT INTO qrvLocal (nmLocal) VALUES ('Parque') RETURNING idLocal");
        setor = insere("INSERT INTO qrvJazigoSetor (idLocal, cdSetor) VALUES (:l, 'S1') RETURNING idSetor", {{"l", local}});
        quadra = insere("INSERT INTO qrvJazigoQuadra (idSetor, cdQuadra) VALUES (:s, 'Q1') RETURNING idQuadra", {{"s", setor}});
        localPadrao = local;
    }

    // A maintenance plan; with `id`, under that key.
    int plano(const QString& nome, int id = 0) {
        if (id)
            return insere("INSERT INTO qrvPlanoManutencao (idPlanoManutencao, nmPlanoManutencao) VALUES (:i, :n) RETURNING idPlanoManutencao",
                          {{"i", id}, {"n", nome}});
        return insere("INSERT INTO qrvPlanoManutencao (nmPlanoManutencao) VALUES (:n) RETURNING idPlanoManutencao", {{"n", nome}});
    }
    // A plot held by the contract.
    int jazigoDo(int idContrato, const QString& codigo) {
        return insere("INSERT INTO qrvJazigo (cdJazigo, idTipoJazigo, idLocal, idSetor, idQuadra, idContrato) "
                      "VALUES (:c, 1, :l, :s, :q, :ct) RETURNING idJazigo",
                      {{"c", codigo}, {"l", localPadrao}, {"s", setor}, {"q", quadra}, {"ct", idContrato}});
    }
    int formaDePagamento(const QString& nome) {
        return insere("INSERT INTO tbgFormaPagamento (nmFormaPagamento) VALUES (:n) RETURNING idFormaPagamento", {{"n", nome}});
    }
    // An invoice of a sale paid by `forma` (0: none given).
    int parcela(int idVenda, int forma, const QString& valor, int excluida = 0) {
        const int f = fatura({"01/2024", QDateTime(QDate(2024, 1, 10), QTime()), valor, {}, {}, excluida, 12});
        insere("INSERT INTO qrvFaturaVenda (idFatura, idVenda, idFormaPagamento) VALUES (:f, :v, :p) RETURNING idFaturaVenda",
               {{"f", f}, {"v", idVenda}, {"p", forma ? QVariant(forma) : QVariant()}});
        return f;
    }
    // A plan contract of the plan organisation in a branch.
    int contratoPlano(int codigo, int idFilial) {
        return insere("INSERT INTO cntContrato (cdContrato, idFilial) VALUES (:c, :f) RETURNING idContrato", {{"c", codigo}, {"f", idFilial}});
    }
    int servico(const QString& nome, int doCemiterio = 1) {
        return insere("INSERT INTO cntServico (nmServico, dsServico, flQuorvanel) VALUES (:n, :n, :q) RETURNING idServico",
                      {{"n", nome}, {"q", doCemiterio}});
    }
    void servicoDoPlano(int idContratoPlano, int idServico, const QVariant& adesao = {}) {
        insere("INSERT INTO cntServicoContrato (idContrato, idServico, dtAdesao) VALUES (:c, :s, :d) RETURNING idServicoContrato",
               {{"c", idContratoPlano}, {"s", idServico}, {"d", adesao}});
    }

    // The rows of an open query as "col|col|...", every field as its text.
    static QStringList comoTexto(qrv::db::Query& q, const QStringList& campos) {
        QStringList r;
        for (q.first(); !q.eof(); q.next()) {
            QStringList v;
            for (const QString& c : campos) v << q.asString(c);
            r << v.join('|');
        }
        return r;
    }

    int ruaPadrao = 0, localPadrao = 0, setor = 0, quadra = 0;
};
