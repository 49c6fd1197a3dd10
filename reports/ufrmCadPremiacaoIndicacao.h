#pragma once
// "Cadastro de Premiação Por Indicação": the referral award rules. A rule (period and amount) is the
// master record; once saved, its pages "Filiais" and "Itens" list the branches and plot items it
// covers, added through a check-list picker that offers only what the rule lacks and removed by
// ticking rows. Each addition or removal is written whole or not at all. The plot-sale launch reads
// the rules through qrv::registros::premiacao::PremiacaoDaIndicacao.
#include "app/windows/ufrmCad_SPMestreDetalhe.h"

#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class TFloatEdt;
namespace Ui {
class TfrmCadPremiacaoIndicacao;
}

class TfrmCadPremiacaoIndicacao : public TfrmCad_SPMestreDetalhe {
    Q_OBJECT
public:
    explicit TfrmCadPremiacaoIndicacao(QWidget* parent = nullptr);
    ~TfrmCadPremiacaoIndicacao() override;

    QLineEdit* edtInicio;
    QLineEdit* edtFinal;
    TFloatEdt* edtValor;

    QWidget* tsFiliais;
    QTreeWidget* lsvFilial;
    QPushButton* btnIncluiFilial;
    QPushButton* btnExcluiFilial;
    QCheckBox* chkMarcarDesmarcar;

    QWidget* tsItens;
    QTreeWidget* lsvItens;
    QPushButton* btnIncluirItem;
    QPushButton* btnRemoverItens;
    QCheckBox* chkMarcarItens;

protected:
    void MontaQry(bool PreencherCampos) override;
    void SetVisible() override;
    void SetInsert() override;
    void SetUpdate() override;
    void SetDelete() override;
    void SetKey() override;
    void SetFields() override;
    void Foco() override;
    void tbtIncluiClick() override;
    void tbtGravaClick() override;

private:
    // What a detail page (branches or items) needs of its table and texts.
    struct Detalhe;
    static const Detalhe& Filiais();
    static const Detalhe& Itens();

    void MontaFiliaisPremiacao();
    void MontaItensPremiacao();
    void MontaDetalhe(const Detalhe& d, QTreeWidget* lista);
    void IncluiDetalhe(const Detalhe& d, QTreeWidget* lista);
    void RemoveDetalhe(const Detalhe& d, QTreeWidget* lista);
    QWidget* PaginaDeDetalhe(const QString& nome, const QString& titulo, const QString& coluna, QTreeWidget*& lista,
                             QPushButton*& incluir, const char* nomeIncluir, QPushButton*& excluir, const char* nomeExcluir,
                             QCheckBox*& marcar, const char* nomeMarcar);

    std::unique_ptr<Ui::TfrmCadPremiacaoIndicacao> ui;
};
