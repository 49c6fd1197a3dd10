#pragma once
// Typed access to the parameter table cntParametro: each setting is a row found by its name
// (nmParametro), optionally narrowed by an integer key kept in the row's vlInteger (a branch, for
// instance), holding its value in the column of its type. Reads give the caller's default for a
// missing row or a Null value; writes go through the table's procedures and change only the column
// of their type. When several rows match, the one with the lowest idParametro is "the first row".
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

#include <QVariant>

// The value column a parameter operation uses.
enum TTipoParametro { tpString, tpInteger, tpFloat, tpDateTime, tpBoolean, tpMemo };

namespace qrv::app {

class TTabelaDeParametros {
public:
    explicit TTabelaDeParametros(qrv::db::Connection& conexao);

    // Opens QRYParametros on the rows named nmParametro (and with vlInteger = vlInteger when that is
    // not Null), on the first row; returns the number of rows.
    int MontaQry(const QVariant& nmParametro, const QVariant& vlInteger);
    QVariant LeParametro(const QString& nmParametro, const QVariant& vlInteiro_a_Localizar, const QVariant& ValorDefault,
                         TTipoParametro Tipo);
    // Updates the first matching row, or inserts one (with the key in vlInteger when a key is given).
    // A refused write throws std::runtime_error naming the setting.
    void GravaParametro(const QString& nmParametro, const QString& dsParametro, const QVariant& vlInteiro_a_Localizar,
                        const QVariant& Valor_a_Gravar, TTipoParametro Tipo);
    // Writes all value columns at once (Null clears a column) on the first row named nmParametro that
    // also meets FiltroBusca, a condition written by the calling code (e.g. "AND vlInteger = :filial")
    // with its values bound from ParametrosDoFiltro; no such row: a new one.
    void SalvaParametro(const QString& nmParametro, const QString& dsParametro, const QVariant& vlTexto,
                        const QVariant& vlReal, const QVariant& vlInteger, const QVariant& vlData, bool vlBoolean,
                        const QVariant& vlMemo, const QString& FiltroBusca = {},
                        const QVariantMap& ParametrosDoFiltro = {});
    void ExcluiParametro(int idParametro);
    // Deletes the first row with that name and description; none: nothing happens.
    void ExcluiParametro(const QString& nmParametro, const QString& dsParametro);

    // The user SalvaParametro records.
    int idUsuarioLogado = 0;
    // The rows of the last look-up.
    qrv::db::Query QRYParametros;
    qrv::db::StoredProc SPIParametro;
    qrv::db::StoredProc SPUParametro;
    qrv::db::StoredProc SPDParametro;

private:
    // Runs the insert or update (chosen by whether QRYParametros has a row) with the values set.
    void executa(const QString& nmParametro, const QString& dsParametro, const QVariantMap& valores);
};

}  // namespace qrv::app
