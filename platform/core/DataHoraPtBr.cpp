/*
 * Reads screen dates and times with fixed patterns and writes them with a fixed locale. leDataHora
 * is the centre: it tries a date with an optional time, falls back to leHora, and serves both
 * validaData and formataDataSql, so a text that validates as a date also converts.
 */
#include "platform/core/DataHoraPtBr.h"

#include <QLocale>
#include <QRegularExpression>
#include <stdexcept>

namespace qrv {

namespace {

// Adds three consecutive groups to a pattern: hour, minute and optional seconds. horaDe counts on
// that order from the group number it is given.
const QString kPadraoHora = QStringLiteral(R"((\d{1,2}):(\d{1,2})(?::(\d{1,2}))?)");

int anoCompleto(const QString& digitos) {
    const int ano = digitos.toInt();
    if (digitos.size() > 2) return ano;
    const int atual = QDate::currentDate().year();
    // Starts in the current century and moves by one century if needed. In 2024, "73" stays 2073,
    // but "74" exceeds 2073 and becomes 1974.
    int completo = atual - atual % 100 + ano;
    if (completo > atual + 49) completo -= 100;
    else if (completo < atual - 50) completo += 100;
    return completo;
}

std::optional<QTime> horaDe(const QRegularExpressionMatch& m, int primeiro) {
    const QTime t(m.captured(primeiro).toInt(), m.captured(primeiro + 1).toInt(),
                  m.captured(primeiro + 2).isEmpty() ? 0 : m.captured(primeiro + 2).toInt());
    // The pattern limits only the number of digits, so 25:00 gets this far and is refused here.
    if (!t.isValid()) return std::nullopt;
    return t;
}

bool semDigito(const QString& texto) {
    for (QChar c : texto)
        if (c >= '0' && c <= '9') return false;
    return true;
}

}  // namespace

std::optional<QTime> leHora(const QString& texto) {
    static const QRegularExpression re(QStringLiteral("\\A") + kPadraoHora + QStringLiteral("\\z"));
    const QRegularExpressionMatch m = re.match(texto.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    return horaDe(m, 1);
}

std::optional<QDateTime> leDataHora(const QString& texto) {
    static const QRegularExpression re(QStringLiteral(R"(\A(\d{1,2})/(\d{1,2})/(\d{4}|\d{2})(?:\s+)")
                                       + kPadraoHora + QStringLiteral(")?\\z"));
    const QString t = texto.trimmed();
    const QRegularExpressionMatch m = re.match(t);
    if (!m.hasMatch()) {
        const auto hora = leHora(t);
        if (!hora) return std::nullopt;
        return QDateTime(kDataZero, *hora, Qt::UTC);
    }
    const QDate d(anoCompleto(m.captured(3)), m.captured(2).toInt(), m.captured(1).toInt());
    // Refuses days the calendar lacks, such as 31/02.
    if (!d.isValid()) return std::nullopt;
    QTime hora(0, 0);
    if (m.capturedLength(4) > 0) {
        const auto h = horaDe(m, 4);
        // A time that is present but out of range rejects the whole text instead of falling back
        // to midnight.
        if (!h) return std::nullopt;
        hora = *h;
    }
    return QDateTime(d, hora, Qt::UTC);
}

bool validaData(const QString& texto, bool obrigatoria) {
    if (!obrigatoria && semDigito(texto)) return true;
    return leDataHora(texto).has_value();
}

bool validaHora(const QString& texto, bool obrigatoria) {
    if (!obrigatoria && semDigito(texto)) return true;
    return leHora(texto).has_value();
}

QString formataDataSql(const QString& texto, int dias) {
    const auto dt = leDataHora(texto);
    if (!dt) throw std::invalid_argument(QStringLiteral("'%1' não é uma data válida").arg(texto).toStdString());
    // Month ends roll over: "28/02/2024" with dias 2 gives "2024-03-01".
    return dt->date().addDays(dias).toString(QStringLiteral("yyyy-MM-dd"));
}

QString formataDataHora(const QDateTime& dataHora, const QString& formato) {
    static const QLocale ptBr(QLocale::Portuguese, QLocale::Brazil);
    return ptBr.toString(dataHora, formato);
}

int calcularIdade(const QDate& nascimento, const QDate& referencia) {
    int anos = referencia.year() - nascimento.year();
    if (referencia.month() < nascimento.month()
        || (referencia.month() == nascimento.month() && referencia.day() < nascimento.day()))
        --anos;
    return anos;
}

QString dataComNomeDoMes(const QDate& data) {
    // The quotes keep "de" literal; without them its d would be replaced by the day number.
    return data.isValid() ? formataDataHora(QDateTime(data, QTime(0, 0)), QStringLiteral("d 'de' MMMM 'de' yyyy")) : QString();
}

}  // namespace qrv
