// SPUqrvContratoTransferencia, SPIqrvTransferenciaConcessao, SPIqrvHerdeirosTransferencia: the
// transfer of a concession to a new holder (qrvContrato, qrvTransferenciaConcessao,
// qrvHerdeirosTransferencia). Each refuses with -1 in @Retorno; the caller's transaction then rolls
// the whole transfer back.
#include "records/qrvContrato.h"
#include "platform/core/DocumentosBr.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

using qrv::db::Connection;
using qrv::db::ProcCall;
using qrv::db::Query;
using namespace qrv::db::sig;

namespace {

// A text parameter trimmed, Null when blank.
QVariant texto(const ProcCall& c, const char* parametro) {
    const QString t = c.str(QLatin1String(parametro)).trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t);
}

// The trimmed texts fit their columns (a longer text is refused, never cut).
bool cabem(const ProcCall& c, std::initializer_list<std::pair<const char*, int>> larguras) {
    for (const auto& [parametro, largura] : larguras)
        if (texto(c, parametro).toString().size() > largura) return false;
    return true;
}

bool existe(Connection& con, const QString& sql, const QVariantMap& valores) {
    Query q(con);
    q.setSql(sql);
    q.bind(valores);
    q.open();
    return !q.isEmpty();
}

QRV_PROCEDURE("SPUqrvContratoTransferencia",
              {{"@idContrato", Int},
               {"@idPessoa", Int},
               {"@nmPai", Str, In, 50},
               {"@nmMae", Str, In, 50},
               {"@idLogradouro", Int},
               {"@nnEndereco", Str, In, 5},
               {"@dsComplementoEndereco", Str, In, 100},
               {"@idUsuario", Int},
               {"@flPessoaFisica", Bool},
               {"@dsPontoRefEndereco", Str, In, 80},
               {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    // Writes the new holder, the parents' names and the residence address on the contract, with the
    // change date and user; the row stays locked until the caller's transaction ends, so a second
    // transfer of the contract waits for this one. Re-checks that the holder exists as the kind
    // given and is alive, that the street exists and that the texts fit. @Retorno 1, or -1.
    const bool fisica = c.flag("@flPessoaFisica");
    const bool valido =
        cabem(c, {{"@nmPai", 50}, {"@nmMae", 50}, {"@nnEndereco", 5}, {"@dsComplementoEndereco", 100},
                  {"@dsPontoRefEndereco", 80}}) &&
        existe(c.con,
               QStringLiteral("SELECT 1 FROM tbgPessoa P LEFT JOIN tbgPessoaFisica PF ON PF.idPessoa = P.idPessoa "
                              "WHERE P.idPessoa = :p AND P.flPessoaFisica = :f AND PF.dtFalecimento IS NULL"),
               {{"p", c.value("@idPessoa")}, {"f", fisica ? 1 : 0}}) &&
        existe(c.con, QStringLiteral("SELECT 1 FROM tbgLogradouro WHERE idLogradouro = :l"),
               {{"l", c.value("@idLogradouro")}}) &&
        !texto(c, "@nnEndereco").isNull();
    if (!valido) return c.setOutput("@Retorno", -1);
    Query q(c.con);
    q.setSql(QStringLiteral(
        "UPDATE qrvContrato SET idPessoa = :p, nmPai = :pai, nmMae = :mae, idLogradouro = :l, nnEndereco = :n, "
        "dsComplementoEndereco = :comp, dsPontoRefEndereco = :ref, dtAlteracao = GETDATE(), idUsuarioAlteracao = :u "
        "WHERE idContrato = :id"));
    q.bind(QStringLiteral("p"), c.value("@idPessoa"))
        .bind(QStringLiteral("pai"), fisica ? texto(c, "@nmPai") : QVariant())
        .bind(QStringLiteral("mae"), fisica ? texto(c, "@nmMae") : QVariant())
        .bind(QStringLiteral("l"), c.value("@idLogradouro"))
        .bind(QStringLiteral("n"), texto(c, "@nnEndereco"))
        .bind(QStringLiteral("comp"), texto(c, "@dsComplementoEndereco"))
        .bind(QStringLiteral("ref"), texto(c, "@dsPontoRefEndereco"))
        .bind(QStringLiteral("u"), c.value("@idUsuario"))
        .bind(QStringLiteral("id"), c.value("@idContrato"));
    c.setOutput("@Retorno", q.exec() == 1 ? 1 : -1);
});

QRV_PROCEDURE("SPIqrvTransferenciaConcessao",
              {{"@idTransferencia", Int, Out},
               {"@idPessoaAnterior", Int},
               {"@idPessoaNova", Int},
               {"@idLogradouroAnterior", Int},
               {"@idLogradouroNovo", Int},
               {"@idUsuario", Int},
               {"@idContrato", Int},
               {"@flEmVida", Bool},
               {"@nnEnderecoAnterior", Str, In, 5},
               {"@nnEnderecoNovo", Str, In, 5},
               {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    // Appends the transfer row of an existing contract, stamped with the server's time and whether
    // it was made in life, with the house numbers of both streets (the term prints them; the contract
    // keeps only its current address). Re-checks that the contract now names the new holder and
    // street (its transfer update ran first) and that the numbers fit. Returns the key in
    // @idTransferencia and @Retorno (-1: refused).
    if (!cabem(c, {{"@nnEnderecoAnterior", 5}, {"@nnEnderecoNovo", 5}}) ||
        !existe(c.con,
                QStringLiteral("SELECT 1 FROM qrvContrato WHERE idContrato = :c AND idPessoa = :p AND idLogradouro = :l"),
                {{"c", c.value("@idContrato")}, {"p", c.value("@idPessoaNova")}, {"l", c.value("@idLogradouroNovo")}}))
        return c.setOutput("@Retorno", -1);
    const auto chaveOuNulo = [&c](const char* p) { return c.integer(QLatin1String(p)) > 0 ? c.value(QLatin1String(p)) : QVariant(); };
    Query q(c.con);
    q.setSql(QStringLiteral(
        "INSERT INTO qrvTransferenciaConcessao (idContrato, idPessoaAnterior, idPessoaNova, idLogradouroAnterior, "
        "idLogradouroNovo, nnEnderecoAnterior, nnEnderecoNovo, flEmVida, idUsuario, dtRegistro) "
        "VALUES (:c, :pa, :pn, :la, :ln, :na, :nn, :v, :u, GETDATE()) RETURNING idTransferencia"));
    q.bind(QStringLiteral("c"), c.value("@idContrato"))
        .bind(QStringLiteral("pa"), chaveOuNulo("@idPessoaAnterior"))
        .bind(QStringLiteral("pn"), c.value("@idPessoaNova"))
        .bind(QStringLiteral("la"), chaveOuNulo("@idLogradouroAnterior"))
        .bind(QStringLiteral("ln"), c.value("@idLogradouroNovo"))
        .bind(QStringLiteral("na"), texto(c, "@nnEnderecoAnterior"))
        .bind(QStringLiteral("nn"), texto(c, "@nnEnderecoNovo"))
        .bind(QStringLiteral("v"), c.flag("@flEmVida") ? 1 : 0)
        .bind(QStringLiteral("u"), c.value("@idUsuario"))
        .open();
    const int id = q.asInteger(QStringLiteral("idTransferencia"));
    c.setOutput("@idTransferencia", id);
    c.setOutput("@Retorno", id);
});

QRV_PROCEDURE("SPIqrvHerdeirosTransferencia",
              {{"@idHerdeiro", Int, Out},
               {"@idTransferencia", Int},
               {"@nmHerdeiro", Str, In, 100},
               {"@idParentesco", Int},
               {"@cdRG", Str, In, 20},
               {"@cdCPF", Str, In, 11},
               {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    // Appends one heir of an existing transfer. Re-checks the name (not blank, at most 100), the CPF
    // (valid, not all zeros), the RG (not blank, at most 20) and the kinship degree. Returns the key
    // in @idHerdeiro and @Retorno (-1: refused).
    const QString cpf = c.str("@cdCPF").trimmed();
    const bool valido =
        !texto(c, "@nmHerdeiro").isNull() && !texto(c, "@cdRG").isNull() &&
        cabem(c, {{"@nmHerdeiro", 100}, {"@cdRG", 20}}) && qrv::validaCPF(cpf) && cpf != QLatin1String("00000000000") &&
        existe(c.con, QStringLiteral("SELECT 1 FROM qrvTransferenciaConcessao WHERE idTransferencia = :t"),
               {{"t", c.value("@idTransferencia")}}) &&
        existe(c.con, QStringLiteral("SELECT 1 FROM tbgParentesco WHERE idParentesco = :p"),
               {{"p", c.value("@idParentesco")}});
    if (!valido) return c.setOutput("@Retorno", -1);
    Query q(c.con);
    q.setSql(QStringLiteral("INSERT INTO qrvHerdeirosTransferencia (idTransferencia, nmHerdeiro, idParentesco, cdRG, cdCPF) "
                            "VALUES (:t, :n, :p, :rg, :cpf) RETURNING idHerdeiro"));
    q.bind(QStringLiteral("t"), c.value("@idTransferencia"))
        .bind(QStringLiteral("n"), texto(c, "@nmHerdeiro"))
        .bind(QStringLiteral("p"), c.value("@idParentesco"))
        .bind(QStringLiteral("rg"), texto(c, "@cdRG"))
        .bind(QStringLiteral("cpf"), cpf)
        .open();
    const int id = q.asInteger(QStringLiteral("idHerdeiro"));
    c.setOutput("@idHerdeiro", id);
    c.setOutput("@Retorno", id);
});

}  // namespace
