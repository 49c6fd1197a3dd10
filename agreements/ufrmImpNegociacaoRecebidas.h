#pragma once
// "Negociações Recebidas": the negotiations whose new invoice was paid in a period, by branch with the paid value and date, and a summary by branch ("NegociacoesRecebidas.fr3").
#include "agreements/ufrmImpNegociacoes.h"

#include <memory>

namespace Ui {
class TfrmImpNegociacoesRecebidas;
}

class TfrmImpNegociacoesRecebidas : public TfrmImpNegociacoes {
    Q_OBJECT
public:
    explicit TfrmImpNegociacoesRecebidas(QWidget* parent = nullptr);
    ~TfrmImpNegociacoesRecebidas() override;

protected:
    QString ArquivoDoRelatorio() const override { return QStringLiteral("NegociacoesRecebidas.fr3"); }

private:
    std::unique_ptr<Ui::TfrmImpNegociacoesRecebidas> ui;
};
