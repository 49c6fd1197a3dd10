// The funeral event with its deceased or body member and the drawer occupation: SPIqrvEventoCompleto,
// SPUqrvEventoCompleto2, SPDqrvEvento2, SPUqrvEventoEdicao, SPUqrvgavetaDesocupa2, SPUqrvEvento_Gaveta.
//
// The occupation lives here, never in a window: a drawer is free exactly when it has no deceased and
// no member. Taking a drawer is one conditional UPDATE (free, or already holding this same person),
// so of two clerks who chose the same free drawer the second finds it taken, after the first one's
// commit, and is refused; freeing one re-checks its occupant the same way. Every procedure runs on
// the caller's transaction, inside its own savepoint: a refusal leaves nothing of the event behind.
#include "records/qrvFalecido.h"
#include "records/qrvMembroCorpo.h"
#include "registers/procedures/ApoioEstrutura.h"

using namespace qrv::db;
using namespace qrv::registers::estrutura;
using namespace qrv::db::sig;

namespace {

const QString kGavetaOcupada = QStringLiteral("Escolha uma Gaveta Desocupada!");
const QString kFalecidoDiferente = QStringLiteral("O Falecido é diferente do que está na Gaveta Atualmente!");
const QString kMembroDiferente = QStringLiteral("O Membro é diferente do que está na Gaveta Atualmente!");
const QString kEventoAlterado = QStringLiteral(
    "Este evento foi alterado em outra janela ou estação depois que foi lido, e nada foi gravado.\r"
    "Pesquise o evento novamente e refaça a alteração.");

QVariant ChaveOuNulo(int chave) { return chave > 0 ? QVariant(chave) : QVariant(); }

// The person an event names: its deceased or its body member (both 0: none).
struct OcupanteDoEvento {
    int idFalecido = 0;
    int idMembroCorpo = 0;
    bool vazio() const { return idFalecido <= 0 && idMembroCorpo <= 0; }
};

// Puts the person into the drawer when it is free or already holds that person; refused otherwise.
void OcupaGavetaDoEvento(Connection& con, int idGaveta, const OcupanteDoEvento& o) {
    Query q(con);
    q.setSql(QStringLiteral(
        "UPDATE qrvGaveta SET idFalecido = :f, idMembroCorpo = :m WHERE idGaveta = :g "
        "AND ((idFalecido IS NULL AND idMembroCorpo IS NULL) "
        "OR (COALESCE(idFalecido, 0) = COALESCE(:f, 0) AND COALESCE(idMembroCorpo, 0) = COALESCE(:m, 0)))"));
    q.bind(QStringLiteral("f"), ChaveOuNulo(o.idFalecido))
        .bind(QStringLiteral("m"), ChaveOuNulo(o.idMembroCorpo))
        .bind(QStringLiteral("g"), idGaveta);
    if (q.exec() == 0) throw Recusa(kGavetaOcupada);
}

// Frees the drawer when it holds the event's person, is already free, or the event names nobody;
// a drawer holding somebody else is refused with the message that names who differs.
void DesocupaGavetaDoEvento(Connection& con, int idGaveta, const OcupanteDoEvento& o) {
    Query q(con);
    q.setSql(QStringLiteral(
        "UPDATE qrvGaveta SET idFalecido = NULL, idMembroCorpo = NULL WHERE idGaveta = :g "
        "AND (:vazio = 1 OR (idFalecido IS NULL AND idMembroCorpo IS NULL) "
        "OR (COALESCE(idFalecido, 0) = COALESCE(:f, 0) AND COALESCE(idMembroCorpo, 0) = COALESCE(:m, 0)))"));
    q.bind(QStringLiteral("g"), idGaveta)
        .bind(QStringLiteral("vazio"), o.vazio() ? 1 : 0)
        .bind(QStringLiteral("f"), ChaveOuNulo(o.idFalecido))
        .bind(QStringLiteral("m"), ChaveOuNulo(o.idMembroCorpo));
    if (q.exec() == 0) throw Recusa(o.idFalecido > 0 ? kFalecidoDiferente : kMembroDiferente);
}

// The event's drawer, person and whether its type occupies a drawer; nothing when it is not there.
struct EventoGravado {
    int idGaveta = 0;
    OcupanteDoEvento ocupante;
    bool ocupaGaveta = false;
};
std::optional<EventoGravado> LeEventoGravado(Connection& con, int idEvento) {
    Query q(con);
    q.setSql(QStringLiteral("SELECT E.idGaveta, E.idFalecido, E.idMembroCorpo, T.flOcupaGaveta FROM qrvEvento E "
                            "JOIN qrvTipoEvento T ON T.idTipoEvento = E.idTipoEvento WHERE E.idEvento = :id"));
    q.bind(QStringLiteral("id"), idEvento);
    q.open();
    if (q.isEmpty()) return std::nullopt;
    return EventoGravado{q.asInteger(QStringLiteral("idGaveta")),
                         {q.asInteger(QStringLiteral("idFalecido")), q.asInteger(QStringLiteral("idMembroCorpo"))},
                         q.asFlag(QStringLiteral("flOcupaGaveta"))};
}

// Moves an occupying event's person from its drawer to `nova`: the new drawer must be free, the old
// one is freed when it still holds the person.
void MudaGavetaDoEvento(Connection& con, int idEvento, const EventoGravado& e, int nova) {
    if (nova == e.idGaveta) return;
    if (e.ocupaGaveta && !e.ocupante.vazio()) {
        OcupaGavetaDoEvento(con, nova, e.ocupante);
        Query libera(con);
        libera.setSql(QStringLiteral(
            "UPDATE qrvGaveta SET idFalecido = NULL, idMembroCorpo = NULL WHERE idGaveta = :g "
            "AND COALESCE(idFalecido, 0) = COALESCE(:f, 0) AND COALESCE(idMembroCorpo, 0) = COALESCE(:m, 0)"));
        libera.bind(QStringLiteral("g"), e.idGaveta)
            .bind(QStringLiteral("f"), ChaveOuNulo(e.ocupante.idFalecido))
            .bind(QStringLiteral("m"), ChaveOuNulo(e.ocupante.idMembroCorpo));
        libera.exec();
    }
    Query q(con);
    q.setSql(QStringLiteral("UPDATE qrvEvento SET idGaveta = :g, nnVersao = nnVersao + 1 WHERE idEvento = :id"));
    q.bind(QStringLiteral("g"), nova).bind(QStringLiteral("id"), idEvento);
    q.exec();
}

// ---- Signatures ------------------------------------------------------------------------------------

// The deceased's and the member's columns, each set by the parameter of its name (the records' lists).
void AcrescentaPessoas(Signature& s, bool comMembro) {
    qrv::registros::AcrescentaParametros(s, qrv::registros::falecidos::ColunasDoFalecido());
    if (comMembro) qrv::registros::AcrescentaParametros(s, qrv::registros::membros::ColunasDoMembroCorpo());
}

Signature AssinaturaDaInsercao() {
    Signature s = {{"@idEvento", Int, Out},
                   {"@dtEvento", DateTime, In},
                   {"@idTipoEvento", Int, In},
                   {"@idOS", Int, In},
                   {"@idContrato", Int, In},
                   {"@idContratoOrigem", Int, In},
                   {"@idGaveta", Int, In},
                   {"@idFalecido", Int, In},
                   {"@idMembroCorpo", Int, In},
                   {"@idTipoDocumentoEvento", Int, In},
                   {"@dsComentario", Str, In, 150},
                   {"@idUsuario", Int, In},
                   {"@CadastraFalecido", Bool, In},
                   {"@CadastraMembro", Bool, In},
                   {"@DesocupaGaveta", Bool, In},
                   {"@idFunerariaPrestadora", Int, In},
                   {"@cdCaixaOssaria", Str, In, 10},
                   {"@cdCaixaOssariaDois", Str, In, 10},
                   {"@cdGuiaSepultamento", Str, In, 60},
                   {"@nnLivroSepultamento", Str, In, 15},
                   {"@nnOrdemSepultamento", Str, In, 15},
                   {"@nnPaginaSepultamento", Str, In, 10}};
    AcrescentaPessoas(s, true);
    s.push_back({"@Retorno", Int, Out});
    return s;
}

Signature AssinaturaDaAlteracao() {
    Signature s = {{"@idEvento", Int, In},
                   {"@idUsuario", Int, In},
                   {"@dtEvento", DateTime, In},
                   {"@idFalecido", Int, In},
                   {"@idGaveta", Int, In},
                   {"@idTipoDocumentoEvento", Int, In},
                   {"@dsComentario", Str, In, 150},
                   {"@idFunerariaPrestadora", Int, In},
                   {"@cdGuiaSepultamento", Str, In, 60},
                   {"@nnLivroSepultamento", Str, In, 15},
                   {"@nnOrdemSepultamento", Str, In, 15},
                   {"@nnPaginaSepultamento", Str, In, 10},
                   {"@cdCaixaOssaria", Str, In, 10},
                   {"@cdCaixaOssariaDois", Str, In, 10}};
    AcrescentaPessoas(s, false);
    // The count of saves the window read with the event.
    s.push_back({"@nnVersao", Int, In});
    s.push_back({"@Retorno", Int, Out});
    return s;
}

int ChaveDoParametro(const ProcCall& c, const QString& p) { return c.isNull(p) ? 0 : c.integer(p); }

}  // namespace

// Writes the event and, when asked, its new deceased or body member, then the occupation: an occupying
// type puts the person into the drawer (refused when the drawer holds somebody else); with
// @DesocupaGaveta the drawer is freed and the event concluded. -1 when the type, the contract or the
// drawer is not there, or a new person comes without a name.
QRV_PROCEDURE("SPIqrvEventoCompleto", AssinaturaDaInsercao(), [](ProcCall& c) {
    const int idTipo = c.integer(QStringLiteral("@idTipoEvento"));
    const int idGaveta = c.integer(QStringLiteral("@idGaveta"));
    const QVariantMap chaves{{QStringLiteral("t"), idTipo},
                             {QStringLiteral("c"), c.integer(QStringLiteral("@idContrato"))},
                             {QStringLiteral("g"), idGaveta}};
    if (conta(c.con,
              QStringLiteral("SELECT (SELECT COUNT(*) FROM qrvTipoEvento WHERE idTipoEvento = :t) * "
                             "(SELECT COUNT(*) FROM qrvContrato WHERE idContrato = :c) * "
                             "(SELECT COUNT(*) FROM qrvGaveta WHERE idGaveta = :g)"),
              chaves) == 0)
        return recusa(c);
    const bool ocupa = existe(c.con, QStringLiteral("SELECT flOcupaGaveta FROM qrvTipoEvento WHERE idTipoEvento = :t"), chaves);

    OcupanteDoEvento o{ChaveDoParametro(c, QStringLiteral("@idFalecido")), ChaveDoParametro(c, QStringLiteral("@idMembroCorpo"))};
    if (c.flag(QStringLiteral("@CadastraFalecido"))) {
        if (c.str(QStringLiteral("@nmFalecido")).trimmed().isEmpty()) return recusa(c);
        o = {qrv::registros::falecidos::InsereFalecido(c.con, qrv::registros::LinhaDaChamada(c, qrv::registros::falecidos::ColunasDoFalecido())), 0};
    } else if (c.flag(QStringLiteral("@CadastraMembro"))) {
        if (c.str(QStringLiteral("@nmPessoa")).trimmed().isEmpty()) return recusa(c);
        o = {0, qrv::registros::membros::InsereMembroCorpo(c.con, qrv::registros::LinhaDaChamada(c, qrv::registros::membros::ColunasDoMembroCorpo()))};
    }

    const bool desocupa = c.flag(QStringLiteral("@DesocupaGaveta"));
    Query q(c.con);
    q.setSql(QStringLiteral(
        "INSERT INTO qrvEvento (dtEvento, idTipoEvento, idOS, idContrato, idContratoOrigem, idGaveta, idFalecido, "
        "idMembroCorpo, idTipoDocumentoEvento, dsComentario, flDesocupaGaveta, idFunerariaPrestadora, cdCaixaOssaria, "
        "cdCaixaOssariaDois, cdGuiaSepultamento, nnLivroSepultamento, nnOrdemSepultamento, nnPaginaSepultamento, "
        "idUsuarioCadastro, dtCadastro, nnVersao) VALUES (:dt, :t, :os, :c, :co, :g, :f, :m, :doc, :com, :des, :fun, "
        ":cx1, :cx2, :guia, :livro, :ordem, :pag, :u, GETDATE(), 0) RETURNING idEvento"));
    q.bind(chaves)
        .bind(QStringLiteral("dt"), c.dateTime(QStringLiteral("@dtEvento")))
        .bind(QStringLiteral("os"), c.value(QStringLiteral("@idOS")))
        .bind(QStringLiteral("co"), c.value(QStringLiteral("@idContratoOrigem")))
        .bind(QStringLiteral("f"), ChaveOuNulo(o.idFalecido))
        .bind(QStringLiteral("m"), ChaveOuNulo(o.idMembroCorpo))
        .bind(QStringLiteral("doc"), c.value(QStringLiteral("@idTipoDocumentoEvento")))
        .bind(QStringLiteral("com"), texto(c, QStringLiteral("@dsComentario"), 150))
        .bind(QStringLiteral("des"), desocupa ? 1 : 0)
        .bind(QStringLiteral("fun"), c.value(QStringLiteral("@idFunerariaPrestadora")))
        .bind(QStringLiteral("cx1"), texto(c, QStringLiteral("@cdCaixaOssaria"), 10))
        .bind(QStringLiteral("cx2"), texto(c, QStringLiteral("@cdCaixaOssariaDois"), 10))
        .bind(QStringLiteral("guia"), texto(c, QStringLiteral("@cdGuiaSepultamento"), 60))
        .bind(QStringLiteral("livro"), texto(c, QStringLiteral("@nnLivroSepultamento"), 15))
        .bind(QStringLiteral("ordem"), texto(c, QStringLiteral("@nnOrdemSepultamento"), 15))
        .bind(QStringLiteral("pag"), texto(c, QStringLiteral("@nnPaginaSepultamento"), 10))
        .bind(QStringLiteral("u"), c.integer(QStringLiteral("@idUsuario")));
    q.open();
    const int idEvento = q.asInteger(QStringLiteral("idEvento"));

    if (ocupa && !o.vazio()) OcupaGavetaDoEvento(c.con, idGaveta, o);
    if (desocupa) DesocupaGavetaDoEvento(c.con, idGaveta, o);
    c.setOutput(QStringLiteral("@idEvento"), idEvento);
    c.setOutput(QStringLiteral("@Retorno"), idEvento);
});

// Changes the event's date, documents, drawer and its deceased's data. The event must still be at the
// count of saves the window read (@nnVersao), else the save is refused as made from a stale copy. A new
// drawer is taken as the drawer change takes it. -1 when the event is not there.
QRV_PROCEDURE("SPUqrvEventoCompleto2", AssinaturaDaAlteracao(), [](ProcCall& c) {
    const int idEvento = c.integer(QStringLiteral("@idEvento"));
    const auto gravado = LeEventoGravado(c.con, idEvento);
    if (!gravado) return recusa(c);
    Query q(c.con);
    q.setSql(QStringLiteral(
        "UPDATE qrvEvento SET dtEvento = :dt, idTipoDocumentoEvento = :doc, dsComentario = :com, "
        "idFunerariaPrestadora = :fun, cdCaixaOssaria = :cx1, cdCaixaOssariaDois = :cx2, cdGuiaSepultamento = :guia, "
        "nnLivroSepultamento = :livro, nnOrdemSepultamento = :ordem, nnPaginaSepultamento = :pag, "
        "idUsuarioAlteracao = :u, dtAlteracao = GETDATE(), nnVersao = nnVersao + 1 "
        "WHERE idEvento = :id AND nnVersao = :v"));
    q.bind(QStringLiteral("dt"), c.dateTime(QStringLiteral("@dtEvento")))
        .bind(QStringLiteral("doc"), c.value(QStringLiteral("@idTipoDocumentoEvento")))
        .bind(QStringLiteral("com"), texto(c, QStringLiteral("@dsComentario"), 150))
        .bind(QStringLiteral("fun"), c.value(QStringLiteral("@idFunerariaPrestadora")))
        .bind(QStringLiteral("cx1"), texto(c, QStringLiteral("@cdCaixaOssaria"), 10))
        .bind(QStringLiteral("cx2"), texto(c, QStringLiteral("@cdCaixaOssariaDois"), 10))
        .bind(QStringLiteral("guia"), texto(c, QStringLiteral("@cdGuiaSepultamento"), 60))
        .bind(QStringLiteral("livro"), texto(c, QStringLiteral("@nnLivroSepultamento"), 15))
        .bind(QStringLiteral("ordem"), texto(c, QStringLiteral("@nnOrdemSepultamento"), 15))
        .bind(QStringLiteral("pag"), texto(c, QStringLiteral("@nnPaginaSepultamento"), 10))
        .bind(QStringLiteral("u"), c.integer(QStringLiteral("@idUsuario")))
        .bind(QStringLiteral("id"), idEvento)
        .bind(QStringLiteral("v"), c.integer(QStringLiteral("@nnVersao")));
    if (q.exec() == 0) throw Recusa(kEventoAlterado);
    const int idFalecido = ChaveDoParametro(c, QStringLiteral("@idFalecido"));
    if (idFalecido > 0 && idFalecido == gravado->ocupante.idFalecido)
        qrv::registros::falecidos::AlteraFalecido(c.con, idFalecido,
                                       qrv::registros::LinhaDaChamada(c, qrv::registros::falecidos::ColunasDoFalecido()));
    MudaGavetaDoEvento(c.con, idEvento, *gravado, c.integer(QStringLiteral("@idGaveta")));
    c.setOutput(QStringLiteral("@Retorno"), 1);
});

// Deletes the event with its history and certificate rows. An occupying event whose person still lies
// in its drawer frees the drawer; a deceased or member no other event names goes too. -1 when the
// event is not there.
QRV_PROCEDURE("SPDqrvEvento2",
              {{"@idEvento", Int, In},
               {"@idGaveta", Int, In},
               {"@OcupaGaveta", Bool, In},
               {"@idFalecido", Int, In},
               {"@idMembro", Int, In},
               {"@Retorno", Int, Out}},
              [](ProcCall& c) {
                  const int idEvento = c.integer(QStringLiteral("@idEvento"));
                  const auto gravado = LeEventoGravado(c.con, idEvento);
                  if (!gravado) return recusa(c);
                  const QVariantMap e{{QStringLiteral("id"), idEvento}};
                  if (gravado->ocupaGaveta && !gravado->ocupante.vazio()) {
                      Query libera(c.con);
                      libera.setSql(QStringLiteral(
                          "UPDATE qrvGaveta SET idFalecido = NULL, idMembroCorpo = NULL WHERE idGaveta = :g "
                          "AND COALESCE(idFalecido, 0) = COALESCE(:f, 0) AND COALESCE(idMembroCorpo, 0) = COALESCE(:m, 0)"));
                      libera.bind(QStringLiteral("g"), gravado->idGaveta)
                          .bind(QStringLiteral("f"), ChaveOuNulo(gravado->ocupante.idFalecido))
                          .bind(QStringLiteral("m"), ChaveOuNulo(gravado->ocupante.idMembroCorpo));
                      libera.exec();
                  }
                  for (const char* tabela : {"qrvHistoricoEvento", "qrvArquivoEvento", "qrvEvento"}) {
                      Query d(c.con);
                      d.setSql(QStringLiteral("DELETE FROM ") + QLatin1String(tabela) + QStringLiteral(" WHERE idEvento = :id"));
                      d.bind(e);
                      d.exec();
                  }
                  const QVariantMap pessoa{{QStringLiteral("f"), gravado->ocupante.idFalecido},
                                           {QStringLiteral("m"), gravado->ocupante.idMembroCorpo}};
                  Query f(c.con);
                  f.setSql(QStringLiteral(
                      "DELETE FROM qrvFalecido WHERE idFalecido = :f AND NOT EXISTS (SELECT 1 FROM qrvEvento WHERE idFalecido = :f) "
                      "AND NOT EXISTS (SELECT 1 FROM qrvGaveta WHERE idFalecido = :f)"));
                  f.bind(pessoa);
                  f.exec();
                  Query m(c.con);
                  m.setSql(QStringLiteral(
                      "DELETE FROM qrvMembroCorpo WHERE idMembroCorpo = :m AND NOT EXISTS (SELECT 1 FROM qrvEvento WHERE idMembroCorpo = :m) "
                      "AND NOT EXISTS (SELECT 1 FROM qrvGaveta WHERE idMembroCorpo = :m)"));
                  m.bind(pessoa);
                  m.exec();
                  c.setOutput(QStringLiteral("@Retorno"), 1);
              });

// Releases the 48-hour edit lock of the event, recording who did; -1 when the event is not there.
QRV_PROCEDURE("SPUqrvEventoEdicao", {{"@idEvento", Int, In}, {"@idUsuario", Int, In}, {"@Retorno", Int, Out}},
              [](ProcCall& c) {
                  Query q(c.con);
                  q.setSql(QStringLiteral("UPDATE qrvEvento SET flLiberacaoEditar = 1, idUsuarioLiberacao = :u "
                                          "WHERE idEvento = :id"));
                  q.bind(QStringLiteral("u"), c.integer(QStringLiteral("@idUsuario")))
                      .bind(QStringLiteral("id"), c.integer(QStringLiteral("@idEvento")));
                  altera(c, q);
              });

// Frees the drawer of a saved event and concludes the event; the drawer must still hold the event's
// person (or be free). -1 when the event is not there or names another drawer.
QRV_PROCEDURE("SPUqrvgavetaDesocupa2", {{"@idGaveta", Int, In}, {"@idEvento", Int, In}, {"@Retorno", Int, Out}},
              [](ProcCall& c) {
                  const int idEvento = c.integer(QStringLiteral("@idEvento"));
                  const int idGaveta = c.integer(QStringLiteral("@idGaveta"));
                  const auto gravado = LeEventoGravado(c.con, idEvento);
                  if (!gravado || gravado->idGaveta != idGaveta) return recusa(c);
                  DesocupaGavetaDoEvento(c.con, idGaveta, gravado->ocupante);
                  Query q(c.con);
                  q.setSql(QStringLiteral("UPDATE qrvEvento SET flDesocupaGaveta = 1, nnVersao = nnVersao + 1 WHERE idEvento = :id"));
                  q.bind(QStringLiteral("id"), idEvento);
                  altera(c, q);
              });

// Moves a saved event of an occupying type to another drawer, which must be free; the old drawer is
// freed when it still holds the event's person. -1 when the event or the drawer is not there, or the
// type does not occupy a drawer.
QRV_PROCEDURE("SPUqrvEvento_Gaveta", {{"@idEvento", Int, In}, {"@idGaveta", Int, In}, {"@Retorno", Int, Out}},
              [](ProcCall& c) {
                  const int idEvento = c.integer(QStringLiteral("@idEvento"));
                  const int nova = c.integer(QStringLiteral("@idGaveta"));
                  const auto gravado = LeEventoGravado(c.con, idEvento);
                  if (!gravado || !gravado->ocupaGaveta ||
                      !existe(c.con, QStringLiteral("SELECT COUNT(*) FROM qrvGaveta WHERE idGaveta = :g"),
                              {{QStringLiteral("g"), nova}}))
                      return recusa(c);
                  MudaGavetaDoEvento(c.con, idEvento, *gravado, nova);
                  c.setOutput(QStringLiteral("@Retorno"), 1);
              });
