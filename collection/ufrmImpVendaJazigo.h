#pragma once
// "Inadimplência de Vendas": the plot sales in installments of the chosen company, branch, plot types,
// contract statuses and adhesion months, each with its installments counted (paid, open, overdue, to
// fall due) and its overdue and to-fall-due amounts, grouped by branch and plot type, with a value
// summary and its pie chart ("VendaJazigos.fr3"); the same rows as a sheet ("Excel").
#include "app/windows/ufrmRelatorioPai.h"
#include "collection/InadimplenciaDeJazigos.h"
#include "platform/db/Query.h"
#include "platform/sheet/Planilha.h"

#include <QDateTime>
#include <memory>

namespace Ui {
class TfrmImpVendaJazigo;
}
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeWidget;

class TfrmImpVendaJazigo : public TfrmRelatorioPai {
    Q_OBJECT
public:
    explicit TfrmImpVendaJazigo(QWidget* parent = nullptr);
    ~TfrmImpVendaJazigo() override;

    QComboBox* cbbEmpresa;
    QComboBox* cbbFilial;
    QTreeWidget* lsvTipos;
    QCheckBox* chkChbMarcaDesmarcaItens;
    QListWidget* clbStatus;
    QCheckBox* chkmarcarStatus;
    QCheckBox* chkFiltroPorData;
    QLineEdit* edtDtDe;
    QLineEdit* edtDtFim;
    // "Filtro Por Jazigos": 0 "Sem Filtro", 1 "Jazigos Quitados", 2 "Jazigos Com Parcelas Em Aberto".
    QGroupBox* rgTipoJazigo;
    QButtonGroup* rgTipoJazigoItens;
    QPushButton* btnVisualiza;
    QPushButton* btnExcel;

    // "Relatorio": one row per plot sale.
    qrv::db::Query qryRelatorio;
    // "Grafico": the three summary lines, computed from "Relatorio".
    QList<qrv::cobranca::LinhaDoResumoDeJazigos> resumoGrafico;

    // Rebuilt at every view or sheet: the ticked plot items ("3,7") and contract statuses ("2, 5").
    QString Tipos;
    QString idStatus;

protected:
    void MontaFiltros() override;
    bool FiltrosValidos() override;
    void MontaConsultas() override;
    QString ArquivoDoRelatorio() const override { return QStringLiteral("VendaJazigos.fr3"); }
    QList<ConjuntoDeDados> ConjuntosDeDados() const override;
    QList<Variavel> Variaveis() const override;
    void AjustaRelatorio(qrv::report::Report& relatorio) override;

private:
    void MontaEmpresa();
    void MontaFilial();
    void MontaTipoJazigo();
    void chkFiltroPorDataClick();
    void MontaRelatorio();
    void MontaResumoGrafico();
    qrv::cobranca::FiltroDeVendaJazigo Filtro() const;

    // The sheet (ufrmImpVendaJazigoExcel.cpp).
    void btnExcelClick();
    qrv::sheet::Planilha ExportaExcel();

    QDateTime m_agora;
    std::unique_ptr<Ui::TfrmImpVendaJazigo> ui;
};
