#pragma once
// The delinquency list on screen: per maintenance contract, or per plot sale of a contract, what is
// overdue (count, value, first and last due date), the last payment and the newest collection note,
// with the customer's contact data. The filters are bound, never pasted into the text.
#include "platform/db/Query.h"

#include <QDateTime>
#include <QString>

namespace qrv::cobranca {

// The areas of two branches are kept under branch 47: choosing administrative branch 189 or branch 370
// lists the areas of 47.
constexpr int kFilialAdmSemAreasProprias = 189;
constexpr int kFilialSemAreasProprias = 370;
constexpr int kFilialDasAreasEmprestadas = 47;

// The key the area list filters by for a chosen administrative branch or branch.
inline int FilialAdmDasAreas(int idFilialAdm) {
    return idFilialAdm == kFilialAdmSemAreasProprias ? kFilialDasAreasEmprestadas : idFilialAdm;
}
inline int FilialDasAreas(int idFilial) { return idFilial == kFilialSemAreasProprias ? kFilialDasAreasEmprestadas : idFilial; }

struct FiltroEmTela {
    bool manutencao = true;  // invoice type 10; otherwise the plot sales (11)
    QString cdContrato;      // trimmed; empty: any
    // Ticked keys, "3, 7"; empty adds no condition. Area key 0 stands for "no area".
    QString idStatusAdimplencia, idArea, idBairro;
    int idRegional = 0, idFilialAdm = 0, idFilial = 0, idCidade = 0;  // 0: no filter
    // The user listing: only the branches the user may see (segVisibilidadeFilial) are ever listed,
    // as the branch list offers only them.
    int idUsuario = 0;
    QDateTime agora;  // the server's now
};

// A list needs a contract code, a ticked status, a regional, an administrative branch or a branch;
// city, districts and areas alone do not narrow it enough.
bool FiltroSuficiente(const FiltroEmTela& filtro);

// Writes the list's text and binds its values; the caller opens it.
void MontaListaEmTela(qrv::db::Query& qry, const FiltroEmTela& filtro);

}  // namespace qrv::cobranca
