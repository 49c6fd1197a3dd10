#pragma once
// "Baixa Retroativa": the open invoices of a contract or sale, oldest first; "Baixar" writes the
// ticked ones off at a typed earlier date for a chosen user and branch, with the documents the
// customer paid with ("Registrar Documentos") and the typed payments spread over the invoices, all
// in one transaction.
#include "billing/PagamentosDaBaixa.h"
#include "billing/ufrmCorrecaoDeFaturasPai.h"

#include <QComboBox>
#include <QLineEdit>
#include <memory>

namespace Ui {
class TfrmBaixaRetroativaQuorv;
}

class TfrmBaixaRetroativaQuorv : public TfrmCorrecaoDeFaturasPai {
    Q_OBJECT
public:
    explicit TfrmBaixaRetroativaQuorv(QWidget* parent = nullptr);
    ~TfrmBaixaRetroativaQuorv() override;

    QDateTime dtRetro;
    bool podeBaixar = false;

    QComboBox* CmbUsuario;
    QComboBox* cbbFilial;
    QLineEdit* EdtDtBaixa;
    QCheckBox* chkBaixaDocumentoRetroativo;
    QPushButton* btnBaixar;

    void btnBaixarClick();

protected:
    void FormShow() override;
    void MontaFaturas() override;
    void DepoisDeOutroContrato() override;

private:
    void CmbUsuarioChange();
    // The documents step: true when the write-off may go on; the documents typed in `documentos`.
    bool BaixaDocumentos(const std::vector<qrv::faturas::TFatura>& faturas,
                         std::vector<qrv::faturas::DocumentoDaBaixa>& documentos);
    // Writes the invoice off at `dtPago` for the chosen user and branch, paid at its listed value:
    // locks it, then checks that it is still open and that the list would show the same value.
    // Throws DbError naming the refusal.
    void BaixaFatura(const qrv::faturas::TFatura& fatura, const QDateTime& dtPago);
    std::unique_ptr<Ui::TfrmBaixaRetroativaQuorv> ui;
};
