#pragma once
// "Bairros Semelhantes": the bairros of the city whose names look like the one being registered.
#include "registers/ufrmNomesSemelhantes.h"

class TfrmBairrosSemelhantes : public TfrmNomesSemelhantes {
    Q_OBJECT
public:
    explicit TfrmBairrosSemelhantes(QWidget* parent = nullptr);
    QString nmBairro, nmCidade, nmEstado, sgEstado;
    int& idBairro = Resultado;

protected:
    QString NomeProcurado() const override { return nmBairro; }
    QStringList NomesDosPais() const override { return {nmCidade, nmEstado, sgEstado}; }
};
