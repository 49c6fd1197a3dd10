#pragma once
// "Caixa Analítico": for a period of payment dates, every invoice the ticked users wrote off, grouped
// by user and each user followed by his summaries by type and his registered documents; then the
// general summaries by type and by payment form and the paid value of each invoice kind split by
// write-off channel and payment form, in "CaixaAnalitico.fr3". The period rights (own write-offs
// only, one day, 30 days) are PeriodoDoCaixa's. Optional filters in a side panel.
#include "app/windows/ufrmRelatorioPai.h"
#include "platform/db/Query.h"
#include "reports/PeriodoDoCaixa.h"

#include <memory>

namespace Ui {
class TfrmImpCaixaAnalitico;
}
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeWidget;
class QWidget;

class TfrmImpCaixaAnalitico : public TfrmRelatorioPai {
    Q_OBJECT
public:
    explicit TfrmImpCaixaAnalitico(QWidget* parent = nullptr);
    ~TfrmImpCaixaAnalitico() override;

    QLineEdit* EdtDtIni;
    QLineEdit* EdtDtFim;
    QComboBox* cmbFilialAdministrativaDoUsuario;
    QComboBox* cmbFilialDoUsuario;
    QTreeWidget* LsvUsuarios;
    QCheckBox* ChbMarcaDesmarcaUsuarios;
    QCheckBox* ChbExibirSomenteAtivos;
    QPushButton* BtnFiltrosOpcionais;
    QWidget* pnlFiltrosOpcionais;
    QComboBox* cmbFilialAdministrativaDaBaixa;
    QComboBox* cmbFilialDaBaixa;
    QComboBox* cmbCidadeReside;
    QListWidget* clbFiliaisDosContratos;
    QCheckBox* ChbMarcaDesmarcaFiliais;
    QCheckBox* chkApenasResumo;
    QPushButton* btnVisualiza;

    qrv::db::Query qryRelatorio;              // "Relatorio"
    qrv::db::Query qryDocumentoUsuario;       // "DocumentosUsuario"
    qrv::db::Query qryResumoServico;          // "ResumoServico" of the summary-only print
    qrv::db::Query qryDocumentosGeral;        // "DocumentosGeral"
    qrv::db::Query qryResumo_ValorPago_Tipo;  // "ResumoValorPagoTipo"

    // The rights read when the window was shown.
    const qrv::relatorios::PeriodoDoCaixa& Periodo() const { return m_periodo; }

protected:
    void MontaFiltros() override;
    bool FiltrosValidos() override;
    void MontaConsultas() override;
    QString ArquivoDoRelatorio() const override { return QStringLiteral("CaixaAnalitico.fr3"); }
    QList<ConjuntoDeDados> ConjuntosDeDados() const override;
    QStringList ConjuntosLidosAdiante() const override;
    QList<Variavel> Variaveis() const override;
    void AjustaRelatorio(qrv::report::Report& relatorio) override;

private:
    void BtnFiltrosOpcionaisClick();
    void VerificaPermissoesAcesso();
    void EspelharData();
    void MontaFiliaisAdministrativas();
    void MontaFiliaisDoUsuario();
    void MontaFiliaisDaBaixa();
    void MontaFiliaisDoContrato();
    void MontaUsuarios();
    void MontaCidades();
    void MontaRelatorio();
    void MontaDocumentosUsuario();
    void MontaResumoGeralTipos();
    void MontaDocumentosGeral();
    void MontaResumo_ValorPago_Tipo();
    // The conditions every query puts on the view rows of alias `v`, with their values bound on `qry`.
    QString FiltroComum(qrv::db::Query& qry, const QString& v) const;
    // The view the summaries and the users' documents filter their rows in: the invoices' own columns
    // alone unless a filter asks for the contract (its branch or its holder's city).
    QString VisaoDosResumos() const;
    // The head (WITH) of a statement reading the period's payments: PV, the view rows passing the
    // common filter (idFatura and `colunas`, each ", V.<coluna>"); PVP, those rows with each payment
    // settling the invoice (idPagamento; a row with none, Null), read once for the parts that need
    // them; PS, the payments in scope (those settling an invoice of PV).
    QString PagamentosDoPeriodo(qrv::db::Query& qry, const QString& colunas) const;

    qrv::relatorios::PeriodoDoCaixa m_periodo;
    QMetaObject::Connection m_espelho;
    QString idUsuariosDaBaixa;
    QString idFilialDaBaixa;
    QString idCidadeReside;
    QString idFiliaisDosContratos;
    std::unique_ptr<Ui::TfrmImpCaixaAnalitico> ui;
};
