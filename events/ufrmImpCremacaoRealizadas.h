#pragma once
// "Relatório de Cremações Realizadas": the cremations of a period, all of them, only those of body
// members or only those of whole bodies, with their start and end times and duration, the oven number,
// the microfilm and the operator ("CremacoesRealizadas.fr3").
#include "app/windows/ufrmRelatorioPai.h"
#include "platform/db/Query.h"

#include <memory>

namespace Ui {
class TfrmImpCremacaoRealizadas;
}
class QGroupBox;
class QLineEdit;
class QPushButton;

class TfrmImpCremacaoRealizadas : public TfrmRelatorioPai {
    Q_OBJECT
public:
    explicit TfrmImpCremacaoRealizadas(QWidget* parent = nullptr);
    ~TfrmImpCremacaoRealizadas() override;

    QLineEdit* edtDe;
    QLineEdit* edtAte;
    QGroupBox* rgTipoCremacao;
    QPushButton* btnVisualizar;
    // Data set "Relatorio": one row per cremation.
    qrv::db::Query qryRelatorio;

protected:
    void MontaFiltros() override {}
    bool FiltrosValidos() override;
    void MontaConsultas() override;
    QString ArquivoDoRelatorio() const override { return QStringLiteral("CremacoesRealizadas.fr3"); }
    QList<ConjuntoDeDados> ConjuntosDeDados() const override;
    QList<Variavel> Variaveis() const override;

private:
    std::unique_ptr<Ui::TfrmImpCremacaoRealizadas> ui;
};
