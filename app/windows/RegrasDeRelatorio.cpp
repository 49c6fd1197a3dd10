/*
 * Turns a report's filter fields into default texts, dates and SQL conditions. The methods of
 * CondicoesDoFiltro append to m_texto and put the matching values in m_parametros, returning the
 * object so that calls chain. Each condition starts with " AND", so the statement needs a WHERE
 * condition before it. Column names enter the text as given, while values are bound; each
 * condition needs its own nome, since a repeated one overwrites the earlier value.
 */
#include "app/windows/RegrasDeRelatorio.h"

#include "app/GeralListas.h"
#include "platform/core/DataHoraPtBr.h"

#include <QComboBox>

namespace qrv::janelas {

namespace {

const QString kFormatoData = QStringLiteral("dd/MM/yyyy");
const QString kFormatoCompetencia = QStringLiteral("MM/yyyy");

}  // namespace

DatasDoFiltro DatasPadrao(TipoDeDatas tipo, const QDateTime& login, const std::function<QDateTime()>& servidor) {
    const QDate hoje = login.date();
    switch (tipo) {
    case TipoDeDatas::Nenhuma: return {};
    case TipoDeDatas::HojeDoServidor: {
        // Asked once for both ends, so they cannot fall on different days around midnight.
        const QString d = servidor().date().toString(kFormatoData);
        return {d, d};
    }
    case TipoDeDatas::HojeDoLogin: return {hoje.toString(kFormatoData), hoje.toString(kFormatoData)};
    case TipoDeDatas::MesCorrente: {
        const QDate primeiro(hoje.year(), hoje.month(), 1);
        // The first of the next month minus one day gives the month's length: in a leap year's
        // February, 01/02 to 29/02.
        return {primeiro.toString(kFormatoData), primeiro.addMonths(1).addDays(-1).toString(kFormatoData)};
    }
    case TipoDeDatas::Competencia: return {hoje.toString(kFormatoCompetencia), {}};
    // addMonths shortens the day when needed, so 31 March still gives February.
    case TipoDeDatas::CompetenciaAnterior: return {hoje.addMonths(-1).toString(kFormatoCompetencia), {}};
    case TipoDeDatas::Anos: return {QString::number(hoje.addMonths(-36).year()), QString::number(hoje.year())};
    }
    return {};
}

QDate DataDoFiltro(const QString& texto) {
    // The screen rule of every date (ValidaData with the date obligatory).
    const auto lida = qrv::leDataHora(texto);
    // An unreadable text gives an invalid QDate, which callers can tell with isValid().
    return lida ? lida->date() : QDate();
}

QDate CompetenciaDoFiltro(const QString& texto) { return DataDoFiltro(QStringLiteral("01/") + texto.trimmed()); }

CondicoesDoFiltro& CondicoesDoFiltro::periodo(const QString& coluna, const QDate& de, const QDate& ate, const QString& nome) {
    const QString inicio = nome + QStringLiteral("De"), fim = nome + QStringLiteral("Ate");
    // The end is exclusive and bound as the day after `ate`, so rows with a time during the last
    // day still count.
    m_texto += QStringLiteral(" AND %1 >= :%2 AND %1 < :%3").arg(coluna, inicio, fim);
    m_parametros.insert(inicio, de);
    m_parametros.insert(fim, ate.addDays(1));
    return *this;
}

CondicoesDoFiltro& CondicoesDoFiltro::escolha(const QStringList& colunas, int indice, int chave, const QString& nome) {
    // Index 0 and -1 (nothing selected) add no condition.
    if (indice <= 0) return *this;
    QStringList iguais;
    for (const QString& c : colunas) iguais << QStringLiteral("%1 = :%2").arg(c, nome);
    // Several columns share one bound value; the parentheses keep their OR from splitting the
    // surrounding ANDs.
    m_texto += iguais.size() == 1 ? QStringLiteral(" AND ") + iguais.first()
                                  : QStringLiteral(" AND (%1)").arg(iguais.join(QStringLiteral(" OR ")));
    m_parametros.insert(nome, chave);
    return *this;
}

CondicoesDoFiltro& CondicoesDoFiltro::escolha(const QStringList& colunas, const QComboBox* combo, const QString& nome) {
    return escolha(colunas, combo->currentIndex(), CbbChave(combo), nome);
}

CondicoesDoFiltro& CondicoesDoFiltro::chaves(const QString& coluna, const QString& chavesSeparadas, const QString& nome,
                                             const QString& separador) {
    QStringList marcadores;
    for (const QString& parte : chavesSeparadas.split(separador, Qt::SkipEmptyParts)) {
        bool ok = false;
        const int chave = parte.trimmed().toInt(&ok);
        if (!ok) continue;
        // Numbered by the keys accepted so far: "3,x,7" with nome "F" and a comma separator gives
        // IN (:F1, :F2), bound to 3 and 7. When no part is a number, no condition is added.
        const QString n = nome + QString::number(marcadores.size() + 1);
        m_parametros.insert(n, chave);
        marcadores << QLatin1Char(':') + n;
    }
    if (!marcadores.isEmpty()) m_texto += QStringLiteral(" AND %1 IN (%2)").arg(coluna, marcadores.join(QStringLiteral(", ")));
    return *this;
}

}  // namespace qrv::janelas
