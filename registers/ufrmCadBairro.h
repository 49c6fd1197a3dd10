#pragma once
// "Cadastro de Bairros": bairros of a city picked through the city register; the city cannot change
// while a bairro is altered. Saves run the duplicate-name and similar-name checks.
#include "registers/ufrmCadEndereco.h"
#include <memory>

namespace Ui {
class FormBairro;
}

class TfrmCadBairro : public TfrmCadEnderecoVerificado {
    Q_OBJECT
public:
    explicit TfrmCadBairro(QWidget* parent = nullptr);
    ~TfrmCadBairro() override;
    int idCidade = 0;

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
    void ZeraPai() override { idCidade = 0; }
    QString NomeDigitado() const override;
    QStringList NomesDosPais() const override;
    QString MensagemDeNomeIgual(bool inserindo) const override;
    std::unique_ptr<TfrmNomesSemelhantes> CriaSemelhantes() const override;

private:
    std::unique_ptr<Ui::FormBairro> ui;
};
