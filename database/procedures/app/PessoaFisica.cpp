// Procedures of the natural part of a person: the CPF of a person (SPUtbgPessoaFisica_cdCPF).
#include "platform/core/DocumentosBr.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

using qrv::db::ProcCall;
using qrv::db::Query;
using namespace qrv::db::sig;

namespace {

QRV_PROCEDURE("SPUtbgPessoaFisica_cdCPF",
              {{"@idPessoa", Int}, {"@cdCPF", Str, In, 11}, {"@flAtualizaFuncionario", Bool}, {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    // Writes the CPF (11 digits) of a natural person, creating the natural part when the person has
    // none, and with @flAtualizaFuncionario also the CPF of the payroll employee linked to that user.
    // Re-checks the CPF's digits and that the key is a natural person; @Retorno 1, or -1 refused.
    const QString cpf = c.str("@cdCPF");
    Query pessoa(c.con);
    pessoa.setSql(QStringLiteral("SELECT P.idPessoa, PF.idPessoa AS idFisica FROM tbgPessoa P "
                                 "LEFT JOIN tbgPessoaFisica PF ON PF.idPessoa = P.idPessoa "
                                 "WHERE P.idPessoa = :id AND P.flPessoaFisica = 1"));
    pessoa.bind("id", c.value("@idPessoa")).open();
    if (pessoa.eof() || !qrv::validaCPF(cpf)) return c.setOutput("@Retorno", -1);

    Query grava(c.con);
    grava.setSql(pessoa.isNull("idFisica") ? QStringLiteral("INSERT INTO tbgPessoaFisica (cdCPF, idPessoa) VALUES (:cpf, :id)")
                                           : QStringLiteral("UPDATE tbgPessoaFisica SET cdCPF = :cpf WHERE idPessoa = :id"));
    grava.bind("cpf", cpf).bind("id", c.value("@idPessoa")).exec();
    if (c.flag("@flAtualizaFuncionario")) {
        Query funcionario(c.con);
        funcionario.setSql(QStringLiteral("UPDATE dbFolha.folFuncionario SET cpf = :cpf WHERE idUsuario = :id"));
        funcionario.bind("cpf", cpf).bind("id", c.value("@idPessoa")).exec();
    }
    c.setOutput("@Retorno", 1);
});

}  // namespace
