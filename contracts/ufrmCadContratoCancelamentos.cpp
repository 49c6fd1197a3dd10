// TfrmCadContrato: "Cancelar Boleto" and "Cancelar Débito Automático" of both invoice pages. Each
// ticked row with a slip (or a debit) goes to banking's routine of its bank, which decides what a
// cancellation is (deleted while the bank never heard of it, otherwise queued for the next file),
// commits it on its own and shows its own errors; the page says the operation went through when at
// least one did, and reads its list again.
#include "contracts/ufrmCadContrato.h"

#include "app/Local.h"
#include "banking/BoletoUnificado.h"
#include "banking/CancelamentoDeDebito.h"
#include "contracts/FaturaJazigo.h"
#include "platform/ui/ItemComChave.h"

#include <QTreeWidget>

namespace {

// A slip or a debit of a ticked row, by its bank.
struct CobrancaACancelar {
    int idBanco = 0;
    int id = 0;
};

TFaturaJazigo FaturaJazigoACancelar(const QTreeWidgetItem& item) {
    return item.data(0, qrv::contratos::kPapelDaFatura).value<TFaturaJazigo>();
}

// The slips of the ticked rows: the plot rows' own record, the maintenance rows' hidden columns.
// A row has one when its nosso número is not blank.
QList<CobrancaACancelar> BoletosMarcados(const TfrmCadContrato& janela, bool jazigo) {
    QList<CobrancaACancelar> boletos;
    for (const QTreeWidgetItem* item : qrv::ui::marcados(*(jazigo ? janela.lsvFaturasJazigo : janela.lsvFaturasManutencao))) {
        if (jazigo) {
            const TFaturaJazigo f = FaturaJazigoACancelar(*item);
            if (!f.nnNossoNumero.trimmed().isEmpty()) boletos << CobrancaACancelar{f.idBancoBoleto, f.idBoleto};
        } else if (!item->text(janela.ncolNossoNumeroMan + 1).trimmed().isEmpty()) {
            boletos << CobrancaACancelar{item->text(janela.ncolIDBancoBoletoMan + 1).toInt(),
                                         item->text(janela.ncolIdBoletoMan + 1).toInt()};
        }
    }
    return boletos;
}

// The debits of the ticked rows: a plot row's debit key above 0, a maintenance row's debit column
// not blank.
QList<CobrancaACancelar> DebitosMarcados(const TfrmCadContrato& janela, bool jazigo) {
    QList<CobrancaACancelar> debitos;
    for (const QTreeWidgetItem* item : qrv::ui::marcados(*(jazigo ? janela.lsvFaturasJazigo : janela.lsvFaturasManutencao))) {
        if (jazigo) {
            const TFaturaJazigo f = FaturaJazigoACancelar(*item);
            if (f.idDebito > 0) debitos << CobrancaACancelar{f.idBancoDebito, f.idDebito};
        } else if (!item->text(janela.ncolidDebitoMan + 1).trimmed().isEmpty()) {
            debitos << CobrancaACancelar{item->text(janela.ncolIdBancoDebitoMan + 1).toInt(),
                                         item->text(janela.ncolidDebitoMan + 1).toInt()};
        }
    }
    return debitos;
}

// Runs `cancela` (by bank and key) over `cobrancas`, none refused with `nenhuma`; when at least one
// call did something, says so and reads the page's list again.
void CancelaCobrancas(TfrmCadContrato& janela, bool jazigo, const QList<CobrancaACancelar>& cobrancas,
                      bool (*cancela)(int, int), const QString& nenhuma) {
    if (cobrancas.isEmpty()) {
        objLocal->MSG_OK(nenhuma, true);
        return;
    }
    bool algum = false;
    for (const CobrancaACancelar& c : cobrancas)
        if (cancela(c.idBanco, c.id)) algum = true;
    if (!algum) return;
    objLocal->MSG_OK(QStringLiteral("Operação realizada com sucesso!"));
    if (jazigo)
        janela.MontaFaturasJazigo();
    else
        janela.MontaFaturasManutencao();
}

const QString kSemBoletosACancelar = QStringLiteral("ERRO: Selecione os boletos que serão cancelados.");
const QString kSemDebitosACancelar = QStringLiteral("ERRO: Selecione os Débitos que serão cancelados.");

}  // namespace

void TfrmCadContrato::CancelarBoleto1Click() {
    CancelaCobrancas(*this, true, BoletosMarcados(*this, true), &qrv::boleto::CancelarBoletos, kSemBoletosACancelar);
}

void TfrmCadContrato::CancelarBoleto2Click() {
    CancelaCobrancas(*this, false, BoletosMarcados(*this, false), &qrv::boleto::CancelarBoletos, kSemBoletosACancelar);
}

// A debit goes to the routine of its debit bank (1 Caixa, 2 Bradesco, 3 Itaú, 4 Banco do Brasil); a
// code that is none cancels nothing.
void TfrmCadContrato::CancelarDbitoAutomtico1Click() {
    CancelaCobrancas(*this, true, DebitosMarcados(*this, true), &qrv::boleto::CancelarDebito, kSemDebitosACancelar);
}

void TfrmCadContrato::MenuItem8Click() {
    CancelaCobrancas(*this, false, DebitosMarcados(*this, false), &qrv::boleto::CancelarDebito, kSemDebitosACancelar);
}
