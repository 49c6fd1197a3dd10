#pragma once
// "Histórico de Faturas": every recorded event of an invoice's life in time order: its insertions,
// changes and deletions (change copy), receipts at correspondent points, and payments that came in
// by slip return, automatic debit return, card recurrence or direct card sale. Read-only; the opener
// writes idFaturas (keys separated by commas) and lblCodigo's text, shows it modally and releases it.
#include "app/windows/ufrmSimples.h"

#include <QLabel>
#include <QTreeWidget>
#include <memory>

namespace Ui {
class TfrmHistoricoFaturaAdm;
}

class TfrmHistoricoFaturaAdm : public TfrmSimples {
    Q_OBJECT
    // Windows of other subsystems open this one by class name and write its invoices as a property.
    Q_PROPERTY(QString idFaturas MEMBER idFaturas)
public:
    explicit TfrmHistoricoFaturaAdm(QWidget* parent = nullptr);
    ~TfrmHistoricoFaturaAdm() override;

    QString idFaturas;
    QLabel* LabelHistorico;
    QLabel* lblCodigo;
    QTreeWidget* LSV;

    // Reads the history of idFaturas and fills the list.
    void MontaEventos();

protected:
    void FormShow() override;
    bool eventFilter(QObject* obj, QEvent* event) override;

private:
    void LSVColumnClick(int coluna);

    std::unique_ptr<Ui::TfrmHistoricoFaturaAdm> ui;
};
