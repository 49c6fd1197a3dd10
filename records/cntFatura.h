#pragma once
// The invoice (cntFatura): its one list of columns and its writers (every new invoice and the
// rewrite of one, each with its change copy), its states as every read derives them, its row lock, and
// its keys typed as text. There is no status column, only the payment date, the deletion flag and the
// links. Each state function gives the SQL condition for the invoice columns under `alias` (a table
// alias such as "F", never typed text).
#include "platform/db/Connection.h"
#include "records/Coluna.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>
#include <vector>

namespace qrv::registros::faturas {

// The invoice's columns after its key, in its write procedures' order (SPIcntFatura, SPUcntFatura):
// each parameter writes the column of its name.
const std::vector<qrv::registros::Coluna>& ColunasDaFatura();
// An empty row of those columns, for a writer to fill (a column it leaves is written Null).
qrv::registros::Linha NovaFatura();

// Writes live invoices (flExcluida 0), one per row, in one statement, and the change copy "I" of each
// by `login`; their keys in the rows' order.
QList<int> InsereFaturas(qrv::db::Connection& con, std::vector<qrv::registros::Linha> faturas, const QString& login);
int InsereFatura(qrv::db::Connection& con, const qrv::registros::Linha& fatura, const QString& login);
// Rewrites the invoice's columns with the row's values and writes its change copy "U".
void AlteraFatura(qrv::db::Connection& con, int idFatura, const qrv::registros::Linha& fatura, const QString& login);

// The change copy (cntFaturaBAK) every invoice write leaves: one row with all the invoice's current
// values, cdOperacao "I", "U" or "D", when and by which login.
void GravaCopiaDaFatura(qrv::db::Connection& con, int idFatura, const QString& cdOperacao, const QString& login);
// The same for several invoices in one statement.
void GravaCopiaDasFaturas(qrv::db::Connection& con, const QList<int>& idFaturas, const QString& cdOperacao,
                          const QString& login);

// Not deleted: every list shows only live invoices.
QString FaturaViva(const QString& alias);
// Live and without a payment date.
QString FaturaAberta(const QString& alias);
// Open and at least one whole month past due, by the server's clock.
QString FaturaVencida(const QString& alias);
// Open and past due by the collection lists' clock: its due date plus one day before the server's
// now, written as "due date before :<parametro>" with the parameter bound to InicioDoAtraso(now), so
// an invoice due today is not yet overdue and one due yesterday is from the first moment after
// midnight.
QString FaturaEmAtraso(const QString& alias, const QString& parametro);
QDateTime InicioDoAtraso(const QDateTime& agora);
// Paid: live, with a payment date, and not waived. The one rule of every read that counts, sums or
// lists paid (received) invoices; a waiver's date is not a payment.
QString FaturaPaga(const QString& alias);
// The same rule without the deletion flag: a payment date that a payment gave, not a waiver. For the
// reads that count an invoice whatever that flag says (an agreement's invoices, a negotiation's new
// invoice) and for rows of a view that tested the flag already.
QString FaturaRecebida(const QString& alias);
// Waived: settled without payment (a payment date, a paid value of 0 and a row of
// cntFaturaDispensa with who, when and why); neither open nor overdue, nor paid.
QString FaturaDispensada(const QString& alias);
// The state as the lists show it: "Excluída", "Dispensada", "Paga", "Vencida" or "Aberta".
QString SituacaoDaFatura(const QString& alias);
// Paid as the booklet deletion counts it: a paid value above 0.
QString FaturaComValorPago(const QString& alias);
// Covered by a debt agreement.
QString FaturaEmAcordo(const QString& alias);
// Audited.
QString FaturaAuditada(const QString& alias);


// The invoice as it stands once its row is locked for this transaction (a second workstation
// writing it waits here until the first one commits or rolls back, and then reads its result).
struct EstadoDaFatura {
    bool excluida = false;
    bool paga = false;  // a payment date is set
};
// Empty when the invoice does not exist.
std::optional<EstadoDaFatura> TravaFatura(qrv::db::Connection& con, int idFatura);

// Invoice keys typed as text ("12, 15") made safe for an SQL IN list: only whole numbers pass,
// written back from integers.
// The keys of a text separated by commas; an item that is not a whole number is left out.
QList<int> ChavesDeFaturas(const QString& texto);
// "12, 15" for an IN list, from integers only; empty for no key (the caller then reads no rows).
QString ListaDeChaves(const QList<int>& chaves);

}  // namespace qrv::registros::faturas
