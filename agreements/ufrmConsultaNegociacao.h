#pragma once
// "Consulta de Negociação": the negotiations of one contract, with the paid state of each new
// invoice; "Excluir" deletes an unpaid one after a question (ExcluiNegociacao), bringing its
// replaced installments back; a double click opens its installments (TfrmFaturasNegociacoes).
#include "app/windows/ufrmSimples.h"

#include <memory>

namespace Ui { class TfrmConsultaNegociacao; }

class TfrmConsultaNegociacao : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmConsultaNegociacao(QWidget* parent = nullptr);
    ~TfrmConsultaNegociacao() override;

    // Sub-items of the list after the date (caption, column 0).
    static constexpr int nColUsuario = 1, nColNegociado = 2, nColDesconto = 3, nColFinal = 4, nColDescricao = 5,
                         nColPaga = 6, nColFatura = 7;

    int idContrato = 0;

    void OutroContrato();
    void MontaInformacoesCliente();
    void MontaNegociacoes();
    void ExcluiNegociacao(int idNegociacao, int idFatura);

protected:
    void FormShow() override;

private:
    void Excluir();
    void Detalhes();

    std::unique_ptr<Ui::TfrmConsultaNegociacao> ui;
};
