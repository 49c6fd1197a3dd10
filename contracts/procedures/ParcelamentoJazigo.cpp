// SPIqrvItemJazigoFilial, SPUqrvItemJazigoFilial, SPDqrvItemJazigoFilial: the plot items a branch
// sells (qrvItemJazigoFilial); SPIqrvParcelamentoJazigo, SPUqrvParcelamentoJazigo,
// SPDqrvParcelamentoJazigo: their installment options (qrvParcelamentoJazigo).
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

using qrv::db::ProcCall;
using qrv::db::Query;
using qrv::db::Signature;
using namespace qrv::db::sig;

namespace {

int conta(qrv::db::Connection& con, const QString& sql, const QVariantMap& parametros) {
    Query q(con);
    q.setSql(sql);
    q.bind(parametros);
    q.open();
    return q.asInteger(QStringLiteral("n"));
}

// The item is an active plot item and the branch exists, and no other row of the branch sells it.
bool ItemDaFilialValido(ProcCall& c, const QVariant& idItemFilial) {
    const QVariantMap p{{QStringLiteral("i"), c.value("@idItem")}, {QStringLiteral("f"), c.value("@idFilial")},
                        {QStringLiteral("k"), idItemFilial.isNull() ? QVariant(0) : idItemFilial}};
    return conta(c.con, QStringLiteral("SELECT COUNT(*) AS n FROM qrvItem WHERE idItem = :i AND flJazigo = 1"), p) > 0 &&
           conta(c.con, QStringLiteral("SELECT COUNT(*) AS n FROM tbgFilial WHERE idFilial = :f"), p) > 0 &&
           conta(c.con,
                 QStringLiteral("SELECT COUNT(*) AS n FROM qrvItemJazigoFilial WHERE idItem = :i AND idFilial = :f "
                                "AND IdItemFilial <> :k"),
                 p) == 0;
}

QRV_PROCEDURE("SPIqrvItemJazigoFilial",
              {{"@IdItemFilial", Int, Out}, {"@idItem", Int}, {"@idFilial", Int}, {"@flAssociado", Bool},
               {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    // Adds plot item @idItem to branch @idFilial. Refuses (@Retorno -1) an item that is not a plot
    // item, an unknown branch, or an item the branch already sells; else returns the key in both.
    if (!ItemDaFilialValido(c, {})) return c.setOutput("@Retorno", -1);
    Query q(c.con);
    q.setSql(QStringLiteral("INSERT INTO qrvItemJazigoFilial (idItem, idFilial, flAssociado) VALUES (:i, :f, :a) "
                            "RETURNING IdItemFilial"));
    q.bind(QStringLiteral("i"), c.value("@idItem"))
        .bind(QStringLiteral("f"), c.value("@idFilial"))
        .bind(QStringLiteral("a"), c.flag("@flAssociado") ? 1 : 0)
        .open();
    const int id = q.asInteger(QStringLiteral("IdItemFilial"));
    c.setOutput("@IdItemFilial", id);
    c.setOutput("@Retorno", id);
});

QRV_PROCEDURE("SPUqrvItemJazigoFilial",
              {{"@IdItemFilial", Int}, {"@idItem", Int}, {"@idFilial", Int}, {"@vlTotal", Money},
               {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    // Changes the item and branch of row @IdItemFilial (the member flag stays); @vlTotal, when sent,
    // is kept as the item's total. Same refusals as the insert, and -1 for a missing row.
    if (!ItemDaFilialValido(c, c.value("@IdItemFilial"))) return c.setOutput("@Retorno", -1);
    Query q(c.con);
    q.setSql(QStringLiteral("UPDATE qrvItemJazigoFilial SET idItem = :i, idFilial = :f, vlTotal = :t "
                            "WHERE IdItemFilial = :k"));
    const int n = q.bind(QStringLiteral("i"), c.value("@idItem"))
                      .bind(QStringLiteral("f"), c.value("@idFilial"))
                      .bind(QStringLiteral("t"), c.isNull("@vlTotal") ? QVariant() : QVariant::fromValue(c.money("@vlTotal")))
                      .bind(QStringLiteral("k"), c.value("@IdItemFilial"))
                      .exec();
    c.setOutput("@Retorno", n > 0 ? c.integer("@IdItemFilial") : -1);
});

QRV_PROCEDURE("SPDqrvItemJazigoFilial", {{"@IdItemFilial", Int}, {"@Retorno", Int, Out}}, [](ProcCall& c) {
    // Deletes row @IdItemFilial. Refuses (-1) a row that still has installment options (sales point
    // at them) or no longer exists.
    const QVariantMap k{{QStringLiteral("k"), c.value("@IdItemFilial")}};
    if (conta(c.con, QStringLiteral("SELECT COUNT(*) AS n FROM qrvParcelamentoJazigo WHERE idItemFilial = :k"), k) > 0)
        return c.setOutput("@Retorno", -1);
    Query q(c.con);
    q.setSql(QStringLiteral("DELETE FROM qrvItemJazigoFilial WHERE IdItemFilial = :k"));
    q.bind(k);
    c.setOutput("@Retorno", q.exec() > 0 ? 1 : -1);
});

// The ten values of an option, in the procedures' order; the parameter is "@" + the column.
const char* const kValoresDaOpcao[] = {"QtdParcela",      "VlParcela",       "vlParcelaDesconto",
                                       "vlEntrada",       "prcJuros",        "vlComissao",
                                       "vlParcelaAntigo", "vlParcelaDescontoAntigo", "vlComissaoAntigo",
                                       "flAVista"};

// The insert names the branch item after the key; the update only the key.
Signature AssinaturaDaOpcao(bool inserindo) {
    Signature s{{QStringLiteral("@idParcelamento"), Int, inserindo ? Out : In}};
    if (inserindo) s.push_back({QStringLiteral("@idItemFilial"), Int, In});
    for (const char* v : kValoresDaOpcao) {
        const QString nome = QStringLiteral("@") + QLatin1String(v);
        const qrv::db::ParamType tipo = nome == QLatin1String("@QtdParcela") ? Int
                                        : nome == QLatin1String("@flAVista") ? Bool
                                                                              : Money;
        s.push_back({nome, tipo, In});
    }
    s.push_back({QStringLiteral("@Retorno"), Int, Out});
    return s;
}

// Binds the ten values; an option needs installments and an installment value above 0, and no
// negative value.
bool VinculaOpcao(ProcCall& c, Query& q) {
    if (c.integer("@QtdParcela") < 1 || c.money("@VlParcela") <= qrv::Money()) return false;
    for (const char* v : kValoresDaOpcao) {
        const QString nome = QStringLiteral("@") + QLatin1String(v);
        QVariant valor;
        if (nome == QLatin1String("@flAVista")) valor = c.flag(nome) ? 1 : 0;
        else if (nome == QLatin1String("@QtdParcela")) valor = c.integer(nome);
        else if (!c.isNull(nome)) {
            if (c.money(nome).isNegative()) return false;
            valor = QVariant::fromValue(c.money(nome));
        }
        q.bind(QLatin1String(v), valor);
    }
    return true;
}

const QString kColunasDaOpcao = QStringLiteral(
    "QtdParcela, VlParcela, vlParcelaDesconto, vlEntrada, prcJuros, vlComissao, VlParcelaAntigo, "
    "vlParcelaDescontoAntigo, vlComissaoAntigo, flAvista");

QRV_PROCEDURE("SPIqrvParcelamentoJazigo", AssinaturaDaOpcao(true), [](ProcCall& c) {
    // Adds an installment option to branch item @idItemFilial. Refuses (-1) a missing branch item or
    // an invalid value (see VinculaOpcao); else returns the key in both outputs.
    if (conta(c.con, QStringLiteral("SELECT COUNT(*) AS n FROM qrvItemJazigoFilial WHERE IdItemFilial = :k"),
              {{QStringLiteral("k"), c.value("@idItemFilial")}}) == 0)
        return c.setOutput("@Retorno", -1);
    Query q(c.con);
    q.setSql(QStringLiteral("INSERT INTO qrvParcelamentoJazigo (idItemFilial, %1) VALUES (:k, :QtdParcela, :VlParcela, "
                            ":vlParcelaDesconto, :vlEntrada, :prcJuros, :vlComissao, :vlParcelaAntigo, "
                            ":vlParcelaDescontoAntigo, :vlComissaoAntigo, :flAVista) RETURNING idParcelamento")
                 .arg(kColunasDaOpcao));
    q.bind(QStringLiteral("k"), c.value("@idItemFilial"));
    if (!VinculaOpcao(c, q)) return c.setOutput("@Retorno", -1);
    q.open();
    const int id = q.asInteger(QStringLiteral("idParcelamento"));
    c.setOutput("@idParcelamento", id);
    c.setOutput("@Retorno", id);
});

QRV_PROCEDURE("SPUqrvParcelamentoJazigo", AssinaturaDaOpcao(false), [](ProcCall& c) {
    // Rewrites the ten values of option @idParcelamento. -1 for an invalid value or a missing option.
    Query q(c.con);
    q.setSql(QStringLiteral("UPDATE qrvParcelamentoJazigo SET QtdParcela = :QtdParcela, VlParcela = :VlParcela, "
                            "vlParcelaDesconto = :vlParcelaDesconto, vlEntrada = :vlEntrada, prcJuros = :prcJuros, "
                            "vlComissao = :vlComissao, VlParcelaAntigo = :vlParcelaAntigo, "
                            "vlParcelaDescontoAntigo = :vlParcelaDescontoAntigo, vlComissaoAntigo = :vlComissaoAntigo, "
                            "flAvista = :flAVista WHERE idParcelamento = :k"));
    q.bind(QStringLiteral("k"), c.value("@idParcelamento"));
    if (!VinculaOpcao(c, q)) return c.setOutput("@Retorno", -1);
    c.setOutput("@Retorno", q.exec() > 0 ? c.integer("@idParcelamento") : -1);
});

QRV_PROCEDURE("SPDqrvParcelamentoJazigo", {{"@idParcelamento", Int}, {"@Retorno", Int, Out}}, [](ProcCall& c) {
    // Deletes option @idParcelamento. -1 when it no longer exists.
    Query q(c.con);
    q.setSql(QStringLiteral("DELETE FROM qrvParcelamentoJazigo WHERE idParcelamento = :k"));
    q.bind(QStringLiteral("k"), c.value("@idParcelamento"));
    c.setOutput("@Retorno", q.exec() > 0 ? 1 : -1);
});

}  // namespace
