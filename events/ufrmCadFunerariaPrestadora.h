#pragma once
// "Cadastro de Funererária Prestadora": the funeral homes that serve events and cremations, with an
// optional street address chosen state > city > district > street. Also opened as a picker by the
// event and cremation registers (the chosen key in objLocal->Coringa).
#include "app/windows/ufrmCad_SP.h"

#include <memory>

namespace Ui {
class TfrmCadFunerariaPrestadora;
}

class TfrmCadFunerariaPrestadora : public TfrmCad_SP {
    Q_OBJECT
public:
    explicit TfrmCadFunerariaPrestadora(QWidget* parent = nullptr);
    ~TfrmCadFunerariaPrestadora() override;

    std::unique_ptr<Ui::TfrmCadFunerariaPrestadora> ui;
    // The street chosen for the address; 0 or less: no address.
    int idLogradouroCobra = 0;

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
    void tbtGravaClick() override;
    void tbtIncluiClick() override;

private:
    void MontaEstado();
    void MontaCidade();
    void MontaBairro();
    void MontaLogradouro();
    void CarregaEndereco();
    void spbLogradouroClick();
    void PreencheFuneraria(qrv::db::StoredProc& sp);
};
