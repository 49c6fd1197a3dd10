#pragma once
// "Cadastro de Cidade": cities of a state picked through the state register; the state cannot change
// while a city is altered. Saves run the duplicate-name and similar-name checks.
#include "registers/ufrmCadEndereco.h"
#include <memory>

namespace Ui {
class FormCidade;
}

class TfrmCadCidade : public TfrmCadEnderecoVerificado {
    Q_OBJECT
public:
    explicit TfrmCadCidade(QWidget* parent = nullptr);
    ~TfrmCadCidade() override;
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

    QAbstractButton* BotaoDoPai() const override;
    QLabel* AvisoDoPai() const override;
    void ZeraPai() override { idEstado = 0; }
    QString NomeDigitado() const override;
    QStringList NomesDosPais() const override;
    QString MensagemDeNomeIgual(bool inserindo) const override;
    std::unique_ptr<TfrmNomesSemelhantes> CriaSemelhantes() const override;

private:
    std::unique_ptr<Ui::FormCidade> ui;
    void btnEstadoClick();
};
