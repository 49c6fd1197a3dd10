/*
 * Writes awards, referral rules and careers as rows tied together only by the ids and CPF texts a
 * test passes in. Branches, items, sales and employees come first, since premio() and regra()
 * store their keys. Amounts are given as Brazilian text and turned into Money by m() before they
 * are bound. The one piece of state kept between calls is the key of the state CE, shared by the
 * branches that filialEm() creates.
 */
#pragma once
// Fixture of the plot-sale awards: branches, plot items, sales and the award rows a plot-sale launch
// leaves (qrvComissaoJazigo), referral rules and employees with their careers.
#include "reports/RelatoriosDeTeste.h"

#include "platform/core/Money.h"

class PremiacoesDeJazigoTeste : public RelatoriosDeTeste {
protected:
    // The text must be a valid amount such as "1000,00", because the parse result is dereferenced
    // without a check.
    static qrv::Money m(const char* v) { return *qrv::Money::parsePtBr(QString::fromUtf8(v)); }
    // The hour defaults to 10:00, not midnight, so a sale made with dia() falls later in the day
    // than the midnight dates that regra() and carreira() store.
    static QDateTime dia(int d, int mes, int ano, int h = 10, int min = 0) { return QDateTime(QDate(ano, mes, d), QTime(h, min)); }

    // The table name is joined into the SQL, as a name cannot be a bound parameter.
    int conta(const QString& tabela) { return valor("SELECT COUNT(*) FROM " + tabela).toInt(); }
    int itemJazigo(const QString& nome, int desativado = 0) {
        return item(nome, {{"flJazigo", 1}, {"flDesativado", desativado}});
    }
    int vendaDaFilial(int codigo, int idFilial, const QDateTime& quando) {
        return insere("INSERT INTO qrvVenda (cdVenda, idFilial, dtVenda) VALUES (:c, :f, :d) RETURNING idVenda",
                      {{"c", codigo}, {"f", idFilial}, {"d", quando}});
    }
    // The award row of a plot sale, as the launch writes it.
    struct Premio {
        // Only funcionario treats 0 as none; the other three ids are written as they stand, so a
        // test sets them.
        int venda = 0, item = 0, filial = 0, funcionario = 0;
        QDateTime data;
        const char* vlVenda = "1000,00";
        const char* vlComissao = "40,00";
        // This field alone decides flIndicacao: with a CPF the row is a referral (1), without one
        // it is 0 even if indicador or vlIndicador is filled. The null pointers here and below
        // become empty columns.
        const char* cpf = nullptr;
        const char* indicador = nullptr;
        const char* vlIndicador = nullptr;
        QVariant pago = {};
    };
    int premio(const Premio& p) {
        return insere("INSERT INTO qrvComissaoJazigo (idVenda, idItem, vlComissao, dtVenda, idFuncionario, vlVenda, QtdParcela, idFilial, "
                      "flIndicacao, cdCPFIndicador, nmIndicador, vlPremiacaoIndicador, dtPagoIndicacao) "
                      "VALUES (:v, :i, :c, :d, :f, :vv, 10, :fi, :ind, :cpf, :nome, :vi, :pago) RETURNING idComissao",
                      {{"v", p.venda}, {"i", p.item}, {"c", QVariant::fromValue(m(p.vlComissao))}, {"d", p.data},
                       {"f", p.funcionario ? QVariant(p.funcionario) : QVariant()}, {"vv", QVariant::fromValue(m(p.vlVenda))},
                       {"fi", p.filial}, {"ind", p.cpf ? 1 : 0}, {"cpf", p.cpf ? QVariant(p.cpf) : QVariant()},
                       {"nome", p.indicador ? QVariant(QString::fromUtf8(p.indicador)) : QVariant()},
                       {"vi", p.vlIndicador ? QVariant::fromValue(m(p.vlIndicador)) : QVariant()}, {"pago", p.pago}});
    }
    // A referral rule with its branches and items, written straight into the tables.
    int regra(const char* valor, const QDate& inicio, const QDate& fim, const QList<int>& filiais, const QList<int>& itens) {
        // Both ends are stored at 00:00. A rule ending on 31/01/2024 holds 31/01/2024 00:00, which
        // is earlier than a sale at 10:00 that same day, so tests of the last day depend on how
        // the dates are compared.
        const int r = insere("INSERT INTO qrvPremiacaoIndicacao (vlPremiacao, dtInicio, dtFinal) VALUES (:v, :i, :f) RETURNING idIndicadorPremiacao",
                             {{"v", QVariant::fromValue(m(valor))}, {"i", QDateTime(inicio, QTime(0, 0))}, {"f", QDateTime(fim, QTime(0, 0))}});
        // One link row per branch, and below one per item; an empty list leaves the rule with no
        // link of that kind.
        for (int f : filiais)
            insere("INSERT INTO qrvPremiacaoIndicacaoFilial (idIndicadorPremiacao, idFilial) VALUES (:r, :f) RETURNING idFilialPremiacao",
                   {{"r", r}, {"f", f}});
        for (int i : itens)
            insere("INSERT INTO qrvPremiacaoIndicacaoItem (idIndicadorPremiacao, idItem) VALUES (:r, :i) RETURNING idItemPremiacao",
                   {{"r", r}, {"i", i}});
        return r;
    }
    // An employee; with a branch, a career there (salesperson or not) begun on `inicio`.
    int empregado(const QString& nome, const QString& cpf, int idFilial = 0, int flVenda = 0, const QDate& inicio = QDate(2020, 1, 1)) {
        const int id = insere("INSERT INTO dbFolha.folFuncionario (nmFuncionario, cpf) VALUES (:n, :c) RETURNING idFuncionario",
                              {{"n", nome}, {"c", cpf}});
        // Without a branch no career is written, and flVenda and inicio are ignored.
        if (idFilial) carreira(id, idFilial, flVenda, inicio);
        return id;
    }
    // Adds a career without touching earlier ones, so a second call gives the employee two rows.
    void carreira(int idFuncionario, int idFilial, int flVenda, const QDate& inicio) {
        insere("INSERT INTO dbFolha.folCarreira (idFuncionario, idCargo, idFilial, dtInicio, flVenda) VALUES (:f, 1, :fi, :d, :v) "
               "RETURNING idCarreira",
               {{"f", idFuncionario}, {"fi", idFilial}, {"d", QDateTime(inicio, QTime(0, 0))}, {"v", flVenda}});
    }
    // A branch with an address in `cidade` - CE.
    int filialEm(const QString& nome, const QString& cidadeDaFilial, int ramo = 2) {
        const int f = filial(nome, ramo);
        // The state is created on the first call and reused afterwards, so the branches share one
        // CE row.
        if (!m_ce) m_ce = estado("CE");
        // The inner calls run first: city, district, street, then the branch is updated with the
        // street's key. City and district are new on each call, so two branches in "Fortaleza" get
        // two city rows of the same name.
        altera("tbgFilial", "idFilial", f, {{"idLogradouro", rua("Rua " + nome, bairro("Centro", cidade(cidadeDaFilial, m_ce)))}});
        return f;
    }
    // Key of the state CE, 0 until filialEm() first needs it.
    int m_ce = 0;
};
