#pragma once
// "Premiação por Resgate": the recovery agreements of plot sales (kinds 3 and 4) dated in the period,
// each paying its employee the amount of its kind as the parameters hold it when the report runs
// ("Premiacao"), and the total per employee with the amount in words and a receipt each ("Resumo"),
// in "PremiacaoPorResgate.fr3". Cancelled agreements are listed like the others. "Filial da Baixa"
// keeps the agreements with a paid invoice written off in a ticked branch.
#include "app/windows/ufrmRelatorioPai.h"
#include "platform/db/Query.h"
#include "platform/report/DataSet.h"

#include <memory>

namespace Ui {
class TfrmImpPremiacaoResgate;
}
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

class TfrmImpPremiacaoResgate : public TfrmRelatorioPai {
    Q_OBJECT
public:
    explicit TfrmImpPremiacaoResgate(QWidget* parent = nullptr);
    ~TfrmImpPremiacaoResgate() override;

    QComboBox* cbbEmpresa;
    QListWidget* clbFuncionario;
    QCheckBox* chkFuncionario;
    QListWidget* clbFiliaisVenda;
    QCheckBox* chkChbMarcaDesmarcaFiliais;
    QListWidget* clbFilial;
    QCheckBox* chkMarcaTodosFilialBaixa;
    QLineEdit* edtDe;
    QLineEdit* edtFim;
    QPushButton* btnVisualiza;

    qrv::db::Query qryPremiacao;
    qrv::db::Query qryResumo;

protected:
    void MontaFiltros() override;
    bool FiltrosValidos() override;
    void MontaConsultas() override;
    QString ArquivoDoRelatorio() const override { return QStringLiteral("PremiacaoPorResgate.fr3"); }
    QList<ConjuntoDeDados> ConjuntosDeDados() const override;
    QList<Variavel> Variaveis() const override;
    void AjustaRelatorio(qrv::report::Report& relatorio) override;

private:
    void MontaRelatorio();
    void MontaResumoRecibo();
    // The award rows of the filters on `qry`, values bound: the one text both queries read.
    void PremiacoesDoPeriodo(qrv::db::Query& qry) const;

    QString idFilialContrato;
    QString idFuncionario;
    QString idFilial;
    std::shared_ptr<qrv::report::MemoryDataSet> m_resumo;
    std::unique_ptr<Ui::TfrmImpPremiacaoResgate> ui;
};
