/*
 * Reads rows of qrvTipoEvento into TTipoEvento values and derives from their flags what an event
 * window shows. Both readers share one SELECT and one row mapper, so a new column has to be added
 * to both. The three rule functions touch no database: they take a type already read, and an empty
 * one falls through to no person use.
 */
#include "events/TipoEvento.h"

#include "platform/db/Query.h"

namespace qrv::eventos {

namespace {

// Ends without a clause, so each reader appends its own and must start it with a space.
const QString kSelectDosTipos = QStringLiteral(
    "SELECT idTipoEvento, nmTipoEvento, flCadastraFalecido, flCadastraMembroCorpo, flLocalizaFalecido, "
    "flLocalizaMembroCorpo, flOcupaGaveta, flDesocupaGaveta, flLiberaLacres, idTipoGrupoEvento, "
    "flInsereMensagemNotificaoFalecido FROM qrvTipoEvento");

// Reads the query's current row, so the caller must have checked that there is one. Three columns
// differ in name from their fields: flCadastraMembroCorpo, flLocalizaMembroCorpo and
// flLiberaLacres.
TTipoEvento TipoDaLinhaDeEvento(const qrv::db::Query& q) {
    TTipoEvento t;
    t.idTipoEvento = q.asInteger(QStringLiteral("idTipoEvento"));
    t.nmTipoEvento = q.asString(QStringLiteral("nmTipoEvento")).trimmed();
    t.flCadastraFalecido = q.asFlag(QStringLiteral("flCadastraFalecido"));
    t.flCadastraMembro = q.asFlag(QStringLiteral("flCadastraMembroCorpo"));
    t.flLocalizaFalecido = q.asFlag(QStringLiteral("flLocalizaFalecido"));
    t.flLocalizaMembro = q.asFlag(QStringLiteral("flLocalizaMembroCorpo"));
    t.flOcupaGaveta = q.asFlag(QStringLiteral("flOcupaGaveta"));
    t.flDesocupaGaveta = q.asFlag(QStringLiteral("flDesocupaGaveta"));
    t.flLiberaLacre = q.asFlag(QStringLiteral("flLiberaLacres"));
    t.idTipoGrupoEvento = q.asInteger(QStringLiteral("idTipoGrupoEvento"));
    t.flNotificacao = q.asFlag(QStringLiteral("flInsereMensagemNotificaoFalecido"));
    return t;
}

}  // namespace

std::vector<TTipoEvento> LeTiposDeEvento(qrv::db::Connection& con) {
    qrv::db::Query q(con);
    q.setSql(kSelectDosTipos + QStringLiteral(" ORDER BY idTipoEvento"));
    q.open();
    std::vector<TTipoEvento> tipos;
    for (q.first(); !q.eof(); q.next()) tipos.push_back(TipoDaLinhaDeEvento(q));
    return tipos;
}

TTipoEvento LeTipoDeEvento(qrv::db::Connection& con, int idTipoEvento) {
    qrv::db::Query q(con);
    q.setSql(kSelectDosTipos + QStringLiteral(" WHERE idTipoEvento = :id"));
    q.bind(QStringLiteral("id"), idTipoEvento);
    q.open();
    return q.isEmpty() ? TTipoEvento{} : TipoDaLinhaDeEvento(q);
}

UsoDaPessoa UsoDaPessoaDoTipo(const TTipoEvento& tipo) {
    if (tipo.flCadastraFalecido) return UsoDaPessoa::CadastraFalecido;
    if (tipo.flCadastraMembro) return UsoDaPessoa::CadastraMembro;
    if (tipo.flLocalizaFalecido) return UsoDaPessoa::LocalizaFalecido;
    if (tipo.flLocalizaMembro) return UsoDaPessoa::LocalizaMembro;
    return UsoDaPessoa::Nenhum;
}

// Tests the member flags directly, not the result of UsoDaPessoaDoTipo. A type with both
// flCadastraFalecido and flLocalizaMembro set counts as CadastraFalecido there, yet gives false
// here.
bool MostraDadosDoObito(const TTipoEvento& tipo) { return !(tipo.flCadastraMembro || tipo.flLocalizaMembro); }

EstadoDaGaveta EstadoDaGavetaDoTipo(const TTipoEvento& tipo, bool inserindo, bool alterando, bool AlteraGaveta) {
    if (!inserindo && !alterando) return {false, false};
    // Altering an occupying type without AlteraGaveta fails this test and falls to {false, true}:
    // no button, death data still enabled.
    if (tipo.flOcupaGaveta && (inserindo || AlteraGaveta)) return {true, true};
    return {false, true};
}

}  // namespace qrv::eventos
