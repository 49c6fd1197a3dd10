#pragma once
// "Gerar Faturas da Venda": the installments of a product sale, built group by group (payment form,
// number of installments, value, first due date, discount within the sale's limit, one down
// payment at most) and written at "Gravar" as one product-sale invoice (type 12) and one link row
// per installment, all in one transaction. The opener sets vlVenda (the sale's total) and idVenda
// and shows it modally; OK means the invoices were written.
#include "app/windows/ufrmSimples.h"
#include "contracts/ParcelamentoDaVenda.h"
#include "platform/db/Query.h"

#include <QDateTime>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class TFloatEdt;
class TIntegerEdt;
namespace Ui {
class TfrmGerarFaturaVenda;
}

class TfrmGerarFaturaVenda : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmGerarFaturaVenda(QWidget* parent = nullptr);
    ~TfrmGerarFaturaVenda() override;

    qrv::Money vlVenda;   // the total still to launch; the caller writes the sale's total
    qint64 idVenda = 0;

    // The list as built so far (created when the window is shown).
    const qrv::contratos::ParcelamentoDaVenda* Parcelamento() const { return m_parcelamento.get(); }

    QComboBox* cbbForma;
    TIntegerEdt* edtQtd;
    TFloatEdt* edtValor;
    QLineEdit* edtVencimento;
    TFloatEdt* edtDesconto;
    QCheckBox* chkEntrada;
    QPushButton* btnIncluir;
    QPushButton* btnGravar;
    QPushButton* btnCancelar;
    QLabel* lblTotalALancar;
    QLabel* lblTotalLancado;
    QTreeWidget* lsvParcelas;
    qrv::db::Query qryFormas;

protected:
    void FormShow() override;
    bool eventFilter(QObject* obj, QEvent* event) override;

private:
    qrv::Money LimiteDeDescontoDaVenda();
    void cbbFormaChange();
    void chkEntradaClick();
    void PintaDesconto();
    void btnIncluirClick();
    void btnGravarClick();
    void RemoveParcela();
    void MostraTotais();
    void MostraParcelas();
    // Writes every installment and its link; throws on any refusal so the caller rolls back.
    void GravaFaturas();
    std::unique_ptr<Ui::TfrmGerarFaturaVenda> ui;
    std::unique_ptr<qrv::contratos::ParcelamentoDaVenda> m_parcelamento;
};
