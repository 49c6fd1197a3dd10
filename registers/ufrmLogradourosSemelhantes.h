#pragma once
// "Logradouros Semelhantes": the streets of the bairro whose names look like the one being registered.
#include "registers/ufrmNomesSemelhantes.h"

class TfrmLogradourosSemelhantes : public TfrmNomesSemelhantes {
    Q_OBJECT
public:
    explicit TfrmLogradourosSemelhantes(QWidget* parent = nullptr);
    QString nmLogradouro, nmBairro, nmCidade, nmEstado, sgEstado;
    int& idLogradouro = Resultado;

protected:
    QString NomeProcurado() const override { return nmLogradouro; }
    QStringList NomesDosPais() const override { return {nmBairro, nmCidade, nmEstado, sgEstado}; }
};
