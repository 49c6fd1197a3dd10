#pragma once
// "Cadastro de Cidade": cities of a state picked through the state register; the state cannot change
// while a city is altered. Saves run the duplicate-name and similar-name checks.
#include "registers/ufrmCadEndereco.h"
#include "ui_ufrmCadCidade.h"

class TfrmCadCidade : public TfrmCadEnderecoVerificado {
    Q_OBJECT
public:
    explicit TfrmCadCidade(QWidget* parent = nullptr);
    Ui::FormCidade ui;
    int idEstado = 0;

protected:
    void MontaQry(bool PreencherCampos) override;
    void RetornaDados() override;
    void SetVisible() override;
    void SetInsert() override;
    void SetUpdate() override;
    void SetDelete() override;
    void SetKey() override;
    void SetFields() override;
    void Foco() override;

    QAbstractButton* BotaoDoPai() const override { return ui.btnEstado; }
    QLabel* AvisoDoPai() const override { return ui.lblAviso; }
    void ZeraPai() override { idEstado = 0; }
    QString NomeDigitado() const override { return ui.EdtNmCidade->text(); }
    QStringList NomesDosPais() const override;
    QString MensagemDeNomeIgual(bool inserindo) const override;
    std::unique_ptr<TfrmNomesSemelhantes> CriaSemelhantes() const override;

private:
    void btnEstadoClick();
};
