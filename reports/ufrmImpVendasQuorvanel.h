#pragma once
// "Relatório de Vendas de Produtos": the sales of products, plots and vertical items of the sale
// register and the cemetery services sold on plan contracts in a period, by branch, seller, item and
// the seller's role, as an analytic list with its item summary, a summarised list with the counter-sale
// commission of each branch and its receipts, or the monthly tables per item ("VendasQuorvanel.fr3");
// the analytic and the summarised lists also as sheets. The queries are in VendasQuorvanel.h.
#include "app/windows/ufrmRelatorioPai.h"
#include "platform/db/Query.h"
#include "reports/VendasQuorvanel.h"

#include <memory>

namespace Ui {
class TfrmImpVendasQuorvanel;
}
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class TfrmImpVendasQuorvanel : public TfrmRelatorioPai {
    Q_OBJECT
public:
    explicit TfrmImpVendasQuorvanel(QWidget* parent = nullptr);
    ~TfrmImpVendasQuorvanel() override;

    QListWidget* clbFilial;
    QListWidget* clbFuncionario;
    QListWidget* clbItens;
    QListWidget* clbServicos;
    QListWidget* clbJazigos;
    QListWidget* clbOssuarios;
    QCheckBox* chkFilial;
    QCheckBox* chkFuncionario;
    QCheckBox* chkItens;
    QCheckBox* chkServicos;
    QCheckBox* chkJazigos;
    QCheckBox* chkOssuario;
    QLineEdit* edtDe;
    QLineEdit* edtFim;
    QCheckBox* chkVerifica;
    QLineEdit* edtprevisaoDe;
    QLineEdit* edtPrevisaoAte;
    QGroupBox* rgTipoRelatorio;
    QRadioButton* rbAnalitico;
    QRadioButton* rbResumoAnalitico;
    QRadioButton* rbResumoMensal;
    QGroupBox* rgCargo;
    QRadioButton* rbTodos;
    QRadioButton* rbTulom;
    QRadioButton* rbAdministrativo;
    QRadioButton* rbComercial;
    QPushButton* btnVisualiza;
    QPushButton* btnExcel;

    // The filter values of the last checks: keys (", ") and names of the ticked branches and
    // employees, and the keys of the four item lists (services, items, plots, vertical items).
    QString idFilial, nmFilial, idFuncionario, nmFuncionario, idItens;

    qrv::db::Query qryRelatorio;
    qrv::db::Query qryResumo;
    qrv::db::Query qryRelatorioResumido;
    qrv::db::Query qryResumoGerad;
    qrv::db::Query qryResumoMesItemQtd;
    qrv::db::Query qryResumoMesItemValor;

    // The report type: 0 "Analítico", 1 "Resumo Analítico", 2 "Resumo Mensal".
    int TipoRelatorio() const;
    // The filters as the queries read them (after VerificaCampos).
    qrv::relatorios::FiltroDeVendas Filtro() const;

protected:
    void MontaFiltros() override;
    bool FiltrosValidos() override { return VerificaCampos(); }
    void MontaConsultas() override;
    QString ArquivoDoRelatorio() const override { return QStringLiteral("VendasQuorvanel.fr3"); }
    QList<ConjuntoDeDados> ConjuntosDeDados() const override;
    QList<Variavel> Variaveis() const override;
    void AjustaRelatorio(qrv::report::Report& relatorio) override;

private:
    void MontaFilial();
    void MontaFuncionario();
    void MontaItem();
    void MontaServico();
    void Montajazigo();
    void MontaItemVertical();
    bool VerificaCampos();
    void chkVerificaClick();
    void btnExcelClick();
    void MontaRelatorio();
    void MontaResumo();
    void MontaRelatorioResumido();
    void MontaComissaoGerad();
    void MontaResumoItemMesQtd();
    void MontaResumoItemMesValor();
    void MontaExcel();
    void MontaExcelAnalitico();
    // Writes a query's text and values, saves the text under `arquivo` and opens it.
    void AbreConsultaDeVendas(qrv::db::Query& qry, const qrv::relatorios::ConsultaDeVendas& consulta, const QString& arquivo);
    qrv::relatorios::CabecalhoDeVendas Cabecalho() const;

    // What the layout prints of the queries run by the last view (none for the others).
    std::shared_ptr<qrv::report::DataSet> m_relatorio, m_resumoGerad, m_mesQtd, m_mesValor;
    std::unique_ptr<Ui::TfrmImpVendasQuorvanel> ui;
};
