#pragma once
// "Relatório de Premiação Cobrador": every invoice a collector (user of group 83) wrote off in the
// period earns the collector the rate of its kind (monthly or yearly maintenance installment by plan,
// plot-sale installment by band of the paid value) for the collector's kind (Tulom when the user's own
// branch is of line of business 2). The detail per collector and kind ("Comissao"), the summary per
// collector with a receipt each ("ComissaoResumoCobrador") and the manager's share per write-off
// branch with a receipt each ("ComissaoResumoFilial"), in "ComissaoCobrador.fr3". Deleted invoices
// earn nothing; a plot-sale invoice counts once, under the first plot item of its sale.
#include "app/windows/ufrmRelatorioPai.h"
#include "platform/db/Query.h"
#include "platform/report/DataSet.h"

#include <memory>

namespace Ui {
class TfrmImpComissaoCobrador;
}
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

class TfrmImpComissaoCobrador : public TfrmRelatorioPai {
    Q_OBJECT
public:
    explicit TfrmImpComissaoCobrador(QWidget* parent = nullptr);
    ~TfrmImpComissaoCobrador() override;

    QComboBox* cbbEmpresa;
    QComboBox* cbbFilial;
    QListWidget* clbCobradores;
    QCheckBox* chkMarcarCobradores;
    QListWidget* clbFiliaisContrato;
    QCheckBox* chkChbMarcaDesmarcaFiliais;
    QListWidget* clbTipo;
    QCheckBox* chkMarcaTodosTipo;
    QLineEdit* edtDe;
    QLineEdit* edtFim;
    QPushButton* btnVisualiza;

    // One row per written-off invoice of the period, with what its rate and the summaries need.
    qrv::db::Query qryRelatorio;

protected:
    void MontaFiltros() override;
    bool FiltrosValidos() override;
    void MontaConsultas() override;
    bool ResultadoImprimivel() override;
    QString ArquivoDoRelatorio() const override { return QStringLiteral("ComissaoCobrador.fr3"); }
    QList<ConjuntoDeDados> ConjuntosDeDados() const override { return {}; }
    QList<Variavel> Variaveis() const override;
    void AjustaRelatorio(qrv::report::Report& relatorio) override;

private:
    void MontaEmpresa();
    void MontaFilial();
    void MontaCobrador();
    void MontaFiliaisDoContrato();
    void MontaTipo();
    void MontaRelatorio();
    // The three data sets from the invoices; false (and the message) when an invoice matches two rates.
    bool MontaPremiacao();

    QString idFiliaisContrato;
    QString idUsuariosCobradores;
    QString idTipo;
    QString m_recusa;
    std::shared_ptr<qrv::report::MemoryDataSet> m_comissao;
    std::shared_ptr<qrv::report::MemoryDataSet> m_resumoCobrador;
    std::shared_ptr<qrv::report::MemoryDataSet> m_resumoFilial;
    std::unique_ptr<Ui::TfrmImpComissaoCobrador> ui;
};
