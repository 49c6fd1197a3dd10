// The process's local time zone: read once from the machine's own zone, unless the user named one.
#include "platform/core/LocalTimeZone.h"

#include <QDateTime>
#include <ctime>
#include <gtest/gtest.h>

namespace {

// TZ as the test found it, put back at the end.
class FusoDoProcesso : public ::testing::Test {
protected:
    void SetUp() override {
        definido_ = qEnvironmentVariableIsSet("TZ");
        antes_ = qgetenv("TZ");
    }
    void TearDown() override {
        if (definido_)
            qputenv("TZ", antes_);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    bool definido_ = false;
    QByteArray antes_;
};

// The wall-clock date-time `d` as seconds since the epoch by glibc's local time.
std::time_t pelaBibliotecaC(const QDateTime& d) {
    std::tm t{};
    t.tm_year = d.date().year() - 1900;
    t.tm_mon = d.date().month() - 1;
    t.tm_mday = d.date().day();
    t.tm_hour = d.time().hour();
    t.tm_min = d.time().minute();
    t.tm_sec = d.time().second();
    t.tm_isdst = -1;
    return std::mktime(&t);
}

// The local offsets of some date-times, as glibc and Qt give them.
QList<int> deslocamentos() {
    QList<int> r;
    for (const QDateTime& d : {QDateTime(QDate(1990, 7, 1), QTime(12, 0)), QDateTime(QDate(2018, 1, 15), QTime(3, 30)),
                               QDateTime(QDate(2024, 1, 15), QTime(23, 59, 59)), QDateTime(QDate(2026, 12, 17), QTime(0, 0))}) {
        r << static_cast<int>(pelaBibliotecaC(d) - QDateTime(d.date(), d.time(), Qt::UTC).toSecsSinceEpoch());
        r << d.offsetFromUtc();
    }
    return r;
}

}  // namespace

TEST_F(FusoDoProcesso, WithNoZoneNamedTheMachinesZoneIsKeptAndStaysTheSame) {
    qunsetenv("TZ");
    tzset();
    const QList<int> antes = deslocamentos();
    qrv::keepLocalTimeZoneLoaded();
    EXPECT_EQ(qgetenv("TZ"), QByteArray(":/etc/localtime"));
    EXPECT_EQ(deslocamentos(), antes);
    qrv::keepLocalTimeZoneLoaded();  // again: nothing changes
    EXPECT_EQ(qgetenv("TZ"), QByteArray(":/etc/localtime"));
}

TEST_F(FusoDoProcesso, AZoneTheUserNamedStaysAsItIs) {
    for (const char* nomeado : {"America/Sao_Paulo", ""}) {
        qputenv("TZ", nomeado);
        tzset();
        qrv::keepLocalTimeZoneLoaded();
        EXPECT_EQ(qgetenv("TZ"), QByteArray(nomeado));
    }
    qputenv("TZ", "America/Sao_Paulo");
    tzset();
    qrv::keepLocalTimeZoneLoaded();
    EXPECT_EQ(pelaBibliotecaC(QDateTime(QDate(2024, 1, 15), QTime(12, 0))), QDateTime(QDate(2024, 1, 15), QTime(15, 0), Qt::UTC).toSecsSinceEpoch());
}
