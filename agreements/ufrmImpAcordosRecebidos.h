#pragma once
// "Relatório de Acordos Recebidos": for each agreement in force, what its invoices paid in a period
// brought in (due before or after the agreement's day) and what is still to receive; printed from
// "AcordosRecebidos.fr3" with a summary per employee, or written to a workbook of two sheets
// (agreements/RelatoriosDeAcordos.h).
#include "app/windows/ufrmRelatorioPai.h"
#include "platform/db/Query.h"
#include "platform/sheet/Planilha.h"

#include <memory>

namespace Ui {
class TfrmImpAcordosRecebidos;
}
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TIntegerEdt;

class TfrmImpAcordosRecebidos : public TfrmRelatorioPai {
    Q_OBJECT
public:
    explicit TfrmImpAcordosRecebidos(QWidget* parent = nullptr);
    ~TfrmImpAcordosRecebidos() override;

    QComboBox* cbbEmpresa;
    QComboBox* cbbFilial;
    QComboBox* cbbUsuario;
    QComboBox* cbbUsuarioTerceirizado;
    QLineEdit* edtDe;
    QLineEdit* edtFim;
    QCheckBox* chkFiltroPorDia;
    TIntegerEdt* edtQtdDias;
    QPushButton* btnExcel;
    QPushButton* btnVisualizar;

    qrv::db::Query qryRelatorio;
    qrv::db::Query qryResumo;

    qrv::sheet::PastaDeTrabalho MontaExcel();

protected:
    void MontaFiltros() override;
    bool FiltrosValidos() override;
    void MontaConsultas() override;
    QString ArquivoDoRelatorio() const override { return QStringLiteral("AcordosRecebidos.fr3"); }
    QList<ConjuntoDeDados> ConjuntosDeDados() const override {
        return {{QStringLiteral("AcordosRecebidos"), &qryRelatorio}, {QStringLiteral("AcordosRecebidosResumoFuncionario"), &qryResumo}};
    }
    QList<Variavel> Variaveis() const override;

private:
    void chkFiltroPorDiaClick();
    void btnExcelClick();

    std::unique_ptr<Ui::TfrmImpAcordosRecebidos> ui;
};
