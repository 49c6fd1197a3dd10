#pragma once
// A database with what a slip is made from: the server's clock, a logged-in user, a payer's street,
// invoices, the slip settings of each account, and helpers that write slips and movements directly
// for the cancellation tables.
#include "platform/db/Dialect.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "support/DuasConexoes.h"
#include "support/TesteComBanco.h"

#include <QDate>
#include <chrono>
#include <functional>
#include <thread>

class BoletosDeTeste : public TesteComBanco {
protected:
    static constexpr int kUsuario = 7;
    const QDateTime kAgora{QDate(2025, 3, 1), QTime(10, 30)};

    void SetUp() override {
        TesteComBanco::SetUp();
        defineAgora(kAgora);
        local->idUsuario = kUsuario;
        const int estado = insere("INSERT INTO tbgEstado (sgEstado, nmEstado) VALUES ('SP', 'São Paulo') RETURNING idEstado", {});
        const int cidade = insere("INSERT INTO tbgCidade (nmCidade, idEstado) VALUES ('Campinas', :e) RETURNING idCidade",
                                  {{"e", estado}});
        idBairro = insere("INSERT INTO tbgBairro (nmBairro, idCidade) VALUES ('Centro', :c) RETURNING idBairro",
                          {{"c", cidade}});
        idLogradouro = logradouro("12345-678");
        parametro(QStringLiteral("BOLETO - CEP Padrão do Pagador"), "01001-000");
        parametro(QStringLiteral("BOLETO - UF Padrão do Pagador"), "RJ");
    }

    int insere(const QString& sql, const QVariantMap& valores) {
        qrv::db::Query q(con());
        q.setSql(sql);
        q.bind(valores).open();
        return q.value(0).toInt();
    }
    void executa(const QString& sql, const QVariantMap& valores = {}) {
        qrv::db::Query q(con());
        q.setSql(sql);
        q.bind(valores).exec();
    }
    int conta(const QString& sql, const QVariantMap& valores = {}) { return valor(sql, valores).toInt(); }

    int logradouro(const QString& cep) {
        return insere("INSERT INTO tbgLogradouro (nmLogradouro, idBairro, cdCEP) VALUES ('Rua das Acácias', :b, :c) "
                      "RETURNING idLogradouro",
                      {{"b", idBairro}, {"c", cep}});
    }
    int fatura(qint64 centavos, const QDate& vencimento) {
        return insere("INSERT INTO cntFatura (idContrato, cdReferencia, dtVencimento, vlFatura, idTipoFatura) "
                      "VALUES (1, :r, :v, :valor, 10) RETURNING idFatura",
                      {{"r", vencimento.toString("MM/yyyy")},
                       {"v", QDateTime(vencimento, QTime(0, 0))},
                       {"valor", QVariant::fromValue(qrv::Money::fromCents(centavos))}});
    }
    void parametro(const QString& nome, const QString& texto) {
        executa("INSERT INTO cntParametro (nmParametro, vlTexto) VALUES (:n, :t)", {{"n", nome}, {"t", texto}});
    }
    void parametroReal(const QString& nome, double v) {
        executa("INSERT INTO cntParametro (nmParametro, vlReal) VALUES (:n, :v)", {{"n", nome}, {"v", v}});
    }
    // The parameter row `id` with `coluna` set to `v`: written with its own key (the sequence of the
    // other rows then passes it) or, when a row already has that key, updated.
    void parametroPorId(int id, const QString& coluna, const QVariant& v) {
        if (conta("SELECT COUNT(*) FROM cntParametro WHERE idParametro = :i", {{"i", id}}) == 0) {
            executa(QStringLiteral("INSERT INTO cntParametro (idParametro, %1) VALUES (:i, :v)").arg(coluna), {{"i", id}, {"v", v}});
            const QString acerto = qrv::db::Dialect(con()).keySequenceCatchUp("cntParametro", "idParametro");
            if (!acerto.isEmpty()) valor(acerto);
        } else {
            executa(QStringLiteral("UPDATE cntParametro SET %1 = :v WHERE idParametro = :i").arg(coluna), {{"i", id}, {"v", v}});
        }
    }
    // The concession contract 1, to which fatura() attaches its maintenance invoices.
    void contratoDasFaturas() {
        if (conta("SELECT COUNT(*) FROM qrvContrato WHERE idContrato = 1") > 0) return;
        executa("INSERT INTO qrvContrato (idContrato, cdContrato) VALUES (1, 1)");
        const QString acerto = qrv::db::Dialect(con()).keySequenceCatchUp("qrvContrato", "idContrato");
        if (!acerto.isEmpty()) valor(acerto);
    }
    // The settings rows of one account under `prefixo`.
    void configuraConta(const QString& prefixo, const QString& agencia, const QString& contaCedente,
                        const QString& carteira, const QString& convenio = {}) {
        const auto p = [&](const char* campo, const QString& v) { parametro(prefixo + " - " + campo, v); };
        p("Local de Pagamento", "Pagável em qualquer banco");
        p("Cedente", "Cemitério São João Ltda");
        p("CNPJ do Cedente", "11.222.333/0001-81");
        p("Cód. Agência", agencia);
        p("Conta do Cedente", contaCedente);
        p("Endereço Cedente", "Av. Brasil, 100");
        p("Espécie Doc.", "DM");
        parametroReal(prefixo + " - Num. Espécie Doc.", 2);
        p("Aceite", "N");
        p("Carteira", carteira);
        if (!convenio.isEmpty()) p("Convênio", convenio);
        for (int i = 1; i <= 6; ++i) p(QStringLiteral("Instrucoes%1").arg(i).toUtf8().constData(),
                                       QStringLiteral("Instrução %1 da conta").arg(i));
    }

    // A slip row of `tabela` for a new invoice, printed or not; its key.
    int boleto(const QString& tabela, bool impresso) {
        const int f = fatura(10000, QDate(2025, 4, 10));
        return insere(QStringLiteral("INSERT INTO %1 (idFatura, nnNossoNumero, flImpresso%2) VALUES (:f, '1', :i%3) "
                                     "RETURNING idBoleto")
                          .arg(tabela, tabela == "finBoleto" ? ", idBanco" : "", tabela == "finBoleto" ? ", 26" : ""),
                      {{"f", f}, {"i", impresso ? 1 : 0}});
    }
    // A movement of the slip; idArquivoRemessa Null while it waits for a file.
    void movimento(const QString& tabela, int idBoleto, const QString& codigo, const QVariant& idArquivo) {
        executa(QStringLiteral("INSERT INTO %1ArquivoRemessa (idBoleto, idArquivoRemessa, cdMovimento, dtMovimento) "
                               "VALUES (:b, :a, :c, :d)")
                    .arg(tabela),
                {{"b", idBoleto}, {"a", idArquivo}, {"c", codigo}, {"d", kAgora}});
    }

    // Two workstations at once (teste::emDuasConexoes) on this database: the failures of each.
    void emDuasConexoes(const std::function<void(qrv::db::Connection&, int)>& trabalho, QString falhas[2]) {
        const auto f = teste::emDuasConexoes(banco->alvo(), trabalho);
        falhas[0] = f[0];
        falhas[1] = f[1];
    }

    // A write of the remittance run, outside the program, not yet committed in `arquivo` while a clerk's
    // `trabalho` runs on a connection of its own; the run commits once the clerk waits for a lock it
    // holds (on the server; the embedded database lets one writer at a time in, so there the clerk
    // waits to begin). What the clerk's work raised, empty when nothing.
    QString enquantoARemessaGrava(qrv::db::Transaction& arquivo, const std::function<void(qrv::db::Connection&)>& trabalho) {
        QString falha;
        std::thread caixa([&] {
            qrv::db::Connection c;
            if (!c.open(banco->alvo(), &falha)) return;
            try {
                trabalho(c);
            } catch (const std::exception& e) {
                falha = QString::fromUtf8(e.what());
            }
        });
        if (con().backend() == qrv::db::Backend::PostgreSQL) {
            for (int i = 0; i < 500 && conta("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() "
                                             "AND wait_event_type = 'Lock'") == 0;
                 ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        arquivo.commit();
        caixa.join();
        return falha;
    }

    int idBairro = 0;
    int idLogradouro = 0;
};
