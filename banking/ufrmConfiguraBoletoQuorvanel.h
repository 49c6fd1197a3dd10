#pragma once
// TfrmConfiguraBoletoQuorvanel: one set of slip settings for the whole program (rows
// "BOLETO QUORVANEL - <field>" of cntParametro), read when the window is shown and written by "OK",
// every row in one transaction, through the parameter table's typed access (app/TabelaDeParametros.h).
// "OK" refuses a combo without an item, naming it; typing that was not saved is not dropped on
// closing without a question.
#include "app/TabelaDeParametros.h"
#include "app/windows/ufrmSimples.h"

#include <QList>
#include <QVariant>
#include <memory>

namespace Ui { class TfrmConfiguraBoletoQuorvanel; }
class QLineEdit;

class TfrmConfiguraBoletoQuorvanel : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmConfiguraBoletoQuorvanel(QWidget* parent = nullptr);
    ~TfrmConfiguraBoletoQuorvanel() override;

    // The document kind written under "Especie Doc." for the number of an item: the code of the
    // collection layout for 1 to 25, "OU" for any other number.
    static QString CodigoDaEspecieDoc(int numero);

protected:
    void FormShow() override;
    bool FormCloseQuery() override;

private:
    void MontaCombos();
    void LeParametros();
    void btnOKClick();
    bool PodeGravar();
    void Grava(const QString& campo, const QVariant& valor, TTipoParametro tipo);
    QVariant Le(const QString& campo, const QVariant& padrao, TTipoParametro tipo);
    QList<QLineEdit*> Instrucoes() const;

    std::unique_ptr<Ui::TfrmConfiguraBoletoQuorvanel> ui;
    qrv::app::TTabelaDeParametros m_parametros;
    bool m_alterada = false;
};
