#pragma once
// "Relatório de Eventos": the funeral events of a period (burials, exhumations and the other types)
// in "Exumacoes.fr3": the analytic list by branch and event type with the date from which exhumation
// is permitted and the death certificate ("Relatorio"), the count per type ("Resumo"), the concluded
// and not concluded drawer-freeing events per type and branch ("ResumoEventoConcluidoNaoConcluido")
// and the count per type and month ("ResumoMensal"); the report type picks the pages. The analytic
// list also goes to the sheet "Relatório de Eventos".
#include "app/windows/ufrmRelatorioPai.h"
#include "platform/db/Query.h"
#include "platform/report/DataSet.h"
#include "platform/sheet/Planilha.h"

#include <memory>

namespace Ui {
class TfrmImpExumacao;
}
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class TfrmImpExumacao : public TfrmRelatorioPai {
    Q_OBJECT
public:
    explicit TfrmImpExumacao(QWidget* parent = nullptr);
    ~TfrmImpExumacao() override;

    QListWidget* clbFilial;
    QComboBox* cbbPlano;
    QComboBox* cbbTipo;
    QLineEdit* edtDe;
    QLineEdit* edtFim;
    QComboBox* cbbFuneraria;
    QComboBox* cbbServico;
    QListWidget* clbEventos;
    QCheckBox* ChbMarcaDesmarca;
    QListWidget* clbTipoSepultamento;
    QCheckBox* chkTipoSepultamento;
    QCheckBox* chkInfor;
    QCheckBox* chkCertidao;
    // "Tipo de Relatório": "Todos", "Analítico", "Resumo", "Exumações Concluídas e Não Concluídas",
    // "Resumo Mensal".
    QGroupBox* rgTipoRelatorio;
    QRadioButton* rbTodos;
    QRadioButton* rbAnalitico;
    QRadioButton* rbResumo;
    QRadioButton* rbConcluidas;
    QRadioButton* rbResumoMensal;
    QPushButton* btnVisualiza;
    QPushButton* btnExportaExcel;

    qrv::db::Query qryRelatorio;
    qrv::db::Query qryResumo;
    qrv::db::Query qryResumoEventoConcluidoNaoConcluido;
    qrv::db::Query qryResumoMensal;
    // The month table: one row per type, the months "1" to "12" (empty without events) and "Total".
    std::shared_ptr<qrv::report::MemoryDataSet> ResumoMensal;

    // The sheet "Relatório de Eventos" of the open analytic list.
    qrv::sheet::Planilha MontaPlanilha();

protected:
    void MontaFiltros() override;
    bool FiltrosValidos() override;
    void MontaConsultas() override;
    QString ArquivoDoRelatorio() const override { return QStringLiteral("Exumacoes.fr3"); }
    QList<ConjuntoDeDados> ConjuntosDeDados() const override;
    QList<Variavel> Variaveis() const override;
    void AjustaRelatorio(qrv::report::Report& relatorio) override;

private:
    void MontaPlano();
    void MontaTipo();
    void MontaTipoEvento();
    void MontaFunerariaPrestadora();
    void MontaServicos();
    void MontaTipoSepultamento();
    void MontaRelatorio();
    void MontaResumo();
    void MontaResumoEventosConcluidoNaoConcluido();
    void MontaResumoMensal();
    // The sources and conditions the four queries share, values bound on `qry`.
    QString Base(qrv::db::Query& qry) const;
    // The last day the exhumation of an event's body is held back, over the base's event V and place L.
    static QString LimiteDaExumacaoDoEvento();
    void ColetaChaves();
    int TipoDeRelatorio() const;
    void btnExportaExcelClick();

    QString Eventos;
    QString idFilial;
    QString idTipoSepultamento;
    QString m_nomesFiliais;
    std::unique_ptr<Ui::TfrmImpExumacao> ui;
};
