#pragma once
// "Relatório de Serviços Prestado": the services employees rendered at the funeral events of a
// period, per branch of the contract ("Lista": one row per event date, contract, service and branch,
// however many employees did it), the same rows in service order ("ResumoServico") and the count per
// employee ("Resumo"), in "ServicosPrestadoEvento.fr3". Filters: branches, services, one employee.
#include "app/windows/ufrmRelatorioPai.h"
#include "platform/db/Query.h"

#include <memory>

namespace Ui {
class TfrmImpServicosPrestado;
}
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

class TfrmImpServicosPrestado : public TfrmRelatorioPai {
    Q_OBJECT
public:
    explicit TfrmImpServicosPrestado(QWidget* parent = nullptr);
    ~TfrmImpServicosPrestado() override;

    QListWidget* clbFilial;
    QCheckBox* ckhFilial;
    QListWidget* clbServicoPrestado;
    QCheckBox* chkServicos;
    QComboBox* cbbFuncionario;
    QLineEdit* edtDe;
    QLineEdit* edtFim;
    QPushButton* btnVisualiza;

    qrv::db::Query qryRelatorio;       // "Lista"
    qrv::db::Query qryResumoServico;   // "ResumoServico"
    qrv::db::Query qryResumo;          // "Resumo"

protected:
    void MontaFiltros() override;
    bool FiltrosValidos() override;
    void MontaConsultas() override;
    QString ArquivoDoRelatorio() const override { return QStringLiteral("ServicosPrestadoEvento.fr3"); }
    QList<ConjuntoDeDados> ConjuntosDeDados() const override;
    QList<Variavel> Variaveis() const override;

private:
    void MontaFilial();
    void MontaServico();
    void MontaFuncionario();
    void MontaRelatorio();
    void MontaResumo();
    // The joins and conditions the three queries share, with their values bound on `qry`.
    QString OrigemECondicoes(qrv::db::Query& qry) const;

    QString idFilial;
    QString idServico;
    QString m_nomesFiliais;
    QString m_nomesServicos;
    std::unique_ptr<Ui::TfrmImpServicosPrestado> ui;
};
