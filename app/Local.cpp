/*
 * Fixes the program's identity on the shared service object and fits a day number into a given
 * month.
 */
#include "app/Local.h"

#include <QDate>
#include <stdexcept>

TLocal* objLocal = nullptr;

// Requires objLocal to be set already: the pointer is dereferenced without a check.
TSessao& Sessao() { return *objLocal; }

TLocal::TLocal() {
    Sistema = QStringLiteral("QUORVANEL");
    nmSistema = QStringLiteral("Quorvanel");
    dsSistema = QStringLiteral("Módulo de Gerenciamento de Quorvanel");
    CorSistema = QColor(0x00, 0x80, 0x80);  // teal
    CorFontesLogin = Qt::black;
    NomeDaPastaTemporaria = QStringLiteral("Quorvanel");
    Inicializa();
}

QDateTime TLocal::CorrigirData(unsigned short Dia, const QDateTime& Data) const {
    const QDate d = Data.date();
    int dia = Dia;
    // Day 31 becomes 30 in April, and day 30 becomes 28 in February 2023 or 29 in February 2024.
    if (dia > 28) {
        if (d.month() == 2) dia = QDate::isLeapYear(d.year()) ? 29 : 28;
        else if (dia == 31 && (d.month() == 4 || d.month() == 6 || d.month() == 9 || d.month() == 11)) dia = 30;
    }
    // Day 0, or 32 in March, reaches this point uncorrected and throws below, as does an invalid
    // Data.
    const QDate r(d.year(), d.month(), dia);
    if (!r.isValid())
        throw std::invalid_argument(QStringLiteral("Data inválida: dia %1 de %2/%3")
                                        .arg(Dia).arg(d.month()).arg(d.year()).toStdString());
    return QDateTime(r, Data.time());
}
