#pragma once
// "Cadastro de Logradouros": streets with their CEP, the bairro (picked through the bairro register;
// it cannot change while a street is altered) and an optional district. Saves apply the CEP rule,
// then the duplicate-name and similar-name checks.
#include "registers/ufrmCadEndereco.h"
#include <memory>

namespace Ui {
class FormLogradouro;
}

class TfrmCadLogradouro : public TfrmCadEnderecoVerificado {
    Q_OBJECT
public:
    explicit TfrmCadLogradouro(QWidget* parent = nullptr);
    ~TfrmCadLogradouro() override;
    int idBairro = 0;
    int idDistrito = 0;
    // An opener sets it false to forbid altering.
    bool Altera = true;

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
    void tbtAlteraClick() override;

    QAbstractButton* BotaoDoPai() const override;
    QLabel* AvisoDoPai() const override;
    void ZeraPai() override;
    QString NomeDigitado() const override;
    QStringList NomesDosPais() const override;
    QString MensagemDeNomeIgual(bool inserindo) const override;
    std::unique_ptr<TfrmNomesSemelhantes> CriaSemelhantes() const override;
    bool PodeVerificar() override { return VerificaCep(); }

    bool eventFilter(QObject* obj, QEvent* event) override;

private:
    std::unique_ptr<Ui::FormLogradouro> ui;
    // The CEP rule: false (refusal shown, edit reset to the empty mask) for a partly typed CEP or
    // "00000-000".
    bool VerificaCep();
    void cmbLocalizaPorChange();
    // The edit's key, or Null when the edit is empty.
    static QVariant ChaveSeInformada(const QLineEdit* edit, int chave);
};
