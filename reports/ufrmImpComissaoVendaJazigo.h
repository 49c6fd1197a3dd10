#pragma once
// "Premiação Venda de Jazigo": the awards fixed when plot sales were launched, per employee for a
// period ("Analitico"), summed per employee ("ResumoRecibo") and a payment receipt per employee with
// the amount in figures and words ("ComissaoJazigo.fr3": analytic, summary and receipt pages, shown
// by the print kind). The company and branch filters follow the sale's branch; the role and the
// receipt's city follow the employee's last career.
#include "reports/TipoDeImpressao.h"
#include "app/windows/ufrmRelatorioPai.h"
#include "platform/db/Query.h"
#include "platform/report/DataSet.h"

#include <memory>

namespace Ui {
class TfrmImpComissaoVendaJazigo;
}
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace qrv::relatorios {
// The role condition ("Todos" 0, "Tulom" 1, "Administrativo" 2, "Comercial" 3) on a career's branch
// line `ramo` and salesperson flag `flVenda` (" AND ..."; empty for "Todos").
QString CondicaoDoCargo(int cargo, const QString& ramo, const QString& flVenda);
}  // namespace qrv::relatorios

class TfrmImpComissaoVendaJazigo : public TfrmRelatorioPai {
    Q_OBJECT
public:
    explicit TfrmImpComissaoVendaJazigo(QWidget* parent = nullptr);
    ~TfrmImpComissaoVendaJazigo() override;

    QComboBox* cbbEmpresa;
    QComboBox* cbbFilial;
    QGroupBox* rgCargo;
    QRadioButton* rbTodos;
    QRadioButton* rbTulom;
    QRadioButton* rbAdministrativo;
    QRadioButton* rbComercial;
    QListWidget* clbFuncionario;
    QCheckBox* chkMarcaTodos;
    QLineEdit* edtDe;
    QLineEdit* edtFim;
    QGroupBox* rgTipo;
    QRadioButton* rbTudo;
    QRadioButton* rbAnalitico;
    QRadioButton* rbResumo;
    QRadioButton* rbRecibos;
    QPushButton* btnVisualiza;

    qrv::db::Query qryAnalitico;
    qrv::db::Query qryResumoRecibo;

protected:
    void MontaFiltros() override;
    bool FiltrosValidos() override;
    void MontaConsultas() override;
    QString ArquivoDoRelatorio() const override { return QStringLiteral("ComissaoJazigo.fr3"); }
    QList<ConjuntoDeDados> ConjuntosDeDados() const override { return {}; }
    QList<Variavel> Variaveis() const override;
    void AjustaRelatorio(qrv::report::Report& relatorio) override;

private:
    void MontaEmpresas();
    void MontaFiliais();
    void MontaFuncionarios();
    void MontaAnalitico();
    void MontaResumoRecibo();
    int Cargo() const;
    qrv::relatorios::TipoDeImpressao TipoDeImpressao() const;
    // The award rows of the filters with the employee's last career; values bound on `qry`.
    QString PremiacoesDoPeriodo(qrv::db::Query& qry) const;

    QString idFuncionarios;
    std::shared_ptr<qrv::report::MemoryDataSet> m_analitico;
    std::shared_ptr<qrv::report::MemoryDataSet> m_resumo;
    std::unique_ptr<Ui::TfrmImpComissaoVendaJazigo> ui;
};
