#pragma once
// "Documentos da Baixa": the documents a customer paid a write-off with. The opener writes vlTotal,
// flDataRetroativa and dtPagamento, shows it modally and on OK reads Documentos() and writes them
// (qrv::faturas::GravaPagamentos) inside its own transaction.
#include "app/windows/ufrmSimples.h"
#include "billing/PagamentosDaBaixa.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <memory>

namespace Ui {
class TfrmDocumentosDaBaixa;
}
class TFloatEdt;

class TfrmDocumentosDaBaixa : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmDocumentosDaBaixa(QWidget* parent = nullptr);
    ~TfrmDocumentosDaBaixa() override;

    qrv::Money vlTotal;
    bool flDataRetroativa = false;
    QDateTime dtPagamento;

    QComboBox* CmbFormaPagamento;
    TFloatEdt* EdtValor;
    QLineEdit* EdtObservacoes;
    QGroupBox* pnlDadosDepositante;
    QComboBox* CmbBancoDeposito;
    QLineEdit* edtDtDeposito;
    QLineEdit* edtNmDepositante;
    QGroupBox* pnlCartao;
    QLineEdit* edtAutenticacao;
    QLineEdit* edtCartao;
    QTreeWidget* LSV;
    QLabel* LblValorTotal;
    QLabel* LblValorRestante;
    QPushButton* btnAdicionar;
    QPushButton* btnRemover;
    QPushButton* btnCancelar;
    QPushButton* btnOk;

    void btnAdicionarClick();
    void btnRemoverClick();

    // The document rows, in order.
    std::vector<qrv::faturas::DocumentoDaBaixa> Documentos() const;

protected:
    void FormShow() override;

private:
    void CmbFormaPagamentoChange();
    const qrv::faturas::TTipoPagamento* TipoEscolhido() const;
    void MostraValores();
    std::vector<qrv::faturas::TTipoPagamento> m_tipos;
    std::vector<qrv::faturas::DocumentoDaBaixa> m_documentos;
    qrv::Money vlRestante;
    std::unique_ptr<Ui::TfrmDocumentosDaBaixa> ui;
};
