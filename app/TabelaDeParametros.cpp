/*
 * Reads and writes settings with one shared query, QRYParametros, as the link between look-up and
 * write. Each look-up refills it and leaves it on the match with the lowest idParametro; executa
 * then updates that row, or inserts when there is none. A write therefore depends on the look-up
 * made just before it, and nothing may reopen the query in between. Reads use the same query, so
 * they also replace the rows an earlier call left there.
 */
#include "app/TabelaDeParametros.h"

#include <stdexcept>

using namespace qrv::db;

namespace {

// The order must follow the enum, because coluna indexes by its value: tpFloat is 2 and gives
// vlReal. A type added in the middle of the enum needs its column at the same position here.
const char* const kColunas[] = {"vlTexto", "vlInteger", "vlReal", "vlData", "vlBoolean", "vlMemo"};  // by TTipoParametro

QString coluna(TTipoParametro tipo) { return QString::fromLatin1(kColunas[tipo]); }

const QString kSelecao = QStringLiteral("SELECT idParametro, nmParametro, dsParametro, vlTexto, vlReal, vlInteger, "
                                        "vlData, vlBoolean, vlMemo, idUsuario FROM cntParametro");
// With duplicate names this order decides which row is read, updated or deleted, so each look-up
// has to append it.
const QString kOrdem = QStringLiteral("ORDER BY idParametro");

// The value columns of the current row (Null without a row); vlBoolean as a flag, False when Null.
QVariantMap valoresDaLinha(const Query& q) {
    QVariantMap v;
    const bool temLinha = q.isOpen() && !q.eof();
    for (const char* c : kColunas) v.insert(QString::fromLatin1(c), temLinha ? q.value(QString::fromLatin1(c)) : QVariant());
    // Inserting under an existing key replaces the raw value the loop stored; without a row the
    // flag is false, not Null.
    v.insert(QStringLiteral("vlBoolean"), temLinha && q.asFlag(QStringLiteral("vlBoolean")));
    // Replaces the raw value with the typed date; a Null date keeps what the loop stored.
    if (temLinha && !q.isNull(QStringLiteral("vlData"))) v.insert(QStringLiteral("vlData"), q.asDateTime(QStringLiteral("vlData")));
    return v;
}

}  // namespace

namespace qrv::app {

TTabelaDeParametros::TTabelaDeParametros(Connection& conexao)
    : QRYParametros(conexao),
      SPIParametro(conexao, QStringLiteral("dbo.SPIcntParametro2")),
      SPUParametro(conexao, QStringLiteral("dbo.SPUcntParametro2")),
      SPDParametro(conexao, QStringLiteral("dbo.SPDcntParametro")) {}

int TTabelaDeParametros::MontaQry(const QVariant& nmParametro, const QVariant& vlInteger) {
    QRYParametros.clear();
    QRYParametros.add(kSelecao).add(QStringLiteral("WHERE nmParametro = :nmParametro"));
    QRYParametros.bind(QStringLiteral("nmParametro"), nmParametro.toString());
    // A Null key leaves the condition out, so rows match by name whatever their vlInteger holds.
    if (!vlInteger.isNull()) {
        QRYParametros.add(QStringLiteral("AND vlInteger = :vlInteger"));
        QRYParametros.bind(QStringLiteral("vlInteger"), vlInteger.toInt());
    }
    QRYParametros.add(kOrdem);
    QRYParametros.open();
    return QRYParametros.recordCount();
}

QVariant TTabelaDeParametros::LeParametro(const QString& nmParametro, const QVariant& vlInteiro_a_Localizar,
                                          const QVariant& ValorDefault, TTipoParametro Tipo) {
    if (MontaQry(nmParametro, vlInteiro_a_Localizar) == 0) return ValorDefault;
    const QString c = coluna(Tipo);
    // A row whose column is Null gives the default too, so the caller can't tell it from a missing
    // row.
    if (QRYParametros.isNull(c)) return ValorDefault;
    switch (Tipo) {
    case tpString:
    case tpMemo: return QRYParametros.asString(c).trimmed();
    case tpInteger: return QRYParametros.asInteger(c);
    case tpFloat: return QRYParametros.asFloat(c);
    case tpDateTime: return QRYParametros.asDateTime(c);
    case tpBoolean: return QRYParametros.asFlag(c);
    }
    // Reached only when Tipo holds a value outside the enumerators above.
    return ValorDefault;
}

void TTabelaDeParametros::GravaParametro(const QString& nmParametro, const QString& dsParametro,
                                         const QVariant& vlInteiro_a_Localizar, const QVariant& Valor_a_Gravar,
                                         TTipoParametro Tipo) {
    const bool temLinha = MontaQry(nmParametro, vlInteiro_a_Localizar) > 0;
    // Starts from the stored values because executa sends the whole set: writing a tpFloat to a
    // row whose vlTexto is "A" sends "A" again along with the new vlReal.
    QVariantMap valores = valoresDaLinha(QRYParametros);
    // A new row of a keyed setting keeps its key, so that the same key finds it again.
    if (!temLinha && !vlInteiro_a_Localizar.isNull()) valores.insert(QStringLiteral("vlInteger"), vlInteiro_a_Localizar.toInt());
    // A Null value written as tpBoolean becomes false, while for the other types it stays Null.
    valores.insert(coluna(Tipo), Tipo == tpBoolean ? QVariant(Valor_a_Gravar.toBool()) : Valor_a_Gravar);
    // Keeps the user already recorded on the row, and a new row gets Null; idUsuarioLogado plays
    // no part here.
    valores.insert(QStringLiteral("idUsuario"), temLinha ? QRYParametros.value(QStringLiteral("idUsuario")) : QVariant());
    executa(nmParametro, dsParametro, valores);
}

void TTabelaDeParametros::SalvaParametro(const QString& nmParametro, const QString& dsParametro, const QVariant& vlTexto,
                                         const QVariant& vlReal, const QVariant& vlInteger, const QVariant& vlData,
                                         bool vlBoolean, const QVariant& vlMemo, const QString& FiltroBusca,
                                         const QVariantMap& ParametrosDoFiltro) {
    QRYParametros.clear();
    QRYParametros.add(kSelecao).add(QStringLiteral("WHERE nmParametro = :nmParametro"));
    // The filter lands between the WHERE condition and ORDER BY, so it must bring its own leading
    // AND.
    if (!FiltroBusca.trimmed().isEmpty()) QRYParametros.add(FiltroBusca);
    QRYParametros.add(kOrdem);
    QRYParametros.bind(QStringLiteral("nmParametro"), nmParametro);
    QRYParametros.bind(ParametrosDoFiltro);
    QRYParametros.open();
    executa(nmParametro, dsParametro,
            {{QStringLiteral("vlTexto"), vlTexto},
             {QStringLiteral("vlReal"), vlReal},
             {QStringLiteral("vlInteger"), vlInteger},
             {QStringLiteral("vlData"), vlData},
             {QStringLiteral("vlBoolean"), vlBoolean},
             {QStringLiteral("vlMemo"), vlMemo},
             {QStringLiteral("idUsuario"), idUsuarioLogado}});
}

void TTabelaDeParametros::executa(const QString& nmParametro, const QString& dsParametro, const QVariantMap& valores) {
    // Decides by the row the caller's look-up left current, so QRYParametros must be open on it.
    const bool temLinha = !QRYParametros.eof();
    StoredProc& sp = temLinha ? SPUParametro : SPIParametro;
    // Only the update needs the id, to say which row to change.
    if (temLinha) sp.setValue(QStringLiteral("@idParametro"), QRYParametros.value(QStringLiteral("idParametro")));
    sp.setValue(QStringLiteral("@nmParametro"), nmParametro);
    sp.setValue(QStringLiteral("@dsParametro"), dsParametro);
    // The map's keys are column names and double as parameter names: "vlReal" sets "@vlReal". A
    // key without a matching procedure parameter doesn't belong in the map.
    for (auto it = valores.begin(); it != valores.end(); ++it) sp.setValue('@' + it.key(), it.value());
    sp.execProc();
    // A return value of -1 is treated as a refused write and becomes an exception, so callers
    // needn't check a result.
    if (sp.retorno() == -1)
        throw std::runtime_error(QStringLiteral("Não foi possível gravar o parâmetro \"%1\".").arg(nmParametro).toStdString());
}

void TTabelaDeParametros::ExcluiParametro(int idParametro) {
    SPDParametro.setValue(QStringLiteral("@idParametro"), idParametro);
    SPDParametro.execProc();
}

void TTabelaDeParametros::ExcluiParametro(const QString& nmParametro, const QString& dsParametro) {
    QRYParametros.clear();
    QRYParametros.add(kSelecao).add(QStringLiteral("WHERE nmParametro = :nmParametro AND dsParametro = :dsParametro")).add(kOrdem);
    QRYParametros.bind(QStringLiteral("nmParametro"), nmParametro).bind(QStringLiteral("dsParametro"), dsParametro);
    QRYParametros.open();
    // The procedure takes an id, hence the look-up first. Further rows with the same name and
    // description stay.
    if (!QRYParametros.eof()) ExcluiParametro(QRYParametros.asInteger(QStringLiteral("idParametro")));
}

}  // namespace qrv::app
