#pragma once
// "Repasses Planos Totais": the cemetery services paid inside the plan contracts of the sibling
// organisation in a period, each amount split 70 % to the cemetery (Tulom) and 30 % to the plan
// organisation (Obrim); listed by the contract's branch and summarised by service, by the branch of
// the write-off and by day (every day of the period), in "RepassePlanoTotal.fr3" or in a workbook.
#include "app/windows/ufrmRelatorioPai.h"
#include "platform/db/Query.h"
#include "platform/sheet/Planilha.h"

#include <memory>

namespace Ui {
class TfrmRepassePlanosTotal;
}
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace qrv::relatorios {

// The workbook of the open queries: the write-off branch, service and day summaries and, when
// `relatorio` is given, the detail; each further sheet before the previous, where Excel put it.
qrv::sheet::PastaDeTrabalho PastaDoRepasse(qrv::db::Query& resumoFilialBaixa, qrv::db::Query& resumo, qrv::db::Query& resumoDia,
                                           qrv::db::Query* relatorio, const QString& de, const QString& ate);

}  // namespace qrv::relatorios

class TfrmRepassePlanosTotal : public TfrmRelatorioPai {
    Q_OBJECT
public:
    explicit TfrmRepassePlanosTotal(QWidget* parent = nullptr);
    ~TfrmRepassePlanosTotal() override;

    QLineEdit* EdtDtIni;
    QLineEdit* EdtDtFim;
    QListWidget* clbFilial;
    QCheckBox* ChkFilial;
    QListWidget* clbServicos;
    QCheckBox* chkTodosServicos;
    QGroupBox* RgTipoFatura;
    QCheckBox* chkApenasResumo;
    QPushButton* btnVisualiza;
    QPushButton* btnExcel;

    qrv::db::Query qryRelatorio;          // "Relatorio"
    qrv::db::Query qryResumo;             // "Resumo"
    qrv::db::Query qryResumoFilialBaixa;  // "ResumoFilialBaixa"
    qrv::db::Query qryResumoDia;          // "ResumoDia"

protected:
    void MontaFiltros() override;
    bool FiltrosValidos() override;
    void MontaConsultas() override;
    QString ArquivoDoRelatorio() const override { return QStringLiteral("RepassePlanoTotal.fr3"); }
    QList<ConjuntoDeDados> ConjuntosDeDados() const override;
    QList<Variavel> Variaveis() const override;
    void AjustaRelatorio(qrv::report::Report& relatorio) override;

private:
    void MontaFiliais();
    void MontaServicos();
    void MontaRelatorio();
    void MontaResumo();
    void MontaResumoFilialBaixa();
    void MontaResumoPorDia();
    void btnExcelClick();
    void MontaExcel();
    // The paid cemetery service amounts of the period and filters: the FROM and WHERE of every query,
    // with their values bound on `qry`.
    QString BaseDosServicosPagos(qrv::db::Query& qry) const;

    QString idFilial, idServico;
    std::unique_ptr<Ui::TfrmRepassePlanosTotal> ui;
};
