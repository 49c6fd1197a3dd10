// The automatic-debit procedures of the four debit banks (BancosDeDebito: the table prefix P):
//   SPIPDebitoArquivoRemessa  queues a movement of a debit ("0" registration, "1" cancellation)
//   SPDPDebitoArquivoRemessa  deletes a movement;  SPDPDebito deletes a debit without movements
// They fail only by raising an error.
#include "banking/CancelamentoDeDebito.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

using qrv::db::DbError;
using qrv::db::ProcCall;
using qrv::db::ProcRegistry;
using qrv::db::Query;
using namespace qrv::db::sig;

namespace {

// Both refusals, a blank code and a debit that does not exist, come before the INSERT, so a
// refused call queues nothing. The caller gets the new movement's key in @idDebitoArquivoRemessa.
void incluiMovimentoDeDebito(ProcCall& c, const QString& prefixo) {
    const QString movimento = c.str("@cdMovimento").trimmed();
    if (movimento.isEmpty()) throw DbError(QStringLiteral("Informe o código do movimento do débito."));
    Query existe(c.con);
    // A table name cannot be a bound parameter, so the prefix is placed in the text with arg while
    // the key is bound.
    existe.setSql(QStringLiteral("SELECT idDebito FROM %1Debito WHERE idDebito = :d").arg(prefixo));
    existe.bind(QStringLiteral("d"), c.integer("@idDebito")).open();
    if (existe.isEmpty()) throw DbError(QStringLiteral("Débito %1 não encontrado.").arg(c.integer("@idDebito")));
    Query q(c.con);
    q.setSql(QStringLiteral("INSERT INTO %1DebitoArquivoRemessa (idDebito, idArquivoRemessa, cdMovimento, dtMovimento, "
                            "idUsuarioMovimento) VALUES (:d, :a, :m, :t, :u) RETURNING idDebitoArquivoRemessa")
                 .arg(prefixo));
    // A Null @dtMovimento is bound as an empty QVariant, so the column stays without a date
    // instead of receiving one converted from nothing.
    q.bind(QStringLiteral("d"), c.integer("@idDebito"))
        .bind(QStringLiteral("a"), c.value("@idArquivoRemessa"))
        .bind(QStringLiteral("m"), movimento)
        .bind(QStringLiteral("t"), c.isNull("@dtMovimento") ? QVariant() : QVariant(c.dateTime("@dtMovimento")))
        .bind(QStringLiteral("u"), c.value("@idUsuarioMovimento"));
    // The INSERT is opened like a SELECT because RETURNING makes it yield a row, from which the
    // next line reads the key.
    q.open();
    c.setOutput("@idDebitoArquivoRemessa", q.asInteger(QStringLiteral("idDebitoArquivoRemessa")));
    c.setOutput("@Retorno", 1);
}

// The number of rows deleted is not looked at: a movement that is already gone also ends with
// @Retorno 1.
void excluiMovimentoDeDebito(ProcCall& c, const QString& prefixo) {
    Query q(c.con);
    q.setSql(QStringLiteral("DELETE FROM %1DebitoArquivoRemessa WHERE idDebitoArquivoRemessa = :id").arg(prefixo));
    q.bind(QStringLiteral("id"), c.integer("@idDebitoArquivoRemessa")).exec();
    c.setOutput("@Retorno", 1);
}

// A debit goes only without movements: one the bank may know is cancelled, never deleted.
void excluiDebito(ProcCall& c, const QString& prefixo) {
    const int id = c.integer("@idDebito");
    Query mov(c.con);
    // COUNT(*) yields one row even when there are no movements, so Qtd can be read without an
    // isEmpty test.
    mov.setSql(QStringLiteral("SELECT COUNT(*) AS Qtd FROM %1DebitoArquivoRemessa WHERE idDebito = :d").arg(prefixo));
    mov.bind(QStringLiteral("d"), id).open();
    // A single movement is enough to refuse, whatever its code and whether or not it has an
    // idArquivoRemessa.
    if (mov.asInteger(QStringLiteral("Qtd")) > 0)
        throw DbError(QStringLiteral("O débito %1 tem movimentos de remessa e não pode ser excluído.").arg(id));
    Query q(c.con);
    q.setSql(QStringLiteral("DELETE FROM %1Debito WHERE idDebito = :d").arg(prefixo));
    q.bind(QStringLiteral("d"), id).exec();
    c.setOutput("@Retorno", 1);
}

bool registraBancos() {
    for (const qrv::boleto::BancoDeDebito& banco : qrv::boleto::BancosDeDebito()) {
        // Each lambda below captures its own copy of the prefix, because the procedures are called
        // long after this loop has ended.
        const QString prefixo = banco.prefixo;
        // The prefix goes into the middle of the name: a prefix "abc" would give
        // SPIabcDebitoArquivoRemessa, working on abcDebito and abcDebitoArquivoRemessa.
        ProcRegistry::add(QStringLiteral("SPI%1DebitoArquivoRemessa").arg(prefixo),
                          {{"@idDebitoArquivoRemessa", Int, InOut}, {"@idDebito", Int, In}, {"@idArquivoRemessa", Int, In},
                           {"@cdMovimento", Str, In, 1}, {"@dtMovimento", DateTime, In}, {"@idUsuarioMovimento", Int, In},
                           {"@Retorno", Int, InOut}},
                          [prefixo](ProcCall& c) { incluiMovimentoDeDebito(c, prefixo); });
        ProcRegistry::add(QStringLiteral("SPD%1DebitoArquivoRemessa").arg(prefixo),
                          {{"@idDebitoArquivoRemessa", Int, In}, {"@Retorno", Int, InOut}},
                          [prefixo](ProcCall& c) { excluiMovimentoDeDebito(c, prefixo); });
        ProcRegistry::add(QStringLiteral("SPD%1Debito").arg(prefixo), {{"@idDebito", Int, In}, {"@Retorno", Int, InOut}},
                          [prefixo](ProcCall& c) { excluiDebito(c, prefixo); });
    }
    return true;
}
// The constant exists for its initializer, which registers the procedures during static
// initialization. BancosDeDebito() and the registry must therefore be usable that early, as C++
// fixes no order between translation units.
[[maybe_unused]] const bool kBancosRegistrados = registraBancos();

}  // namespace
