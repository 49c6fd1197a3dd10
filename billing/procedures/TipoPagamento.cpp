// The payment types: SPIqrvTipoPagamento, SPUqrvTipoPagamento, SPDqrvTipoPagamento.
// Writes one qrvTipoPagamento row; takes no lock: the unique index on idFormaPagamento settles two
// workstations saving the same form at once (the second is refused with the register's message).
// Returns the key (insert) or 1 in @Retorno, -1 when the form is missing or the row is not there.
#include "registers/procedures/ApoioEstrutura.h"

using namespace qrv::db;
using namespace qrv::registers::estrutura;
using namespace qrv::db::sig;

namespace {

const QString kIndiceTipoPagamento = QStringLiteral("uqTipoPagamentoForma");
const QString kFormaJaCadastrada =
    QString::fromUtf8("A Forma de Pagamento Já se Encontra Cadastrada. Localize a na aba anterior!");

Signature AssinaturaDoTipoPagamento(ParamDir chave) {
    return {{"@idTipoPagamento", Int, chave}, {"@idFormaPagamento", Int, In}, {"@flAvista", Bool, In}, {"@Retorno", Int, Out}};
}

// The server names the index in its refusal; the embedded database names the column of a plain index.
template <typename Escrita>
void RecusaFormaRepetida(Escrita escrita) {
    try {
        escrita();
    } catch (const Recusa&) {
        throw;
    } catch (const DbError& e) {
        if (e.message().contains(QStringLiteral("qrvTipoPagamento.idFormaPagamento"), Qt::CaseInsensitive)) throw Recusa(kFormaJaCadastrada);
        throw;
    }
}

bool FormaDoTipoInformada(const ProcCall& c) {
    return !c.isNull(QStringLiteral("@idFormaPagamento")) && c.integer(QStringLiteral("@idFormaPagamento")) > 0;
}

}  // namespace

QRV_PROCEDURE("SPIqrvTipoPagamento", AssinaturaDoTipoPagamento(Out), [](ProcCall& c) {
    if (!FormaDoTipoInformada(c)) return recusa(c);
    Query q(c.con);
    q.setSql(QStringLiteral("INSERT INTO qrvTipoPagamento (idFormaPagamento, flAvista) VALUES (:f, :av) RETURNING idTipoPagamento"));
    q.bind(QStringLiteral("f"), c.integer(QStringLiteral("@idFormaPagamento")))
        .bind(QStringLiteral("av"), flag(c, QStringLiteral("@flAvista")));
    RecusaFormaRepetida([&] { insereComChave(c, q, QStringLiteral("idTipoPagamento"), kIndiceTipoPagamento, kFormaJaCadastrada); });
});

QRV_PROCEDURE("SPUqrvTipoPagamento", AssinaturaDoTipoPagamento(In), [](ProcCall& c) {
    if (!FormaDoTipoInformada(c)) return recusa(c);
    Query q(c.con);
    q.setSql(QStringLiteral("UPDATE qrvTipoPagamento SET idFormaPagamento = :f, flAvista = :av WHERE idTipoPagamento = :id"));
    q.bind(QStringLiteral("f"), c.integer(QStringLiteral("@idFormaPagamento")))
        .bind(QStringLiteral("av"), flag(c, QStringLiteral("@flAvista")))
        .bind(QStringLiteral("id"), c.integer(QStringLiteral("@idTipoPagamento")));
    RecusaFormaRepetida([&] { altera(c, q, kIndiceTipoPagamento, kFormaJaCadastrada); });
});

QRV_PROCEDURE("SPDqrvTipoPagamento", {{"@idTipoPagamento", Int, In}, {"@Retorno", Int, Out}},
              [](ProcCall& c) { excluiLinha(c, QStringLiteral("qrvTipoPagamento"), QStringLiteral("idTipoPagamento")); });
