#pragma once
// "Acordos Recebidos - Ajuda de Custo": per consultant, each agreement of the chosen kind (maintenance
// contract or plot sale) with invoices paid in the period, the amount paid (on a maintenance
// agreement only the invoices due before the agreement's day), and the allowance from the band of that
// amount valid for the whole period; an agreement followed within ten days by a burial-type event on
// its contract earns nothing and is left out. Detail ("ComissaoAcordo"), summary per consultant with a
// receipt each ("ResumoAcordo"), in "ComissaoAcordoRecebido.fr3".
#include "app/windows/ufrmRelatorioPai.h"
#include "platform/db/Query.h"
#include "platform/report/DataSet.h"

#include <memory>

namespace Ui {
class TfrmImpComissaoAcordoRecebido;
}
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class TfrmImpComissaoAcordoRecebido : public TfrmRelatorioPai {
    Q_OBJECT
public:
    explicit TfrmImpComissaoAcordoRecebido(QWidget* parent = nullptr);
    ~TfrmImpComissaoAcordoRecebido() override;

    QComboBox* cbbEmpresa;
    QListWidget* clbFuncionario;
    QCheckBox* chkFuncionario;
    QListWidget* clbFiliaisContrato;
    QCheckBox* chkChbMarcaDesmarcaFiliais;
    QListWidget* clbFilial;
    QCheckBox* chkMarcaTodosFilialBaixa;
    QLineEdit* edtDe;
    QLineEdit* edtFim;
    QRadioButton* rbManutencao;
    QRadioButton* rbJazigo;
    QPushButton* btnVisualiza;

    // One row per agreement: the detail, and the same text for the summary.
    qrv::db::Query qryComissao;
    qrv::db::Query qryResumo;

protected:
    void MontaFiltros() override;
    bool FiltrosValidos() override;
    void MontaConsultas() override;
    bool ResultadoImprimivel() override;
    QString ArquivoDoRelatorio() const override { return QStringLiteral("ComissaoAcordoRecebido.fr3"); }
    QList<ConjuntoDeDados> ConjuntosDeDados() const override { return {}; }
    QList<Variavel> Variaveis() const override;
    void AjustaRelatorio(qrv::report::Report& relatorio) override;

private:
    void MontaRelatorio();
    void MontaResumoRecibo();
    // The agreements of the filters, on `qry`, values bound.
    void AcordosDoPeriodo(qrv::db::Query& qry) const;

    QString idFilialContrato;
    QString idFuncionario;
    QString idFilial;
    QString m_recusa;
    std::shared_ptr<qrv::report::MemoryDataSet> m_comissao;
    std::shared_ptr<qrv::report::MemoryDataSet> m_resumo;
    std::unique_ptr<Ui::TfrmImpComissaoAcordoRecebido> ui;
};
