// SPITbgPagamento, SPItbgPagamentoDoc3, SPITbgFaturaPagamento, SPIfinPagamento,
// SPIfinFaturaPagamento: what a write-off records of how it was paid: the payment with its documents
// and the invoices it paid (tbgPagamento, tbgPagamentoDoc, tbgFaturaPagamento), and the typed
// payments with their shares of each invoice (finPagamento, finFaturaPagamento).
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "records/Coluna.h"

using qrv::db::ProcCall;
using qrv::db::Query;
using qrv::registros::ExisteLinha;
using namespace qrv::db::sig;

namespace {

bool ValorDaBaixaValido(const ProcCall& c, const char* nome) {
    return !c.isNull(QLatin1String(nome)) && c.money(QLatin1String(nome)) >= qrv::Money();
}

// A text parameter within `largura`, Null when blank.
QVariant TextoOpcionalDaBaixa(const ProcCall& c, const char* nome, int largura) {
    const QString t = c.str(QLatin1String(nome)).trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t.left(largura));
}

QRV_PROCEDURE("SPITbgPagamento",
              {{"@idPagamento", Int, Out}, {"@dtPagamento", DateTime}, {"@vlPagamento", Money}, {"@idUsuario", Int},
               {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    // Writes a payment. Refused (-1) without a date or with a negative value; else @Retorno and
    // @idPagamento the new key.
    if (c.isNull("@dtPagamento") || !ValorDaBaixaValido(c, "@vlPagamento")) return c.setOutput("@Retorno", -1);
    Query q(c.con);
    q.setSql(QStringLiteral("INSERT INTO tbgPagamento (dtPagamento, vlPagamento, idUsuario) VALUES (:d, :v, :u) "
                            "RETURNING idPagamento"));
    q.bind(QStringLiteral("d"), c.value("@dtPagamento"))
        .bind(QStringLiteral("v"), QVariant::fromValue(c.money("@vlPagamento")))
        .bind(QStringLiteral("u"), c.value("@idUsuario"))
        .open();
    c.setOutput("@idPagamento", q.asInteger(QStringLiteral("idPagamento")));
    c.setOutput("@Retorno", q.asInteger(QStringLiteral("idPagamento")));
});

QRV_PROCEDURE("SPItbgPagamentoDoc3",
              {{"@idPagamentoDoc", Int, Out}, {"@idPagamento", Int}, {"@idFormaPagamento", Int}, {"@vlPagamento", Money},
               {"@dsObservacoes", Str, In, 100}, {"@idBancoDeposito", Int}, {"@dtDeposito", DateTime},
               {"@nmDepositante", Str, In, 60}, {"@cdAUT", Str, In, 6}, {"@cd4DigitosCartao", Str, In, 4},
               {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    // Writes one document of the payment @idPagamento. Refused (-1) for a payment that does not
    // exist, a form outside 1 to 5, a negative value or observations over 100 characters; else
    // @Retorno and @idPagamentoDoc the new key. Blank depositor, code and digits are stored Null.
    const int forma = c.integer("@idFormaPagamento");
    if (!ExisteLinha(c.con, QStringLiteral("SELECT 1 FROM tbgPagamento WHERE idPagamento = :id"), c.value("@idPagamento")) ||
        forma < 1 || forma > 5 || !ValorDaBaixaValido(c, "@vlPagamento") || c.str("@dsObservacoes").size() > 100)
        return c.setOutput("@Retorno", -1);
    Query q(c.con);
    q.setSql(QStringLiteral("INSERT INTO tbgPagamentoDoc (idPagamento, idFormaPagamento, vlPagamento, dsObservacoes, "
                            "idBancoDeposito, dtDeposito, nmDepositante, cdAUT, cd4DigitosCartao) "
                            "VALUES (:p, :fo, :v, :o, :b, :d, :n, :a, :c) RETURNING idPagamentoDoc"));
    q.bind(QStringLiteral("p"), c.value("@idPagamento"))
        .bind(QStringLiteral("fo"), forma)
        .bind(QStringLiteral("v"), QVariant::fromValue(c.money("@vlPagamento")))
        .bind(QStringLiteral("o"), c.value("@dsObservacoes"))
        .bind(QStringLiteral("b"), c.integer("@idBancoDeposito") > 0 ? c.value("@idBancoDeposito") : QVariant())
        .bind(QStringLiteral("d"), c.value("@dtDeposito"))
        .bind(QStringLiteral("n"), TextoOpcionalDaBaixa(c, "@nmDepositante", 60))
        .bind(QStringLiteral("a"), TextoOpcionalDaBaixa(c, "@cdAUT", 6))
        .bind(QStringLiteral("c"), TextoOpcionalDaBaixa(c, "@cd4DigitosCartao", 4))
        .open();
    c.setOutput("@idPagamentoDoc", q.asInteger(QStringLiteral("idPagamentoDoc")));
    c.setOutput("@Retorno", q.asInteger(QStringLiteral("idPagamentoDoc")));
});

QRV_PROCEDURE("SPITbgFaturaPagamento", {{"@idFatura", Int}, {"@idPagamento", Int}, {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    // Links the invoice to the payment. @Retorno 1; -1 when either is missing or the link exists.
    if (!ExisteLinha(c.con, QStringLiteral("SELECT 1 FROM cntFatura WHERE idFatura = :id"), c.value("@idFatura")) ||
        !ExisteLinha(c.con, QStringLiteral("SELECT 1 FROM tbgPagamento WHERE idPagamento = :id"), c.value("@idPagamento")))
        return c.setOutput("@Retorno", -1);
    Query ja(c.con);
    ja.setSql(QStringLiteral("SELECT 1 FROM tbgFaturaPagamento WHERE idFatura = :f AND idPagamento = :p"));
    ja.bind(QStringLiteral("f"), c.value("@idFatura")).bind(QStringLiteral("p"), c.value("@idPagamento")).open();
    if (!ja.isEmpty()) return c.setOutput("@Retorno", -1);
    Query q(c.con);
    q.setSql(QStringLiteral("INSERT INTO tbgFaturaPagamento (idFatura, idPagamento) VALUES (:f, :p)"));
    q.bind(QStringLiteral("f"), c.value("@idFatura")).bind(QStringLiteral("p"), c.value("@idPagamento")).exec();
    c.setOutput("@Retorno", 1);
});

QRV_PROCEDURE("SPIfinPagamento",
              {{"@idPagamento", Int, Out}, {"@dtPagamento", DateTime}, {"@vlPagamento", Money}, {"@idUsuario", Int},
               {"@idTipoPagamento", Int}, {"@dsPagamento", Str, In, 50}, {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    // Writes a typed payment. Refused (-1) without a date, with a negative value, an unknown type or
    // a description over 50 characters; else @Retorno and @idPagamento the new key.
    if (c.isNull("@dtPagamento") || !ValorDaBaixaValido(c, "@vlPagamento") || c.str("@dsPagamento").size() > 50 ||
        !ExisteLinha(c.con, QStringLiteral("SELECT 1 FROM finTipoPagamento WHERE idTipoPagamento = :id"),
                     c.value("@idTipoPagamento")))
        return c.setOutput("@Retorno", -1);
    Query q(c.con);
    q.setSql(QStringLiteral("INSERT INTO finPagamento (dtPagamento, vlPagamento, idUsuario, idTipoPagamento, dsPagamento) "
                            "VALUES (:d, :v, :u, :t, :ds) RETURNING idPagamento"));
    q.bind(QStringLiteral("d"), c.value("@dtPagamento"))
        .bind(QStringLiteral("v"), QVariant::fromValue(c.money("@vlPagamento")))
        .bind(QStringLiteral("u"), c.value("@idUsuario"))
        .bind(QStringLiteral("t"), c.value("@idTipoPagamento"))
        .bind(QStringLiteral("ds"), c.value("@dsPagamento"))
        .open();
    c.setOutput("@idPagamento", q.asInteger(QStringLiteral("idPagamento")));
    c.setOutput("@Retorno", q.asInteger(QStringLiteral("idPagamento")));
});

QRV_PROCEDURE("SPIfinFaturaPagamento",
              {{"@idFaturaPagamento", Int, InOut}, {"@idFatura", Int}, {"@idPagamento", Int}, {"@vlPago", Money},
               {"@idEstorno", Int}, {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    // Writes the share @vlPago of the typed payment @idPagamento allotted to the invoice. Refused
    // (-1) when either is missing or the share is not above 0; else @Retorno and
    // @idFaturaPagamento the new key.
    if (!ExisteLinha(c.con, QStringLiteral("SELECT 1 FROM cntFatura WHERE idFatura = :id"), c.value("@idFatura")) ||
        !ExisteLinha(c.con, QStringLiteral("SELECT 1 FROM finPagamento WHERE idPagamento = :id"), c.value("@idPagamento")) ||
        c.isNull("@vlPago") || c.money("@vlPago") <= qrv::Money())
        return c.setOutput("@Retorno", -1);
    Query q(c.con);
    q.setSql(QStringLiteral("INSERT INTO finFaturaPagamento (idFatura, idPagamento, vlPago, idEstorno) "
                            "VALUES (:f, :p, :v, :e) RETURNING idFaturaPagamento"));
    q.bind(QStringLiteral("f"), c.value("@idFatura"))
        .bind(QStringLiteral("p"), c.value("@idPagamento"))
        .bind(QStringLiteral("v"), QVariant::fromValue(c.money("@vlPago")))
        .bind(QStringLiteral("e"), c.value("@idEstorno"))
        .open();
    c.setOutput("@idFaturaPagamento", q.asInteger(QStringLiteral("idFaturaPagamento")));
    c.setOutput("@Retorno", q.asInteger(QStringLiteral("idFaturaPagamento")));
});

}  // namespace
