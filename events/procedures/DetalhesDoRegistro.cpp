// The services rendered with their employees and the notes of extra information, the same for the
// events and the cremations over the tables of each (see ApoioDoEvento.h).
#include "events/procedures/ApoioDoEvento.h"
#include "registers/procedures/ApoioEstrutura.h"

using namespace qrv::db;
using namespace qrv::registers::estrutura;
using namespace qrv::db::sig;

namespace {

// The names of one register's detail tables; they are the code's own, never typed text.
struct NomesDoDetalhe {
    // For the suffix "Cremacao" these become qrvCremacao, idCremacao, qrvServicoPrestadoCremacao,
    // idServicoCremacao, qrvServicoFuncionarioCremacao, idServicoFuncionarioCremacao and
    // qrvCremacaoInformacaoExtra. The members are initialised in declaration order.
    QString registro, chave, servicos, chaveServico, funcionarios, chaveFuncionario, notas;
    explicit NomesDoDetalhe(const QString& s)
        : registro(QStringLiteral("qrv") + s),
          chave(QStringLiteral("id") + s),
          servicos(QStringLiteral("qrvServicoPrestado") + s),
          chaveServico(QStringLiteral("idServico") + s),
          funcionarios(QStringLiteral("qrvServicoFuncionario") + s),
          chaveFuncionario(QStringLiteral("idServicoFuncionario") + s),
          notas(QStringLiteral("qrv") + s + QStringLiteral("InformacaoExtra")) {}
    // A key column and its procedure parameter share one name, so idCremacao is read from
    // @idCremacao. The signatures and the bodies both go through here, which keeps them in step.
    QString parametro(const QString& nome) const { return QLatin1Char('@') + nome; }
};

// Table and column names cannot be bound as SQL values, so they are put into the text with arg,
// while the key itself is bound. This works only because the names come from the suffix in code.
bool RegistroDoDetalheExiste(ProcCall& c, const NomesDoDetalhe& n) {
    return existe(c.con, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :r").arg(n.registro, n.chave),
                  {{QStringLiteral("r"), c.integer(n.parametro(n.chave))}});
}

}  // namespace

// Each call adds five procedures to the registry under names that carry the suffix. The constant
// true lets a caller run it as the initialiser of a static, as the cremation's file does.
bool qrv::eventos::RegistraDetalhesDoRegistro(const QString& sufixo) {
    // The lambdas below run long after this function has returned, so they capture the names by
    // value; a reference to this local would dangle.
    const NomesDoDetalhe n(sufixo);
    ProcRegistry::add(QStringLiteral("SPIqrvServicoPrestado") + sufixo,
                      {{n.parametro(n.chaveServico), Int, Out},
                       {n.parametro(n.chave), Int, In},
                       {QStringLiteral("@idServico"), Int, In},
                       {QStringLiteral("@idFuncionario"), Int, In},
                       {QStringLiteral("@idUsuario"), Int, In},
                       {QStringLiteral("@Retorno"), Int, Out}},
                      [n](ProcCall& c) {
                          // Checked before the insert, so a service cannot be written for a
                          // register row that is not there.
                          if (!RegistroDoDetalheExiste(c, n)) return recusa(c);
                          Query q(c.con);
                          // The registration time is the database server's, not the caller's.
                          // RETURNING hands back the generated key under the name in %3, the same
                          // name passed to insereComChave below.
                          q.setSql(QStringLiteral("INSERT INTO %1 (%2, idServico, idFuncionario, idUsuario, dtRegistro) "
                                                  "VALUES (:r, :s, :f, :u, GETDATE()) RETURNING %3")
                                       .arg(n.servicos, n.chave, n.chaveServico));
                          q.bind(QStringLiteral("r"), c.value(n.parametro(n.chave)))
                              .bind(QStringLiteral("s"), c.value(QStringLiteral("@idServico")))
                              .bind(QStringLiteral("f"), c.value(QStringLiteral("@idFuncionario")))
                              .bind(QStringLiteral("u"), c.value(QStringLiteral("@idUsuario")));
                          insereComChave(c, q, n.chaveServico, {}, {});
                      });
    // @Retorno: the new employee row's key.
    ProcRegistry::add(QStringLiteral("SPIqrvServicoFuncionario") + sufixo,
                      {{n.parametro(n.chaveServico), Int, In}, {QStringLiteral("@idFuncionario"), Int, In}, {QStringLiteral("@Retorno"), Int, InOut}},
                      [n](ProcCall& c) {
                          // The parent here is the service, not the event or cremation, so the
                          // check goes to the services table by the service's key.
                          if (!existe(c.con, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :s").arg(n.servicos, n.chaveServico),
                                      {{QStringLiteral("s"), c.integer(n.parametro(n.chaveServico))}}))
                              return recusa(c);
                          Query q(c.con);
                          q.setSql(QStringLiteral("INSERT INTO %1 (%2, idFuncionario) VALUES (:s, :f) RETURNING %3")
                                       .arg(n.funcionarios, n.chaveServico, n.chaveFuncionario));
                          q.bind(QStringLiteral("s"), c.value(n.parametro(n.chaveServico)))
                              .bind(QStringLiteral("f"), c.value(QStringLiteral("@idFuncionario")));
                          // Opened rather than executed, because RETURNING makes the insert yield
                          // a row.
                          q.open();
                          // Column 0 is the only one returned: the employee row's key. This
                          // signature has no output parameter for that key, so @Retorno alone
                          // carries it.
                          c.setOutput(QStringLiteral("@Retorno"), q.value(0).toInt());
                      });
    // The service with its employees.
    ProcRegistry::add(QStringLiteral("SPDqrvServicoPrestado") + sufixo, {{n.parametro(n.chaveServico), Int, In}, {QStringLiteral("@Retorno"), Int, Out}},
                      [n, sufixo](ProcCall& c) {
                          // Employees go first, since their rows refer to the service by its key;
                          // deleting the service first would leave them pointing at nothing in
                          // between. The suffix is captured besides n because the called function
                          // builds the names again from it.
                          qrv::eventos::ExcluiFuncionariosDoServico(c, sufixo);
                          excluiLinha(c, n.servicos, n.chaveServico);
                      });
    // The suffix sits in the middle of this name: "Evento" gives SPIqrvEventoInformacaoExtra,
    // unlike the service procedures, where it comes last.
    ProcRegistry::add(QStringLiteral("SPIqrv") + sufixo + QStringLiteral("InformacaoExtra"),
                      {{QStringLiteral("@idInformacaoExtra"), Int, Out},
                       {n.parametro(n.chave), Int, In},
                       {QStringLiteral("@idFuncionario"), Int, In},
                       {QStringLiteral("@idUsuarioRegistro"), Int, In},
                       {QStringLiteral("@dtInformacao"), DateTime, In},
                       {QStringLiteral("@dsObservacao"), Str, In, 250},
                       {QStringLiteral("@Retorno"), Int, Out}},
                      [n](ProcCall& c) {
                          // A note belongs to the register row itself, so this repeats the check
                          // of the service insert and not the one on services.
                          if (!RegistroDoDetalheExiste(c, n)) return recusa(c);
                          Query q(c.con);
                          // Unlike dtRegistro of a service, dtInformacao is the date the caller
                          // sends. The key column is idInformacaoExtra in the tables of both
                          // registers, so it is written out here and not taken from the names.
                          q.setSql(QStringLiteral("INSERT INTO %1 (%2, idFuncionario, idUsuarioRegistro, dtInformacao, dsObservacao) "
                                                  "VALUES (:r, :f, :u, :d, :o) RETURNING idInformacaoExtra")
                                       .arg(n.notas, n.chave));
                          q.bind(QStringLiteral("r"), c.value(n.parametro(n.chave)))
                              .bind(QStringLiteral("f"), c.value(QStringLiteral("@idFuncionario")))
                              .bind(QStringLiteral("u"), c.value(QStringLiteral("@idUsuarioRegistro")))
                              .bind(QStringLiteral("d"), c.value(QStringLiteral("@dtInformacao")))
                              .bind(QStringLiteral("o"), texto(c, QStringLiteral("@dsObservacao"), 250));
                          insereComChave(c, q, QStringLiteral("idInformacaoExtra"), {}, {});
                      });
    // The note is found by its own key alone; the event or cremation it belongs to is not asked
    // for. Since the key's name is the same everywhere, only the table in n.notas tells one
    // register's notes from another's.
    ProcRegistry::add(QStringLiteral("SPDqrv") + sufixo + QStringLiteral("InformacaoExtra"),
                      {{QStringLiteral("@idInformacaoExtra"), Int, In}, {QStringLiteral("@Retorno"), Int, Out}},
                      [n](ProcCall& c) { excluiLinha(c, n.notas, QStringLiteral("idInformacaoExtra")); });
    return true;
}

// Reads the service's key from the call, so the calling procedure must declare the parameter
// idServico plus the suffix, as SPDqrvServicoPrestado does. The number of rows deleted is ignored:
// a service without employees is no error.
void qrv::eventos::ExcluiFuncionariosDoServico(ProcCall& c, const QString& sufixo) {
    const NomesDoDetalhe n(sufixo);
    Query q(c.con);
    q.setSql(QStringLiteral("DELETE FROM %1 WHERE %2 = :id").arg(n.funcionarios, n.chaveServico));
    q.bind(QStringLiteral("id"), c.integer(n.parametro(n.chaveServico))).exec();
}
