#pragma once
// "Vendas de Jazigos": the plot sales of the contracts whose plot was acquired in a period and the
// cremation sales of the period, by branch and maintenance plan, with the payment form of each sale
// (its second invoice's, else its first's), and three summaries over the same rows: by payment form,
// by branch and plan, and by plan and month of sale ("ContratosCadastrados.fr3").
#include "app/windows/ufrmRelatorioPai.h"
#include "platform/db/Query.h"

#include <memory>

namespace Ui {
class TfrmImpContratosCadastrados;
}
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class TfrmImpContratosCadastrados : public TfrmRelatorioPai {
    Q_OBJECT
public:
    explicit TfrmImpContratosCadastrados(QWidget* parent = nullptr);
    ~TfrmImpContratosCadastrados() override;

    QListWidget* clbFilial;
    QCheckBox* chkFilial;
    QListWidget* clbStatus;
    QCheckBox* chkStatus;
    QListWidget* clbPlano;
    QCheckBox* chkPlano;
    QLineEdit* edtDe;
    QLineEdit* edtFim;
    QGroupBox* rgJazigo;
    QPushButton* btnVisualiza;

    // The keys of the ticked items of each list, joined by ", " (empty: no condition).
    QString idFilial, idStatus, idPlano;

    // "Relatorio" (printed from a copy sorted by branch, plan and contract), "ResumoPagamento",
    // "ResumoFilial", "ResumoMensal".
    qrv::db::Query qryRelatorio;
    qrv::db::Query qryResumo;
    qrv::db::Query qryResumoFilial;
    qrv::db::Query qryResumoMensalPlano;

    // The chosen item of rgJazigo: 0 every contract, 1 those with a plot, 2 those without.
    int ItemJazigo() const;

protected:
    void MontaFiltros() override;
    bool FiltrosValidos() override;
    void MontaConsultas() override;
    QString ArquivoDoRelatorio() const override { return QStringLiteral("ContratosCadastrados.fr3"); }
    QList<ConjuntoDeDados> ConjuntosDeDados() const override;
    void AjustaRelatorio(qrv::report::Report& relatorio) override;
    QList<Variavel> Variaveis() const override;

private:
    void MontaFilial();
    void MontaStatus();
    void MontaTipo();
    void MontaRelatorio();
    void MontaResumo();
    void MontaResumoFilial();
    void MontaResumoMensal();
    // The main query's text with its conditions bound on `qry`: the rows of the report, and the
    // derived table every summary reads.
    QString TextoDasVendas(qrv::db::Query& qry) const;

    QList<QRadioButton*> m_itensJazigo;
    QString m_textoFilial, m_textoStatus, m_textoPlano;
    std::unique_ptr<Ui::TfrmImpContratosCadastrados> ui;
};
