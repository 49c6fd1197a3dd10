#pragma once
// "Relatório de Jazigos Definidos": the contracts (active, status 2 or 5) whose plot in one place
// was defined in a period, optionally of one sector and one block, and per block their number, the
// monthly mean and the contracts of the place's branch that have no plot there
// ("JazigosDefinidos.fr3"; a vertical place prints its own pair of pages with "Ala" and "Bloco").
#include "app/windows/ufrmRelatorioPai.h"
#include "platform/db/Query.h"

#include <memory>

namespace Ui {
class TfrmImpJazigosDefinidos;
}
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TfrmImpJazigosDefinidos : public TfrmRelatorioPai {
    Q_OBJECT
public:
    explicit TfrmImpJazigosDefinidos(QWidget* parent = nullptr);
    ~TfrmImpJazigosDefinidos() override;

    QComboBox* cbbLocal;
    QLabel* lblSetor;
    QLabel* lblQuadra;
    QComboBox* cbbSetor;
    QComboBox* cbbQuadra;
    QLineEdit* edtDe;
    QLineEdit* edtFim;
    QPushButton* btnVisualiza;
    qrv::db::Query qryLocal;
    qrv::db::Query qryDados;
    // Data set "Relatorio": one row per contract and plot defined.
    qrv::db::Query qryRelatorio;
    // Data set "Resumo": one row per block.
    qrv::db::Query qryResumo;

protected:
    void MontaFiltros() override;
    bool FiltrosValidos() override;
    void MontaConsultas() override;
    QString ArquivoDoRelatorio() const override { return QStringLiteral("JazigosDefinidos.fr3"); }
    QList<ConjuntoDeDados> ConjuntosDeDados() const override;
    QList<Variavel> Variaveis() const override;
    void AjustaRelatorio(qrv::report::Report& relatorio) override;

private:
    void MontaLocal();
    void MontaSetor();
    void MontaQuadra();
    void cbbLocalChange();
    void MontaRelatorio();
    void MontaResumo();
    bool LocalVertical() const;
    // The sources and conditions the listing and the summary share, their values bound on `qry`.
    QString OrigensECondicoes(qrv::db::Query& qry) const;

    bool m_vertical = false;
    std::unique_ptr<Ui::TfrmImpJazigosDefinidos> ui;
};
