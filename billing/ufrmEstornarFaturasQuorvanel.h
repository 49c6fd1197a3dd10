#pragma once
// "Estornar Faturas do Quorvanel": the paid invoices of a contract or sale, with the write-off user,
// branch and newest payment document; "Estornar" reverses the ticked ones (SPNcntEstorno and the
// removal of their payment links) with a reason of at least 20 characters, in one transaction.
#include "billing/ufrmCorrecaoDeFaturasPai.h"

#include <QPlainTextEdit>
#include <memory>

namespace Ui {
class TfrmEstornarFaturasQuorvanel;
}

class TfrmEstornarFaturasQuorvanel : public TfrmCorrecaoDeFaturasPai {
    Q_OBJECT
public:
    explicit TfrmEstornarFaturasQuorvanel(QWidget* parent = nullptr);
    ~TfrmEstornarFaturasQuorvanel() override;

    static constexpr int kMinimoDoMotivo = 20;

    QPlainTextEdit* mmoEstorno;
    QLabel* LblQtCaracteres;
    QPushButton* btnEstornar;

    void btnEstornarClick();

protected:
    void MontaFaturas() override;

private:
    void mmoEstornoChange();
    // Removes the invoice's payment links and, once no invoice is paid by them any more, their
    // documents and payments. -1 when a procedure refused.
    int ExcluiPagamentos(int idFatura);
    std::unique_ptr<Ui::TfrmEstornarFaturasQuorvanel> ui;
};
