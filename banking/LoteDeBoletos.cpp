/*
 * Makes the slips for a batch of ticked installments and gathers the outcome into one result with
 * its message. GeraLoteDeBoletos first runs the checks that refuse the batch as a whole, then goes
 * through the list and hands each installment to GeraBoletoDoLote, which picks the bank routine by
 * the payer's route. A failure or exception in one installment becomes a line of text and the loop
 * goes on, so a batch can end partly made. RecusaDoDocumento stands apart: the batch does not call
 * it, so a caller that wants the payer's CPF or CNPJ checked has to ask for it.
 */
#include "banking/LoteDeBoletos.h"

#include "app/GeralConsultas.h"
#include "app/GeralValidacao.h"
#include "banking/BoletoBradescoQuorvanel.h"
#include "banking/BoletoSantander.h"
#include "banking/BoletoUnificado.h"
#include "banking/RotasDeBoleto.h"
#include "platform/core/DocumentosBr.h"

#include <algorithm>
#include <exception>

namespace qrv::boleto {

namespace {

constexpr int kFaturaDeManutencao = 10;

// Builds the result of a batch refused before any slip is made: gerados stays 0 and both lists
// stay empty. The error icon is on unless the caller turns it off.
ResultadoDoLote RecusaDoLoteCom(RecusaDoLote recusa, const QString& mensagem, bool erro = true) {
    ResultadoDoLote r;
    r.recusa = recusa;
    r.mensagem = mensagem;
    r.erro = erro;
    return r;
}

// Whether the route makes slips here: the own accounts through their routines, the others through the
// dispatcher. Empty when it does; otherwise what the clerk is told.
QString SemGeradorDoLote(int idBanco) {
    // An id with no route gets the text about the undefined bank; a route that exists but has no
    // generator is refused by its own name.
    const RotaDeBoleto* rota = RotaPorId(idBanco);
    if (!rota) return kBancoNaoDefinido;
    if (rota->gerador == Gerador::Nenhum) return QStringLiteral("O banco %1 não gera boletos.").arg(rota->nome);
    return QString();
}

// One installment's slip; false with the reason in `erro`.
bool GeraBoletoDoLote(const PagadorDoLote& p, const ParcelaDoLote& parcela, QString& erro) {
    const QString nome = p.nmSacado.trimmed();
    const QString documento = p.cdCPFSacado.trimmed();
    // The own accounts take the installment's discount up to the day before its due date.
    const bool comDesconto = parcela.vlDesconto > Money();
    // With a discount and a due date of 10 March the limit is 9 March. With none, or a negative
    // one, the routines get zero and a null date, so a negative value does not reach the bank.
    const Money desconto = comDesconto ? parcela.vlDesconto : Money();
    const QDate limite = comDesconto ? parcela.dtVencimento.addDays(-1) : QDate();
    switch (p.idBanco) {
    case kRotaBradescoProprio:
        return GeraBoletoBradescoQuorvanel(parcela.idFatura, p.idLogradouro, p.flPessoaFisica, nome, documento,
                                           p.nnEndereco, p.idFilial, PrefixoBradescoQuorvanel(p.idEmpresa), desconto,
                                           limite, erro);
    case kRotaSantanderProprio: {
        // A maintenance installment by the maintenance route; any other by the sale route, with its discount.
        const QString prefixo = PrefixoSantanderQuorvanel(p.idEmpresa);
        // The installment carries no invoice type, so it is read from the database for each one on
        // this route; a single batch can therefore mix maintenance and sale slips.
        const bool manutencao = Volte(QStringLiteral("SELECT idTipoFatura FROM cntFatura WHERE idFatura = :f"),
                                      QStringLiteral("idTipoFatura"), {{QStringLiteral("f"), parcela.idFatura}})
                                    .toInt() == kFaturaDeManutencao;
        if (manutencao)
            return GeraBoletoSantanderQuorvanelManutencao(parcela.idFatura, p.idLogradouro, p.flPessoaFisica, nome,
                                                          documento, p.nnEndereco, p.idFilial, prefixo, erro);
        return GeraBoletoSantanderQuorvanelVenda(parcela.idFatura, p.idLogradouro, p.flPessoaFisica, nome, documento,
                                                 p.nnEndereco, p.idFilial, prefixo, desconto, limite, erro);
    }
    default:
        // The dispatcher takes no discount, so vlDesconto has no effect on these routes.
        return GerarBoleto(p.idBanco, parcela.idFatura, p.idLogradouro, p.flPessoaFisica, nome, documento,
                           p.nnEndereco, p.idFilial, QStringLiteral("BOLETO ADM"), erro);
    }
}

}  // namespace

QString RecusaDoDocumento(const QString& documento, bool flPessoaFisica, DonoDoDocumento dono) {
    // The mask is taken off before the check, so a document typed with or without punctuation
    // gives the same answer.
    const QString caracteres = qrv::documentoSemMascara(documento, flPessoaFisica);
    if (flPessoaFisica ? qrv::validaCPF(caracteres) : qrv::validaCNPJ(caracteres)) return QString();
    const QString doc = flPessoaFisica ? QStringLiteral("CPF") : QStringLiteral("CNPJ");
    // One arg call fills each %1 in the text, so CPF or CNPJ appears in all its places.
    if (dono == DonoDoDocumento::Comprador)
        return QStringLiteral("%1 do Comprador em Branco e/ou Inválido, proceda com a alteração do %1 para prosseguir com "
                              "a alteração.\r\rVá até a aba 'Dados do Comprador' no Cadastro da Venda e cadastre o %1. "
                              "Depois continue com o lançamento dos Boletos.")
            .arg(doc);
    return QStringLiteral("%1 do Titular em branco e/ou Inválido, proceda com a alteração do %1 para prosseguir com a "
                          "alteração.\r\rVá até a aba 'Titular' e cadastre o %1. Depois continue com o lançamento dos "
                          "Boletos.")
        .arg(doc);
}

ResultadoDoLote GeraLoteDeBoletos(const PagadorDoLote& pagador, const QList<ParcelaDoLote>& marcadas,
                                  const QString& sucesso) {
    // Must come first: the search for the earliest due date below dereferences its result, which
    // an empty list would not have.
    if (marcadas.isEmpty()) return RecusaDoLoteCom(RecusaDoLote::NenhumaMarcada, kNenhumaParcelaMarcada);
    // One installment with a slip refuses the whole batch, including those that have none.
    if (std::any_of(marcadas.begin(), marcadas.end(), [](const ParcelaDoLote& p) { return p.temBoleto; }))
        return RecusaDoLoteCom(RecusaDoLote::JaTemBoleto, kParcelaComBoleto);
    // The earliest due date answers for the list: when it passes, the later ones pass too.
    const auto primeira = std::min_element(marcadas.begin(), marcadas.end(), [](const ParcelaDoLote& a, const ParcelaDoLote& b) {
        return a.dtVencimento < b.dtVencimento;
    });
    // An installment due today passes all day long: its due date plus 24 hours is tomorrow at midnight.
    if (DataServidor() > QDateTime(primeira->dtVencimento, QTime(0, 0)).addDays(1))
        return RecusaDoLoteCom(RecusaDoLote::VencimentoPassado, kVencimentoPassado);
    // Asked once for the batch, since the bank belongs to the payer. It is the one refusal shown
    // without the error icon.
    if (const QString semGerador = SemGeradorDoLote(pagador.idBanco); !semGerador.isEmpty())
        return RecusaDoLoteCom(RecusaDoLote::SemGerador, semGerador, false);

    ResultadoDoLote r;
    for (const ParcelaDoLote& parcela : marcadas) {
        // Declared inside the loop so that the text of one installment cannot be taken for a
        // warning or failure of the next.
        QString erro;
        bool gerado = false;
        try {
            gerado = GeraBoletoDoLote(pagador, parcela, erro);
        } catch (const std::exception& e) {
            // One installment's failure does not stop the others.
            gerado = false;
            erro = QString::fromUtf8(e.what());
        }
        // The text in erro has two meanings, told apart by the returned flag: a warning when the
        // slip was made, the reason when it was not.
        if (gerado) {
            ++r.gerados;
            // Made, with something the clerk must know (its PIX was not registered).
            if (!erro.trimmed().isEmpty())
                r.avisos << (parcela.cdReferencia.trimmed().isEmpty() ? erro : parcela.cdReferencia.trimmed() + QStringLiteral(": ") + erro);
            continue;
        }
        // A route may return false without a reason; the failure line still needs a text.
        if (erro.trimmed().isEmpty()) erro = QStringLiteral("O boleto não foi gerado.");
        r.falhas << (parcela.cdReferencia.trimmed().isEmpty() ? erro : parcela.cdReferencia.trimmed() + QStringLiteral(": ") + erro);
    }
    const QString avisos = r.avisos.isEmpty() ? QString() : QStringLiteral("\r") + r.avisos.join(QLatin1Char('\r'));
    if (r.falhas.isEmpty()) {
        r.mensagem = sucesso + avisos;
        // Even with all slips made, a single warning turns the error icon on so that it gets
        // noticed.
        r.erro = !r.avisos.isEmpty();
        return r;
    }
    r.erro = true;
    // With three ticked and one failed this reads "1 de 3 parcelas ficaram sem boleto:", then the
    // failure lines and last the warnings of the slips that were made.
    r.mensagem = kAlgumBoletoNaoGerado + QStringLiteral("\r\n") +
                 QStringLiteral("%1 de %2 parcelas ficaram sem boleto:").arg(r.falhas.size()).arg(marcadas.size()) +
                 QLatin1Char('\r') + r.falhas.join(QLatin1Char('\r')) + avisos;
    return r;
}

}  // namespace qrv::boleto
