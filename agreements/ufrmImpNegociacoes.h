#pragma once
// The frame of the two negotiation reports ("Negociações Realizadas" and "Negociações Recebidas"):
// the period, the branches of line of business 2 with "Marcar / Desmarcar Todas", the checks (the
// end date first), the two queries of RelatoriosDeNegociacao and the variable "Periodo". Each twin
// gives its own form, its kind, its layout and its data-set names.
#include "agreements/RelatoriosDeNegociacao.h"
#include "app/windows/ufrmRelatorioPai.h"
#include "platform/db/Query.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

class TfrmImpNegociacoes : public TfrmRelatorioPai {
    Q_OBJECT
public:
    QLineEdit* edtIni = nullptr;
    QLineEdit* edtFim = nullptr;
    QListWidget* clbFilial = nullptr;
    QCheckBox* chkMarcaTodas = nullptr;
    QPushButton* btnVisualiza = nullptr;
    // The keys of the ticked branches joined by ", " (empty: every branch).
    QString idFiliais;
    qrv::db::Query qryLista;
    qrv::db::Query qryResumoFilial;

protected:
    TfrmImpNegociacoes(QWidget* parent, qrv::acordos::RelatorioDeNegociacao tipo);
    // After the twin's setupUi: its controls, default dates and buttons.
    void LigaControles(QLineEdit* ini, QLineEdit* fim, QListWidget* filiais, QCheckBox* marcaTodas, QPushButton* visualiza);

    void MontaFiltros() override;
    bool FiltrosValidos() override;
    void MontaConsultas() override;
    QList<ConjuntoDeDados> ConjuntosDeDados() const override;
    QList<Variavel> Variaveis() const override;

private:
    qrv::acordos::RelatorioDeNegociacao m_tipo;
};
