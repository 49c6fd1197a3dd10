#pragma once
// An invoice that an active agreement holds is taken by no second agreement and by no negotiation.
// Two workstations may list the same open invoices and save one after the other, or at the same
// moment: every save locks the invoices it takes inside its own transaction and looks here, under
// those locks, for an agreement that already holds one, so the later save is refused naming the
// invoice and rolls back whole, whatever its window read before.
#include "platform/db/Connection.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace qrv::acordos {

// The status of an active agreement (qrvAcordo.idStatusAcordo); 2 is a cancelled one.
inline constexpr int kStatusAcordoAtivo = 1;

// An invoice that an active agreement holds, as the refusal names it.
struct FaturaEmAcordo {
    int idFatura = 0;
    QString cdReferencia;  // trimmed
    QDate dtVencimento;    // the invoice's own due date
    int idAcordo = 0;
};

// "A fatura 02/2026 (vencimento 10/02/2026) já está no acordo ativo nº 5!" and "Nada foi gravado."
// on a second line.
QString RecusaPorAcordoAtivo(const FaturaEmAcordo& fatura);

// The active agreement of this system that holds the invoice, other than `exceto` (0: any): one
// whose agreement rows take it in (qrvFaturaAcordo), or the sale agreement that replaced it
// (qrvFaturaAcordoExcluida). 0 when none. Read on the caller's connection, under its locks.
int AcordoAtivoDaFatura(qrv::db::Connection& con, int idFatura, int exceto = 0);

// Locks `faturas` for the rest of the caller's transaction, in the order of their keys (two saves
// over the same invoices then wait for each other instead of each holding a row the other waits
// for), and returns the first one, in the order given, for which `acordoAtivo` names an agreement.
// Empty when none is held. A key without an invoice is passed over: the procedures that write
// refuse it. On SQLite the transaction itself already holds the database for writing.
std::optional<FaturaEmAcordo> TravaEProcuraFaturaEmAcordo(qrv::db::Connection& con, const QList<int>& faturas,
                                                         const std::function<int(int idFatura)>& acordoAtivo);
// The agreement's live invoices (qrvFaturaAcordo) that have been paid, counted once they are locked
// for the rest of the caller's transaction: a payment made at another workstation after a list was
// read is counted, and none is made while the caller's transaction lasts.
int TravaEContaFaturasPagasDoAcordo(qrv::db::Connection& con, int idAcordo);

// The same with this system's agreements (AcordoAtivoDaFatura).
std::optional<FaturaEmAcordo> TravaEProcuraFaturaEmAcordo(qrv::db::Connection& con, const QList<int>& faturas);

}  // namespace qrv::acordos
