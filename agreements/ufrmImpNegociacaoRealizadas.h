#pragma once
// "Negociações Realizadas": the negotiations made in a period by branch, with their new invoice's value, due date and paid state, and a summary by branch ("NegociacoesRealizadas.fr3").
#include "agreements/ufrmImpNegociacoes.h"

#include <memory>

namespace Ui {
class TfrmImpNegociacaoRealizadas;
}

class TfrmImpNegociacaoRealizadas : public TfrmImpNegociacoes {
    Q_OBJECT
public:
    explicit TfrmImpNegociacaoRealizadas(QWidget* parent = nullptr);
    ~TfrmImpNegociacaoRealizadas() override;

protected:
    QString ArquivoDoRelatorio() const override { return QStringLiteral("NegociacoesRealizadas.fr3"); }

private:
    std::unique_ptr<Ui::TfrmImpNegociacaoRealizadas> ui;
};
