#pragma once
// "Relatório de Contratos Com ou Sem Jazigo Definido": the concession contracts by branch with their
// holder, type, plan and plot ("Não Definido" without one), the paid and the open invoices of their
// plot sales, and a summary of those invoices per contract type and plan ("JazigosContratos.fr3":
// the listing landscape, the summary portrait).
#include "app/windows/ufrmRelatorioPai.h"
#include "platform/db/Query.h"

#include <memory>

namespace Ui {
class TfrmImpJazigosContratos;
}
class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QTreeWidget;

class TfrmImpJazigosContratos : public TfrmRelatorioPai {
    Q_OBJECT
public:
    explicit TfrmImpJazigosContratos(QWidget* parent = nullptr);
    ~TfrmImpJazigosContratos() override;

    QComboBox* cbbFilial;
    QTreeWidget* lsvStatus;
    QTreeWidget* lsvPlanos;
    QCheckBox* ChbMarcaDesmarcaPlanos;
    QGroupBox* rgJazigo;
    QPushButton* btnVisualiza;
    qrv::db::Query qryDados;
    // Data set "Relatorio": one row per contract and plot.
    qrv::db::Query qryRelatorio;
    // Data set "Resumo": plot-sale invoices per contract type and plan.
    qrv::db::Query qryResumo;

protected:
    void MontaFiltros() override;
    bool FiltrosValidos() override { return true; }
    void MontaConsultas() override;
    QString ArquivoDoRelatorio() const override { return QStringLiteral("JazigosContratos.fr3"); }
    QList<ConjuntoDeDados> ConjuntosDeDados() const override;
    QList<Variavel> Variaveis() const override;

private:
    void MontaFilial();
    void MontaPlanos();
    void MontaStatus();
    void MontaRelatorio();
    void MontaResumo();
    // The sources and conditions both queries share, their values bound on `qry`.
    QString OrigensECondicoes(qrv::db::Query& qry) const;
    // The radio chosen: 0 every contract, 1 without a plot, 2 with one.
    int JazigoEscolhido() const;

    std::unique_ptr<Ui::TfrmImpJazigosContratos> ui;
};
