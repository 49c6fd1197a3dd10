/*
 * Splits an installment value, in whole cents, among the invoices that share it and gives each
 * invoice its new due date and value. DivideParcela works out the amounts, MontaArranjo deals them
 * out in list order, and ArranjoSintetico groups the rows back into installments, counting on the
 * rows of one installment being neighbours. No state is kept here: the caller owns the list that
 * AcrescentaAoArranjo changes in place.
 */
#include "agreements/ArranjoDoAcordo.h"

namespace qrv::acordos {

DivisaoDaParcela DivideParcela(Money valorDaParcela, int qtdPorMes) {
    const int64_t q = qtdPorMes < 1 ? 1 : qtdPorMes;
    const int64_t total = valorDaParcela.rounded(2).cents();
    int64_t parte = total / q;
    // Integer division truncates toward zero, so -100.00 by 3 gives -3333 and is lowered to -3334.
    // The remainder is then 2 cents: for either sign it stays between 0 and q - 1.
    if (total < 0 && parte * q != total) --parte;  // floor, also below zero
    return {Money::fromCents(parte), Money::fromCents(total - parte * q)};
}

QList<LinhaDoArranjo> MontaArranjo(const QList<FaturaParaArranjo>& faturas, Money valorDaParcela, int qtdPorMes,
                                   const QDate& primeiroVencimento) {
    const int q = qtdPorMes < 1 ? 1 : qtdPorMes;
    const DivisaoDaParcela divisao = DivideParcela(valorDaParcela, q);
    QList<LinhaDoArranjo> linhas;
    QDate vencimento = primeiroVencimento;
    int k = 0;
    for (const FaturaParaArranjo& f : faturas) {
        // The month advances only when a further invoice arrives, so 5 invoices with q = 3 use two
        // due dates.
        if (k == q) {
            k = 0;
            vencimento = vencimento.addMonths(1);  // keeps the day, clipped to the month's length
        }
        linhas.append({f.idFatura, f.cdReferencia, vencimento, k == 0 ? divisao.parte + divisao.resto : divisao.parte,
                       q});
        ++k;
    }
    return linhas;
}

void AcrescentaAoArranjo(QList<LinhaDoArranjo>& arranjo, const QList<LinhaDoArranjo>& novas) {
    for (const LinhaDoArranjo& nova : novas) {
        auto existente = std::find_if(arranjo.begin(), arranjo.end(), [&](const LinhaDoArranjo& l) {
            return l.cdReferencia.startsWith(nova.cdReferencia);
        });
        if (existente != arranjo.end())
            *existente = nova;
        else
            arranjo.append(nova);
    }
}

QList<ParcelaSintetica> ArranjoSintetico(const QList<LinhaDoArranjo>& arranjo) {
    QList<ParcelaSintetica> parcelas;
    int n = 0;
    Money soma;
    QString primeira;
    for (int i = 0; i < arranjo.size(); ++i) {
        const LinhaDoArranjo& linha = arranjo.at(i);
        if (n != linha.qtdParcela) {
            if (n == 0) primeira = linha.cdReferencia;
            soma += linha.vlFatura;
            ++n;
        }
        // The last row closes its group even when the group is short; otherwise its sum would be
        // lost.
        if (n == linha.qtdParcela || i == arranjo.size() - 1) {
            const QString refs =
                primeira == linha.cdReferencia ? primeira : primeira + QStringLiteral(" a ") + linha.cdReferencia;
            parcelas.append({refs, linha.dtVencimento, soma});
            n = 0;
            soma = Money();
        }
    }
    return parcelas;
}

}  // namespace qrv::acordos
