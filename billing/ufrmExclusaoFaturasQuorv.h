#pragma once
// "Exclusão de Faturas": the open invoices of a contract or sale with their last slip; "Excluir"
// deletes the ticked ones in one transaction, each after the slip it has then (read once the invoice
// is locked, whatever the list showed) was cancelled through the slip dispatcher. A slip whose
// cancellation is refused keeps its invoice, and the whole run is undone.
#include "billing/ufrmCorrecaoDeFaturasPai.h"

#include <memory>

namespace Ui {
class TfrmExclusaoFaturasQuorv;
}

class TfrmExclusaoFaturasQuorv : public TfrmCorrecaoDeFaturasPai {
    Q_OBJECT
public:
    explicit TfrmExclusaoFaturasQuorv(QWidget* parent = nullptr);
    ~TfrmExclusaoFaturasQuorv() override;

    // Columns after the common ones; the listed slip's key is kept with "Nosso Número".
    static constexpr int kColunaNossoNumero = 6;
    static constexpr int kColunaBanco = 7;

    QPushButton* btnExcluir;

    void btnExcluirClick();

protected:
    void MontaFaturas() override;

private:
    std::unique_ptr<Ui::TfrmExclusaoFaturasQuorv> ui;
};
