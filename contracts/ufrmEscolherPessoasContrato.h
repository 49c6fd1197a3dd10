#pragma once
// "Pessoas do Contrato": picks a person among the living holder and the dependants of a plan
// contract of the sibling organisation and the holder of the cemetery contract. The opener sets
// ContratoObrim (the plan contract's number, as text) and ContratoQuorvanel (the cemetery contract's
// number, "0" for none); on OK idPessoa holds the chosen person and qry stands on its row: idPessoa,
// nmPessoa, dtNascimento, cdCPFF (formatted CPF), cdCPF, cdRG, dtFalecimento, dsApelido, nmReligiao,
// nmProfissao, dsEstadoCivil, cdTelefones, cdFoneSMS, dsParentesco, idLogradouro, nnEndereco,
// dsComplemento, dsPontoRef, idParentesco; Idade() is the chosen person's age.
#include "app/windows/ufrmSimples.h"
#include "platform/db/Query.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <memory>

namespace Ui {
class TfrmEscolherPessoasContrato;
}

class TfrmEscolherPessoasContrato : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmEscolherPessoasContrato(QWidget* parent = nullptr);
    ~TfrmEscolherPessoasContrato() override;

    QString ContratoObrim;
    QString ContratoQuorvanel = QStringLiteral("0");
    int idPessoa = 0;
    qrv::db::Query qry;

    // Age in whole years on the server's date of the person qry stands on (-1 without a birth date).
    int Idade() const;

    QLabel* lblObrim;
    QLabel* lblContratoQuorvanel;
    QLabel* LblContrato;
    QTreeWidget* LSV;
    QPushButton* btnOk;
    QPushButton* btnCancelar;

protected:
    void FormShow() override;
    bool eventFilter(QObject* obj, QEvent* event) override;

private:
    void MontaPessoas();
    void btnOkClick();

    std::unique_ptr<Ui::TfrmEscolherPessoasContrato> ui;
};
