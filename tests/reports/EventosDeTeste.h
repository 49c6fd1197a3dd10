#pragma once
// Fixture of the event reports: event types, places with plots and drawers, the deceased and body
// members, events with their services and the employees who rendered them, and payroll careers.
#include "reports/RelatoriosDeTeste.h"

#include <QListWidget>
#include <QUrl>

class EventosDeTeste : public RelatoriosDeTeste {
protected:
    void SetUp() override {
        RelatoriosDeTeste::SetUp();
        // A workbook shown is kept here instead of opened.
        local->AbreNoDesktop = [this](const QUrl& url) {
            abertos << url.toLocalFile();
            return true;
        };
    }
    // The scene most cases start from: the clock on 10/03/2024 17:00, a burial (type 1, occupies its
    // drawer) and an exhumation (type 2, frees it), the cemetery branches NORTE and SUL and a street.
    void cenarioDeEventos() {
        defineAgora(QDateTime(QDate(2024, 3, 10), QTime(17, 0)));
        tipoEvento(1, "Sepultamento", 1);
        tipoEvento(2, "Exumação", 0, 1);
        norte = filial("NORTE");
        sul = filial("SUL");
        ruaA = rua("Rua A", bairro("Centro", cidade("Fortaleza", estado("CE"))));
    }
    int norte = 0, sul = 0, ruaA = 0;

    // An event type with its drawer flags and its award amount (text, Null when empty).
    int tipoEvento(int id, const QString& nome, int ocupa = 0, int desocupa = 0, const QVariant& vlComissao = {}) {
        return insere("INSERT INTO qrvTipoEvento (idTipoEvento, nmTipoEvento, flOcupaGaveta, flDesocupaGaveta, vlComissao) "
                      "VALUES (:i, :n, :o, :d, :v) RETURNING idTipoEvento",
                      {{"i", id}, {"n", nome}, {"o", ocupa}, {"d", desocupa}, {"v", vlComissao}});
    }
    // A place (vertical or not), and in it a plot of a sector and block, held by `contrato`.
    int jazigo(const QString& codigo, const QString& setor, const QString& quadra, int contrato, int vertical = 0) {
        const int local = insere("INSERT INTO qrvLocal (nmLocal, flVertical) VALUES (:n, :v) RETURNING idLocal",
                                 {{"n", "Local " + codigo}, {"v", vertical}});
        const int idSetor = insere("INSERT INTO qrvJazigoSetor (idLocal, cdSetor) VALUES (:l, :s) RETURNING idSetor", {{"l", local}, {"s", setor}});
        const int idQuadra = insere("INSERT INTO qrvJazigoQuadra (idSetor, cdQuadra) VALUES (:s, :q) RETURNING idQuadra",
                                    {{"s", idSetor}, {"q", quadra}});
        return insere("INSERT INTO qrvJazigo (cdJazigo, idTipoJazigo, idLocal, idSetor, idQuadra, flVertical, idContrato) "
                      "VALUES (:c, 1, :l, :s, :q, :v, :ct) RETURNING idJazigo",
                      {{"c", codigo}, {"l", local}, {"s", idSetor}, {"q", idQuadra}, {"v", vertical}, {"ct", contrato}});
    }
    int gaveta(int idJazigo, const QString& codigo) {
        return insere("INSERT INTO qrvGaveta (cdGaveta, idJazigo) VALUES (:c, :j) RETURNING idGaveta", {{"c", codigo}, {"j", idJazigo}});
    }
    // A deceased; `colunas` sets further ones (dtFalecimento, dtNascimento, flMasculino, ...).
    int falecido(const QString& nome, const QVariantMap& colunas = {}) {
        const int id = insere("INSERT INTO qrvFalecido (nmFalecido) VALUES (:n) RETURNING idFalecido", {{"n", nome}});
        altera("qrvFalecido", "idFalecido", id, colunas);
        return id;
    }
    int membro(const QString& pessoa, const QString& membros) {
        return insere("INSERT INTO qrvMembroCorpo (nmPessoa, nmMembros) VALUES (:p, :m) RETURNING idMembroCorpo", {{"p", pessoa}, {"m", membros}});
    }
    // An event of a contract on a day; `colunas` sets the deceased, body member, drawer and the rest.
    int evento(int contrato, int tipo, const QDate& dia, const QVariantMap& colunas = {}) {
        const int id = insere("INSERT INTO qrvEvento (idContrato, idTipoEvento, dtEvento) VALUES (:c, :t, :d) RETURNING idEvento",
                              {{"c", contrato}, {"t", tipo}, {"d", QDateTime(dia, QTime(10, 30))}});
        altera("qrvEvento", "idEvento", id, colunas);
        return id;
    }
    int servico(const QString& nome) {
        return insere("INSERT INTO qrvServicoPrestado (nmServico) VALUES (:n) RETURNING idServico", {{"n", nome}});
    }
    // A service rendered at an event by the employees given.
    int servicoNoEvento(int idEvento, int idServico, const QList<int>& funcionarios) {
        const int id = insere("INSERT INTO qrvServicoPrestadoEvento (idEvento, idServico, dtRegistro) VALUES (:e, :s, :d) "
                              "RETURNING idServicoEvento",
                              {{"e", idEvento}, {"s", idServico}, {"d", QDateTime(QDate(2024, 1, 1), QTime(8, 0))}});
        for (int f : funcionarios)
            insere("INSERT INTO qrvServicoFuncionarioEvento (idServicoEvento, idFuncionario) VALUES (:s, :f) RETURNING idServicoEvento",
                   {{"s", id}, {"f", f}});
        return id;
    }
    // An employee of the payroll, with an active career of a role in a branch when `cargo` is given.
    int funcionario(const QString& nome, int cargo = 0, int idFilial = 0, const QString& cpf = {}) {
        const int id = insere("INSERT INTO dbFolha.folFuncionario (nmFuncionario, cpf) VALUES (:n, :c) RETURNING idFuncionario",
                              {{"n", nome}, {"c", cpf.isEmpty() ? QVariant() : QVariant(cpf)}});
        if (cargo)
            insere("INSERT INTO dbFolha.folCarreira (idFuncionario, idCargo, idFilial, dtInicio) VALUES (:f, :c, :fi, :d) RETURNING idCarreira",
                   {{"f", id}, {"c", cargo}, {"fi", idFilial ? QVariant(idFilial) : QVariant()}, {"d", QDateTime(QDate(2020, 1, 1), QTime(0, 0))}});
        return id;
    }

    // The rows of an open query as "col|col|..." of the fields' texts (the dates of these reports
    // are texts already).
    using RelatoriosDeTeste::textos;
    static QStringList textos(qrv::db::Query& q, const QStringList& campos) {
        QStringList r;
        const int atual = q.recNo();
        for (q.first(); !q.eof(); q.next()) {
            QStringList v;
            for (const QString& c : campos) v << q.asString(c);
            r << v.join('|');
        }
        q.moveTo(atual);
        return r;
    }

    QStringList abertos;
};
