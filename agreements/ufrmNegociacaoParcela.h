#pragma once
// "Configurar Negociação": folds the first open maintenance installments of one contract (the
// oldest due, without a gap) into one new maintenance invoice, with a percentage discount when
// enough installments are ticked. The clerk picks the contract, ticks the installments, may lower
// their interest and fine, builds the new installment (its due date and discount) and saves
// (GravaNegociacao). The new installment is built from the ticks of that moment and the list is
// locked until it is removed, so the save takes exactly the installments it was built from.
#include "agreements/Negociacao.h"
#include "app/windows/ufrmSimples.h"
#include "platform/core/Money.h"

#include <memory>

class QTreeWidgetItem;
namespace Ui { class TfrmNegociacaoParcela; }

class TfrmNegociacaoParcela : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmNegociacaoParcela(QWidget* parent = nullptr);
    ~TfrmNegociacaoParcela() override;

    // Columns of the installment list after the reference (caption, column 0).
    static constexpr int nColVencimento = 0, nColValor = 1, nColJuros = 2, nColMulta = 3, nColTotal = 4;
    // Columns of the new-installment list.
    static constexpr int nColNovaVencimento = 1, nColNovaValor = 2, nColNovaCarne = 3, nColNovaNegociado = 4,
                         nColNovaDesconto = 5;

    int idContrato = 0;
    int QtdParcelaDesconto = 0;
    qrv::Money vlNegociacao;
    qrv::Money prDesconto;
    QString cdReferencia;
    bool flFaturaAnteriorNaoSelecionada = false;

    void OutroContrato();
    void LimpaCampos();
    void MontaInformacoesCliente();
    void MontaCarnes();
    void MontaFaturas();
    void CalculaValorSelecionado();
    void MontaParcelaNegociacao();
    void GravaNegociacao();
    // Amount text ("R$ 1.234,56" or "1.234,56") to a number; 0 for text that is none.
    static qrv::Money ConverteValor(const QString& texto);

protected:
    void FormShow() override;

private:
    // The list column of a sub-item (the caption is column 0).
    static int Coluna(int subItem) { return subItem + 1; }
    void IncluiParcela();
    void RemoveParcela();
    void Gravar();
    void EditarJurosMulta();
    void ZeraColuna(int subItem);
    // An edited row's sub-total: its value, interest and fine as they now stand.
    void RefazSubTotal(QTreeWidgetItem& item);
    void DescontoMudou();
    QList<QTreeWidgetItem*> Marcadas() const;

    std::unique_ptr<Ui::TfrmNegociacaoParcela> ui;
    // The installments the new installment was built from, in list order.
    QList<int> m_faturasDaParcela;
    bool m_recalculando = false;
};
