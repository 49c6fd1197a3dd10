#pragma once
// The rows of the documents printed for an event of the event register: the attendance sheet (also
// the burial authorisation, the exhumation responsibility term and the exhumation record, which read
// the same row), the attorneys the sheet lists and the authorisation to move remains. Each builder
// reads what its document prints and writes out in C++ what a document spells (dates with the month's
// name, the age, the addresses in one line, the branch's title), so the layouts only place fields.
#include "platform/db/Connection.h"
#include "platform/report/DataSet.h"

#include <QDate>
#include <QString>
#include <functional>
#include <memory>

namespace qrv::db {
class Query;
}

namespace qrv::eventos {

using DadosDaImpressao = std::shared_ptr<qrv::report::MemoryDataSet>;

// A data set with every column of the open query's rows (texts trimmed) followed by `extras`, whose
// values `calcula` gives for the query's current row.
DadosDaImpressao DadosComExtras(qrv::db::Query& q, const QStringList& extras,
                                const std::function<QVariantList()>& calcula);

// The branch whose prints take the second colour scheme beside 149, except on the attendance sheet.
inline constexpr int kFilialCorAlternativa = 447;

// The report variable "Cor" ("1" or "0") of an event print by the branch of the event's contract: "1"
// for 149 and 447, "0" for any other; on the attendance sheet "1" only for 149.
QString CorDaImpressao(int idFilial, bool fichaDeAtendimento);

// Event type groups (qrvTipoEvento.idTipoGrupoEvento) that do not move remains: the authorisation to
// move remains is refused for them.
bool GrupoTransladaRestosMortais(int idTipoGrupoEvento);

// The attendance row of the event ("Dados" and "Relatorio" of the sheet and of the records that
// read it): the event, its deceased or body member, contract, holder, plot, drawer and branch; the
// service order or "N\C"; the age at death in whole years (empty without both dates); the attorney
// kept on the event row, else the first one linked to it; the book values of the event, else of the
// deceased; the branch's logo (imagem2, Null when the branch has none); the last day an exhumation
// is still held back (LimiteDaExumacao of the event's date and place) with the month's name.
// No row for an unknown event.
DadosDaImpressao MontaFicha(qrv::db::Connection& con, int idEvento);

// "DadosProcurador": the attorneys linked to the event and the one kept on the event row, by name.
DadosDaImpressao MontaProcuradoresDaImpressao(qrv::db::Connection& con, int idEvento);

// The authorisation to move remains ("Relatorio"): the contract and its holder with the formatted
// CPF, the ossuary boxes, the deceased and death date, the funeral home and its city, the place and
// its branch's city, state, company and logo (imgLogo), the plot line ("Ala", "Bloco", "lóculo" on a vertical plot;
// "Setor", "Quadra", "Jazigo" otherwise) and today with the month's name. An event without a
// deceased, drawer or plot gives no row.
DadosDaImpressao MontaAutorizacaoRestosMortais(qrv::db::Connection& con, int idEvento, const QDate& hoje);

}  // namespace qrv::eventos
