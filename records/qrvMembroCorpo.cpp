/*
 * A single field list drives both directions for the body member: LeMembroCorpo fills the record's
 * members from it, and ColunasDoMembroCorpo derives from it the plain columns for a row to write.
 * The writers take such a row and leave the SQL to the shared record helpers. The key is not in
 * the list, so it travels separately in the reader and in the update.
 */
#include "records/qrvMembroCorpo.h"

#include "platform/db/Query.h"

namespace qrv::registros::membros {

using D = DadosDoMembroCorpo;

// Parameter and column names can differ: @nmMaeMembro writes nmMae. The list is built once, so the
// returned reference stays valid.
const std::vector<qrv::registros::CampoDe<DadosDoMembroCorpo>>& CamposDoMembroCorpo() {
    using namespace qrv::db::sig;
    constexpr auto kComoVeio = qrv::registros::Forma::ComoVeio;
    static const std::vector<qrv::registros::CampoDe<DadosDoMembroCorpo>> campos = {
        {{"@nmPessoa", "nmPessoa", Str, 80, kComoVeio}, &D::nmPessoa},
        {{"@nmMaeMembro", "nmMae", Str, 80, kComoVeio}, &D::nmMae},
        {{"@cdCPF", "cdCPF", Str, 11, kComoVeio}, &D::cdCPF},
        {{"@cdRG", "cdRG", Str, 20, kComoVeio}, &D::cdRG},
        {{"@nmMembros", "nmMembros", Str, 250, kComoVeio}, &D::nmMembros},
    };
    return campos;
}

std::vector<qrv::registros::Coluna> ColunasDoMembroCorpo() { return qrv::registros::ColunasDosCampos(CamposDoMembroCorpo()); }

std::optional<DadosDoMembroCorpo> LeMembroCorpo(qrv::db::Connection& con, int idMembroCorpo) {
    auto d = qrv::registros::LeRegistro(con, QStringLiteral("qrvMembroCorpo"), QStringLiteral("idMembroCorpo"), idMembroCorpo,
                                        CamposDoMembroCorpo());
    // The field list lacks the key, so without this line a record that was found would keep
    // idMembroCorpo at 0.
    if (d) d->idMembroCorpo = idMembroCorpo;
    return d;
}

int InsereMembroCorpo(qrv::db::Connection& con, const qrv::registros::Linha& membro) {
    return static_cast<int>(qrv::registros::InsereLinha(con, QStringLiteral("qrvMembroCorpo"), membro, QStringLiteral("idMembroCorpo")));
}

void AlteraMembroCorpo(qrv::db::Connection& con, int idMembroCorpo, const qrv::registros::Linha& membro) {
    qrv::registros::AlteraLinha(con, QStringLiteral("qrvMembroCorpo"), membro, QStringLiteral("idMembroCorpo"), idMembroCorpo);
}

}  // namespace qrv::registros::membros
