#pragma once
// "Relatório de Acordos": the agreements made in a period, on contracts and on sales, with what each
// has collected and how it is going; printed from "AcordosFeitos.fr3" with a summary per employee, or
// written to a workbook of a detail sheet and a per-employee sheet (agreements/RelatoriosDeAcordos.h).
#include "app/windows/ufrmRelatorioPai.h"
#include "platform/db/Query.h"
#include "platform/sheet/Planilha.h"

#include <memory>

namespace Ui {
class TfrmImpAcordoRealizados;
}
class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

class TfrmImpAcordoRealizados : public TfrmRelatorioPai {
    Q_OBJECT
public:
    explicit TfrmImpAcordoRealizados(QWidget* parent = nullptr);
    ~TfrmImpAcordoRealizados() override;

    QListWidget* clbEmpresa;
    QListWidget* clbFilial;
    QListWidget* clbFuncionario;
    QListWidget* clbTipoAcordo;
    QListWidget* clbStatus;
    QCheckBox* chkEmpresa;
    QCheckBox* chkFilial;
    QCheckBox* chkFuncionario;
    QCheckBox* chkTipoAcordo;
    QCheckBox* chkStatus;
    QLineEdit* edtDe;
    QLineEdit* edtFim;
    QCheckBox* chkTerceirizadas;
    QPushButton* btnExcel;
    QPushButton* btnVisualizar;

    qrv::db::Query qryRelatorio;
    qrv::db::Query qryResumo;

    // The workbook of the open queries.
    qrv::sheet::PastaDeTrabalho MontaExcel();

protected:
    void MontaFiltros() override;
    bool FiltrosValidos() override;
    void MontaConsultas() override;
    QString ArquivoDoRelatorio() const override { return QStringLiteral("AcordosFeitos.fr3"); }
    QList<ConjuntoDeDados> ConjuntosDeDados() const override {
        return {{QStringLiteral("AcordosRecebidos"), &qryRelatorio}, {QStringLiteral("AcordosRecebidosResumoFuncionario"), &qryResumo}};
    }
    QList<Variavel> Variaveis() const override;

private:
    void btnExcelClick();

    QString idEmpresa, idFilial, idFuncionario, idTipoAcordo, idStatus;
    std::unique_ptr<Ui::TfrmImpAcordoRealizados> ui;
};
