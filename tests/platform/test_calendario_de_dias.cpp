// The calendar of days the per-day summaries list: every day of the period once, across month and
// year ends and past SQL Server's old 2,048-day number list, none when the end is before the start,
// and each day matching the date-times that fall on it.
#include "platform/db/Dialect.h"
#include "platform/db/Query.h"
#include "platform/db/SchemaInstaller.h"
#include "support/TesteComConexao.h"

using namespace qrv::db;

namespace {

class CalendarioDeDias : public TesteComConexao {
protected:
    // The days of the calendar from `de` to `ate`: how many, the first and the last ("dd/MM/yyyy hh:mm").
    QStringList dias(const QDate& de, const QDate& ate) {
        const Dialect d(con());
        Query q(con());
        q.setSql("WITH RECURSIVE " + d.dayCalendar("Dias", "de", "ate") + " SELECT COUNT(*) AS Qtd, MIN(" + d.dayStart("dia") +
                 ") AS Primeiro, MAX(" + d.dayStart("dia") + ") AS Ultimo FROM Dias");
        q.bind("de", de).bind("ate", ate);
        q.open();
        return {q.asString("Qtd"), q.asDateTime("Primeiro").toString("dd/MM/yyyy hh:mm"),
                q.asDateTime("Ultimo").toString("dd/MM/yyyy hh:mm")};
    }
};

}  // namespace

TEST_F(CalendarioDeDias, EveryDayOfThePeriodOnceWhateverItsLength) {
    const struct {
        QDate de, ate;
        QStringList esperado;
    } casos[] = {
        {QDate(2024, 3, 10), QDate(2024, 3, 10), {"1", "10/03/2024 00:00", "10/03/2024 00:00"}},
        {QDate(2024, 2, 27), QDate(2024, 3, 2), {"5", "27/02/2024 00:00", "02/03/2024 00:00"}},  // leap February
        {QDate(2023, 12, 30), QDate(2024, 1, 2), {"4", "30/12/2023 00:00", "02/01/2024 00:00"}},
        {QDate(2015, 1, 1), QDate(2024, 12, 31), {"3653", "01/01/2015 00:00", "31/12/2024 00:00"}},  // beyond 2,048 days
        {QDate(2024, 3, 10), QDate(2024, 3, 9), {"0", "", ""}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.de.toString("dd/MM/yyyy").toStdString());
        EXPECT_EQ(dias(c.de, c.ate), c.esperado);
    }
}

TEST_F(CalendarioDeDias, ADayMeetsTheDateTimesOfItsOwnDateOnly) {
    con().execRaw(SchemaInstaller::translate("CREATE TABLE teste_Pago (idPago {{ID}}, dtPago {{DATETIME}})", con().backend()));
    Query ins(con());
    ins.setSql("INSERT INTO teste_Pago (dtPago) VALUES (:d)");
    for (const QDateTime& d : {QDateTime(QDate(2024, 1, 31), QTime(23, 59, 59)), QDateTime(QDate(2024, 2, 1), QTime(0, 0)),
                               QDateTime(QDate(2024, 2, 1), QTime(8, 30))})
        ins.bind("d", d).exec();
    const Dialect d(con());
    Query q(con());
    q.setSql("WITH RECURSIVE " + d.dayCalendar("Dias", "de", "ate") + " SELECT " + d.dayStart("D.dia") +
             " AS Dia, COUNT(P.idPago) AS Qtd FROM Dias D LEFT JOIN teste_Pago P ON " + d.dateOnly("P.dtPago") +
             " = D.dia GROUP BY D.dia ORDER BY D.dia");
    q.bind("de", QDate(2024, 1, 30)).bind("ate", QDate(2024, 2, 1));
    q.open();
    QStringList r;
    for (; !q.eof(); q.next()) r << q.asDateTime("Dia").toString("dd/MM") + "=" + q.asString("Qtd");
    EXPECT_EQ(r, (QStringList{"30/01=0", "31/01=1", "01/02=2"}));
}
