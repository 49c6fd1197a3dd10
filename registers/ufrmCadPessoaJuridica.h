#pragma once
// "Cadastro de Pessoa Jurídica": legal persons (trade name, corporate name, CNPJ, telephones, e-mail)
// and their customer-area login: the e-mail of the person in charge and a password kept only as its
// MD5 digest. The edit "Senha" of a stored password shows a placeholder (the digest of the digest),
// so saving without touching it keeps the stored digest.
//
// Other registers pick a holder, buyer or signatory here as in the natural-person register
// (AbreSeletor, registers/Seletores.h): Inclui, or ChaveID with LocalizaID.
#include "records/tbgPessoa.h"
#include "registers/ufrmCadPessoa.h"

#include <memory>

namespace Ui {
class FormPessoaJuridica;
}

class TfrmCadPessoaJuridica : public TfrmCadPessoa {
    Q_OBJECT
public:
    explicit TfrmCadPessoaJuridica(QWidget* parent = nullptr);
    ~TfrmCadPessoaJuridica() override;

    // The stored password digest of the record last shown (empty when none).
    QString dsSenhaAtual;

protected:
    void tbtIncluiClick() override;
    void tbtGravaClick() override;

    void MontaQry(bool PreencherCampos) override;
    void SetVisible() override;
    void SetInsert() override;
    void SetUpdate() override;
    void SetFields() override;
    void Foco() override;

    // Leaving the CNPJ edit with a CNPJ typed: a valid one is checked against the register, an
    // invalid one is reported (and kept).
    void EdtcdCNPJExit();

private:
    void VerificaCNPJExistente();
    QString CNPJDigitado() const;
    // The person as the data page shows it.
    qrv::registros::pessoas::DadosDaPessoa DadosDaTela() const;

    std::unique_ptr<Ui::FormPessoaJuridica> ui;
};
