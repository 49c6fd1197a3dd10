#pragma once
// "Auditoria de Mensalidades Quorvanel", the audit window: the invoices one user wrote off in a
// period, audited one by one by scanning the bar code of the paid document (or found by the contract
// or sale code in the side panel), with occurrences and a per-plan summary. The opener writes the
// public fields and shows it modally. A mark shows in the list only once its procedure has been
// committed; the list is a snapshot otherwise changed in place.
#include "app/windows/ufrmSimples.h"

#include <QDate>
#include <memory>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace Ui {
class TfrmAuditoriaDeMensalidadesQuorvanel;
}

class TfrmAuditoriaDeMensalidadesQuorvanel : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmAuditoriaDeMensalidadesQuorvanel(QWidget* parent = nullptr);
    ~TfrmAuditoriaDeMensalidadesQuorvanel() override;

    // Written by the filter dialog before the window is shown.
    QDate dtIni;
    QDate dtFim;
    int idFilialAdministrativa = 0;
    int idFilial = 0;
    int idUsuario = 0;
    int idTipoPesquisa = 0;  // 0 all, 1 maintenance (type 10), 2 sales (11, 12)
    QString nmFilialAdministrativa;
    QString nmFilial;
    QString nmUsuario;

    // The list's columns.
    enum Coluna { cContrato, cReferencia, cCliente, cValor, cVencimento, cPagamento, cVlPago, cDtAuditada, cUsuarioAudita, cPlano };

    void MontaQry(const QString& codigo = {});
    void MontaResumo();
    // Marks (or unmarks) the invoice through its procedure; true when the database took the change.
    bool AlteraFatura(int idFatura, bool marca);
    bool ProcuraEAuditaFatura(const QString& codigo, const QString& referencia);
    void EdtCdBarrasEnter();
    void btnLocalizarManualmenteClick();
    void edtContratoFiltraClick();
    void edtContratoLimpaClick();
    void btnAuditaClick();
    void btnVoltarClick();
    void btnNaoAuditadaClick();
    void IncluirOcorrenciaClick();
    void RemoverOcorrenciaClick();
    void chkExibeAuditadosClick();
    void LSVColumnClick(int coluna);

    QLabel* lblPeriodo;
    QLabel* lblUsuario;
    QLabel* lblFilial;
    QLineEdit* EdtCdBarras;
    QCheckBox* chkExibeAuditados;
    QPushButton* btnLocalizarManualmente;
    QPushButton* btnNaoAuditada;
    QTreeWidget* LSV;
    QTreeWidget* LSVResumo;
    QWidget* pnlLateral;
    QLineEdit* edtContrato;
    QAction* edtContratoFiltra;
    QAction* edtContratoLimpa;
    QPushButton* btnAudita;
    QPushButton* btnVoltar;
    QMenu* pmLista;
    QAction* IncluirOcorrencia1;
    QAction* RemoverOcorrencia1;
    QAction* MarcarComoNaoAuditada1;

protected:
    void FormShow() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // Marks one matched row: the refusal of a row already audited, else the procedure, then its cells.
    void AuditaLinha(QTreeWidgetItem* linha);
    std::unique_ptr<Ui::TfrmAuditoriaDeMensalidadesQuorvanel> ui;
};
