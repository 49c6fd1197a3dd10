#pragma once
// "Localizar Contrato": the finder over the plan contracts of the sibling plan system (cntContrato),
// searching the holders and, with "Associados e Dependentes", the dependants too. The opener shows it
// modally and on OK reads the chosen row of qry: idContrato, cdContrato, idFilial, idStatus, idPessoa
// (the holder or the dependant found), Titular (the holder's name), nmPessoa, Tipo ("Titular" or
// "Dependente"), TipoDePessoa, flUsarEmpresaCalventa, cdTelefones, the residence address, dtNascimento,
// nmFilial, dtNovaAdesao, QtdVencidas, QtdVencidaCompetencia, cdCPF (the holder's CPF or CNPJ),
// cdCPFdaPessoa, idStatusAdimplenciaComercial, flPessoaFisica, nmStatusAdimplencia.
// A window derived from it may write its own search by replacing Montaqry.
#include "app/windows/LocalizaNaConsulta.h"

#include <memory>

namespace Ui {
class TfrmLocalizaContrato;
}
class QRadioButton;

class TfrmLocalizaContrato : public TfrmLocalizaNaConsulta {
    Q_OBJECT
public:
    explicit TfrmLocalizaContrato(QWidget* parent = nullptr);
    ~TfrmLocalizaContrato() override;

    // The kinds of search, in the order of "Localizar por:".
    enum Busca { Contrato, Nome, NomeSocial, CPF, CNPJ, ContratoAntigo };

    void EdtLocalizaKeyDown() override;

    QRadioButton* RdbSomenteAssociados;
    QRadioButton* RdbAssociadosEDependentes;

protected:
    void Montaqry() override;
    // The condition of the search kind on the holder part (dependente false) or the dependant part.
    QString Condicao(Busca busca, bool dependente);

private:
    void cmbLocalizaPorChange();

    std::unique_ptr<Ui::TfrmLocalizaContrato> ui;
};
