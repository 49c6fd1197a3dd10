#pragma once
// "Relatório de Inadimplência Sintético": the maintenance contracts and the sales of the chosen type,
// branch, place, plan, statuses and period counted per payment status (the one stored on each), with
// their share of the type and a pie chart, then a summary of both types in which every "Em dia" status
// and every "Inadimplente" status are one line each, with its own pie ("InadimplenciaSintetico.fr3").
// It reads no invoices.
#include "app/windows/ufrmRelatorioPai.h"
#include "collection/Inadimplencia.h"
#include "platform/db/Query.h"

#include <memory>

namespace Ui {
class TfrmImpInadimplenciaSintetico;
}
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

class TfrmImpInadimplenciaSintetico : public TfrmRelatorioPai {
    Q_OBJECT
public:
    explicit TfrmImpInadimplenciaSintetico(QWidget* parent = nullptr);
    ~TfrmImpInadimplenciaSintetico() override;

    QComboBox* cbbTipo;
    QComboBox* cbbFilial;
    QComboBox* cbbCidade;
    QComboBox* cbbBairro;
    QComboBox* cbbPlano;
    QListWidget* clbStatusAdimplencia;
    QCheckBox* ChbMarcaDesmarcaAdimplencia;
    QListWidget* clbStatus;
    QCheckBox* ChbMarcaDesmarcaStatus;
    QLineEdit* edtDe;
    QLineEdit* edtFim;
    QCheckBox* chkViaBoleto;
    QPushButton* btnVisualiza;

    // "Relatorio": one row per payment status and type.
    qrv::db::Query qryRelatorio;
    // "RelResumo": one row per folded status, both types together.
    qrv::db::Query QryRelResumo;

    // The keys of the ticked payment and contract statuses, rebuilt at every view ("3, 7").
    QString idStatusAdimplencia;
    QString idStatus;

protected:
    void MontaFiltros() override;
    bool FiltrosValidos() override;
    void MontaConsultas() override;
    QString ArquivoDoRelatorio() const override { return QStringLiteral("InadimplenciaSintetico.fr3"); }
    QList<ConjuntoDeDados> ConjuntosDeDados() const override;
    QList<Variavel> Variaveis() const override;

private:
    void MontaBairro();
    void MontaPlano();
    void MontaAdimplencia();
    // The window's filters as the queries of collection/Inadimplencia.h take them.
    qrv::cobranca::FiltroDeInadimplencia Filtro() const;

    std::unique_ptr<Ui::TfrmImpInadimplenciaSintetico> ui;
};
