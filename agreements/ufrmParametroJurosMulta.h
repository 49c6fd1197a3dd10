#pragma once
// TfrmParametroJurosMulta: the interest and fine rates of sale and maintenance-fee invoices.
#include "app/windows/ufrmSimples.h"

#include <memory>

namespace Ui { class TfrmParametroJurosMulta; }

class TfrmParametroJurosMulta : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmParametroJurosMulta(QWidget* parent = nullptr);
    ~TfrmParametroJurosMulta() override;

    // The key of the row shown (0 when none).
    int idRegistro() const { return m_idRegistro; }

protected:
    void FormShow() override;

private:
    // Radio index of the kind chosen: 0 sale, 1 maintenance, -1 none.
    int tipoEscolhido() const;
    void LimpaCampos();
    void LeRegistro();
    void btnGravarClick();

    std::unique_ptr<Ui::TfrmParametroJurosMulta> ui;
    int m_idRegistro = 0;
};
