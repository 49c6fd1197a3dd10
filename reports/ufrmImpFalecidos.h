#pragma once
// "Relatório de Felecidos": the deceased of the funeral events of a period (the death date for the
// event types that occupy a drawer, the event date for the others), by event type, with contract,
// branch, plot and drawer, birth and death dates, sex, children and religion; printed from
// "Falecidos.fr3" or written to a sheet of twelve columns.
#include "app/windows/ufrmRelatorioPai.h"
#include "platform/db/Query.h"
#include "platform/sheet/Planilha.h"

#include <memory>

namespace Ui {
class TfrmImpFalecidos;
}
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class TfrmImpFalecidos : public TfrmRelatorioPai {
    Q_OBJECT
public:
    explicit TfrmImpFalecidos(QWidget* parent = nullptr);
    ~TfrmImpFalecidos() override;

    QListWidget* clbFilial;
    QCheckBox* chkTodasFilial;
    QLineEdit* edtDe;
    QLineEdit* edtFim;
    QListWidget* clbTipoEvento;
    QCheckBox* chkSelecionaTodos;
    QComboBox* cbbFuneraria;
    QComboBox* cmbGenero;
    QLineEdit* edtaSetor;
    QLineEdit* edtQuadra;
    QCheckBox* chkFiltroNascimento;
    QLineEdit* edtdtNDe;
    QLineEdit* edtdtNFim;
    QCheckBox* chkFilhos;
    // "Ordenar Por": "Nome" or "Data de Falecimento".
    QRadioButton* rbNome;
    QRadioButton* rbDataFalecimento;
    QPushButton* btnVisualiza;
    QPushButton* btnExcel;

    qrv::db::Query qryRelatorio;

    // The sheet of the open query's rows: title, period, the header row 4 and a row per deceased.
    qrv::sheet::Planilha MontaExcel();

protected:
    void MontaFiltros() override;
    bool FiltrosValidos() override;
    void MontaConsultas() override;
    QString ArquivoDoRelatorio() const override { return QStringLiteral("Falecidos.fr3"); }
    QList<ConjuntoDeDados> ConjuntosDeDados() const override { return {{QStringLiteral("Relatorio"), &qryRelatorio}}; }
    QList<Variavel> Variaveis() const override;

private:
    void MontaEvento();
    void MontaFilial();
    void MontaFunerariaPrestadora();
    void MontaRelatorio();
    void chkFiltroNascimentoClick();
    void btnExcelClick();

    QString idTipoEvento;
    QString idFilial;
    QString nmFilial;
    std::unique_ptr<Ui::TfrmImpFalecidos> ui;
};
