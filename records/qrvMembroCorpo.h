#pragma once
// The body member (qrvMembroCorpo) that the funeral events and the cremations register: the record as
// their registers show it, its one list of columns, its reader and writers.
#include "platform/db/Connection.h"
#include "records/Coluna.h"

#include <QString>
#include <optional>
#include <vector>

namespace qrv::registros::membros {

// The member as the registers show it: whose it is, his or her mother and documents, and the members.
struct DadosDoMembroCorpo {
    int idMembroCorpo = 0;
    QString nmPessoa;
    QString nmMae;
    QString cdCPF;  // digits
    QString cdRG;
    QString nmMembros;
};

// The record's columns, each with the parameter of the event and cremation procedures that sets it
// and the member that holds it. A write takes them as they were sent.
const std::vector<qrv::registros::CampoDe<DadosDoMembroCorpo>>& CamposDoMembroCorpo();
std::vector<qrv::registros::Coluna> ColunasDoMembroCorpo();

// The saved member; nothing when there is no such row.
std::optional<DadosDoMembroCorpo> LeMembroCorpo(qrv::db::Connection& con, int idMembroCorpo);

// Writes a new member with the row's values; its key.
int InsereMembroCorpo(qrv::db::Connection& con, const qrv::registros::Linha& membro);
// Rewrites the member's columns with the row's values.
void AlteraMembroCorpo(qrv::db::Connection& con, int idMembroCorpo, const qrv::registros::Linha& membro);

}  // namespace qrv::registros::membros
