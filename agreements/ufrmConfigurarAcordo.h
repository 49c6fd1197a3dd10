#pragma once
// "Configurar Acordo": a collection agreement that reschedules the open plan invoices of a plan
// contract. The clerk ticks invoices, types a new due date and launches it ("Lançar"): each ticked
// row gets the new due date, its last payment deadline and commission due date (the day counts of
// the parameters) and the operation "NEGOCIAR". "&Gravar" checks that every overdue invoice and
// every invoice up to the current competence was launched (and the list's last one when a launch
// reaches the next competence) and saves the agreement of the kind 'AtendimentoAcordo' through the
// plan-agreement base (TfrmConfigurarAcordoPAI); the invoices themselves are not changed.
// The contract comes in the shared service object's Coringa (the delinquency window's "Agendamento
// de Cobrança"), or from the plan-contract finder when none was handed over.
#include "agreements/AgendamentoDoAcordo.h"
#include "agreements/ufrmConfigurarAcordoPAI.h"

#include <memory>

namespace Ui {
class TfrmConfigurarAcordo;
}

class TfrmConfigurarAcordo : public TfrmConfigurarAcordoPAI {
    Q_OBJECT
public:
    explicit TfrmConfigurarAcordo(QWidget* parent = nullptr);
    ~TfrmConfigurarAcordo() override;

    // The list's columns (column 0 is the caption, sub-item k is column k + 1).
    static constexpr int nColReferencia = 0, nColNovoVencimento = 1, nColUltimoPrazo = 2, nColVencComissao = 3,
                         nColValor = 4, nColOperacao = 5, nColUltimoVencimento = 6;

    int QtdDiasUltimoVencimento = 1;
    int QtdDiasUltimaComissao = 1;
    int QtdFaturasAcordo = 0;

protected:
    void FormShow() override;
    bool PreparaJanela() override;
    void MontaFaturas(bool IncluirFaturasPagas) override;
    // Launched invoices not yet saved are given up only after a question (default "Não").
    bool FormCloseQuery() override;

private:
    void btnLancarClick();
    void btnLimparClick();
    void BtnGravarConfigurarClick();
    void OutroContratoClick();
    void PintaLinhas();
    QList<qrv::acordos::LinhaDoAgendamento> LinhasDoAgendamento() const;
    // The agreement date accepted by the save's own checks; otherwise the message was shown.
    bool ConfereDataDoAcordo();
    bool ConfereAcordosAtivos();

    std::unique_ptr<Ui::TfrmConfigurarAcordo> ui;
};
