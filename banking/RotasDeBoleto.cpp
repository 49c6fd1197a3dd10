#include "banking/RotasDeBoleto.h"

#include <QStringList>

namespace qrv::boleto {

const std::vector<RotaDeBoleto>& RotasDeBoleto() {
    static const std::vector<RotaDeBoleto> rotas{
        {3, QStringLiteral("ITAU"), QStringLiteral("itauBoleto"), QStringLiteral("Itau")},
        {2, QStringLiteral("BRADESCO"), QStringLiteral("braBoleto"), QStringLiteral("Bradesco")},
        {19, QStringLiteral("FUN. TREVANE - CAIXA"), QStringLiteral("caixaBoletoTrevane"), QStringLiteral("Caixa")},
        {4, QStringLiteral("B.BRASIL"), QStringLiteral("bbBoleto"), QStringLiteral("BB")},
        {5, QStringLiteral("SANTANDER"), QStringLiteral("sanBoleto"), QStringLiteral("Santander")},
        {6, QStringLiteral("BRADESCO QRV"), QStringLiteral("braBoletoQuorvanel"), QStringLiteral("BradescoQRV")},
        {9, QStringLiteral("GRAFENO"), QStringLiteral("graBoleto"), QStringLiteral("Grafeno")},
        {13, QStringLiteral("SAFRA"), QStringLiteral("safraBoleto"), QStringLiteral("Safra")},
        {14, QStringLiteral("SOFISA"), QStringLiteral("sofisaBoleto"), QStringLiteral("Sofisa")},
        {15, QStringLiteral("C6 BANK"), QStringLiteral("c6Boleto"), QStringLiteral("C6")},
        {26, QStringLiteral("BMP MONEY PLUS"), QStringLiteral("finBoleto"), QStringLiteral("FinBoleto")},
        {27, QStringLiteral("BV VOTORANTIM"), QStringLiteral("finBoleto"), QStringLiteral("FinBoleto")},
        {28, QStringLiteral("QI TECH"), QStringLiteral("finBoleto"), QStringLiteral("FinBoleto")},
    };
    return rotas;
}

namespace {

// The routes of one slip table.
using Tabela = std::vector<const RotaDeBoleto*>;

std::vector<Tabela> tabelas() {
    std::vector<Tabela> out;
    for (const RotaDeBoleto& r : RotasDeBoleto()) {
        if (out.empty() || out.back().front()->tabela != r.tabela) out.emplace_back();
        out.back().push_back(&r);
    }
    return out;
}

QString texto(const QString& s) { return QLatin1Char('\'') + QString(s).replace('\'', QLatin1String("''")) + '\''; }

// The slip's idBanco: its route's number, or the row's own where routes share the table.
QString idBanco(const Tabela& t) {
    return t.size() == 1 ? QString::number(t.front()->idBanco) : QStringLiteral("S.idBanco");
}

QString nomeDoBanco(const Tabela& t) {
    if (t.size() == 1) return texto(t.front()->nome);
    QString caso = QStringLiteral("CASE S.idBanco");
    for (const RotaDeBoleto* r : t) caso += QStringLiteral(" WHEN %1 THEN %2").arg(r->idBanco).arg(texto(r->nome));
    return caso + QStringLiteral(" END");
}

// The condition on U.idBanco that picks the slips of one table.
QString daTabela(const Tabela& t) {
    if (t.size() == 1) return QStringLiteral("U.idBanco = %1").arg(t.front()->idBanco);
    QStringList ids;
    for (const RotaDeBoleto* r : t) ids << QString::number(r->idBanco);
    return QStringLiteral("U.idBanco IN (%1)").arg(ids.join(QLatin1String(", ")));
}

QString boletoUnificado() {
    QStringList selects;
    for (const Tabela& t : tabelas())
        selects << QStringLiteral("SELECT %1 AS idBanco, %2 AS BancoBoleto, S.idBoleto, S.idFatura, S.nnNossoNumero, "
                                  "S.dtEmissao,\n       S.dtVencimento, S.vlBoleto, S.nmSacado, S.cdCPFSacado, "
                                  "S.idFilialEmite, S.flImpresso\nFROM %3 S")
                       .arg(idBanco(t), nomeDoBanco(t), t.front()->tabela);
    return QStringLiteral("-- Every slip of every bank table.\nCREATE VIEW vwBoletoUnificado AS\n") +
           selects.join(QLatin1String("\nUNION ALL\n")) + QStringLiteral(";\n");
}

QString retornos() {
    QStringList selects;
    for (const Tabela& t : tabelas())
        selects << QStringLiteral("SELECT R.idBoletoArquivoRetorno, %1 AS idBanco, S.idBoleto, S.idFatura, "
                                  "R.dtProcessamentoRetorno,\n       R.dtPagoRetorno, R.vlLiquidoRetorno, "
                                  "R.flBoletoPago, R.idUsuarioProcessa\n"
                                  "FROM %2ArquivoRetorno R INNER JOIN %2 S ON S.idBoleto = R.idBoleto")
                       .arg(idBanco(t), t.front()->tabela);
    return QStringLiteral("-- Every processed return line of a slip, with the slip's invoice.\nCREATE VIEW vwBoleto AS\n") +
           selects.join(QLatin1String("\nUNION ALL\n")) + QStringLiteral(";\n");
}

QString ultimoBoleto() {
    QStringList colunas;
    for (const char* campo : {"idBoleto", "nnNossoNumero"})
        for (const Tabela& t : tabelas())
            colunas << QStringLiteral("       CASE WHEN %1 THEN U.%2 END AS %2%3")
                           .arg(daTabela(t), QLatin1String(campo), t.front()->sufixo);
    return QStringLiteral(
               "-- The last slip of each invoice (latest emission; on equal times the higher bank and slip key),\n"
               "-- with its key again in the column of its bank.\n"
               "CREATE VIEW vwUltimoBoletoUnificado AS\n"
               "SELECT U.idFatura, U.idBoleto, U.nnNossoNumero, U.BancoBoleto, U.idBanco AS idBancoBoleto,\n") +
           colunas.join(QLatin1String(",\n")) +
           QStringLiteral(
               "\nFROM vwBoletoUnificado U\n"
               "WHERE NOT EXISTS (SELECT 1 FROM vwBoletoUnificado O\n"
               "                  WHERE O.idFatura = U.idFatura\n"
               "                    AND (COALESCE(O.dtEmissao, '1900-01-01 00:00:00') > COALESCE(U.dtEmissao, '1900-01-01 00:00:00')\n"
               "                         OR (COALESCE(O.dtEmissao, '1900-01-01 00:00:00') = COALESCE(U.dtEmissao, '1900-01-01 00:00:00')\n"
               "                             AND (O.idBanco > U.idBanco OR (O.idBanco = U.idBanco AND O.idBoleto > U.idBoleto)))));\n");
}

}  // namespace

QString VisoesDeBoleto() {
    return QStringLiteral("-- Made when the program is built, from the slip routes of banking/RotasDeBoleto.cpp.\n\n") +
           boletoUnificado() + '\n' + retornos() + '\n' + ultimoBoleto();
}

}  // namespace qrv::boleto
