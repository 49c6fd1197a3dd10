#pragma once
// "Cadastro de Parcelamentos de Vendas": which plot items each branch sells (the master record) and,
// on the page "Parcelamentos", each such item's installment options, edited one at a time in
// TfrmIncluirParcela and written at once by their own procedures, independently of the master's
// save. The option list keeps each row's stored values, so a change never reads money back from the
// text on screen.
#include "app/windows/ufrmCad_SPMestreDetalhe.h"
#include "platform/core/Money.h"

#include <memory>
#include <optional>

class QPushButton;
class QTreeWidget;
class TfrmIncluirParcela;
namespace Ui {
class FormParcelamento;
}

class TfrmCadParcelamento : public TfrmCad_SPMestreDetalhe {
    Q_OBJECT
public:
    explicit TfrmCadParcelamento(QWidget* parent = nullptr);
    ~TfrmCadParcelamento() override;

    QTreeWidget* lsvParcelas;
    QPushButton* btnIncluiObs;
    QPushButton* btnAlterar;
    QPushButton* btnExcluiObs;

    void MontaFiliais();
    void MontaItens();
    void MontaParcelas();

protected:
    void FormShow() override;
    void MontaQry(bool PreencherCampos) override;
    void SetVisible() override;
    void SetInsert() override;
    void SetUpdate() override;
    void SetDelete() override;
    void SetKey() override;
    void SetFields() override;
    void Foco() override;
    void tbtGravaClick() override;
    // Entering the option list selects its first row when none is.
    bool eventFilter(QObject* obj, QEvent* event) override;

private:
    // The values of one option as stored (Null columns absent).
    struct Opcao {
        int QtdParcela = 0;
        std::optional<qrv::Money> vlEntrada, VlParcela, vlParcelaDesconto, prcJuros, vlComissao, vlParcelaAntigo,
            vlParcelaDescontoAntigo, vlComissaoAntigo;
        bool flAvista = false;
    };
    void TabSheet1Show();
    void btnIncluiObsClick();
    void btnAlterarClick();
    void btnExcluiObsClick();
    // Runs the insert (idParcelamento 0) or update procedure with the dialog's values; its message.
    void GravaParcela(TfrmIncluirParcela& janela, int idParcelamento);
    void ExcluiParcela();

    std::unique_ptr<Ui::FormParcelamento> ui;
    QWidget* TabSheet1 = nullptr;
    std::vector<Opcao> m_opcoes;  // by list row
};
