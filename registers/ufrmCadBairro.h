#pragma once
// "Cadastro de Bairros": bairros of a city picked through the city register; the city cannot change
// while a bairro is altered. Saves run the duplicate-name and similar-name checks.
#include "registers/ufrmCadEndereco.h"
#include "ui_ufrmCadBairro.h"

class TfrmCadBairro : public TfrmCadEnderecoVerificado {
    Q_OBJECT
public:
    explicit TfrmCadBairro(QWidget* parent = nullptr);
    Ui::FormBairro ui;
    int idCidade = 0;

protected:
    void MontaQry(bool PreencherCampos) override;
    void RetornaDados() override { MostraCidade(idCidade, ui.edtNmCidade, ui.edtNmEstado, ui.edtSgEstado); }
    void SetVisible() override;
    void SetInsert() override;
    void SetUpdate() override;
    void SetDelete() override;
    void SetKey() override;
    void SetFields() override;
    void Foco() override;

    QAbstractButton* BotaoDoPai() const override { return ui.BtnCidade; }
    QLabel* AvisoDoPai() const override { return ui.lblAviso; }
    void ZeraPai() override { idCidade = 0; }
    QString NomeDigitado() const override { return ui.EdtNmBairro->text(); }
    QStringList NomesDosPais() const override;
    QString MensagemDeNomeIgual(bool inserindo) const override;
    std::unique_ptr<TfrmNomesSemelhantes> CriaSemelhantes() const override;
};
