#pragma once
// "Parâmetros para premiação": the two amounts of the recovery award, one per recovery kind of
// agreement, kept as named rows of cntParametro. "OK" refuses a negative amount and writes both in
// one transaction (a row created when missing); "Cancelar" and Esc write nothing.
#include "app/windows/ufrmSimples.h"

#include <memory>

class QPushButton;
class TFloatEdt;

namespace Ui {
class TfrmParametrosPremiacaoAcordoRecebido;
}

namespace qrv::relatorios {
// The parameter names of the amounts of kind 3 (with the amounts already paid) and kind 4 (without).
QString ParametroResgateCom();
QString ParametroResgateSem();
}  // namespace qrv::relatorios

class TfrmParametrosPremiacaoAcordoRecebido : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmParametrosPremiacaoAcordoRecebido(QWidget* parent = nullptr);
    ~TfrmParametrosPremiacaoAcordoRecebido() override;

    TFloatEdt* edtValorSem;
    TFloatEdt* edtValorCom;
    QPushButton* btnOK;
    QPushButton* btnCancelar;

protected:
    void FormShow() override;

private:
    void btnOKClick();
    std::unique_ptr<Ui::TfrmParametrosPremiacaoAcordoRecebido> ui;
};
