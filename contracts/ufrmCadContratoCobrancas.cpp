// TfrmCadContrato: the charges of both invoice pages: "Gerar Boletos" / "Gerar Boleto" (the
// register's own checks of the payer, branch, street and bank, then banking's batch rule: the checks on
// the ticked rows and one slip per row by the bank's route), "Cancelar Boleto" and "Cancelar Débito
// Automático" (each ticked slip or debit to its bank's routine, which decides what a cancellation is,
// commits it on its own and shows its own errors), and the "Imprimir" menu's "Boleto de Venda" and
// "Boleto de Manutenção" (the ticked rows' slips through the slip windows of banking, never shown).
// Each command reads its page's list again when it did something.
#include "contracts/ufrmCadContrato.h"

#include "ui_ufrmCadContrato.h"
#include "ui_ufrmCadContratoEnderecos.h"
#include "ui_ufrmCadContratoTitular.h"

#include "app/GeralConsultas.h"
#include "app/GeralListas.h"
#include "app/GeralValidacao.h"
#include "app/Local.h"
#include "app/Mensagens.h"
#include "banking/BoletoUnificado.h"
#include "banking/CancelamentoDeDebito.h"
#include "banking/LoteDeBoletos.h"
#include "banking/ufrmImpBoletoQuorvanelManutencao.h"
#include "banking/ufrmImpBoletoQuorvanelVenda.h"
#include "contracts/FaturaJazigo.h"
#include "platform/core/DocumentosBr.h"
#include "platform/ui/ItemComChave.h"

#include <QLineEdit>
#include <QScopeGuard>
#include <QTreeWidget>

namespace {

// A ticked row of either page as the charge commands read it: the plot rows from their own record,
// the maintenance rows from their columns.
struct FaturaMarcada {
    qint64 idFatura = 0;
    QString cdReferencia;
    QDate dtVencimento;
    QString nnNossoNumero;   // blank: no slip
    int idBoleto = 0;
    int idBancoBoleto = 0;
    qrv::Money vlDesconto;   // the sale's discount (plot rows)
    bool temDebito = false;
    int idDebito = 0;
    int idBancoDebito = 0;

    bool temBoleto() const { return !nnNossoNumero.trimmed().isEmpty(); }
};

QTreeWidget* ListaDaPagina(const TfrmCadContrato& janela, bool jazigo) {
    return jazigo ? janela.lsvFaturasJazigo : janela.lsvFaturasManutencao;
}

QList<FaturaMarcada> FaturasMarcadas(const TfrmCadContrato& janela, bool jazigo) {
    QList<FaturaMarcada> faturas;
    for (const QTreeWidgetItem* item : qrv::ui::marcados(*ListaDaPagina(janela, jazigo))) {
        FaturaMarcada m;
        m.cdReferencia = item->text(0).trimmed();
        if (jazigo) {
            const auto f = item->data(0, qrv::contratos::kPapelDaFatura).value<TFaturaJazigo>();
            m.idFatura = f.idFatura;
            m.dtVencimento = f.dtVencimento.date();
            m.nnNossoNumero = f.nnNossoNumero;
            m.idBoleto = f.idBoleto;
            m.idBancoBoleto = f.idBancoBoleto;
            m.vlDesconto = f.vlDesconto;
            m.temDebito = f.idDebito > 0;
            m.idDebito = f.idDebito;
            m.idBancoDebito = f.idBancoDebito;
        } else {
            const auto coluna = [item](int subitem) { return item->text(subitem + 1).trimmed(); };
            m.idFatura = item->data(0, qrv::ui::kPapelDaChave).toLongLong();
            m.dtVencimento = QDate::fromString(coluna(janela.ncoldtVencimentoMan), QStringLiteral("dd/MM/yyyy"));
            m.nnNossoNumero = coluna(janela.ncolNossoNumeroMan);
            m.idBoleto = coluna(janela.ncolIdBoletoMan).toInt();
            m.idBancoBoleto = coluna(janela.ncolIDBancoBoletoMan).toInt();
            m.temDebito = !coluna(janela.ncolidDebitoMan).isEmpty();
            m.idDebito = coluna(janela.ncolidDebitoMan).toInt();
            m.idBancoDebito = coluna(janela.ncolIdBancoDebitoMan).toInt();
        }
        faturas << m;
    }
    return faturas;
}

// A slip or a debit of a ticked row, by its bank.
struct CobrancaACancelar {
    int idBanco = 0;
    int id = 0;
};

// Runs `cancela` (by bank and key) over `cobrancas`, none refused with `nenhuma`; when at least one
// call did something, says so and reads the page's list again.
void CancelaCobrancas(TfrmCadContrato& janela, bool jazigo, const QList<CobrancaACancelar>& cobrancas,
                      bool (*cancela)(int, int), const QString& nenhuma) {
    if (cobrancas.isEmpty()) {
        MSG_OK(nenhuma, true);
        return;
    }
    bool algum = false;
    for (const CobrancaACancelar& c : cobrancas)
        if (cancela(c.idBanco, c.id)) algum = true;
    if (!algum) return;
    MSG_OK(QStringLiteral("Operação realizada com sucesso!"));
    if (jazigo)
        janela.MontaFaturasJazigo();
    else
        janela.MontaFaturasManutencao();
}

QList<CobrancaACancelar> BoletosMarcados(const TfrmCadContrato& janela, bool jazigo) {
    QList<CobrancaACancelar> boletos;
    for (const FaturaMarcada& f : FaturasMarcadas(janela, jazigo))
        if (f.temBoleto()) boletos << CobrancaACancelar{f.idBancoBoleto, f.idBoleto};
    return boletos;
}

QList<CobrancaACancelar> DebitosMarcados(const TfrmCadContrato& janela, bool jazigo) {
    QList<CobrancaACancelar> debitos;
    for (const FaturaMarcada& f : FaturasMarcadas(janela, jazigo))
        if (f.temDebito) debitos << CobrancaACancelar{f.idBancoDebito, f.idDebito};
    return debitos;
}

const QString kSemBoletosACancelar = QStringLiteral("ERRO: Selecione os boletos que serão cancelados.");
const QString kSemDebitosACancelar = QStringLiteral("ERRO: Selecione os Débitos que serão cancelados.");

}  // namespace

// ---- Slip generation -------------------------------------------------------------------------------

int TfrmCadContrato::BancoDaGeracao(int idFilialDoPagador) const {
    if (ui->cbbBancoBoleto->currentIndex() > 0) return CbbChave(ui->cbbBancoBoleto);
    return Volte(QStringLiteral("SELECT idBanco FROM tbgFilial WHERE idFilial = :f"), QStringLiteral("idBanco"),
                 {{QStringLiteral("f"), idFilialDoPagador}}, 0)
        .toInt();
}

void TfrmCadContrato::GeraBoletosDaPagina(bool jazigo, const qrv::boleto::PagadorDoLote& pagadorDaPagina) {
    const char* deQuem = jazigo ? "desta Venda" : "deste Contrato";
    if (pagadorDaPagina.idFilial <= 0) {
        MSG_OK(QStringLiteral("É necessário definir a Filial %1 para gerar boletos bancários.")
                   .arg(QString::fromUtf8(deQuem)),
               true);
        return;
    }
    if (pagadorDaPagina.idLogradouro <= 0) {
        MSG_OK(jazigo ? QStringLiteral("É necessário definir o logradouro desta Venda para gerar boletos bancários.")
                      : QStringLiteral("É necessário definir o Logradouro deste Contrato para gerar boletos "
                                       "bancários."),
               true);
        return;
    }
    idBancoBoleto = BancoDaGeracao(pagadorDaPagina.idFilial);
    if (idBancoBoleto <= 0) {
        MSG_OK(qrv::boleto::kBancoNaoDefinido, true);
        return;
    }
    qrv::boleto::PagadorDoLote pagador = pagadorDaPagina;
    pagador.idBanco = idBancoBoleto;
    pagador.idEmpresa = idEmpresa;
    QList<qrv::boleto::ParcelaDoLote> parcelas;
    for (const FaturaMarcada& f : FaturasMarcadas(*this, jazigo))
        parcelas << qrv::boleto::ParcelaDoLote{static_cast<int>(f.idFatura), f.cdReferencia, f.dtVencimento,
                                               f.temBoleto(), jazigo ? f.vlDesconto : qrv::Money()};
    QTreeWidget* lista = ListaDaPagina(*this, jazigo);
    qrv::boleto::ResultadoDoLote r;
    {
        // The list is read again once slips were asked for, also when one of them raised.
        const auto releLista = qScopeGuard([&] {
            if (r.recusa != qrv::boleto::RecusaDoLote::Nenhuma) return;
            if (jazigo)
                MontaFaturasJazigo();
            else
                MontaFaturasManutencao();
        });
        r = qrv::boleto::GeraLoteDeBoletos(pagador, parcelas, QStringLiteral("Boletos Gerados com Sucesso."));
    }
    MSG_OK(r.mensagem, r.erro);
    if (r.recusa == qrv::boleto::RecusaDoLote::NenhumaMarcada) lista->setFocus();
}

void TfrmCadContrato::GerarBoleto1Click() {
    if (lsvFaturasJazigo->topLevelItemCount() == 0) {
        MSG_OK(QStringLiteral("Não Existe Parcelas para Gerar Boleto!"), true);
        return;
    }
    if (!VerificaCEP(cdCEPBoleto) || !VerificaCPF_CNPJBoleto(cdCPF_CNPJBOleto, flPessoaFisicaBoleto)) return;
    // The buyer of the listed sale.
    qrv::boleto::PagadorDoLote pagador;
    pagador.idLogradouro = idLogradouroBoleto;
    pagador.flPessoaFisica = flPessoaFisicaBoleto;
    pagador.nmSacado = nmPessoaBoleto;
    pagador.cdCPFSacado = qrv::documentoSemMascara(cdCPF_CNPJBOleto, flPessoaFisicaBoleto);
    pagador.nnEndereco = nnEnderecoBoleto;
    pagador.idFilial = idFilialBoleto;
    GeraBoletosDaPagina(true, pagador);
}

void TfrmCadContrato::GerarBoleto2Click() {
    if (lsvFaturasManutencao->topLevelItemCount() == 0) {
        MSG_OK(QStringLiteral("Não Existe Parcelas para Gerar Boleto!"), true);
        return;
    }
    // The holder as the pages show it, at the residence.
    qrv::boleto::PagadorDoLote pagador;
    pagador.flPessoaFisica = QRY.asInteger(QStringLiteral("flPessoaFisica")) != 0;
    pagador.idLogradouro = CbbChave(uiEnderecos->cmbLogradouroReside);
    pagador.nmSacado = (pagador.flPessoaFisica ? uiTitular->EdtPessoaFisica : uiTitular->EdtPessoaJuridica)->text();
    const QString documento = (pagador.flPessoaFisica ? uiTitular->edtCPF : uiTitular->edtCNPJ)->text();
    pagador.cdCPFSacado = qrv::documentoSemMascara(documento, pagador.flPessoaFisica);
    pagador.nnEndereco = uiEnderecos->edtNumeroReside->text().trimmed();
    pagador.idFilial = QRY.asInteger(QStringLiteral("idFilial"));
    if (!VerificaCEP(uiEnderecos->edtCEPReside->text(), pagador.idLogradouro) ||
        !VerificaCPF_CNPJBoleto(documento, pagador.flPessoaFisica))
        return;
    GeraBoletosDaPagina(false, pagador);
}

// ---- Cancellations ---------------------------------------------------------------------------------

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

// ---- Slip prints -----------------------------------------------------------------------------------

template <class Janela>
void TfrmCadContrato::ImprimeBoletosMarcados(bool jazigo) {
    QStringList chaves;
    for (const FaturaMarcada& f : FaturasMarcadas(*this, jazigo))
        if (f.temBoleto()) chaves << QString::number(f.idFatura);
    if (chaves.isEmpty()) {
        MSG_OK(QStringLiteral("Marque as parcelas para a impressão dos boletos."), true);
        ListaDaPagina(*this, jazigo)->setFocus();
        return;
    }
    // The slip window runs for this print only: with Coringa set it chooses nothing of its own.
    objLocal->Coringa = QRY.asString(QStringLiteral("cdContrato")).trimmed();
    const auto limpa = qScopeGuard([] { objLocal->Coringa.clear(); });
    const auto janela = std::make_unique<Janela>();
    janela->MontaQryImpressaoBradesco(chaves.join(jazigo ? QStringLiteral(",") : QStringLiteral(", ")));
    janela->Visualizar();
}

void TfrmCadContrato::BoletodeVenda1Click() { ImprimeBoletosMarcados<TfrmImpBoletoQuorvanelVenda>(true); }

void TfrmCadContrato::BoletodeManuteno1Click() { ImprimeBoletosMarcados<TfrmImpBoletoQuorvanelManutencao>(false); }
