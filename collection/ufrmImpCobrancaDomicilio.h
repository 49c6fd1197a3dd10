#pragma once
// "Impressão de Cobrança em Domicílio": the open invoices due in a period of the active contracts
// collected at the holder's home (not by payroll deduction), booklet installments and sale
// installments alike, with the holder's address, telephones and collector, grouped by collector and
// contract ("CobrancaDomicilio.fr3"). Filters: branch, city, district (of the chosen city), collector.
#include "app/windows/ufrmRelatorioPai.h"
#include "platform/db/Query.h"

#include <memory>

namespace Ui {
class TfrmImpCobrancaDomicilio;
}
class QComboBox;
class QLineEdit;
class QPushButton;

class TfrmImpCobrancaDomicilio : public TfrmRelatorioPai {
    Q_OBJECT
public:
    explicit TfrmImpCobrancaDomicilio(QWidget* parent = nullptr);
    ~TfrmImpCobrancaDomicilio() override;

    QComboBox* cbbFilial;
    QComboBox* cbbCidade;
    QComboBox* cbbBairro;
    QComboBox* cbbCobrador;
    QLineEdit* edtDe;
    QLineEdit* edtFim;
    QPushButton* btnVisualiza;
    // Data set "Relatorio": one row per open invoice.
    qrv::db::Query qryRelatorio;

protected:
    void MontaFiltros() override;
    bool FiltrosValidos() override;
    void MontaConsultas() override { MontaRelatorio(); }
    QString ArquivoDoRelatorio() const override { return QStringLiteral("CobrancaDomicilio.fr3"); }
    QList<ConjuntoDeDados> ConjuntosDeDados() const override;
    QList<Variavel> Variaveis() const override;

private:
    void MontaBairro();
    void cbbCidadeClick();
    void MontaRelatorio();

    std::unique_ptr<Ui::TfrmImpCobrancaDomicilio> ui;
};
