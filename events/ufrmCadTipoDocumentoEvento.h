#pragma once
// "Cadastro de Tipo de Documento Evento": the document types an event or a cremation names.
#include "app/windows/ufrmCad_SP.h"

#include <memory>

namespace Ui {
class TfrmCadTipoDocumentoEvento;
}

class TfrmCadTipoDocumentoEvento : public TfrmCad_SP {
    Q_OBJECT
public:
    explicit TfrmCadTipoDocumentoEvento(QWidget* parent = nullptr);
    ~TfrmCadTipoDocumentoEvento() override;

    std::unique_ptr<Ui::TfrmCadTipoDocumentoEvento> ui;

protected:
    void MontaQry(bool PreencherCampos) override;
    void SetVisible() override;
    void SetInsert() override;
    void SetUpdate() override;
    void SetDelete() override;
    void SetKey() override;
    void SetFields() override;
    void Foco() override;
    void tbtGravaClick() override;
};
