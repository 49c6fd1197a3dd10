// Procedures of users and workstations: the login record (SPIsegConexao), the user's current branch
// (SPUsegUsuario_idFilial), the password change (SPUsegUsuarioAlteracaoSenha), the workstation's record
// (SPIsegComputador) and its branch (SPUsegComputador_idFilial).
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

using qrv::db::ProcCall;
using qrv::db::Query;
using namespace qrv::db::sig;

namespace {

// Records a login of a user in a program.
QRV_PROCEDURE("SPIsegConexao",
              {{"@idPessoa", Int}, {"@nmLogin", Str}, {"@nmSistema", Str}, {"@nnVersao", Str}, {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    Query q(c.con);
    q.setSql(QStringLiteral("INSERT INTO segConexao (idPessoa, nmLogin, nmSistema, nnVersao, dtConexao) "
                            "VALUES (:p, :l, :s, :v, GETDATE())"));
    q.bind("p", c.value("@idPessoa")).bind("l", c.value("@nmLogin")).bind("s", c.value("@nmSistema"))
        .bind("v", c.value("@nnVersao"));
    q.exec();
    c.setOutput("@Retorno", 1);
    c.setReturnValue(1);
});

// The user's current branch.
QRV_PROCEDURE("SPUsegUsuario_idFilial", {{"@idPessoa", Int}, {"@idFilial", Int}, {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    Query q(c.con);
    q.setSql(QStringLiteral("UPDATE segUsuario SET idFilial = :f WHERE idPessoa = :p"));
    q.bind("f", c.value("@idFilial")).bind("p", c.value("@idPessoa"));
    c.setOutput("@Retorno", q.exec() > 0 ? 1 : -1);
});

// A new password digest and expiry date of a user.
QRV_PROCEDURE("SPUsegUsuarioAlteracaoSenha",
              {{"@idPessoa", Int}, {"@dtVencimentoSenha", DateTime}, {"@dsSenha", Str, In, 100}, {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    Query q(c.con);
    q.setSql(QStringLiteral("UPDATE segUsuario SET dsSenha = :s, dtVencimentoSenha = :v WHERE idPessoa = :p"));
    q.bind("s", c.value("@dsSenha")).bind("v", c.value("@dtVencimentoSenha")).bind("p", c.value("@idPessoa"));
    c.setOutput("@Retorno", q.exec() > 0 ? 1 : -1);
});

// The record of a workstation, created the first time the workstation is seen.
QRV_PROCEDURE("SPIsegComputador",
              {{"@idComputador", Int, Out}, {"@nmComputador", Str, In, 100}, {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    Query busca(c.con);
    busca.setSql(QStringLiteral("SELECT idComputador FROM segComputador WHERE nmComputador = :n"));
    busca.bind("n", c.value("@nmComputador")).open();
    if (busca.eof()) {
        Query ins(c.con);
        ins.setSql(QStringLiteral("INSERT INTO segComputador (nmComputador) VALUES (:n)"));
        ins.bind("n", c.value("@nmComputador")).exec();
        busca.open();
    }
    c.setOutput("@idComputador", busca.asInteger("idComputador"));
    c.setOutput("@Retorno", 1);
});

// The workstation's branch; a workstation without administrative branch takes the branch's.
QRV_PROCEDURE("SPUsegComputador_idFilial", {{"@idComputador", Int}, {"@idFilial", Int}, {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    Query q(c.con);
    q.setSql(QStringLiteral(
        "UPDATE segComputador SET idFilial = :f, idFilialAdministrativa = COALESCE(idFilialAdministrativa, "
        "(SELECT idFilialAdministrativa FROM tbgFilial WHERE idFilial = :f2)) WHERE idComputador = :c"));
    q.bind("f", c.value("@idFilial")).bind("f2", c.value("@idFilial")).bind("c", c.value("@idComputador"));
    c.setOutput("@Retorno", q.exec() > 0 ? 1 : -1);
});

}  // namespace
