#pragma once
// "Contratos Cadastrados": the concession contracts whose plot was acquired in a period, by branch and
// maintenance plan, with their linked plan contract and plot dates, summarised by plan and by plot
// item ("ListaContratos.fr3"). A contract on the total-service plan shows the cemetery services of
// its plan contract instead of the plan's name.
#include "app/windows/ufrmRelatorioPai.h"
#include "platform/db/Query.h"

#include <memory>

namespace Ui {
class TfrmImpListaContratos;
}
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

// The maintenance plan of the contracts of a total plan: they show the cemetery services of their
// plan contract as the plan's name.
inline constexpr int kPlanoDeServicoTotal = 46;

class TfrmImpListaContratos : public TfrmRelatorioPai {
    Q_OBJECT
public:
    explicit TfrmImpListaContratos(QWidget* parent = nullptr);
    ~TfrmImpListaContratos() override;

    QComboBox* cbbFilial;
    QListWidget* clbStatus;
    QListWidget* clbPlanos;
    QCheckBox* ChbMarcaDesmarcaPlanos;
    QListWidget* clbServico;
    QListWidget* clbJazigos;
    QComboBox* cbbDefinidos;
    QComboBox* cbbEmpresa;
    QLineEdit* edtDe;
    QLineEdit* edtFim;
    QPushButton* btnVisualiza;

    // Keys of the ticked plans, statuses, services and plot items, joined by ", ".
    QString idPlanos, idStatus, idServicos, idJazigos;

    qrv::db::Query qryLista;         // "Lista"
    qrv::db::Query qryResumoPlano;   // "ResumoPlano"
    qrv::db::Query qryResumoJazigo;  // "ResumoJazigo"

protected:
    void MontaFiltros() override;
    bool FiltrosValidos() override;
    void MontaConsultas() override;
    QString ArquivoDoRelatorio() const override { return QStringLiteral("ListaContratos.fr3"); }
    QList<ConjuntoDeDados> ConjuntosDeDados() const override;
    QList<Variavel> Variaveis() const override;
    QStringList ConjuntosLidosAdiante() const override;

private:
    void MontaFiliais();
    void MontaPlanos();
    void MontaStatus();
    void MontaServicos();
    void MontaItens();
    void MontaEmpresas();
    void MontaRelatorio();
    void MontaResumoPorPlanoManutencao();
    void MontaResumoPorTipoJazigo();
    // The conditions the three queries share, bound on `qry`, each beginning " AND ".
    QString Condicoes(qrv::db::Query& qry) const;

    std::unique_ptr<Ui::TfrmImpListaContratos> ui;
};
