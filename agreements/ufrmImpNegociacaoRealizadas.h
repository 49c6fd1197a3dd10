#pragma once
// "Negociações Realizadas": the negotiations made in a period, listed by branch with their new invoice's value, due date and paid state, and a summary by branch ("NegociacoesRealizadas.fr3").
#include "app/windows/ufrmRelatorioPai.h"
#include "platform/db/Query.h"

#include <memory>

namespace Ui {
class TfrmImpNegociacaoRealizadas;
}
class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

class TfrmImpNegociacaoRealizadas : public TfrmRelatorioPai {
    Q_OBJECT
public:
    explicit TfrmImpNegociacaoRealizadas(QWidget* parent = nullptr);
    ~TfrmImpNegociacaoRealizadas() override;

    QLineEdit* edtIni;
    QLineEdit* edtFim;
    QListWidget* clbFilial;
    QCheckBox* chkMarcaTodas;
    QPushButton* btnVisualiza;
    // The keys of the ticked branches joined by ", " (empty: every branch).
    QString idFiliais;
    // Data sets "Lista" and "ResumoFilial".
    qrv::db::Query qryLista;
    qrv::db::Query qryResumoFilial;

protected:
    void MontaFiltros() override;
    bool FiltrosValidos() override;
    void MontaConsultas() override;
    QString ArquivoDoRelatorio() const override { return QStringLiteral("NegociacoesRealizadas.fr3"); }
    QList<ConjuntoDeDados> ConjuntosDeDados() const override;
    QList<Variavel> Variaveis() const override;

private:
    std::unique_ptr<Ui::TfrmImpNegociacaoRealizadas> ui;
};
