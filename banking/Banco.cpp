/*
 * Finds the bank object for a route or an account and supplies the slip steps the banks share,
 * leaving the digit arithmetic to the Monta and Formata functions.
 */
#include "banking/Banco.h"

namespace qrv::boleto {

QString Banco::codigoBarras(const QString& fator, const QString& campoLivre, Money valor,
                            const QString& codigoDaConta) const {
    // The bank's own code wins, so `codigoDaConta` counts only when `codigoBanco()` is empty; with
    // both empty it throws rather than build a bar code without a bank.
    const QString codigo = codigoBanco().isEmpty() ? codigoDaConta : codigoBanco();
    if (codigo.isEmpty()) throw ErroBoleto(QStringLiteral("Código do banco não informado para %1.").arg(unidade()));
    return MontaCodigoBarras(codigo, fator, campoLivre, valor);
}

QString Banco::linhaDigitavel(const QString& codigoBarras, const ContaDoBoleto& /*conta*/) const {
    return MontaLinhaDigitavel(codigoBarras);
}

QString BancoComIdentidade::agenciaConta(const QString& agencia, const QString& conta) const {
    const IdentidadeDoBanco& i = m_identidade;
    // An agency width of 0 alone selects the plain join, whatever `larguraConta` holds: "1234-5",
    // "/" and "678" give "1234-5/678".
    if (i.larguraAgencia == 0) return agencia + i.separador + conta;
    return FormataAgenciaConta(agencia, i.larguraAgencia, i.separador, conta, i.larguraConta);
}

const Banco* BancoPorId(int idBanco) {
    // Id 0 never matches, because banks without a route identifier report 0 too.
    for (const Banco* b : {&BancoBradesco(), &BancoBradescoQuorvanel(), &BancoItau(), &BancoBB(), &BancoGrafeno(), &BancoSofisa(), &BancoSantander(),
                           &BancoSantanderQuorvanel(), &BancoSafra(), &BancoC6(), &BancoBmp(),
                           &BancoBv(), &BancoQi()})
        if (idBanco != 0 && b->idBanco() == idBanco) return b;
    return nullptr;
}

const Banco* BancoDaConta(int idContaBancaria) {
    // Account numbers, not the identifiers of BancoPorId: 5 is BMP here but Santander there.
    switch (idContaBancaria) {
    case 2:
    case 3:
    case 4: return &BancoItauApi();
    case 5: return &BancoBmp();
    case 6: return &BancoBv();
    case 7: return &BancoQi();
    default: return nullptr;
    }
}

}  // namespace qrv::boleto
