#pragma once
// "Relatório de Adimplência": the maintenance contracts and the sales of the chosen branch, place,
// plans, statuses and plot-acquisition period, each with its overdue invoices counted and priced by
// the system's interest and fine rule. It prints the analytic list grouped by district and contract
// with the per-contract summary ("Inadimplencia.fr3", "InadimplenciaVenda.fr3" for sales alone), the
// summary alone, the chart of the contracts per payment status ("InadimplenciaGrafico.fr3"), and
// writes the import sheet of the Monest collection platform (one row per overdue invoice).
#include "app/windows/ufrmRelatorioPai.h"
#include "collection/Inadimplencia.h"
#include "platform/db/Query.h"
#include "platform/sheet/Planilha.h"

#include <QDateTime>
#include <memory>

namespace Ui {
class TfrmImpInadimplencia;
}
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
class QTreeWidget;

class TfrmImpInadimplencia : public TfrmRelatorioPai {
    Q_OBJECT
public:
    explicit TfrmImpInadimplencia(QWidget* parent = nullptr);
    ~TfrmImpInadimplencia() override;

    QComboBox* cbbTipo;
    QComboBox* cbbFilial;
    QComboBox* cbbCidade;
    QTreeWidget* lvBairros;
    QTreeWidget* lvPlanos;
    QTreeWidget* lsvStatus;
    QCheckBox* ChbMarcaDesmarcaStatus;
    QListWidget* clbItems;
    QCheckBox* chkItems;
    QTreeWidget* lsvAdimplencia;
    QCheckBox* chkJazigoDefinido;
    QCheckBox* chkVencido5Anos;
    QCheckBox* chkComEVentos;
    QCheckBox* chkViaBoleto;
    QCheckBox* chkComFoneSMS;
    QCheckBox* chkSemFoneSMS;
    QCheckBox* chkComTelefone;
    QCheckBox* chkSemDataManutencao;
    QLineEdit* edtDe;
    QLineEdit* edtFim;
    QPushButton* btnVisualiza;
    QPushButton* btnResumo;
    QPushButton* BtnGrafico;
    QToolButton* btnExcelMonest;

    // "Relatorio": one row per contract or sale (the list); also the Monest rows, one per invoice.
    qrv::db::Query qryRelatorio;
    // "ResumoContrato": one row per contract or sale. With the list, read only where its rows are not
    // the list's; else the report's "ResumoContrato" is made from qryRelatorio's rows.
    qrv::db::Query qryResumoContrato;
    // "Grafico": the contracts per payment status and type.
    qrv::db::Query QRyGrafico;

    // The keys of the ticked rows, rebuilt from the lists at every action ("3, 7").
    QString idStatusAdimplencia;
    QString idStatus;
    QString idPlanos;
    QString idBairros;
    QString idItems;

protected:
    void MontaFiltros() override;
    bool FiltrosValidos() override;
    void MontaConsultas() override;
    QString ArquivoDoRelatorio() const override;
    QList<ConjuntoDeDados> ConjuntosDeDados() const override;
    QStringList ConjuntosLidosAdiante() const override;
    QList<Variavel> Variaveis() const override;
    void AjustaRelatorio(qrv::report::Report& relatorio) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    enum class Acao { Lista, Resumo, Grafico, Monest };

    void MontaBairro();
    void MontaPlano();
    void MontaAdimplencia();
    void MontaStatus();
    void MontaItems();
    void cbbTipoChange();
    void ColetaChaves();
    void Executa(Acao acao);
    bool ComContratos() const;
    bool ComVendas() const;
    // The window's filters as the queries of collection/Inadimplencia.h take them.
    qrv::cobranca::FiltroDeInadimplencia Filtro() const;

    void MontaRelatorio();
    void MontaResumoContrato();
    void MontaRelatorioGrafico();
    void MontaRelatorioMonest();
    qrv::sheet::Planilha MontaExcelMonest();
    void btnExcelMonestClick();

    Acao m_acao = Acao::Lista;
    // The list's summary is taken from its rows (qrv::cobranca::ResumoSaiDaLista), not read.
    bool m_resumoDaLista = false;
    QDateTime m_agora;
    std::unique_ptr<Ui::TfrmImpInadimplencia> ui;
};
