// The internal messages the event register posts: SPItbgMensagem (the message) and
// SPItbgDestinatarioMensagem2 (a recipient: a user, a group or a branch). -1 when the message has no
// title or the recipient's message is not there.
#include "registers/procedures/ApoioEstrutura.h"

using namespace qrv::db;
using namespace qrv::registers::estrutura;
using namespace qrv::db::sig;

// Registers two procedures that each insert one row, a message and then a recipient tied to it.
// Both follow the same path: check what the row depends on, leave through recusa if it fails, bind
// the parameters to an INSERT ... RETURNING, and pass the query to insereComChave with the name of
// the key column. The message has to be inserted first, because the recipient procedure looks up
// its @idMensagem in tbgMensagem before it writes.
QRV_PROCEDURE("SPItbgMensagem",
              {{"@idMensagem", Int, Out},
               {"@dsTitulo", Str, In, 200},
               {"@dsMensagem", Memo, In},
               {"@nnTipoMensagem", Int, In},
               {"@dtInicioCirculacao", DateTime, In},
               {"@dtFimCirculacao", DateTime, In},
               {"@flAtiva", Bool, In},
               {"@dtCadastro", DateTime, In},
               {"@idUsuarioCadastro", Int, In},
               {"@Retorno", Int, Out}},
              [](ProcCall& c) {
                  // The 200 repeats the width declared for @dsTitulo in the signature, so change
                  // the two together. The result may be empty and is dereferenced only after the
                  // test below.
                  const auto titulo = codigo(c, QStringLiteral("@dsTitulo"), 200);
                  if (!titulo) return recusa(c);
                  Query q(c.con);
                  q.setSql(QStringLiteral("INSERT INTO tbgMensagem (dsTitulo, dsMensagem, dtCadastro, nnTipoMensagem, dtInicioCirculacao, "
                                          "dtFimCirculacao, flAtiva, idUsuarioCadastro) VALUES (:t, :m, :c, :tp, :i, :f, :a, :u) "
                                          "RETURNING idMensagem"));
                  // Binding goes by placeholder name, so this order need not match the column
                  // list. @flAtiva passes through flag(), while the other parameters are bound as
                  // the call holds them.
                  q.bind(QStringLiteral("t"), *titulo)
                      .bind(QStringLiteral("m"), c.value(QStringLiteral("@dsMensagem")))
                      .bind(QStringLiteral("c"), c.value(QStringLiteral("@dtCadastro")))
                      .bind(QStringLiteral("tp"), c.value(QStringLiteral("@nnTipoMensagem")))
                      .bind(QStringLiteral("i"), c.value(QStringLiteral("@dtInicioCirculacao")))
                      .bind(QStringLiteral("f"), c.value(QStringLiteral("@dtFimCirculacao")))
                      .bind(QStringLiteral("a"), flag(c, QStringLiteral("@flAtiva")))
                      .bind(QStringLiteral("u"), c.value(QStringLiteral("@idUsuarioCadastro")));
                  insereComChave(c, q, QStringLiteral("idMensagem"), {}, {});
              });

QRV_PROCEDURE("SPItbgDestinatarioMensagem2",
              {{"@idDestinatario", Int, Out},
               {"@idMensagem", Int, In},
               {"@idUsuario", Int, In},
               {"@idGrupo", Int, In},
               {"@idFilial", Int, In},
               {"@Retorno", Int, Out}},
              [](ProcCall& c) {
                  // Only the message is looked up before the insert. The user, group and branch
                  // ids go into the row as they arrive, with no query on them here.
                  if (!existe(c.con, QStringLiteral("SELECT COUNT(*) FROM tbgMensagem WHERE idMensagem = :m"),
                              {{QStringLiteral("m"), c.integer(QStringLiteral("@idMensagem"))}}))
                      return recusa(c);
                  Query q(c.con);
                  q.setSql(QStringLiteral("INSERT INTO tbgDestinatarioMensagem (idMensagem, idUsuario, idGrupo, idFilial) "
                                          "VALUES (:m, :u, :g, :f) RETURNING idDestinatario"));
                  q.bind(QStringLiteral("m"), c.value(QStringLiteral("@idMensagem")))
                      .bind(QStringLiteral("u"), c.value(QStringLiteral("@idUsuario")))
                      .bind(QStringLiteral("g"), c.value(QStringLiteral("@idGrupo")))
                      .bind(QStringLiteral("f"), c.value(QStringLiteral("@idFilial")));
                  // The query arrives here bound but not run, and the column name must match the
                  // one after RETURNING.
                  insereComChave(c, q, QStringLiteral("idDestinatario"), {}, {});
              });
