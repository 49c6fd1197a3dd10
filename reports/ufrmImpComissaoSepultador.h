#pragma once
// "Relatório de Premiação Sepultador": the award of the cemetery workers of the award roles for the
// services they rendered at funeral events of a period. Each service rendered pays the event type's
// amount shared among the award-role workers registered on it; the report lists each share
// ("ComissaoAnalitico"), totals them per worker and city of the branch with the amount in figures and
// words ("ComissaoValores") and prints a receipt per total ("ComissaoSepultador.fr3": analytic,
// summary and receipt pages, shown by the print kind).
#include "reports/TipoDeImpressao.h"
#include "app/windows/ufrmRelatorioPai.h"
#include "platform/core/Money.h"
#include "platform/db/Query.h"
#include "platform/report/DataSet.h"

#include <QList>
#include <memory>

namespace Ui {
class TfrmImpComissaoSepultamento;
}
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace qrv::relatorios {
// The payroll roles whose workers receive and share the award.
const QList<int>& CargosDaPremiacaoSepultador();
// A worker's share of a type amount among `sepultadores` workers, rounded half away from zero to the
// cent (an empty amount gives an empty share).
std::optional<Money> CotaDoSepultador(const std::optional<Money>& valorDoTipo, int sepultadores);
}  // namespace qrv::relatorios

class TfrmImpComissaoSepultamento : public TfrmRelatorioPai {
    Q_OBJECT
public:
    explicit TfrmImpComissaoSepultamento(QWidget* parent = nullptr);
    ~TfrmImpComissaoSepultamento() override;

    QComboBox* cbbFilial;
    QListWidget* clbTipo;
    QCheckBox* chkMarcaTodosTipo;
    QListWidget* clbFuncionarios;
    QCheckBox* chkTodosFuncionario;
    QLineEdit* edtDe;
    QLineEdit* edtFim;
    // "Impressão": "Tudo", "Analítico", "Resumo", "Recibos".
    QGroupBox* rgTipo;
    QRadioButton* rbTudo;
    QRadioButton* rbAnalitico;
    QRadioButton* rbResumo;
    QRadioButton* rbRecibos;
    QPushButton* btnVisualiza;

    qrv::db::Query qryRelatorio;
    qrv::db::Query qryResumo;

protected:
    void MontaFiltros() override;
    bool FiltrosValidos() override;
    void MontaConsultas() override;
    QString ArquivoDoRelatorio() const override { return QStringLiteral("ComissaoSepultador.fr3"); }
    QList<ConjuntoDeDados> ConjuntosDeDados() const override { return {}; }
    QList<Variavel> Variaveis() const override;
    void AjustaRelatorio(qrv::report::Report& relatorio) override;

private:
    void MontaFiliais();
    void MontaFuncionarios();
    void MontaTiposEvento();
    void MontaAnalitico();
    void MontaResumoRecibo();
    // The rows both queries read: one per service rendered and award-role worker on it, with the type
    // amount and the number of award-role workers of that service; values bound on `qry`.
    QString CotasDoPeriodo(qrv::db::Query& qry) const;
    qrv::relatorios::TipoDeImpressao TipoDeImpressao() const;

    QString idFuncionario;
    QString idTipo;
    std::shared_ptr<qrv::report::MemoryDataSet> m_analitico;
    std::shared_ptr<qrv::report::MemoryDataSet> m_valores;
    std::unique_ptr<Ui::TfrmImpComissaoSepultamento> ui;
};
