#pragma once
// "Caixa Sintético Por Filial": the paid invoices of a period (maintenance, plot-sale and product-sale
// installments by default) totalled per write-off branch and service, with the share of each
// service in the branch's contracts; on request the summaries per administrative branch and branch,
// per service and per day (every day of the period, also those without payments, and per write-off
// branch), in "CaixaSinteticoPorFilial.fr3". The per-day summaries also go to a workbook ("Excel").
// The period rights (one day, 30 days) are PeriodoDoCaixa's, as in the analytic cash.
#include "app/windows/ufrmRelatorioPai.h"
#include "platform/db/Query.h"
#include "platform/sheet/Planilha.h"
#include "reports/PeriodoDoCaixa.h"

#include <memory>

namespace Ui {
class TfrmImpCaixaSinteticoFilial;
}
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace qrv::relatorios {

// The filter block of both sheets of the per-day workbook, as the window shows its filters.
struct CabecalhoDoCaixaPorDia {
    QString de, ate, coordenador, empresa, funcionario;
    QString nmTipoFatura;      // empty: every kind
    QString nmFilialContrato;  // empty: every branch
};
// The per-day workbook of the two open per-day queries: the totals of every day (data from row 7 and
// "TOTAIS" with SUM formulas) and the days of each write-off branch in blocks ("TOTAL FILIAL" with
// its formula, two empty rows) ending in "TOTAL GERAL" with the values. The second sheet goes before
// the first, where Excel put a sheet it added.
qrv::sheet::PastaDeTrabalho PastaDoCaixaPorDia(qrv::db::Query& porDia, qrv::db::Query& porFilial, const CabecalhoDoCaixaPorDia& cab);

}  // namespace qrv::relatorios

class TfrmImpCaixaSinteticoFilial : public TfrmRelatorioPai {
    Q_OBJECT
public:
    explicit TfrmImpCaixaSinteticoFilial(QWidget* parent = nullptr);
    ~TfrmImpCaixaSinteticoFilial() override;

    QLineEdit* EdtDtIni;
    QLineEdit* EdtDtFim;
    QListWidget* clbTipoFatura;
    QListWidget* clbFilialAdm;
    QCheckBox* chkFilialAdm;
    QListWidget* clbFilial;
    QCheckBox* ChkFilial;
    QComboBox* cbbFuncionario;
    QComboBox* CmbCoordenadores;
    QComboBox* CmbEmpresas;
    QListWidget* clbFilialContrato;
    QCheckBox* chkMarcarTodosContratoFilial;
    QCheckBox* chkResumoFilialAdm;
    QCheckBox* chkExibirApenasResumo;
    QCheckBox* chkResumoServico;
    QCheckBox* chkResumoPorDia;
    QCheckBox* chkAnuidades;
    QPushButton* BtnVisualizar;
    QPushButton* btnExcel;

    qrv::db::Query QRY;                         // "DatasetFilial"
    qrv::db::Query QryFilialAdm;                // "ResumoFilialAdm"
    qrv::db::Query QryResumoFilial;             // "ResumoFilial"
    qrv::db::Query QryResumo;                   // "Resumo"
    qrv::db::Query qryResumoPorDia;             // "ResumoPorDia"
    qrv::db::Query qryResumoPorDiaFilialBaixa;  // "ResumoPorDiaFilialBaixa"

    const qrv::relatorios::PeriodoDoCaixa& Periodo() const { return m_periodo; }

protected:
    void MontaFiltros() override;
    bool FiltrosValidos() override;
    void MontaConsultas() override;
    QString ArquivoDoRelatorio() const override { return QStringLiteral("CaixaSinteticoPorFilial.fr3"); }
    QList<ConjuntoDeDados> ConjuntosDeDados() const override;
    QList<Variavel> Variaveis() const override;
    void AjustaRelatorio(qrv::report::Report& relatorio) override;
    QString TextoDeEspera() const override { return QStringLiteral("Gerando visualização...\nAguarde..."); }

private:
    void VerificaPermissoesAcesso();
    void EspelharData();
    void MontaTiposFatura();
    void MontaFuncionarios();
    void MontaCoordenadores();
    void MontaEmpresas();
    void MontaFiliaisAdministrativas();
    void MontaFiliais();
    void MontaFiliaisContrato();
    void MontaQry();
    void MontaQryResumo();
    void MontaQryResumoFilialAdm();
    void MontaQryResumoFilial();
    void MontaQryResumoPorDia();
    void MontaQryResumoPorDiaFilialBaixa();
    void btnExcelClick();
    void MontaExcel();
    // The dates and the period rights, with their messages and focus.
    bool DatasValidas();
    // The keys and names of the ticked items of the four lists.
    void ColetaMarcados();
    // The conditions of every query on the view rows `F`, the administrative branch on `colunaAdm`,
    // with their values bound on `qry`.
    QString FiltroComum(qrv::db::Query& qry, const QString& colunaAdm) const;
    // The filial-administrative summaries are built whenever their page prints.
    bool ResumoFilialAdmVisivel() const;

    qrv::relatorios::PeriodoDoCaixa m_periodo;
    QMetaObject::Connection m_espelho;
    bool m_enchendoFiliaisAdm = false;
    QString idFilialAdm, idFilial, idTipoFatura, idFilialContrato;
    QString nmTipoFatura, nmFilialContrato;
    std::unique_ptr<Ui::TfrmImpCaixaSinteticoFilial> ui;
};
