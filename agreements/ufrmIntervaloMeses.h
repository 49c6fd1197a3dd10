#pragma once
// TfrmIntervaloMeses: asks for a range of months ("MM/YYYY" to "MM/YYYY"); the caller ticks the
// invoices of those months in its own list. The caller owns the dialog.
#include "app/windows/ufrmSimples.h"

#include <QDate>
#include <memory>

namespace Ui { class TfrmIntervaloMeses; }

class TfrmIntervaloMeses : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmIntervaloMeses(QWidget* parent = nullptr);
    ~TfrmIntervaloMeses() override;

    // The first day of the start and end months (invalid while the text is no month).
    QDate MesInicial() const;
    QDate MesFinal() const;

protected:
    void FormShow() override;

private:
    void btnOkClick();

    std::unique_ptr<Ui::TfrmIntervaloMeses> ui;
};
