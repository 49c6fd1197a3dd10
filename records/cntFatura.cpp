/*
 * Keeps the invoice's column list, writes invoices together with their change copies, and builds
 * the SQL conditions that tell an invoice's state. Inserts, updates and copies draw on the same
 * column list, so a column added there reaches them all, and the copy table must have it too. The
 * state conditions are built on one another, from not deleted to open to overdue, and the
 * displayed state combines them in a CASE. The rest locks an invoice's row to read its state and
 * turns typed keys into integers for an IN list.
 */
#include "records/cntFatura.h"

#include "platform/db/Query.h"
#include "platform/db/RowLock.h"

#include <QStringList>

namespace qrv::registros::faturas {

const std::vector<qrv::registros::Coluna>& ColunasDaFatura() {
    using qrv::db::sig::Bool, qrv::db::sig::DateTime, qrv::db::sig::Int, qrv::db::sig::Str;
    constexpr auto Dinheiro = qrv::db::ParamType::Money;
    // Built once and shared by all callers. A column's place here is also its placeholder number:
    // idContrato is :p0 and idTipoFatura, the twelfth, is :p11. The 7 is the text width of
    // cdReferencia.
    static const std::vector<qrv::registros::Coluna> colunas = {
        {"@idContrato", "idContrato", Int},        {"@cdReferencia", "cdReferencia", Str, 7},
        {"@dtVencimento", "dtVencimento", DateTime}, {"@dtPago", "dtPago", DateTime},
        {"@vlFatura", "vlFatura", Dinheiro},       {"@vlDesconto", "vlDesconto", Dinheiro},
        {"@vlPago", "vlPago", Dinheiro},           {"@flPlano", "flPlano", Bool},
        {"@idAcordo", "idAcordo", Int},            {"@idPessoaBaixa", "idPessoaBaixa", Int},
        {"@idFilialBaixa", "idFilialBaixa", Int},  {"@idTipoFatura", "idTipoFatura", Int},
    };
    return colunas;
}

qrv::registros::Linha NovaFatura() { return qrv::registros::Linha(ColunasDaFatura()); }

namespace {
// The invoice's columns that no write procedure takes, which its change copy keeps too: the deletion
// flag, the return file that paid it and its audit.
const char* const kColunasForaDosParametros = "flExcluida, idArquivo, dtAuditada, idUsuarioAudita";

// Used for both the INSERT and the SELECT of the copy, so each value lands in the column of its
// own name whatever the list's order.
QString colunasDaCopia() {
    return QStringLiteral("idFatura, ") + qrv::registros::NomesDasColunas(ColunasDaFatura()) + QStringLiteral(", ") +
           QLatin1String(kColunasForaDosParametros);
}
}  // namespace

// The rows are taken by value because flExcluida is added to each, which leaves the caller's rows
// as they were.
QList<int> InsereFaturas(qrv::db::Connection& con, std::vector<qrv::registros::Linha> faturas, const QString& login) {
    for (qrv::registros::Linha& f : faturas) f.acrescenta("flExcluida", 0);
    QList<int> chaves;
    for (qint64 id : qrv::registros::InsereLinhas(con, QStringLiteral("cntFatura"), faturas, QStringLiteral("idFatura")))
        chaves << static_cast<int>(id);
    // Must follow the insert: the copy is selected from cntFatura by the new keys.
    GravaCopiaDasFaturas(con, chaves, QStringLiteral("I"), login);
    return chaves;
}

int InsereFatura(qrv::db::Connection& con, const qrv::registros::Linha& fatura, const QString& login) {
    // value(0) gives 0 instead of failing if no key came back.
    return InsereFaturas(con, {fatura}, login).value(0);
}

// Each column of the row is written, so one left unset in a row from NovaFatura replaces the
// stored value with Null. The copy comes second to hold the new values; an unknown key changes
// nothing and leaves no copy.
void AlteraFatura(qrv::db::Connection& con, int idFatura, const qrv::registros::Linha& fatura, const QString& login) {
    qrv::registros::AlteraLinha(con, QStringLiteral("cntFatura"), fatura, QStringLiteral("idFatura"), idFatura);
    GravaCopiaDaFatura(con, idFatura, QStringLiteral("U"), login);
}

void GravaCopiaDaFatura(qrv::db::Connection& con, int idFatura, const QString& cdOperacao, const QString& login) {
    GravaCopiaDasFaturas(con, {idFatura}, cdOperacao, login);
}

void GravaCopiaDasFaturas(qrv::db::Connection& con, const QList<int>& idFaturas, const QString& cdOperacao,
                          const QString& login) {
    // Without keys the condition would become "IN ()", which SQL Server rejects.
    if (idFaturas.isEmpty()) return;
    QStringList chaves;
    // One placeholder per key: for 12 and 15 the list is ":id0, :id1", bound by the same index
    // below.
    for (int i = 0; i < idFaturas.size(); ++i) chaves << QStringLiteral(":id%1").arg(i);
    qrv::db::Query q(con);
    // Copies the rows as they stand now, so a key whose row is already gone gives no copy, and a
    // repeated key gives just one.
    q.setSql(QStringLiteral("INSERT INTO cntFaturaBAK (cdOperacao, dtSeguranca, nmUsuarioSeguranca, %1) "
                            "SELECT :op, GETDATE(), :login, %1 FROM cntFatura WHERE idFatura IN (%2)")
                 .arg(colunasDaCopia(), chaves.join(QStringLiteral(", "))));
    q.bind(QStringLiteral("op"), cdOperacao).bind(QStringLiteral("login"), login.trimmed().left(50));
    for (int i = 0; i < idFaturas.size(); ++i) q.bind(QStringLiteral("id%1").arg(i), idFaturas[i]);
    q.exec();
}

// The conditions built from here on are joined by AND without outer parentheses; a caller that
// negates one or joins it with OR must add them.
QString FaturaViva(const QString& a) { return QStringLiteral("%1.flExcluida = 0").arg(a); }

QString FaturaAberta(const QString& a) { return FaturaViva(a) + QStringLiteral(" AND %1.dtPago IS NULL").arg(a); }

QString FaturaVencida(const QString& a) {
    return FaturaAberta(a) + QStringLiteral(" AND fnRetornaMesesVencidos(%1.dtVencimento, GETDATE()) > 0").arg(a);
}

QString FaturaEmAtraso(const QString& a, const QString& parametro) {
    // The arg call fills only the literal it follows, as FaturaAberta has already put in its
    // alias.
    return FaturaAberta(a) + QStringLiteral(" AND %1.dtVencimento < :%2").arg(a, parametro);
}

// With now the 10th at 09:00 this gives the 9th at 09:00: a due date of the 9th at 00:00 is before
// it and overdue, one of the 10th is not.
QDateTime InicioDoAtraso(const QDateTime& agora) { return agora.addDays(-1); }

namespace {
// A waiver row names the invoice.
QString temDispensa(const QString& a) {
    // EXISTS keeps one result row per invoice however many waivers it has. The caller's alias must
    // not be FD, or the inner table would hide it and the test would compare a waiver with itself.
    return QStringLiteral("EXISTS (SELECT 1 FROM cntFaturaDispensa FD WHERE FD.idFatura = %1.idFatura)").arg(a);
}
}  // namespace

QString FaturaDispensada(const QString& a) { return FaturaViva(a) + QStringLiteral(" AND ") + temDispensa(a); }

QString FaturaRecebida(const QString& a) {
    return QStringLiteral("%1.dtPago IS NOT NULL AND NOT %2").arg(a, temDispensa(a));
}

QString FaturaPaga(const QString& a) { return FaturaViva(a) + QStringLiteral(" AND ") + FaturaRecebida(a); }

QString SituacaoDaFatura(const QString& a) {
    // The first true WHEN wins, so a deleted invoice shows as Excluída even if it was paid or
    // waived.
    return QStringLiteral("CASE WHEN NOT (%1) THEN 'Excluída' WHEN %2 THEN 'Dispensada' WHEN %3 THEN 'Paga' "
                          "WHEN %4 THEN 'Vencida' ELSE 'Aberta' END")
        .arg(FaturaViva(a), FaturaDispensada(a), FaturaPaga(a), FaturaVencida(a));
}

QString FaturaComValorPago(const QString& a) { return FaturaViva(a) + QStringLiteral(" AND %1.vlPago > 0").arg(a); }

QString FaturaEmAcordo(const QString& a) { return QStringLiteral("%1.idAcordo IS NOT NULL").arg(a); }

QString FaturaAuditada(const QString& a) { return QStringLiteral("%1.dtAuditada IS NOT NULL").arg(a); }

std::optional<EstadoDaFatura> TravaFatura(qrv::db::Connection& con, int idFatura) {
    qrv::db::Query q(con);
    // The lock also fetches both columns, so the state comes from the locked row without a second
    // read.
    if (!qrv::db::lockRow(q, QStringLiteral("cntFatura"), QStringLiteral("idFatura"), idFatura,
                          QStringLiteral("flExcluida, dtPago")))
        return std::nullopt;
    EstadoDaFatura e;
    e.excluida = q.asInteger(QStringLiteral("flExcluida")) != 0;
    // Tests the payment date alone, so a waived invoice that carries one counts as paid here,
    // unlike in FaturaPaga.
    e.paga = !q.isNull(QStringLiteral("dtPago"));
    return e;
}

QList<int> ChavesDeFaturas(const QString& texto) {
    QList<int> chaves;
    for (const QString& parte : texto.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int id = parte.trimmed().toInt(&ok);
        // Keeps the first of repeated keys in typed order: "15, abc, 12, 15" gives 15 and 12. A
        // number too large for an int fails the conversion and is dropped, while 0 and negative
        // numbers pass.
        if (ok && !chaves.contains(id)) chaves << id;
    }
    return chaves;
}

QString ListaDeChaves(const QList<int>& chaves) {
    QStringList partes;
    for (int id : chaves) partes << QString::number(id);
    return partes.join(QStringLiteral(", "));
}

}  // namespace qrv::registros::faturas
