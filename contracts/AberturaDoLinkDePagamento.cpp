/*
 * Keeps one registered callback and calls it with a request filled from a single database row. The
 * contract and the sale function each run their own SELECT, shaped alike so that
 * abreLinkDePagamento can read either. Without a callback, or when the key finds no row, nothing
 * opens and no message is given.
 */
#include "contracts/AberturaDoLinkDePagamento.h"

#include "app/uDM.h"
#include "platform/db/Query.h"

#include <QRegularExpression>

namespace qrv::contratos {

namespace {

// A static inside a function is created on the first call, so another source file can register
// during static initialisation whatever order the files are initialised in.
std::function<void(const PedidoDeLinkDePagamento&)>& aberturaRegistrada() {
    static std::function<void(const PedidoDeLinkDePagamento&)> abre;
    return abre;
}

// `q` holds cdCodigo, nmPessoa, dsEmail, flPessoaFisica, cdCPF and cdCNPJ of one row.
void abreLinkDePagamento(db::Query& q, const QString& rotulo, qint64 idContrato, qint64 idVenda, bool flManutencao) {
    // The test below must precede the call, since calling an empty std::function throws
    // std::bad_function_call.
    const auto& abre = aberturaRegistrada();
    if (!abre || q.eof()) return;
    PedidoDeLinkDePagamento pedido;
    pedido.rotulo = rotulo;
    pedido.codigo = q.asString(QStringLiteral("cdCodigo")).trimmed();
    pedido.cliente = q.asString(QStringLiteral("nmPessoa")).trimmed();
    pedido.email = q.asString(QStringLiteral("dsEmail")).trimmed();
    // The contract register gives a legal-person holder no number; the sale register the buyer's CNPJ.
    if (q.asFlag(QStringLiteral("flPessoaFisica")))
        pedido.documento = q.asString(QStringLiteral("cdCPF")).remove(QRegularExpression(QStringLiteral("\\D")));
    else if (idVenda > 0)
        pedido.documento = q.asString(QStringLiteral("cdCNPJ")).trimmed();
    pedido.flManutencao = flManutencao;
    pedido.idContrato = idContrato;
    pedido.idVenda = idVenda;
    // The request is a local passed by reference, so a callback that needs it after returning must
    // copy it.
    abre(pedido);
}

// Continues a SELECT list already opened by the caller. %1 must bring a table with the alias R and
// %2 its person column. The left joins keep the row when the person has only one of the two
// registers.
const QString kColunasDaPessoaLink = QStringLiteral(
    "P.nmPessoa, P.dsEmail, P.flPessoaFisica, PF.cdCPF, PJ.cdCNPJ FROM %1 "
    "JOIN tbgPessoa P ON P.idPessoa = R.%2 LEFT JOIN tbgPessoaFisica PF ON PF.idPessoa = P.idPessoa "
    "LEFT JOIN tbgPessoaJuridica PJ ON PJ.idPessoa = P.idPessoa ");

}  // namespace

// The returned true lets a static variable's initialiser make the call.
bool RegistraAberturaDoLinkDePagamento(std::function<void(const PedidoDeLinkDePagamento&)> abre) {
    aberturaRegistrada() = std::move(abre);
    return true;
}

bool LinkDePagamentoDisponivel() { return static_cast<bool>(aberturaRegistrada()); }

// The 0 passed as idVenda marks the request as a contract's and keeps the CNPJ branch from being
// taken.
void AbreLinkDePagamentoDoContrato(qint64 idContrato, bool flManutencao) {
    db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT R.cdContrato AS cdCodigo, ") +
             kColunasDaPessoaLink.arg(QStringLiteral("qrvContrato R"), QStringLiteral("idPessoa")) +
             QStringLiteral("WHERE R.idContrato = :k"));
    q.bind(QStringLiteral("k"), idContrato).open();
    abreLinkDePagamento(q, QStringLiteral("Contrato: "), idContrato, 0, flManutencao);
}

void AbreLinkDePagamentoDaVenda(qint64 idVenda) {
    db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT R.cdVenda AS cdCodigo, ") +
             kColunasDaPessoaLink.arg(QStringLiteral("qrvVenda R"), QStringLiteral("idPessoaCompra")) +
             QStringLiteral("WHERE R.idVenda = :k"));
    q.bind(QStringLiteral("k"), idVenda).open();
    abreLinkDePagamento(q, QStringLiteral("Venda: "), 0, idVenda, false);
}

}  // namespace qrv::contratos
